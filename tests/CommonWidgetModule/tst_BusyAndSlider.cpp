// Busy indicator cycle and click slider.
#include "BusyCycle.h"
#include "BusyWidget.h"
#include "SliderClick.h"

#include <QSignalSpy>
#include <QtTest>

// Checks the picture cycle, the widget that shows it and the click slider without waiting on a
// timer. The tests call step() and changePicture() themselves, so a time-out is reached by
// counting steps, not by letting seconds pass. The slider tests press at a chosen point and
// compare both the value and the sliderMoved signal, since a press has to change the one and send
// the other.
class tst_BusyAndSlider : public QObject
{
    Q_OBJECT

private slots:
    void picturesCycleAndTimeOut_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("timeoutStep");
        QTest::newRow("1000 ms") << 1000 << 30;
        QTest::newRow("200 ms") << 200 << 150;
        // The time-out falls at 30000 ms of steps: 1000 x 30 and 200 x 150. An interval of 0
        // counts as 1 ms, hence 30000 steps.
        QTest::newRow("0 ms is clamped") << 0 << 30000;
    }

    void picturesCycleAndTimeOut()
    {
        QFETCH(int, interval);
        QFETCH(int, timeoutStep);
        BusyCycle cycle;
        cycle.start(interval);
        int firstTimeout = -1;
        for (int step = 1; step <= timeoutStep; ++step) {
            const BusyCycle::Step s = cycle.step();
            if (step <= 13) {
                // Pictures run from 1 to 12: step 12 gives 11 % 12 + 1 = 12, step 13 gives 12 % 12
                // + 1 = 1, so the wrap is checked too.
                const int expected = (step - 1) % 12 + 1;
                QCOMPARE(s.picture, expected);
            }
            // Only the first time-out is kept, so one that comes too early fails the comparison
            // below.
            if (s.timedOut && firstTimeout < 0)
                firstTimeout = step;
        }
        QCOMPARE(firstTimeout, timeoutStep);
        // The count starts again: the next time-out comes as many steps later.
        QCOMPARE(cycle.nextPicture(), 1);
        QCOMPARE(cycle.stepCount(), 0);
    }

    void widgetStartsStopsAndRestarts()
    {
        BusyWidget busy;
        QCOMPARE(busy.size(), QSize(66, 66));
        QVERIFY(!busy.isVisible());
        QSignalSpy timeouts(&busy, &BusyWidget::connectTimeout);
        busy.start(1000);
        QVERIFY(busy.isVisible());
        QVERIFY(busy.isRunning());
        for (int i = 0; i < 30; ++i)
            busy.changePicture();
        QCOMPARE(timeouts.count(), 1);
        // The 30th picture is 29 % 12 + 1 = 6. The time-out is only reported; the widget stays up
        // until stop().
        QVERIFY(busy.styleSheet().contains(":/busyWidget/dot6"));
        QVERIFY(busy.isVisible());
        busy.stop();
        QVERIFY(!busy.isVisible());
        QVERIFY(!busy.isRunning());
        busy.start(1000);
        busy.changePicture();
        // The closing bracket keeps dot10, dot11 and dot12 from matching.
        QVERIFY(busy.styleSheet().contains(":/busyWidget/dot1)"));
        busy.stop();
    }

    void sliderValue_data()
    {
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("expected");
        QTest::newRow("middle") << 50 << 50;
        QTest::newRow("left") << 0 << 0;
        QTest::newRow("right") << 99 << 99;
    }

    void sliderValue()
    {
        QFETCH(int, pos);
        QFETCH(int, expected);
        SliderClick slider(Qt::Horizontal);
        slider.setRange(0, 100);
        slider.resize(100, 20);
        slider.setContentsMargins(0, 0, 0, 0);
        QSignalSpy moved(&slider, &QSlider::sliderMoved);
        QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(pos, 10));
        QCOMPARE(slider.value(), expected);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.at(0).at(0).toInt(), expected);
        QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(pos, 10));
    }

    void sliderWithoutWidthKeepsItsValue()
    {
        // With no width there is nothing to divide by, so the value passed last comes back.
        QCOMPARE(SliderClick::valueAt(0, 100, 5, 0, 42), 42);
        QCOMPARE(SliderClick::valueAt(0, 100, 5, -3, 42), 42);
        SliderClick slider(Qt::Horizontal);
        slider.setRange(0, 100);
        slider.setValue(30);
        slider.setFixedWidth(0);
        QSignalSpy moved(&slider, &QSlider::sliderMoved);
        // Sent by hand, as a slider of width 0 has no point inside it to press.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(0, 0), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&slider, &press);
        QCOMPARE(slider.value(), 30);
        // The signal is sent even though the value stays.
        QCOMPARE(moved.count(), 1);
    }
};

QTEST_MAIN(tst_BusyAndSlider)
#include "tst_BusyAndSlider.moc"

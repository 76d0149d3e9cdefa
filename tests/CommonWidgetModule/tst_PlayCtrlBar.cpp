// The recorded-video control bar: speed steps, the volume slider and its
// wheel steps, the two bar types and the play state it shows.
#include "PlayCtrlBar.h"
#include "PushButton.h"

#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

// The bars are built on a host widget because the volume slider is the host's child, not the
// bar's. Tests that ask isVisible() show the host first, since a child of a hidden window never
// counts as visible.
class tst_PlayCtrlBar : public QObject
{
    Q_OBJECT

private slots:
    void speedLabel_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("label");
        // Matching entries of the two arrays: below the normal 25 the steps are negative, with 12
        // as -1 and 1 as -4; above it 50 is 1 and 125 is 4.
        const int values[] = {1, 3, 6, 12, 50, 75, 100, 125};
        const char *labels[] = {"-4", "-3", "-2", "-1", "1", "2", "3", "4"};
        for (int i = 0; i < 8; ++i)
            QTest::newRow(labels[i]) << values[i] << QString::fromLatin1(labels[i]);
        QTest::newRow("normal 25") << 25 << "0";
        // A value outside the table shows the same label as normal speed.
        QTest::newRow("unknown 2") << 2 << "0";
        QTest::newRow("negative") << -50 << "0";
    }
    void speedLabel()
    {
        QFETCH(int, value);
        QFETCH(QString, label);
        QWidget host;
        PlayCtrlBar bar(&host);
        bar.onSlotSpeedValue(value);
        QCOMPARE(bar.speedLabelText(), label);
    }

    void wheelSteps_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("result");
        // The wheel has no effect on the volume while the slider is hidden.
        QTest::newRow("hidden slider stays") << false << 50 << 120 << 50;
        QTest::newRow("up by five") << true << 50 << 120 << 55;
        // 98 + 5 would be 103; the result is held at 100.
        QTest::newRow("98 goes to 100") << true << 98 << 120 << 100;
        QTest::newRow("100 stays") << true << 100 << 120 << 100;
        QTest::newRow("down by five") << true << 50 << -120 << 45;
        QTest::newRow("0 stays") << true << 0 << -120 << 0;
        QTest::newRow("no delta") << true << 40 << 0 << 40;
    }
    void wheelSteps()
    {
        QFETCH(bool, shown);
        QFETCH(int, start);
        QFETCH(int, delta);
        QFETCH(int, result);
        QWidget host;
        host.resize(400, 300);
        PlayCtrlBar bar(&host);
        host.show();
        bar.volumeSlider()->setValue(start);
        if (shown)
            bar.onSlotShowVolumeSlider();
        bar.onSlotChangeVolume(delta);
        QCOMPARE(bar.volumeSlider()->value(), result);
    }

    void sliderFloatsOverTheBarAndToggles()
    {
        QWidget host;
        host.resize(400, 300);
        auto *bar = new PlayCtrlBar(&host);
        // The bar fills the bottom 45 of 300 pixels, so its top is y = 255 and the slider must end
        // at 254, just above it.
        bar->setGeometry(0, 255, 400, 45);
        host.show();
        QCOMPARE(bar->volumeSlider()->parentWidget(), &host);
        bar->volumeButton()->click();
        QVERIFY(bar->volumeSlider()->isVisible());
        QCOMPARE(bar->volumeSlider()->geometry().bottom(), 300 - 45 - 1);
        // Bar and host share x = 0, so a position inside the bar can be compared with the slider's
        // x in the host.
        QCOMPARE(bar->volumeSlider()->x(), bar->rightGroup()->x() + 10);
        bar->volumeButton()->click();
        QVERIFY(!bar->volumeSlider()->isVisible());
    }

    void sliderAtZeroMutesAndStillTells()
    {
        QWidget host;
        PlayCtrlBar bar(&host);
        QSignalSpy spy(&bar, &PlayCtrlBar::volumeChanged);
        bar.volumeSlider()->setValue(30);
        QCOMPARE(bar.volumePicture(), QStringLiteral(":/playCtrlBar/volume"));
        bar.volumeSlider()->setValue(0);
        QCOMPARE(bar.volumePicture(), QStringLiteral(":/playCtrlBar/sound-close"));
        // One signal for 30 and one for 0: muting is reported like another value.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.last().at(0).toInt(), 0);
    }

    void typeOneShowsOnlyTheCentre()
    {
        QWidget host;
        host.resize(600, 100);
        auto *bar = new PlayCtrlBar(&host);
        bar->resize(600, 45);
        host.show();
        // Taken before the type changes, to show that hiding the group leaves its place alone.
        const QPoint speedAt = bar->speedGroup()->pos();
        bar->setBarType(PlayCtrlBar::AlarmRecordBar);
        QVERIFY(bar->centreGroup()->isVisible());
        QVERIFY(!bar->speedGroup()->isVisible());
        QVERIFY(!bar->rightGroup()->isVisible());
        QCOMPARE(bar->speedGroup()->pos(), speedAt);
        // At 600 wide the centre group starts at 240, the right group at 509 and the speed group
        // at 240 + 139 = 379.
        QCOMPARE(bar->centreGroup()->x(), (600 - 120) / 2);
        QCOMPARE(bar->rightGroup()->x(), 600 - 70 - 21);
        QCOMPARE(bar->speedGroup()->x(), bar->centreGroup()->x() + 139);
    }

    void buttonsAndPlayState()
    {
        QWidget host;
        host.resize(600, 100);
        PlayCtrlBar bar(&host);
        host.show();
        QSignalSpy start(&bar, &PlayCtrlBar::onSignalStart);
        QSignalSpy stop(&bar, &PlayCtrlBar::onSignalStop);
        QSignalSpy faster(&bar, &PlayCtrlBar::onSignalSpeedAdd);
        QSignalSpy save(&bar, &PlayCtrlBar::onSignalSaveAs);
        bar.playButton()->click();
        QCOMPARE(start.count(), 1);
        // The picture turns to pause with the click itself; no setPlayState() is needed.
        QVERIFY(bar.showsPause());
        bar.speedUpButton()->click();
        QCOMPARE(faster.count(), 1);
        QVERIFY(bar.showsPause());
        // 75 puts "2" on the label, so the "0" after stop proves a reset.
        bar.onSlotSpeedValue(75);
        bar.stopButton()->click();
        QCOMPARE(stop.count(), 1);
        QVERIFY(!bar.showsPause());
        QCOMPARE(bar.speedLabelText(), QStringLiteral("0"));
        bar.saveAsButton()->click();
        QCOMPARE(save.count(), 1);
        bar.setPlayState(true);
        bar.volumeSlider()->setValue(60);
        bar.onSlotShowVolumeSlider();
        // Leaving the play state sets the volume to 0, hides the slider and shows the muted
        // picture, so nothing remains of the 60 set above.
        bar.setPlayState(false);
        QCOMPARE(bar.volumeSlider()->value(), 0);
        QVERIFY(!bar.volumeSlider()->isVisible());
        QCOMPARE(bar.volumePicture(), QStringLiteral(":/playCtrlBar/sound-close"));
    }
};

QTEST_MAIN(tst_PlayCtrlBar)
#include "tst_PlayCtrlBar.moc"

// Picture buttons and the tag label.
#include "IrRegularButton.h"
#include "Label.h"
#include "PushButton.h"
#include "ToggleButton.h"
#include "VmsResources.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// Sends the event straight to the widget, without a mouse grab or hit test, so pos may lie outside
// it. The call returns once the event is handled.
void sendMouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button)
{
    // buttons() lists those still held after the event, so it is empty for a release.
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}
} // namespace

class tst_PaintedButtons : public QObject
{
    Q_OBJECT

private slots:
    // Pictures are looked up by ":/" path, so the resources must be registered before the first
    // button is set up.
    void initTestCase() { initResources(); }

    void stateSelectsPicture_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("expected");
        const QString trash = QStringLiteral(":/resourceManage/delete");
        const QString branch = QStringLiteral(":/deviceTree/vline"); // drawn without state forms
        QTest::newRow("normal") << trash << 0 << true << trash;
        QTest::newRow("hovered") << trash << 1 << true << trash + "_hover";
        QTest::newRow("pressed") << trash << 2 << true << trash + "_pressed";
        // Disabled wins over hovered: the plain picture is used.
        QTest::newRow("disabled hovered") << trash << 1 << false << trash;
        // A missing form falls back to the base picture instead of naming one that can't be
        // loaded.
        QTest::newRow("no hover form") << branch << 1 << true << branch;
        QTest::newRow("no pressed form") << branch << 2 << true << branch;
    }

    void stateSelectsPicture()
    {
        QFETCH(QString, base);
        QFETCH(int, state);
        QFETCH(bool, enabled);
        QFETCH(QString, expected);
        QCOMPARE(PushButton::pictureFor(base, state, enabled), expected);
    }

    void sizeFollowsPicture()
    {
        PushButton b;
        b.setPicName(QStringLiteral(":/busyWidget/dot1"));
        // The button takes its picture's size, and an unknown picture shrinks it to nothing.
        QCOMPARE(b.size(), QSize(66, 66));
        b.setPicName(QStringLiteral(":/no/such/picture"));
        QCOMPARE(b.size(), QSize(0, 0));
    }

    void clickNeedsPressAndReleaseInside()
    {
        PushButton b;
        b.setPicName(QStringLiteral(":/resourceManage/delete"));
        b.show();
        QSignalSpy clicked(&b, &QPushButton::clicked);
        QSignalSpy pressed(&b, &QPushButton::pressed);
        sendMouse(&b, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
        QCOMPARE(b.state(), int(PushButton::Pressed));
        sendMouse(&b, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toBool(), false);
        // A full click has gone by without pressed(), so code connected to that signal would not
        // be called.
        QCOMPARE(pressed.count(), 0);
        // Press inside, release outside: nothing; nor does a later release inside.
        sendMouse(&b, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
        // (50, 50) counts as outside the button. That release ends the press, so the next one,
        // though inside, has no press to complete.
        sendMouse(&b, QEvent::MouseButtonRelease, QPoint(50, 50), Qt::LeftButton);
        sendMouse(&b, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        // Right button: nothing.
        sendMouse(&b, QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton);
        sendMouse(&b, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::RightButton);
        QCOMPARE(clicked.count(), 1);
    }

    void keyboardNeverActivates()
    {
        PushButton b;
        b.setPicName(QStringLiteral(":/resourceManage/delete"));
        b.show();
        b.setFocus();
        QSignalSpy clicked(&b, &QPushButton::clicked);
        // Space normally clicks a QAbstractButton; here it must have no effect.
        QTest::keyClick(&b, Qt::Key_Space);
        QTest::keyClick(&b, Qt::Key_Return);
        QCOMPARE(clicked.count(), 0);
    }

    void hoverAndReset()
    {
        PushButton b;
        // The button is never shown; a hand-made Enter event is enough to set the hover state,
        // which resetState() clears without a Leave.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(&b, &enter);
        QCOMPARE(b.state(), int(PushButton::Hovered));
        b.resetState();
        QCOMPARE(b.state(), int(PushButton::Normal));
    }

    void irregularButtonReportsPressAndRelease()
    {
        IrRegularButton b;
        b.setPictures(QStringLiteral(":/resourceManage/setting"), QStringLiteral(":/resourceManage/setting_hover"),
                      QStringLiteral(":/resourceManage/setting_pressed"));
        QCOMPARE(b.size(), QSize(16, 16));
        QVERIFY(!b.mask().isEmpty());
        QSignalSpy spy(&b, &IrRegularButton::mouseClicked);
        sendMouse(&b, QEvent::MouseButtonPress, QPoint(8, 8), Qt::LeftButton);
        sendMouse(&b, QEvent::MouseButtonRelease, QPoint(8, 8), Qt::LeftButton);
        sendMouse(&b, QEvent::MouseButtonPress, QPoint(8, 8), Qt::RightButton);
        sendMouse(&b, QEvent::MouseButtonRelease, QPoint(8, 8), Qt::RightButton);
        QCOMPARE(spy.count(), 2);
        // One click gives two signals, with 0 for the press and 1 for the release; the right
        // button adds none.
        QCOMPARE(spy.at(0).at(0).toInt(), 0);
        QCOMPARE(spy.at(1).at(0).toInt(), 1);
    }

    void toggleReportsPayload()
    {
        ToggleButton b;
        b.setData(7);
        QSignalSpy spy(&b, &ToggleButton::onSignalFavorate);
        b.click();
        b.click();
        QCOMPARE(spy.count(), 2);
        // The signal carries the number from setData() and the new checked state, so two clicks
        // give true, then false.
        QCOMPARE(spy.at(0), QVariantList({7, true}));
        QCOMPARE(spy.at(1), QVariantList({7, false}));
        ToggleButton noNumber;
        // Data that isn't a number is reported as 0.
        noNumber.setData(QStringLiteral("star"));
        QSignalSpy spy2(&noNumber, &ToggleButton::onSignalFavorate);
        noNumber.click();
        QCOMPARE(spy2.at(0), QVariantList({0, true}));
    }

    // The text shown over the picture lies between the picture's left
    // inset and the button's right edge, centred there and never cut off.
    void textStaysInsideTheButton()
    {
        PushButton b;
        b.setPicName(QStringLiteral(":/iconButton/cunchu"));
        b.setTextVisible(true);
        // Set after setPicName(), which sizes the button to its picture, so that there is room for
        // the text.
        b.setFixedSize(80, 26);
        QFont f = b.font();
        f.setPixelSize(12);
        b.setFont(f);
        b.setText(QStringLiteral("Download"));
        const QImage shot = b.grab().toImage();
        int left = shot.width(), right = -1;
        // Finds the leftmost and rightmost dark columns; right stays -1 if there are none. Three
        // rows at the top and bottom are left out so that a border there isn't taken for text.
        for (int x = 0; x < shot.width(); ++x)
            for (int y = 3; y < shot.height() - 3; ++y)
                if (qGray(shot.pixel(x, y)) < 100) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
        QVERIFY2(right >= 0, "no text drawn");
        const int ink = QFontMetrics(f).horizontalAdvance(b.text());
        // The advance includes blank space at the ends of the text, so the ink may be up to 4
        // pixels narrower.
        QVERIFY2(right - left + 1 >= ink - 4, qPrintable(QStringLiteral("text cut to %1 of %2 px").arg(right - left + 1).arg(ink)));
        QVERIFY(left >= PushButton::TextInset);
        QVERIFY(right < b.width() - 1);
        // The middle of the space between inset and right edge is (TextInset + width) / 2; 2
        // pixels allow for rounding and uneven glyph edges.
        QVERIFY(qAbs((left + right) / 2 - (PushButton::TextInset + b.width()) / 2) <= 2);
    }

    void labelFitsItsText()
    {
        Label label(QStringLiteral("Alarm"));
        QCOMPARE(label.height(), 20);
        QCOMPARE(label.width(), label.fontMetrics().horizontalAdvance(QStringLiteral("Alarm")) + 10);
        // The label doesn't hand its words back through text(), though its width was worked out
        // from them.
        QVERIFY(label.text().isEmpty());
    }
};

QTEST_MAIN(tst_PaintedButtons)
#include "tst_PaintedButtons.moc"

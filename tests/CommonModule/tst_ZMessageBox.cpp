// The message box: buttons and their flags, the check box, closing without a
// button, and the seam that answers without a person.
#include "ZMessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// showMessage() does not return until the box is finished, so a test has to arrange the click or
// key press with whenShown() before it makes the call.
class TestZMessageBox : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every test function and data row. The hook is static, so one left in place would
    // answer the boxes of later tests.
    void cleanup() { ZMessageBox::setAnswerHook(nullptr); }
    void pressedButtonIsTheResult_data();
    void pressedButtonIsTheResult();
    void closingWithoutAButtonIsNoAnswer_data();
    void closingWithoutAButtonIsNoAnswer();
    void titleAndTextAndButtons();
    void hookAnswersWithoutShowing();

private:
    // Acts on the modal box once it is up.
    void whenShown(std::function<void(ZMessageBox *)> act)
    {
        // The timer fires once events are processed, which happens inside showMessage(). If no
        // message box is the active modal widget yet, it arms itself again. The action is captured
        // by value because whenShown() has returned long before it runs.
        QTimer::singleShot(0, this, [this, act] {
            auto *box = qobject_cast<ZMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                whenShown(act);
                return;
            }
            act(box);
        });
    }
    // Finds a button by the flag stored in its property, so it does not depend on labels. Returns
    // null if the box has no such button.
    static QPushButton *button(ZMessageBox *box, int flag)
    {
        for (QPushButton *b : box->findChildren<QPushButton *>())
            if (b->property("zmessageboxFlag").toInt() == flag)
                return b;
        return nullptr;
    }
};

void TestZMessageBox::pressedButtonIsTheResult_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("press");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<int>("expected");
    // 0x14000 is 0x10000 for No plus 0x4000 for Yes. The result is the flag of the pressed button
    // alone.
    QTest::newRow("yes/no, no") << 0x14000 << 0x10000 << false << 0x10000;
    QTest::newRow("yes/no, yes") << 0x14000 << 0x4000 << false << 0x4000;
    QTest::newRow("ok") << 0x400 << 0x400 << false << 0x400;
    // 0x10000000 asks for the check box. It comes back in the result only if the box is ticked:
    // 0x4000 | 0x10000000 here, plain 0x10000 in the next row.
    QTest::newRow("yes with ticked box") << (0x14000 | 0x10000000) << 0x4000 << true << (0x4000 | 0x10000000);
    QTest::newRow("no with unticked box") << (0x14000 | 0x10000000) << 0x10000 << false << 0x10000;
}

void TestZMessageBox::pressedButtonIsTheResult()
{
    QFETCH(int, buttons);
    QFETCH(int, press);
    QFETCH(bool, tick);
    QFETCH(int, expected);
    whenShown([=](ZMessageBox *box) {
        if (tick)
            box->checkBox()->setChecked(true);
        QPushButton *b = button(box, press);
        QVERIFY(b);
        b->click();
    });
    QCOMPARE(ZMessageBox::showMessage("Delete?", buttons, QString(), 0), expected);
}

void TestZMessageBox::closingWithoutAButtonIsNoAnswer_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("escape");
    QTest::newRow("no buttons, time-out") << 0 << false;
    QTest::newRow("yes/no, time-out") << 0x14000 << false;
    QTest::newRow("ok, escape") << 0x400 << true;
    QTest::newRow("yes/no with ticked box, escape") << (0x14000 | 0x10000000) << true;
}

void TestZMessageBox::closingWithoutAButtonIsNoAnswer()
{
    QFETCH(int, buttons);
    QFETCH(bool, escape);
    if (escape)
        whenShown([](ZMessageBox *box) {
            // The tick must be lost on Escape: the expected result is plain NoAnswer without the
            // check box flag.
            box->checkBox()->setChecked(true);
            QTest::keyClick(box, Qt::Key_Escape);
        });
    // The escape rows pass 0 for no time-out, so only the key can end them. The other rows have
    // nobody to act and end through the time-out.
    QCOMPARE(ZMessageBox::showMessage("Text", buttons, QString(), escape ? 0 : 30),
             int(ZMessageBox::NoAnswer));
}

void TestZMessageBox::titleAndTextAndButtons()
{
    ZMessageBox box;
    // 0x14400 combines 0x10000, 0x4000 and 0x400, hence three buttons. The empty title is replaced
    // by "Notice".
    box.setup("Saved", 0x14400 | 0x10000000, QString(), 0);
    QCOMPARE(box.titleLabel()->text(), QStringLiteral("Notice"));
    QCOMPARE(box.textLabel()->text(), QStringLiteral("    Saved"));
    // The dialog is never shown, so isVisible() would be false for every child. isHidden() tells
    // whether the check box itself was hidden.
    QVERIFY(!box.checkBox()->isHidden());
    const QList<QPushButton *> buttons = box.findChildren<QPushButton *>();
    QStringList labels;
    for (QPushButton *b : buttons)
        labels << b->text();
    QCOMPARE(labels, QStringList({"OK", "Yes", "No"}));
    QCOMPARE(buttons.first()->size(), QSize(70, 25));
    ZMessageBox titled;
    titled.setup("x", 0x400, "Warning", 0);
    QCOMPARE(titled.titleLabel()->text(), QStringLiteral("Warning"));
    QVERIFY(titled.checkBox()->isHidden());
    QVERIFY(titled.minimumWidth() >= 270);
}

void TestZMessageBox::hookAnswersWithoutShowing()
{
    QString seenText;
    int seenButtons = 0;
    // The hook refers to local variables, so it must not be called once this function has
    // returned. cleanup() removes it before the next test.
    ZMessageBox::setAnswerHook([&](const QString &text, int buttons, const QString &, int) {
        seenText = text;
        seenButtons = buttons;
        return int(ZMessageBox::Yes);
    });
    QCOMPARE(ZMessageBox::showMessage("Really?", 0x14000), int(ZMessageBox::Yes));
    QCOMPARE(seenText, QStringLiteral("Really?"));
    QCOMPARE(seenButtons, 0x14000);
}

QTEST_MAIN(TestZMessageBox)
#include "tst_ZMessageBox.moc"

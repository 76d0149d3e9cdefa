// The handling form, the grade cell and the alarm pop-up, over a fake store
// and a fake video port.
#include "CDevManager.h"
#include "DealwithTabWidget.h"
#include "EventDealwithWidget.h"
#include "EventGradeWidget.h"
#include "EventRealvideoWidget.h"
#include "EventRecordvideoWidget.h"
#include "EventTestRecords.h"
#include "FakeAlarmVideoPort.h"
#include "FakeEventStore.h"
#include "Utf8Text.h"
#include "VmsResources.h"
#include "ZMessageBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

using namespace EventTestRecords;

namespace {

// Message boxes answer OK and are written down.
struct Messages
{
    // Filled by the hook in the order the boxes come up, so a test can compare the whole list.
    QStringList texts;
    Messages()
    {
        // The hook captures this object and is global to ZMessageBox, so only one Messages may be
        // in use at a time: a second one takes over the answers, and its end leaves the first
        // without a hook.
        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            texts.append(text);
            return int(ZMessageBox::Ok);
        });
    }
    // Takes the hook away before texts dies; a box shown later would otherwise write into a
    // destroyed list.
    ~Messages() { ZMessageBox::setAnswerHook(nullptr); }
};

// A handling form wired to a fake store, ready for input. The store and the messages are declared
// before the form, so they are built first and outlive it.
struct Form
{
    FakeEventStore store;
    Messages messages;
    EventDealwithWidget form;
    // Id 9 at level 2: below the top level 4, so the level could still be raised.
    EventDBInfo event = makeEvent(9, 2);

    Form()
    {
        form.setStore(&store);
        // Starts marked, so a save that clears the mark can be told from one that keeps it.
        event.marked = 1;
        form.setEvent(&event);
    }
};

}  // namespace

// Qt Test runs the private slots in the order they are declared. A slot named like a test with
// _data at the end is not a test itself: it fills the table whose rows the test then runs through.
class tst_AlarmHandlingWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initResources(); }
    void cleanupTestCase() { CDevManager::deleteInstance(); }

    void formSavesByStatusAndPerson_data();
    void formSavesByStatusAndPerson();
    void formKeepsWordsWhenTheStoreFails();
    void formCutsLongTextsOnCharacterBounds_data();
    void formCutsLongTextsOnCharacterBounds();
    void formShowsUnknownResultAsNotReceipt();
    void formRaisesLevelUpToTheTop_data();
    void formRaisesLevelUpToTheTop();
    void formCancelOnlyCloses();

    void gradeLooks_data();
    void gradeLooks();
    void gradeTextNamesLevelAndRow();
    void gradeUnmarksByClickOnTheFlagPlace_data();
    void gradeUnmarksByClickOnTheFlagPlace();

    void popupTabsRunOneVideoAtATime();
    void popupLeavesFullScreenOnExit();
    void popupClosesAfterASave();
    void popupKeepsTheTypedFormOverTheVideoTabs_data();
    void popupKeepsTheTypedFormOverTheVideoTabs();
};

// Receipt and Disposed need a person, Ignored and NotReceipt do not. Disposed and Ignored clear
// the mark, the other two keep it. In the two refused rows the marked column is not compared, as
// the test returns before it.
void tst_AlarmHandlingWidgets::formSavesByStatusAndPerson_data()
{
    QTest::addColumn<int>("dispose");
    QTest::addColumn<QString>("person");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("marked");

    QTest::newRow("receipt without person") << int(EventDealwithWidget::AlarmReceipt) << QString() << false << 1;
    QTest::newRow("disposed without person") << int(EventDealwithWidget::Disposed) << QString() << false << 1;
    QTest::newRow("ignored without person") << int(EventDealwithWidget::Ignored) << QString() << true << 0;
    QTest::newRow("not receipt without person") << int(EventDealwithWidget::NotReceipt) << QString() << true << 1;
    QTest::newRow("receipt keeps the mark") << int(EventDealwithWidget::AlarmReceipt) << "Li" << true << 1;
    QTest::newRow("disposed clears the mark") << int(EventDealwithWidget::Disposed) << "Li" << true << 0;
}

// Fills in the form, saves it and compares the record the fake store took down with what was
// typed.
void tst_AlarmHandlingWidgets::formSavesByStatusAndPerson()
{
    QFETCH(int, dispose);
    QFETCH(QString, person);
    QFETCH(bool, stored);
    QFETCH(int, marked);

    Form f;
    // The spy has to be in place before the save, as it counts only signals sent after it was
    // made.
    QSignalSpy closed(&f.form, &EventDealwithWidget::closeMe);
    f.form.disposeButton(dispose)->setChecked(true);
    f.form.personEdit()->setText(person);
    f.form.contactEdit()->setText(QStringLiteral("555"));
    f.form.opinionEdit()->setPlainText(QStringLiteral("gate checked"));
    f.form.onClickedDealwith();

    QCOMPARE(f.store.updates.size(), stored ? 1 : 0);
    QCOMPARE(closed.count(), stored ? 1 : 0);
    // A refused save must name the missing person in one message and store nothing. The return is
    // needed: updates is empty here, and first() below may not be called on an empty list.
    if (!stored) {
        QCOMPARE(f.messages.texts, QStringList{QStringLiteral("person must be offered!")});
        return;
    }
    const EventDBInfo &saved = f.store.updates.first();
    QCOMPARE(saved.dealResult, dispose);
    // The state is the same for each stored row; only the result tells the four choices apart.
    QCOMPARE(saved.dealState, int(EventDealwithWidget::HandledState));
    QCOMPARE(saved.marked, marked);
    QCOMPARE(QString::fromUtf8(saved.dealMan), person);
    QCOMPARE(QString::fromUtf8(saved.linkInfo), QStringLiteral("555"));
    QCOMPARE(QString::fromUtf8(saved.dealView), QStringLiteral("gate checked"));
    // The rest of the alarm goes back as it came.
    QCOMPARE(saved.id, f.event.id);
    // An ordinary save must not touch the level; only the update button raises it.
    QCOMPARE(saved.alarmLevel, f.event.alarmLevel);
    QCOMPARE(saved.favorite, f.event.favorite);
    // The flag tells the store whether the level was raised. Here it must be false, while
    // formRaisesLevelUpToTheTop expects true.
    QCOMPARE(f.store.raisedFlags.first(), false);
}

// Saves twice with the same words: first into a refusing store, then into a working one, without
// typing anything again.
void tst_AlarmHandlingWidgets::formKeepsWordsWhenTheStoreFails()
{
    Form f;
    // The fake then counts the call in failedUpdates and leaves updates empty.
    f.store.failUpdates = true;
    QSignalSpy closed(&f.form, &EventDealwithWidget::closeMe);
    f.form.disposeButton(EventDealwithWidget::Disposed)->setChecked(true);
    f.form.personEdit()->setText(QStringLiteral("Wang"));
    f.form.opinionEdit()->setPlainText(QStringLiteral("false alarm"));
    f.form.onClickedDealwith();

    // Shows that the form did reach the store, so the missing close comes from the refusal and not
    // from an earlier check of the input.
    QCOMPARE(f.store.failedUpdates, 1);
    QCOMPARE(closed.count(), 0);
    // One message tells the operator of the failure; its wording is left open here.
    QCOMPARE(f.messages.texts.size(), 1);
    QCOMPARE(f.form.personEdit()->text(), QStringLiteral("Wang"));
    QCOMPARE(f.form.opinionEdit()->toPlainText(), QStringLiteral("false alarm"));
    // The form's record is not changed by a write that did not happen.
    QCOMPARE(f.form.event().dealResult, 0);
    // Disposed would clear the mark, so a 1 here shows the record was not altered ahead of the
    // write.
    QCOMPARE(f.form.event().marked, 1);

    // The second try goes through with the words still in the form. One update is expected in
    // total, as the refused one was not recorded.
    f.store.failUpdates = false;
    f.form.onClickedDealwith();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(f.store.updates.size(), 1);
}

// The expected sizes are bytes of UTF-8, not characters. The person may take up to 31 bytes and
// the opinion up to 511, and a character that would cross the limit is dropped whole.
void tst_AlarmHandlingWidgets::formCutsLongTextsOnCharacterBounds_data()
{
    QTest::addColumn<QString>("person");
    QTest::addColumn<QString>("opinion");
    QTest::addColumn<int>("personBytes");
    QTest::addColumn<int>("opinionBytes");

    // Three-byte characters: 31 bytes would split the eleventh.
    QTest::newRow("chinese") << QString(20, QChar(0x5f20)) << QString(200, QChar(0x89c1)) << 30 << 510;
    // One byte a character, so the cut falls exactly on the limits: 40 becomes 31 and 600 becomes
    // 511.
    QTest::newRow("latin") << QString(40, QLatin1Char('a')) << QString(600, QLatin1Char('b')) << 31 << 511;
    // Fifteen characters make 30 bytes and a sixteenth would make 32, over the 31 allowed. In the
    // opinion 255 characters make 510.
    QTest::newRow("two-byte") << QString(20, QChar(0xe9)) << QString(300, QChar(0xe9)) << 30 << 510;
    // Text below the limits is stored at its full length.
    QTest::newRow("short") << QStringLiteral("Li") << QStringLiteral("ok") << 2 << 2;
}

// Saves texts longer than the record can hold and checks both the length and the end of what was
// kept.
void tst_AlarmHandlingWidgets::formCutsLongTextsOnCharacterBounds()
{
    QFETCH(QString, person);
    QFETCH(QString, opinion);
    QFETCH(int, personBytes);
    QFETCH(int, opinionBytes);

    Form f;
    // Lifts the limit of the edit itself, so that the cut measured below is the one made by the
    // save and not by the typing.
    f.form.personEdit()->setMaxLength(1000);
    f.form.personEdit()->setText(person);
    f.form.contactEdit()->setMaxLength(1000);
    f.form.contactEdit()->setText(person);
    f.form.opinionEdit()->setPlainText(opinion);
    // This choice needs a person, which each row supplies; without one nothing would be stored.
    f.form.disposeButton(EventDealwithWidget::AlarmReceipt)->setChecked(true);
    f.form.onClickedDealwith();

    QCOMPARE(f.store.updates.size(), 1);
    const EventDBInfo &saved = f.store.updates.first();
    // As a byte array, so that size() counts bytes: ten three-byte characters give 30.
    const QByteArray man(saved.dealMan);
    const QByteArray view(saved.dealView);
    QCOMPARE(man.size(), personBytes);
    // The contact gets the same text as the person and must be cut at the same place.
    QCOMPARE(QByteArray(saved.linkInfo).size(), personBytes);
    QCOMPARE(view.size(), opinionBytes);
    // Whole characters only: the bytes read back as a prefix of the text.
    QVERIFY(person.startsWith(QString::fromUtf8(man)));
    // A split character would decode to a replacement character at the end, and the text would no
    // longer start with it.
    QVERIFY(opinion.startsWith(QString::fromUtf8(view)));
}

// A stored result picks the button shown for it. A number that stands for none of the choices must
// still leave one checked, namely NotReceipt.
void tst_AlarmHandlingWidgets::formShowsUnknownResultAsNotReceipt()
{
    Form f;
    EventDBInfo e = makeEvent(3, 1);
    // A known result, so that another button than the fallback is checked before the unknown one
    // comes.
    e.dealResult = 1001;
    f.form.setEvent(&e);
    QCOMPARE(f.form.checkedDispose(), int(EventDealwithWidget::Disposed));
    // Disposed is checked at this point. The fallback has to move the check, not just leave the
    // last alarm's choice standing.
    e.dealResult = 5;
    f.form.setEvent(&e);
    QCOMPARE(f.form.checkedDispose(), int(EventDealwithWidget::NotReceipt));
    // Looks at the button too, so that the reported number and what the operator sees agree.
    QVERIFY(f.form.disposeButton(EventDealwithWidget::NotReceipt)->isChecked());
}

// Levels run up to 4, and one press adds one: 0 becomes 1 and 3 becomes 4. At 4 there is nothing
// above, and a level below zero is not raised either.
void tst_AlarmHandlingWidgets::formRaisesLevelUpToTheTop_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("stored");  // -1: nothing stored
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("3") << 3 << 4;
    QTest::newRow("top") << 4 << -1;
    QTest::newRow("below zero") << -1 << -1;
}

// Uses its own alarm instead of the one from Form, as the level differs from row to row.
void tst_AlarmHandlingWidgets::formRaisesLevelUpToTheTop()
{
    QFETCH(int, level);
    QFETCH(int, stored);
    Form f;
    EventDBInfo e = makeEvent(4, level);
    f.form.setEvent(&e);
    f.form.onClickedUpdate();
    // The -1 rows expect no write at all, not a write of the unchanged level.
    if (stored < 0) {
        QVERIFY(f.store.updates.isEmpty());
        return;
    }
    QCOMPARE(f.store.updates.size(), 1);
    QCOMPARE(f.store.updates.first().alarmLevel, stored);
    // The raised flag is what sets this write apart from an ordinary save.
    QCOMPARE(f.store.raisedFlags.first(), true);
}

// Typed text must not reach the store by way of Cancel, and the close signal must come once.
void tst_AlarmHandlingWidgets::formCancelOnlyCloses()
{
    Form f;
    QSignalSpy closed(&f.form, &EventDealwithWidget::closeMe);
    f.form.personEdit()->setText(QStringLiteral("Li"));
    f.form.cancelButton()->click();
    QCOMPARE(closed.count(), 1);
    QVERIFY(f.store.updates.isEmpty());
}

// Grades 2 to 4 have looks of their own; the others, on both sides of that range, fall back to the
// look of a notice. The colours are in small letters because QColor::name() writes them so.
void tst_AlarmHandlingWidgets::gradeLooks_data()
{
    QTest::addColumn<int>("grade");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("name");
    QTest::newRow("4") << 4 << "#fe0000" << "alarm";
    QTest::newRow("3") << 3 << "#ff6e00" << "important";
    QTest::newRow("2") << 2 << "#faac0c" << "normal";
    QTest::newRow("1") << 1 << "#34b133" << "notice";
    QTest::newRow("0") << 0 << "#34b133" << "notice";
    QTest::newRow("5") << 5 << "#34b133" << "notice";
}

void tst_AlarmHandlingWidgets::gradeLooks()
{
    QFETCH(int, grade);
    QFETCH(QString, colour);
    QFETCH(QString, name);
    // The look is a static lookup by grade, so no cell has to be built or painted.
    const EventGradeWidget::Look look = EventGradeWidget::lookOf(grade);
    QCOMPARE(look.colour.name(), colour);
    QCOMPARE(look.name, name);
}

// The cell's text joins the name of the grade and the row number with a hash sign, as in alarm#3.
void tst_AlarmHandlingWidgets::gradeTextNamesLevelAndRow()
{
    EventGradeWidget cell;
    cell.setGrade(4);
    cell.setSerial(3);
    QCOMPARE(cell.gradeText(), QStringLiteral("alarm#3"));
    EventDBInfo e = makeEvent(12, 4);
    // A mark of 2 counts as marked, just as 1 does.
    e.marked = 2;
    cell.setEventInfo(&e);
    QVERIFY(cell.isMarked());
    QCOMPARE(cell.eventInfo()->id, 12);
    cell.resize(120, 30);
    // Grabbing runs the painting without showing the window. The check asks only that a picture
    // comes out, not what is in it.
    QVERIFY(!cell.grab().isNull());
}

// A click on the flag's place stores the alarm with its mark off, even if it had none. A click
// beside it stores nothing.
void tst_AlarmHandlingWidgets::gradeUnmarksByClickOnTheFlagPlace_data()
{
    QTest::addColumn<bool>("marked");
    QTest::addColumn<bool>("onFlag");
    QTest::addColumn<bool>("stored");
    QTest::newRow("marked, on the flag") << true << true << true;
    QTest::newRow("unmarked, on the flag") << false << true << true;
    QTest::newRow("marked, beside the flag") << true << false << false;
}

void tst_AlarmHandlingWidgets::gradeUnmarksByClickOnTheFlagPlace()
{
    QFETCH(bool, marked);
    QFETCH(bool, onFlag);
    QFETCH(bool, stored);
    FakeEventStore store;
    EventGradeWidget cell;
    cell.setStore(&store);
    EventDBInfo e = makeEvent(21, 3);
    e.marked = marked ? 1 : 0;
    cell.setEventInfo(&e);
    cell.resize(160, 30);
    cell.show();
    // The click and the flag's rectangle are wanted from a cell that is really on the screen, so
    // wait until it is.
    QVERIFY(QTest::qWaitForWindowExposed(&cell));
    // An empty rectangle would have no sensible centre to click on.
    QVERIFY(!cell.flagRect().isEmpty());
    // The other point lies near the left edge at half the height of the 160 by 30 cell, away from
    // the flag.
    const QPoint at = onFlag ? cell.flagRect().center() : QPoint(10, 15);
    QTest::mouseClick(&cell, Qt::LeftButton, Qt::NoModifier, at);

    QCOMPARE(store.updates.size(), stored ? 1 : 0);
    if (stored) {
        QCOMPARE(store.updates.first().id, 21);
        QCOMPARE(store.updates.first().marked, 0);
        QVERIFY(!cell.isMarked());
    }
    // A release without a press of its own does nothing.
    QTest::mouseRelease(&cell, Qt::LeftButton, Qt::NoModifier, cell.flagRect().center());
    // The count must stand where the click left it, at one or at zero, although this release is on
    // the flag's place in each row.
    QCOMPARE(store.updates.size(), stored ? 1 : 0);
}

// Walks from Handle to Monitor to Record and back, and reads the port's requests to see that one
// video is stopped before the next begins.
void tst_AlarmHandlingWidgets::popupTabsRunOneVideoAtATime()
{
    FakeAlarmVideoPort port;
    Messages messages;
    DealwithTabWidget popup(nullptr, &port);
    // Device 8 with channel 3 set below, which the requests show as 8/3.
    EventDBInfo e = makeEvent(5, 2, 8);
    e.chan = 3;
    popup.setEvent(&e);
    popup.show();
    // The requests name the window by its handle; with both handles at hand, the live pane's can
    // be told from the recording pane's.
    const int live = popup.realvideoWidget()->handle();
    const int record = popup.recordvideoWidget()->handle();

    popup.tabs()->setCurrentIndex(DealwithTabWidget::MonitorTab);
    QCOMPARE(port.calls(QStringLiteral("live")), QStringList{QStringLiteral("live %1 8/3").arg(live)});

    // Drops the requests of the step before, so the positions and counts below belong to the next
    // tab change alone.
    port.requests.clear();
    popup.tabs()->setCurrentIndex(DealwithTabWidget::RecordTab);
    const int liveStop = port.requests.indexOf(QStringLiteral("stopLive %1 8/3").arg(live));
    // The recording pane stops whatever it played before it takes the alarm.
    const int recordStop = port.requests.indexOf(QRegExp(QStringLiteral("stop505 %1 .*").arg(record)));
    // indexOf gives -1 when nothing matches. Without this check a missing live stop would pass the
    // comparison below, since any found position is above -1.
    QVERIFY(liveStop >= 0);
    QVERIFY(recordStop > liveStop);
    QCOMPARE(popup.recordvideoWidget()->event().id, 5);

    port.requests.clear();
    popup.tabs()->setCurrentIndex(DealwithTabWidget::HandleTab);
    // On the way back both panes are told to stop, the live one too, though it had already been
    // stopped when Record was opened.
    QCOMPARE(port.calls(QStringLiteral("stopLive")).size(), 1);
    QCOMPARE(port.calls(QStringLiteral("stop505")).size(), 1);
    QCOMPARE(popup.dealwithWidget()->event().id, 5);
}

// The pop-up is used again for the next alarm, so leaving it must undo the full screen, the
// button's picture and the chosen tab.
void tst_AlarmHandlingWidgets::popupLeavesFullScreenOnExit()
{
    FakeAlarmVideoPort port;
    DealwithTabWidget popup(nullptr, &port);
    EventDBInfo e = makeEvent(6, 1);
    popup.setEvent(&e);
    popup.show();
    popup.tabs()->setCurrentIndex(DealwithTabWidget::RecordTab);
    popup.fullScreenButton()->click();
    // The window state is a set of flags, so the full-screen bit is tested alone and not compared
    // with the whole value.
    QVERIFY(popup.windowState() & Qt::WindowFullScreen);
    QCOMPARE(popup.fullScreenPicture(), QStringLiteral(":/singleScreen/normalize"));

    // Exit is pressed while still in full screen on the Record tab, so both have to be put back by
    // this one click.
    popup.exitButton()->click();
    QVERIFY(!(popup.windowState() & Qt::WindowFullScreen));
    QVERIFY(popup.isHidden());
    QCOMPARE(popup.tabs()->currentIndex(), int(DealwithTabWidget::HandleTab));
    QCOMPARE(popup.fullScreenPicture(), QStringLiteral(":/singleScreen/fullscreen"));

    // The next alarm opens in normal size on the handling tab.
    popup.setEvent(&e);
    popup.show();
    QVERIFY(!(popup.windowState() & Qt::WindowFullScreen));
}

// Runs the whole way from the OK button through the store to the closing of the pop-up.
void tst_AlarmHandlingWidgets::popupClosesAfterASave()
{
    FakeAlarmVideoPort port;
    FakeEventStore store;
    Messages messages;
    DealwithTabWidget popup(nullptr, &port);
    popup.dealwithWidget()->setStore(&store);
    EventDBInfo e = makeEvent(7, 1);
    popup.setEvent(&e);
    popup.show();
    // Ignored needs no person, so the save passes with the name left empty.
    popup.dealwithWidget()->disposeButton(EventDealwithWidget::Ignored)->setChecked(true);
    popup.dealwithWidget()->okButton()->click();
    QCOMPARE(store.updates.size(), 1);
    QVERIFY(popup.isHidden());

    // A failed write leaves the pop-up open.
    store.failUpdates = true;
    // The first save hid the pop-up. It has to be on the screen again, or its staying open could
    // not be seen.
    popup.show();
    popup.dealwithWidget()->okButton()->click();
    QVERIFY(popup.isVisible());
}

// Each video tab is visited in turn, as either one could disturb the form on the way back.
void tst_AlarmHandlingWidgets::popupKeepsTheTypedFormOverTheVideoTabs_data()
{
    QTest::addColumn<int>("videoTab");
    QTest::newRow("over Monitor") << int(DealwithTabWidget::MonitorTab);
    QTest::newRow("over Record") << int(DealwithTabWidget::RecordTab);
}

// What the operator typed on "Handle" is still there after a look at the
// videos; an alarm opened next shows its own stored handling.
void tst_AlarmHandlingWidgets::popupKeepsTheTypedFormOverTheVideoTabs()
{
    QFETCH(int, videoTab);
    FakeAlarmVideoPort port;
    Messages messages;
    DealwithTabWidget popup(nullptr, &port);
    EventDealwithWidget *form = popup.dealwithWidget();
    // Puts the four inputs into one list of strings, so a single comparison covers the whole form.
    auto shownForm = [form] {
        return QStringList{form->personEdit()->text(), form->contactEdit()->text(),
                           QString::number(form->checkedDispose()), form->opinionEdit()->toPlainText()};
    };
    // The stored handling differs from what is typed later in each of the four inputs, so a reload
    // of the record would show up in the comparison.
    EventDBInfo first = makeEvent(5, 2);
    Utf8Text::copy(first.dealMan, QStringLiteral("Stored man"));
    Utf8Text::copy(first.linkInfo, QStringLiteral("111"));
    Utf8Text::copy(first.dealView, QStringLiteral("stored view"));
    first.dealResult = EventDealwithWidget::AlarmReceipt;
    popup.setEvent(&first);
    popup.show();

    form->personEdit()->setText(QStringLiteral("Zhang"));
    form->contactEdit()->setText(QStringLiteral("13800"));
    form->disposeButton(EventDealwithWidget::Disposed)->setChecked(true);
    form->opinionEdit()->setPlainText(QStringLiteral("seen on the monitor"));
    const QStringList typed{QStringLiteral("Zhang"), QStringLiteral("13800"),
                            QString::number(EventDealwithWidget::Disposed), QStringLiteral("seen on the monitor")};
    // Makes sure the typing took effect before the tabs are changed.
    QCOMPARE(shownForm(), typed);
    popup.tabs()->setCurrentIndex(videoTab);
    // Opening the video tab may have sent stops of its own; only those sent on the return are to
    // be counted.
    port.requests.clear();
    popup.tabs()->setCurrentIndex(DealwithTabWidget::HandleTab);
    QCOMPARE(shownForm(), typed);
    // The videos still stop on the way back.
    QCOMPARE(port.calls(QStringLiteral("stopLive")).size(), 1);

    // Another alarm opened: the form shows its record, not what was typed.
    EventDBInfo second = makeEvent(6, 3);
    Utf8Text::copy(second.dealMan, QStringLiteral("Li"));
    Utf8Text::copy(second.linkInfo, QStringLiteral("222"));
    Utf8Text::copy(second.dealView, QStringLiteral("false alarm"));
    second.dealResult = EventDealwithWidget::Ignored;
    // Closes the pop-up the way an operator would before the next alarm is set.
    popup.exitButton()->click();
    popup.setEvent(&second);
    popup.show();
    // The extra brackets keep the macro from taking the commas inside the braces as further
    // arguments.
    QCOMPARE(shownForm(), (QStringList{QStringLiteral("Li"), QStringLiteral("222"),
                                       QString::number(EventDealwithWidget::Ignored), QStringLiteral("false alarm")}));
    QCOMPARE(form->event().id, 6);
}

// Gives the tests a QApplication, which widgets need. The class is declared in a source file, so
// its moc output has to be included below.
QTEST_MAIN(tst_AlarmHandlingWidgets)
#include "tst_AlarmHandlingWidgets.moc"

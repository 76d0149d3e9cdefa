/*
 * Checks the add and modify wizard from its field checks up to the stored result. Typed texts pass
 * through SlaveFieldCheck into a record, the record goes to the manager as the edited sub-station,
 * and the device, channel and user steps work on that one edit until Done stores it. A test
 * therefore sets the edit mode and fills or resets the edit before it builds a page, since pages
 * read it when made. Login answers are delivered by hand as notices, and other tests measure where
 * windows open and whether captions fit.
 */
#include "SlaveChannel.h"
#include "ApplicationLook.h"
#include "ChannelKey.h"
#include "GroupChannelRecord.h"
#include "SlaveFieldCheck.h"
#include "SlaveFixture.h"
#include "SlaveInfo.h"
#include "SlaveSet.h"
#include "SlaveSetAddUserWidget.h"
#include "SlaveSetChannelTable.h"
#include "SlaveSetUser.h"

#include "LogicMdlCodes.h"
#include "OpenerPlacement.h"
#include "WindowTranslucency.h"
#include "ZMessageBox.h"
#include "../CommonWidgetModule/ShadowFrameCheck.h"
#include "../MainFrameModule/ClippedTexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The messages shown, answered with answer.
struct Messages
{
    // The hook captures this, so the object must stay where it was made and not be copied. Tests
    // declare it before the fixture and the pages, so it is destroyed last and still catches a
    // message raised while those go away.
    Messages()
    {
        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            shown << text;
            return answer;
        });
    }
    // Takes the hook away together with the object it points to, also when a failed check leaves
    // the test early.
    ~Messages() { ZMessageBox::setAnswerHook(nullptr); }

    QStringList shown;
    int answer = ZMessageBox::Ok;
};

// Fills the fields with values that pass the checks. setText does not emit textEdited, so this
// does not count as typing; typeInto is there for that. The remark is left alone.
void fill(SlaveInfo *page, const QString &name = QStringLiteral("north"))
{
    page->nameEdit()->setText(name);
    page->ipEdit()->setText(QStringLiteral("10.0.0.1"));
    page->portEdit()->setText(QStringLiteral("8000"));
    page->userEdit()->setText(QStringLiteral("admin"));
    page->passwordEdit()->setText(QStringLiteral("pw"));
}

// A typed change, as the operator makes it (textEdited, not textChanged).
void typeInto(QLineEdit *edit, const QString &more)
{
    edit->setFocus();
    // Puts the cursor behind the text without selecting it, so the keys append: "north" and "-2"
    // give "north-2".
    edit->end(false);
    QTest::keyClicks(edit, more);
}

// The last two fields stay empty, which for the password means leaving the record's own in place;
// a test that needs one sets it afterwards.
SlaveFieldCheck::Device device(const QString &name, const QString &ip, const QString &port, const QString &user)
{
    return {name, ip, port, user, QString(), QString()};
}

} // namespace

class tst_SlaveWizard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // QSignalSpy can record the record carried by signalSave only if its type is registered.
        qRegisterMetaType<SlaveUserDBInfo>();
        // The client's font and sheet: texts are measured as the operator reads them.
        QVERIFY(ApplicationLook::apply());
        // And its placing of the windows it shows.
        OpenerPlacement::install();
    }
    void deviceFields_data();
    void deviceFields();
    void maskedAddress_data();
    void maskedAddress();
    void storedPasswordStaysUnlessTyped();
    void userFields_data();
    void userFields();
    void userEditorKeepsRightsAndRefusesTakenNames();
    void addModeNeedsANewTestAfterAChange();
    void statusKeepsClearOfTheButton_data();
    void statusKeepsClearOfTheButton();
    void testLoginWaitIsBounded();
    void closingWithoutDoneWithdrawsTheTest();
    void channelStep();
    void unknownStoredChannelStaysListed();
    void channelsBeyondAKeyAreLeftOut();
    void userStepNumbersAndRenamesAtOnce();
    void userEditorOpensOverTheWizard();
    void userEditorFrameIsCutFromItsPicture();
    void userRowsShowTheirButtonsWhole();
};

void tst_SlaveWizard::deviceFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("storedIp");
    const QString ok;
    // The longest name accepted is 254 bytes; one more "n" is refused below.
    const QString n254(254, QLatin1Char('n'));
    QTest::newRow("plain") << "a" << "192.168.1.2" << "8000" << "admin" << ok << "192.168.1.2";
    QTest::newRow("group of 0") << "a" << "10.0.0.1" << "1" << "admin" << ok << "10.0.0.1";
    // The stored address is rebuilt from the numbers: 001 becomes 1 and 010 becomes 10, read as
    // decimal. 65535 is also the highest port accepted.
    QTest::newRow("leading zeros dropped") << "a" << "192.168.001.010" << "65535" << "u" << ok << "192.168.1.10";
    QTest::newRow("name of 254 bytes") << n254 << "10.0.0.1" << "80" << "u" << ok << "10.0.0.1";
    QTest::newRow("name of 255 bytes") << n254 + "n" << "10.0.0.1" << "80" << "u" << "Invalid name!" << "";
    QTest::newRow("empty name") << "" << "10.0.0.1" << "80" << "u" << "Invalid name!" << "";
    // From here on each refused row has a single bad field, so the message must name that one.
    QTest::newRow("group over 255") << "a" << "192.168.1.300" << "80" << "u" << "Invalid IP!" << "";
    QTest::newRow("first group 0") << "a" << "0.1.2.3" << "80" << "u" << "Invalid IP!" << "";
    QTest::newRow("three groups") << "a" << "10.0.1" << "80" << "u" << "Invalid IP!" << "";
    QTest::newRow("empty group") << "a" << "10..0.1" << "80" << "u" << "Invalid IP!" << "";
    QTest::newRow("letters") << "a" << "10.a.0.1" << "80" << "u" << "Invalid IP!" << "";
    QTest::newRow("port 0") << "a" << "10.0.0.1" << "0" << "u" << "Invalid Port!" << "";
    QTest::newRow("port 65536") << "a" << "10.0.0.1" << "65536" << "u" << "Invalid Port!" << "";
    QTest::newRow("port not a number") << "a" << "10.0.0.1" << "80a" << "u" << "Invalid Port!" << "";
    QTest::newRow("empty user") << "a" << "10.0.0.1" << "80" << "" << "Invalid user name!" << "";
}

void tst_SlaveWizard::deviceFields()
{
    QFETCH(QString, name);
    QFETCH(QString, ip);
    QFETCH(QString, port);
    QFETCH(QString, user);
    QFETCH(QString, refusal);
    QFETCH(QString, storedIp);
    SlaveDBInfo record;
    // A marker in the record: if it is still there after a refusal, the address was not written
    // before the other fields had passed.
    Utf8Text::copy(record.IP, QStringLiteral("untouched"));
    QCOMPARE(SlaveFieldCheck::readDevice(device(name, ip, port, user), record), refusal);
    QCOMPARE(Utf8Text::read(record.IP), refusal.isEmpty() ? storedIp : QStringLiteral("untouched"));
    if (refusal.isEmpty())
        QCOMPARE(record.Port, port.toInt());
}

void tst_SlaveWizard::maskedAddress_data()
{
    QTest::addColumn<bool>("typed");     // keys pressed, else the text set (a stored address)
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("storedIp");
    const QString ok;
    // In a masked field a typed dot jumps to the next group, so short groups can be typed as they
    // are read.
    QTest::newRow("typed with its dots") << true << "192.168.1.10" << ok << "192.168.1.10";
    QTest::newRow("typed three digits a group") << true << "192168001010" << ok << "192.168.1.10";
    // Blanks inside a group are dropped too, so "  1" is read as 1.
    QTest::newRow("groups padded with blanks") << false << "192.168.  1. 10" << ok << "192.168.1.10";
    QTest::newRow("a stored address") << false << "10.0.0.1" << ok << "10.0.0.1";
    QTest::newRow("highest groups") << true << "255.255.255.255" << ok << "255.255.255.255";
    QTest::newRow("a group over 255") << true << "192.168.1.256" << "Invalid IP!" << "";
    QTest::newRow("first group 0") << true << "0.1.2.3" << "Invalid IP!" << "";
    // Three groups typed leave the fourth blank, which is refused and not taken as 0.
    QTest::newRow("a group left empty") << true << "10.0.1" << "Invalid IP!" << "";
    QTest::newRow("nothing typed") << true << "" << "Invalid IP!" << "";
}

// The IP field takes the designed input mask; what the operator types into
// it (or the stored address shown in it) passes the address check as meant.
void tst_SlaveWizard::maskedAddress()
{
    QFETCH(bool, typed);
    QFETCH(QString, input);
    QFETCH(QString, refusal);
    QFETCH(QString, storedIp);
    Messages messages;
    SlaveFixture f;
    f.manager.setEditMode(SlaveManage::AddMode);
    // Starts from an empty edit before the page is built, as the page takes its texts from the
    // manager.
    f.manager.resetEdit();
    SlaveInfo page(&f.manager);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    fill(&page);
    QLineEdit *ip = page.ipEdit();
    // In this mask 0 stands for a digit that may be left out, so the mask alone does not refuse an
    // incomplete address; the check has to.
    QCOMPARE(ip->inputMask(), QStringLiteral("000.000.000.000"));
    // Removes the address that fill() put in, so the input under test stands alone.
    ip->clear();
    if (typed) {
        ip->setFocus();
        // Typing has to begin in the first group; after the field is cleared and focused the
        // cursor is not relied on to be there.
        ip->home(false);
        QTest::keyClicks(ip, input);
    } else {
        ip->setText(input);
    }
    SlaveDBInfo record;
    Utf8Text::copy(record.IP, QStringLiteral("untouched"));
    // readSlaveInfo reports the result of the check and shows the refusal itself, so the return
    // value, the message and the record must agree.
    QCOMPARE(page.readSlaveInfo(record), refusal.isEmpty());
    QCOMPARE(messages.shown, refusal.isEmpty() ? QStringList() : QStringList{refusal});
    QCOMPARE(Utf8Text::read(record.IP), refusal.isEmpty() ? storedIp : QStringLiteral("untouched"));
    if (refusal.isEmpty()) {
        QCOMPARE(Utf8Text::read(record.Name), QStringLiteral("north"));
        QCOMPARE(record.Port, 8000);
        QCOMPARE(Utf8Text::read(record.UserName), QStringLiteral("admin"));
        QCOMPARE(Utf8Text::read(record.PassWd), QStringLiteral("pw"));
        QCOMPARE(Utf8Text::read(record.Remark), QString());
    }
}

void tst_SlaveWizard::storedPasswordStaysUnlessTyped()
{
    SlaveDBInfo record;
    Utf8Text::copy(record.PassWd, QStringLiteral("stored"));
    SlaveFieldCheck::Device in = device(QStringLiteral("a"), QStringLiteral("10.0.0.1"), QStringLiteral("1"),
                                        QStringLiteral("u"));
    // An empty password field means unchanged: the other fields are read and "stored" remains.
    QCOMPARE(SlaveFieldCheck::readDevice(in, record), QString());
    QCOMPARE(Utf8Text::read(record.PassWd), QStringLiteral("stored"));
    in.password = QStringLiteral("new");
    QCOMPARE(SlaveFieldCheck::readDevice(in, record), QString());
    QCOMPARE(Utf8Text::read(record.PassWd), QStringLiteral("new"));

    // The modify page never shows the stored password.
    SlaveFixture f;
    const int id = f.add(QStringLiteral("north"));
    f.manager.setEditMode(SlaveManage::ModifyMode);
    f.manager.loadEdit(id);
    SlaveInfo page(&f.manager);
    QVERIFY(page.passwordEdit()->text().isEmpty());
    // The field is empty, so the placeholder is what the operator sees in place of the stored
    // password.
    QVERIFY(!page.passwordEdit()->placeholderText().isEmpty());
    QCOMPARE(page.nameEdit()->text(), QStringLiteral("north"));
}

void tst_SlaveWizard::userFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("plain") << "alice" << "pw" << "" << "";
    QTest::newRow("name of 15 bytes") << QString(15, 'n') << "pw" << "" << "";
    QTest::newRow("name of 16 bytes") << QString(16, 'n') << "pw" << "" << "Invalid Name!";
    // The limit counts UTF-8 bytes and not characters: this character takes 3, so five make 15 and
    // pass, while six make 18 and are refused.
    QTest::newRow("five characters of 3 bytes") << QString(5, QChar(0x7ad9)) << "pw" << "" << "";
    QTest::newRow("six characters of 3 bytes") << QString(6, QChar(0x7ad9)) << "pw" << "" << "Invalid Name!";
    QTest::newRow("empty name") << "" << "pw" << "" << "Invalid Name!";
    QTest::newRow("empty password") << "alice" << "" << "" << "Invalid PassWord!";
    // Refused at 255 bytes, the same length at which a device name is refused.
    QTest::newRow("remark of 255 bytes") << "alice" << "pw" << QString(255, 'r') << "Remark is too long!";
}

void tst_SlaveWizard::userFields()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, remark);
    QFETCH(QString, refusal);
    SlaveUserDBInfo u;
    QCOMPARE(SlaveFieldCheck::readUser({name, password, remark}, u), refusal);
    // On a refusal the name of the fresh record is still empty, so nothing was written to it.
    QCOMPARE(Utf8Text::read(u.Name), refusal.isEmpty() ? name : QString());
}

void tst_SlaveWizard::userEditorKeepsRightsAndRefusesTakenNames()
{
    Messages messages;
    SlaveFixture f;
    f.manager.resetEdit();
    f.appendUser(QStringLiteral("alice"));
    f.appendUser(QStringLiteral("bob"));
    SlaveUserDBInfo bob;
    // Users of an edit are numbered from 10001, so the second one appended is 10002.
    f.manager.getEditUser(bob, 10002);
    bob.Right[SubStationUserRights::Preview] = 'R';
    bob.Right[SubStationUserRights::Remote] = 'R';

    // The editor deletes itself after a successful save; the QPointer turns null then, which the
    // last check waits for.
    QPointer<SlaveSetAddUserWidget> editor = new SlaveSetAddUserWidget(&f.manager, bob);
    QSignalSpy saved(editor.data(), &SlaveSetAddUserWidget::signalSave);
    QVERIFY(editor->passwordEdit()->text().isEmpty());
    QStringList checked;
    // Walks the whole tree in display order, so the list shows that exactly the two rights set
    // above are checked, and in which order.
    for (QTreeWidgetItemIterator it(editor->rightTree()); *it; ++it) {
        if ((*it)->checkState(0) == Qt::Checked)
            checked << (*it)->text(0);
    }
    QCOMPARE(checked, QStringList({QStringLiteral("Preview"), QStringLiteral("Remote")}));

    editor->nameEdit()->setText(QStringLiteral("alice"));
    // A refused save shows the message, emits nothing and leaves the editor open, so the same
    // editor is used for the second try.
    editor->onSaveClicked();
    QCOMPARE(messages.shown, QStringList{QStringLiteral("The user name exists already!")});
    QVERIFY(saved.isEmpty());

    editor->nameEdit()->setText(QStringLiteral("robert"));
    editor->onSaveClicked();
    QCOMPARE(saved.size(), 1);
    const SlaveUserDBInfo out = saved[0][0].value<SlaveUserDBInfo>();
    QCOMPARE(Utf8Text::read(out.Name), QStringLiteral("robert"));
    // The password field was left empty, so the user's former password must come back with the new
    // name.
    QCOMPARE(Utf8Text::read(out.PassWd), QStringLiteral("bob-pw"));
    // The rights travel in the saved record as well; a rename must not reset them.
    QCOMPARE(out.Right[SubStationUserRights::Remote], 'R');
    QTRY_VERIFY(!editor);
}

// Every answer of the test login is read whole beside the button.
void tst_SlaveWizard::statusKeepsClearOfTheButton_data()
{
    QTest::addColumn<int>("result");
    QTest::newRow("wrong password") << -9998;
    QTest::newRow("time-out") << -9997;
    QTest::newRow("locked") << -9996;
    QTest::newRow("black-listed") << -9995;
    QTest::newRow("busy") << -9994;
    QTest::newRow("logged in") << 1;
}

void tst_SlaveWizard::statusKeepsClearOfTheButton()
{
    QFETCH(int, result);
    Messages messages;
    SlaveFixture f;
    f.manager.setEditMode(SlaveManage::AddMode);
    f.manager.resetEdit();
    SlaveSet wizard(&f.manager);
    // The wizard lives on the stack here, so it must not delete itself when closed.
    wizard.setAttribute(Qt::WA_DeleteOnClose, false);
    wizard.show();
    fill(wizard.devicePage());
    wizard.devicePage()->onSigninClicked();
    // 10001 is the ID a new sub-station gets in the empty store; the login test runs under it
    // before anything is stored.
    deliverNotice(f.manager, LogicCode::LoginDevice, 10001, result);
    // Lets the layout take in the new status text before widths and positions are measured.
    QCoreApplication::processEvents();
    QLabel *status = wizard.devicePage()->statusLabel();
    QVERIFY(!status->text().isEmpty());
    // Compares the width of the text in the label's own font with the room inside the label; a
    // text cut off would be wider.
    QVERIFY2(status->fontMetrics().horizontalAdvance(status->text()) <= status->contentsRect().width(),
             qPrintable(status->text()));
    QVERIFY(status->geometry().right() < wizard.devicePage()->signinButton()->geometry().left());
}

void tst_SlaveWizard::addModeNeedsANewTestAfterAChange()
{
    Messages messages;
    SlaveFixture f;
    f.manager.setEditMode(SlaveManage::AddMode);
    f.manager.resetEdit();
    SlaveSet wizard(&f.manager);
    wizard.setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(!wizard.nextButton()->isEnabled());
    fill(wizard.devicePage());
    wizard.devicePage()->onSigninClicked();
    // The test login reaches the back end at once, and under the ID the sub-station will be given.
    QCOMPARE(f.backEnd->calls, QStringList{QStringLiteral("login 10001")});

    // The refused login comes first, to show that an answer alone does not enable Next; it has to
    // be a success.
    deliverNotice(f.manager, LogicCode::LoginDevice, 10001, -9998);
    QCOMPARE(wizard.devicePage()->statusLabel()->text(), QStringLiteral("Wrong passwd"));
    QVERIFY(!wizard.nextButton()->isEnabled());
    deliverNotice(f.manager, LogicCode::LoginDevice, 10001, 1);
    QCOMPARE(wizard.devicePage()->statusLabel()->text(), QStringLiteral("login successful!"));
    QVERIFY(wizard.nextButton()->isEnabled());

    // A change after the test: Next waits for a new one.
    wizard.show();
    // Key events need a visible window with focus, so the wizard is shown before this and not
    // earlier.
    typeInto(wizard.devicePage()->nameEdit(), QStringLiteral("-2"));
    QVERIFY(!wizard.nextButton()->isEnabled());
    // Called directly, past the disabled button: the step itself must also refuse to move on
    // without a passed test.
    wizard.onNextClicked();
    QCOMPARE(wizard.step(), int(SlaveSet::DeviceStep));

    wizard.devicePage()->onSigninClicked();
    // The second test runs under the same ID 10001; a repeated test does not use up another
    // number.
    deliverNotice(f.manager, LogicCode::LoginDevice, 10001, 1);
    QVERIFY(wizard.nextButton()->isEnabled());
    wizard.onNextClicked();
    QCOMPARE(wizard.step(), int(SlaveSet::ChannelStep));
    SlaveDBInfo edited;
    f.manager.getEditSlave(edited);
    // Going on to the next step has written the typed fields, the later change included, into the
    // manager's edit.
    QCOMPARE(Utf8Text::read(edited.Name), QStringLiteral("north-2"));
    QCOMPARE(edited.ID, 10001);
    QVERIFY(messages.shown.isEmpty());
}

void tst_SlaveWizard::testLoginWaitIsBounded()
{
    SlaveFixture f;
    f.manager.setEditMode(SlaveManage::AddMode);
    f.manager.resetEdit();
    qint64 now = 1000;
    // The page asks this function for the time, so the test moves the clock without waiting. now
    // is declared before the page because the function refers to it.
    SlaveInfo page(&f.manager, nullptr, [&now] { return now; });
    fill(&page);
    page.onSigninClicked();
    // One millisecond short of the limit: 1000 + WaitMs - 1 must still count as waiting, with no
    // status text.
    now += SlaveLoginTest::WaitMs - 1;
    page.checkWait();
    QCOMPARE(page.statusLabel()->text(), QString());
    // Exactly WaitMs after the start the wait is over; the limit itself already counts as a
    // time-out.
    now += 1;
    page.checkWait();
    QCOMPARE(page.statusLabel()->text(), QStringLiteral("Timeout"));
    QVERIFY(!page.loginTest().passed());
}

void tst_SlaveWizard::closingWithoutDoneWithdrawsTheTest()
{
    SlaveFixture f;
    f.manager.setEditMode(SlaveManage::AddMode);
    f.manager.resetEdit();
    {
        // Made on the heap, as the wizard deletes itself on closing; the QPointer shows when that
        // has happened.
        QPointer<SlaveSet> wizard = new SlaveSet(&f.manager);
        wizard->show();
        wizard->close();   // before any test: nothing to withdraw
        QTRY_VERIFY(!wizard);
    }
    QVERIFY(f.backEnd->calls.isEmpty());

    QPointer<SlaveSet> wizard = new SlaveSet(&f.manager);
    wizard->show();
    fill(wizard->devicePage());
    wizard->devicePage()->onSigninClicked();
    // The test has logged the sub-station in, so closing now has something to undo.
    deliverNotice(f.manager, LogicCode::LoginDevice, 10001, 1);
    wizard->close();
    QTRY_VERIFY(!wizard);
    // The login made for the test is followed by its logout, in that order, and the store has
    // gained no sub-station.
    QCOMPARE(f.backEnd->calls, QStringList({QStringLiteral("login 10001"), QStringLiteral("logout 10001")}));
    QVERIFY(f.ids().isEmpty());
}

void tst_SlaveWizard::channelStep()
{
    Messages messages;
    SlaveFixture f;
    f.manager.setEditMode(SlaveManage::ModifyMode);
    // Stored with one related channel, 10011, which Done has to replace at the end.
    const int id = f.add(QStringLiteral("north"), {}, {10011});
    f.manager.setEditMode(SlaveManage::ModifyMode);
    f.manager.loadEdit(id);
    SlaveSet wizard(&f.manager);
    wizard.setAttribute(Qt::WA_DeleteOnClose, false);
    // An unchanged stored sub-station goes on to the channels without a new login test, unlike in
    // add mode.
    wizard.onNextClicked();
    QCOMPARE(wizard.step(), int(SlaveSet::ChannelStep));
    SlaveSetChannelTable *box = wizard.channelPage()->channelTable();
    box->setChannels({{10011, QStringLiteral("a")}, {10021, QStringLiteral("b")}, {10031, QStringLiteral("c")}});
    // The signal carries the keys of the channels taken out, so whoever offers channels can offer
    // them again.
    QSignalSpy reset(box, &SlaveSetChannelTable::signalResetChannel);
    box->table()->selectRow(1);
    box->removeSelectedChannels();
    QCOMPARE(reset.size(), 1);
    QCOMPARE(reset[0][0].value<QList<int>>(), QList<int>{10021});
    QCOMPARE(box->table()->rowCount(), 2);
    // The remaining rows are not renumbered: the third channel keeps its 3 although it is now in
    // the second row.
    QCOMPARE(box->table()->item(1, 0)->text(), QStringLiteral("3"));
    QList<int> keys;
    box->channelKeys(keys);
    QCOMPARE(keys, QList<int>({10011, 10031}));

    // Unlike removeSelectedChannels, this empties the table whatever is selected.
    box->onSlotRemoveChannel();
    QCOMPARE(box->table()->rowCount(), 0);
    wizard.onNextClicked();
    QCOMPARE(messages.shown, QStringList{QStringLiteral("Channel is empty!")});
    QCOMPARE(wizard.step(), int(SlaveSet::ChannelStep));

    QList<SlaveSetChannelTable::Entry> many;
    // 33 channels are too many for one sub-station: Next stays on this step and adds a second
    // message to the first.
    for (int n = 1; n <= 33; ++n)
        many.append({ChannelKey::MakeChannelKey(1, n, 1), QString::number(n)});
    box->setChannels(many);
    wizard.onNextClicked();
    QCOMPARE(wizard.step(), int(SlaveSet::ChannelStep));
    QCOMPARE(messages.shown.size(), 2);

    box->setChannels({{10021, QStringLiteral("b")}});
    wizard.onNextClicked();
    QCOMPARE(wizard.step(), int(SlaveSet::UserStep));
    QCOMPARE(wizard.nextButton()->text(), QStringLiteral("Done"));
    // Going back changes the caption again, and the two clicks that follow must first reach the
    // user step and then finish.
    wizard.onPreviousClicked();
    QCOMPARE(wizard.nextButton()->text(), QStringLiteral("Next"));
    wizard.onNextClicked();
    wizard.onNextClicked();   // Done
    // The stored relation is replaced and not added to: the former channel 10011 is gone and 10021
    // is the single link.
    QCOMPARE(f.manager.linksOf(id).size(), 1);
    QCOMPARE(f.manager.linksOf(id)[0].ChannelId, 10021);
}

// Channel 1000 of device 1 would take the key of device 2's channel 0: it
// is left out, and counted, rather than related under another's name.
void tst_SlaveWizard::channelsBeyondAKeyAreLeftOut()
{
    // Builds a record with just the fields the conversion needs: device, channel number, kind and
    // name.
    auto record = [](int device, int channel, int kind, const QString &name) {
        GroupChannelRecord c;
        c.myDevice = device;
        c.waynum = channel;
        c.style = kind;
        c.name = name;
        return c;
    };
    // Starts at a value no count can have, so the check below shows that it was written.
    int leftOut = -1;
    // A key is device * 10000 + channel * 10 + kind: device 1, channel 999, kind 1 gives 19991,
    // and device 2, channel 3 gives 20031. Channel 1000 would give 10000 + 10000 + 1 = 20001,
    // which reads as device 2, channel 0.
    const QList<SlaveSetChannelTable::Entry> entries = SlaveChannel::entriesFor(
        {record(1, 999, 1, QStringLiteral("Gate-999")), record(1, 1000, 1, QStringLiteral("Gate-1000")),
         record(1, 1001, 2, QStringLiteral("Gate-alarm1001")), record(2, 3, 1, QStringLiteral("Yard-3"))},
        &leftOut);
    QCOMPARE(entries, (QList<SlaveSetChannelTable::Entry>{{19991, QStringLiteral("Gate-999")},
                                                          {20031, QStringLiteral("Yard-3")}}));
    // Channels 1000 and 1001 are both counted, whatever their kind.
    QCOMPARE(leftOut, 2);
    // With nothing left out the text is empty, so there is nothing to tell the operator.
    QVERIFY(SlaveChannel::leftOutText(0).isEmpty());
    QVERIFY(SlaveChannel::leftOutText(2).startsWith(QStringLiteral("2 channels numbered 1000 or above")));
}

void tst_SlaveWizard::unknownStoredChannelStaysListed()
{
    SlaveFixture f;
    // The back end gets a name for 10011 alone, which makes 90011 the unknown channel.
    f.backEnd->channelNames.insert(10011, QStringLiteral("gate"));
    const int id = f.add(QStringLiteral("north"), {}, {10011, 90011});
    f.manager.setEditMode(SlaveManage::ModifyMode);
    f.manager.loadEdit(id);
    SlaveChannel page(&f.manager);
    QTableWidget *table = page.channelTable()->table();
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("gate"));
    // Lacking a name, the row shows the key itself, so the operator can still tell which channel
    // it is.
    QVERIFY(table->item(1, 1)->text().contains(QStringLiteral("90011")));
    // The key also stays in the item's data, apart from the text shown, so the relation is not
    // lost because its name is unknown.
    QCOMPARE(table->item(1, 1)->data(Qt::UserRole).toInt(), 90011);
}

void tst_SlaveWizard::userStepNumbersAndRenamesAtOnce()
{
    SlaveFixture f;
    f.manager.setEditMode(SlaveManage::AddMode);
    f.manager.resetEdit();
    SlaveSetUser page(&f.manager);
    for (const QString &name : {QStringLiteral("alice"), QStringLiteral("bob"), QStringLiteral("carol")}) {
        page.onAddUserClicked();
        // openEditor() gives a plain widget, so the cast also checks that the editor of this round
        // is open; the one before was closed by its save.
        auto *editor = qobject_cast<SlaveSetAddUserWidget *>(page.openEditor());
        QVERIFY(editor);
        editor->nameEdit()->setText(name);
        editor->passwordEdit()->setText(QStringLiteral("pw"));
        editor->onSaveClicked();
    }
    QList<SlaveUserDBInfo> users;
    f.manager.getEditUsers(users);
    QCOMPARE(users.size(), 3);
    QCOMPARE(users[0].ID, 10001);
    QCOMPARE(users[1].ID, 10002);

    // Takes out the middle user, so that both the order and the numbers of the remaining rows are
    // put to the test.
    page.onDeleteUser(10002);
    QCOMPARE(page.table()->rowCount(), 2);
    // The last user keeps the number 3 in the second row; deleting does not renumber.
    QCOMPARE(page.table()->item(1, 0)->text(), QStringLiteral("3"));

    // The page is asked by user ID, not by row: 10003 is in row 1 by now.
    page.onModifyUser(10003);
    auto *editor = qobject_cast<SlaveSetAddUserWidget *>(page.openEditor());
    QVERIFY(editor);
    editor->nameEdit()->setText(QStringLiteral("caroline"));
    editor->onSaveClicked();
    // The row shows the new name as soon as the editor saves, without the page being rebuilt.
    QCOMPARE(page.table()->item(1, 1)->text(), QStringLiteral("caroline"));
    f.manager.getEditUsers(users);
    QCOMPARE(users.size(), 2);
    QCOMPARE(Utf8Text::read(users[1].Name), QStringLiteral("caroline"));
    // The rename left the password field empty, so the password given when the user was added must
    // still be there.
    QCOMPARE(Utf8Text::read(users[1].PassWd), QStringLiteral("pw"));
}

// The editor is made without a parent: it opens centred over the wizard,
// not where the window manager would put a window of its own.
void tst_SlaveWizard::userEditorOpensOverTheWizard()
{
    SlaveFixture f;
    f.manager.setEditMode(SlaveManage::AddMode);
    f.manager.resetEdit();
    SlaveSet wizard(&f.manager);
    // Moved to a set place, so that an editor centred on the screen or put at a default position
    // can be told from one centred on the wizard.
    wizard.move(300, 150);
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    // The page of the user step exists from the start, so it can be used without going through the
    // steps before it.
    auto *page = wizard.findChild<SlaveSetUser *>();
    QVERIFY(page);
    page->onAddUserClicked();
    QPointer<QWidget> editor = page->openEditor();
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    const QPoint off = editor->frameGeometry().center() - wizard.frameGeometry().center();
    // The distances across and down are added and may come to 4 pixels, which leaves room for
    // rounding when halves are taken.
    QVERIFY2(off.manhattanLength() <= 4, qPrintable(QStringLiteral("%1, %2").arg(off.x()).arg(off.y())));
    editor->close();
}

// The user editor's frame is the dialog picture's corners and edges, 5
// pixels all round and to their whole width: the white body runs from
// (5, 5) to (width - 6, height - 6), under the blue band along its top.
void tst_SlaveWizard::userEditorFrameIsCutFromItsPicture()
{
    SlaveFixture f;
    // The override is needed just while the editor is built; it is set back to -1 right after, so
    // it does not reach the tests that follow.
    WindowTranslucency::setOverride(1);
    SlaveSetAddUserWidget editor(&f.manager, SlaveUserDBInfo());
    WindowTranslucency::setOverride(-1);
    // The helper returns a description of the first difference, or an empty text when the frame
    // matches, and that text becomes the failure message.
    const QString wrong = shadowFrameMismatch(&editor, QStringLiteral(":/resourceManage/addpage"),
                                              QMargins(5, 5, 5, 5), QRegion(), FrameDepth::Whole);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    const int w = editor.width(), h = editor.height();
    // A QRect made from two points includes both, so the band is rows 5 and 6 and the body starts
    // at row 7. With a width of 400 it runs from column 5 to 394, which leaves 5 pixels on either
    // side.
    const QString band = areaColourMismatch(&editor, QRect(QPoint(5, 5), QPoint(w - 6, 6)), QColor(7, 130, 237));
    QVERIFY2(band.isEmpty(), qPrintable(band));
    // Child widgets paint their own colours, so the areas they cover are taken out before the rest
    // is compared with white.
    const QRegion body = uncoveredByChildren(&editor, QRect(QPoint(5, 7), QPoint(w - 6, h - 6)));
    const QString white = areaColourMismatch(&editor, body, Qt::white);
    QVERIFY2(white.isEmpty(), qPrintable(white));
}

// Every caption of the wizard's steps and of the user editor shows whole:
// "Delete" and "Modify" of a user row at the width the wizard gives the
// step's table, and the buttons beside longer words than their usual width.
void tst_SlaveWizard::userRowsShowTheirButtonsWhole()
{
    SlaveFixture f;
    f.manager.setEditMode(SlaveManage::ModifyMode);
    // Added before the wizard is built, so that its user page starts with a row whose buttons can
    // be measured.
    f.appendUser(QStringLiteral("alice"));
    SlaveSet wizard(&f.manager);
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    auto *user = wizard.findChild<SlaveSetUser *>();
    QVERIFY(user);
    // Without this row the check would pass with no row buttons measured at all.
    QCOMPARE(user->table()->rowCount(), 1);
    // The steps are pages of one stacked widget, found here through the user page's parent.
    auto *pages = qobject_cast<QStackedWidget *>(user->parentWidget());
    QVERIFY(pages);
    QStringList faults;
    for (int i = 0; i < pages->count(); ++i) {
        // Switches the page directly, past Next and its checks, since only the look of each step
        // matters here.
        pages->setCurrentIndex(i);
        // The page just brought up gets its layout from the event loop; measured earlier, its
        // widgets could still have their old sizes.
        QCoreApplication::processEvents();
        faults << ClippedTexts::clipped(&wizard);
    }
    // The user's ID is kept in the name cell's data, and the editor is opened by that ID.
    user->onModifyUser(user->table()->item(0, 1)->data(Qt::UserRole).toInt());
    QPointer<QWidget> editor = user->openEditor();
    QVERIFY(editor);
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    faults << ClippedTexts::clipped(editor);
    editor->close();
    // The faults are gathered over the steps and the editor and reported together, one to a line,
    // so a single run names them all.
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("\n") + faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_SlaveWizard)
#include "tst_SlaveWizard.moc"

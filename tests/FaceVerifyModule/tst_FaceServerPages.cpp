// The face-server list page, its dialog and the tab menu: the dialog's
// field check in both modes, login and its wait, saving, the list's header
// box, delete paths and status updates.
#include "FaceTestSupport.h"

#include "CheckBox.h"
#include "LoopWaitBox.h"
#include "NewVerifyServerWidget.h"
#include "SearchWaitBox.h"
#include "ServerFormCheck.h"
#include "TabMenuPushButton.h"
#include "TabMenuWidget.h"
#include "VerifyServerManagerWidget.h"
#include "ZHeaderView.h"

#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>

#include <memory>

namespace {
const QString kIp = QStringLiteral("10.1.0.5");
}

// QTest runs each private slot as a test. A slot whose name ends in _data fills the table for its
// namesake, which then runs once per row. The tests share no members; those that need a fixture or
// manager build their own, so no test depends on the order of the others.
class TestFaceServerPages : public QObject
{
    Q_OBJECT

private slots:
    void formCheck_data();
    void formCheck();
    void tabMenuClicks_data();
    void tabMenuClicks();
    void tabMenuClearAndData();
    void dialogLoginAndStatus();
    void dialogLoginWaitEnds();
    void dialogWaitLoopTurnsOnlyWhileSeen();
    void dialogLoginFailureSaysWhy_data();
    void dialogLoginFailureSaysWhy();
    void dialogSave_data();
    void dialogSave();
    void listHeaderStates();
    void deletePaths_data();
    void deletePaths();
    void failedDeleteKeepsTheRow();
    void statusUpdates();
    void modifyOpensTheRowsServer();
};

void TestFaceServerPages::formCheck_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("passes");
    // The target server starts with the password "stored", so a rejected form must leave that word
    // in place, while an accepted one replaces it unless an edit left the field empty.
    QTest::addColumn<QString>("passwordAfter");

    QTest::newRow("add, complete") << "face" << "8091" << "pw" << false << true << "pw";
    QTest::newRow("add, no password") << "face" << "8091" << "" << false << false << "stored";
    QTest::newRow("add, no name") << "" << "8091" << "pw" << false << false << "stored";
    QTest::newRow("port 0") << "face" << "0" << "pw" << false << false << "stored";
    QTest::newRow("port empty") << "face" << "" << "pw" << false << false << "stored";
    // 65535 is the largest port that passes and 65536 the first that fails; with the 0 row this
    // pins both ends of the range.
    QTest::newRow("port 65535") << "face" << "65535" << "pw" << false << true << "pw";
    QTest::newRow("port 65536") << "face" << "65536" << "pw" << false << false << "stored";
    QTest::newRow("port 99999") << "face" << "99999" << "pw" << false << false << "stored";
    // An empty password fails when adding but passes when editing, because the dialog never shows
    // the stored one and an untouched field must not wipe it.
    QTest::newRow("modify, empty keeps the stored one") << "face" << "8091" << "" << true << true << "stored";
    QTest::newRow("modify, new password") << "face" << "8091" << "new" << true << true << "new";
}

void TestFaceServerPages::formCheck()
{
    QFETCH(QString, name);
    QFETCH(QString, port);
    QFETCH(QString, password);
    QFETCH(bool, editing);
    QFETCH(bool, passes);
    QFETCH(QString, passwordAfter);

    VerifyServerInfo server;
    server.password = QStringLiteral("stored");
    const ServerFormInput input{name, kIp, port, QStringLiteral("admin"), password, QString()};
    QCOMPARE(ServerFormCheck::apply(input, editing, server), passes);
    QCOMPARE(server.password, passwordAfter);
    // The server starts without an address and the input always carries one, so an address that is
    // still empty proves a rejected form wrote nothing, not even the fields that were valid.
    QCOMPARE(server.ip.isEmpty(), !passes);
}

void TestFaceServerPages::tabMenuClicks_data()
{
    QTest::addColumn<int>("clicked");
    // Counts currentChanged only. A click on the entry that is already current still emits
    // itemClicked, but changes nothing.
    QTest::addColumn<int>("changes");
    QTest::newRow("the current entry") << 0 << 0;
    QTest::newRow("another entry") << 2 << 1;
}

void TestFaceServerPages::tabMenuClicks()
{
    QFETCH(int, clicked);
    QFETCH(int, changes);
    TabMenuWidget menu(nullptr, TabMenuWidget::Column);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(menu.addItem(QStringLiteral("server %1").arg(i), QVariant(i * 10)), i);
    // The spies are attached after the entries are added, so signals from filling the menu are not
    // counted.
    QSignalSpy clicks(&menu, &TabMenuWidget::itemClicked);
    QSignalSpy current(&menu, &TabMenuWidget::currentChanged);
    menu.button(clicked)->click();
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks[0][0].toInt(), clicked);
    QCOMPARE(current.size(), changes);
    QCOMPARE(menu.currentIndex(), clicked);
    // Index -1 asks for the data of the current entry. With data of i * 10, clicking entry 2 must
    // give 20, and clicking entry 0 must give 0.
    QCOMPARE(menu.itemData(-1).toInt(), clicked * 10);
}

void TestFaceServerPages::tabMenuClearAndData()
{
    TabMenuWidget menu(nullptr, TabMenuWidget::Row);
    menu.addItem(QStringLiteral("a"), QVariant(1));
    menu.addItem(QStringLiteral("b"), QVariant(2));
    // Moves off the first entry on purpose: after clear() the next entry added must become current
    // at index 0, which fails if the old index 1 survives.
    menu.setCurrentIndex(1);
    // An index past the end yields an invalid QVariant; only -1 falls back to the current entry.
    QVERIFY(!menu.itemData(7).isValid());
    menu.clear();
    QCOMPARE(menu.count(), 0);
    menu.addItem(QStringLiteral("c"), QVariant(3));
    QCOMPARE(menu.currentIndex(), 0);
    QCOMPARE(menu.itemData(-1).toInt(), 3);
}

void TestFaceServerPages::dialogLoginAndStatus()
{
    // Declared first, so it is destroyed last and outlives the manager and the dialog that work on
    // top of it.
    FaceFixture f;
    FaceCompareDataManager manager;
    NewVerifyServerWidget dialog(nullptr, &manager);
    VerifyServerInfo stored = f.storeServer(QStringLiteral("face"), kIp);
    dialog.setServerInfo(stored);
    dialog.setMode(NewVerifyServerWidget::ModifyMode);
    // The stored password is never shown, yet the login uses it.
    QVERIFY(dialog.passwordEdit()->text().isEmpty());
    QVERIFY(!dialog.passwordEdit()->placeholderText().isEmpty());
    dialog.onSlotLoginFunc();
    QVERIFY(dialog.isWaiting());
    dialog.onSlotLoginFunc();  // no second login while waiting
    const QList<FakeLogicMdl::Request> logins = f.requests(LogicCode::LoginFaceServer);
    QCOMPARE(logins.size(), 1);
    // The password edit is empty, so "face-pw" can only have come from the server record handed to
    // setServerInfo.
    QCOMPARE(QByteArray(logins[0].msg.text3), QByteArray("face-pw"));

    // News of another server leaves the dialog waiting.
    emit manager.signalServerStatus(QStringLiteral("10.9.9.9"), 8091, true);
    // Runs deliveries that may be queued. Without this, the dialog could still be waiting merely
    // because the news had not reached it yet.
    QCoreApplication::processEvents();
    QVERIFY(dialog.isWaiting());
    // In these tests a login succeeds when the fourth argument is not 0; a failure passes 0
    // followed by an error code.
    f.loginAnswer(&manager, kIp, 8091, 4);
    QCoreApplication::processEvents();
    QVERIFY(!dialog.isWaiting());
    QCOMPARE(dialog.resultLabel()->text(), QStringLiteral("Ok!"));

    // Logged in already: the cached state is reported, nothing is sent.
    dialog.onSlotLoginFunc();
    QCoreApplication::processEvents();
    // The count is still the 1 from the first login, so the "Ok!" did not come from a new request.
    QCOMPARE(f.requests(LogicCode::LoginFaceServer).size(), 1);
    QCOMPARE(dialog.resultLabel()->text(), QStringLiteral("Ok!"));
}

void TestFaceServerPages::dialogLoginWaitEnds()
{
    FaceFixture f;
    FaceCompareDataManager manager;
    NewVerifyServerWidget dialog(nullptr, &manager);
    // A blank server in add mode leaves the form incomplete, so the login stops at the field check
    // with a message.
    VerifyServerInfo fresh;
    dialog.setServerInfo(fresh);
    dialog.setMode(NewVerifyServerWidget::AddMode);
    dialog.onSlotLoginFunc();
    QCOMPARE(f.messages, QStringList{QStringLiteral("invalid field,please check!")});
    // Cleared so that the single message counted at the end is the one raised by the time-out.
    f.messages.clear();

    dialog.nameEdit()->setText(QStringLiteral("face"));
    dialog.ipEdit()->setText(kIp);
    dialog.portEdit()->setText(QStringLiteral("8091"));
    dialog.userEdit()->setText(QStringLiteral("admin"));
    dialog.passwordEdit()->setText(QStringLiteral("pw"));
    qint64 now = 0;
    // The dialog reads time through this lambda, which holds now by reference, so assigning to now
    // moves the clock without sleeping. It must be set before the login, so that the wait starts
    // at 0 and now equals the time elapsed.
    dialog.setClock([&now] { return now; });
    dialog.onSlotLoginFunc();
    QVERIFY(dialog.isWaiting());
    // An empty string means no fault was found. Comparing text instead of a bool makes QCOMPARE
    // print the fault when there is one.
    QCOMPARE(loopWaitFaults(dialog.waitBox()->indicator(), QSize(NewVerifyServerWidget::WaitSide, NewVerifyServerWidget::WaitSide)), QString());
    // One millisecond before the limit the wait goes on; at exactly AnswerWaitMs it ends. The two
    // checks together pin the limit as inclusive.
    now = SearchWait::AnswerWaitMs - 1;
    QVERIFY(!dialog.waitBox()->giveUpIfExpired());
    QVERIFY(dialog.isWaiting());
    now = SearchWait::AnswerWaitMs;
    QVERIFY(dialog.waitBox()->giveUpIfExpired());
    QVERIFY(!dialog.isWaiting());
    QVERIFY(dialog.waitBox()->indicator()->isHidden());
    QCOMPARE(dialog.resultLabel()->text(), QStringLiteral("Failed! (Timeout)"));
    QCOMPARE(f.messages.size(), 1);

    // A late answer still shows.
    f.loginAnswer(&manager, kIp, 8091, 4);
    QCoreApplication::processEvents();
    QCOMPARE(dialog.resultLabel()->text(), QStringLiteral("Ok!"));
}

// The dialog's wait box turns its loop only while it is seen: not before the
// login, nor while the dialog is closed during the wait, nor after the answer.
void TestFaceServerPages::dialogWaitLoopTurnsOnlyWhileSeen()
{
    FaceFixture f;
    FaceCompareDataManager manager;
    NewVerifyServerWidget dialog(nullptr, &manager);
    dialog.setServerInfo(f.storeServer(QStringLiteral("face"), kIp));
    dialog.setMode(NewVerifyServerWidget::ModifyMode);
    LoopWaitBox *box = dialog.waitBox()->indicator();
    // The dialog must really be on screen, since the box's visibility and its movie both depend on
    // the window being shown.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(box->isHidden());
    QVERIFY(box->movie()->state() != QMovie::Running);

    dialog.onSlotLoginFunc();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QCOMPARE(loopWaitFaults(box, QSize(NewVerifyServerWidget::WaitSide, NewVerifyServerWidget::WaitSide)), QString());
    // A Running state alone does not prove that the picture moves, so the test notes the frame and
    // polls until another one appears.
    const int frame = box->movie()->currentFrameNumber();
    QTRY_VERIFY(box->movie()->currentFrameNumber() != frame);

    // Hiding the dialog stops the movie but does not cancel the login: isWaiting() stays true.
    dialog.hide();
    QVERIFY(dialog.isWaiting());
    QVERIFY(box->isHidden());
    QVERIFY(box->movie()->state() != QMovie::Running);
    // Showing the dialog again must bring back the box and restart the movie by itself, with no
    // second login.
    dialog.show();
    QVERIFY(box->isVisible());
    QCOMPARE(box->movie()->state(), QMovie::Running);

    f.loginAnswer(&manager, kIp, 8091, 4);
    QCoreApplication::processEvents();
    QVERIFY(!dialog.isWaiting());
    QVERIFY(box->isHidden());
    QVERIFY(box->movie()->state() != QMovie::Running);
}

void TestFaceServerPages::dialogLoginFailureSaysWhy_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    QTest::newRow("wrong password") << -9998 << QStringLiteral("Failed! (Wrong Passwd)");
    // Two different codes share the time-out text, this one and -9930, so the label alone does not
    // tell them apart.
    QTest::newRow("nobody answers") << -9997 << QStringLiteral("Failed! (Timeout)");
    QTest::newRow("back end's time-out") << -9930 << QStringLiteral("Failed! (Timeout)");
    QTest::newRow("locked") << -9996 << QStringLiteral("Failed! (Device is locked)");
    QTest::newRow("black-listed") << -9995 << QStringLiteral("Failed! (Join the blacklist)");
    QTest::newRow("busy") << -9994 << QStringLiteral("Failed! (System busy)");
    // A code without a text of its own falls back to showing the number, so -42 becomes "error
    // -42".
    QTest::newRow("another code") << -42 << QStringLiteral("Failed! (error -42)");
}

// A failed login says why, by the back end's code; a later success forgets it.
void TestFaceServerPages::dialogLoginFailureSaysWhy()
{
    QFETCH(int, code);
    QFETCH(QString, shown);
    FaceFixture f;
    FaceCompareDataManager manager;
    NewVerifyServerWidget dialog(nullptr, &manager);
    dialog.setServerInfo(f.storeServer(QStringLiteral("face"), kIp));
    dialog.setMode(NewVerifyServerWidget::ModifyMode);
    dialog.onSlotLoginFunc();
    f.loginAnswer(&manager, kIp, 8091, 0, code);
    QCoreApplication::processEvents();
    QVERIFY(!dialog.isWaiting());
    QCOMPARE(dialog.resultLabel()->text(), shown);
    // The manager keeps the raw code by address and port, separately from the text the dialog
    // makes of it.
    QCOMPARE(manager.lastLoginFailure(kIp, 8091), code);

    // This login gets through only because the failure ended the wait; a dialog that is still
    // waiting ignores the call.
    dialog.onSlotLoginFunc();
    f.loginAnswer(&manager, kIp, 8091, 4);
    QCoreApplication::processEvents();
    QCOMPARE(dialog.resultLabel()->text(), QStringLiteral("Ok!"));
    // 0 means that no failure is on record, so the success has to clear the code left by the first
    // attempt.
    QCOMPARE(manager.lastLoginFailure(kIp, 8091), 0);
}

void TestFaceServerPages::dialogSave_data()
{
    // The number goes straight to setMode: the rows use 0 for adding and 1 for modifying.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("message");

    QTest::newRow("add a new server") << 0 << "other" << "10.1.0.6" << true << "";
    // The name and the address must each be unique: this row repeats only the name, the next one
    // only the address, and either is enough to be refused.
    QTest::newRow("add a known name") << 0 << "face" << "10.1.0.6" << false << "failed to add server!";
    QTest::newRow("add a known address") << 0 << "other" << kIp << false << "failed to add server!";
    QTest::newRow("modify in place") << 1 << "renamed" << kIp << true << "";
}

void TestFaceServerPages::dialogSave()
{
    QFETCH(int, mode);
    QFETCH(QString, name);
    QFETCH(QString, ip);
    QFETCH(bool, saved);
    QFETCH(QString, message);

    FaceFixture f;
    FaceCompareDataManager manager;
    const VerifyServerInfo stored = f.storeServer(QStringLiteral("face"), kIp);
    NewVerifyServerWidget dialog(nullptr, &manager);
    // Modifying starts from the stored record and so carries its id; adding starts from a blank
    // one.
    dialog.setServerInfo(mode == 1 ? stored : VerifyServerInfo());
    dialog.setMode(mode);
    dialog.nameEdit()->setText(name);
    dialog.ipEdit()->setText(ip);
    dialog.portEdit()->setText(QStringLiteral("8091"));
    dialog.userEdit()->setText(QStringLiteral("admin"));
    // When modifying, the password edit stays empty, which is what lets the end of the test show
    // that "face-pw" survives a save.
    if (mode == 0)
        dialog.passwordEdit()->setText(QStringLiteral("pw"));
    // A successful save closes the dialog and a refused one leaves it open, so it has to be
    // visible beforehand for the check to mean anything.
    dialog.show();
    QSignalSpy saves(&dialog, &NewVerifyServerWidget::signalSavedVerifyServer);
    dialog.onSlotSaveFunc();
    QCOMPARE(saves.size(), saved ? 1 : 0);
    QCOMPARE(dialog.isVisible(), !saved);
    QCOMPARE(f.messages, message.isEmpty() ? QStringList() : QStringList{message});
    if (mode == 1) {
        VerifyServerInfo back;
        // Reading back by the original id shows that the same record was changed, not that a
        // second one was added under the new name.
        QVERIFY(SqlVerifyServDatabase::instance()->getVerifyServerById(&back, stored.id));
        QCOMPARE(back.name, name);
        QCOMPARE(back.password, QStringLiteral("face-pw"));
    }
}

namespace {

// Members are destroyed in reverse order, so the page goes before the manager it points to, and
// the manager before the fixture. Keep this order when adding members.
struct ListPage
{
    FaceFixture f;
    FaceCompareDataManager manager;
    std::unique_ptr<VerifyServerManagerWidget> page;

    explicit ListPage(int servers)
    {
        for (int i = 0; i < servers; ++i)
            f.storeServer(QStringLiteral("face %1").arg(i + 1), QStringLiteral("10.1.0.%1").arg(i + 1));
        page.reset(new VerifyServerManagerWidget(nullptr, &manager));
    }
    // Stands in for a user's click: it sets the box, then calls its slot directly, so the page's
    // reaction does not hang on setCheckState announcing the change.
    void tick(int row, bool on)
    {
        CheckBox *box = page->rowCheckBox(row);
        box->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        box->stateChangedSlot(on);
    }
    Qt::CheckState header() const { return page->header()->checkState(VerifyServerManagerWidget::CheckColumn); }
    // Counts in the store rather than in the table, so a row that vanished only from the page is
    // noticed. The default-made filter matches every server, and the array the query hands out
    // must be given back with its count.
    int storedCount()
    {
        VerifyServerInfo *rows = nullptr;
        int count = 0;
        SqlVerifyServDatabase::instance()->queryVerifyServers(VerifyServerInfo(), &rows, &count);
        SqlVerifyServDatabase::instance()->freeVerifyServers(rows, count);
        return count;
    }
};

} // namespace

void TestFaceServerPages::listHeaderStates()
{
    ListPage p(3);
    QCOMPARE(p.page->table()->rowCount(), 3);
    QCOMPARE(p.header(), Qt::Unchecked);
    // Each row's box is its own: labelled with its number, selecting its row.
    QCOMPARE(p.page->rowCheckBox(2)->row(), 2);
    // The header follows the number of ticked rows: none of 3 is unchecked, 1 or 2 is partial, all
    // 3 is checked.
    p.tick(2, true);
    QCOMPARE(p.page->table()->currentRow(), 2);
    QCOMPARE(p.header(), Qt::PartiallyChecked);
    p.tick(0, true);
    p.tick(1, true);
    QCOMPARE(p.header(), Qt::Checked);
    p.tick(1, false);
    QCOMPARE(p.header(), Qt::PartiallyChecked);
    // Emitted by hand in place of a click on the header's box. Row 1 is unticked at this point, so
    // the loop below fails unless the signal reaches the rows.
    emit p.page->header()->signalCheckBoxStateChange(Qt::Checked, VerifyServerManagerWidget::CheckColumn);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(p.page->rowCheckBox(row)->checkState(), Qt::Checked);
}

void TestFaceServerPages::deletePaths_data()
{
    QTest::addColumn<bool>("byRowButton");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("rowsLeft");
    // Left empty where only one row remains, since there is no second row to look at; the test
    // then skips that check.
    QTest::addColumn<QString>("secondRowName");

    QTest::newRow("row button, yes") << true << int(ZMessageBox::Yes) << 2 << "face 3";
    QTest::newRow("row button, no") << true << int(ZMessageBox::No) << 3 << "face 2";
    QTest::newRow("ticked rows, yes") << false << int(ZMessageBox::Yes) << 1 << "";
    QTest::newRow("ticked rows, no") << false << int(ZMessageBox::No) << 3 << "face 2";
}

void TestFaceServerPages::deletePaths()
{
    QFETCH(bool, byRowButton);
    QFETCH(int, answer);
    QFETCH(int, rowsLeft);
    QFETCH(QString, secondRowName);

    ListPage p(3);
    // Copied before the delete, because row 1 may belong to another server afterwards.
    const VerifyServerInfo second = p.page->serverOfRow(1);
    // Gives the server a stored channel binding, so the end of the test can see whether deleting
    // the server removes it too.
    p.f.storeBinding(second.id, 7, 1, 1, {QStringLiteral("lib1")});
    // Logs the server in, so that a delete has a session to end and a refused delete has one to
    // keep.
    p.manager.loginServer(second.ip, second.port, QStringLiteral("admin"), QStringLiteral("face-pw"));
    p.f.loginAnswer(&p.manager, second.ip, second.port, 8);
    // Chosen before any delete call, as this is the button the fixture reports for the
    // confirmation question.
    p.f.answer = answer;
    QSignalSpy saved(p.page.get(), &VerifyServerManagerWidget::signalSavedVerifyServer);
    if (byRowButton) {
        p.page->onSlotOperatorDeleteButtonFunc(1);
    } else {
        // With nothing ticked yet, this call may only ask for a selection and must delete nothing.
        p.page->onSlotDeleteVerifyServer();
        QCOMPARE(p.f.messages, QStringList{QStringLiteral("check a record,please!")});
        p.tick(1, true);
        p.tick(2, true);
        p.page->onSlotDeleteVerifyServer();
    }
    QCOMPARE(p.page->table()->rowCount(), rowsLeft);
    QCOMPARE(p.storedCount(), rowsLeft);
    const bool deleted = answer == ZMessageBox::Yes;
    // Deleting two ticked rows still announces one change: the signal is sent per operation, not
    // per server.
    QCOMPARE(saved.size(), deleted ? 1 : 0);
    // One logout is enough for both ways of deleting, as only the second server was logged in.
    QCOMPARE(p.f.requests(LogicCode::LogoutFaceServer).size(), deleted ? 1 : 0);
    QCOMPARE(p.manager.getServerStaus(second.ip, second.port), !deleted);
    if (rowsLeft > 1) {
        QCOMPARE(p.page->table()->item(1, VerifyServerManagerWidget::NameColumn)->text(), secondRowName);
        // After the row button's delete, "face 3" moves from row 2 to row 1. Its box must be
        // renumbered as well, or a tick would act on the wrong row.
        QCOMPARE(p.page->rowCheckBox(1)->row(), 1);
    }
    VerifyChannelInfo *rows = nullptr;
    int count = 0;
    SqlVerifyServDatabase::instance()->queryVerifyChannels(VerifyChannelInfo(), &rows, &count);
    SqlVerifyServDatabase::instance()->freeVerifyChannels(rows, count);
    QCOMPARE(count, deleted ? 0 : 1);
}

void TestFaceServerPages::failedDeleteKeepsTheRow()
{
    ListPage p(2);
    p.f.answer = ZMessageBox::Yes;
    // The store can no longer write its servers.
    QSqlQuery drop(QSqlDatabase::database(QStringLiteral("sqlite_verify")));
    // Dropped only after ListPage has loaded its rows, so the page still lists both servers while
    // the delete in the store must fail.
    QVERIFY(drop.exec(QStringLiteral("drop table table_device")));
    p.page->onSlotOperatorDeleteButtonFunc(0);
    QCOMPARE(p.page->table()->rowCount(), 2);
    QCOMPARE(p.f.messages.size(), 2);
    // The failure message has to name the server, so the user knows which one stayed.
    QVERIFY(p.f.messages.last().contains(QStringLiteral("face 1")));
    QVERIFY(p.f.requests(LogicCode::LogoutFaceServer).isEmpty());
}

void TestFaceServerPages::statusUpdates()
{
    ListPage p(2);
    const VerifyServerInfo first = p.page->serverOfRow(0);
    QCOMPARE(p.page->table()->item(0, VerifyServerManagerWidget::StatusColumn)->text(), QStringLiteral("offline"));
    p.manager.loginServer(first.ip, first.port, QStringLiteral("admin"), QStringLiteral("face-pw"));
    p.f.loginAnswer(&p.manager, first.ip, first.port, 3);
    QCoreApplication::processEvents();
    QCOMPARE(p.page->table()->item(0, VerifyServerManagerWidget::StatusColumn)->text(), QStringLiteral("online"));
    // Both servers use port 8091, so row 1 staying offline shows that rows are matched by address
    // as well.
    QCOMPARE(p.page->table()->item(1, VerifyServerManagerWidget::StatusColumn)->text(), QStringLiteral("offline"));

    // A server the manager does not list changes no row.
    emit p.manager.signalServerStatus(QStringLiteral("10.1.0.2"), 8091, true);
    QCoreApplication::processEvents();
    QCOMPARE(p.page->table()->item(1, VerifyServerManagerWidget::StatusColumn)->text(), QStringLiteral("offline"));

    // A failed answer for a server that was online must turn its row back to offline.
    p.f.loginAnswer(&p.manager, first.ip, first.port, 0, -1);
    QCoreApplication::processEvents();
    QCOMPARE(p.page->table()->item(0, VerifyServerManagerWidget::StatusColumn)->text(), QStringLiteral("offline"));
}

void TestFaceServerPages::modifyOpensTheRowsServer()
{
    // Two servers of one name: each row's button opens its own.
    FaceFixture f;
    FaceCompareDataManager manager;
    f.storeServer(QStringLiteral("same"), QStringLiteral("10.1.0.1"));
    // The store refuses a second name, as an earlier installation may not have.
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_verify")));
    // Written with plain SQL to get past the store's own check on names, leaving two records that
    // differ in address but not in name.
    QVERIFY(q.exec(QStringLiteral("insert into table_device (name, ip, port, user, pass, mark) "
                                  "values ('same', '10.1.0.2', 8091, 'admin', '', '')")));
    VerifyServerManagerWidget page(nullptr, &manager);
    QCOMPARE(page.table()->rowCount(), 2);
    page.onSlotOperatorModifyButtonFunc(1);
    QCOMPARE(page.dialog()->ipEdit()->text(), QStringLiteral("10.1.0.2"));
    QCOMPARE(page.dialog()->mode(), int(NewVerifyServerWidget::ModifyMode));
    page.dialog()->hide();
}

// Supplies main() and runs the slots. The moc include after it is needed because a class with
// Q_OBJECT is defined in this source file; without it the meta-object code would be missing at
// link time.
QTEST_MAIN(TestFaceServerPages)
#include "tst_FaceServerPages.moc"

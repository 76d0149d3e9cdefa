// The node dialog of a master decoder over the recording back end: the node
// list, the search, links, unlinks and edits, and what reaches the log.
#include "NVDConfigWidget.h"

#include "DecoderReplyBuffers.h"
#include "DecoderBridgeFixture.h"
#include "LogicMdlCodes.h"
#include "NVDEditWidget.h"
#include "NVDOperatorWidget.h"
#include "NvdLinkRecords.h"
#include "PageRegistry.h"
#include "SecretSeal.h"
#include "SqlDeviceDatabase.h"
#include "ViewChanges.h"
#include "VmsResources.h"
#include "WallEditFixture.h"
#include "WindowTranslucency.h"
#include "ZMessageBox.h"

#include "../CommonWidgetModule/ShadowFrameCheck.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <cstring>

namespace {

const int Master = 7;
// Written sealed to config.ini by the Fixture; searchAndLink expects it in clear in the link
// request, and passwordsStaySecret expects it in no log line.
const char LinkPassword[] = "S3cret!";

// One node as the master would report it; answerNodes copies the fields into the request's buffer.
// The state ends up as the status text: nodeList_data pairs 0 with "online", 2 with the time-out
// text and 3 with the invalid login.
struct Reported
{
    const char *id;
    const char *address;
    int port;
    int state;
};

// Global because a Qt message handler is a plain function pointer and cannot carry a capture. A
// test that installs keepLog clears the list first.
QStringList g_log;
void keepLog(QtMsgType, const QMessageLogContext &, const QString &text)
{
    g_log << text;
}

// A master decoder online in the directory, the link password sealed in
// config.ini, a stored wall the master drives, and the dialog for it.
class Fixture
{
public:
    Fixture()
    {
        // The relative path lands in the temporary folder, because the member wallsFixture
        // switched the working directory before this body runs.
        QFile config(QStringLiteral("config.ini"));
        config.open(QIODevice::WriteOnly);
        config.write("[decoder]\nnodepass=" + SecretSeal::seal(QString::fromLatin1(LinkPassword)).toUtf8() + "\n");
        config.close();
        // One output is the base that masterOutputs() grows from: the tests expect one more for
        // each node the master has.
        backEnd.addDecoder(Master, QStringLiteral("DCM2207-master"), 1);
        TvWallManage *s = wallsFixture.store();
        // Leaves exactly one wall in the store, so walls() starts at 1 and falls to 0 when the
        // dialog removes the master's wall.
        s->setEditMode(TvWallManage::EditNewWall);
        s->setEditNameNote(QStringLiteral("Lobby"), QString());
        s->setEditMaster(Master);
        s->setEditGrid(1, 1, 1);
        s->saveEditTvWall();
        // Answers a message box with Ok in place of a user and keeps its text, so a test can count
        // what was shown.
        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            messages << text;
            return int(ZMessageBox::Ok);
        });
    }
    ~Fixture()
    {
        // The hook captures this Fixture, so it is taken out before anything else goes. The dialog
        // is deleted next, and the requests it left open are answered while the bridge, a member's
        // object, still exists.
        ZMessageBox::setAnswerHook(nullptr);
        delete dialog;
        answerAll();
    }

    void storeNode(const QString &id, const QString &address, int port)
    {
        NvdNodeInfo n;
        // Name and address are the same text, so a test finds the node by the address it passed
        // in.
        n.name = n.ip = address;
        n.port = port;
        n.nodeid = id;
        n.master = Master;
        n.user = QStringLiteral("admin");
        // The password already in the edit field when a stored node is edited; passwordsStaySecret
        // expects typed keys to follow it.
        n.pass = QStringLiteral("Old-Pw-5");
        QVERIFY(SqlDeviceDatabase::instance()->addNvdNode(n));
    }

    int storedNodes() const
    {
        // Only the master is set in the filter. The list is handed back to the database with the
        // count it was returned with.
        NvdNodeInfo filter;
        filter.master = Master;
        NvdNodeInfo *list = nullptr;
        int count = 0;
        SqlDeviceDatabase::instance()->queryNvdNodes(filter, &list, &count);
        SqlDeviceDatabase::instance()->freeNvdNodes(list, count);
        return count;
    }

    // Store nodes before calling this: a stored node has its managed row as soon as the master is
    // set, before any answer. The request for the master's node list is also out by then, ready
    // for answerNodes.
    void open()
    {
        dialog = new NVDConfigWidget;
        dialog->setMasterDeviceId(Master);
        dialog->resize(700, 480);
    }

    void drain()
    {
        // Answers wait in the bridge's queue until a timer tick delivers them. The limit of 100
        // ticks ends the loop even if the queue never empties.
        for (int i = 0; i < 100 && bridge->queuedAnswerCount() > 0; ++i)
            bridge->onTimerTick();
    }

    // Answers the oldest request of that code still open.
    FakeLogicMdl::Request take(int code)
    {
        // The fake keeps the requests it was sent, so the number already taken per code serves as
        // the index of the next: after one take, answered holds 1 and the next call returns the
        // second request. With none left, value() yields a default Request, so make sure that one
        // was sent.
        const QList<FakeLogicMdl::Request> all = fake->requestsWithCode(code);
        const int seen = answered.value(code);
        answered[code] = seen + 1;
        return all.value(seen);
    }

    // Sends back the request's code, first text, requester and data block, so the answer finds its
    // way to whoever asked. The queue is drained before returning, so the dialog has reacted when
    // the caller checks it.
    void answer(const FakeLogicMdl::Request &r, int value1, int value2 = 0, const QByteArray &text2 = QByteArray())
    {
        LogicMessage a = FakeLogicMdl::makeAnswer(r.msg.code, value1, value2, 0, 0, QByteArray(r.msg.text1));
        a.requester = r.msg.requester;
        a.data = r.msg.data;
        qstrncpy(a.text2, text2.constData(), sizeof a.text2);
        fake->answer(a);
        drain();
    }

    void answerNodes(const QList<Reported> &reported)
    {
        // The nodes are written into the block that came with the request, as the block itself is
        // the reply. The open request must therefore exist before this is called.
        const FakeLogicMdl::Request r = take(LogicCode::GetDecoderNodes);
        auto *b = static_cast<DecoderNodeBuffer *>(r.msg.data);
        b->count = reported.size();
        for (int i = 0; i < reported.size(); ++i) {
            qstrncpy(b->nodes[i].nodeId, reported[i].id, sizeof b->nodes[i].nodeId);
            qstrncpy(b->nodes[i].address, reported[i].address, sizeof b->nodes[i].address);
            b->nodes[i].port = reported[i].port;
            b->nodes[i].linkState = reported[i].state;
        }
        answer(r, 0);
        // Called directly so that the status cells can be compared as soon as this returns.
        dialog->onSlotRefreshNodeStatusFunc();
    }

    // Every request with a block still open gets a plain answer, so nothing leaks.
    void answerAll()
    {
        // Starts where take() stopped for each code, and both counters advance together. The size
        // is read again on each round, so a request sent in response to an answer is answered too.
        for (int code : {LogicCode::GetDecoderNodes, LogicCode::RefreshDecoderOnline, LogicCode::ModifyNVDecoder}) {
            for (int i = answered.value(code); i < fake->requestsWithCode(code).size(); ++i)
                answer(take(code), -1);
        }
    }

    QString status(int row) const
    {
        // The status cell is a widget set into the table, not an item, so its text has to be read
        // through the cell widget; the row must exist.
        return qobject_cast<NVDEditWidget *>(dialog->managedTable()->cellWidget(row, NVDConfigWidget::MStatus))
            ->text();
    }
    NVDEditWidget *cell(int row, int col) const
    {
        return qobject_cast<NVDEditWidget *>(dialog->managedTable()->cellWidget(row, col));
    }
    // Reads the count back from the directory, which shows that the dialog's change reached the
    // master's record and not just its own table.
    int masterOutputs() const
    {
        DeviceDBInfo m;
        CDevManager::instance()->getDevice(Master, &m);
        return m.videoOutNum;
    }
    int walls() const
    {
        QList<TvWallRecord> list;
        return TvWallManage::instance()->getAllTvWalls(list);
    }

    // The order of these members matters. The folder is switched before the back end starts and
    // switched back after it has stopped, and bridge and fake are copied from backEnd, so they
    // must come after it.
    WallEditFixture wallsFixture;
    DecoderBridgeFixture backEnd;
    CCommon *bridge = backEnd.bridge;
    FakeLogicMdl *fake = backEnd.fake;
    NVDConfigWidget *dialog = nullptr;
    QStringList messages;
    QHash<int, int> answered;
};

// Clears the whole entry first, so the fields not set here are zero; both texts are cut to their
// arrays and always terminated.
void putEntry(NvdOnlineNode &e, const char *address, int port, const char *type)
{
    std::memset(&e, 0, sizeof e);
    qstrncpy(e.address, address, sizeof e.address);
    e.port = port;
    qstrncpy(e.type, type, sizeof e.type);
}

} // namespace

// Lets QtTest hold the list in a data column. The macro specialises a Qt template, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Reported>)

class NvdConfigWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    // The master's node list decides the managed rows and the stored nodes.
    void nodeList_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QList<Reported>>("reported");
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QString>("firstId");
        // The master's one output plus one for each node kept: two new nodes give 3, an empty list
        // leaves 1.
        QTest::addColumn<int>("outputs");
        QTest::newRow("new nodes") << false
                                   << QList<Reported>{{"n1", "10.0.0.81", 8000, 0}, {"n2", "10.0.0.82", 8000, 3}}
                                   << QStringList{"online", "user or pass invalid"} << "n1" << 3;
        // The second entry repeats the id n1 and the third repeats the address and port of the
        // first under another id. Both are dropped, which leaves one row, one stored node and 1 +
        // 1 = 2 outputs.
        QTest::newRow("repeats dropped")
            << false
            << QList<Reported>{{"n1", "10.0.0.81", 8000, 0}, {"n1", "10.0.0.83", 8000, 0},
                               {"n2", "10.0.0.81", 8000, 9}}
            << QStringList{"online"} << "n1" << 2;
        QTest::newRow("empty list removes the stored node") << true << QList<Reported>{} << QStringList{} << ""
                                                            << 1;
        QTest::newRow("stored node known by address") << true << QList<Reported>{{"n9", "10.0.0.80", 8001, 2}}
                                                      << QStringList{"net error, time out!"} << "n9" << 2;
    }
    void nodeList()
    {
        QFETCH(bool, stored);
        QFETCH(QList<Reported>, reported);
        QFETCH(QStringList, statuses);
        QFETCH(QString, firstId);
        QFETCH(int, outputs);
        Fixture f;
        if (stored)
            f.storeNode(QString(), QStringLiteral("10.0.0.80"), 8001);
        f.open();
        // Before the master answers, the rows come from the database alone.
        QCOMPARE(f.dialog->managedTable()->rowCount(), stored ? 1 : 0);
        f.answerNodes(reported);
        QStringList shown;
        for (int r = 0; r < f.dialog->managedTable()->rowCount(); ++r)
            shown << f.status(r);
        QCOMPARE(shown, statuses);
        // The database must follow the master's list in both directions: new nodes are added, and
        // a stored node missing from the list is removed.
        QCOMPARE(f.storedNodes(), statuses.size());
        // Without a row there is no operator widget to ask for an id.
        if (!statuses.isEmpty())
            QCOMPARE(f.dialog->managedOperator(0)->nodeId(), firstId);
        QCOMPARE(f.masterOutputs(), outputs);
    }

    // A search offers the decoders of the master's family nobody manages;
    // a link moves one to the managed table at once and sends the setting's
    // password.
    void searchAndLink()
    {
        Fixture f;
        f.storeNode(QStringLiteral("n1"), QStringLiteral("10.0.0.80"), 8001);
        f.open();
        f.answerNodes({{"n1", "10.0.0.80", 8001, 0}});
        // The first click disables the button, and click() on a disabled button does nothing, so
        // one request goes out for two clicks.
        f.dialog->refreshButton()->click();
        f.dialog->refreshButton()->click();
        QCOMPARE(f.fake->requestsWithCode(LogicCode::RefreshDecoderOnline).size(), 1);
        QVERIFY(f.dialog->isSearching());
        QVERIFY(!f.dialog->refreshButton()->isEnabled());
        const FakeLogicMdl::Request search = f.take(LogicCode::RefreshDecoderOnline);
        QCOMPARE(search.msg.value1, 200);
        auto *found = static_cast<NvdOnlineNode *>(search.msg.data);
        // Of the four entries one is offered: the second repeats the first, the third is the node
        // already managed, and the fourth is of another family.
        putEntry(found[0], "10.0.0.90", 8000, "DCM2207-NVD");
        putEntry(found[1], "10.0.0.90", 8000, "DCM2207-NVD");
        putEntry(found[2], "10.0.0.80", 8001, "DCM2207-NVD");
        putEntry(found[3], "10.0.0.91", 8000, "NVD-4HD");
        // The second value is the number of entries filled in, here 4.
        f.answer(search, 0, 4);
        QVERIFY(!f.dialog->isSearching());
        QVERIFY(f.dialog->refreshButton()->isEnabled());
        QCOMPARE(f.dialog->onlineTable()->rowCount(), 1);
        // The shown type is the reported one with "-master" appended.
        QCOMPARE(f.dialog->onlineTable()->item(0, NVDConfigWidget::OType)->text(), QStringLiteral("DCM2207-NVD-master"));

        // No answer is given after this click: the row moves and the node is stored as soon as the
        // request is sent.
        f.dialog->onlineOperator(0)->button(NVDOperatorWidget::Link)->click();
        QCOMPARE(f.dialog->onlineTable()->rowCount(), 0);
        QCOMPARE(f.dialog->managedTable()->rowCount(), 2);
        QCOMPARE(f.storedNodes(), 2);
        const QList<FakeLogicMdl::Request> links = f.fake->requestsWithCode(LogicCode::ModifyNVDecoder);
        QCOMPARE(links.size(), 1);
        // A 1 here marks a link and a 2 an unlink, as unlinkGivesTheDecoderBack shows. A link
        // carries its details in a data block.
        QCOMPARE(links[0].msg.value1, 1);
        const auto *info = static_cast<const NvdLinkInfo *>(links[0].msg.data);
        QCOMPARE(info->addressText(), QByteArray("10.0.0.90"));
        QCOMPARE(QByteArray(info->user), QByteArray("admin"));
        QCOMPARE(QByteArray(info->password), QByteArray(LinkPassword));
        // The mask has six signs although the password has seven, so it does not give the length
        // away.
        QCOMPARE(f.cell(1, NVDConfigWidget::MPass)->shownText(), QStringLiteral("******"));
        QVERIFY(f.dialog->nodesChanged());
    }

    // A link answer names the node or says why not; only a change the master
    // made takes its wall, and the operator and the wall pages hear of it.
    void linkAnswer_data()
    {
        QTest::addColumn<int>("value1");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("nodeId");
        // Walls left in the store afterwards. The test also reads it as the mark of success: 0
        // goes with one change signal and one message, 1 with neither.
        QTest::addColumn<int>("walls");
        QTest::newRow("linked") << 0 << "online" << "n5" << 0;
        QTest::newRow("user or pass invalid") << -9998 << "user or pass invalid!" << "" << 1;
        QTest::newRow("locked") << -9996 << "locked!" << "" << 1;
        QTest::newRow("added by other") << -9991 << "added by other!" << "" << 1;
        // A code without a text of its own falls back to "unknown", and the wall stays as with the
        // other refusals.
        QTest::newRow("unknown") << -5 << "unknown" << "" << 1;
    }
    void linkAnswer()
    {
        QFETCH(int, value1);
        QFETCH(QString, status);
        QFETCH(QString, nodeId);
        QFETCH(int, walls);
        Fixture f;
        f.open();
        f.answerNodes({});
        f.dialog->refreshButton()->click();
        const FakeLogicMdl::Request search = f.take(LogicCode::RefreshDecoderOnline);
        putEntry(static_cast<NvdOnlineNode *>(search.msg.data)[0], "10.0.0.90", 8000, "DCM2207-NVD");
        f.answer(search, 0, 1);
        f.dialog->onlineOperator(0)->button(NVDOperatorWidget::Link)->click();
        // Has to listen before the answer is given, as the signal comes while answer() drains the
        // queue.
        QSignalSpy reload(PageRegistry::instance().viewChanges(), &ViewChanges::wallsChanged);
        // The id n5 is sent in the refused rows too, yet they expect an empty node id: the dialog
        // may take the id only from a success.
        f.answer(f.take(LogicCode::ModifyNVDecoder), value1, 1, "n5");
        QCOMPARE(f.status(0), status);
        QCOMPARE(f.dialog->managedOperator(0)->nodeId(), nodeId);
        QCOMPARE(f.walls(), walls);
        QCOMPARE(reload.count(), walls == 0 ? 1 : 0);
        QCOMPARE(f.messages.size(), walls == 0 ? 1 : 0);
        // A linked node adds its output to the master's, 1 + 1 = 2; a refused one leaves 1.
        QCOMPARE(f.masterOutputs(), nodeId.isEmpty() ? 1 : 2);
    }

    // A search ends with any answer or the indicator's time-out; the
    // dialog stays until then; refresh comes back and the dialog closes.
    void searchEnds_data()
    {
        QTest::addColumn<bool>("timeOut");
        QTest::newRow("failed answer") << false;
        QTest::newRow("time-out") << true;
    }
    void searchEnds()
    {
        QFETCH(bool, timeOut);
        Fixture f;
        f.open();
        f.dialog->show();
        f.dialog->refreshButton()->click();
        // The dialog's own close button path; with a search running it must leave the dialog open.
        f.dialog->onSlotCloseConfigFunc();
        QVERIFY(f.dialog->isVisible());
        // Nor does the window system's close (Alt+F4) end it mid-search.
        QVERIFY(!f.dialog->close());
        QVERIFY(f.dialog->isVisible());
        // The time-out slot is called directly to save the wait. Its request then stays open until
        // the Fixture's answerAll gives the block back.
        if (timeOut)
            f.dialog->onSlotBusyTimeOutFunc();
        else
            f.answer(f.take(LogicCode::RefreshDecoderOnline), -3);
        QVERIFY(!f.dialog->isSearching());
        QVERIFY(f.dialog->refreshButton()->isEnabled());
        QCOMPARE(f.dialog->onlineTable()->rowCount(), 0);
        // The same call that was ignored during the search now closes the dialog.
        f.dialog->onSlotCloseConfigFunc();
        QVERIFY(!f.dialog->isVisible());
    }

    void unlinkGivesTheDecoderBack()
    {
        Fixture f;
        f.storeNode(QStringLiteral("n1"), QStringLiteral("10.0.0.80"), 8001);
        f.open();
        // The row comes from the stored node, so no answer from the master is needed before
        // unlinking. The node changes tables at once, without waiting for the unlink's answer.
        f.dialog->managedOperator(0)->button(NVDOperatorWidget::Unlink)->click();
        QCOMPARE(f.dialog->managedTable()->rowCount(), 0);
        QCOMPARE(f.storedNodes(), 0);
        QCOMPARE(f.dialog->onlineTable()->rowCount(), 1);
        const QList<FakeLogicMdl::Request> sent = f.fake->requestsWithCode(LogicCode::ModifyNVDecoder);
        QCOMPARE(sent.size(), 1);
        // An unlink names the node by its id in the second text and has no data block, so there is
        // nothing to hand back with its answer.
        QCOMPARE(sent[0].msg.value1, 2);
        QCOMPARE(QByteArray(sent[0].msg.text2), QByteArray("n1"));
        QVERIFY(!sent[0].msg.data);
        // A refused unlink leaves the wall.
        f.answer(f.take(LogicCode::ModifyNVDecoder), -9999, 2, "n1");
        QCOMPARE(f.walls(), 1);
    }

    // An edit writes the node; a changed linked node is unlinked, and linked
    // again once the master answered the unlink or after the delay.
    void editInPlace_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("relink"); // 0 nothing to send, 1 by the answer, 2 by the delay
        QTest::newRow("unchanged") << "8001" << 0;
        QTest::newRow("relinked by the unlink answer") << "8002" << 1;
        QTest::newRow("relinked after the delay") << "8002" << 2;
    }
    void editInPlace()
    {
        QFETCH(QString, port);
        QFETCH(int, relink);
        Fixture f;
        f.storeNode(QStringLiteral("n1"), QStringLiteral("10.0.0.80"), 8001);
        f.open();
        NVDOperatorWidget *op = f.dialog->managedOperator(0);
        // The same button starts and ends the edit: the first click opens the row's editors, the
        // second takes over what they hold.
        op->button(NVDOperatorWidget::Modify)->click();
        QCOMPARE(f.dialog->editedRow(), 0);
        QVERIFY(f.cell(0, NVDConfigWidget::MPort)->isEditing());
        f.cell(0, NVDConfigWidget::MPort)->editor()->setText(port);
        op->button(NVDOperatorWidget::Modify)->click();
        QCOMPARE(f.dialog->editedRow(), -1);
        QVERIFY(!f.cell(0, NVDConfigWidget::MPort)->isEditing());
        // The operator widget has its own copy of the node, which must hold the new port too,
        // since later actions on the row start from it.
        QCOMPARE(op->node().port, port.toInt());
        const QList<FakeLogicMdl::Request> sent = f.fake->requestsWithCode(LogicCode::ModifyNVDecoder);
        QCOMPARE(sent.size(), relink ? 1 : 0);
        // An unchanged node causes no traffic, so there is no relink to follow up.
        if (!relink)
            return;
        QCOMPARE(sent[0].msg.value1, 2);
        // The link waits while the unlink is on its way; only the unlink has been sent so far.
        QVERIFY(f.dialog->relinkPending());
        // Either event releases the waiting link. In the delay case the slot is called directly
        // and the unlink is still unanswered.
        if (relink == 1)
            f.answer(f.take(LogicCode::ModifyNVDecoder), 0, 2, "n1");
        else
            f.dialog->sendPendingRelink();
        const QList<FakeLogicMdl::Request> after = f.fake->requestsWithCode(LogicCode::ModifyNVDecoder);
        // One unlink and one link in both cases. The link carries the edited port 8002, not the
        // stored 8001.
        QCOMPARE(after.size(), 2);
        QCOMPARE(after[1].msg.value1, 1);
        QCOMPARE(static_cast<const NvdLinkInfo *>(after[1].msg.data)->port, 8002);
        QVERIFY(!f.dialog->relinkPending());
    }

    // Passwords show as a mask, without a tool tip, and reach no log; keys
    // neither close the dialog nor are logged.
    void passwordsStaySecret()
    {
        Fixture f;
        f.storeNode(QStringLiteral("n1"), QStringLiteral("10.0.0.80"), 8001);
        g_log.clear();
        // Installed before the dialog is made, so that what is logged while it loads the stored
        // node counts as well.
        const QtMessageHandler old = qInstallMessageHandler(keepLog);
        f.open();
        f.dialog->show();
        NVDOperatorWidget *op = f.dialog->managedOperator(0);
        op->button(NVDOperatorWidget::Modify)->click();
        QLineEdit *pass = f.cell(0, NVDConfigWidget::MPass)->editor();
        QCOMPARE(pass->echoMode(), QLineEdit::Password);
        // The keys are added behind the password already in the field, which gives the
        // "Old-Pw-5Typed-9" compared at the end.
        QTest::keyClicks(pass, QStringLiteral("Typed-9"));
        QTest::keyClick(f.dialog, Qt::Key_Escape);
        QTest::keyClick(f.dialog, Qt::Key_Return);
        op->button(NVDOperatorWidget::Modify)->click();
        // Answering the unlink sets off the waiting link, so the request that carries the password
        // is also made while the log is kept.
        f.answer(f.take(LogicCode::ModifyNVDecoder), 0, 2, "n1");
        // Put back before the first check below, since a failing check returns from the test at
        // once and would leave keepLog installed for the tests after it.
        qInstallMessageHandler(old);
        QVERIFY(f.dialog->isVisible());
        QCOMPARE(f.cell(0, NVDConfigWidget::MPass)->shownText(), QStringLiteral("******"));
        QVERIFY(f.cell(0, NVDConfigWidget::MPass)->toolTip().isEmpty());
        for (const QString &line : qAsConst(g_log)) {
            QVERIFY2(!line.contains(QLatin1String("Typed-9")) && !line.contains(QLatin1String("Old-Pw-5"))
                         && !line.contains(QLatin1String(LinkPassword)),
                     qPrintable(line));
        }
        // The last request is the relink. Finding the full password there shows that it was really
        // in use, so its absence from the log means something.
        const QList<FakeLogicMdl::Request> sent = f.fake->requestsWithCode(LogicCode::ModifyNVDecoder);
        QCOMPARE(QByteArray(static_cast<const NvdLinkInfo *>(sent.last().msg.data)->password),
                 QByteArray("Old-Pw-5Typed-9"));
    }

    // The whole 5-pixel frame is the shadow picture's, and everything inside
    // it that no widget covers is white: neither the body nor the title
    // reaches into the frame.
    void frameIsCutWholeAroundAWhiteBody()
    {
        // The shadow picture is compared from the resources, so they must be registered before the
        // dialog is made.
        initResources();
        Fixture f;
        // The override is not tied to the Fixture and would outlast this test, so it covers just
        // the making of the dialog and is set back to -1 before any check can return.
        WindowTranslucency::setOverride(1);
        f.open();
        WindowTranslucency::setOverride(-1);
        NVDConfigWidget *dialog = f.dialog;
        const QString frame = shadowFrameMismatch(dialog, QStringLiteral(":/background/shadow"), QMargins(5, 5, 5, 5),
                                                  QRegion(), FrameDepth::Whole);
        QVERIFY2(frame.isEmpty(), qPrintable(frame));
        // The area inside the frame: with the dialog at 700 by 480 this is 690 by 470, starting at
        // (5, 5), less the parts under child widgets.
        const QRegion body = uncoveredByChildren(dialog, dialog->rect().adjusted(5, 5, -5, -5));
        const QString white = areaColourMismatch(dialog, body, Qt::white);
        QVERIFY2(white.isEmpty(), qPrintable(white));
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included below
// it.
QTEST_MAIN(NvdConfigWidgetTest)
#include "tst_NvdConfigWidget.moc"

#include "ChannelKey.h"
#include "DEVICENOTICE.h"
#include "FakeEventPlanBridge.h"
#include "LogicBlock.h"
#include "LogicMdlCodes.h"
#include "TvWallPushBoard.h"
#include "TvWallPushLinkAlarmThread.h"

#include <QtTest>

#include <atomic>
#include <limits>

namespace {

QStringList g_logged;
void keepMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    g_logged.append(text);
}

const int Decoder = 11;
const int Wall = 1;
const int OtherWall = 2;
const int OtherDecoder = 12;
const QString Screen = QStringLiteral("1");

// A recording fake of the walls, the directory and the decoder requests.
struct FakeWalls
{
    QStringList sent;  // "open seq l,t,r,b", "close window", "play window channel"
    QList<TvWallWindowRect> rects;

    TvWallPushPort port()
    {
        TvWallPushPort p;
        p.wallScreen = [](int wall, int &master, QString &screen) {
            if (wall != Wall && wall != OtherWall)
                return false;
            master = wall == Wall ? Decoder : OtherDecoder;
            screen = Screen;
            return true;
        };
        p.screenRect = [](int, const QString &) { return TvWallWindowRect{0, 0, 1920, 1080}; };
        p.getDevice = [](int id, DeviceDBInfo &out) {
            out.devstyle = id == Decoder || id == OtherDecoder ? QStringLiteral("DCM2207") : QStringLiteral("IPC");
            out.ip = QStringLiteral("10.0.0.%1").arg(id);
            out.passwd = QStringLiteral("secret");
            return true;
        };
        p.openWindow = [this](int decoder, const QString &, int seq, const TvWallWindowRect &r) {
            sent.append(QStringLiteral("open %1 %2").arg(decoder).arg(seq));
            rects.append(r);
        };
        p.closeWindow = [this](int decoder, const QString &, int window, bool) {
            if (window > 0)
                sent.append(QStringLiteral("close %1 %2").arg(decoder).arg(window));
        };
        p.play = [this](int decoder, const QString &, int window, const TvWallSceneSource &s) {
            sent.append(QStringLiteral("play %1 %2 %3").arg(decoder).arg(window).arg(s.channel));
        };
        return p;
    }
};

int key(int channel)
{
    return ChannelKey::MakeChannelKey(3, channel, 1);
}

} // namespace

class TvWallPushBoardTest : public QObject
{
    Q_OBJECT

private:
    FakeWalls m_walls;
    std::unique_ptr<TvWallPushBoard> m_board;
    qint64 m_now = 1000;

    // Passes until every level was served once more.
    void passes(int n)
    {
        for (int i = 0; i < n; ++i)
            m_board->pass(m_now);
    }
    QStringList takeSent()
    {
        QStringList s = m_walls.sent;
        m_walls.sent.clear();
        return s;
    }

private slots:
    void init()
    {
        m_walls = FakeWalls();
        m_board.reset(new TvWallPushBoard(m_walls.port()));
        m_now = 1000;
    }

    void quadrantsThenAWaitingFifth()
    {
        for (int c = 1; c <= 5; ++c)
            m_board->addTask(3, Wall, 20, {key(c)}, m_now);
        passes(5);
        QCOMPARE(takeSent(), QStringList({"open 11 1", "open 11 2", "open 11 3", "open 11 4"}));
        QCOMPARE(m_walls.rects.size(), 4);
        const TvWallWindowRect q3 = m_walls.rects[3];
        QCOMPARE(QList<int>({q3.left, q3.top, q3.right, q3.bottom}), QList<int>({960, 540, 1920, 1080}));
        const TvWallWindowRect q1 = m_walls.rects[1];
        QCOMPARE(QList<int>({q1.left, q1.top, q1.right, q1.bottom}), QList<int>({960, 0, 1920, 540}));
        QCOMPARE(m_board->windows().size(), 4);
    }

    // The walls are looked up when a task is added, on the adding thread: the
    // passes of the linkage thread read no store, so the TV-wall store may go
    // (an import replaces it) while they run.
    void wallsAreLookedUpWhenTheTaskIsAdded()
    {
        QList<QThread *> lookups;
        bool storeGone = false;
        TvWallPushPort port = m_walls.port();
        const auto wallScreen = port.wallScreen;
        port.wallScreen = [&lookups, wallScreen](int wall, int &master, QString &screen) {
            lookups << QThread::currentThread();
            return wallScreen(wall, master, screen);
        };
        port.screenRect = [&lookups, &storeGone](int, const QString &) {
            lookups << QThread::currentThread();
            return storeGone ? TvWallWindowRect{} : TvWallWindowRect{0, 0, 1000, 800};
        };
        m_board.reset(new TvWallPushBoard(port));
        m_board->addTask(0, Wall, 20, {key(1), key(2)}, m_now);
        storeGone = true;
        std::unique_ptr<QThread> linkage(QThread::create([this] { passes(2); }));
        linkage->start();
        QVERIFY(linkage->wait(30000));
        QVERIFY(!lookups.isEmpty());
        for (QThread *t : qAsConst(lookups))
            QCOMPARE(t, QThread::currentThread());
        QCOMPARE(takeSent(), QStringList({"open 11 1", "open 11 2"}));
        QCOMPARE(m_walls.rects.size(), 2);
        const TvWallWindowRect q1 = m_walls.rects[1];
        QCOMPARE(QList<int>({q1.left, q1.top, q1.right, q1.bottom}), QList<int>({500, 0, 1000, 400}));
    }

    // The dwell runs from the start of playback; the window is closed then.
    void dwellFromPlaybackStart()
    {
        m_board->addTask(0, Wall, 20, {key(2)}, m_now);
        m_board->pass(m_now);
        QCOMPARE(takeSent(), QStringList({"open 11 1"}));
        m_now += 1;
        m_board->windowOpened(Decoder, Screen, 1, 4001);
        m_board->pass(m_now);
        QCOMPARE(takeSent(), QStringList({"play 11 4001 1"}));
        m_now += 19;
        m_board->pass(m_now);
        QVERIFY(takeSent().isEmpty());
        m_now += 1;
        m_board->pass(m_now);
        QCOMPARE(takeSent(), QStringList({"close 11 4001"}));
        QVERIFY(!m_board->windows().value(0).inUse);
    }

    // Each pass serves the first task of every level, the tasks of a level in turn.
    void levelOrder()
    {
        m_board->addTask(2, Wall, 20, {key(1)}, m_now);
        m_board->addTask(2, Wall, 20, {key(2)}, m_now);
        m_board->addTask(0, Wall, 20, {key(3)}, m_now);
        m_board->pass(m_now);
        QCOMPARE(takeSent(), QStringList({"open 11 1", "open 11 2"}));
        m_board->pass(m_now);
        QCOMPARE(takeSent(), QStringList({"open 11 3"}));
        QCOMPARE(m_board->tasks(0).value(0).seq, 1);
        QCOMPARE(m_board->tasks(2).value(0).seq, 2);  // the task added first, served second
    }

    void idleSweepClosesEveryWindow()
    {
        m_board->addTask(1, Wall, 5, {key(1)}, m_now);
        m_board->addTask(1, Wall, 5, {key(2)}, m_now);
        passes(2);
        m_board->windowOpened(Decoder, Screen, 1, 4001);
        m_board->windowOpened(Decoder, Screen, 2, 4002);
        passes(2);
        takeSent();
        m_now += 5;
        passes(3);
        QStringList sent = takeSent();
        sent.sort();
        QCOMPARE(sent, QStringList({"close 11 4001", "close 11 4002"}));
        for (const TvWallOpenWindow &w : m_board->windows()) {
            QCOMPARE(w.window, 0);
            QVERIFY(!w.inUse);
        }
    }

    // Under steady alarms expired tasks free their quadrants for the next ones.
    void expiredTaskFreesItsQuadrant()
    {
        for (int c = 1; c <= 4; ++c)
            m_board->addTask(3, Wall, 20, {key(c)}, m_now);
        passes(4);
        m_now += 20;  // no window ever arrived
        m_board->addTask(3, Wall, 20, {key(9)}, m_now);
        passes(8);
        QVERIFY(takeSent().contains(QStringLiteral("open 11 5")));
    }

    // A window that opens after its task ran out is closed at once.
    void lateOpenAnswerIsClosed()
    {
        m_board->addTask(3, Wall, 20, {key(1)}, m_now);
        m_board->pass(m_now);
        m_now += 20;
        m_board->pass(m_now);
        takeSent();
        m_board->windowOpened(Decoder, Screen, 1, 4001);
        QCOMPARE(takeSent(), QStringList({"close 11 4001"}));
    }

    // An open answer that never comes: the task runs out with no close.
    void lostOpenAnswer()
    {
        m_board->addTask(3, Wall, 20, {key(1)}, m_now);
        m_board->pass(m_now);
        m_now += 20;
        m_board->pass(m_now);
        QCOMPARE(takeSent(), QStringList({"open 11 1"}));
        QCOMPARE(m_board->tasks(3).size(), 0);
    }

    // A more urgent task waiting for a window takes a busy one of lower priority.
    void urgentTaskPreempts()
    {
        for (int c = 1; c <= 4; ++c)
            m_board->addTask(3, Wall, 60, {key(c)}, m_now);
        passes(4);
        for (int seq = 1; seq <= 4; ++seq)
            m_board->windowOpened(Decoder, Screen, seq, 4000 + seq);
        passes(4);
        takeSent();
        m_board->addTask(0, Wall, 100, {key(8)}, m_now);
        m_board->pass(m_now);
        const QStringList sent = takeSent();
        QVERIFY2(sent.contains(QStringLiteral("play 11 4001 7")), qPrintable(sent.join(',')));
        QCOMPARE(m_board->windows().value(0).priority, 4);
        // The pre-empted task runs out without closing the window it lost.
        m_now += 60;
        passes(8);
        const QStringList closed = takeSent();
        QVERIFY2(!closed.contains(QStringLiteral("close 11 4001")), qPrintable(closed.join(',')));
        QVERIFY(closed.contains(QStringLiteral("close 11 4002")));
    }

    void clearingByHandleDropsOnlyThatTask()
    {
        m_board->addTask(2, Wall, 60, {key(1)}, m_now);
        m_board->addTask(2, Wall, 60, {key(2)}, m_now);
        passes(2);
        m_board->windowOpened(Decoder, Screen, 1, 4001);
        m_board->windowOpened(Decoder, Screen, 2, 4002);
        passes(2);
        takeSent();
        m_board->clearTaskList(Decoder, Screen, 4001);
        QCOMPARE(takeSent(), QStringList({"close 11 4001"}));
        QCOMPARE(m_board->tasks(2).size(), 1);
        QCOMPARE(m_board->tasks(2).value(0).window, 4002);
    }

    // The decoders need the source's password; no debug line may carry it.
    void passwordsNeverLogged()
    {
        g_logged.clear();
        QtMessageHandler previous = qInstallMessageHandler(keepMessage);
        for (int c = 1; c <= 6; ++c)
            m_board->addTask(c % 4, Wall, 5, {key(c)}, m_now);
        passes(6);
        for (int seq = 1; seq <= 4; ++seq)
            m_board->windowOpened(Decoder, Screen, seq, 4000 + seq);
        passes(6);
        m_now += 5;
        passes(12);
        qInstallMessageHandler(previous);
        QVERIFY(!g_logged.isEmpty());
        QVERIFY(!g_logged.join('\n').contains(QLatin1String("secret")));
    }

    // Clearing one screen's scene leaves the other wall's windows to be closed later.
    void clearingASceneKeepsOtherWalls()
    {
        m_board->addTask(2, Wall, 60, {key(1)}, m_now);
        m_board->addTask(2, OtherWall, 60, {key(2)}, m_now);
        passes(2);
        m_board->windowOpened(OtherDecoder, Screen, 1, 5001);
        m_board->windowOpened(Decoder, Screen, 2, 4001);
        takeSent();
        m_board->clearTaskList(Decoder, Screen, 0);
        QCOMPARE(takeSent(), QStringList({"close 11 4001"}));
        QCOMPARE(m_board->tasks(2).size(), 0);
        m_board->pass(m_now);  // idle sweep
        QCOMPARE(takeSent(), QStringList({"close 12 5001"}));
    }

    // The pushing thread hears the answers to its own wall-window requests
    // through the plans' port and frees the blocks they bring back; answers
    // to another requester are left alone.
    void threadFollowsItsOwnWindowAnswers_data()
    {
        QTest::addColumn<bool>("mine");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("window");
        QTest::newRow("opened") << true << int(LogicCode::OperateWallWindow) << 1 << 4001;
        QTest::newRow("refused") << true << int(LogicCode::OperateWallWindow) << 0 << 0;
        QTest::newRow("played") << true << int(LogicCode::PlayOnWallWindow) << 1 << 0;
        QTest::newRow("another requester") << false << int(LogicCode::OperateWallWindow) << 1 << 0;
    }
    void threadFollowsItsOwnWindowAnswers()
    {
        QFETCH(bool, mine);
        QFETCH(int, code);
        QFETCH(int, result);
        QFETCH(int, window);
        FakeEventPlanBridge port;
        TvWallPushLinkAlarmThread thread(nullptr, m_walls.port());
        thread.setClock([] { return qint64(1000); });
        thread.addTask(0, Wall, 20, {key(2)});
        thread.board().pass(1000);
        QCOMPARE(takeSent(), QStringList({"open 11 1"}));

        auto *n = new DEVICENOTICE;
        n->AddRef();
        n->code = code;
        n->subCode = 1;  // open
        n->result = result;
        n->deviceId = QString::number(Decoder);
        n->text = Screen;
        n->param4 = 1;  // the request's sequence number
        n->param3 = 4001;
        n->requester = mine ? reinterpret_cast<intptr_t>(&thread) : 1;
        n->data = LogicBlock::AllocBlock(sizeof(TvWallWindowRect));
        port.answer(n);
        QCOMPARE(n->data == nullptr, mine);
        LogicBlock::FreeBlock(n->data);
        n->Release();
        QCOMPARE(thread.board().windows().value(0).window, window);
    }

    // The pushing thread's stop ends the pause between two passes at once:
    // the program's exit never waits out a pass, however long.
    void stopEndsThePauseBetweenPasses()
    {
        TvWallPushLinkAlarmThread thread(nullptr, m_walls.port());
        std::atomic<int> passes{0};
        thread.setClock([&passes] {
            ++passes;
            return qint64(1000);
        });
        thread.setPassPause(std::numeric_limits<int>::max());
        thread.start();
        QTRY_COMPARE(passes.load(), 1);
        thread.stopThread();
        QVERIFY(thread.isFinished());
        QCOMPARE(passes.load(), 1);
    }

    // With nothing to push the thread makes no pass; a task wakes it at once,
    // passes run while the task lasts, and when it ran out the thread sleeps
    // again. Passes are counted by the clock reads.
    void threadSleepsUntilATaskArrives()
    {
        TvWallPushLinkAlarmThread thread(nullptr, m_walls.port());
        std::atomic<int> reads{0};
        std::atomic<qint64> now{1000};
        thread.setClock([&] {
            ++reads;
            return now.load();
        });
        thread.setPassPause(1);
        thread.start();
        QTRY_COMPARE(reads.load(), 1);
        QTest::qWait(100);
        QCOMPARE(reads.load(), 1);
        QVERIFY(thread.board().isIdle());

        thread.addTask(0, Wall, 20, {key(2)});
        QVERIFY(!thread.board().isIdle());
        QTRY_VERIFY(reads.load() > 10);

        now = 1100;  // the dwell is over
        QTRY_VERIFY(thread.board().isIdle());
        QTest::qWait(100);
        const int settled = reads.load();
        QTest::qWait(100);
        QCOMPARE(reads.load(), settled);
        thread.stopThread();
        QVERIFY(thread.isFinished());
        QCOMPARE(takeSent().value(0), QStringLiteral("open 11 1"));
    }
};

QTEST_GUILESS_MAIN(TvWallPushBoardTest)
#include "tst_TvWallPushBoard.moc"

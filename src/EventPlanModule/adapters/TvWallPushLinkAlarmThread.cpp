/*
 * Drives the TV-wall push board: alarms add tasks, the loop in run makes passes over them, and the
 * port turns what the board needs into store lookups and bridge requests. The answers come back to
 * the slot, which tells the board which windows opened or closed and then has the wall pages read
 * their scenes again. The pause mutex covers only the pause and its wake-ups; passes and addTask's
 * call to the board run without it.
 */
#include "TvWallPushLinkAlarmThread.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "DecoderNoticeView.h"
#include "DecoderSceneFeed.h"
#include "EventPlanBridge.h"
#include "LogicBlock.h"
#include "PageRegistry.h"
#include "TvWallManage.h"

#include <QDateTime>
#include <QDebug>
#include <QTimer>

namespace {

const int PassPauseMs = 200;
const int ResyncDelayMs = 200;
enum WindowOperation { OpenWindow = 1, CloseWindow = 2 };
enum PlayOperation { PlaySources = 1 };

qint64 nowSeconds()
{
    return QDateTime::currentSecsSinceEpoch();
}

} // namespace

TvWallPushPort TvWallPushPort::defaults(const void *requester)
{
    // The requester's address travels with each request as a number, and the slot's isFor test
    // finds this object's answers by it.
    const intptr_t who = reinterpret_cast<intptr_t>(requester);
    TvWallPushPort p;
    // False when the wall is not found or has no virtual screen; of several screens the first is
    // used.
    p.wallScreen = [](int wallId, int &master, QString &screenId) {
        TvWallManage *store = TvWallManage::instance();
        TvWallRecord wall;
        QList<VirtualScreenRecord> screens;
        if (!store->getTvWall(wallId, wall) || store->getVirtualScreensOfWall(wallId, screens) == 0)
            return false;
        master = wall.master;
        screenId = QString::fromUtf8(screens.first().screenID);
        return true;
    };
    p.screenRect = [](int wallId, const QString &screenId) {
        const VirtualScreenRecord s = TvWallManage::instance()->getVirtualScreen(wallId, screenId);
        return TvWallWindowRect{s.left, s.top, s.right, s.bottom};
    };
    // Also from the linkage thread: the directory is never made there.
    p.getDevice = [](int id, DeviceDBInfo &out) {
        const CDevManager *directory = CDevManager::existingInstance();
        return directory && directory->getDevice(id, out);
    };
    p.openWindow = [who](int decoder, const QString &screenId, int seq, const TvWallWindowRect &rect) {
        // The request outlives the caller's rect, so it carries a copy, freed when the answer
        // arrives.
        void *block = LogicBlock::CopyBlock(&rect, sizeof(rect));
        EventPlanBridge::instance()->operateWallWindow(OpenWindow, block, seq, 0, screenId, QString::number(decoder),
                                                       who, 1);
    };
    p.closeWindow = [who](int decoder, const QString &screenId, int window, bool stopping) {
        EventPlanBridge::instance()->operateWallWindow(CloseWindow, nullptr, 0, window, screenId,
                                                       QString::number(decoder), who, stopping ? 1 : 0);
    };
    p.play = [who](int decoder, const QString &screenId, int window, const TvWallSceneSource &source) {
        auto *list = static_cast<TvWallSourceList *>(LogicBlock::AllocBlock(sizeof(TvWallSourceList)));
        if (!list)
            return;
        list->count = 1;
        list->sources[0] = source;
        EventPlanBridge::instance()->playOnWallWindow(PlaySources, window, list, screenId, QString::number(decoder),
                                                      who, 0);
    };
    return p;
}

// Only openWindow decides whether the port counts as empty: without it the whole port is replaced
// by the defaults, even if other functions are set.
TvWallPushLinkAlarmThread::TvWallPushLinkAlarmThread(QObject *parent, TvWallPushPort port)
    : QThread(parent)
    , m_board(port.openWindow ? std::move(port) : TvWallPushPort::defaults(this))
    , m_passPauseMs(PassPauseMs)
{
    connect(EventPlanBridge::instance(), &EventPlanBridge::decoderAnswered, this,
            &TvWallPushLinkAlarmThread::onSlotReceiveNoticeFunc);
    // The feed is looked up once, here, so it must be registered before this object is made, as
    // EventPlanPages::registerWith does.
    if (DecoderSceneFeed *feed = PageRegistry::instance().decoderSceneFeed()) {
        connect(this, &TvWallPushLinkAlarmThread::signalRecyncScene, feed, &DecoderSceneFeed::scenesMoved);
        connect(this, &TvWallPushLinkAlarmThread::signalWindowClosed, feed, &DecoderSceneFeed::wallWindowClosed);
    }
}

TvWallPushLinkAlarmThread::~TvWallPushLinkAlarmThread()
{
    // A QThread must not be destroyed while running, and run uses members that go with this
    // object.
    stopThread();
}

void TvWallPushLinkAlarmThread::addTask(int level, int wallId, int dwellSeconds, const QList<int> &channelKeys)
{
    m_board.addTask(level, wallId, dwellSeconds, channelKeys, now());
    // Added before the thread looks again: a thread about to sleep sees the task.
    QMutexLocker lock(&m_pauseMutex);
    // Only the idle sleep is cut short. During a timed pause a new task waits for the next pass.
    if (m_sleeping) {
        m_sleeping = false;
        m_pauseEnd.wakeAll();
    }
}

void TvWallPushLinkAlarmThread::setClock(std::function<qint64()> nowSeconds)
{
    QMutexLocker lock(&m_clockMutex);
    m_clock = std::move(nowSeconds);
}

qint64 TvWallPushLinkAlarmThread::now() const
{
    // The clock runs under this mutex, from the loop and from addTask's caller, so it must not
    // call setClock: that would deadlock.
    QMutexLocker lock(&m_clockMutex);
    return m_clock ? m_clock() : nowSeconds();
}

void TvWallPushLinkAlarmThread::clearTaskList(int decoderId, const QString &screenId, int window)
{
    m_board.clearTaskList(decoderId, screenId, window);
}

void TvWallPushLinkAlarmThread::setPassPause(int ms)
{
    // A pause already running keeps its old length.
    QMutexLocker lock(&m_pauseMutex);
    m_passPauseMs = ms;
}

void TvWallPushLinkAlarmThread::run()
{
    while (!m_stop.load()) {
        // After a false result the next pass follows at once, with only the stop flag checked
        // between.
        if (!m_board.pass(now()))
            continue;
        // The pause ends early when the thread is stopped: the program's
        // exit never waits out a pass. An idle board is not polled.
        QMutexLocker lock(&m_pauseMutex);
        // Checked again under the mutex stopThread sets the flag with: a stop just before the lock
        // would otherwise have sent its wake-up too early, and the timed pause would run its full
        // length.
        if (m_stop.load())
            break;
        if (m_board.isIdle()) {
            m_sleeping = true;
            // A wait may end without a wake-up, so only a cleared m_sleeping or a stop ends the
            // sleep.
            while (m_sleeping && !m_stop.load())
                m_pauseEnd.wait(&m_pauseMutex);
            m_sleeping = false;
        } else {
            m_pauseEnd.wait(&m_pauseMutex, ulong(m_passPauseMs));
        }
    }
}

// The mutex is released before the join because run needs it to leave its wait. The board stops
// after the join, when no pass can be running. The flag is not reset, so a thread started again
// would end at once.
void TvWallPushLinkAlarmThread::stopThread()
{
    {
        QMutexLocker lock(&m_pauseMutex);
        m_stop.store(true);
        m_pauseEnd.wakeAll();
    }
    wait();
    m_board.stop();
}

void TvWallPushLinkAlarmThread::onSlotReceiveNoticeFunc(const DecoderNoticeView &view)
{
    // Every broadcast answer arrives here. This test must come before takePayload, as another
    // requester's block is not ours to free.
    if (!view.isFor(this)
        || (view.code() != LogicCode::OperateWallWindow && view.code() != LogicCode::PlayOnWallWindow))
        return;
    // The request blocks come back with the answer and are ours to free.
    LogicBlock::FreeBlock(view.takePayload());
    bool ok = false;
    const int decoder = view.deviceId(&ok);
    if (view.code() == LogicCode::OperateWallWindow) {
        qDebug() << (view.operation() == OpenWindow ? "TvWallPushLinkAlarmThread::onSlotReceiveNoticeFunc--OpenWindow--"
                                                    : "TvWallPushLinkAlarmThread::onSlotReceiveNoticeFunc--CloseWindow--")
                 << view.wallWindowId() << "--result--" << view.result() << view.deviceText();
        // An unreadable device id or a failed request leaves the board as it was.
        if (ok && view.succeeded() && view.operation() == OpenWindow)
            m_board.windowOpened(decoder, view.text(), view.wallWindowNumber(), view.wallWindowId());
        else if (ok && view.succeeded() && view.operation() == CloseWindow) {
            m_board.windowClosed(decoder, view.text(), view.wallWindowId());
            // The wall pages drop it even when they cannot read the scene.
            emit signalWindowClosed(decoder, view.text(), view.wallWindowId());
        }
    } else {
        qDebug() << "TvWallPushLinkAlarmThread::onSlotReceiveNoticeFunc--ContorlWinPlay--" << view.result()
                 << view.deviceText();
    }
    // Runs after failures and play answers too; the timer lapses if this object is destroyed
    // first.
    QTimer::singleShot(ResyncDelayMs, this, &TvWallPushLinkAlarmThread::signalRecyncScene);
}

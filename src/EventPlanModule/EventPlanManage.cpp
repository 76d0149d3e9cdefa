/*
 * Stores alarm plans in a database with an in-memory copy of its tables, and carries out a plan
 * when a matching alarm arrives. An editor fills a separate edit state, from a stored plan or from
 * nothing, and addPlan or modifyPlan writes it in one transaction; the memory lists change only
 * after the database has accepted the write. An alarm comes in through dispatchMessage, is matched
 * to a plan by its source row, checked against the plan's active flag and weekly schedule, and
 * then pushed to decoders, TV walls and the popup. Devices, decoders and the weekday are reached
 * through m_links, so these can be replaced. m_planMutex guards changes to the source list once it
 * is loaded; the listener and the push thread run only after startAlarmSide.
 */
#include "EventPlanManage.h"

#include "AlarmNoticeView.h"
#include "CDevManager.h"
#include "ChannelKey.h"
#include "DecoderNoticeView.h"
#include "DecoderSceneFeed.h"
#include "EventPlanBridge.h"
#include "LogicBlock.h"
#include "MessageCenter.h"
#include "PageRegistry.h"
#include "PlanAlarmPopup.h"
#include "SqlStatement.h"
#include "SqlTransaction.h"
#include "StoreCatalogue.h"
#include "TvWallManage.h"
#include "TvWallPushLinkAlarmThread.h"
#include "TvWallWindowRecords.h"
#include "Utf8Text.h"

#include <QDateTime>
#include <QDebug>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace {

EventPlanManage *g_instance = nullptr;
std::function<PlanAlarmPopup *()> g_popupFactory;

// Serves three purposes: the first id in an empty list, the exclusive upper bound of random draws,
// and the floor for push rows. A first plan therefore gets 50000, while a first push row gets
// 50001.
const int FirstId = 50000;
// The limit itself can still be handed out: a largest id of 99999 gives 100000, and only the next
// request switches to random draws.
const int DrawnIdLimit = 100000;
const int ReservedBytes = 32;
// Counts four bytes for each slot. The row inserts read this many bytes straight from the target
// arrays, so the slot type and this factor must stay in step.
const int TargetBlobBytes = PushTargetSlots * 4;
const int SubStationPushDwell = 0;
// In seconds, and used only for decoders that pushToTvWalls starts directly; those served by the
// push thread get the dwell stored in the row.
const int TvWallPushDwell = 20;
// The operation of request 1003 that starts a decoder's polling (EventPlanBridge::startDecodePolling).
const int StartPollingOperation = 6;
enum ChannelKind { VideoChannel = 1, AlarmInputChannel = 2 };

// Copies the bytes, so the result outlives the record. The explicit size keeps zero bytes inside
// schedules and target lists from ending the blob early.
QByteArray bytesOf(const void *data, int size)
{
    return QByteArray(static_cast<const char *>(data), size);
}

// Pads the two carried integers to the stored blob length: 8 bytes of data plus 24 zero bytes make
// 32. loadAll copies back only as much as the array holds, which drops the padding.
QByteArray reservedBlob(const int32_t (&carried)[2])
{
    QByteArray b = bytesOf(carried, sizeof(carried));
    b.append(QByteArray(ReservedBytes - b.size(), '\0'));
    return b;
}

// Copies whichever is shorter, blob or destination, and leaves the rest of the destination as it
// was. A caller that needs zeros after a short blob must clear the destination first.
void copyBlob(void *dst, int capacity, const QByteArray &blob)
{
    std::memcpy(dst, blob.constData(), size_t(std::min(capacity, int(blob.size()))));
}

QString textOf(const char (&field)[255])
{
    return Utf8Text::read(field);
}

// Starts from 0, so an empty list gives 0 and negative ids have no effect.
template <class Record>
int largestId(const QList<Record> &list)
{
    int m = 0;
    for (const Record &r : list)
        m = std::max(m, int(r.ID));
    return m;
}

// New ids of plans, sources and linked channels: 50000 for the first, then
// one past the largest, and past 100000 a free id drawn below 50000.
template <class Record>
int drawId(const QList<Record> &list)
{
    // The starting id applies to an empty list only. A list whose largest id is 12 continues with
    // 13, and one whose largest is 50007 with 50008.
    if (list.isEmpty())
        return FirstId;
    const int m = largestId(list);
    if (m + 1 <= DrawnIdLimit)
        return m + 1;
    // Draws stay below 50000, so the largest id does not move and later calls also draw for as
    // long as that record exists. The loop ends only if some id from 1 to 49999 is free.
    QSet<int> used;
    for (const Record &r : list)
        used.insert(r.ID);
    QRandomGenerator rng(quint32(std::max(0, QTime::currentTime().msecsSinceStartOfDay())));
    for (;;) {
        const int r = int(rng.bounded(FirstId));
        // Zero is rejected because lookups such as isPlanNameUsed, isSourceUsed and loadPlanFromDb
        // read it as "no plan".
        if (r != 0 && !used.contains(r))
            return r;
    }
}

// Push rows: one past max(50000, largest), no upper bound.
template <class Record>
int nextPushId(const QList<Record> &list)
{
    return std::max(FirstId, largestId(list)) + 1;
}

// Keeps the order of the remaining records, which matters for sources: findPlanForAlarm takes the
// first match.
template <class Record, class Pred>
void removeIf(QList<Record> &list, Pred pred)
{
    list.erase(std::remove_if(list.begin(), list.end(), pred), list.end());
}

} // namespace

// Leaves addTvWallTask empty, because that link needs the push thread; startAlarmSide fills it in
// once the thread exists.
EventPlanLinks EventPlanLinks::defaults()
{
    EventPlanLinks l;
    l.getDevice = [](int id, DeviceDBInfo &out) { return CDevManager::instance()->getDevice(id, out); };
    l.channelName = [](int device, int channel, int kind) {
        GroupChannelRecord c;
        return CDevManager::instance()->getChannel(device, channel, kind, c) ? c.name : QString();
    };
    l.setDecoderSplit = [](int count, int decoder) { EventPlanBridge::instance()->setDecoderSplit(count, decoder); };
    l.startDecodePolling = [](void *block, int decoder) {
        EventPlanBridge::instance()->startDecodePolling(block, decoder);
    };
    l.wallOfDecoder = [](int decoder) {
        // Starts at 0 so that a lookup which writes nothing reports "no wall".
        int wall = 0;
        TvWallManage::instance()->getTvWallOfDecoder(decoder, wall);
        return wall;
    };
    l.weekday = &WeeklySchedule::today;
    // Asks the registry at the time of the call, so the feed may appear or go away after the links
    // were built.
    l.resyncWallScenes = [] {
        if (DecoderSceneFeed *feed = PageRegistry::instance().decoderSceneFeed())
            feed->announceScenesMoved();
    };
    return l;
}

// Opening must come before loading, since loadAll returns at once on a closed database. The bridge
// signal is connected for any instance, including one built directly with its own links, whereas
// alarms and the push thread wait for startAlarmSide.
EventPlanManage::EventPlanManage(const QString &fileName, EventPlanLinks links)
    : m_links(std::move(links)),
      m_conn(QStringLiteral("EPDB"), fileName.isEmpty() ? QStringLiteral("db_eventplan.db") : fileName,
             StoreConnection::PerObject)
{
    receiveAlways = 0;
    connect(EventPlanBridge::instance(), &EventPlanBridge::decoderAnswered, this,
            &EventPlanManage::onSlotReceiveNoticeFunc);
    openDatabase();
    loadAll();
    // Read once, here: a factory set by setPopupFactory after construction has no effect on this
    // instance.
    if (g_popupFactory)
        m_popup.reset(g_popupFactory());
}

// existingInstance keeps teardown from creating a message centre just to leave it. The listener
// goes first so that no new alarm is delivered, then the thread, which holds a pointer to this
// object, is told to stop while the members still exist. g_instance is cleared only by the shared
// instance, not by one built separately.
EventPlanManage::~EventPlanManage()
{
    if (MessageCenter *centre = MessageCenter::existingInstance())
        centre->removeListener(this);
    if (m_thread)
        m_thread->stopThread();
    if (g_instance == this)
        g_instance = nullptr;
}

EventPlanManage *EventPlanManage::instance()
{
    if (!g_instance) {
        // The pointer is set before startAlarmSide runs, so anything called from there that asks
        // for instance() finds this object instead of building a second one. Nothing here locks,
        // so the first call must not race with another.
        g_instance = new EventPlanManage;
        g_instance->startAlarmSide();
    }
    return g_instance;
}

EventPlanManage *EventPlanManage::existingInstance()
{
    return g_instance;
}

void EventPlanManage::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

void EventPlanManage::setPopupFactory(std::function<PlanAlarmPopup *()> factory)
{
    g_popupFactory = std::move(factory);
}

void EventPlanManage::startAlarmSide()
{
    MessageCenter::instance()->addListener(this);
    m_thread = new TvWallPushLinkAlarmThread(this);
    TvWallPushLinkAlarmThread *thread = m_thread;
    // A link supplied by the caller is kept, which lets a fake record the tasks. The default
    // captures the thread pointer rather than this object, and it is in place before the thread
    // starts.
    if (!m_links.addTvWallTask) {
        m_links.addTvWallTask = [thread](int level, int wall, int dwell, const QList<int> &keys) {
            thread->addTask(level, wall, dwell, keys);
        };
    }
    thread->start(QThread::currentThread()->priority());
}

void EventPlanManage::onSlotReceiveNoticeFunc(const DecoderNoticeView &view)
{
    // Whatever the result: the pages show what the decoder now holds.
    const bool pollingAnswered =
        view.code() == LogicCode::DecodePolling && view.pollingOperation() == StartPollingOperation;
    // Only the answer to a start of polling counts; answers to a split or to other polling
    // operations are ignored, as the pages need to read the scenes again once the sources have
    // been set.
    if (pollingAnswered && m_links.resyncWallScenes)
        m_links.resyncWallScenes();
}

// Has no effect until startAlarmSide has created the thread.
void EventPlanManage::setTvWallPushClock(std::function<qint64()> nowSeconds)
{
    if (m_thread)
        m_thread->setClock(std::move(nowSeconds));
}

// Returns 0 when open, 1 when the file cannot be opened, and a negative position when a catalogue
// statement fails: the third one failing gives -3. The statements run at each opening, so they
// must succeed on a database that already has its tables.
int EventPlanManage::openDatabase()
{
    if (m_conn.isOpen())
        return 0;
    if (!m_conn.open())
        return 1;
    const std::vector<const char *> &tables = StoreCatalogue::statements("db_eventplan.db");
    for (int i = 0; i < int(tables.size()); ++i) {
        if (!SqlStatement::exec(m_conn.db(), QString::fromLatin1(tables[i]), {}, "EventPlanManage::openDatabase"))
            return -(i + 1);
    }
    return 0;
}

// Reads columns by position, so the order here, in the tables and in the insert statements must
// match. It appends without clearing, so a second call would double the lists. A failed query
// leaves its own list empty and the others still load.
void EventPlanManage::loadAll()
{
    if (!m_conn.isOpen())
        return;
    QSqlQuery q(m_conn.db());
    if (SqlStatement::exec(q, QStringLiteral("select * from EventPlan"), {}, "EventPlanManage::loadAll")) {
        while (q.next()) {
            EventPlanRecord p;
            std::memset(p.Name, 0, sizeof(p.Name));
            p.ID = q.value(0).toInt();
            Utf8Text::copy(p.Name, q.value(1).toString());
            p.AlarmType = q.value(2).toInt();
            p.Level = q.value(3).toInt();
            // copyBlob does not touch what lies beyond a short blob, so the schedule is cleared
            // first.
            std::memset(p.Time, 0, sizeof(p.Time));
            copyBlob(p.Time, sizeof(p.Time), q.value(4).toByteArray());
            p.Active = q.value(5).toInt();
            Utf8Text::copy(p.Description, q.value(6).toString());
            m_plans.append(p);
        }
    }
    if (SqlStatement::exec(q, QStringLiteral("select * from EPChannel"), {}, "EventPlanManage::loadAll")) {
        while (q.next()) {
            EPChannelRecord s;
            s.ID = q.value(0).toInt();
            s.parentSN = q.value(1).toInt();
            s.ChannelId = q.value(2).toInt();
            s.DeviceId = q.value(3).toInt();
            s.Num = q.value(4).toInt();
            s.AlarmType = q.value(5).toInt();
            copyBlob(s.LinkOut, sizeof(s.LinkOut), q.value(6).toByteArray());
            copyBlob(s.Times, sizeof(s.Times), q.value(7).toByteArray());
            m_sources.append(s);
        }
    }
    if (SqlStatement::exec(q, QStringLiteral("select * from EPLinkChannel"), {}, "EventPlanManage::loadAll")) {
        while (q.next()) {
            EPLinkChannelRecord l;
            l.ID = q.value(0).toInt();
            l.parentSN = q.value(1).toInt();
            l.ChannelId = q.value(2).toInt();
            l.DeviceId = q.value(3).toInt();
            l.Num = q.value(4).toInt();
            l.Link = q.value(5).toInt();
            m_linkChannels.append(l);
        }
    }
    if (SqlStatement::exec(q, QStringLiteral("select * from EPLinkSlave"), {}, "EventPlanManage::loadAll")) {
        while (q.next()) {
            EPLinkSlaveRecord s;
            s.ID = q.value(0).toInt();
            s.PID = q.value(1).toInt();
            s.ChannelId = q.value(2).toInt();
            s.DeviceId = q.value(3).toInt();
            copyBlob(s.SlaveId, sizeof(s.SlaveId), q.value(4).toByteArray());
            m_slaves.append(s);
        }
    }
    if (SqlStatement::exec(q, QStringLiteral("select * from EPLinkTv"), {}, "EventPlanManage::loadAll")) {
        while (q.next()) {
            EPLinkTvRecord t;
            t.ID = q.value(0).toInt();
            t.PID = q.value(1).toInt();
            t.ChannelId = q.value(2).toInt();
            t.DeviceId = q.value(3).toInt();
            copyBlob(t.TvId, sizeof(t.TvId), q.value(4).toByteArray());
            copyBlob(t.Time, sizeof(t.Time), q.value(5).toByteArray());
            m_tvs.append(t);
        }
    }
}

// ---- Plans (read) ------------------------------------------------------------

const EventPlanRecord *EventPlanManage::planById(int planId) const
{
    for (const EventPlanRecord &p : m_plans) {
        if (p.ID == planId)
            return &p;
    }
    return nullptr;
}

// Appends to the caller's list and returns the number of stored plans, not the length of that
// list. An empty store gives -1 rather than 0.
int EventPlanManage::getPlans(QList<EventPlanRecord> &out) const
{
    if (m_plans.isEmpty())
        return -1;
    out.append(m_plans);
    return m_plans.size();
}

// Only the ID of the argument is read. An unknown id gives -1 and leaves the record as it was,
// which startModify relies on to keep the id it has just set.
int EventPlanManage::getPlan(EventPlanRecord &inOut) const
{
    const EventPlanRecord *p = planById(inOut.ID);
    if (!p)
        return -1;
    inOut = *p;
    return 0;
}

// Reads the database instead of m_plans. An id of 0 or a failed query gives -1; when no row has
// the id, the result is 0 and the record is unchanged.
int EventPlanManage::loadPlanFromDb(EventPlanRecord &inOut)
{
    if (inOut.ID == 0)
        return -1;
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q, QStringLiteral("select * from EventPlan where ID=?"), {inOut.ID},
                            "EventPlanManage::loadPlanFromDb"))
        return -1;
    if (q.next()) {
        // reset() wipes the whole record, the id included, so the id is saved and put back.
        const int id = inOut.ID;
        inOut.reset();
        inOut.ID = id;
        Utf8Text::copy(inOut.Name, q.value(1).toString());
        inOut.AlarmType = q.value(2).toInt();
        inOut.Level = q.value(3).toInt();
        copyBlob(inOut.Time, sizeof(inOut.Time), q.value(4).toByteArray());
        inOut.Active = q.value(5).toInt();
        Utf8Text::copy(inOut.Description, q.value(6).toString());
    }
    return 0;
}

// Takes the mutex because another thread may ask while a save swaps the list. Appends to the
// caller's list and returns 0 even when nothing matched.
int EventPlanManage::getPlanChannels(int planId, QList<EPChannelRecord> &out)
{
    QMutexLocker lock(&m_planMutex);
    for (const EPChannelRecord &s : qAsConst(m_sources)) {
        if (s.parentSN == planId)
            out.append(s);
    }
    return 0;
}

// Tells two empty cases apart: -1 when the store has no linked channel at all, 0 when there are
// some but none belong to this plan.
int EventPlanManage::getLinkChannels(int planId, QList<EPLinkChannelRecord> &out) const
{
    if (m_linkChannels.isEmpty())
        return -1;
    int n = 0;
    for (const EPLinkChannelRecord &l : m_linkChannels) {
        if (l.parentSN == planId) {
            out.append(l);
            ++n;
        }
    }
    return n;
}

int EventPlanManage::getPlanLevel(int planId) const
{
    const EventPlanRecord *p = planById(planId);
    return p ? p->Level : -1;
}

// A planId of 0 compares against all plans, as for a new one. Any other id leaves that plan out,
// so it can be saved again under its own name. The comparison is case-sensitive.
bool EventPlanManage::isPlanNameUsed(const QString &name, int planId) const
{
    for (const EventPlanRecord &p : m_plans) {
        if (textOf(p.Name) == name && (planId == 0 || p.ID != planId))
            return true;
    }
    return false;
}

// Looks for the same channel and alarm type in another plan. This matters because an alarm fires
// only the first plan whose source matches.
bool EventPlanManage::isSourceUsed(int channelKey, int alarmType, int excludedPlanId) const
{
    return std::any_of(m_sources.begin(), m_sources.end(), [&](const EPChannelRecord &s) {
        return s.ChannelId == channelKey && s.AlarmType == alarmType
               && (excludedPlanId == 0 || s.parentSN != excludedPlanId);
    });
}

// ---- Plans (write) -------------------------------------------------------------

bool EventPlanManage::insertPlanRow(const EventPlanRecord &p)
{
    // The statement names no columns, so the values must stay in table order, the order in which
    // loadAll reads them.
    return SqlStatement::exec(m_conn.db(), QStringLiteral("insert into EventPlan VALUES(?, ?, ?, ?, ?, ?, ?)"),
                              {p.ID, textOf(p.Name), p.AlarmType, p.Level, bytesOf(p.Time, sizeof(p.Time)),
                               p.Active, textOf(p.Description)},
                              "EventPlan_DB_error");
}

bool EventPlanManage::insertSourceRow(const EPChannelRecord &s)
{
    return SqlStatement::exec(m_conn.db(), QStringLiteral("insert into EPChannel VALUES(?, ?, ?, ?, ?, ?, ?, ?)"),
                              {s.ID, s.parentSN, s.ChannelId, s.DeviceId, s.Num, s.AlarmType,
                               reservedBlob(s.LinkOut), reservedBlob(s.Times)},
                              "EventPlan_DB_error");
}

bool EventPlanManage::insertLinkRow(const EPLinkChannelRecord &l)
{
    return SqlStatement::exec(m_conn.db(), QStringLiteral("insert into EPLinkChannel VALUES(?, ?, ?, ?, ?, ?)"),
                              {l.ID, l.parentSN, l.ChannelId, l.DeviceId, l.Num, l.Link}, "EventPlan_DB_error");
}

bool EventPlanManage::insertSlaveRow(const EPLinkSlaveRecord &s)
{
    return SqlStatement::exec(m_conn.db(), QStringLiteral("insert into EPLinkSlave VALUES(?, ?, ?, ?, ?)"),
                              {s.ID, s.PID, s.ChannelId, s.DeviceId, bytesOf(s.SlaveId, TargetBlobBytes)},
                              "EventPlan_DB_error");
}

bool EventPlanManage::insertTvRow(const EPLinkTvRecord &t)
{
    return SqlStatement::exec(m_conn.db(), QStringLiteral("insert into EPLinkTv VALUES(?, ?, ?, ?, ?, ?)"),
                              {t.ID, t.PID, t.ChannelId, t.DeviceId, bytesOf(t.TvId, TargetBlobBytes),
                               bytesOf(t.Time, TargetBlobBytes)},
                              "EventPlan_DB_error");
}

// Removes a plan's sources, links and pushes but not the plan row itself, and stops at the first
// failure. Callers run it inside a transaction so that a partial delete is undone.
bool EventPlanManage::deleteByPlan(int planId)
{
    QSqlQuery q(m_conn.db());
    return SqlStatement::exec(q, QStringLiteral("delete from EPChannel where parentSN=?"), {planId}, "EventPlanManage")
        && SqlStatement::exec(q, QStringLiteral("delete from EPLinkChannel where parentSN=?"), {planId},
                              "EventPlanManage")
        && SqlStatement::exec(q, QStringLiteral("delete from EPLinkSlave where PID=?"), {planId}, "EventPlanManage")
        && SqlStatement::exec(q, QStringLiteral("delete from EPLinkTv where PID=?"), {planId}, "EventPlanManage");
}

// Writes the edit lists under new ids and adds each row to the working lists as it goes. The next
// id is drawn from the grown list, so two sources in an empty store get 50000 and 50001. On
// failure both the lists and the transaction are half done, and the caller must drop them.
bool EventPlanManage::insertEditLists(int planId, bool deviceFromKey, StoreLists &lists)
{
    // Loops over copies, so the edit lists keep their own ids and a failed save can be repeated.
    // Sources and linked channels must already carry the plan id in parentSN; only push rows have
    // theirs set here.
    for (EPChannelRecord s : qAsConst(m_editSources)) {
        s.ID = drawId(lists.sources);
        if (!insertSourceRow(s))
            return false;
        lists.sources.append(s);
    }
    for (EPLinkChannelRecord l : qAsConst(m_editLinks)) {
        l.ID = drawId(lists.links);
        if (!insertLinkRow(l))
            return false;
        lists.links.append(l);
    }
    for (EPLinkSlaveRecord s : qAsConst(m_editSlaves)) {
        s.ID = nextPushId(lists.slaves);
        s.PID = planId;
        // Takes the device from the channel key by integer division: key 120003 gives device 12.
        // Without the flag, the row keeps the device id it has.
        if (deviceFromKey)
            s.DeviceId = s.ChannelId / 10000;
        if (!insertSlaveRow(s))
            return false;
        lists.slaves.append(s);
    }
    for (EPLinkTvRecord t : qAsConst(m_editTvs)) {
        t.ID = nextPushId(lists.tvs);
        t.PID = planId;
        if (deviceFromKey)
            t.DeviceId = t.ChannelId / 10000;
        if (!insertTvRow(t))
            return false;
        lists.tvs.append(t);
    }
    return true;
}

// Must follow a successful commit. Swapping keeps the locked section short: the old sources end up
// in the caller's lists and are freed after the mutex has been released.
void EventPlanManage::adopt(StoreLists &lists)
{
    {
        QMutexLocker lock(&m_planMutex);
        m_sources.swap(lists.sources);
    }
    m_plans.swap(lists.plans);
    m_linkChannels.swap(lists.links);
    m_slaves.swap(lists.slaves);
    m_tvs.swap(lists.tvs);
}

// The edit plan needs its id beforehand, from getEditPlanId, since the row is written with
// whatever id it holds. The edit state is cleared only on success, so after a failure the user's
// input is still there for another try.
bool EventPlanManage::addPlan()
{
    // Built aside and swapped in after the commit, so a failure changes nothing.
    StoreLists lists{m_plans, m_sources, m_linkChannels, m_slaves, m_tvs};
    {
        SqlTransaction tx(m_conn.db());
        if (!tx.isActive() || !insertPlanRow(m_edit))
            return false;
        lists.plans.append(m_edit);
        if (!insertEditLists(m_edit.ID, true, lists))
            return false;
        if (!tx.commit())
            return false;
    }
    adopt(lists);
    resetEditState();
    return true;
}

bool EventPlanManage::modifyPlan()
{
    const int id = m_edit.ID;
    StoreLists lists{m_plans, m_sources, m_linkChannels, m_slaves, m_tvs};
    for (EventPlanRecord &p : lists.plans) {
        if (p.ID == id) {
            p = m_edit;
            break;
        }
    }
    // The plan's old rows leave the copies before new ids are drawn. With sources 50000 and 50001
    // in this plan and 50002 in another, the two rewritten ones become 50003 and 50004, so ids of
    // child rows do not survive a modification.
    removeIf(lists.sources, [id](const EPChannelRecord &s) { return s.parentSN == id; });
    removeIf(lists.links, [id](const EPLinkChannelRecord &l) { return l.parentSN == id; });
    removeIf(lists.slaves, [id](const EPLinkSlaveRecord &s) { return s.PID == id; });
    removeIf(lists.tvs, [id](const EPLinkTvRecord &t) { return t.PID == id; });
    {
        const EventPlanRecord &p = m_edit;
        SqlTransaction tx(m_conn.db());
        if (!tx.isActive()
            || !SqlStatement::exec(m_conn.db(),
                                   QStringLiteral("update EventPlan SET Name=?, AlarmType=?, Level=?,Time=?, "
                                                  "Active=?, Description=? where ID=?"),
                                   {textOf(p.Name), p.AlarmType, p.Level, bytesOf(p.Time, sizeof(p.Time)), p.Active,
                                    textOf(p.Description), p.ID},
                                   "EventPlan_DB_error")
            || !deleteByPlan(id))
            return false;
        // Runs after deleteByPlan, which would otherwise remove the new rows together with the old
        // ones.
        if (!insertEditLists(id, false, lists))
            return false;
        if (!tx.commit())
            return false;
    }
    adopt(lists);
    resetEditState();
    m_editMode = EditSaved;
    return true;
}

// Called once the delete has been committed. Only m_sources is changed under the mutex, because
// getAlarmLevel and getPlanChannels walk that list under it.
void EventPlanManage::removePlanFromMemory(int planId)
{
    for (int i = 0; i < m_plans.size(); ++i) {
        if (m_plans.at(i).ID == planId) {
            m_plans.removeAt(i);
            break;
        }
    }
    removeIf(m_linkChannels, [planId](const EPLinkChannelRecord &l) { return l.parentSN == planId; });
    {
        QMutexLocker lock(&m_planMutex);
        removeIf(m_sources, [planId](const EPChannelRecord &s) { return s.parentSN == planId; });
    }
    removeIf(m_slaves, [planId](const EPLinkSlaveRecord &s) { return s.PID == planId; });
    removeIf(m_tvs, [planId](const EPLinkTvRecord &t) { return t.PID == planId; });
}

int EventPlanManage::deletePlan(int planId)
{
    {
        // Rolled back on any failure: no transaction stays open.
        SqlTransaction tx(m_conn.db());
        // The commit is part of the same chain, so a failed commit also returns before the memory
        // lists are touched.
        if (!tx.isActive() || !deleteByPlan(planId)
            || !SqlStatement::exec(m_conn.db(), QStringLiteral("delete from EventPlan where ID=?"), {planId},
                                   "EventPlanManage::deletePlan")
            || !tx.commit())
            return -1;
    }
    removePlanFromMemory(planId);
    return 0;
}

bool EventPlanManage::setPlanActive(int planId, bool active)
{
    const EventPlanRecord *found = planById(planId);
    if (!found)
        return false;
    // Works on a copy, so a failed update leaves the stored plan with its old flag and memory
    // still agrees with the database.
    EventPlanRecord p = *found;
    p.Active = active ? 1 : 0;
    if (!SqlStatement::exec(m_conn.db(),
                            QStringLiteral("update EventPlan SET Name=?, AlarmType=?, Level=?,Time=?, Active=?, "
                                           "Description=? where ID=?"),
                            {textOf(p.Name), p.AlarmType, p.Level, bytesOf(p.Time, sizeof(p.Time)), p.Active,
                             textOf(p.Description), p.ID},
                            "EventPlanManage::setPlanActive"))
        return false;
    for (EventPlanRecord &m : m_plans) {
        if (m.ID == planId)
            m.Active = p.Active;
    }
    return true;
}

// Sources and linked channels are found by device id, pushes by the keys of the device's channels.
// Plans stay even when they lose their last source. Push rows that name the device as a target
// stay too; the push methods skip targets that getDevice does not find.
bool EventPlanManage::removeDevice(int deviceId, int channelCount)
{
    // Channels from 1000 on have no key of their own (theirs would name the
    // next device's channels, whose pushes stay).
    const QList<int> named = ChannelKey::keysOfChannels(deviceId, channelCount, VideoChannel);
    // For a device with 1200 channels, keys exist for 999 of them, and the warning says "from 1000
    // on".
    if (named.size() < channelCount)
        qWarning() << "EventPlanManage: pushes of device" << deviceId << "kept for its channels from"
                   << named.size() + 1 << "on: no key names them";
    const QSet<int> keys(named.begin(), named.end());
    {
        SqlTransaction tx(m_conn.db());
        if (!tx.isActive())
            return false;
        QSqlQuery q(m_conn.db());
        if (!SqlStatement::exec(q, QStringLiteral("delete from EPChannel where DeviceId=?"), {deviceId},
                                "EventPlanManage::removeDevice")
            || !SqlStatement::exec(q, QStringLiteral("delete from EPLinkChannel where DeviceId=?"), {deviceId},
                                   "EventPlanManage::removeDevice"))
            return false;
        for (int key : qAsConst(keys)) {
            if (!SqlStatement::exec(q, QStringLiteral("delete from EPLinkSlave where ChannelId=?"), {key},
                                    "EventPlanManage::removeDevice")
                || !SqlStatement::exec(q, QStringLiteral("delete from EPLinkTv where ChannelId=?"), {key},
                                       "EventPlanManage::removeDevice"))
                return false;
        }
        if (!tx.commit())
            return false;
    }
    {
        QMutexLocker lock(&m_planMutex);
        removeIf(m_sources, [deviceId](const EPChannelRecord &s) { return s.DeviceId == deviceId; });
    }
    removeIf(m_linkChannels, [deviceId](const EPLinkChannelRecord &l) { return l.DeviceId == deviceId; });
    removeIf(m_slaves, [&keys](const EPLinkSlaveRecord &s) { return keys.contains(s.ChannelId); });
    removeIf(m_tvs, [&keys](const EPLinkTvRecord &t) { return keys.contains(t.ChannelId); });
    return true;
}

// ---- Edit state ------------------------------------------------------------------

void EventPlanManage::resetEditState()
{
    // Leaves m_editMode alone; callers set the mode themselves.
    m_edit.reset();
    m_editSources.clear();
    m_editLinks.clear();
    m_editSlaves.clear();
    m_editTvs.clear();
}

// The reset must come first, because the getters append and would mix in rows of the previously
// edited plan. The id is set before getPlan, which searches by it. The edit lists are copies, so
// editing leaves the store untouched until modifyPlan.
void EventPlanManage::startModify(int planId)
{
    m_editMode = EditModifying;
    resetEditState();
    m_edit.ID = planId;
    getPlan(m_edit);
    getPlanChannels(planId, m_editSources);
    getLinkChannels(planId, m_editLinks);
    for (const EPLinkSlaveRecord &s : qAsConst(m_slaves)) {
        if (s.PID == planId)
            m_editSlaves.append(s);
    }
    for (const EPLinkTvRecord &t : qAsConst(m_tvs)) {
        if (t.PID == planId)
            m_editTvs.append(t);
    }
}

// An id of -1 means none has been given yet. The first call draws one and keeps it, so later calls
// return the same number and child rows can refer to it before the plan is saved.
int EventPlanManage::getEditPlanId()
{
    if (m_edit.ID == -1)
        m_edit.ID = newPlanId();
    return m_edit.ID;
}

void EventPlanManage::getEditPlan(EventPlanRecord &out)
{
    getEditPlanId();
    out = m_edit;
}

QByteArray EventPlanManage::getEditSchedule() const
{
    return bytesOf(m_edit.Time, sizeof(m_edit.Time));
}

// Takes the raw bytes of the schedule table. A shorter table leaves the rest zero, a longer one is
// cut to the size of the field.
void EventPlanManage::setEditSchedule(const QByteArray &table)
{
    std::memset(m_edit.Time, 0, sizeof(m_edit.Time));
    copyBlob(m_edit.Time, sizeof(m_edit.Time), table);
}

bool EventPlanManage::getEditSlave(int channelKey, EPLinkSlaveRecord &out) const
{
    for (const EPLinkSlaveRecord &s : m_editSlaves) {
        if (s.ChannelId == channelKey) {
            out = s;
            return true;
        }
    }
    return false;
}

bool EventPlanManage::getEditTv(int channelKey, EPLinkTvRecord &out) const
{
    for (const EPLinkTvRecord &t : m_editTvs) {
        if (t.ChannelId == channelKey) {
            out = t;
            return true;
        }
    }
    return false;
}

// Replaces the channel's whole target list, creating its row if needed. Free slots become 0, which
// the push code reads as "no target", and targets beyond PushTargetSlots are dropped.
void EventPlanManage::setEditSlaveTargets(int channelKey, const QList<int> &targets)
{
    auto it = std::find_if(m_editSlaves.begin(), m_editSlaves.end(),
                           [channelKey](const EPLinkSlaveRecord &s) { return s.ChannelId == channelKey; });
    if (it == m_editSlaves.end()) {
        EPLinkSlaveRecord fresh;
        fresh.ChannelId = channelKey;
        m_editSlaves.append(fresh);
        // Appending may move the list's storage, so the iterator is taken again instead of reusing
        // the old one.
        it = m_editSlaves.end() - 1;
    }
    std::fill(std::begin(it->SlaveId), std::end(it->SlaveId), 0);
    for (int i = 0; i < std::min(int(PushTargetSlots), int(targets.size())); ++i)
        it->SlaveId[i] = targets.at(i);
}

void EventPlanManage::setEditTvTargets(int channelKey, const QList<int> &decoders, const QList<int> &dwellSeconds)
{
    auto it = std::find_if(m_editTvs.begin(), m_editTvs.end(),
                           [channelKey](const EPLinkTvRecord &t) { return t.ChannelId == channelKey; });
    if (it == m_editTvs.end()) {
        EPLinkTvRecord fresh;
        fresh.ChannelId = channelKey;
        m_editTvs.append(fresh);
        it = m_editTvs.end() - 1;
    }
    std::fill(std::begin(it->TvId), std::end(it->TvId), 0);
    std::fill(std::begin(it->Time), std::end(it->Time), 0);
    // Decoders and dwell times are paired by position, so the shortest list decides: three
    // decoders with two times give two pairs. Decoders must fill the slots without gaps, as
    // pushToTvWalls stops at the first 0.
    const int n = std::min({int(PushTargetSlots), int(decoders.size()), int(dwellSeconds.size())});
    for (int i = 0; i < n; ++i) {
        it->TvId[i] = decoders.at(i);
        it->Time[i] = dwellSeconds.at(i);
    }
}

void EventPlanManage::removeEditSlave(int channelKey)
{
    for (int i = 0; i < m_editSlaves.size(); ++i) {
        if (m_editSlaves.at(i).ChannelId == channelKey) {
            m_editSlaves.removeAt(i);
            return;
        }
    }
}

void EventPlanManage::removeEditTv(int channelKey)
{
    for (int i = 0; i < m_editTvs.size(); ++i) {
        if (m_editTvs.at(i).ChannelId == channelKey) {
            m_editTvs.removeAt(i);
            return;
        }
    }
}

// Reserves nothing: until a row with the id is in the store, the next call can return the same
// number. The same holds for source and linked-channel ids.
int EventPlanManage::newPlanId() const
{
    return drawId(m_plans);
}

int EventPlanManage::newSourceId() const
{
    return drawId(m_sources);
}

int EventPlanManage::newLinkChannelId() const
{
    return drawId(m_linkChannels);
}

// ---- Alarms ------------------------------------------------------------------------

void EventPlanManage::dispatchMessage(void *notice)
{
    // Expects a DEVICENOTICE behind the pointer, because the cast cannot check it. A null notice
    // is ignored.
    if (!notice)
        return;
    const AlarmNoticeView alarm(*static_cast<const DEVICENOTICE *>(notice));
    handleAlarm(alarm.deviceId(), alarm.channel(), alarm.alarmType(), alarm.timeText());
}

void EventPlanManage::handleAlarm(int deviceId, int channel, int alarmType, const QString &timeText)
{
    const int planId = findPlanForAlarm(deviceId, channel, alarmType);
    if (planId == -1)
        return;
    const EventPlanRecord *plan = planById(planId);
    // Ends the search for this alarm: another plan with the same source is not tried when the
    // first match is inactive.
    if (plan && plan->Active == 0)
        return;
    // The time of day comes from the notice, not from the clock, while the weekday is the current
    // one. A source whose plan record is missing also stops here, since isInSchedule gives false
    // for an unknown plan.
    if (!isInSchedule(planId, WeeklySchedule::minuteOfTimeText(timeText)))
        return;
    pushToSlaves(planId);
    pushToTvWalls(planId, plan ? plan->Level : 0);
    const bool linked = std::any_of(m_linkChannels.begin(), m_linkChannels.end(),
                                    [planId](const EPLinkChannelRecord &l) { return l.parentSN == planId; });
    // The popup appears only for plans with linked channels; the pushes above go out either way.
    if (linked && m_popup) {
        const QString name = m_links.channelName ? m_links.channelName(deviceId, channel, VideoChannel) : QString();
        m_popup->showPlanAlarm(planId, timeText, alarmType, name);
    }
}

// The first matching source decides, so one alarm fires at most one plan. A device going offline
// concerns no single channel, hence the channel is compared only for other alarm types.
int EventPlanManage::findPlanForAlarm(int deviceId, int channel, int alarmType) const
{
    for (const EPChannelRecord &s : m_sources) {
        if (s.DeviceId == deviceId && s.AlarmType == alarmType
            && (alarmType == AlarmType::DeviceOffline || s.Num == channel))
            return s.parentSN;
    }
    return -1;
}

bool EventPlanManage::isInSchedule(int planId, int minuteOfDay) const
{
    const EventPlanRecord *p = planById(planId);
    if (!p)
        return false;
    const int weekday = m_links.weekday ? m_links.weekday() : WeeklySchedule::today();
    // The schedule is armed in quarter hours: 13:50 is minute 830, and 830 / 15 gives slot 55.
    return WeeklySchedule::isArmed(p->Time, weekday, minuteOfDay / 15);
}

// Builds one window with one source for each key, up to MaxWindows, and drops further keys. The
// caller owns the returned block and must either hand it to startDecodePolling or release it with
// FreeBlock; null means the allocation failed.
void *EventPlanManage::buildPollingRecord(const QList<int> &channelKeys, int dwellSeconds, int linkageMark)
{
    auto *record = static_cast<DecodePollingData *>(LogicBlock::AllocBlock(sizeof(DecodePollingData)));
    if (!record)
        return nullptr;
    const int count = std::min(int(DecodePollingData::MaxWindows), int(channelKeys.size()));
    record->windowCount = count;
    for (int k = 0; k < count; ++k) {
        int device = 0, channel = 0, kind = 0;
        ChannelKey::SplitChannelKey(channelKeys.at(k), &device, &channel, &kind);
        TvWallWindowInfo &w = record->windows[k];
        w.window = k;
        w.sourceCount = 1;
        TvWallWindowSource &src = w.sources[0];
        // Keys count channels from 1 and the decoder source from 0, so channel 3 is sent as 2.
        src.channel = channel - 1;
        src.streamType = 0;
        src.dwellSeconds = dwellSeconds;
        DeviceDBInfo dev;
        // For a device the directory does not know, the window remains but its address and login
        // are not filled in. qstrncpy cuts long text and ends it with a zero byte.
        if (m_links.getDevice && m_links.getDevice(device, dev)) {
            const QByteArray address = dev.ip.toLocal8Bit();
            qstrncpy(src.address, address.constData(), sizeof(src.address));
            src.port = dev.port;
            qstrncpy(src.user, dev.user.toLocal8Bit().constData(), sizeof(src.user));
            qstrncpy(src.password, dev.passwd.toLocal8Bit().constData(), sizeof(src.password));
        }
        w.linkageMark = linkageMark;
    }
    return record;
}

// Collects the plan's distinct targets first, so a decoder shared by several of its channels is
// started once for this alarm.
void EventPlanManage::pushToSlaves(int planId)
{
    QList<int> targets;
    for (const EPLinkSlaveRecord &s : qAsConst(m_slaves)) {
        if (s.PID != planId)
            continue;
        for (int id : s.SlaveId) {
            if (id != 0 && !targets.contains(id))
                targets.append(id);
        }
    }
    for (int target : qAsConst(targets)) {
        DeviceDBInfo dev;
        if (!m_links.getDevice || !m_links.getDevice(target, dev)
            || !dev.devstyle.startsWith(QLatin1String("KQ_DCM_5514")))
            continue;
        // Every channel any plan pushes to this target gets a window.
        QList<int> sources;
        // Goes through the rows of all plans. If plan A sends key 10001 to decoder 7 and plan B
        // sends key 20001 there, an alarm of A starts both channels in two windows.
        for (const EPLinkSlaveRecord &s : qAsConst(m_slaves)) {
            for (int id : s.SlaveId) {
                if (id == target)
                    sources.append(s.ChannelId);
            }
        }
        // Uses the same cap as buildPollingRecord, so the split requested below matches the
        // windowCount in the record.
        const int count = std::min(int(DecodePollingData::MaxWindows), int(sources.size()));
        void *record = buildPollingRecord(sources, SubStationPushDwell, 1);
        if (!record)
            continue;
        // The split is requested before polling starts, so the windows are set up when their
        // sources arrive. Without a polling link nobody takes the block over, so it is freed here.
        if (m_links.setDecoderSplit)
            m_links.setDecoderSplit(count, target);
        if (m_links.startDecodePolling)
            m_links.startDecodePolling(record, target);
        else
            LogicBlock::FreeBlock(record);
    }
}

void EventPlanManage::pushToTvWalls(int planId, int level)
{
    // Iterates over a copy, which stays valid if a link call leads to a change of m_tvs. Qt shares
    // the data until then, so the copy costs little.
    const QList<EPLinkTvRecord> rows = m_tvs;
    for (const EPLinkTvRecord &row : rows) {
        if (row.PID != planId)
            continue;
        for (int i = 0; i < PushTargetSlots && row.TvId[i] != 0; ++i) {
            const int decoder = row.TvId[i];
            DeviceDBInfo dev;
            if (!m_links.getDevice || !m_links.getDevice(decoder, dev))
                continue;
            // The model decides the route. This family is queued for the push thread with the
            // plan's level and the row's own dwell; the other is started directly with a single
            // window and the fixed dwell. Other models are passed over.
            if (dev.devstyle.startsWith(QLatin1String("DCM2207"))) {
                const int wall = m_links.wallOfDecoder ? m_links.wallOfDecoder(decoder) : 0;
                if (m_links.addTvWallTask)
                    m_links.addTvWallTask(level, wall, row.Time[i], {row.ChannelId});
            } else if (dev.devstyle.startsWith(QLatin1String("KQ_DCM_5514"))) {
                void *record = buildPollingRecord({row.ChannelId}, TvWallPushDwell, 0);
                if (!record)
                    continue;
                if (m_links.setDecoderSplit)
                    m_links.setDecoderSplit(1, decoder);
                if (m_links.startDecodePolling)
                    m_links.startDecodePolling(record, decoder);
                else
                    LogicBlock::FreeBlock(record);
            }
        }
    }
}

// Gives the level of the first matching source's plan without looking at its active flag or
// schedule, and -1 when nothing matches. Unlike findPlanForAlarm, it also ignores the channel for
// the alarm type two above DeviceOffline. The mutex is released before the plan lookup, so it
// covers only the walk over the sources.
int EventPlanManage::getAlarmLevel(int alarmType, int deviceId, int channel)
{
    int planId = -1;
    {
        QMutexLocker lock(&m_planMutex);
        const bool byDevice = alarmType == AlarmType::DeviceOffline || alarmType == AlarmType::DeviceOffline + 2;
        for (const EPChannelRecord &s : qAsConst(m_sources)) {
            if (s.AlarmType == alarmType && s.DeviceId == deviceId && (byDevice || s.Num == channel)) {
                planId = s.parentSN;
                break;
            }
        }
    }
    return planId == -1 ? -1 : getPlanLevel(planId);
}

// ---- TV-wall pages -------------------------------------------------------------------------

void EventPlanManage::notifyTvWallWindow(int decoderId, const QString &screenId, int windowId)
{
    // Without startAlarmSide there is no thread and so no task to clear; the call then does
    // nothing.
    if (m_thread)
        m_thread->clearTaskList(decoderId, screenId, windowId);
}

void EventPlanManage::clearTvWallPushTasks()
{
    if (m_thread)
        m_thread->clearWindows();
}

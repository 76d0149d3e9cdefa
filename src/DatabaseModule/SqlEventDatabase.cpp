/*
 * Keeps alarm records and their media rows in an SQLite store, searches and pages through them,
 * and removes media files once their rows go. One shared instance works on its own connection,
 * while storeAlarmBatch() writes through a separate thread gate; both use the same insert code. A
 * count is remembered per search, and a later page uses that count, known row places and block
 * counts to start reading near its rows instead of at the newest one. Deletes and updates drop
 * those remembered places. Rows from deleteAlarmMedia() pass through a pending queue guarded by a
 * mutex, and file removal checks the path against the media folders. On release the order matters:
 * removals first, then the background walk, then the gate, then the instance.
 */
#include "SqlEventDatabase.h"

#include "AlarmBlockCounts.h"
#include "AlarmListComplement.h"
#include "AlarmListCounts.h"
#include "AlarmSearchCount.h"
#include "AlarmSearchStatement.h"
#include "RecordArrayQuery.h"
#include "SqlConditions.h"
#include "SqlRowReader.h"
#include "SqlStatement.h"
#include "SqlTransaction.h"
#include "StoreBusyWait.h"
#include "StoreCatalogue.h"
#include "StoreSchema.h"
#include "Utf8Text.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <new>
#include <numeric>
#include <vector>

// Set by instance() and cleared by releaseStore(), so the next instance() call after a release
// opens the store anew.
SqlEventDatabase *SqlEventDatabase::s_instance = nullptr;

namespace {

// A function-local static is built at first use and outlives the instance, so a notifier set once
// stays in force when the store is released and opened again.
SqlEventDatabase::ChangeNotifier &notifier()
{
    static SqlEventDatabase::ChangeNotifier n;
    return n;
}

// A long list's page tests the category's rows one by one: one skipping more
// than this many of its rows from a span's start starts from a block's.
const long long kMostSkipInSpan = 1000;

// The eight placeholders are bound by position in insertAlarmRow(), so a column added here needs
// its bind at the same place there. The handling columns (deal_man, link_info, dealview, favorate,
// marked) are left out and get their values from updateAlarm().
const QString kAlarmInsert = QStringLiteral(
    "insert into table_alarm (alarmtime, alarmtype, alarmsubtype, alarmlevel, dev, chan, dealstate, dealresult) "
    "values (?, ?, ?, ?, ?, ?, ?, ?)");
// Bound by position in insertMediaRow(); both must keep the same column order.
const QString kMediaInsert = QStringLiteral(
    "insert into table_alarm_media (alarmid, devid, alarmtime, picture, video, hispicture) values (?,?,?,?,?,?)");

// Expects a row shaped by alarmRowsOf(): the m_ columns are aliases for the joined media row and
// do not exist in table_alarm itself.
void readAlarm(const SqlRowReader &row, EventDBInfo &e)
{
    e.id = row.toInt("id");
    row.copyText("alarmtime", e.alarmTime);
    e.alarmType = row.toInt("alarmtype");
    e.alarmSubType = row.toInt("alarmsubtype");
    e.alarmLevel = row.toInt("alarmlevel");
    e.dev = row.toInt("dev");
    e.chan = row.toInt("chan"); // stored form, counted from 0
    e.dealState = row.toInt("dealstate");
    e.dealResult = row.toInt("dealresult");
    row.copyText("deal_man", e.dealMan);
    row.copyText("link_info", e.linkInfo);
    row.copyText("dealview", e.dealView);
    e.favorite = row.toInt("favorate");
    e.marked = row.toInt("marked");
    row.copyText("m_picture", e.picture);
    row.copyText("m_hispicture", e.hisPicture);
    row.copyText("m_video", e.video);
    // Here id and alarmId both hold the alarm's id, whereas readMedia() puts the media row's own
    // id in id. Code that passes records on has to know which of the two filled them.
    e.alarmId = e.id;
}

// A media record: its own row id in id, the alarm's id in alarmId.
void readMedia(const SqlRowReader &row, EventDBInfo &e)
{
    e.id = row.toInt("id");
    e.alarmId = row.toInt("alarmid");
    e.dev = row.toInt("devid");
    row.copyText("alarmtime", e.alarmTime);
    row.copyText("picture", e.picture);
    row.copyText("video", e.video);
    row.copyText("hispicture", e.hisPicture);
}

// The field's size is deduced from the array type, so the read is bounded by the field's real
// length. A plain char pointer does not compile here, which keeps a wrong length from slipping in.
template <std::size_t N>
QString text(const char (&field)[N])
{
    return Utf8Text::read(field, N);
}

// A plain text comparison that does not look at the disk, so callers pass cleaned or canonical
// paths. The slash put after the folder matters: with "/a/media", the path "/a/media/x.jpg" is
// inside, while "/a/media2/x.jpg" and the folder itself are not.
bool isInside(const QString &path, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    // A root folder such as "/" already ends in a slash; a second one would match no path.
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.startsWith(base) && path.size() > base.size();
}

// The client's own files, which no alarm record may name for deletion
// whatever folder they lie in: stores and their journals, keys, settings,
// logs, archives and the files kept beside them.
bool isClientFile(const QString &name)
{
    // The file endings count at the end of the name only, ".damaged-" and ".import-old" anywhere
    // in it, and "extractdir-" at its start. So "Store.DB" matches, case being ignored, and
    // "photo.db.jpg" does not.
    static const QRegularExpression own(QStringLiteral(
        "(\\.db|\\.db-journal|\\.db-wal|\\.db-shm|\\.key|\\.ini|\\.log|\\.cfg|\\.part)$"
        "|\\.damaged-|\\.import-(old|new)|^extractdir-"),
        QRegularExpression::CaseInsensitiveOption);
    return own.match(name).hasMatch();
}

// Shared by the instance's connection, the thread gate and keepPlaces(), which have to agree on
// one file.
const char kAlarmFile[] = "db_alarm.db";

} // namespace

// m_removals reaches the store through the two callbacks: one counts a device's rows, the other
// deletes one batch. Both capture this, so they may run only while the instance lives. A failed
// open() still leaves an object behind, with a closed connection that instance() tries again.
SqlEventDatabase::SqlEventDatabase()
    : m_conn(QStringLiteral("sqlite_event"), QLatin1String(kAlarmFile), StoreConnection::Shared)
    , m_removals([this](int deviceId) { return countDeviceAlarmRows(deviceId); },
                 [this](int deviceId, int limit, int waitMs) { return deleteDeviceAlarmRows(deviceId, limit, waitMs); })
    , m_keeper(threadGate())
{
    if (open())
        createTables();
}

// The walk stops before the connection goes. The timers set by queueMediaFiles() have this object
// as their context and do not fire once it is destroyed, so the files they were meant for are
// removed here.
SqlEventDatabase::~SqlEventDatabase()
{
    m_keeper.stop();
    m_conn.release();
    // Files still queued go now rather than stay behind.
    deletePendingFiles();
}

// Creates the store on the first call and reopens a closed connection on later ones. The pointer
// can be returned with the store still closed, which is why the methods test m_conn.isOpen(). It
// must not be kept across a release, since releaseStore() deletes the object.
SqlEventDatabase *SqlEventDatabase::instance()
{
    if (!s_instance) {
        s_instance = new SqlEventDatabase;
    } else if (!s_instance->m_conn.isOpen()) {
        if (s_instance->open())
            s_instance->createTables();
    }
    return s_instance;
}

// Static, so that it outlives the instance: batches go through it without one, and it can be held
// closed while no instance exists.
StoreThreadGate &SqlEventDatabase::threadGate()
{
    static StoreThreadGate gate(QStringLiteral("sqlite_event_thread"), QLatin1String(kAlarmFile));
    return gate;
}

void SqlEventDatabase::release()
{
    // A device removal stops with the batch under way (a batch is one turn
    // of the event loop, so none is half done here); its owner notes what is
    // pending and takes the rest up at the next start.
    const StoreThreadGate::Closed hold = releaseStore(false);
}

// The hold returned by the gate's close() is passed on, so the caller decides how long to keep it
// while the file is replaced. release() lets its own hold go as soon as it returns.
StoreThreadGate::Closed SqlEventDatabase::releaseForReplace()
{
    // A removal begun is ended on the file it began on.
    return releaseStore(true);
}

// Removals are finished first, as their batches need the open connection, and the instance is
// deleted last, after the gate has closed.
StoreThreadGate::Closed SqlEventDatabase::releaseStore(bool finishRemovals)
{
    if (s_instance && finishRemovals)
        s_instance->m_removals.finish();
    // The walk of kept places goes before the gate closes: it would wait
    // at the closed gate for the thread that waits for it.
    if (s_instance)
        s_instance->m_keeper.stop();
    // Closed even when there is no instance, because storeAlarmBatch() can be at work through the
    // gate without one.
    StoreThreadGate::Closed hold = threadGate().close();
    delete s_instance;
    s_instance = nullptr;
    return hold;
}

// Runs on the connection the gate hands in, not on m_conn: a Qt database connection may be used
// only in the thread that created it. The lambda captures just the list, so no instance is needed.
bool SqlEventDatabase::storeAlarmBatch(QList<EventDBInfo> &list)
{
    if (list.isEmpty())
        return false;
    const bool ok = threadGate().run(
        [&list](QSqlDatabase &db) { return insertAlarms(db, list, true, "SqlEventDatabase::storeAlarmBatch"); },
        "SqlEventDatabase::storeAlarmBatch");
    // insertAlarms() leaves the ids alone when it returns early on a closed connection, and the
    // gate may report failure by itself. Clearing them here as well makes an id of 0 a dependable
    // sign that the row was not stored.
    if (!ok) {
        for (EventDBInfo &e : list)
            e.id = 0;
    }
    return ok;
}

// An empty function switches the notices off, since updateAlarm() tests it before calling.
void SqlEventDatabase::setChangeNotifier(ChangeNotifier n)
{
    notifier() = std::move(n);
}

// Remembered places and kept searches hold row ids of the file open until now. They are dropped
// before another file is opened, where the same ids would name other rows.
bool SqlEventDatabase::open(const QString &fileName)
{
    m_places.clear();
    m_kept.clear();
    m_keeper.stop();
    return m_conn.open(fileName);
}

// The tables come from the catalogue entry for db_alarm.db, whatever file name open() was given.
// The block counts are made after the tables, and also when a table statement failed, but the
// result is true only if both steps succeeded.
bool SqlEventDatabase::createTables()
{
    if (!m_conn.isOpen())
        return false;
    const bool made = StoreSchema::create(m_conn.db(), StoreCatalogue::statements("db_alarm.db"),
                                          "SqlEventDatabase::createTables");
    // Made once per file (the start-up upgrade makes them for a large one).
    return AlarmBlockCounts::make(m_conn.db()) && made;
}

// m_mutex guards this list as well as m_pending.
void SqlEventDatabase::setMediaFolders(const QStringList &folders)
{
    QMutexLocker lock(&m_mutex);
    m_mediaFolders = folders;
}

// Returns a copy, so the caller can go through the folders without holding the lock. Code that
// already holds m_mutex should not call this, because a non-recursive QMutex deadlocks when one
// thread takes it twice.
QStringList SqlEventDatabase::mediaFolders() const
{
    QMutexLocker lock(&m_mutex);
    return m_mediaFolders;
}

// Binds in the order of kAlarmInsert. Qt starts again at the first placeholder after an exec(), so
// one prepared query serves a whole list.
bool SqlEventDatabase::insertAlarmRow(QSqlQuery &q, QSqlDatabase &db, const EventDBInfo &e, qint64 *newId)
{
    q.addBindValue(text(e.alarmTime));
    q.addBindValue(e.alarmType);
    q.addBindValue(e.alarmSubType);
    q.addBindValue(e.alarmLevel);
    q.addBindValue(e.dev);
    // Records to be added count channels from 1 and the table from 0, so channel 1 is stored as 0.
    // readAlarm() returns the stored form without adding 1, so a record read from the store must
    // be converted before it is passed to an insert or to isAlarmExist().
    q.addBindValue(e.chan - 1);
    q.addBindValue(e.dealState);
    q.addBindValue(e.dealResult);
    if (!q.exec()) {
        SqlStatement::logError("SqlEventDatabase::addAlarm", q);
        return false;
    }
    *newId = SqlStatement::lastInsertId(q, db, QStringLiteral("table_alarm"));
    // Ids start at 1; a lower value means the new row's id could not be found, and the callers
    // then give up the transaction.
    return *newId >= 1;
}

// The alarm's id comes as its own argument because its source differs: insertAlarms() has a fresh
// id that is not yet in the record, while addAlarmMedia() takes it from info.id.
bool SqlEventDatabase::insertMediaRow(QSqlQuery &q, const EventDBInfo &e, int alarmId)
{
    q.addBindValue(alarmId);
    q.addBindValue(e.dev);
    q.addBindValue(text(e.alarmTime));
    q.addBindValue(text(e.picture));
    q.addBindValue(text(e.video));
    q.addBindValue(text(e.hisPicture));
    if (!q.exec()) {
        SqlStatement::logError("SqlEventDatabase::addAlarmMedia", q);
        return false;
    }
    return true;
}

// Adds one alarm and its media row in a single transaction; a return before commit() leaves both
// uncommitted. A duplicate gives false, just as a failure does, so the result alone does not tell
// the two apart.
bool SqlEventDatabase::addAlarm(EventDBInfo &info)
{
    if (!m_conn.isOpen() || isAlarmExist(info))
        return false;
    SqlTransaction tx(m_conn.db());
    if (!tx.isActive())
        return false;
    QSqlQuery q(m_conn.db());
    qint64 id = 0;
    if (!q.prepare(kAlarmInsert)) {
        SqlStatement::logError("SqlEventDatabase::addAlarm", q);
        return false;
    }
    if (!insertAlarmRow(q, m_conn.db(), info, &id))
        return false;
    // The media step needs the new id, but info must not show one before the commit has succeeded.
    // The copy carries it until then, so a failure leaves the caller's record as it was.
    EventDBInfo stored(info);
    stored.id = int(id);
    if (!isExistsEventMedia(stored)) {
        QSqlQuery m(m_conn.db());
        if (!m.prepare(kMediaInsert) || !insertMediaRow(m, stored, stored.id)) {
            SqlStatement::logError("SqlEventDatabase::addAlarm", m);
            return false;
        }
    }
    if (!tx.commit())
        return false;
    info.id = int(id);
    return true;
}

// Here info.id is the alarm's id and must be 1 or more; the record's alarmId field is not looked
// at.
bool SqlEventDatabase::addAlarmMedia(const EventDBInfo &info)
{
    if (!m_conn.isOpen() || info.id < 1)
        return false;
    QSqlQuery q(m_conn.db());
    if (!q.prepare(kMediaInsert)) {
        SqlStatement::logError("SqlEventDatabase::addAlarmMedia", q);
        return false;
    }
    return insertMediaRow(q, info, info.id);
}

// Stores the alarms alone and fills in their ids, which addAlarmMediaList() needs for the second
// step. The two calls are separate transactions, so the alarms stay if the media step fails.
bool SqlEventDatabase::addAlarmList(QList<EventDBInfo> &list)
{
    return insertAlarms(m_conn.db(), list, false, "SqlEventDatabase::addAlarmList");
}

// Alarms and media rows share one transaction here, so either both are stored or neither is.
bool SqlEventDatabase::addAlarmsWithMedia(QList<EventDBInfo> &list)
{
    return insertAlarms(m_conn.db(), list, true, "SqlEventDatabase::addAlarmsWithMedia");
}

// The connection is a parameter because both the instance's and the gate's are used. Unlike
// addAlarm(), it makes no check for duplicates. If the third of three rows fails, none is stored
// and the three ids read 0; ids reach the list only after the commit.
bool SqlEventDatabase::insertAlarms(QSqlDatabase &db, QList<EventDBInfo> &list, bool withMedia,
                                    const char *context)
{
    if (list.isEmpty() || !db.isValid() || !db.isOpen())
        return false;
    std::vector<int> ids;
    ids.reserve(std::size_t(list.size()));
    {
        SqlTransaction tx(db);
        bool ok = tx.isActive();
        // Declared after the transaction, so both queries are destroyed before it.
        QSqlQuery q(db);
        QSqlQuery media(db);
        // Both statements are prepared before the first row, so a bad one stops the batch before
        // anything is inserted.
        if (ok && (!q.prepare(kAlarmInsert) || (withMedia && !media.prepare(kMediaInsert)))) {
            // The media statement is prepared only if the alarm statement was. An error on the
            // first query therefore names the culprit, and otherwise it is the second.
            SqlStatement::logError(context, q.lastError().isValid() ? q : media);
            ok = false;
        }
        // Each row's own id, so nothing is assumed about how ids follow one another.
        for (int i = 0; ok && i < list.size(); ++i) {
            qint64 id = 0;
            ok = insertAlarmRow(q, db, list.at(i), &id);
            ids.push_back(int(id));
            if (ok && withMedia)
                ok = insertMediaRow(media, list.at(i), int(id));
        }
        ok = ok && tx.commit();
        // Ids of rows inserted before the failure would name rows that were not kept. At 0, they
        // make addAlarmMediaList() refuse the list.
        if (!ok) {
            for (EventDBInfo &e : list)
                e.id = 0;
            return false;
        }
    }
    for (int i = 0; i < list.size(); ++i)
        list[i].id = ids[std::size_t(i)];
    return true;
}

// Takes the list as addAlarmList() left it, with the alarm's id in id. The ids are checked before
// the transaction starts, so one alarm without an id stops the whole list and no part of it is
// written.
bool SqlEventDatabase::addAlarmMediaList(const QList<EventDBInfo> &list)
{
    if (list.isEmpty() || !m_conn.isOpen())
        return false;
    for (const EventDBInfo &e : list) {
        if (e.id < 1) // the alarm batch failed or never ran
            return false;
    }
    SqlTransaction tx(m_conn.db());
    if (!tx.isActive())
        return false;
    QSqlQuery q(m_conn.db());
    if (!q.prepare(kMediaInsert)) {
        SqlStatement::logError("SqlEventDatabase::addAlarmMediaList", q);
        return false;
    }
    for (const EventDBInfo &e : list) {
        if (!insertMediaRow(q, e, e.id))
            return false;
    }
    return tx.commit();
}

// Two alarms are the same when time, type, level, device and channel agree; the subtype and the
// handling fields are not compared. A failed query also gives false, so addAlarm() then goes on to
// try the insert.
bool SqlEventDatabase::isAlarmExist(const EventDBInfo &info)
{
    if (!m_conn.isOpen())
        return false;
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q,
            QStringLiteral("select id from table_alarm where alarmtime=? and alarmtype=? and alarmlevel=? and dev=? "
                           "and chan=? limit 1"),
            {text(info.alarmTime), info.alarmType, info.alarmLevel, info.dev, info.chan - 1},
            "SqlEventDatabase::isAlarmExist"))
        return false;
    return q.next();
}

// Looks up by info.id as the alarm's id, not as a media row's. False means none found or a failed
// query.
bool SqlEventDatabase::isExistsEventMedia(const EventDBInfo &info)
{
    if (!m_conn.isOpen())
        return false;
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q, QStringLiteral("select id from table_alarm_media where alarmid=? limit 1"), {info.id},
                            "SqlEventDatabase::isExistsEventMedia"))
        return false;
    return q.next();
}

// Writes the level and the handling fields only; time, type, device and channel keep what the
// insert gave them. The notifier is called before this returns, so a slow one holds up the caller.
bool SqlEventDatabase::updateAlarm(EventDBInfo &info, bool raised)
{
    if (!m_conn.isOpen()) {
        SqlStatement::logError("SqlEventDatabase::updateAlarm", m_conn.db());
        return false;
    }
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q,
            QStringLiteral("update table_alarm set alarmlevel=?, dealresult=?, dealstate=?, deal_man=?, link_info=?, "
                           "dealview=?, favorate=?, marked=? where id=?"),
            {info.alarmLevel, info.dealResult, info.dealState, text(info.dealMan), text(info.linkInfo),
             text(info.dealView), info.favorite, info.marked, info.id},
            "SqlEventDatabase::updateAlarm"))
        return false;
    m_places.clear(); // the handling may move the alarm out of a search
    // SQLite counts a matched row even if its values stay the same, so less than 1 means that no
    // row has this id, and nobody is notified.
    if (q.numRowsAffected() < 1)
        return false;
    if (notifier())
        notifier()(info, raised);
    return true;
}

// Fields left at zero or empty add no condition: dev 3 with chan 2 becomes dev=3 and stored
// chan=1. A record with none of these fields set restricts nothing, so callers must fill in what
// they mean to delete. True says the statement ran, not that a row was found. Media rows are left
// to deleteAlarmMedia().
bool SqlEventDatabase::deleteAlarm(const EventDBInfo &f)
{
    if (!m_conn.isOpen())
        return false;
    SqlConditions c;
    c.addIf(f.id >= 1, QStringLiteral("id=?"), f.id);
    c.addIf(f.dev > 0, QStringLiteral("dev=?"), f.dev);
    c.addIf(f.chan > 0, QStringLiteral("chan=?"), f.chan - 1);
    c.addIf(f.alarmType > 0, QStringLiteral("alarmtype=?"), f.alarmType);
    c.addIf(f.alarmSubType > 0, QStringLiteral("alarmsubtype=?"), f.alarmSubType);
    c.addIf(f.alarmTime[0] != '\0', QStringLiteral("alarmtime=?"), text(f.alarmTime));
    m_places.clear(); // pages after a delete are counted afresh
    return SqlStatement::exec(m_conn.db(), QStringLiteral("delete from table_alarm") + c.where(), c.values(),
                              "SqlEventDatabase::deleteAlarm");
}

namespace {

// Media rows of a filter record: id is the media row's id, alarmId the alarm's.
SqlConditions mediaConditions(const EventDBInfo &f)
{
    SqlConditions c;
    c.addIf(f.id >= 1, QStringLiteral("id=?"), f.id);
    c.addIf(f.alarmId > 0, QStringLiteral("alarmid=?"), f.alarmId);
    c.addIf(f.dev > 0, QStringLiteral("devid=?"), f.dev);
    c.addIf(f.alarmTime[0] != '\0', QStringLiteral("alarmtime=?"), Utf8Text::read(f.alarmTime));
    return c;
}

} // namespace

// Reads the matching rows, deletes them by the same conditions, and queues their files once the
// commit has succeeded. The records are allocated here; they pass to the queue on success and are
// freed here when the delete or commit fails.
bool SqlEventDatabase::deleteAlarmMedia(const EventDBInfo &filter)
{
    if (!m_conn.isOpen())
        return false;
    const SqlConditions c = mediaConditions(filter);
    std::vector<EventDBInfo *> rows;
    // The write lock is taken before the read, so no other writer can add a matching row between
    // the select and the delete, whose file would then go unqueued.
    SqlTransaction tx(m_conn.db(), SqlTransaction::Write);
    if (!tx.isActive())
        return false;
    {
        // The inner scope ends this query, so no read is still open on the table during the delete
        // and commit.
        QSqlQuery q(m_conn.db());
        q.setForwardOnly(true);
        if (!SqlStatement::exec(q, QStringLiteral("select * from table_alarm_media") + c.where(), c.values(),
                                "SqlEventDatabase::deleteAlarmMedia"))
            return false;
        SqlRowReader row(q);
        while (q.next()) {
            auto *e = new EventDBInfo;
            readMedia(row, *e);
            rows.push_back(e);
        }
    }
    const bool ok = SqlStatement::exec(m_conn.db(), QStringLiteral("delete from table_alarm_media") + c.where(),
                                       c.values(), "SqlEventDatabase::deleteAlarmMedia")
                    && tx.commit();
    if (!ok) {
        // The rows stay, so their files stay too.
        for (EventDBInfo *e : rows)
            delete e;
        return false;
    }
    queueMediaFiles(rows);
    return true;
}

// Takes over the records; deletePendingFiles() deletes them once their files are dealt with.
void SqlEventDatabase::queueMediaFiles(const std::vector<EventDBInfo *> &rows)
{
    if (rows.empty())
        return;
    {
        QMutexLocker lock(&m_mutex);
        for (EventDBInfo *e : rows)
            m_pending.append(e);
    }
    // The list is first in, first out: this run takes these rows' files,
    // a second after their rows went.
    const int count = int(rows.size());
    // With 3 rows queued and then 2 more, the first timer takes the first 3 and the second the
    // other 2. The timer needs a running event loop, and having this as its context drops it if
    // the store is destroyed first.
    QTimer::singleShot(1000, this, [this, count] { deletePendingFiles(count); });
}

// Adds the device's rows in both tables, the same unit in which deleteDeviceAlarmRows() reports
// what it deleted. -1 means the count failed, as distinct from 0 for no rows.
int SqlEventDatabase::countDeviceAlarmRows(int deviceId)
{
    if (!m_conn.isOpen())
        return -1;
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q,
                            QStringLiteral("select (select count(*) from table_alarm where dev=?) + "
                                           "(select count(*) from table_alarm_media where devid=?)"),
                            {deviceId, deviceId}, "SqlEventDatabase::countDeviceAlarmRows")
        || !q.next())
        return -1;
    return q.value(0).toInt();
}

// Deletes one batch and returns the rows gone, or StoreBusy or StoreFailed. With limit 2 and
// alarms 4, 7 and 9, the first batch ends at id 7 and the next takes 9; after that, batches take
// the device's leftover media rows until one returns 0. The limit counts alarms, so the result can
// exceed it by their media rows.
int SqlEventDatabase::deleteDeviceAlarmRows(int deviceId, int limit, int waitMs)
{
    if (deviceId <= 0 || limit < 1)
        return 0;
    if (!m_conn.isOpen())
        return DeviceAlarmRemoval::StoreFailed;
    const char *context = "SqlEventDatabase::deleteDeviceAlarmRows";
    // Declared before the transaction, so the connection's own wait comes
    // back once the transaction has ended.
    const StoreBusyWait wait(m_conn.db(), waitMs);
    // The write lock first: the event centre's writer commits between this
    // batch's reads and its deletes otherwise, and the deletes fail at once.
    SqlTransaction tx(m_conn.db(), SqlTransaction::Write);
    auto failed = [](bool busy) { return busy ? DeviceAlarmRemoval::StoreBusy : DeviceAlarmRemoval::StoreFailed; };
    if (!tx.isActive())
        return failed(tx.wasBusy());
    // The batch: the device's oldest alarms, up to the last id of the limit.
    int lastAlarm = 0;
    {
        QSqlQuery q(m_conn.db());
        if (!SqlStatement::exec(q,
                                QStringLiteral("select max(id) from "
                                               "(select id from table_alarm where dev=? order by id limit ?)"),
                                {deviceId, limit}, context)
            || !q.next())
            return failed(SqlStatement::isBusy(q.lastError()));
        // max() over no rows is null, which toInt() turns into 0: the sign that the device's
        // alarms are gone and the batch is one of leftover media rows.
        lastAlarm = q.value(0).toInt();
    }
    // The media rows of those alarms; once the alarms are gone, the media
    // rows of the device that no alarm of it holds.
    const QString media = lastAlarm > 0
                              ? QStringLiteral("alarmid in (select id from table_alarm where dev=? and id<=?)")
                              : QStringLiteral("id in (select id from table_alarm_media where devid=? order by id limit ?)");
    // The second value has to fit the condition chosen above: the last alarm id for the first
    // form, the row limit for the second.
    const QVariantList mediaValues{deviceId, lastAlarm > 0 ? lastAlarm : limit};
    QStringList files;
    {
        // The paths are collected before the delete, since afterwards no row names them.
        QSqlQuery q(m_conn.db());
        q.setForwardOnly(true);
        if (!SqlStatement::exec(q, QStringLiteral("select picture, hispicture, video from table_alarm_media where ") + media,
                                mediaValues, context))
            return failed(SqlStatement::isBusy(q.lastError()));
        while (q.next()) {
            for (int i = 0; i < 3; ++i)
                files << q.value(i).toString();
        }
    }
    int gone = 0;
    {
        QSqlQuery q(m_conn.db());
        // Media rows go before their alarms, because the first form of the condition finds them
        // through table_alarm.
        if (!SqlStatement::exec(q, QStringLiteral("delete from table_alarm_media where ") + media, mediaValues, context))
            return failed(SqlStatement::isBusy(q.lastError()));
        // Qt reports -1 when the number of rows is not known, which must not lower the sum.
        gone += qMax(0, q.numRowsAffected());
    }
    if (lastAlarm > 0) {
        QSqlQuery q(m_conn.db());
        // The device's alarms up to lastAlarm are just the ones the batch chose, as it took them
        // in id order and the write lock keeps others from changing them.
        if (!SqlStatement::exec(q, QStringLiteral("delete from table_alarm where dev=? and id<=?"), {deviceId, lastAlarm},
                                context))
            return failed(SqlStatement::isBusy(q.lastError()));
        gone += qMax(0, q.numRowsAffected());
    }
    // The files go before their rows are committed: a removal cut short,
    // or a commit refused while another connection reads, leaves rows
    // naming missing files, which a later batch takes, never files that no
    // row names.
    const QStringList folders = mediaFolders();
    // The result is not used: a file that is missing or has to be kept does not hold up the
    // removal of its row.
    for (const QString &file : qAsConst(files))
        removeMediaFile(file, folders);
    if (!tx.commit())
        return failed(tx.wasBusy());
    m_places.clear(); // pages after a delete are counted afresh
    return gone;
}

// exists() stops at the first row found, so this stays cheap where countDeviceAlarmRows() would go
// through them all. False can also mean that the query failed.
bool SqlEventDatabase::hasDeviceAlarms(int deviceId)
{
    if (!m_conn.isOpen())
        return false;
    QSqlQuery q(m_conn.db());
    return SqlStatement::exec(q,
                              QStringLiteral("select exists(select 1 from table_alarm where dev=?) "
                                             "or exists(select 1 from table_alarm_media where devid=?)"),
                              {deviceId, deviceId}, "SqlEventDatabase::hasDeviceAlarms")
           && q.next() && q.value(0).toBool();
}

// Hands the device to the queue, which deletes its rows in batches through
// deleteDeviceAlarmRows(). The end callback, not the return from here, is what to wait for.
void SqlEventDatabase::removeDeviceAlarms(int deviceId, DeviceAlarmRemoval::Progress progress,
                                          DeviceAlarmRemoval::End end)
{
    m_removals.add(deviceId, std::move(progress), std::move(end));
}

// Removes a file only if it is a regular file inside one of the given media folders. The folders
// come as an argument, so this takes no lock and can run while deletePendingFiles() holds m_mutex.
bool SqlEventDatabase::removeMediaFile(const QString &path, const QStringList &folders) const
{
    // A leading colon marks a Qt resource, which is built into the program and is no file on disk.
    if (path.isEmpty() || path.startsWith(QLatin1Char(':')))
        return false;
    const QFileInfo fi(path);
    // A path that is itself a link is refused here; links among its parent folders are caught by
    // comparing the canonical paths below.
    if (fi.isSymLink() || !fi.isFile())
        return false;
    // Resolves "." and ".." in the text alone, so "/m/../data/x" becomes "/data/x" and does not
    // count as inside "/m".
    const QString given = QDir::cleanPath(fi.absoluteFilePath());
    const QString canonical = fi.canonicalFilePath();
    // The current folder is the data folder, where the alarm store's relative name leads.
    const QString data = QFileInfo(QDir::currentPath()).canonicalFilePath();
    // The paths come from back-end answers: the data folder's own files and
    // the client's files anywhere are kept, whatever the record says.
    if (canonical.isEmpty() || isClientFile(fi.fileName()) || isClientFile(QFileInfo(canonical).fileName())
        || QFileInfo(canonical).absolutePath() == data) {
        qDebug() << "alarm media record names a file of the client's own; it is kept";
        return false;
    }
    // The first folder that holds the file decides, and the result is that of the removal. A
    // folder that no longer exists has an empty canonical path and is passed over.
    for (const QString &folder : folders) {
        const QFileInfo fo(folder);
        const QString folderGiven = QDir::cleanPath(fo.absoluteFilePath());
        const QString folderCanonical = fo.canonicalFilePath();
        // A folder that is the data folder or holds it is no media folder.
        if (folderCanonical.isEmpty() || folderCanonical == data || isInside(data, folderCanonical))
            continue;
        // Inside the folder both as written and once every link is resolved.
        if (isInside(given, folderGiven) && isInside(canonical, folderCanonical)) {
            // Windows refuses to delete a read-only file, so write permission is given first.
            QFile::setPermissions(canonical, QFile::ReadOwner | QFile::WriteOwner);
            return QFile::remove(canonical);
        }
    }
    qDebug() << "alarm media file outside the storage folders is kept";
    return false;
}

// Takes up to count records from the front of the queue, or the whole queue when count is
// negative. The folders are fetched before the lock because mediaFolders() takes m_mutex itself.
void SqlEventDatabase::deletePendingFiles(int count)
{
    const QStringList folders = mediaFolders();
    QMutexLocker lock(&m_mutex);
    // The queue can hold fewer than count records, as a run over the whole queue may have taken
    // those a timer was set for.
    for (int n = 0; !m_pending.isEmpty() && (count < 0 || n < count); ++n) {
        EventDBInfo *e = m_pending.takeFirst();
        removeMediaFile(text(e->picture), folders);
        removeMediaFile(text(e->hisPicture), folders);
        removeMediaFile(text(e->video), folders);
        delete e;
    }
}

// Empties the queue at once, including records whose one-second wait is not over.
void SqlEventDatabase::onSlotDelMediaDataThread()
{
    deletePendingFiles();
}

// When several rows match, the one with the lowest id is returned, the same choice alarmRowsOf()
// makes. On false, out is unchanged.
bool SqlEventDatabase::getAlarmMedia(const EventDBInfo &filter, EventDBInfo &out)
{
    if (!m_conn.isOpen()) {
        qDebug() << "database is not prepared ok";
        return false;
    }
    const SqlConditions c = mediaConditions(filter);
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q, QStringLiteral("select * from table_alarm_media") + c.where() + QStringLiteral(" order by id limit 1"),
                            c.values(), "SqlEventDatabase::getAlarmMedia"))
        return false;
    SqlRowReader row(q);
    if (!q.next())
        return false;
    readMedia(row, out);
    return true;
}

// Here alarmId and alarmTime are not looked at, unlike in mediaConditions(); the time range comes
// from beginTime and endTime, both inclusive. Times are compared as text, which gives the right
// order only if they are written year first with leading zeros.
int SqlEventDatabase::queryAlarmMedia(const EventDBInfo &filter, EventDBInfo **list, int *count)
{
    SqlConditions c;
    c.addIf(filter.id >= 1, QStringLiteral("id=?"), filter.id);
    c.addIf(filter.dev > 0, QStringLiteral("devid=?"), filter.dev);
    c.addIf(filter.beginTime[0] != '\0', QStringLiteral("alarmtime>=?"), text(filter.beginTime));
    c.addIf(filter.endTime[0] != '\0', QStringLiteral("alarmtime<=?"), text(filter.endTime));
    return RecordArrayQuery::run(m_conn.db(), QStringLiteral("select * from table_alarm_media"), c,
                                 QStringLiteral(" order by id"), list, count, "SqlEventDatabase::queryAlarmMedia",
                                 readMedia);
}

// The lists come from new[], so they have to be freed with delete[]; a null list is allowed, and
// the count is not needed.
bool SqlEventDatabase::freeAlarms(EventDBInfo *list, int count)
{
    Q_UNUSED(count);
    delete[] list;
    return true;
}

// A table name cannot be bound as a value, so only the two known names are let through; another
// name gives 0.
int SqlEventDatabase::getLastId(const QString &table)
{
    if (table != QLatin1String("table_alarm") && table != QLatin1String("table_alarm_media"))
        return 0;
    return int(SqlStatement::highestId(m_conn.db(), table));
}

// Returns the count and also writes it to count; 0 stands for no match as well as for a failure.
// newestId can serve as the maxId of later pages, which keeps alarms added since then from
// shifting them.
int SqlEventDatabase::getAlarmCount(const EventDBInfo &condition, int *count, int *newestId)
{
    if (!m_conn.isOpen()) {
        qDebug() << "database is not prepared ok";
        return 0;
    }
    if (count)
        *count = 0;
    if (newestId)
        *newestId = 0;
    const EventDBInfo search = searchedAs(condition);
    const AlarmSearchCount::Result r = AlarmSearchCount::run(m_conn.db(), search, m_searchBudget);
    if (r.count < 0)
        return 0;
    // The count is 64 bits wide and is capped, so a huge one cannot turn negative.
    const int n = int(qMin<long long>(r.count, INT_MAX));
    if (count)
        *count = n;
    if (newestId)
        *newestId = r.newestId;
    // Keeps the full result, so a page far down the same search need not count again.
    remember(search, r);
    return n;
}

// A device list that covers every channel restricts nothing, so it is dropped and the search
// becomes a simpler one with the same rows. Counts, pages and kept searches all pass through here,
// so that one search yields the same SQL text and is found again by placesOf().
EventDBInfo SqlEventDatabase::searchedAs(const EventDBInfo &condition)
{
    EventDBInfo search(condition);
    if (condition.listCount > 0 && AlarmListComplement::of(m_conn.db(), condition).takesEveryChannel())
        search.setDeviceList(nullptr, nullptr, 0);
    return search;
}

// total_changes() grows with each row this connection inserts, updates or deletes; writes by other
// connections, such as the gate's, do not show. -1 means unknown, and callers then do not rely on
// remembered places.
qint64 SqlEventDatabase::rowsChanged()
{
    QSqlQuery q(m_conn.db());
    if (!q.exec(QStringLiteral("select total_changes()")) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

// Finds what is remembered of a search, or starts an empty entry, with the latest used first.
// maxId is left out of the comparison, so pages with different upper bounds share one entry. The
// reference points into m_places and must not be used after another call or a clear().
SqlEventDatabase::SearchPlaces &SqlEventDatabase::placesOf(const EventDBInfo &condition)
{
    EventDBInfo unbounded(condition);
    unbounded.maxId = 0;
    const AlarmSearchStatement ids(unbounded, false);
    const qint64 changes = rowsChanged();
    for (int i = 0; i < m_places.size(); ++i) {
        if (m_places.at(i).sql == ids.idsSql() && m_places.at(i).values == ids.values()) {
            m_places.move(i, 0);
            // Once this connection has changed a row, the old count and places may be wrong, so
            // the entry starts again. A stamp of -1 is not relied on, even if it equals the stored
            // one.
            if (m_places.first().changes != changes || changes < 0) {
                m_places.first() = SearchPlaces{ids.idsSql(), ids.values(), changes, -1, 0, 0, 0, AlarmPageSeek(), {}};
            }
            return m_places.first();
        }
    }
    // Three categories of one search, and the pinned one.
    if (m_places.size() >= 8)
        m_places.removeLast();
    m_places.prepend(SearchPlaces{ids.idsSql(), ids.values(), changes, -1, 0, 0, 0, AlarmPageSeek(), {}});
    return m_places.first();
}

// Stores a fresh count for later pages and drops the places found so far. maxId goes back to 0, so
// the next page sees a different bound and sets up its own.
void SqlEventDatabase::remember(const EventDBInfo &condition, const AlarmSearchCount::Result &counted)
{
    if (condition.id >= 1)
        return; // a page replaces the id condition by its highest id
    SearchPlaces &p = placesOf(condition);
    p.count = counted.count;
    p.newestId = counted.newestId;
    p.highestId = counted.highestId;
    p.spanStarts = counted.spanStarts;
    p.maxId = 0;
    p.seek.clear();
}

// Counts the matching rows above after, up to and including upTo: with 100 and 250, ids 101 to
// 250. An empty range gives 0 without a query, and -1 means the query failed.
long long SqlEventDatabase::countBetween(const EventDBInfo &condition, int after, int upTo)
{
    if (upTo <= after)
        return 0;
    EventDBInfo bounded(condition);
    bounded.maxId = upTo;
    const AlarmSearchStatement ids(bounded, true, 0, qMax(0, after));
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q, QStringLiteral("select count(*) from (") + ids.idsSql() + QLatin1Char(')'), ids.values(),
                            "SqlEventDatabase::countBetween")
        || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

namespace {

// The selected ids (in a subquery) joined to their rows and first media rows;
// no ordering when orderBy is empty.
QString alarmRowsOf(const QString &idsSubquery, const QString &orderBy)
{
    // SQLite keeps the table order of a cross join, so the selected ids lead and each alarm is
    // looked up by its id. min(id) picks one media row, so an alarm with several is not repeated,
    // and the left join keeps alarms that have none.
    return QStringLiteral("select a.*, m.picture as m_picture, m.video as m_video, m.hispicture as m_hispicture "
                          "from (") + idsSubquery + QStringLiteral(") p cross join table_alarm a on a.id = p.id "
                          "left join table_alarm_media m on m.id = "
                          "(select min(id) from table_alarm_media where alarmid = a.id)")
           + (orderBy.isEmpty() ? QString() : QStringLiteral(" order by ") + orderBy);
}

} // namespace

// Returns the whole result, latest time first; alarms of the same time are ordered by id so that
// their order is fixed.
int SqlEventDatabase::queryAlarms(const EventDBInfo &asked, EventDBInfo **list, int *count)
{
    const AlarmSearchStatement ids(searchedAs(asked), false);
    return RecordArrayQuery::run(m_conn.db(), alarmRowsOf(ids.idsSql(), QStringLiteral("a.alarmtime desc, a.id desc")),
                                 ids.values(), list, count, "SqlEventDatabase::queryAlarms", readAlarm);
}

// Plans where to start reading, refines the plan in steps of rising cost while too many rows would
// be skipped, then runs one statement and notes the page's place for the next call. *list must be
// null on entry; on success it holds an array to be freed with freeAlarms(). found is the number
// of rows the statement gave, which without paging is the whole result.
int SqlEventDatabase::queryAlarmsByPage(const EventDBInfo &asked, EventDBInfo **list, int *delivered, int *found,
                                        int offset, int limit)
{
    if (delivered)
        *delivered = 0;
    if (found)
        *found = 0;
    if (!list || !delivered || !found)
        return 0;
    if (*list) {
        qDebug() << "buffer is not null";
        return 0;
    }
    if (!m_conn.isOpen()) {
        qDebug() << "database is not prepared ok";
        return 0;
    }
    const EventDBInfo condition = searchedAs(asked);
    offset = qMax(0, offset);
    // Paging needs both an upper id and a limit. Otherwise the whole result is read and counted,
    // its first limit rows are kept, and offset plays no part.
    const bool paged = condition.maxId >= 1 && limit >= 1;
    // A walk says which end to read from, the id to start at (0 for none), how many rows to skip
    // and how many to read.
    AlarmPageSeek::Walk walk{false, 0, 0, 0};
    SearchPlaces *places = nullptr;
    if (paged && condition.id < 1) {
        // Points into m_places, so nothing between here and the note() at the end may call
        // placesOf() or clear the list.
        places = &placesOf(condition);
        // A place pairs an offset with an id, counted down from maxId. Under another maxId the
        // same offset means another row, so the old places go.
        if (places->maxId != condition.maxId) {
            places->seek.clear();
            places->maxId = condition.maxId;
        }
        // The kept places, walked afresh once this connection changed a row.
        if (!m_kept.isEmpty() && places->changes >= 0 && m_keeper.stamp() != places->changes)
            m_keeper.keep(m_kept, m_searchBudget, places->changes);
        places->seek.setKept(m_keeper.places(condition, places->changes));
        walk = places->seek.plan(offset, limit);
        // Still far: the counts of the id blocks tell where each block starts.
        if (walk.skip > m_searchBudget && !places->seek.boundsTried()) {
            if (!places->spanStarts.empty() && places->count >= 0 && condition.maxId >= places->newestId) {
                // The counted span starts cover the rows up to the newest one. They fit this page
                // only if maxId leaves none of those out, which the condition above makes sure of.
                places->seek.setBounds(places->spanStarts, true);
            } else {
                bool bySpans = false;
                std::vector<AlarmBlockCounts::Bound> bounds = AlarmBlockCounts::bounds(
                    m_conn.db(), condition, condition.maxId,
                    [&](int after, int upTo) { return countBetween(condition, after, upTo); }, 8, &bySpans);
                places->seek.setBounds(std::move(bounds), bySpans);
            }
            // New bounds change nothing by themselves; the walk has to be planned again to start
            // from the nearest one.
            walk = places->seek.plan(offset, limit);
        }
        // Between two starts of a device list's spans: the list's rows
        // there, block by block (once: then every block of it has a start).
        if (walk.skip > qMin<long long>(m_searchBudget, kMostSkipInSpan) && places->seek.boundsBySpans()) {
            const AlarmPageSeek::Between at = places->seek.between(offset, condition.maxId);
            // A range no wider than one id block cannot be split further by block counts.
            if (at.high - at.low > (1 << AlarmBlockCounts::kBlockShift)) {
                places->seek.addBounds(
                    AlarmListCounts::blocksWithin(m_conn.db(), condition, condition.maxId, at.low, at.high, at.above));
                walk = places->seek.plan(offset, limit);
            }
        }
        // A page far from every known place: the count tells where the end is.
        if (places->seek.total() < 0 && walk.skip > m_searchBudget) {
            if (places->count < 0) {
                const AlarmSearchCount::Result r = AlarmSearchCount::run(m_conn.db(), condition, m_searchBudget);
                if (r.count >= 0) {
                    places->count = r.count;
                    places->newestId = r.newestId;
                    places->highestId = r.highestId;
                    places->spanStarts = r.spanStarts;
                }
            }
            if (places->count >= 0) {
                // The rows counted, all at or below the newest one; less
                // those above the highest id, or plus those added up to it
                // since the count (ids above every id there was).
                const bool fewer = condition.maxId < places->newestId;
                // Say 500 rows were counted, with newest id 1000. For maxId 900 and 30 matches in
                // 901 to 1000, the total is 470. If the highest id then was 1200, maxId is 1300
                // and 5 matches lie in 1201 to 1300, it is 505.
                const long long between = fewer ? countBetween(condition, condition.maxId, places->newestId)
                                                : countBetween(condition, places->highestId, condition.maxId);
                // On a failed count the total stays unknown, and the page is still read, just with
                // a longer skip.
                if (between >= 0)
                    places->seek.setTotal(places->count + (fewer ? -between : between));
                walk = places->seek.plan(offset, limit);
            }
        }
    } else if (paged) {
        // A search for one id has few rows, so it skips from the top and remembers no places.
        walk = AlarmPageSeek::Walk{false, 0, offset, limit};
    }
    // The plan leaves no rows to read, so the statement is spared; delivered and found are already
    // 0.
    if (paged && walk.limit < 1)
        return 0;
    // The starting id is an upper bound when reading down from the newest row and a lower bound
    // when reading up from the oldest.
    const AlarmSearchStatement ids(condition, true, walk.fromOldest ? 0 : walk.boundId,
                                   walk.fromOldest ? walk.boundId : 0);
    const int skip = int(qMin<long long>(walk.skip, INT_MAX));
    const AlarmSearchStatement::Statement inner = !paged ? ids.newestFirst(0, 0)
        : walk.fromOldest ? ids.oldestFirst(walk.limit, skip) : ids.newestFirst(walk.limit, skip);
    QSqlQuery q(m_conn.db());
    // Qt then does not cache the rows passed, which matters when an unpaged search reads its whole
    // result.
    q.setForwardOnly(true);
    // A whole page is ordered here (a sort of a few rows); without a limit
    // the database orders, since only the head of the result is kept.
    if (!SqlStatement::exec(q, alarmRowsOf(inner.sql, paged ? QString() : QStringLiteral("a.id desc")), inner.values,
                            "SqlEventDatabase::queryAlarmsByPage"))
        return 0;
    std::vector<EventDBInfo> rows;
    // The limit comes from the caller, so the memory reserved up front is capped; a longer page
    // still grows as needed.
    if (paged)
        rows.reserve(std::size_t(qMin(limit, 1000)));
    int n = 0;
    SqlRowReader row(q);
    while (q.next()) {
        // Rows past the limit are counted for found but not kept.
        if (limit >= 1 && int(rows.size()) < limit) {
            rows.emplace_back();
            readAlarm(row, rows.back());
        }
        ++n;
    }
    q.finish();
    *found = n;
    if (rows.empty())
        return 0;
    auto *out = new (std::nothrow) EventDBInfo[rows.size()];
    if (!out)
        return 0;
    // Delivered in ascending id order.
    std::vector<std::size_t> order(rows.size());
    // Sorts indexes rather than the large records, so that each record is copied once, straight to
    // its final place. This also brings pages read from the oldest end and from the newest into
    // one order.
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return rows[a].id < rows[b].id; });
    const std::size_t m = rows.size();
    for (std::size_t i = 0; i < m; ++i)
        out[i] = rows[order[i]];
    *list = out;
    *delivered = int(m);
    // Remembers the page's offset with its highest and lowest id, so that a neighbouring page can
    // start from there without skipping.
    if (places)
        places->seek.note(offset, out[m - 1].id, out[0].id, int(m));
    return *delivered;
}

// Replaces the set of searches whose places are walked in the background. The walk opens the file
// through the thread gate, so it runs only if the instance has that same file open; ids from
// another file would be wrong here.
void SqlEventDatabase::keepPlaces(const QList<EventDBInfo> &conditions)
{
    // The walks read the file the thread gate opens.
    const QString file = QDir::current().absoluteFilePath(QLatin1String(kAlarmFile));
    if (!m_conn.isOpen() || QFileInfo(m_conn.fileName()).absoluteFilePath() != file) {
        m_kept.clear();
        m_keeper.stop();
        return;
    }
    m_kept.clear();
    for (const EventDBInfo &c : conditions)
        m_kept << searchedAs(c);
    // The stamp ties the walk to the rows as they are now. If it cannot be read, no walk starts
    // here, but m_kept is set, and queryAlarmsByPage() starts one later.
    const qint64 stamp = rowsChanged();
    if (stamp >= 0)
        m_keeper.keep(m_kept, m_searchBudget, stamp);
}

// Hands the matches to take in batches, latest first: 25 rows with a batch size of 10 arrive as
// 10, 10 and 5. The union drops repeated ids, so an alarm that meets several conditions comes
// once. No conditions means no rows, which counts as success.
bool SqlEventDatabase::streamAlarms(const QList<EventDBInfo> &conditions, int batchSize, const AlarmBatch &take)
{
    if (!m_conn.isOpen()) {
        qDebug() << "database is not prepared ok";
        return false;
    }
    if (conditions.isEmpty())
        return true;
    // Keeps a batch size of 0 or less from never filling a batch, and a huge one from reserving
    // too much memory.
    batchSize = qBound(1, batchSize, 10000);
    // Each condition's ids as a subquery of its own: a compound of compounds
    // would pass SQLite's limit on selects in one compound.
    QStringList parts;
    QVariantList values;
    for (const EventDBInfo &c : conditions) {
        const AlarmSearchStatement ids(searchedAs(c), false);
        parts << QStringLiteral("select id from (") + ids.idsSql() + QLatin1Char(')');
        // Placeholders are bound by position, so the values must be added in the same order as the
        // parts.
        values << ids.values();
    }
    QSqlQuery q(m_conn.db());
    q.setForwardOnly(true);
    if (!SqlStatement::exec(q, alarmRowsOf(parts.join(QStringLiteral(" union ")), QStringLiteral("a.alarmtime desc, a.id desc")),
                            values, "SqlEventDatabase::streamAlarms"))
        return false;
    QVector<EventDBInfo> batch;
    batch.reserve(batchSize);
    SqlRowReader row(q);
    while (q.next()) {
        batch.append(EventDBInfo());
        readAlarm(row, batch.last());
        if (batch.size() == batchSize) {
            // False from take means the caller has had enough; that is no error, so the result is
            // still true.
            if (!take(batch))
                return true;
            // Empties the batch but keeps its reserved memory for the next one.
            batch.resize(0);
        }
    }
    if (!batch.isEmpty())
        take(batch);
    return true;
}

// Counts the alarms of one type in a time range; 0 can also mean that the query failed.
int SqlEventDatabase::getAlarmStatistics(int alarmType, const QString &begin, const QString &end)
{
    if (!m_conn.isOpen()) {
        qDebug() << "database is not prepared ok";
        return 0;
    }
    SqlConditions c;
    // 300 stands for a group of six types here; other values are matched as they are.
    if (alarmType == 300)
        c.addPlain(QStringLiteral("alarmtype in (50,75,100,150,180,200)"));
    else
        c.add(QStringLiteral("alarmtype=?"), alarmType);
    // The pattern may match anywhere in the text, so "2024-01-05 10:00:00" passes too. A text
    // without a date sets no bound on its side.
    static const QRegularExpression date(QStringLiteral("[0-9]{4}-[0-9]{2}-[0-9]{2}"));
    c.addIf(date.match(begin).hasMatch(), QStringLiteral("alarmtime>=?"), begin);
    // Compared as text: an end of "2024-01-05" sorts before "2024-01-05 10:00:00", so an end meant
    // to include that day needs a time as well.
    c.addIf(date.match(end).hasMatch(), QStringLiteral("alarmtime<=?"), end);
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q, QStringLiteral("select count(*) from table_alarm") + c.where(), c.values(),
                            "SqlEventDatabase::getAlarmStatistics")
        || !q.next())
        return 0;
    return q.value(0).toInt();
}

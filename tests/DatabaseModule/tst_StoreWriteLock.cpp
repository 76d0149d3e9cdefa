#include "AlarmBlockCounts.h"
#include "ClearLogs.h"
#include "PlanViewDatabase.h"
#include "SqlEMapDatabase.h"
#include "SqlEventDatabase.h"
#include "SqlLogDatabase.h"
#include "SqliteHandle.h"
#include "StatementWatch.h"
#include "StoreBusyWait.h"
#include "StoreCatalogue.h"
#include "StoreConnection.h"
#include "StoreSchema.h"
#include "TvWallManage.h"
#include "Utf8Text.h"

#include <QDir>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <sqlite3.h>

#include <atomic>
#include <functional>
#include <memory>

// A store step that reads what it then changes, run while another connection
// holds the store's write lock: it waits for that writer's commit and does
// its work, or, held past its wait, changes nothing.

namespace {

const int kWaitMs = 30000; // a bound for the other side, never reached when sound

// Another connection's write transaction on a store file, on a thread of its
// own: begun before holding is released, committed once released is (and
// lingerMs has passed since).
struct WriteLockHolder
{
    QSemaphore holding, released;
    std::atomic<int> lingerMs{0};
    std::atomic<bool> began{false};
    std::atomic<bool> committed{false};
    std::unique_ptr<QThread> thread;

    explicit WriteLockHolder(const QString &file)
    {
        // Each its own connection: one may wait to begin while another holds.
        static std::atomic<int> serial{0};
        const QString name = QStringLiteral("write_lock_holder_%1").arg(serial++);
        thread.reset(QThread::create([this, file, name] {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                db.setDatabaseName(file);
                const bool open = db.open();
                QSqlQuery q(db);
                began = open && q.exec(QStringLiteral("begin immediate"));
                holding.release();
                released.tryAcquire(1, kWaitMs);
                QThread::msleep(lingerMs);
                committed = began && q.exec(QStringLiteral("commit"));
            }
            QSqlDatabase::removeDatabase(name);
        }));
        thread->start();
    }
    ~WriteLockHolder()
    {
        released.release();
        thread->wait();
    }
};

// Stands in for a store connection's busy timeout: the first time the store
// waits for a lock it runs onFirstWait, then keeps trying (Wait) or gives up
// at once (GiveUp, a wait that ends before the other writer commits).
// Removed, the connection has its own wait back.
struct LockWaitHook
{
    enum Mode { Wait, GiveUp };
    explicit LockWaitHook(Mode m) : mode(m) {}
    ~LockWaitHook() { remove(); }
    bool install(const QString &connectionName)
    {
        connection = connectionName;
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        handle = SqliteHandle::of(db);
        ownWaitMs = StoreBusyWait::of(db);
        return handle && sqlite3_busy_handler(handle, &LockWaitHook::busy, this) == SQLITE_OK;
    }
    void remove()
    {
        // Only while the connection is still the one hooked (a closed one has none).
        if (handle && SqliteHandle::of(QSqlDatabase::database(connection, false)) == handle) {
            sqlite3_busy_handler(handle, nullptr, nullptr);
            if (ownWaitMs > 0)
                sqlite3_busy_timeout(handle, ownWaitMs);
        }
        handle = nullptr;
    }
    static int busy(void *self, int tries)
    {
        auto *hook = static_cast<LockWaitHook *>(self);
        if (hook->calls++ == 0 && hook->onFirstWait)
            hook->onFirstWait();
        if (hook->mode == GiveUp || tries > kWaitMs)
            return 0;
        QThread::msleep(1);
        return 1;
    }

    const Mode mode;
    std::function<void()> onFirstWait;
    std::atomic<int> calls{0};
    QString connection;
    sqlite3 *handle = nullptr;
    int ownWaitMs = -1;
};

// The connection registered under a name starting with prefix (a store
// object's own connection carries a serial number).
QString connectionStartingWith(const QString &prefix)
{
    for (const QString &name : QSqlDatabase::connectionNames()) {
        if (name.startsWith(prefix))
            return name;
    }
    return QString();
}

SearchLogDBInfo search(int dev, int chan)
{
    SearchLogDBInfo s;
    s.devid = dev;
    s.chanid = chan;
    Utf8Text::copy(s.tmbegin, QByteArray("2026-01-05 00:00:00"));
    Utf8Text::copy(s.tmend, QByteArray("2026-01-05 23:59:59"));
    s.alarmtype = 0;
    s.dealtype = -1;
    return s;
}

int searchRows()
{
    SearchLogDBInfo *rows = nullptr;
    int n = 0;
    const int found = SqlLogDatabase::instance()->querySearchLogs(SearchLogDBInfo(), &rows, &n);
    SqlLogDatabase::instance()->freeBuffer(rows, n);
    return found;
}

// The stored history rows in the order listed, as "device/channel".
QStringList storedSearches()
{
    SearchLogDBInfo *rows = nullptr;
    int n = 0;
    SqlLogDatabase::instance()->querySearchLogs(SearchLogDBInfo(), &rows, &n);
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QStringLiteral("%1/%2").arg(rows[i].devid).arg(rows[i].chanid);
    SqlLogDatabase::instance()->freeBuffer(rows, n);
    return out;
}

// A search's rows: channels 1 to n of a device.
QVector<SearchLogDBInfo> searchOf(int dev, int n)
{
    QVector<SearchLogDBInfo> rows;
    for (int c = 1; c <= n; ++c)
        rows << search(dev, c);
    return rows;
}

// The search history queue's store in memory: refuses every write while
// held; each write granted takes costMs on the clock the queue is given.
struct FakeHistoryStore
{
    bool held = true;
    qint64 now = 0;
    int costMs = 0;
    QList<int> writes;    // the rows of each write granted
    QStringList stored;   // "device/channel", in the order written
    QStringList searches; // "device:rows" of each write granted (a search's rows share a device)
    int nextId = 1;

    SearchHistoryQueue::Write write()
    {
        return [this](QVector<SearchLogDBInfo> &rows, int) {
            for (SearchLogDBInfo &s : rows)
                s.id = held ? 0 : nextId++;
            if (held)
                return false;
            now += costMs;
            writes << rows.size();
            searches << QStringLiteral("%1:%2").arg(rows.value(0).devid).arg(rows.size());
            for (const SearchLogDBInfo &s : qAsConst(rows))
                stored << QStringLiteral("%1/%2").arg(s.devid).arg(s.chanid);
            return true;
        };
    }
    SearchHistoryQueue::Clock clock()
    {
        return [this] { return now; };
    }
};

// One step of a store: what it works on, the step, and what the store holds.
class StoreStep
{
public:
    virtual ~StoreStep() = default;
    virtual QString file() const = 0;
    virtual QString connection() const = 0;
    virtual bool prepare() = 0;
    // False when the step reports a failure (a step that reports nothing: true).
    virtual bool run() = 0;
    virtual QString state() = 0;
    // What state() gives after the step did its work.
    virtual QString done() const = 0;
    virtual bool reports() const { return true; }
};

// An alarm search's history rows (read for duplicates, then inserted).
class SearchHistory : public StoreStep
{
public:
    ~SearchHistory() override { SqlLogDatabase::release(); }
    QString file() const override { return QStringLiteral("db_log.db"); }
    QString connection() const override { return QStringLiteral("sqlite_logs"); }
    bool prepare() override
    {
        // The search's first row is stored already.
        m_rows = {search(1, 1), search(2, 1), search(2, 2)};
        SearchLogDBInfo earlier = search(1, 1);
        return SqlLogDatabase::instance()->isOpen() && SqlLogDatabase::instance()->addSearchLog(earlier);
    }
    bool run() override
    {
        const int added = SqlLogDatabase::instance()->addSearchLogs(m_rows);
        return added == 2 && m_rows.at(1).id > 0 && m_rows.at(2).id > 0;
    }
    QString state() override
    {
        QStringList ids;
        for (const SearchLogDBInfo &s : qAsConst(m_rows))
            ids << QString::number(s.id);
        return QStringLiteral("%1 rows, ids %2").arg(searchRows()).arg(ids.join(QLatin1Char(',')));
    }
    QString done() const override { return QStringLiteral("3 rows, ids 0,2,3"); }

private:
    QVector<SearchLogDBInfo> m_rows;
};

// The operation log's purge (reads every row's time, then deletes the old ones).
class LogPurge : public StoreStep
{
public:
    ~LogPurge() override
    {
        m_purge.reset();
        SqlLogDatabase::release();
    }
    QString file() const override { return QStringLiteral("db_log.db"); }
    QString connection() const override { return QStringLiteral("clearlogs"); }
    bool prepare() override
    {
        for (const char *time : {"2026-01-01 08:00:00", "2026-03-01 08:00:00", "2026-01-02 08:00:00"}) {
            LogDBInfo log;
            log.type = 1001;
            Utf8Text::copy(log.alarmtime, QByteArray(time));
            if (!SqlLogDatabase::instance()->addLog(log))
                return false;
        }
        m_purge.reset(new ClearLogs);
        ClearLogs::Settings s;
        s.logKeep = [] { return 7; };
        m_purge->setSettings(s);
        m_purge->setToday([] { return QDate(2026, 3, 2); });
        m_purge->openDatabase();
        return true;
    }
    bool run() override
    {
        m_purge->clearExpiredLogs();
        return true;
    }
    QString state() override
    {
        QStringList times;
        LogDBInfo *rows = nullptr;
        int n = 0;
        SqlLogDatabase::instance()->queryLogs(LogDBInfo(), &rows, &n);
        for (int i = 0; i < n; ++i)
            times << QString::fromUtf8(rows[i].alarmtime);
        SqlLogDatabase::instance()->freeBuffer(rows, n);
        return times.join(QLatin1Char(','));
    }
    QString done() const override { return QStringLiteral("2026-03-01 08:00:00"); }
    bool reports() const override { return false; }

private:
    std::unique_ptr<ClearLogs> m_purge;
};

// A map with its hot zones removed (the tree is read, then deleted).
class MapTreeRemoval : public StoreStep
{
public:
    ~MapTreeRemoval() override { SqlEMapDatabase::release(); }
    QString file() const override { return QStringLiteral("db_emap.db"); }
    QString connection() const override { return QStringLiteral("db_emap.db"); }
    bool prepare() override
    {
        SqlEMapDatabase *maps = SqlEMapDatabase::instance();
        maps->setPictureFolder(QDir::current().absoluteFilePath(QStringLiteral("mapimg")));
        MapDBInfo top;
        Utf8Text::copy(top.name, QByteArray("Floor 1"));
        if (!maps->addMap(top))
            return false;
        m_top = top.id;
        MapDBInfo zone;
        Utf8Text::copy(zone.name, QByteArray("Lobby"));
        zone.parent = m_top;
        return maps->addMap(zone);
    }
    bool run() override { return SqlEMapDatabase::instance()->deleteMapTree(m_top); }
    QString state() override
    {
        MapDBInfo *rows = nullptr;
        int n = 0;
        const int found = SqlEMapDatabase::instance()->queryMaps(MapDBInfo(), &rows, &n);
        SqlEMapDatabase::instance()->freeBuffer(rows, n);
        return QStringLiteral("%1 maps").arg(found);
    }
    QString done() const override { return QStringLiteral("0 maps"); }

private:
    int m_top = 0;
};

// A view saved over the stored one (looked up, then replaced).
class ViewSave : public StoreStep
{
public:
    QString file() const override { return QStringLiteral("db_viewplan.db"); }
    QString connection() const override { return connectionStartingWith(QStringLiteral("planview_connect_2")); }
    bool prepare() override
    {
        m_views.reset(new PlanViewDatabase);
        return m_views->open() && m_views->createTables() && m_views->addPlanView(view(QStringLiteral("old")));
    }
    bool run() override { return m_views->savePlanView(1, view(QStringLiteral("new")), {}); }
    QString state() override
    {
        PlanViewDBInfo stored;
        return m_views->getPlanView(stored, 1) ? stored.name : QString();
    }
    QString done() const override { return QStringLiteral("new"); }

private:
    static PlanViewDBInfo view(const QString &name)
    {
        PlanViewDBInfo v;
        v.planviewId = 1;
        v.name = name;
        v.wndNum = 4;
        return v;
    }
    std::unique_ptr<PlanViewDatabase> m_views;
};

// A new TV wall (its name checked and its ids taken from the highest, then inserted).
class WallSave : public StoreStep
{
public:
    ~WallSave() override { TvWallManage::destroyInstance(); }
    QString file() const override { return QStringLiteral("db_tvwall.db"); }
    QString connection() const override { return QStringLiteral("tvwall"); }
    bool prepare() override
    {
        TvWallManage *walls = TvWallManage::instance();
        walls->setEditMode(TvWallManage::EditNewWall);
        walls->setEditGrid(4, 2, 2);
        VirtualScreenRecord screen;
        Utf8Text::copy(screen.screenID, QByteArray("1"));
        walls->setEditVirtualScreens({screen});
        return walls->isOpen() && walls->setEditNameNote(QStringLiteral("Control room"), QString());
    }
    bool run() override { return TvWallManage::instance()->saveEditTvWall() == 0; }
    QString state() override
    {
        TvWallRecord wall;
        const bool stored = TvWallManage::instance()->getTvWall(1, wall);
        return stored ? Utf8Text::read(wall.name) : QStringLiteral("none");
    }
    QString done() const override { return QStringLiteral("Control room"); }
};

// The alarm store's block counts made for a file written before them (drops
// of what is not there only read; then the tables and triggers are made).
class AlarmCounts : public StoreStep
{
public:
    QString file() const override { return QStringLiteral("db_alarm.db"); }
    QString connection() const override { return m_conn.connectionName(); }
    bool prepare() override
    {
        return m_conn.open()
               && StoreSchema::create(m_conn.db(), StoreCatalogue::statements("db_alarm.db"), "AlarmCounts");
    }
    bool run() override { return AlarmBlockCounts::make(m_conn.db(), &m_why); }
    QString state() override { return AlarmBlockCounts::isKept(m_conn.db()) ? QStringLiteral("kept") : QStringLiteral("none"); }
    QString done() const override { return QStringLiteral("kept"); }
    // The reason the last run handed back.
    QString why() const { return m_why; }

private:
    StoreConnection m_conn{QStringLiteral("alarm_counts"), QStringLiteral("db_alarm.db")};
    QString m_why;
};

// An alarm's media rows removed (read for their files, then deleted).
class AlarmMediaRemoval : public StoreStep
{
public:
    ~AlarmMediaRemoval() override { SqlEventDatabase::release(); }
    QString file() const override { return QStringLiteral("db_alarm.db"); }
    QString connection() const override { return QStringLiteral("sqlite_event"); }
    bool prepare() override
    {
        SqlEventDatabase *alarms = SqlEventDatabase::instance();
        m_alarm.dev = 3;
        m_alarm.chan = 1;
        m_alarm.alarmType = 1;
        m_alarm.alarmSubType = 1;
        Utf8Text::copy(m_alarm.alarmTime, QByteArray("2026-01-05 08:00:00"));
        return alarms && alarms->addAlarm(m_alarm) && alarms->isExistsEventMedia(m_alarm);
    }
    bool run() override
    {
        EventDBInfo filter;
        filter.alarmId = m_alarm.id;
        return SqlEventDatabase::instance()->deleteAlarmMedia(filter);
    }
    QString state() override
    {
        return SqlEventDatabase::instance()->isExistsEventMedia(m_alarm) ? QStringLiteral("media") : QStringLiteral("none");
    }
    QString done() const override { return QStringLiteral("none"); }

private:
    EventDBInfo m_alarm;
};

enum Step { SearchHistoryStep, LogPurgeStep, MapTreeStep, ViewSaveStep, WallSaveStep, AlarmCountsStep, AlarmMediaStep };

std::unique_ptr<StoreStep> makeStep(int step)
{
    switch (step) {
    case SearchHistoryStep: return std::unique_ptr<StoreStep>(new SearchHistory);
    case LogPurgeStep: return std::unique_ptr<StoreStep>(new LogPurge);
    case MapTreeStep: return std::unique_ptr<StoreStep>(new MapTreeRemoval);
    case ViewSaveStep: return std::unique_ptr<StoreStep>(new ViewSave);
    case WallSaveStep: return std::unique_ptr<StoreStep>(new WallSave);
    case AlarmMediaStep: return std::unique_ptr<StoreStep>(new AlarmMediaRemoval);
    default: return std::unique_ptr<StoreStep>(new AlarmCounts);
    }
}

} // namespace

class tst_StoreWriteLock : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void stepWaitsForAnotherWriter_data();
    void stepWaitsForAnotherWriter();
    void searchHistoryRefusedAtCommitHandsBackNoIds();
    void searchHistoryKeptUntilTheStoreFrees_data();
    void searchHistoryKeptUntilTheStoreFrees();
    void refusedBlockCountsSayWhy_data();
    void refusedBlockCountsSayWhy();
    void searchHistoryCatchUpKeepsTurnsShort_data();
    void searchHistoryCatchUpKeepsTurnsShort();
    void searchHistoryKeptUpToItsBound_data();
    void searchHistoryKeptUpToItsBound();
    void searchHistoryDeleteCoversTheRowsKept_data();
    void searchHistoryDeleteCoversTheRowsKept();
    void searchHistoryAtTheStoresRelease_data();
    void searchHistoryAtTheStoresRelease();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_StoreWriteLock::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void tst_StoreWriteLock::cleanup()
{
    QDir::setCurrent(QDir::tempPath());
    m_dir.reset();
}

void tst_StoreWriteLock::stepWaitsForAnotherWriter_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("released");
    const struct
    {
        const char *name;
        Step step;
    } steps[] = {{"search history", SearchHistoryStep}, {"log purge", LogPurgeStep},
                 {"map tree removal", MapTreeStep},     {"view save", ViewSaveStep},
                 {"new TV wall", WallSaveStep},         {"alarm block counts", AlarmCountsStep},
                 {"alarm media removal", AlarmMediaStep}};
    for (const auto &s : steps) {
        QTest::addRow("%s, writer commits while it waits", s.name) << int(s.step) << true;
        QTest::addRow("%s, writer holds the store past the wait", s.name) << int(s.step) << false;
    }
}

void tst_StoreWriteLock::stepWaitsForAnotherWriter()
{
    QFETCH(int, step);
    QFETCH(bool, released);
    const std::unique_ptr<StoreStep> s = makeStep(step);
    QVERIFY(s->prepare());
    const QString before = s->state();
    LockWaitHook hook(released ? LockWaitHook::Wait : LockWaitHook::GiveUp);
    QVERIFY(hook.install(s->connection()));
    bool ran = false;
    {
        WriteLockHolder writer(QDir::current().absoluteFilePath(s->file()));
        QVERIFY(writer.holding.tryAcquire(1, kWaitMs));
        QVERIFY(writer.began);
        // The writer commits only once the step is seen waiting for it.
        if (released)
            hook.onFirstWait = [&writer] { writer.released.release(); };
        ran = s->run();
        hook.onFirstWait = nullptr;
        writer.released.release();
        writer.thread->wait();
        QVERIFY(writer.committed);
    }
    if (s->reports())
        QCOMPARE(ran, released);
    QCOMPARE(s->state(), released ? s->done() : before);
    QVERIFY2(hook.calls > 0, "the step did not wait for the other writer");
}

// A search's rows written while another connection is in the middle of a
// read: the commit is refused past the wait, so nothing is stored yet and no
// row keeps an id; the rows are kept for a later turn.
void tst_StoreWriteLock::searchHistoryRefusedAtCommitHandsBackNoIds()
{
    SearchHistory history;
    QVERIFY(history.prepare());
    LockWaitHook hook(LockWaitHook::GiveUp);
    QVERIFY(hook.install(history.connection()));
    QVector<SearchLogDBInfo> rows = {search(2, 1), search(2, 2)};
    {
        QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("history_reader"));
        reader.setDatabaseName(QDir::current().absoluteFilePath(history.file()));
        QVERIFY(reader.open());
        QSqlQuery read(reader);
        read.setForwardOnly(true);
        QVERIFY(read.exec(QStringLiteral("select id from table_searchlog")));
        QVERIFY(read.next());
        QCOMPARE(SqlLogDatabase::instance()->addSearchLogs(rows), 0);
        QVERIFY(hook.calls > 0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("history_reader"));
    QCOMPARE(rows.at(0).id, 0);
    QCOMPARE(rows.at(1).id, 0);
    QCOMPARE(searchRows(), 1);
    QCOMPARE(SqlLogDatabase::instance()->searchHistoryQueue().keptRows(), 2);
}

// Searches made while another writer holds the log store, in holds that
// come back to back (the next writer begins as the last commits, so the
// store is never free between them): no search waits on the GUI thread
// longer than the short wait, their history rows are kept, and once the
// store frees (at the queue's next turn, or at the next search) every row is
// written, in the order of the searches, none lost.
void tst_StoreWriteLock::searchHistoryKeptUntilTheStoreFrees_data()
{
    QTest::addColumn<int>("holds");
    QTest::addColumn<int>("searchesPerHold");
    QTest::addColumn<bool>("freedBySearch");   // else by the queue's turn
    QTest::newRow("one search beside one hold, written at the next turn") << 1 << 1 << false;
    QTest::newRow("three holds back to back, written at the next turn") << 3 << 2 << false;
    QTest::newRow("three holds back to back, written at the next search") << 3 << 2 << true;
}

void tst_StoreWriteLock::searchHistoryKeptUntilTheStoreFrees()
{
    QFETCH(int, holds);
    QFETCH(int, searchesPerHold);
    QFETCH(bool, freedBySearch);
    SearchHistory history;
    QVERIFY(history.prepare());
    SqlLogDatabase *store = SqlLogDatabase::instance();
    // A clock standing still: the catch-up's turns never run out of time here.
    store->searchHistoryQueue().setClock([] { return qint64(0); });
    const QString file = QDir::current().absoluteFilePath(history.file());
    // The searches' rows in the order made, as (device, channel).
    QStringList made;
    const auto searchRowsOf = [&made](int n) {
        QVector<SearchLogDBInfo> rows = {search(10 + n, 1), search(10 + n, 2)};
        for (const SearchLogDBInfo &s : qAsConst(rows))
            made << QStringLiteral("%1/%2").arg(s.devid).arg(s.chanid);
        return rows;
    };
    int searches = 0;
    QList<int> waits;
    {
        std::unique_ptr<WriteLockHolder> writer(new WriteLockHolder(file));
        QVERIFY(writer->holding.tryAcquire(1, kWaitMs));
        QVERIFY(writer->began);
        for (int h = 0; h < holds; ++h) {
            {
                StatementWatch watch(QSqlDatabase::database(history.connection(), false));
                QVERIFY(watch.isValid());
                for (int k = 0; k < searchesPerHold; ++k) {
                    QVector<SearchLogDBInfo> rows = searchRowsOf(searches++);
                    QCOMPARE(store->addSearchLogs(rows), 0);
                    QCOMPARE(rows.at(0).id, 0);
                    QCOMPARE(rows.at(1).id, 0);
                    QCOMPARE(store->searchHistoryQueue().retryInMs(), int(SearchHistoryQueue::RetryPauseMs));
                }
                // A turn of the queue during the hold: refused again, kept.
                QVERIFY(!store->retrySearchLogs());
                waits += watch.waits;
            }
            QCOMPARE(store->searchHistoryQueue().keptRows(), 2 * searches);
            QCOMPARE(store->searchHistoryQueue().retryInMs(), int(SearchHistoryQueue::RetryPauseMs));
            // The next writer waits for the lock before this one lets go.
            std::unique_ptr<WriteLockHolder> next(h + 1 < holds ? new WriteLockHolder(file) : nullptr);
            writer->released.release();
            writer->thread->wait();
            QVERIFY(writer->committed);
            writer = std::move(next);
            if (writer) {
                QVERIFY(writer->holding.tryAcquire(1, kWaitMs));
                QVERIFY(writer->began);
            }
        }
    }
    QVERIFY(!waits.isEmpty());
    for (int wait : qAsConst(waits))
        QVERIFY2(wait <= int(SearchHistoryQueue::ShortWaitMs), qPrintable(QString::number(wait)));
    // The store is free.
    if (freedBySearch) {
        QVector<SearchLogDBInfo> rows = searchRowsOf(searches++);
        QCOMPARE(store->addSearchLogs(rows), 2);
        QVERIFY(rows.at(0).id > 0 && rows.at(1).id == rows.at(0).id + 1);
        // Written behind every row kept.
        QCOMPARE(rows.at(1).id, 1 + 2 * searches);
    } else {
        QVERIFY(store->retrySearchLogs());
    }
    QCOMPARE(store->searchHistoryQueue().keptRows(), 0);
    QCOMPARE(store->searchHistoryQueue().retryInMs(), -1);
    // Every row, once, in the order of the searches, behind the one stored before.
    SearchLogDBInfo *stored = nullptr;
    int n = 0;
    store->querySearchLogs(SearchLogDBInfo(), &stored, &n);
    QStringList order;
    QList<int> ids;
    for (int i = 0; i < n; ++i) {
        order << QStringLiteral("%1/%2").arg(stored[i].devid).arg(stored[i].chanid);
        ids << stored[i].id;
    }
    store->freeBuffer(stored, n);
    QList<int> sortedIds = ids;
    std::sort(sortedIds.begin(), sortedIds.end());
    QCOMPARE(ids, sortedIds);
    QCOMPARE(order, QStringList{QStringLiteral("1/1")} + made);
}

// The alarm block counts refused by the store, at the write lock (another
// writer holds it past the wait) or at the commit (another connection is in
// the middle of a read): the step hands back the store's reason, which the
// start-up message shows, and nothing is kept.
void tst_StoreWriteLock::refusedBlockCountsSayWhy_data()
{
    QTest::addColumn<bool>("atCommit");
    QTest::newRow("write lock refused") << false;
    QTest::newRow("commit refused") << true;
}

void tst_StoreWriteLock::refusedBlockCountsSayWhy()
{
    QFETCH(bool, atCommit);
    AlarmCounts counts;
    QVERIFY(counts.prepare());
    LockWaitHook hook(LockWaitHook::GiveUp);
    QVERIFY(hook.install(counts.connection()));
    const QString file = QDir::current().absoluteFilePath(counts.file());
    bool made = true;
    if (atCommit) {
        {
            QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("counts_reader"));
            reader.setDatabaseName(file);
            QVERIFY(reader.open());
            QSqlQuery read(reader);
            read.setForwardOnly(true);
            QVERIFY(read.exec(QStringLiteral("select name from sqlite_master")));
            QVERIFY(read.next());
            made = counts.run();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("counts_reader"));
    } else {
        WriteLockHolder writer(file);
        QVERIFY(writer.holding.tryAcquire(1, kWaitMs));
        QVERIFY(writer.began);
        made = counts.run();
    }
    QVERIFY(!made);
    QVERIFY(hook.calls > 0);
    QCOMPARE(counts.why(), QStringLiteral("database is locked"));
    QCOMPARE(counts.state(), QStringLiteral("none"));
}

// The rows kept through a long hold, written once the store frees: a search
// at a time, each whole, in the order made, and a turn of the GUI thread (the
// next search, then the queue's turns) never goes on past its budget by more
// than the search it began last, however many searches wait.
void tst_StoreWriteLock::searchHistoryCatchUpKeepsTurnsShort_data()
{
    QTest::addColumn<int>("costMs"); // one search's write
    QTest::addColumn<int>("searches"); // kept during the hold
    QTest::addColumn<int>("perTurn"); // searches a turn
    QTest::newRow("searches over 3,200 channels: one a turn") << 200 << 113 << 1;
    QTest::newRow("smaller searches: some a turn") << 20 << 7 << 3;
    QTest::newRow("a short backlog: written with the next search") << 1 << 7 << 8;
}

void tst_StoreWriteLock::searchHistoryCatchUpKeepsTurnsShort()
{
    QFETCH(int, costMs);
    QFETCH(int, searches);
    QFETCH(int, perTurn);
    FakeHistoryStore fake;
    fake.costMs = costMs;
    SearchHistoryQueue queue(fake.write(), fake.clock());
    QStringList made;
    for (int k = 0; k < searches; ++k) {
        QVector<SearchLogDBInfo> rows = searchOf(100 + k, 3);
        QCOMPARE(queue.add(rows), 0);
        for (const SearchLogDBInfo &s : qAsConst(rows))
            made << QStringLiteral("%1/%2").arg(s.devid).arg(s.chanid);
    }
    QCOMPARE(queue.keptSearches(), searches);
    QCOMPARE(queue.keptRows(), 3 * searches);
    QVERIFY(fake.writes.isEmpty());
    fake.held = false;

    QList<qint64> turns;
    qint64 began = fake.now;
    QVector<SearchLogDBInfo> next = searchOf(999, 3);
    const int added = queue.add(next);
    turns << fake.now - began;
    for (const SearchLogDBInfo &s : qAsConst(next))
        made << QStringLiteral("%1/%2").arg(s.devid).arg(s.chanid);
    // Written with its turn, it has its ids; else it waits behind the others.
    const bool withTheSearch = perTurn > searches;
    QCOMPARE(added, withTheSearch ? 3 : 0);
    QCOMPARE(next.at(0).id > 0, withTheSearch);
    while (queue.keptRows() > 0 && turns.size() <= searches + 1) {
        QCOMPARE(queue.retryInMs(), int(SearchHistoryQueue::NextTurnMs));
        began = fake.now;
        QVERIFY(queue.retry());
        turns << fake.now - began;
    }
    QCOMPARE(queue.keptRows(), 0);
    QCOMPARE(queue.keptSearches(), 0);
    QCOMPARE(queue.retryInMs(), -1);
    QCOMPARE(turns.size(), (searches + 1 + perTurn - 1) / perTurn);
    for (qint64 turn : qAsConst(turns))
        QVERIFY2(turn < SearchHistoryQueue::TurnBudgetMs + costMs, qPrintable(QString::number(turn)));
    // A search a write, whole, in the order made.
    QCOMPARE(fake.writes, QVector<int>(searches + 1, 3).toList());
    QCOMPARE(fake.stored, made);
}

// Past the bound on the rows kept, the oldest searches are given up whole,
// and logged as lost; the newest is kept whole whatever its size. What is
// kept goes in, in order, once the store frees: which searches stayed is
// read from what is written.
void tst_StoreWriteLock::searchHistoryKeptUpToItsBound_data()
{
    const int bound = SearchHistoryQueue::MaxKeptRows;
    const int quarter = bound / 4;
    QTest::addColumn<QList<int>>("sizes"); // the rows of each search, device 100 on
    QTest::addColumn<QStringList>("lost"); // as logged, "searches, rows"
    QTest::addColumn<QStringList>("written"); // "device:rows", a write each
    QTest::newRow("bound met exactly: every search kept")
        << QList<int>{quarter, quarter, quarter, quarter} << QStringList()
        << QStringList{QStringLiteral("100:%1").arg(quarter), QStringLiteral("101:%1").arg(quarter),
                       QStringLiteral("102:%1").arg(quarter), QStringLiteral("103:%1").arg(quarter)};
    QTest::newRow("passed by one: the oldest given up whole")
        << QList<int>{quarter, quarter, quarter, quarter + 1}
        << QStringList{QStringLiteral("1 searches, %1 rows").arg(quarter)}
        << QStringList{QStringLiteral("101:%1").arg(quarter), QStringLiteral("102:%1").arg(quarter),
                       QStringLiteral("103:%1").arg(quarter + 1)};
    QTest::newRow("passed by more than the oldest holds: the two oldest go")
        << QList<int>{1, quarter, quarter, quarter, quarter + 1}
        << QStringList{QStringLiteral("2 searches, %1 rows").arg(quarter + 1)}
        << QStringList{QStringLiteral("102:%1").arg(quarter), QStringLiteral("103:%1").arg(quarter),
                       QStringLiteral("104:%1").arg(quarter + 1)};
    // Four do not fit: each search past the third gives up the oldest; one
    // past the bound alone gives up every other one, and goes itself once
    // another comes.
    QTest::newRow("searches passing the bound one by one, then one past it alone")
        << QList<int>{quarter + 1, quarter + 1, quarter + 1, quarter + 1, quarter + 1, quarter + 1, bound + 1, 2}
        << QStringList{QStringLiteral("1 searches, %1 rows").arg(quarter + 1),
                       QStringLiteral("1 searches, %1 rows").arg(quarter + 1),
                       QStringLiteral("1 searches, %1 rows").arg(quarter + 1),
                       QStringLiteral("3 searches, %1 rows").arg(3 * (quarter + 1)),
                       QStringLiteral("1 searches, %1 rows").arg(bound + 1)}
        << QStringList{QStringLiteral("107:2")};
}

void tst_StoreWriteLock::searchHistoryKeptUpToItsBound()
{
    QFETCH(QList<int>, sizes);
    QFETCH(QStringList, lost);
    QFETCH(QStringList, written);
    FakeHistoryStore fake;
    SearchHistoryQueue queue(fake.write(), fake.clock());
    for (const QString &l : qAsConst(lost))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("history of %1, is lost$").arg(l)));
    for (int k = 0; k < sizes.size(); ++k) {
        QVector<SearchLogDBInfo> rows = searchOf(100 + k, sizes.at(k));
        QCOMPARE(queue.add(rows), 0);
        QVERIFY(queue.keptRows() <= int(SearchHistoryQueue::MaxKeptRows) || queue.keptSearches() == 1);
    }
    QCOMPARE(queue.keptSearches(), written.size());
    fake.held = false;
    for (int turn = 0; turn < 10 && queue.keptRows() > 0; ++turn)
        QVERIFY(queue.retry());
    QCOMPARE(queue.keptRows(), 0);
    QCOMPARE(fake.searches, written);
}

// Rows kept through a hold are written after a delete made once the store
// frees: a clear, an entry's delete or a deleted device's must not come
// undone by them. A delete the store refuses (another writer holds it past
// the wait) gives up nothing: the rows kept are written later, all of them.
void tst_StoreWriteLock::searchHistoryDeleteCoversTheRowsKept_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("dev"); // 0 and id 0: the clear
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<int>("kept"); // rows kept after the delete
    const QStringList all{"1/1", "5/1", "6/1", "5/2"};
    QTest::newRow("clear") << 0 << 0 << false << QStringList() << 0;
    QTest::newRow("an entry deleted") << 1 << 0 << false << QStringList{"5/1", "6/1", "5/2"} << 3;
    QTest::newRow("a device deleted") << 0 << 5 << false << QStringList{"1/1", "6/1"} << 2;
    QTest::newRow("clear refused") << 0 << 0 << true << all << 4;
    QTest::newRow("an entry's delete refused") << 1 << 0 << true << all << 4;
    QTest::newRow("a device's delete refused") << 0 << 5 << true << all << 4;
}

void tst_StoreWriteLock::searchHistoryDeleteCoversTheRowsKept()
{
    QFETCH(int, id);
    QFETCH(int, dev);
    QFETCH(bool, refused);
    QFETCH(QStringList, stored);
    QFETCH(int, kept);
    SearchHistory history; // the entry 1/1 stored, id 1
    QVERIFY(history.prepare());
    SqlLogDatabase *store = SqlLogDatabase::instance();
    const QString file = QDir::current().absoluteFilePath(history.file());
    {
        LockWaitHook hook(LockWaitHook::GiveUp);
        QVERIFY(hook.install(history.connection()));
        std::unique_ptr<WriteLockHolder> writer(new WriteLockHolder(file));
        QVERIFY(writer->holding.tryAcquire(1, kWaitMs));
        QVERIFY(writer->began);
        // The first search holds the stored entry's duplicate.
        QVector<SearchLogDBInfo> first = {search(1, 1), search(5, 1), search(6, 1)};
        QVector<SearchLogDBInfo> second = {search(5, 2)};
        QCOMPARE(store->addSearchLogs(first), 0);
        QCOMPARE(store->addSearchLogs(second), 0);
        QCOMPARE(store->searchHistoryQueue().keptRows(), 4);
        if (!refused)
            writer.reset();
        bool deleted = false;
        if (id == 0 && dev == 0) {
            deleted = store->clearSearchLogs();
        } else {
            SearchLogDBInfo filter;
            filter.id = id;
            filter.devid = dev;
            deleted = store->deleteSearchLog(filter);
        }
        QCOMPARE(deleted, !refused);
        QCOMPARE(store->searchHistoryQueue().keptRows(), kept);
        writer.reset();
    }
    for (int turn = 0; turn < 10 && store->searchHistoryQueue().keptRows() > 0; ++turn)
        QVERIFY(store->retrySearchLogs());
    QCOMPARE(store->searchHistoryQueue().keptRows(), 0);
    QCOMPARE(storedSearches(), stored);
}

// The log store released (the program ends) with rows kept: the last try
// writes them when the store is free, or once the other writer commits
// within the connection's own wait (the program's last writes wait as long
// as any other write, not the short wait of a search), or, held past its
// wait, they are logged as lost and nothing is written.
enum WriterAtRelease { GoneBefore, CommitsDuringTheWait, HoldsPastTheWait };

void tst_StoreWriteLock::searchHistoryAtTheStoresRelease_data()
{
    QTest::addColumn<int>("writer");
    QTest::newRow("free at the release: written") << int(GoneBefore);
    QTest::newRow("writer commits during the release's wait: written") << int(CommitsDuringTheWait);
    QTest::newRow("held past the wait: logged as lost") << int(HoldsPastTheWait);
}

void tst_StoreWriteLock::searchHistoryAtTheStoresRelease()
{
    QFETCH(int, writer);
    SearchHistory history;
    QVERIFY(history.prepare());
    QSqlDatabase connection = QSqlDatabase::database(history.connection(), false);
    const int ownWaitMs = StoreBusyWait::of(connection);
    QVERIFY(ownWaitMs > 10 * int(SearchHistoryQueue::ShortWaitMs));
    QList<int> waits;
    {
        LockWaitHook hook(LockWaitHook::GiveUp);
        QVERIFY(hook.install(history.connection()));
        WriteLockHolder holder(QDir::current().absoluteFilePath(history.file()));
        QVERIFY(holder.holding.tryAcquire(1, kWaitMs));
        QVERIFY(holder.began);
        QVector<SearchLogDBInfo> first = {search(5, 1), search(5, 2)};
        QVector<SearchLogDBInfo> second = {search(6, 1), search(6, 2)};
        QCOMPARE(SqlLogDatabase::instance()->addSearchLogs(first), 0);
        QCOMPARE(SqlLogDatabase::instance()->addSearchLogs(second), 0);
        QCOMPARE(SqlLogDatabase::instance()->searchHistoryQueue().keptRows(), 4);
        StatementWatch watch(connection);
        switch (writer) {
        case GoneBefore:
            holder.released.release();
            holder.thread->wait();
            QVERIFY(holder.committed);
            break;
        case CommitsDuringTheWait:
            // The connection's own wait, as the program has it; the writer
            // commits five short waits after the release began to write,
            // well within the connection's own wait.
            hook.remove();
            QCOMPARE(StoreBusyWait::of(connection), ownWaitMs);
            holder.lingerMs = 5 * SearchHistoryQueue::ShortWaitMs;
            watch.atBegin = [&holder] { holder.released.release(); };
            break;
        default:
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("history of 2 searches, 4 rows, is lost")));
            break;
        }
        SqlLogDatabase::release();
        waits = watch.waits;
    }
    QVERIFY(!waits.isEmpty());
    if (writer == CommitsDuringTheWait) {
        for (int wait : qAsConst(waits))
            QCOMPARE(wait, ownWaitMs);
    }
    QCOMPARE(SqlLogDatabase::instance()->searchHistoryQueue().keptRows(), 0);
    const QStringList written = writer == HoldsPastTheWait ? QStringList{"1/1"} : QStringList{"1/1", "5/1", "5/2", "6/1", "6/2"};
    QCOMPARE(storedSearches(), written);
}

QTEST_GUILESS_MAIN(tst_StoreWriteLock)
#include "tst_StoreWriteLock.moc"

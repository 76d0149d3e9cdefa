/*
 * Keeps TV walls, their decoder bindings and their virtual screens in a database with a copy in
 * memory, so that most lookups need no query. Changes go to the database first and reach the
 * memory lists only after that succeeded. A wall being edited lives in a separate set of records,
 * filled from the lists, changed piece by piece and written back in one transaction by
 * saveEditTvWall. m_cacheLock guards the lists and m_editMutex the edit set; the two are never
 * held together. Grid cells and task plans are not cached, so their queries go to the database.
 */
#include "TvWallManage.h"

#include "RecordArrayQuery.h"
#include "RecordText.h"
#include "SqlConditions.h"
#include "SqlRowReader.h"
#include "SqlStatement.h"
#include "SqlTransaction.h"
#include "StoreCatalogue.h"
#include "StoreSchema.h"
#include "Utf8Text.h"

#include <QDebug>
#include <QReadLocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QWriteLocker>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

// Atomic so that instance() can take its quick path without g_createMutex; creating, reopening and
// destroying the store are done under that mutex.
std::atomic<TvWallManage *> g_instance{nullptr};
QMutex g_createMutex;

// The order of the columns here is the order in which insertDecoding binds its values; change both
// together. The double quotes make row a column name, as it is also an SQL keyword.
const char DecodingColumns[] =
    "(id, tvSN, deviceid, channel, decodeid, planviewid, screen, \"row\", col, screenID) values (?,?,?,?,?,?,?,?,?,?)";
// Bound in this order by insertVirtualScreen. left and right are SQL keywords, hence the quotes.
const char ScreenColumns[] =
    "(id, name, screenID, tvSN, \"left\", \"top\", \"right\", \"bottom\", bgColor, bgImage) values (?,?,?,?,?,?,?,?,?,?)";

// Compares a fixed field with a UTF-8 text. The size test matters when the field is full and has
// no terminator: a 4-byte field holding "abcd" equals "abcdef" over its 4 bytes, but the text has
// 6 bytes and could not have been stored there, so the answer is false.
template <std::size_t N>
bool sameText(const char (&field)[N], const QByteArray &text)
{
    return qstrncmp(field, text.constData(), uint(N)) == 0 && text.size() < int(N);
}

// Stops after N bytes, so a field without a terminator is not read past its end. Two empty fields
// count as equal.
template <std::size_t N>
bool sameText(const char (&a)[N], const char (&b)[N])
{
    return qstrncmp(a, b, uint(N)) == 0;
}

// Columns are read by name, so the "select *" queries do not depend on the order of the columns in
// the table.
TvWallRecord readWall(const SqlRowReader &row)
{
    TvWallRecord w;
    w.id = row.toInt("id");
    row.copyText("name", w.name);
    w.tvsize = row.toInt("tvsize");
    w.row = row.toInt("row");
    w.col = row.toInt("col");
    w.active = row.toInt("active");
    row.copyText("note", w.note);
    w.master = row.toInt("master");
    return w;
}

DecodingRecord readDecoding(const SqlRowReader &row)
{
    DecodingRecord d;
    d.id = row.toInt("id");
    d.tvSN = row.toInt("tvSN");
    d.deviceid = row.toInt("deviceid");
    d.channel = row.toInt("channel");
    row.copyText("decodeid", d.decodeid);
    d.planviewid = row.toInt("planviewid");
    d.screen = row.toInt("screen");
    d.row = row.toInt("row");
    d.col = row.toInt("col");
    row.copyText("screenID", d.screenID);
    return d;
}

// Fills a record in place rather than returning one, because it also serves as the row callback of
// RecordArrayQuery::run, like readGridItem and readTaskPlan.
void readScreen(const SqlRowReader &row, VirtualScreenRecord &s)
{
    s.id = row.toInt("id");
    row.copyText("name", s.name);
    row.copyText("screenID", s.screenID);
    s.tvSN = row.toInt("tvSN");
    s.left = row.toInt("left");
    s.top = row.toInt("top");
    s.right = row.toInt("right");
    s.bottom = row.toInt("bottom");
    row.copyText("bgColor", s.bgColor);
    row.copyText("bgImage", s.bgImage);
}

void readGridItem(const SqlRowReader &row, GridItemRecord &g)
{
    g.id = row.toInt("id");
    g.tvSN = row.toInt("tvSN");
    g.row = row.toInt("row");
    g.col = row.toInt("col");
    g.rowSpan = row.toInt("rowSpan");
    g.colSpan = row.toInt("colSpan");
    g.indxx = row.toInt("indxx");
    row.copyText("screenID", g.screenID);
    g.show = row.toInt("show");
}

// First index is the task, second is 0 for the view, 1 for the start and 2 for the stop.
// readTaskPlan walks it up to TaskCount, so a further task needs a further row here, and also new
// columns in saveTaskPlans and a new statement in clearViewFromTaskPlans.
const char *const TaskColumns[TaskPlanRecord::TaskCount][3] = {
    {"task1view", "task1timestart", "task1timestop"},
    {"task2view", "task2timestart", "task2timestop"},
    {"task3view", "task3timestart", "task3timestop"},
    {"task4view", "task4timestart", "task4timestop"},
};

void readTaskPlan(const SqlRowReader &row, TaskPlanRecord &p)
{
    p.id = row.toInt("id");
    p.tvSN = row.toInt("tvSN");
    row.copyText("screenID", p.screenID);
    p.week = row.toInt("week");
    for (int t = 0; t < TaskPlanRecord::TaskCount; ++t) {
        p.task[t].view = row.toInt(TaskColumns[t][0]);
        row.copyText(TaskColumns[t][1], p.task[t].timestart);
        row.copyText(TaskColumns[t][2], p.task[t].timestop);
    }
}

// The task-plan filter: screen and week count only behind a wall.
SqlConditions taskPlanFilter(const TaskPlanRecord &f)
{
    // With id 0, tvSN 3, no screen and week 2 the conditions are tvSN=3 and week=2. With id 0 and
    // tvSN 0 the week is ignored and no condition is added at all, which is why the deleting
    // callers ask namesRow first.
    SqlConditions c;
    c.addIf(f.id >= 1, QStringLiteral("id=?"), f.id);
    if (f.tvSN > 0) {
        c.add(QStringLiteral("tvSN=?"), f.tvSN);
        c.addIf(RecordText::isSet(f.screenID), QStringLiteral("screenID=?"), RecordText::of(f.screenID));
        c.addIf(f.week > 0, QStringLiteral("week=?"), f.week);
    }
    return c;
}

// True when taskPlanFilter yields at least one condition. It has to follow the same tests on id
// and tvSN, or a delete could run without a where clause.
bool namesRow(const TaskPlanRecord &f)
{
    return f.id >= 1 || f.tvSN > 0;
}

} // namespace

// loadAll runs even when the store did not open; the lists are then simply empty, and instance()
// tries to open it again on a later call from the store's own thread.
TvWallManage::TvWallManage()
    : m_conn(QStringLiteral("tvwall"), QStringLiteral("db_tvwall.db"), StoreConnection::Shared)
{
    if (open())
        createTables();
    loadAll();
}

TvWallManage::~TvWallManage() = default;

// Creates the store on the first call and afterwards returns the same object. A call from another
// thread gets it back even when its database is closed; a call from the store's own thread then
// goes on to reopen it.
TvWallManage *TvWallManage::instance()
{
    TvWallManage *store = g_instance.load();
    // The linkage thread only reads the caches; opening again is the GUI thread's.
    if (store && (QThread::currentThread() != store->thread() || store->isOpen()))
        return store;
    QMutexLocker lock(&g_createMutex);
    // Loaded again under the mutex, since another thread may have created the store while this one
    // waited.
    store = g_instance.load();
    if (!store) {
        store = new TvWallManage;
        // Published only after the constructor has finished, so a thread on the quick path cannot
        // see a half-filled store.
        g_instance.store(store);
    } else if (!store->isOpen() && store->open()) {
        // The earlier load found no open database and left the lists empty, so a successful
        // reopening has to create the tables and then fill the lists.
        store->createTables();
        store->loadAll();
    }
    return store;
}

// Unlike instance() it neither creates nor reopens the store, so the result can be null.
TvWallManage *TvWallManage::existingInstance()
{
    return g_instance.load();
}

// The pointer is cleared before the object is deleted, so a later instance() builds a new store.
// Pointers obtained earlier are invalid after this; callers must have stopped using them. Deleting
// null, when no store exists, does nothing.
void TvWallManage::destroyInstance()
{
    QMutexLocker lock(&g_createMutex);
    TvWallManage *store = g_instance.exchange(nullptr);
    delete store;
}

bool TvWallManage::open()
{
    if (m_conn.open())
        return true;
    qWarning() << "TvWallManage: the TV-wall store" << m_conn.fileName()
               << "cannot be opened:" << m_conn.db().lastError().text();
    return false;
}

// The catalogue is asked for the same file name that the constructor gives to the connection; the
// two must stay equal.
bool TvWallManage::createTables()
{
    return StoreSchema::create(m_conn.db(), StoreCatalogue::statements("db_tvwall.db"), "TvWallManage::createTables");
}

// Replaces all three lists by what the database holds. A closed store or a failed query leaves the
// list concerned empty, so old entries do not survive a failed load.
void TvWallManage::loadAll()
{
    QList<TvWallRecord> walls;
    QList<DecodingRecord> decodings;
    QList<VirtualScreenRecord> screens;
    if (m_conn.isOpen()) {
        QSqlQuery q(m_conn.db());
        if (SqlStatement::exec(q, QStringLiteral("select * from tvwall order by id"), {}, "TvWallManage::loadAll")) {
            // The query object is reused for the three tables, so each result gets a row reader of
            // its own, built after its statement has run.
            SqlRowReader row(q);
            while (q.next())
                walls.append(readWall(row));
        }
        if (SqlStatement::exec(q, QStringLiteral("select * from decoding order by id"), {}, "TvWallManage::loadAll")) {
            SqlRowReader row(q);
            while (q.next())
                decodings.append(readDecoding(row));
        }
        if (SqlStatement::exec(q, QStringLiteral("select * from virtualScreen order by id"), {},
                               "TvWallManage::loadAll")) {
            SqlRowReader row(q);
            while (q.next()) {
                VirtualScreenRecord s;
                readScreen(row, s);
                screens.append(s);
            }
        }
    }
    // The rows were read without the lock, so readers wait only for three swaps. The lock is
    // declared after the local lists and is therefore released before they free the old records.
    QWriteLocker lock(&m_cacheLock);
    m_walls.swap(walls);
    m_decodings.swap(decodings);
    m_screens.swap(screens);
}

// ---- Cache readers ----------------------------------------------------------

bool TvWallManage::getTvWall(int wallId, TvWallRecord &out) const
{
    QReadLocker lock(&m_cacheLock);
    for (const TvWallRecord &w : m_walls) {
        if (w.id == wallId) {
            out = w;
            return true;
        }
    }
    return false;
}

// Appends to out without clearing it; the result counts the cached walls, not the length of out.
int TvWallManage::getAllTvWalls(QList<TvWallRecord> &out) const
{
    QReadLocker lock(&m_cacheLock);
    out.append(m_walls);
    return m_walls.size();
}

// Takes the wall of the first cached binding of the decoder. When there is none, the value the
// caller put into wallId is left and returned, so it doubles as the default.
int TvWallManage::getTvWallOfDecoder(int deviceId, int &wallId) const
{
    QReadLocker lock(&m_cacheLock);
    for (const DecodingRecord &d : m_decodings) {
        if (d.deviceid == deviceId) {
            wallId = d.tvSN;
            break;
        }
    }
    return wallId;
}

// Appends to out and returns its whole length: with 2 records already in it and 3 found, the
// result is 5. Pass an empty list to get the number found.
int TvWallManage::getDecodingsOfWall(int wallId, QList<DecodingRecord> &out) const
{
    QReadLocker lock(&m_cacheLock);
    for (const DecodingRecord &d : m_decodings) {
        if (d.tvSN == wallId)
            out.append(d);
    }
    return out.size();
}

// The loop does not stop at a match, so the last one wins if a wall holds the same screen id
// twice. Without a match the caller gets a default-constructed record.
VirtualScreenRecord TvWallManage::getVirtualScreen(int wallId, const QString &screenId) const
{
    const QByteArray key = screenId.toUtf8();
    VirtualScreenRecord found;
    QReadLocker lock(&m_cacheLock);
    for (const VirtualScreenRecord &s : m_screens) {
        if (s.tvSN == wallId && sameText(s.screenID, key))
            found = s;
    }
    return found;
}

int TvWallManage::getVirtualScreensOfWall(int wallId, QList<VirtualScreenRecord> &out) const
{
    QReadLocker lock(&m_cacheLock);
    for (const VirtualScreenRecord &s : m_screens) {
        if (s.tvSN == wallId)
            out.append(s);
    }
    return out.size();
}

// ---- Stored walls -----------------------------------------------------------

bool TvWallManage::setTvWallActive(bool active, int wallId)
{
    if (!SqlStatement::exec(m_conn.db(), QStringLiteral("update tvwall set active=? where id=?"),
                            {active ? 1 : 0, wallId}, "TvWallManage::setTvWallActive"))
        return false;
    QWriteLocker lock(&m_cacheLock);
    for (TvWallRecord &w : m_walls) {
        if (w.id == wallId)
            w.active = active ? 1 : 0;
    }
    return true;
}

// Opens no transaction itself; the callers do, because a failure part way would otherwise leave a
// wall with some of its rows gone. The chain stops at the first statement that fails. Task plans
// are removed only on request.
bool TvWallManage::deleteWallRows(int wallId, bool withTaskPlans)
{
    QSqlDatabase &db = m_conn.db();
    const char *context = "TvWallManage::deleteWallRows";
    bool ok = SqlStatement::exec(db, QStringLiteral("delete from tvwall where id=?"), {wallId}, context)
              && SqlStatement::exec(db, QStringLiteral("delete from decoding where tvSN=?"), {wallId}, context)
              && SqlStatement::exec(db, QStringLiteral("delete from gridItem where tvSN=?"), {wallId}, context)
              && SqlStatement::exec(db, QStringLiteral("delete from virtualScreen where tvSN=?"), {wallId}, context);
    if (ok && withTaskPlans)
        ok = SqlStatement::exec(db, QStringLiteral("delete from taskPlan where tvSN=?"), {wallId}, context);
    return ok;
}

bool TvWallManage::deleteTvWall(int wallId)
{
    {
        // The inner block ends the transaction before the cache lock is taken, so readers are not
        // held up by the database work.
        SqlTransaction tx(m_conn.db());
        if (!tx.isActive() || !deleteWallRows(wallId, false) || !tx.commit())
            return false;
    }
    // Walls match by id, while bindings and screens point to their wall through tvSN.
    QWriteLocker lock(&m_cacheLock);
    m_walls.erase(std::remove_if(m_walls.begin(), m_walls.end(),
                                 [wallId](const TvWallRecord &w) { return w.id == wallId; }),
                  m_walls.end());
    m_decodings.erase(std::remove_if(m_decodings.begin(), m_decodings.end(),
                                     [wallId](const DecodingRecord &d) { return d.tvSN == wallId; }),
                      m_decodings.end());
    m_screens.erase(std::remove_if(m_screens.begin(), m_screens.end(),
                                   [wallId](const VirtualScreenRecord &s) { return s.tvSN == wallId; }),
                    m_screens.end());
    return true;
}

// Returns the number of walls deleted, 0 when the device has none, or -1 when the database failed.
// The walls go together in one transaction: if one of them cannot be deleted, the method leaves
// without a commit and touches neither the lists nor the edit set.
int TvWallManage::deleteTvWallsOfMaster(int deviceId)
{
    // Ids are gathered first and without repeats, so the read lock can be dropped before the
    // deletes and before loadAll, which needs the write lock and would wait forever for a reader
    // on its own thread.
    QList<int> walls;
    {
        QReadLocker lock(&m_cacheLock);
        for (const TvWallRecord &w : m_walls) {
            if (w.master == deviceId && w.id > 0 && !walls.contains(w.id))
                walls.append(w.id);
        }
        // A decoder that masters none takes the walls it drives.
        if (walls.isEmpty()) {
            // A device 5 that masters no wall but has bindings with tvSN 2, 2 and 4 yields walls 2
            // and 4. These are deleted whole, including bindings of other decoders on them.
            for (const DecodingRecord &d : m_decodings) {
                if (d.deviceid == deviceId && d.tvSN >= 1 && !walls.contains(d.tvSN))
                    walls.append(d.tvSN);
            }
        }
    }
    if (!walls.isEmpty()) {
        SqlTransaction tx(m_conn.db());
        if (!tx.isActive())
            return -1;
        for (int wallId : walls) {
            if (!deleteWallRows(wallId, true))
                return -1;
        }
        if (!tx.commit())
            return -1;
    }
    {
        // Done even when no stored wall was found, since an edit not yet saved may already use
        // this decoder. If the edited wall has it as master, the whole edit set is emptied.
        QMutexLocker lock(&m_editMutex);
        m_editDecodings.erase(std::remove_if(m_editDecodings.begin(), m_editDecodings.end(),
                                             [deviceId](const DecodingRecord &d) { return d.deviceid == deviceId; }),
                              m_editDecodings.end());
        if (m_editWall.master == deviceId)
            resetEditLocked();
    }
    // Reloading replaces picking the rows of several walls out of three lists.
    if (!walls.isEmpty())
        loadAll();
    return walls.size();
}

// Removes the stored and cached bindings; the wall itself and the edit set keep theirs.
bool TvWallManage::deleteDecodingsOfWall(int wallId)
{
    if (!SqlStatement::exec(m_conn.db(), QStringLiteral("delete from decoding where tvSN=?"), {wallId},
                            "TvWallManage::deleteDecodingsOfWall"))
        return false;
    QWriteLocker lock(&m_cacheLock);
    m_decodings.erase(std::remove_if(m_decodings.begin(), m_decodings.end(),
                                     [wallId](const DecodingRecord &d) { return d.tvSN == wallId; }),
                      m_decodings.end());
    return true;
}

bool TvWallManage::deleteVirtualScreenData(int wallId)
{
    qDebug() << "TvWallManage::deleteVirtualScreenData------" << wallId;
    if (!SqlStatement::exec(m_conn.db(), QStringLiteral("delete from virtualScreen where tvSN=?"), {wallId},
                            "TvWallManage::deleteVirtualScreenData"))
        return false;
    // One test serves both the cached and the edited screens. The cache lock is released by its
    // block before the edit mutex is taken, which keeps the two locks from nesting.
    auto ofWall = [wallId](const VirtualScreenRecord &s) { return s.tvSN == wallId; };
    {
        QWriteLocker lock(&m_cacheLock);
        m_screens.erase(std::remove_if(m_screens.begin(), m_screens.end(), ofWall), m_screens.end());
    }
    QMutexLocker lock(&m_editMutex);
    m_editScreens.erase(std::remove_if(m_editScreens.begin(), m_editScreens.end(), ofWall), m_editScreens.end());
    return true;
}

// Returns 0 for a closed store. The cast is there because this method is const while the helper
// wants a database it may change. saveEditTvWall builds new ids from the result, so there it has
// to run inside the write transaction.
int TvWallManage::highestId(const char *table) const
{
    if (!m_conn.isOpen())
        return 0;
    return int(SqlStatement::highestId(const_cast<QSqlDatabase &>(m_conn.db()), QLatin1String(table)));
}

int TvWallManage::maxTvWallId() const
{
    return highestId("tvwall");
}

int TvWallManage::maxDecodingId() const
{
    return highestId("decoding");
}

int TvWallManage::maxVirtualScreenId() const
{
    return highestId("virtualScreen");
}

// Tells whether a different wall already has the name. Outside the two edit modes, with a closed
// store or after a failed query the answer is false, so false does not prove that the name is
// free.
bool TvWallManage::isTvWallNameUsed(const QString &name, int wallId) const
{
    const int mode = editMode();
    if ((mode != EditNewWall && mode != EditStoredWall) || !m_conn.isOpen())
        return false;
    QSqlQuery q(m_conn.db());
    QString sql = QStringLiteral("select count(*) from tvwall where name=?");
    QVariantList values{name};
    // A stored wall may keep its own name: for wall 3 the rows with id 3 are left out of the
    // count. A new wall has no row yet, so there wallId is ignored.
    if (mode == EditStoredWall) {
        sql += QStringLiteral(" and id<>?");
        values << wallId;
    }
    if (!SqlStatement::exec(q, sql, values, "TvWallManage::isTvWallNameUsed") || !q.next())
        return false;
    return q.value(0).toInt() > 0;
}

// ---- Edit state -------------------------------------------------------------

void TvWallManage::resetEditLocked()
{
    m_editWall.clear();
    m_editDecodings.clear();
    m_editScreens.clear();
}

void TvWallManage::setEditMode(int mode)
{
    QMutexLocker lock(&m_editMutex);
    m_editMode = mode;
}

int TvWallManage::editMode() const
{
    QMutexLocker lock(&m_editMutex);
    return m_editMode;
}

void TvWallManage::setEditFamilyFlag(int flag)
{
    QMutexLocker lock(&m_editMutex);
    m_editFamilyFlag = flag;
}

int TvWallManage::editFamilyFlag() const
{
    QMutexLocker lock(&m_editMutex);
    return m_editFamilyFlag;
}

// Starts an edit from the cached wall and discards what was being edited. An unknown id is not
// reported: it leaves a default wall and empty lists.
void TvWallManage::setCurrentData(int wallId)
{
    qDebug() << "----TvWallManage::setCurrentData----" << wallId;
    TvWallRecord wall;
    QList<DecodingRecord> decodings;
    QList<VirtualScreenRecord> screens;
    getTvWall(wallId, wall);
    getDecodingsOfWall(wallId, decodings);
    getVirtualScreensOfWall(wallId, screens);
    // Taken only after the three getters have released the cache lock, and the three parts are
    // replaced under one lock, so no other thread sees the wall of one edit with the screens of
    // another.
    QMutexLocker lock(&m_editMutex);
    m_editWall = wall;
    m_editDecodings = decodings;
    m_editScreens = screens;
}

void TvWallManage::getEditTvWall(TvWallRecord &out) const
{
    QMutexLocker lock(&m_editMutex);
    out = m_editWall;
}

bool TvWallManage::isEditActive() const
{
    QMutexLocker lock(&m_editMutex);
    return m_editWall.active == 1;
}

// Lengths are counted in UTF-8 bytes, and one byte must remain for the terminator, so a field of N
// bytes takes at most N-1. An accented letter such as "é" already needs two.
bool TvWallManage::setEditNameNote(const QString &name, const QString &note)
{
    const QByteArray n = name.toUtf8();
    const QByteArray t = note.toUtf8();
    // Both texts are checked before either is written, so a refusal leaves the old name and note
    // together. sizeof is settled at compile time and needs no lock.
    if (n.size() >= int(sizeof m_editWall.name) || t.size() >= int(sizeof m_editWall.note))
        return false;
    QMutexLocker lock(&m_editMutex);
    Utf8Text::copy(m_editWall.name, n);
    Utf8Text::copy(m_editWall.note, t);
    return true;
}

void TvWallManage::setEditActive(bool active)
{
    QMutexLocker lock(&m_editMutex);
    m_editWall.active = active ? 1 : 0;
}

void TvWallManage::setEditGrid(int tvsize, int rows, int cols)
{
    QMutexLocker lock(&m_editMutex);
    m_editWall.tvsize = tvsize;
    m_editWall.row = rows;
    m_editWall.col = cols;
}

void TvWallManage::setEditMaster(int deviceId)
{
    QMutexLocker lock(&m_editMutex);
    m_editWall.master = deviceId;
}

// The screen number is the key: a binding for a screen already in the list replaces that record
// whole, otherwise it is appended. Only memory changes until saveEditTvWall.
void TvWallManage::updateEditDecoding(const DecodingRecord &decoding)
{
    QMutexLocker lock(&m_editMutex);
    for (DecodingRecord &d : m_editDecodings) {
        if (d.screen == decoding.screen) {
            d = decoding;
            return;
        }
    }
    m_editDecodings.append(decoding);
}

// Zero or a negative number removes all bindings; a positive one removes the first binding of that
// screen and stops, as the indexes shift after removeAt.
void TvWallManage::removeEditDecodings(int screen)
{
    QMutexLocker lock(&m_editMutex);
    if (screen <= 0) {
        m_editDecodings.clear();
        return;
    }
    for (int i = 0; i < m_editDecodings.size(); ++i) {
        if (m_editDecodings.at(i).screen == screen) {
            m_editDecodings.removeAt(i);
            return;
        }
    }
}

int TvWallManage::getEditDecodings(QList<DecodingRecord> &out) const
{
    QMutexLocker lock(&m_editMutex);
    out.append(m_editDecodings);
    return out.size();
}

// True as soon as one edited binding belongs to a device other than the given one; an empty list
// gives false.
bool TvWallManage::hasOtherEditDecoder(const DecodingRecord &decoding) const
{
    QMutexLocker lock(&m_editMutex);
    for (const DecodingRecord &d : m_editDecodings) {
        if (d.deviceid != decoding.deviceid)
            return true;
    }
    return false;
}

// Looks at the edit set first and at the stored bindings only if the edit set does not mention
// this output. Mode and edit list are read under one lock so that they belong together.
bool TvWallManage::isOutputBound(const DecodingRecord &r) const
{
    int mode;
    {
        QMutexLocker lock(&m_editMutex);
        mode = m_editMode;
        for (const DecodingRecord &d : m_editDecodings) {
            if (d.deviceid != r.deviceid || !sameText(d.decodeid, r.decodeid))
                continue;
            // Bound to this very cell already: nothing to refuse.
            return d.screen != r.screen;
        }
    }
    // A record without an output id cannot clash with a stored binding, so the cached list is not
    // searched.
    if (!RecordText::isSet(r.decodeid))
        return false;
    // While a stored wall is edited, its own stored bindings are passed over, because saving
    // deletes and rewrites them.
    QReadLocker lock(&m_cacheLock);
    for (const DecodingRecord &d : m_decodings) {
        if (d.deviceid == r.deviceid && (mode != EditStoredWall || d.tvSN != r.tvSN))
            return true;
    }
    return false;
}

// Matches by screenID alone, whatever the tvSN, so the edit set gets no second screen with an id
// it already holds through this method.
void TvWallManage::updateEditVirtualScreen(const VirtualScreenRecord &screen)
{
    QMutexLocker lock(&m_editMutex);
    for (VirtualScreenRecord &s : m_editScreens) {
        if (sameText(s.screenID, screen.screenID)) {
            s = screen;
            return;
        }
    }
    m_editScreens.append(screen);
}

void TvWallManage::removeEditVirtualScreens(const QString &screenId)
{
    const QByteArray key = screenId.toUtf8();
    QMutexLocker lock(&m_editMutex);
    // An empty screen id stands for all screens, like a screen number of 0 in removeEditDecodings.
    if (key.isEmpty()) {
        m_editScreens.clear();
        return;
    }
    m_editScreens.erase(std::remove_if(m_editScreens.begin(), m_editScreens.end(),
                                       [&key](const VirtualScreenRecord &s) { return sameText(s.screenID, key); }),
                        m_editScreens.end());
}

int TvWallManage::getEditVirtualScreens(QList<VirtualScreenRecord> &out) const
{
    QMutexLocker lock(&m_editMutex);
    out.append(m_editScreens);
    return out.size();
}

// Needs both wall and screen id to match, and takes the first such screen. Without a match out is
// left as it was, whereas getVirtualScreen returns a default record.
void TvWallManage::getEditVirtualScreen(int wallId, const QString &screenId, VirtualScreenRecord &out) const
{
    const QByteArray key = screenId.toUtf8();
    QMutexLocker lock(&m_editMutex);
    for (const VirtualScreenRecord &s : m_editScreens) {
        if (s.tvSN == wallId && sameText(s.screenID, key)) {
            out = s;
            return;
        }
    }
}

void TvWallManage::setEditVirtualScreens(const QList<VirtualScreenRecord> &screens)
{
    QMutexLocker lock(&m_editMutex);
    m_editScreens = screens;
}

// Writes the id and tvSN found in the record, so saveEditTvWall has to set both beforehand. The
// values follow the order of ScreenColumns.
bool TvWallManage::insertVirtualScreen(const VirtualScreenRecord &s)
{
    return SqlStatement::exec(m_conn.db(), QStringLiteral("insert into virtualScreen ") + QLatin1String(ScreenColumns),
                              {s.id, RecordText::of(s.name), RecordText::of(s.screenID), s.tvSN, s.left, s.top,
                               s.right, s.bottom, RecordText::of(s.bgColor), RecordText::of(s.bgImage)},
                              "TvWallManage::insertVirtualScreen");
}

bool TvWallManage::insertDecoding(const DecodingRecord &d)
{
    return SqlStatement::exec(m_conn.db(), QStringLiteral("insert into decoding ") + QLatin1String(DecodingColumns),
                              {d.id, d.tvSN, d.deviceid, d.channel, RecordText::of(d.decodeid), d.planviewid, d.screen,
                               d.row, d.col, RecordText::of(d.screenID)},
                              "TvWallManage::insertDecoding");
}

// Writes the edit set as a new wall or over the stored one and returns 0, or -1 with the reason in
// m_lastRefusal. A refusal leaves the edit set and the lists untouched, so the user can correct
// the entry and save again. If cells is null the grid rows stay as they are; an empty list removes
// them.
int TvWallManage::saveEditTvWall(const QList<GridItemRecord> *cells)
{
    TvWallRecord wall;
    QList<DecodingRecord> decodings;
    QList<VirtualScreenRecord> screens;
    int mode;
    {
        // Everything below works on this copy. The mutex has to be free again by then, because
        // isTvWallNameUsed takes it through editMode.
        QMutexLocker lock(&m_editMutex);
        wall = m_editWall;
        decodings = m_editDecodings;
        screens = m_editScreens;
        mode = m_editMode;
    }
    m_lastRefusal = Saved;
    if (mode != EditNewWall && mode != EditStoredWall) {
        m_lastRefusal = NotEditing;
        return -1;
    }
    // Without a valid id the update would have no row to hit.
    if (mode == EditStoredWall && wall.id < 1) {
        m_lastRefusal = NoStoredWall;
        return -1;
    }
    if (!m_conn.isOpen()) {
        m_lastRefusal = StoreFailed;
        return -1;
    }
    // Editing wall 3, a screen with tvSN 3 is dropped here, while one with another tvSN stays and
    // gets tvSN 3 below.
    if (mode == EditStoredWall)
        // Screens loaded from the stored wall are not kept; the wizard builds them afresh.
        screens.erase(std::remove_if(screens.begin(), screens.end(),
                                     [&wall](const VirtualScreenRecord &s) { return s.tvSN == wall.id; }),
                      screens.end());

    QSqlDatabase &db = m_conn.db();
    const char *context = "TvWallManage::saveEditTvWall";
    {
        // The name check and the new ids (highest + 1) read what the save
        // then writes: the write lock first, so no other writer comes between.
        SqlTransaction tx(db, SqlTransaction::Write);
        if (!tx.isActive()) {
            m_lastRefusal = StoreFailed;
            return -1;
        }
        // The early returns inside this block leave the transaction without a commit.
        if (isTvWallNameUsed(Utf8Text::read(wall.name), mode == EditStoredWall ? wall.id : 0)) {
            m_lastRefusal = NameUsed;
            return -1;
        }
        // Fixed before the screens and bindings are written, since their tvSN refers to it. If the
        // highest id is 7, the new wall gets 8.
        if (mode == EditNewWall)
            wall.id = maxTvWallId() + 1;
        bool ok = true;
        if (mode == EditStoredWall) {
            QSqlQuery q(db);
            // Exactly one row must change. If the wall was deleted in the meantime the update hits
            // none, and the save fails instead of writing screens and bindings for a wall that
            // does not exist.
            ok = SqlStatement::exec(q, QStringLiteral("update tvwall set name=?, tvsize=?, \"row\"=?, col=?, active=?, "
                                                      "note=?, master=? where id=?"),
                                    {RecordText::of(wall.name), wall.tvsize, wall.row, wall.col, wall.active,
                                     RecordText::of(wall.note), wall.master, wall.id}, context)
                 && q.numRowsAffected() == 1;
            // The old rows go before the highest ids are read and the new rows are inserted, so
            // the wall ends up with just the edited ones.
            ok = ok && SqlStatement::exec(db, QStringLiteral("delete from decoding where tvSN=?"), {wall.id}, context)
                 && SqlStatement::exec(db, QStringLiteral("delete from virtualScreen where tvSN=?"), {wall.id}, context);
        }
        // Ids count on from the highest one present: with 10 as the highest, three screens get 11,
        // 12 and 13. ids and tvSN are set in the local copies, which later go into the cache with
        // the same values.
        int v = maxVirtualScreenId();
        for (int i = 0; ok && i < screens.size(); ++i) {
            screens[i].id = ++v;
            screens[i].tvSN = wall.id;
            ok = insertVirtualScreen(screens.at(i));
        }
        int d = maxDecodingId();
        for (int i = 0; ok && i < decodings.size(); ++i) {
            decodings[i].id = ++d;
            decodings[i].tvSN = wall.id;
            ok = insertDecoding(decodings.at(i));
        }
        if (ok && mode == EditNewWall) {
            ok = SqlStatement::exec(db, QStringLiteral("insert into tvwall (id, name, tvsize, \"row\", col, active, "
                                                       "note, master) values (?,?,?,?,?,?,?,?)"),
                                    {wall.id, RecordText::of(wall.name), wall.tvsize, wall.row, wall.col, wall.active,
                                     RecordText::of(wall.note), wall.master}, context);
        }
        // Calls replaceGridItems and not saveGridItems, which would begin a second transaction
        // inside this one.
        if (ok && cells)
            ok = replaceGridItems(wall.id, *cells);
        if (!ok || !tx.commit()) {
            m_lastRefusal = StoreFailed;
            return -1;
        }
    }
    {
        // Reached only after the commit. The wall's old entries are removed and the new ones
        // appended under one write lock, so readers see either the old wall or the new one.
        QWriteLocker lock(&m_cacheLock);
        const int id = wall.id;
        m_decodings.erase(std::remove_if(m_decodings.begin(), m_decodings.end(),
                                         [id](const DecodingRecord &r) { return r.tvSN == id; }),
                          m_decodings.end());
        m_screens.erase(std::remove_if(m_screens.begin(), m_screens.end(),
                                       [id](const VirtualScreenRecord &r) { return r.tvSN == id; }),
                        m_screens.end());
        m_decodings.append(decodings);
        m_screens.append(screens);
        bool replaced = false;
        for (TvWallRecord &w : m_walls) {
            if (w.id == id) {
                w = wall;
                replaced = true;
            }
        }
        // A new wall has no cached entry to overwrite, and neither has a stored one that an
        // earlier failed load left out.
        if (!replaced)
            m_walls.append(wall);
    }
    // The edit is finished, so its records are emptied; the edit mode stays until setEditMode
    // changes it.
    QMutexLocker lock(&m_editMutex);
    resetEditLocked();
    return 0;
}

// ---- Grid cells, virtual-screen rows and task plans -------------------------

void TvWallManage::queryGridItems(int wallId, GridItemRecord **out, int *count)
{
    if (!m_conn.isOpen())
        return;
    RecordArrayQuery::run(m_conn.db(), QStringLiteral("select * from gridItem where tvSN=? order by id"), {wallId},
                          out, count, "TvWallManage::queryGridItems", readGridItem);
}

// Wraps replaceGridItems in a transaction of its own, so that the old cells are not lost if the
// new ones cannot be written.
bool TvWallManage::saveGridItems(int wallId, const QList<GridItemRecord> &cells)
{
    SqlTransaction tx(m_conn.db());
    if (!tx.isActive() || !replaceGridItems(wallId, cells))
        return false;
    return tx.commit();
}

// Expects the caller to have a transaction open, as it deletes the old cells before inserting the
// new ones.
bool TvWallManage::replaceGridItems(int wallId, const QList<GridItemRecord> &cells)
{
    // A batch insert takes one list per column, not one per row: two cells give eight lists of two
    // values. Each list must get a value for each cell, or the rows would shift against each
    // other.
    QVariantList tvSN, row, col, rowSpan, colSpan, indxx, screenID, show;
    for (const GridItemRecord &g : cells) {
        // The wall comes from the argument, not from the cell's own tvSN, so cells copied from
        // another wall are stored under this one.
        tvSN << wallId;
        row << g.row;
        col << g.col;
        rowSpan << g.rowSpan;
        colSpan << g.colSpan;
        indxx << g.indxx;
        screenID << RecordText::of(g.screenID);
        show << g.show;
    }
    if (!deleteGridItems(wallId))
        return false;
    // With no cells the delete was the whole job, and there is nothing to bind.
    if (cells.isEmpty())
        return true;
    QSqlQuery q(m_conn.db());
    return SqlStatement::execBatch(q, QStringLiteral("insert into gridItem (tvSN, \"row\", col, rowSpan, colSpan, "
                                                     "indxx, screenID, show) values (?,?,?,?,?,?,?,?)"),
                                   {tvSN, row, col, rowSpan, colSpan, indxx, screenID, show},
                                   "TvWallManage::saveGridItems");
}

bool TvWallManage::deleteGridItems(int wallId)
{
    return SqlStatement::exec(m_conn.db(), QStringLiteral("delete from gridItem where tvSN=?"), {wallId},
                              "TvWallManage::deleteGridItems");
}

void TvWallManage::loadVirtualScreensOfWall(int wallId, VirtualScreenRecord **out, int *count)
{
    if (!m_conn.isOpen())
        return;
    RecordArrayQuery::run(m_conn.db(), QStringLiteral("select * from virtualScreen where tvSN=? order by id"),
                          {wallId}, out, count, "TvWallManage::loadVirtualScreensOfWall", readScreen);
}

// Only tvSN of the filter counts; its other fields are ignored.
void TvWallManage::loadVirtualScreensOfWall(const VirtualScreenRecord &filter, VirtualScreenRecord **out, int *count)
{
    loadVirtualScreensOfWall(filter.tvSN, out, count);
}

// Asks the database and not the cache. If several rows match, the one with the lowest id is taken;
// on failure or without a match out is unchanged.
bool TvWallManage::loadVirtualScreen(int wallId, const QString &screenId, VirtualScreenRecord &out)
{
    if (!m_conn.isOpen())
        return false;
    QSqlQuery q(m_conn.db());
    // A null QString would be bound as SQL NULL, and a comparison with NULL matches no row, not
    // even one with an empty text.
    if (!SqlStatement::exec(q, QStringLiteral("select * from virtualScreen where tvSN=? and screenID=? order by id"),
                            {wallId, RecordText::notNull(screenId)}, "TvWallManage::loadVirtualScreen"))
        return false;
    SqlRowReader row(q);
    if (!q.next())
        return false;
    readScreen(row, out);
    return true;
}

void TvWallManage::queryTaskPlans(const TaskPlanRecord &filter, TaskPlanRecord **out, int *count)
{
    if (!m_conn.isOpen())
        return;
    RecordArrayQuery::run(m_conn.db(), QStringLiteral("select * from taskPlan"), taskPlanFilter(filter),
                          QStringLiteral(" order by id"), out, count, "TvWallManage::queryTaskPlans", readTaskPlan);
}

// Refuses a filter that names neither a row nor a wall, since it would carry no condition and
// reach the plans of all walls.
bool TvWallManage::deleteTaskPlans(const TaskPlanRecord &filter)
{
    if (!namesRow(filter)) {
        qWarning() << "TvWallManage::deleteTaskPlans: a filter without a row id or a wall deletes nothing";
        return false;
    }
    const SqlConditions c = taskPlanFilter(filter);
    return SqlStatement::exec(m_conn.db(), QStringLiteral("delete from taskPlan") + c.where(), c.values(),
                              "TvWallManage::deleteTaskPlans");
}

// Replaces the rows matched by the filter with the given plans. The filter decides only what is
// removed; the new rows take wall, screen and week from the plans themselves. With filter tvSN 3
// and week 2, the plans of wall 3 for other weeks stay.
bool TvWallManage::saveTaskPlans(const TaskPlanRecord &filter, const QList<TaskPlanRecord> &plans)
{
    if (!namesRow(filter)) {
        qWarning() << "TvWallManage::saveTaskPlans: a filter without a row id or a wall replaces nothing";
        return false;
    }
    QVariantList columns;
    QVariantList tvSN, screenID, week;
    QVariantList tasks[TaskPlanRecord::TaskCount][3];
    for (const TaskPlanRecord &p : plans) {
        tvSN << p.tvSN;
        screenID << RecordText::of(p.screenID);
        week << p.week;
        for (int t = 0; t < TaskPlanRecord::TaskCount; ++t) {
            tasks[t][0] << p.task[t].view;
            tasks[t][1] << RecordText::of(p.task[t].timestart);
            tasks[t][2] << RecordText::of(p.task[t].timestop);
        }
    }
    // Each column is wrapped in a QVariant because appending one QVariantList to another would add
    // its elements one by one instead of the list as a single entry.
    columns << QVariant(tvSN) << QVariant(screenID) << QVariant(week);
    // Adds the columns task by task as view, start, stop, which is the order of the insert below:
    // 3 columns plus 4 tasks of 3 make the 15 placeholders.
    for (auto &task : tasks) {
        for (const QVariantList &column : task)
            columns << QVariant(column);
    }
    // Begun only when the column lists are ready, which keeps the transaction short. Delete and
    // insert share it, so a failed insert does not commit the removal.
    SqlTransaction tx(m_conn.db());
    if (!tx.isActive() || !deleteTaskPlans(filter))
        return false;
    // An empty list of plans is valid and just deletes what the filter matches.
    if (!plans.isEmpty()) {
        QSqlQuery q(m_conn.db());
        if (!SqlStatement::execBatch(q, QStringLiteral("insert into taskPlan (tvSN, screenID, week, "
                                                       "task1view, task1timestart, task1timestop, "
                                                       "task2view, task2timestart, task2timestop, "
                                                       "task3view, task3timestart, task3timestop, "
                                                       "task4view, task4timestart, task4timestop) "
                                                       "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                                     columns, "TvWallManage::saveTaskPlans"))
            return false;
    }
    return tx.commit();
}

// Each statement clears one task slot: a plan showing view 7 in tasks 1 and 3 is changed by the
// first and the third, and its other slots keep their view and times.
bool TvWallManage::clearViewFromTaskPlans(int viewId)
{
    if (!m_conn.isOpen())
        return false;
    static const char *const updates[TaskPlanRecord::TaskCount] = {
        "update taskPlan set task1view=0, task1timestart='', task1timestop='' where task1view=?",
        "update taskPlan set task2view=0, task2timestart='', task2timestop='' where task2view=?",
        "update taskPlan set task3view=0, task3timestart='', task3timestop='' where task3view=?",
        "update taskPlan set task4view=0, task4timestart='', task4timestop='' where task4view=?",
    };
    bool ok = true;
    for (const char *sql : updates) {
        // A failure does not stop the loop, so the remaining slots are still cleared; the result
        // is false if any statement failed.
        if (!SqlStatement::exec(m_conn.db(), QLatin1String(sql), {viewId}, "TvWallManage::clearViewFromTaskPlans"))
            ok = false;
    }
    return ok;
}

/*
 * Keeps views, their window bindings and their per-screen layouts in three tables that are tied
 * together by the view number, with all values bound to the SQL rather than pasted into it. Small
 * methods run a single statement on one table. The composite saves and the removal open one
 * SqlTransaction and call those small methods, which open none of their own and so take part in
 * the caller's. A composite operation returns at the first failed step and reaches commit() only
 * when all steps went through. List filters read numbers of 0 or below as not given, while lookups
 * by key match 0 literally.
 */
#include "PlanViewDatabase.h"

#include "SqlConditions.h"
#include "SqlRowReader.h"
#include "SqlStatement.h"
#include "SqlTransaction.h"
#include "StoreCatalogue.h"
#include "StoreSchema.h"

#include <QSqlQuery>
#include <QVariant>

#include <new>
#include <vector>

namespace {

// Columns are fetched by name, so the "select *" queries do not depend on the order of the table's
// columns. The query behind the reader must already stand on a row, which is why callers run
// next() first.
PlanViewDBInfo readView(const SqlRowReader &row)
{
    PlanViewDBInfo v;
    v.id = row.toInt("id");
    v.planviewId = row.toInt("planviewId");
    v.name = row.text("name");
    v.wndNum = row.toInt("wndNum");
    v.switchFlag = row.toInt("switch");
    v.demo = row.text("demo");
    v.cuspid = row.toInt("cuspid");
    v.tvSN = row.toInt("tvSN");
    return v;
}

// Serves both the filtered list and the lookup by key. Each field is overwritten from the row, so
// the struct's defaults, such as 1 for row and col, do not show through in a record that was read.
PlanViewScreenDBInfo readScreen(const SqlRowReader &row)
{
    PlanViewScreenDBInfo s;
    s.id = row.toInt("id");
    s.planViewId = row.toInt("planViewId");
    s.tvSN = row.toInt("tvSN");
    s.vscreenId = row.toInt("vscreenId");
    s.wndNum = row.toInt("wndNum");
    s.row = row.toInt("row");
    s.col = row.toInt("col");
    s.cuspid = row.toInt("cuspid");
    return s;
}

// The selection of the screen queries and updates: the wall and the virtual
// screen count only behind a view.
SqlConditions screenFilter(const PlanViewScreenDBInfo &f)
{
    SqlConditions c;
    // With id 0, planViewId 5, tvSN 2 and vscreenId 0, only planViewId and tvSN are tested, with
    // the values 5 and 2. With planViewId 0 the same tvSN of 2 adds no condition.
    c.addIf(f.id >= 1, QStringLiteral("id=?"), f.id);
    if (f.planViewId > 0) {
        c.add(QStringLiteral("planViewId=?"), f.planViewId);
        c.addIf(f.tvSN > 0, QStringLiteral("tvSN=?"), f.tvSN);
        c.addIf(f.vscreenId > 0, QStringLiteral("vscreenId=?"), f.vscreenId);
    }
    return c;
}

} // namespace

// The file name given here is also the key under which createTables() asks the catalogue for its
// statements, so the two literals have to change together.
PlanViewDatabase::PlanViewDatabase()
    : m_conn(QStringLiteral("planview_connect_2"), QStringLiteral("db_viewplan.db"), StoreConnection::PerObject)
{
}

PlanViewDatabase::~PlanViewDatabase() = default;

bool PlanViewDatabase::open()
{
    return m_conn.open();
}

void PlanViewDatabase::close()
{
    m_conn.close();
}

// Needs an open store: the tables are made through the same connection that open() sets up, and a
// closed one gives false before the catalogue is asked.
bool PlanViewDatabase::createTables()
{
    if (!m_conn.isOpen())
        return false;
    return StoreSchema::create(m_conn.db(), StoreCatalogue::statements("db_viewplan.db"), "PlanViewDatabase::createTables");
}

// The values are bound by position, so their order must follow the column list. v.id is not
// written, and a planviewId already in use is not looked for here; saveWallScreenView() does that
// check itself.
bool PlanViewDatabase::addPlanView(const PlanViewDBInfo &v)
{
    return SqlStatement::exec(m_conn.db(),
        QStringLiteral("insert into PlanViewTable (planviewId, name, wndNum, switch, demo, cuspid, tvSN) values (?,?,?,?,?,?,?)"),
        {v.planviewId, v.name, v.wndNum, v.switchFlag, v.demo, v.cuspid, v.tvSN}, "PlanViewDatabase::addPlanView");
}

// The planviewId argument selects the rows and v.planviewId is the number they get, so the call
// can renumber a view: argument 3 with v.planviewId 7 turns view 3 into view 7. Bindings and
// layouts are not touched, which leaves the caller to deal with rows stored under the old number.
bool PlanViewDatabase::modifyPlanView(int planviewId, const PlanViewDBInfo &v)
{
    return SqlStatement::exec(m_conn.db(),
        QStringLiteral("update PlanViewTable set planviewId=?, name=?, wndNum=?, switch=?, demo=?, cuspid=?, tvSN=? "
                       "where planviewId=?"),
        {v.planviewId, v.name, v.wndNum, v.switchFlag, v.demo, v.cuspid, v.tvSN, planviewId},
        "PlanViewDatabase::modifyPlanView");
}

// Deletes from the view table alone. removePlanView() is the call that takes the bindings and
// layouts along.
bool PlanViewDatabase::delPlanView(int planviewId)
{
    return SqlStatement::exec(m_conn.db(), QStringLiteral("delete from PlanViewTable where planviewId=?"), {planviewId},
                              "PlanViewDatabase::delPlanView");
}

bool PlanViewDatabase::getPlanView(PlanViewDBInfo &info, int planviewId)
{
    if (!m_conn.isOpen())
        return false;
    QSqlQuery q(m_conn.db());
    // Should several rows carry the same planviewId, the one with the lowest id is returned, so
    // repeated calls agree on the row.
    if (!SqlStatement::exec(q, QStringLiteral("select * from PlanViewTable where planviewId=? order by id limit 1"),
                            {planviewId}, "PlanViewDatabase::getPlanView"))
        return false;
    SqlRowReader row(q);
    if (!q.next())
        return false;
    info = readView(row);
    return true;
}

// When the store is closed or the select fails, list stays as it was. Entries already in it are
// kept in any case, so a caller that wants only this result passes an empty list.
void PlanViewDatabase::getPlanViewList(int planviewId, QList<PlanViewDBInfo> &list)
{
    if (!m_conn.isOpen())
        return;
    QSqlQuery q(m_conn.db());
    QString sql = QStringLiteral("select * from PlanViewTable");
    QVariantList values;
    if (planviewId > 0) {
        sql += QStringLiteral(" where planviewId=?");
        values << planviewId;
    }
    sql += QStringLiteral(" order by id");
    if (!SqlStatement::exec(q, sql, values, "PlanViewDatabase::getPlanViewList"))
        return;
    SqlRowReader row(q);
    while (q.next())
        list.append(readView(row));
}

// The one insert behind addChannelBind() and the three composite saves, so a new binding column
// has to be added here and in getChannelBindList(). b.id is not written.
bool PlanViewDatabase::insertBind(const ChannelBindDBInfo &b)
{
    return SqlStatement::exec(m_conn.db(),
        QStringLiteral("insert into ChannelBindTable (wndIndex, deviceId, groupid, waynum, planViewId, frameType, "
                       "playTime, tvSN, screenId) values (?,?,?,?,?,?,?,?,?)"),
        {b.wndIndex, b.deviceId, b.groupid, b.waynum, b.planViewId, b.frameType, b.playTime, b.tvSN, b.screenId},
        "PlanViewDatabase::addChannelBind");
}

bool PlanViewDatabase::addChannelBind(const ChannelBindDBInfo &bind)
{
    return insertBind(bind);
}

bool PlanViewDatabase::delChannelBindByPlanViewId(int planviewId)
{
    return SqlStatement::exec(m_conn.db(), QStringLiteral("delete from ChannelBindTable where planViewId=?"),
                              {planviewId}, "PlanViewDatabase::delChannelBindByPlanViewId");
}

// Works across views: the bindings of the device go from every view that shows it, while the views
// themselves and their other windows stay.
bool PlanViewDatabase::delChannelBindByDeviceId(int deviceId)
{
    return SqlStatement::exec(m_conn.db(), QStringLiteral("delete from ChannelBindTable where deviceId=?"), {deviceId},
                              "PlanViewDatabase::delChannelBindByDeviceId");
}

void PlanViewDatabase::getChannelBindList(int planviewId, QList<ChannelBindDBInfo> &list)
{
    if (!m_conn.isOpen())
        return;
    QSqlQuery q(m_conn.db());
    QString sql = QStringLiteral("select * from ChannelBindTable");
    QVariantList values;
    if (planviewId > 0) {
        sql += QStringLiteral(" where planViewId=?");
        values << planviewId;
    }
    // Several bindings can share a wndIndex. The second sort key puts those in ascending id, so
    // their order is the same on each read.
    sql += QStringLiteral(" order by wndIndex asc, id asc");
    if (!SqlStatement::exec(q, sql, values, "PlanViewDatabase::getChannelBindList"))
        return;
    SqlRowReader row(q);
    while (q.next()) {
        ChannelBindDBInfo b;
        b.id = row.toInt("id");
        b.wndIndex = row.toInt("wndIndex");
        b.deviceId = row.toInt("deviceId");
        b.planViewId = row.toInt("planViewId");
        b.groupid = row.toInt("groupid");
        b.waynum = row.toInt("waynum");
        b.frameType = row.toInt("frameType");
        b.playTime = row.toInt("playTime");
        b.tvSN = row.toInt("tvSN");
        b.screenId = row.toInt("screenId");
        list.append(b);
    }
}

bool PlanViewDatabase::savePlanView(int oldPlanviewId, const PlanViewDBInfo &info,
                                    const QList<ChannelBindDBInfo> &binds)
{
    // Each object on the file has its own connection, and this save reads
    // before it writes: the write lock first.
    SqlTransaction tx(m_conn.db(), SqlTransaction::Write);
    // Without a transaction the statements below would take effect one by one, and a failure
    // halfway could leave a view without its bindings.
    if (!tx.isActive())
        return false;
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q, QStringLiteral("select id from PlanViewTable where planviewId=? limit 1"),
                            {oldPlanviewId}, "PlanViewDatabase::savePlanView"))
        return false;
    const bool exists = q.next();
    // Only the yes or no was needed, so the select is ended here and holds no cursor while the
    // writes and the commit run on the same connection.
    q.finish();
    if (!(exists ? modifyPlanView(oldPlanviewId, info) : addPlanView(info)))
        return false;
    // The bindings are replaced, not merged: the old ones go before the new ones are inserted, and
    // an empty binds list leaves the view with none.
    if (!delChannelBindByPlanViewId(oldPlanviewId))
        return false;
    // Matters when the view is renumbered. Saving view 3 as 7 clears the bindings of 3 above and
    // those of 7 here, so leftovers under 7 do not mix with the new ones. With equal numbers the
    // second delete is skipped.
    if (info.planviewId != oldPlanviewId && !delChannelBindByPlanViewId(info.planviewId))
        return false;
    // Each binding is taken by value, so stamping it with the view's final number leaves the
    // caller's list unchanged.
    for (ChannelBindDBInfo b : binds) {
        b.planViewId = info.planviewId;
        if (!insertBind(b))
            return false;
    }
    return tx.commit();
}

bool PlanViewDatabase::saveWallScreenView(const PlanViewDBInfo &info, const PlanViewScreenDBInfo &screen,
                                          const QList<ChannelBindDBInfo> &binds)
{
    SqlTransaction tx(m_conn.db(), SqlTransaction::Write); // reads the view before adding it
    if (!tx.isActive())
        return false;
    PlanViewDBInfo taken;
    // The lookup runs on the connection that holds the write lock, so no other connection can add
    // the same view number between this check and the insert.
    if (getPlanView(taken, info.planviewId) || !addPlanView(info))
        return false;
    // The layout is stored under info.planviewId; screen.planViewId is not read. For the bindings
    // below, too, only the view number is replaced, and tvSN and screenId are stored as the caller
    // filled them.
    QSqlQuery q(m_conn.db());
    // A new view has no layout rows yet: inserted here, inside this transaction.
    if (!SqlStatement::exec(q,
            QStringLiteral("insert into PlanViewScreenTable (planViewId, tvSN, vscreenId, wndNum, row, col, cuspid) "
                           "values (?,?,?,?,?,?,?)"),
            {info.planviewId, screen.tvSN, screen.vscreenId, screen.wndNum, screen.row, screen.col, screen.cuspid},
            "PlanViewDatabase::saveWallScreenView"))
        return false;
    for (ChannelBindDBInfo b : binds) {
        b.planViewId = info.planviewId;
        if (!insertBind(b))
            return false;
    }
    return tx.commit();
}

bool PlanViewDatabase::removePlanView(int planviewId)
{
    // Nothing is read before the first delete, so the transaction does not ask for the write lock
    // up front as the saves with a lookup do.
    SqlTransaction tx(m_conn.db());
    if (!tx.isActive())
        return false;
    if (!delChannelBindByPlanViewId(planviewId) || !delPlanView(planviewId)
        || !delPlanViewTvScreenByPlanviewId(planviewId))
        return false;
    return tx.commit();
}

void PlanViewDatabase::getPlanViewTvScreen(PlanViewScreenDBInfo filter, PlanViewScreenDBInfo **list, int *count)
{
    if (!m_conn.isOpen() || !list || !count)
        return;
    // Up to this point and on a failed select, neither output is written. With no matching row
    // count becomes 0 and the list pointer is still left alone, so count has to be looked at
    // before the pointer.
    const SqlConditions c = screenFilter(filter);
    QSqlQuery q(m_conn.db());
    q.setForwardOnly(true);
    if (!SqlStatement::exec(q, QStringLiteral("select * from PlanViewScreenTable") + c.where() + QStringLiteral(" order by id"),
                            c.values(), "PlanViewDatabase::getPlanViewTvScreen----"))
        return;
    // A forward-only query cannot be walked once to count and again to read. The rows are
    // therefore gathered in a vector first, and the exact size is known when the caller's array is
    // allocated.
    std::vector<PlanViewScreenDBInfo> rows;
    SqlRowReader row(q);
    while (q.next())
        rows.push_back(readScreen(row));
    *count = int(rows.size());
    if (rows.empty())
        return;
    // The nothrow form gives a null pointer instead of an exception. The count set above is then
    // taken back to 0, so that it does not announce rows that were not delivered.
    auto *out = new (std::nothrow) PlanViewScreenDBInfo[rows.size()];
    if (!out) {
        *count = 0;
        return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        out[i] = rows[i];
    *list = out;
}

// Looks the key up and then picks update or insert, which is two steps. It opens no transaction
// itself, so its callers hold one around it; otherwise another connection could insert the same
// key in between.
bool PlanViewDatabase::upsertScreen(const PlanViewScreenDBInfo &info)
{
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q, QStringLiteral("select id from PlanViewScreenTable where planViewId=? and tvSN=? and vscreenId=?"),
                            {info.planViewId, info.tvSN, info.vscreenId}, "PlanViewDatabase::addPlanViewTvScreen----"))
        return false;
    const bool exists = q.next();
    q.finish();
    if (exists) {
        return SqlStatement::exec(q,
            QStringLiteral("update PlanViewScreenTable set wndNum=?, row=?, col=?, cuspid=? "
                           "where planViewId=? and tvSN=? and vscreenId=?"),
            {info.wndNum, info.row, info.col, info.cuspid, info.planViewId, info.tvSN, info.vscreenId},
            "PlanViewDatabase::addPlanViewTvScreen----");
    }
    return SqlStatement::exec(q,
        QStringLiteral("insert into PlanViewScreenTable (planViewId, tvSN, vscreenId, wndNum, row, col, cuspid) "
                       "values (?,?,?,?,?,?,?)"),
        {info.planViewId, info.tvSN, info.vscreenId, info.wndNum, info.row, info.col, info.cuspid},
        "PlanViewDatabase::addPlanViewTvScreen----");
}

bool PlanViewDatabase::addPlanViewTvScreen(PlanViewScreenDBInfo info)
{
    if (!m_conn.isOpen())
        return false;
    // The key is exactly (view, wall, virtual screen), 0 included, so an
    // update never reaches the rows of another key. The key is looked up
    // first, so the write lock is taken before it.
    SqlTransaction tx(m_conn.db(), SqlTransaction::Write);
    if (!tx.isActive())
        return false;
    // The && keeps commit() from running after a failed upsert.
    return upsertScreen(info) && tx.commit();
}

bool PlanViewDatabase::saveScreenOfView(const PlanViewDBInfo &info, const PlanViewScreenDBInfo &layout,
                                        const QList<ChannelBindDBInfo> &binds)
{
    if (!m_conn.isOpen())
        return false;
    // The first statement is an update, not a lookup, so the write lock need not be requested in
    // advance. The select in upsertScreen() comes after that update.
    SqlTransaction tx(m_conn.db());
    if (!tx.isActive())
        return false;
    // The layout's view and wall are taken from info, whatever the caller put there. Only
    // vscreenId and the grid values come from layout.
    PlanViewScreenDBInfo screen = layout;
    screen.planViewId = info.planviewId;
    screen.tvSN = info.tvSN;
    if (!modifyPlanView(info.planviewId, info) || !upsertScreen(screen))
        return false;
    // Bindings carry the virtual screen's number in screenId. Saving view 5 on virtual screen 2
    // removes the bindings with planViewId 5 and screenId 2, and those of view 5 with screenId 1
    // remain.
    if (!SqlStatement::exec(m_conn.db(), QStringLiteral("delete from ChannelBindTable where planViewId=? and screenId=?"),
                            {info.planviewId, screen.vscreenId}, "PlanViewDatabase::saveScreenOfView"))
        return false;
    for (ChannelBindDBInfo b : binds) {
        b.planViewId = info.planviewId;
        b.tvSN = info.tvSN;
        b.screenId = screen.vscreenId;
        if (!insertBind(b))
            return false;
    }
    return tx.commit();
}

bool PlanViewDatabase::modifyPlanViewTvScreen(PlanViewScreenDBInfo filter, PlanViewScreenDBInfo values)
{
    if (!m_conn.isOpen())
        return false;
    const SqlConditions c = screenFilter(filter);
    // The placeholders of the set part come before those of the where part, so the four new values
    // must precede the filter's. Of values only these four fields are used; the row's view, wall
    // and virtual screen cannot be changed this way.
    return SqlStatement::exec(m_conn.db(),
                              QStringLiteral("update PlanViewScreenTable set wndNum=?, row=?, col=?, cuspid=?") + c.where(),
                              QVariantList{values.wndNum, values.row, values.col, values.cuspid} + c.values(),
                              "PlanViewDatabase::modifyPlanViewTvScreen----");
}

bool PlanViewDatabase::deletePlanViewTvScreen(PlanViewScreenDBInfo filter)
{
    if (!m_conn.isOpen())
        return false;
    // Not the same selection as screenFilter(): here tvSN counts without a view, so tvSN 2 alone
    // selects that wall's layouts for every view, and vscreenId is not considered.
    SqlConditions c;
    c.addIf(filter.id >= 1, QStringLiteral("id=?"), filter.id);
    c.addIf(filter.planViewId > 0, QStringLiteral("planViewId=?"), filter.planViewId);
    c.addIf(filter.tvSN > 0, QStringLiteral("tvSN=?"), filter.tvSN);
    return SqlStatement::exec(m_conn.db(), QStringLiteral("delete from PlanViewScreenTable") + c.where(), c.values(),
                              "PlanViewDatabase::deletePlanViewTvScreen----");
}

bool PlanViewDatabase::delPlanViewTvScreenByPlanviewId(int planviewId)
{
    if (!m_conn.isOpen())
        return false;
    return SqlStatement::exec(m_conn.db(), QStringLiteral("delete from PlanViewScreenTable where planViewId=?"),
                              {planviewId}, "PlanViewDatabase::delPlanViewTvScreenByPlanviewId----");
}

// Here 0 is a real key value, as in upsertScreen(), and not "any" as in screenFilter(): vscreenId
// 0 finds only rows that store 0. info is left untouched when nothing is found.
bool PlanViewDatabase::getPlanViewTvScreenByKey(PlanViewScreenDBInfo &info, int planviewId, int tvSN, int vscreenId)
{
    if (!m_conn.isOpen())
        return false;
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q,
            QStringLiteral("select * from PlanViewScreenTable where planViewId=? and tvSN=? and vscreenId=? order by id limit 1"),
            {planviewId, tvSN, vscreenId}, "PlanViewDatabase::getPlanViewTvScreen----"))
        return false;
    SqlRowReader row(q);
    if (!q.next())
        return false;
    info = readScreen(row);
    return true;
}

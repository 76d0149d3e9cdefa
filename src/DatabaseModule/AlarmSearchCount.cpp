#include "AlarmSearchCount.h"

#include "AlarmListComplement.h"
#include "AlarmListCounts.h"
#include "AlarmSearchStatement.h"
#include "EventDBInfo.h"
#include "SqlConditions.h"
#include "SqlStatement.h"
#include "SqlTransaction.h"
#include "Utf8Text.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <vector>

namespace {

const char kContext[] = "AlarmSearchCount";

template <std::size_t N>
QString text(const char (&field)[N])
{
    return Utf8Text::read(field, N);
}

// One row of numbers; false when the statement failed.
bool numbers(QSqlDatabase &db, const QString &sql, const QVariantList &values, QVariantList *row)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!SqlStatement::exec(q, sql, values, kContext) || !q.next())
        return false;
    row->clear();
    for (int i = 0; i < q.record().count(); ++i)
        row->append(q.value(i));
    return true;
}

struct Tally
{
    bool ok = false;
    bool complete = false; // the whole range was read within the budget
    long long matched = 0;
    int newest = 0;
};

// The rows of an index range (at most budget of them), tested against match:
// SQLite walks the index the range names and reads each row once.
Tally scan(QSqlDatabase &db, const SqlConditions &range, const QString &match, const QVariantList &matchValues,
           long long budget)
{
    QVariantList row;
    Tally t;
    t.ok = numbers(db,
                   QStringLiteral("select count(*), total(m), max(case when m then id end) from (select id, (")
                       + match + QStringLiteral(") as m from table_alarm") + range.where()
                       + QStringLiteral(" limit ?)"),
                   QVariantList(matchValues) << range.values() << budget, &row);
    if (!t.ok)
        return t;
    t.complete = row.at(0).toLongLong() < budget;
    t.matched = row.at(1).toLongLong();
    t.newest = row.at(2).toInt();
    return t;
}

// An index range to scan. A range whose index lacks what the row is tested
// for reads each row from the table too, at several times the cost of an
// index entry: it gets an eighth of the budget.
struct Range
{
    SqlConditions where;
    bool readsRows = false;

    long long budget(long long whole) const { return readsRows ? qMax(1LL, whole / 8) : whole; }
};

// A condition of the search with the index ranges that hold the rows it
// rejects (its negation, piece by piece).
struct Atom
{
    QString expr;
    QVariantList values;
    QList<Range> rejected;
};

SqlConditions one(const QString &expr, const QVariantList &values = {})
{
    SqlConditions c;
    if (values.isEmpty())
        c.addPlain(expr);
    else
        c.add(expr, values);
    return c;
}

Range indexOnly(const QString &expr, const QVariantList &values = {})
{
    return Range{one(expr, values), false};
}

Range withRows(const QString &expr, const QVariantList &values = {})
{
    return Range{one(expr, values), true};
}

bool hasDevices(const EventDBInfo &c)
{
    if (c.listCount <= 0 || !c.devList || !c.chanList)
        return false;
    for (int i = 0; i < c.listCount; ++i) {
        if (c.devList[i] > 0)
            return true;
    }
    return false;
}

// The conditions in an order where each one's rejected rows lie in index
// ranges given the ones before it; empty when the condition has a part
// without such ranges (then the rows outside it cannot be counted cheaply).
std::vector<Atom> atomsOf(const EventDBInfo &c)
{
    if (hasDevices(c) || c.id >= 1 || c.alarmSubType > 0 || c.alarmLevel > 0 || c.dealResult >= 0
        || c.dealMan[0] != '\0' || (c.favorite >= 0 && c.marked < 0))
        return {};
    std::vector<Atom> atoms;
    if (c.marked >= 0) {
        atoms.push_back({QStringLiteral("marked=?"), {c.marked},
                         {indexOnly(QStringLiteral("marked<?"), {c.marked}),
                          indexOnly(QStringLiteral("marked>?"), {c.marked}), indexOnly(QStringLiteral("marked is null"))}});
    }
    if (c.favorite >= 0) {
        atoms.push_back({QStringLiteral("favorate=?"), {c.favorite},
                         {indexOnly(QStringLiteral("marked=? and favorate<?"), {c.marked, c.favorite}),
                          indexOnly(QStringLiteral("marked=? and favorate>?"), {c.marked, c.favorite}),
                          indexOnly(QStringLiteral("marked=? and favorate is null"), {c.marked})}});
    }
    if (c.alarmType > 0) {
        atoms.push_back({QStringLiteral("alarmtype=?"), {c.alarmType},
                         {withRows(QStringLiteral("alarmtype<?"), {c.alarmType}),
                          withRows(QStringLiteral("alarmtype>?"), {c.alarmType})}});
    } else {
        atoms.push_back({QStringLiteral("alarmtype<>5"), {}, {withRows(QStringLiteral("alarmtype=5"))}});
    }
    if (c.beginTime[0] != '\0') {
        const QString begin = text(c.beginTime);
        atoms.push_back({QStringLiteral("alarmtime>=?"), {begin}, {withRows(QStringLiteral("alarmtime<?"), {begin})}});
    }
    if (c.endTime[0] != '\0') {
        const QString end = text(c.endTime);
        atoms.push_back({QStringLiteral("alarmtime<=?"), {end}, {withRows(QStringLiteral("alarmtime>?"), {end})}});
    }
    return atoms;
}

// The index ranges that hold every row the condition selects, those read
// from the index alone first.
QList<Range> rangesOf(const EventDBInfo &c)
{
    SqlConditions time;
    time.addIf(c.beginTime[0] != '\0', QStringLiteral("alarmtime>=?"), text(c.beginTime));
    time.addIf(c.endTime[0] != '\0', QStringLiteral("alarmtime<=?"), text(c.endTime));
    QList<Range> ranges;
    if (c.marked >= 0) {
        SqlConditions flags = one(QStringLiteral("marked=?"), {c.marked});
        flags.addIf(c.favorite >= 0, QStringLiteral("favorate=?"), c.favorite);
        // The device-level branch of a device list carries the flags too.
        ranges << Range{flags, hasDevices(c) || c.alarmSubType > 0 || c.alarmLevel > 0 || c.dealMan[0] != '\0'};
    }
    if (c.alarmType > 0) {
        SqlConditions type = one(QStringLiteral("alarmtype=?"), {c.alarmType});
        type.append(time);
        // A device-level type also takes the listed devices' alarms of
        // that type only, so the range holds them all.
        ranges << Range{type, true};
    }
    if (!time.isEmpty())
        ranges << Range{time, true};
    return ranges;
}

// The count and the newest id, within the caller's read transaction.
AlarmSearchCount::Result countWithin(QSqlDatabase &db, const EventDBInfo &c, long long firstBudget)
{
    AlarmSearchCount::Result result;
    QVariantList row;
    const AlarmSearchStatement ids(c, false);
    const std::vector<Atom> atoms = atomsOf(c);
    const QList<Range> ranges = rangesOf(c);
    // A device list's parts: each counted from a device's index alone, as
    // far as the budget, none gathered with another (SQLite gathers every
    // select of a union before it hands out a row).
    const std::vector<AlarmSearchStatement::Statement> &parts = ids.disjointParts();
    // The planner's own road walks one of the ranges above unless devices are listed.
    const bool plannersRoad = (ranges.isEmpty() || hasDevices(c)) && parts.empty();
    long long everyRow = -1;
    for (long long budget = qMax(1LL, firstBudget);; budget *= 8) {
        if (!atoms.empty()) {
            // Every row less those a condition rejects while the ones before
            // it hold; cheap when the condition selects most of the store.
            long long outside = 0;
            bool complete = true;
            QStringList held;
            QVariantList heldValues;
            for (const Atom &a : atoms) {
                const QString before = held.isEmpty() ? QStringLiteral("1") : held.join(QStringLiteral(" and "));
                for (const Range &rejected : a.rejected) {
                    const Tally t = scan(db, rejected.where, before, heldValues, rejected.budget(budget));
                    if (!t.ok)
                        return result;
                    complete = t.complete;
                    outside += t.matched;
                    if (!complete)
                        break;
                }
                if (!complete)
                    break;
                held << a.expr;
                heldValues << a.values;
            }
            if (complete) {
                if (everyRow < 0) {
                    if (!numbers(db, QStringLiteral("select count(*) from table_alarm"), {}, &row))
                        return result;
                    everyRow = row.at(0).toLongLong();
                }
                result.count = everyRow - outside;
                if (result.count > 0) {
                    const AlarmSearchStatement::Statement newest = ids.newestFirst(1, 0);
                    if (!numbers(db, newest.sql, newest.values, &row))
                        return result = AlarmSearchCount::Result();
                    result.newestId = row.at(0).toInt();
                }
                return result;
            }
        }
        long long listed = 0;
        int newest = 0;
        bool complete = !parts.empty();
        for (const AlarmSearchStatement::Statement &part : parts) {
            if (!numbers(db, QStringLiteral("select count(*), max(id) from (") + part.sql + QStringLiteral(" limit ?)"),
                         QVariantList(part.values) << budget, &row))
                return result;
            complete = row.at(0).toLongLong() < budget;
            if (!complete)
                break;
            listed += row.at(0).toLongLong();
            newest = qMax(newest, row.at(1).toInt());
        }
        if (complete) {
            result.count = listed;
            result.newestId = newest;
            return result;
        }
        for (const Range &range : ranges) {
            const Tally t = scan(db, range.where, ids.matchSql(), ids.matchValues(), range.budget(budget));
            if (!t.ok)
                return result;
            if (t.complete) {
                result.count = t.matched;
                result.newestId = t.newest;
                return result;
            }
        }
        if (!plannersRoad)
            continue;
        // The planner's own road, stopped after budget matches.
        if (!numbers(db,
                     QStringLiteral("select count(*), max(id) from (select id from (") + ids.idsSql()
                         + QStringLiteral(") limit ?)"),
                     QVariantList(ids.values()) << budget, &row))
            return result;
        if (row.at(0).toLongLong() < budget) {
            result.count = row.at(0).toLongLong();
            result.newestId = row.at(1).toInt();
            return result;
        }
    }
}

} // namespace

AlarmSearchCount::Result AlarmSearchCount::run(QSqlDatabase &db, const EventDBInfo &c, long long firstBudget)
{
    Result result;
    SqlTransaction snapshot(db); // every statement below sees the same rows
    if (!snapshot.isActive())
        return result;
    QVariantList row;
    if (!numbers(db, QStringLiteral("select max(id) from table_alarm"), {}, &row))
        return result;
    const int highestId = row.at(0).toInt();
    const AlarmListComplement complement = AlarmListComplement::of(db, c);
    // A list leaving out fewer alarms than it takes in: the search without
    // it, less the rows left out (each read).
    const auto withoutLeftOut = [&]() {
        const Result whole = countWithin(db, complement.whole(), firstBudget);
        std::vector<int> leftOut;
        if (whole.count < 0 || !complement.leftOutIds(db, highestId, &leftOut))
            return Result();
        Result out;
        out.count = whole.count - static_cast<long long>(leftOut.size());
        out.highestId = highestId;
        if (out.count > 0) {
            const AlarmSearchStatement::Statement newest = AlarmSearchStatement(c, false).newestFirst(1, 0);
            if (!numbers(db, newest.sql, newest.values, &row))
                return Result();
            out.newestId = row.at(0).toInt();
        }
        return out;
    };
    if (complement.leavesFewer() && complement.leftOutRows() <= AlarmListComplement::kMostLeftOut)
        return withoutLeftOut();
    // Any other list: its channels' counts span by span.
    const AlarmListCounts::Count listed = AlarmListCounts::count(db, c);
    if (listed.known) {
        result.count = listed.count;
        result.newestId = listed.newestId;
        result.highestId = highestId;
        result.spanStarts = listed.spanStarts;
        return result;
    }
    if (complement.leavesFewer())
        return withoutLeftOut();
    result = countWithin(db, c, firstBudget);
    result.highestId = highestId;
    return result;
}

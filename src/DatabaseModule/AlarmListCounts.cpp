/*
 * Counts the rows of a device-list alarm search from sums per span, reading table_alarm itself
 * just where a time bound or the highest id cuts a span. spans() does that work and hands back the
 * rows per span, newest first; count() and bounds() turn them into running totals paired with span
 * starts, and count() then looks up the newest id. blocksWithin() goes another way and counts the
 * search's rows block by block between two ids. Nothing is kept between calls.
 */
#include "AlarmListCounts.h"

#include "AlarmSearchStatement.h"
#include "EventDBInfo.h"
#include "SqlConditions.h"
#include "SqlStatement.h"
#include "Utf8Text.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <climits>
#include <map>

namespace {

const char kContext[] = "AlarmListCounts";

// Rows of the spans a time bound or the highest id cuts that are counted one
// by one at most; beyond them (times far out of id order) the search is
// counted as before.
const long long kMostCut = 1000000;

template <std::size_t N>
QByteArray text(const char (&field)[N])
{
    return Utf8Text::read(field, N).toUtf8();
}

// Ids count from 1 here, so span 0 starts at 1. Were the shift 3, span 2 would start at id 16.
int spanStart(int span)
{
    return std::max(1, span << AlarmBlockCounts::kSpanShift);
}

} // namespace

bool AlarmListCounts::serves(const EventDBInfo &c)
{
    return c.id < 1 && c.listCount > 0 && c.devList && c.chanList && c.alarmSubType <= 0 && c.alarmLevel <= 0
           && c.dealMan[0] == '\0';
}

// perSpan is cleared first and filled last, so after false it is empty; after true, an empty
// perSpan means that no row matches.
bool AlarmListCounts::spans(QSqlDatabase &db, const EventDBInfo &c, int maxId,
                            std::vector<std::pair<int, long long>> *perSpan)
{
    perSpan->clear();
    if (!serves(c) || !AlarmBlockCounts::isKept(db))
        return false;
    // The highest id is taken out of the condition because it is tested here by span number and,
    // in a cut span, by id.
    EventDBInfo unbounded(c);
    unbounded.maxId = 0;
    const AlarmSearchStatement ids(unbounded, false);
    if (ids.listParts().empty())
        return false;
    const QByteArray begin = text(c.beginTime);
    const QByteArray end = text(c.endTime);
    SqlConditions times;
    // The unary plus keeps SQLite from using an index on alarmtime, so the exact count goes by
    // channel and id.
    times.addIf(!begin.isEmpty(), QStringLiteral("+alarmtime>=?"), QString::fromUtf8(begin));
    times.addIf(!end.isEmpty(), QStringLiteral("+alarmtime<=?"), QString::fromUtf8(end));
    std::map<int, long long> rows;
    long long cut = 0;
    for (const AlarmSearchStatement::ListPart &part : ids.listParts()) {
        SqlConditions kept = part.members;
        kept.append(AlarmSearchStatement::kinds(c, part.deviceLevelOnly, QString()));
        kept.addIf(maxId >= 1, QStringLiteral("span<=?"), maxId >> AlarmBlockCounts::kSpanShift);
        kept.addPlain(QStringLiteral("rows>0"));
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!SqlStatement::exec(q,
                                QStringLiteral("select dev, chan, span, sum(rows), min(mintime), max(maxtime) "
                                               "from table_alarm_span")
                                    + kept.where() + QStringLiteral(" group by dev, chan, span"),
                                kept.values(), kContext))
            return false;
        // A span a time bound or the highest id cuts: that channel's rows
        // there, through the channels' index.
        SqlConditions one;
        one.addPlain(QStringLiteral("dev=? and chan=? and id>=? and id<=?"));
        one.append(AlarmSearchStatement::kinds(c, part.deviceLevelOnly, QStringLiteral("+")));
        one.append(times);
        QSqlQuery exact(db);
        exact.setForwardOnly(true);
        if (!exact.prepare(QStringLiteral("select count(*) from table_alarm") + one.where())) {
            SqlStatement::logError(kContext, exact);
            return false;
        }
        // Positions 0 to 3 are dev, chan and the two id limits, bound anew for each cut span; the
        // values of the kinds and then the times follow from 4 and stay bound throughout the loop.
        const QVariantList oneValues = one.values();
        for (int i = 0; i < oneValues.size(); ++i)
            exact.bindValue(4 + i, oneValues.at(i));
        while (q.next()) {
            const int span = q.value(2).toInt();
            const long long counted = q.value(3).toLongLong();
            const QByteArray earliest = q.value(4).toString().toUtf8();
            const QByteArray latest = q.value(5).toString().toUtf8();
            // The last id of the span, worked out in 64 bits so that the highest span cannot
            // overflow.
            const long long last = ((static_cast<long long>(span) + 1) << AlarmBlockCounts::kSpanShift) - 1;
            // The span lies wholly outside the time range. Times compare as UTF-8 bytes, like
            // SQLite's default text order.
            if ((!begin.isEmpty() && latest < begin) || (!end.isEmpty() && earliest > end))
                continue;
            if ((maxId < 1 || last <= maxId) && (begin.isEmpty() || earliest >= begin)
                && (end.isEmpty() || latest <= end)) {
                rows[span] += counted;
                continue;
            }
            // The exact count can find at most counted rows, so the limit is tested before any of
            // them is read; cut runs on over all parts of the list.
            cut += counted;
            if (cut > kMostCut)
                return false;
            exact.bindValue(0, q.value(0));
            exact.bindValue(1, q.value(1));
            exact.bindValue(2, spanStart(span));
            exact.bindValue(3, static_cast<int>(maxId >= 1 ? std::min<long long>(last, maxId)
                                                           : std::min<long long>(last, INT_MAX)));
            if (!exact.exec() || !exact.next()) {
                SqlStatement::logError(kContext, exact);
                return false;
            }
            rows[span] += exact.value(0).toLongLong();
            exact.finish();
        }
        // next() returns false at the end and on a failure alike, and a partial sum must not pass
        // for a count.
        if (q.lastError().type() != QSqlError::NoError)
            return false;
    }
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        // A cut span may turn out to hold no matching row; count() relies on the first entry
        // having some.
        if (it->second > 0)
            perSpan->emplace_back(it->first, it->second);
    }
    return true;
}

// The sums and the newest id come from separate statements, so the caller should hold a read
// transaction, as AlarmSearchCount::run does, for them to agree.
AlarmListCounts::Count AlarmListCounts::count(QSqlDatabase &db, const EventDBInfo &c)
{
    Count out;
    std::vector<std::pair<int, long long>> perSpan;
    if (!spans(db, c, 0, &perSpan))
        return out;
    for (const auto &span : perSpan) {
        // Running totals: spans of 5 and 3 rows, newest first, give 5 and 8, the rows at or above
        // each start.
        out.count += span.second;
        out.spanStarts.emplace_back(out.count, spanStart(span.first));
    }
    if (out.count > 0) {
        // The newest lies in the newest span holding rows.
        const int span = perSpan.front().first;
        const long long above = (static_cast<long long>(span) + 1) << AlarmBlockCounts::kSpanShift;
        EventDBInfo unbounded(c);
        unbounded.maxId = 0;
        // Both limits are exclusive, hence the start less one. When the id after the span does not
        // fit an int, 0 leaves the search without an upper limit.
        const AlarmSearchStatement within(unbounded, false, above <= INT_MAX ? int(above) : 0, spanStart(span) - 1);
        const AlarmSearchStatement::Statement newest = within.newestFirst(1, 0);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!SqlStatement::exec(q, newest.sql, newest.values, kContext) || !q.next())
            return Count();
        out.newestId = q.value(0).toInt();
    }
    out.known = true;
    return out;
}

std::vector<AlarmListCounts::Bound> AlarmListCounts::bounds(QSqlDatabase &db, const EventDBInfo &c, int maxId)
{
    std::vector<std::pair<int, long long>> perSpan;
    if (maxId < 1 || !spans(db, c, maxId, &perSpan))
        return {};
    std::vector<Bound> out;
    long long n = 0;
    for (const auto &span : perSpan) {
        n += span.second;
        out.emplace_back(n, spanStart(span.first));
    }
    return out;
}

std::vector<AlarmListCounts::Bound> AlarmListCounts::blocksWithin(QSqlDatabase &db, const EventDBInfo &c, int maxId,
                                                                  int low, int high, long long above)
{
    // Added in 64 bits because maxId + 1 would overflow an int at INT_MAX.
    high = std::min<long long>(high, static_cast<long long>(maxId) + 1);
    if (maxId < 1 || low < 1 || high <= low)
        return {};
    EventDBInfo bounded(c);
    bounded.maxId = high - 1;
    const AlarmSearchStatement ids(bounded, true, 0, low - 1);
    if (ids.disjointParts().empty())
        return {};
    std::map<int, long long> perBlock;
    for (const AlarmSearchStatement::Statement &part : ids.disjointParts()) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!SqlStatement::exec(q,
                                QStringLiteral("select id >> %1, count(*) from (").arg(AlarmBlockCounts::kBlockShift)
                                    + part.sql + QStringLiteral(") group by 1"),
                                part.values, kContext))
            return {};
        while (q.next())
            perBlock[q.value(0).toInt()] += q.value(1).toLongLong();
        if (q.lastError().type() != QSqlError::NoError)
            return {};
    }
    // Every block's start, also of a block holding none: the page between
    // two of them is within one block of its rows.
    std::vector<Bound> out;
    long long n = above;
    for (int blk = (high - 1) >> AlarmBlockCounts::kBlockShift; blk >= (low >> AlarmBlockCounts::kBlockShift); --blk) {
        const int start = std::max(1, blk << AlarmBlockCounts::kBlockShift);
        // Rows below low were not read, so a block starting below it has no full count. Were the
        // shift 3, low 10 and high 30 would give the starts 24 and 16 and stop at 8.
        if (start < low)
            break;
        const auto here = perBlock.find(blk);
        if (here != perBlock.end())
            n += here->second;
        out.emplace_back(n, start);
    }
    return out;
}

/*
 * Keeps tables of alarm counts in step with table_alarm through SQL triggers and works out from
 * them where a search's rows fall by id. make() builds tables and triggers in one transaction,
 * after which SQLite maintains them on every write. bounds() adds up the block counts from the
 * newest block down and asks the caller for an exact count only where a block is cut by the time
 * range or by maxId. Searches with a device list or other conditions the blocks do not record go
 * through AlarmListComplement or AlarmListCounts instead.
 */
#include "AlarmBlockCounts.h"

#include "AlarmListComplement.h"
#include "AlarmListCounts.h"
#include "AlarmSearchStatement.h"
#include "EventDBInfo.h"
#include "SqlConditions.h"
#include "SqlStatement.h"
#include "SqlTransaction.h"
#include "Utf8Text.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <climits>

namespace {

const char kContext[] = "AlarmBlockCounts";

// The key of a row's block; a flag left empty counts as -1, which no search
// asks for but every search free of that flag takes.
static_assert(AlarmBlockCounts::kBlockShift == 14, "the triggers' statements shift ids by 14");
// The argument is a string literal naming the row ("new", "old" or the table), pasted into the
// SQL. The column order must stay that of the table's primary key. Id 40000 falls in block 2, as
// 40000 >> 14 is 2. Replacing null also lets "on conflict" find the existing row, since SQLite
// treats nulls in a unique key as distinct.
#define ALARM_BLOCK_KEY(row) \
    "ifnull(" row ".marked,-1), ifnull(" row ".favorate,-1), " row ".id>>14, " row ".alarmtype, " row ".dealresult"
// A row counted in, or out of, its block and its channel.
#define ALARM_BLOCK_ADD(row) \
    "insert into table_alarm_block values (" ALARM_BLOCK_KEY(row) ", 1, " row ".alarmtime, " row ".alarmtime) " \
    "on conflict (marked, favorate, blk, alarmtype, dealresult) do update set rows = rows + 1, " \
    "mintime = min(mintime, excluded.mintime), maxtime = max(maxtime, excluded.maxtime); "
// Lowers the count only. The times stay as wide as they were, and a row that reaches zero remains,
// which is why readers ask for rows>0.
#define ALARM_BLOCK_REMOVE(row) \
    "update table_alarm_block set rows = rows - 1 where (marked, favorate, blk, alarmtype, dealresult) = (" \
    ALARM_BLOCK_KEY(row) "); "
// The first alarm of a channel inserts a row with 1; later ones hit the key and add to it.
#define ALARM_CHANNEL_ADD(row) \
    "insert into table_alarm_channel values (" row ".dev, " row ".chan, 1) " \
    "on conflict (dev, chan) do update set rows = rows + 1; "
#define ALARM_CHANNEL_REMOVE(row) \
    "update table_alarm_channel set rows = rows - 1 where (dev, chan) = (" row ".dev, " row ".chan); "
// A channel's alarms of each kind in every span of eight blocks.
static_assert(AlarmBlockCounts::kSpanShift == 17, "the triggers' statements shift ids by 17");
// The channel comes first in the key, so one channel's spans lie together. Id 300000 belongs to
// span 2, as 300000 >> 17 is 2.
#define ALARM_SPAN_KEY(row) \
    row ".dev, " row ".chan, ifnull(" row ".marked,-1), ifnull(" row ".favorate,-1), " row ".id>>17, " \
    row ".alarmtype, " row ".dealresult"
// "excluded" is the row whose insert met the conflict, so the stored times stretch to take in the
// new alarm's time.
#define ALARM_SPAN_ADD(row) \
    "insert into table_alarm_span values (" ALARM_SPAN_KEY(row) ", 1, " row ".alarmtime, " row ".alarmtime) " \
    "on conflict (dev, chan, marked, favorate, span, alarmtype, dealresult) do update set rows = rows + 1, " \
    "mintime = min(mintime, excluded.mintime), maxtime = max(maxtime, excluded.maxtime); "
#define ALARM_SPAN_REMOVE(row) \
    "update table_alarm_span set rows = rows - 1 where (dev, chan, marked, favorate, span, alarmtype, dealresult) = (" \
    ALARM_SPAN_KEY(row) "); "

// Triggers go before the tables they write to: a trigger left without its table would make writes
// to table_alarm fail. "if exists" lets the list run on a file holding none or only some of these.
const char *const kDropStatements[] = {
    "drop trigger if exists alarm_block_insert",
    "drop trigger if exists alarm_block_delete",
    "drop trigger if exists alarm_block_update",
    "drop trigger if exists alarm_channel_update",
    "drop trigger if exists alarm_span_update",
    "drop table if exists table_alarm_block",
    "drop table if exists table_alarm_channel",
    "drop table if exists table_alarm_span",
};

// Each table is filled from the rows already there before the triggers exist, so no row is counted
// twice. The update triggers take the old row out and put the new one in, and compare with "is
// not", which treats two nulls as equal, so an update that changes none of the values they compare
// does no counting work.
const char *const kMakeStatements[] = {
    "create table table_alarm_block (marked integer not null, favorate integer not null, blk integer not null, "
    "alarmtype integer not null, dealresult integer not null, rows integer not null, mintime text, maxtime text, "
    "primary key (marked, favorate, blk, alarmtype, dealresult)) without rowid",
    "insert into table_alarm_block select " ALARM_BLOCK_KEY("table_alarm")
    ", count(*), min(alarmtime), max(alarmtime) from table_alarm group by 1, 2, 3, 4, 5",
    "create table table_alarm_channel (dev integer not null, chan integer not null, rows integer not null, "
    "primary key (dev, chan)) without rowid",
    "insert into table_alarm_channel select dev, chan, count(*) from table_alarm group by dev, chan",
    "create table table_alarm_span (dev integer not null, chan integer not null, marked integer not null, "
    "favorate integer not null, span integer not null, alarmtype integer not null, dealresult integer not null, "
    "rows integer not null, mintime text, maxtime text, "
    "primary key (dev, chan, marked, favorate, span, alarmtype, dealresult)) without rowid",
    "insert into table_alarm_span select " ALARM_SPAN_KEY("table_alarm")
    ", count(*), min(alarmtime), max(alarmtime) from table_alarm group by 1, 2, 3, 4, 5, 6, 7",
    "create trigger alarm_block_insert after insert on table_alarm begin "
    ALARM_BLOCK_ADD("new") ALARM_CHANNEL_ADD("new") ALARM_SPAN_ADD("new") "end",
    "create trigger alarm_block_delete after delete on table_alarm begin "
    ALARM_BLOCK_REMOVE("old") ALARM_CHANNEL_REMOVE("old") ALARM_SPAN_REMOVE("old") "end",
    "create trigger alarm_channel_update after update of dev, chan on table_alarm "
    "when (old.dev, old.chan) is not (new.dev, new.chan) begin "
    ALARM_CHANNEL_REMOVE("old") ALARM_CHANNEL_ADD("new") "end",
    "create trigger alarm_block_update after update of id, marked, favorate, alarmtype, dealresult, alarmtime "
    "on table_alarm when (" ALARM_BLOCK_KEY("old") ", old.alarmtime) is not (" ALARM_BLOCK_KEY("new")
    ", new.alarmtime) begin "
    ALARM_BLOCK_REMOVE("old") ALARM_BLOCK_ADD("new") "end",
    "create trigger alarm_span_update after update of dev, chan, id, marked, favorate, alarmtype, dealresult, "
    "alarmtime on table_alarm when (" ALARM_SPAN_KEY("old") ", old.alarmtime) is not (" ALARM_SPAN_KEY("new")
    ", new.alarmtime) begin "
    ALARM_SPAN_REMOVE("old") ALARM_SPAN_ADD("new") "end",
};

#undef ALARM_SPAN_REMOVE
#undef ALARM_SPAN_ADD
#undef ALARM_SPAN_KEY
#undef ALARM_CHANNEL_REMOVE
#undef ALARM_CHANNEL_ADD
#undef ALARM_BLOCK_REMOVE
#undef ALARM_BLOCK_ADD
#undef ALARM_BLOCK_KEY

// Takes the array by reference so that its size is passed along with it.
template <std::size_t N>
QByteArray text(const char (&field)[N])
{
    return Utf8Text::read(field, N).toUtf8();
}

// A list's rows counted block by block from the channels' index cost some
// 0.2 microseconds each: at most this many are read for a far page.
const long long kMostListedForPlaces = 4000000;

} // namespace

bool AlarmBlockCounts::isKept(QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select count(*) from sqlite_master where (type='table' and name in "
                               "('table_alarm_block','table_alarm_channel','table_alarm_span')) or (type='trigger' "
                               "and name in ('alarm_block_insert','alarm_block_delete','alarm_block_update',"
                               "'alarm_channel_update','alarm_span_update'))"))
        || !q.next())
        return false;
    // Three tables and five triggers. A file with only some of them counts as not kept, and make()
    // builds the set anew. Another table or trigger must be added to the names above, to this
    // number and to both statement lists.
    return q.value(0).toInt() == 8;
}

bool AlarmBlockCounts::make(QSqlDatabase &db, QString *error)
{
    if (isKept(db))
        return true;
    // A drop of what is not there only reads: the write lock first, so the
    // statements that write wait for another writer's commit.
    SqlTransaction tx(db, SqlTransaction::Write);
    // Logs the reason, hands it to the caller if wanted, and returns false so that it can stand in
    // a return statement.
    const auto fail = [&](const QString &why) {
        qDebug().noquote() << QStringLiteral("%1: %2").arg(QLatin1String(kContext), why);
        if (error)
            *error = why;
        return false;
    };
    if (!tx.isActive())
        return fail(tx.error());
    QSqlQuery q(db);
    // Clears an incomplete set first, since the create statements fail on a name that exists.
    for (const char *sql : kDropStatements) {
        if (!q.exec(QLatin1String(sql)))
            return fail(SqlStatement::reason(q.lastError()));
    }
    for (const char *sql : kMakeStatements) {
        if (!q.exec(QLatin1String(sql)))
            return fail(SqlStatement::reason(q.lastError()));
    }
    return tx.commit() || fail(tx.error());
}

bool AlarmBlockCounts::drop(QSqlDatabase &db)
{
    QSqlQuery q(db);
    for (const char *sql : kDropStatements) {
        if (!q.exec(QLatin1String(sql))) {
            SqlStatement::logError(kContext, q);
            return false;
        }
    }
    return true;
}

// The block table has no columns for these conditions. A device list counts as one only with a
// positive count and both arrays present.
bool AlarmBlockCounts::serves(const EventDBInfo &c)
{
    return c.id < 1 && !(c.listCount > 0 && c.devList && c.chanList) && c.alarmSubType <= 0 && c.alarmLevel <= 0
           && c.dealMan[0] == '\0';
}

std::vector<AlarmBlockCounts::Bound> AlarmBlockCounts::bounds(QSqlDatabase &db, const EventDBInfo &c, int maxId,
                                                              const ExactCount &exact, int mostExact, bool *bySpans)
{
    // Set before the first return, so the caller never reads an old value.
    if (bySpans)
        *bySpans = false;
    if (maxId < 1 || !isKept(db))
        return {};
    // A list leaving out a few channels (fewer rows than it takes in): the
    // blocks of the search without it (the same kinds and times), less the
    // rows left out in each. Any other list: its channels' spans, or (a
    // level or the like among its conditions) its own rows block by block
    // when not too many.
    std::vector<int> leftOut;
    if (!serves(c)) {
        const AlarmListComplement complement = AlarmListComplement::of(db, c);
        if (!complement.isKnown())
            return {};
        // The complement pays only when it leaves out fewer rows than it lists, stays under its
        // limit, and the search without the list is one the blocks can answer.
        if (!complement.leavesFewer() || complement.leftOutRows() > AlarmListComplement::kMostLeftOut
            || !serves(complement.whole())) {
            std::vector<Bound> spans = AlarmListCounts::bounds(db, c, maxId);
            if (bySpans)
                *bySpans = !spans.empty();
            // Four million rows at 0.2 microseconds come to about 0.8 seconds; a longer list gets
            // the empty result rather than that wait.
            if (!spans.empty() || complement.listedRows() > kMostListedForPlaces)
                return spans;
            // A short list's pages walk each entry in step and skip rows cheaply.
            if (AlarmSearchStatement(c, false).walksEachEntry())
                return {};
            return AlarmListCounts::blocksWithin(db, c, maxId, 1, INT_MAX, 0);
        }
        // The ids come back ascending, which the binary searches below depend on.
        if (!complement.leftOutIds(db, maxId, &leftOut))
            return {};
    }
    // The same tests of a row's kind as the search's own statement.
    SqlConditions key = AlarmSearchStatement::kinds(c, false, QString());
    // Keeps the block that holds maxId itself: with maxId 40000, blocks up to 2 are read.
    key.add(QStringLiteral("blk<=?"), maxId >> kBlockShift);
    key.addPlain(QStringLiteral("rows>0"));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // A block has a row for each combination of flags, type and result, so these are summed.
    // Newest first lets n grow as the ids fall.
    if (!SqlStatement::exec(q,
                            QStringLiteral("select blk, sum(rows), min(mintime), max(maxtime) from table_alarm_block")
                                + key.where() + QStringLiteral(" group by blk order by blk desc"),
                            key.values(), kContext))
        return {};
    // Times compare as SQLite compares text: byte by byte.
    const QByteArray begin = text(c.beginTime);
    const QByteArray end = text(c.endTime);
    std::vector<Bound> out;
    long long n = 0;
    int exacts = 0;
    while (q.next()) {
        const int blk = q.value(0).toInt();
        // Block 2 spans ids 32768 to 49151; with maxId 40000, upTo becomes 40000 and the block is
        // only partly wanted.
        const int first = blk << kBlockShift;
        const int last = first + (1 << kBlockShift) - 1;
        const int upTo = std::min(maxId, last);
        const QByteArray earliest = q.value(2).toString().toUtf8();
        const QByteArray latest = q.value(3).toString().toUtf8();
        long long here = 0;
        // Stored times can be wider than the rows but never narrower, so a block outside the range
        // by them holds no match.
        if ((!begin.isEmpty() && latest < begin) || (!end.isEmpty() && earliest > end)) {
            here = 0;
        } else if (upTo == last && (begin.isEmpty() || earliest >= begin) && (end.isEmpty() || latest <= end)) {
            // The block is wanted whole, so its stored count holds, less the left-out ids from
            // first to last. Without a complement leftOut is empty and nothing is taken off.
            here = q.value(1).toLongLong()
                   - (std::upper_bound(leftOut.begin(), leftOut.end(), last)
                      - std::lower_bound(leftOut.begin(), leftOut.end(), first));
        } else {
            // With the default of 8, a ninth such block gives up the whole result instead of
            // running another count.
            if (++exacts > mostExact)
                return {};
            // The lower bound is exclusive, hence first - 1. This counts the search with its list,
            // so leftOut is not subtracted here.
            here = exact(first - 1, upTo);
            if (here < 0)
                return {};
        }
        n += here;
        // Counts of 100 in block 2 and 250 in block 1 give (100, 32768) and (350, 16384). Block 0
        // would start at id 0 and is reported from 1.
        out.emplace_back(n, std::max(1, first));
    }
    return out;
}

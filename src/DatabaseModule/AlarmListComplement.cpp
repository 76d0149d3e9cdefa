/*
 * Splits the channels that hold alarms into those a search's device list takes in and those it
 * leaves out, and finds the ids the search loses through the latter. of() makes the split from the
 * per-channel totals and keeps the condition both with and without its list; leftOutIds() then
 * compares the two, channel by channel.
 */
#include "AlarmListComplement.h"

#include "AlarmBlockCounts.h"
#include "AlarmSearchStatement.h"
#include "SqlStatement.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

const char kContext[] = "AlarmListComplement";

} // namespace

AlarmListComplement AlarmListComplement::of(QSqlDatabase &db, const EventDBInfo &c)
{
    AlarmListComplement out;
    const QList<QPair<int, int>> entries = AlarmSearchStatement::entries(c);
    // Returned with m_known still false.
    if (entries.isEmpty() || !AlarmBlockCounts::isKept(db))
        return out;
    // An entry for a whole device matches on the device alone, the others on the exact pair: with
    // device 3 whole and (5, 1) listed, (3, 2) is taken in and (5, 2) left out.
    QSet<int> whole;
    QSet<QPair<int, int>> channels;
    for (const QPair<int, int> &e : entries) {
        if (e.second == AlarmSearchStatement::kWholeDevice)
            whole.insert(e.first);
        else
            channels.insert(e);
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select dev, chan, rows from table_alarm_channel where rows>0")))
        return out;
    while (q.next()) {
        const QPair<int, int> channel(q.value(0).toInt(), q.value(1).toInt());
        const long long rows = q.value(2).toLongLong();
        if (whole.contains(channel.first) || channels.contains(channel)) {
            out.m_listedRows += rows;
        } else {
            out.m_leftOutRows += rows;
            out.m_leftOut << channel;
        }
    }
    // next() also ends on an error, and a split made from part of the channels would be wrong, so
    // it is discarded.
    if (q.lastError().type() != QSqlError::NoError)
        return AlarmListComplement();
    out.m_known = true;
    out.m_condition = c;
    out.m_whole = c;
    out.m_whole.setDeviceList(nullptr, nullptr, 0);
    return out;
}

bool AlarmListComplement::leftOutIds(QSqlDatabase &db, int upTo, std::vector<int> *ids) const
{
    ids->clear();
    // Unknown gives false; nothing left out gives true with no ids.
    if (!m_known || m_leftOut.isEmpty() || upTo < 1)
        return m_known;
    // Each channel's rows walked through its index; the list may still take
    // some of them in (a device-level alarm of a device it names).
    EventDBInfo unbounded(m_condition);
    // Clears the conditions' own maxId so that upTo alone bounds the ids.
    unbounded.maxId = 0;
    EventDBInfo wholeUnbounded(m_whole);
    wholeUnbounded.maxId = 0;
    const AlarmSearchStatement listed(unbounded, false);
    const AlarmSearchStatement all(wholeUnbounded, false);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("select id from table_alarm where dev=? and chan=? and id<=? and (")
                   + all.matchSql() + QStringLiteral(") and not (") + listed.matchSql() + QStringLiteral(")"))) {
        SqlStatement::logError(kContext, q);
        return false;
    }
    // Values follow the placeholders' order: device and channel at 0 and 1, set for each channel
    // below, then upTo and the values of both searches from 2 on.
    const QVariantList rest = QVariantList{upTo} + all.matchValues() + listed.matchValues();
    for (int i = 0; i < rest.size(); ++i)
        q.bindValue(2 + i, rest.at(i));
    for (const QPair<int, int> &channel : m_leftOut) {
        q.bindValue(0, channel.first);
        q.bindValue(1, channel.second);
        if (!q.exec()) {
            SqlStatement::logError(kContext, q);
            return false;
        }
        while (q.next())
            ids->push_back(q.value(0).toInt());
        if (q.lastError().type() != QSqlError::NoError)
            return false;
    }
    // Rows arrive channel by channel, so they are put in one ascending order for callers that
    // search by halves.
    std::sort(ids->begin(), ids->end());
    ids->erase(std::unique(ids->begin(), ids->end()), ids->end());
    return true;
}

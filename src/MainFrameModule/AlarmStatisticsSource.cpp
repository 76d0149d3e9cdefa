/*
 * Gathers alarm counts per type key for a time range through replaceable functions kept in
 * function-local statics, each with a built-in fallback while it is empty.
 */
#include "AlarmStatisticsSource.h"

#include "SqlEventDatabase.h"

namespace {
AlarmStatisticsSource::CountQuery &countQuery()
{
    // Created on first use, so a setter may run even during another unit's static initialisation.
    static AlarmStatisticsSource::CountQuery q;
    return q;
}
AlarmStatisticsSource::ImportFlag &importFlag()
{
    static AlarmStatisticsSource::ImportFlag f;
    return f;
}
AlarmStatisticsSource::TodaySource &todaySource()
{
    static AlarmStatisticsSource::TodaySource t;
    return t;
}
}

void AlarmStatisticsSource::setCountQuery(CountQuery query) { countQuery() = std::move(query); }

void AlarmStatisticsSource::setImportFlag(ImportFlag flag) { importFlag() = std::move(flag); }

void AlarmStatisticsSource::setToday(TodaySource today) { todaySource() = std::move(today); }

QDate AlarmStatisticsSource::today()
{
    return todaySource() ? todaySource()() : QDate::currentDate();
}

bool AlarmStatisticsSource::isConfigImported()
{
    return importFlag() ? importFlag()() : false;
}

QMap<int, double> AlarmStatisticsSource::collect(const QString &begin, const QString &end)
{
    QMap<int, double> counts;
    for (int key : keys()) {
        // One query per key, five for each call; the database is not touched while a query
        // function is installed.
        const int n = countQuery() ? countQuery()(key, begin, end)
                                   : SqlEventDatabase::instance()->getAlarmStatistics(key, begin, end);
        counts.insert(key, n < 0 ? 0.0 : double(n));
    }
    return counts;
}

#pragma once

#include <QDate>
#include <QMap>
#include <QString>

#include <functional>

// Where the home page's chart gets its numbers: a count of stored alarms of
// one alarm-type key in a time range (by default the alarm store), and
// whether a configuration import happened in this run, which freezes the
// chart (by default never; the shell installs the bridge's flag), and the
// day the periods start from.
class AlarmStatisticsSource
{
public:
    using CountQuery = std::function<int(int key, const QString &begin, const QString &end)>;
    using ImportFlag = std::function<bool()>;
    using TodaySource = std::function<QDate()>;

    // The keys counted, in query order: motion, video loss, video blind,
    // alarm input and the intelligent-analysis group.
    static QList<int> keys() { return {3, 2, 4, 5, 300}; }

    // Empty functions put the defaults back.
    static void setCountQuery(CountQuery query);
    static void setImportFlag(ImportFlag flag);
    // The day the periods are counted from (by default the system's).
    static void setToday(TodaySource today);

    static QDate today();

    static bool isConfigImported();
    // One value per key; a negative count reads as 0.
    static QMap<int, double> collect(const QString &begin, const QString &end);
};

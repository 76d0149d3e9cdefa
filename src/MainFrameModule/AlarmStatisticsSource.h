#pragma once

#include <QMap>
#include <QString>

#include <functional>

// Where the home page's chart gets its numbers: a count of stored alarms of
// one alarm-type key in a time range (by default the alarm store), and
// whether a configuration import happened in this run, which freezes the
// chart (by default never; the shell installs the bridge's flag).
class AlarmStatisticsSource
{
public:
    using CountQuery = std::function<int(int key, const QString &begin, const QString &end)>;
    using ImportFlag = std::function<bool()>;

    // The keys counted, in query order: motion, video loss, video blind,
    // alarm input and the intelligent-analysis group.
    static QList<int> keys() { return {3, 2, 4, 5, 300}; }

    // Empty functions put the defaults back.
    static void setCountQuery(CountQuery query);
    static void setImportFlag(ImportFlag flag);

    static bool isConfigImported();
    // One value per key; a negative count reads as 0.
    static QMap<int, double> collect(const QString &begin, const QString &end);
};

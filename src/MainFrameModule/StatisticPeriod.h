#pragma once

#include <QDateTime>
#include <QString>

// The time range of the home page's alarm statistics for a period choice:
// 0 today, 1 the week (Monday to Sunday) holding today, 2 the month holding
// today. Times are texts "yyyy-MM-dd hh:mm:ss" as the alarm store compares them.
class StatisticPeriod
{
public:
    enum Period { Today = 0, Week = 1, Month = 2 };

    StatisticPeriod(const QString &start, const QString &end) : m_start(start), m_end(end) {}

    // An unknown choice counts as today.
    static StatisticPeriod forChoice(int choice, const QDate &today);

    QString start() const { return m_start; }
    QString end() const { return m_end; }

private:
    QString m_start;
    QString m_end;
};

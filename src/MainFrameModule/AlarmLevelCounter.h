#pragma once

#include <QString>

// The counters of an alarm status bar: a total and one counter per level
// (4 "Alarm", 3 "Important", 2 "Normal", 1 "Notice"). They start at 0, never
// fall below 0, and the total follows the four levels after a handling change.
class AlarmLevelCounter
{
public:
    enum Level { Notice = 1, Normal = 2, Important = 3, Alarm = 4 };

    // The bar's level for an event-plan level: 0 "Alarm", 1 "Important",
    // 2 "Normal", anything else (-1: no plan matched) "Notice".
    static int levelForPlanLevel(int planLevel);
    // Face-verification records arrive as alarms with result 3; they are not counted.
    static bool counts(int noticeResult) { return noticeResult != 3; }

    // One arriving alarm of an event-plan level; returns the bar level counted.
    int countAlarm(int planLevel);
    // A handling change reported for a level (4..1); other levels change no
    // counter. The total becomes the sum of the four levels.
    void applyChange(int level, int changed);

    int total() const { return m_total; }
    int count(int level) const;

    // Counter text: label and number, spaced as the retranslation writes it
    // or directly joined as a change writes it.
    static QString text(const QString &label, int value, bool spaced)
    {
        return label + (spaced ? QStringLiteral(" ") : QString()) + QString::number(value);
    }

private:
    int m_total = 0;
    int m_levels[4] = {0, 0, 0, 0}; // index level - 1
};

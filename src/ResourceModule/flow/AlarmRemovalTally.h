#pragma once

#include <QMap>

// What the operator sees of the stored alarms of removed devices still
// being deleted: rows removed and rows in all, over every removal this page
// asked for. A finished removal keeps counting until the last one ends, so
// the figures never go back; then the tally starts afresh.
class AlarmRemovalTally
{
public:
    // A removal this page asked for; reports of other devices are ignored.
    void expect(int deviceId);
    // False for a device not expected.
    bool progress(int deviceId, int removed, int total);
    // False for a device not expected.
    bool ended(int deviceId);

    bool isRunning() const { return !m_rows.isEmpty(); }
    int removed() const;
    int total() const;

private:
    struct Rows
    {
        int removed = 0;
        int total = 0;
        bool ended = false;
    };
    QMap<int, Rows> m_rows;
};

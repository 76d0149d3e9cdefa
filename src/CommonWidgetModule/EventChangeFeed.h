// Stored alarms changed by their handling: the event pages follow the
// record, the alarm bars their level counters. The event centre, whose
// pages handle the alarms, registers it (PageRegistry::eventChangeFeed).
#pragma once

#include "EventDBInfo.h"

#include <QObject>
#include <QPair>
#include <QVector>

class EventChangeFeed : public QObject
{
    Q_OBJECT
public:
    // A counter change: the level and how much its count moves.
    using LevelChange = QPair<int, int>;

    // The counters move first, then the record is announced.
    void announce(const EventDBInfo &record, const QVector<LevelChange> &levelChanges)
    {
        for (const LevelChange &c : levelChanges)
            emit levelCountChanged(c.first, c.second);
        emit eventChanged(record);
    }

signals:
    void eventChanged(const EventDBInfo &record);
    void levelCountChanged(int level, int delta);
};

// The face-match records of the last hour, in memory, grouped into ten-minute
// slots by the moment they arrived. A minute timer drops every slot more than
// an hour old and announces it, so the time line's label of that slot blanks
// itself; also after a clock jump or a suspend, when several are due at once.
#pragma once

#include "VerifyAlarmInfo.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QTimer>

#include <functional>

class VerifyRealtimeDataCenter : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    enum { DeleteIntervalMs = 60000 };

    static VerifyRealtimeDataCenter *instance();
    // Deletes the instance; a later instance() makes a new, empty one.
    static void destroyInstance();

    // Now, for filing and dropping (the local clock unless set).
    void setClock(Clock clock);
    QDateTime now() const;

    // Files a copy under the slot of now (not of the record's own time).
    void addRecord(const VerifyAlarmInfo &record);
    // When the slot exists: out gets its records of that type in stored
    // order, count their number, which is returned; else 0, out and count
    // left as they were.
    int getRecords(const QDateTime &key, int type, QList<VerifyAlarmInfo> &out, int &count) const;
    int countRecords(const QDateTime &key, int type) const;
    // The newest record of that type in the slot; false when there is none.
    bool getLatestRecord(const QDateTime &key, int type, VerifyAlarmInfo &out) const;
    // The slot's records of that type after the first 'listed' ones, in
    // stored order (all of them for 0); their number. Read from the newest
    // back: a list showing most of a large slot asks for the few it lacks.
    int getRecordsAfter(const QDateTime &key, int type, int listed, QList<VerifyAlarmInfo> &out) const;
    void deleteRecords(const QDateTime &key);
    QList<QDateTime> slotKeys() const;
    // The minute deletion runs only while records are held.
    bool deletionRunning() const { return m_timer.isActive(); }

signals:
    void signalDeleteLabelRecord(const QDateTime &key);

public slots:
    // Drops every slot held more than an hour and announces each, and the
    // key that has just expired (whether or not it held records).
    void onSlotTimerDeleteRecords();

private:
    VerifyRealtimeDataCenter();
    ~VerifyRealtimeDataCenter() override;

    struct Slot
    {
        QList<VerifyAlarmInfo> records;  // in order of arrival
        QHash<int, int> counts;          // records of each type, for the labels
    };
    QMap<QDateTime, Slot> m_records;
    mutable QMutex m_mutex;
    QTimer m_timer;
    Clock m_clock;

    static VerifyRealtimeDataCenter *s_instance;
};

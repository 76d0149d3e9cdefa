#ifndef SQLEVENTDATABASE_H
#define SQLEVENTDATABASE_H

#include "AlarmPageSeek.h"
#include "AlarmPlaceKeeper.h"
#include "AlarmSearchCount.h"
#include "DeviceAlarmRemoval.h"
#include "EventDBInfo.h"
#include "StoreConnection.h"
#include "StoreThreadGate.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <functional>
#include <vector>

class QSqlQuery;

// Stored alarms and their media paths ("db_alarm.db"); process-wide.
//
// Condition records (EventDBInfo) of the searches: id, alarmSubType and
// alarmLevel count when positive; dealResult, marked and favorite when 0 or
// more (-1 means any); beginTime, endTime and dealMan when not empty;
// devList/chanList (channels from 1, negative = whole device) when listCount
// is positive; alarmType > 0 selects that type, otherwise every type but 5,
// plus, with a device list and type 0, the device-level alarms 20, 21 and 22
// of the listed devices under the same other conditions.
class SqlEventDatabase : public QObject
{
    Q_OBJECT
public:
    // Called after a successful updateAlarm with the record and the raised
    // flag; the bridge installs it (this module sits below the bridge).
    using ChangeNotifier = std::function<void(const EventDBInfo &record, bool raised)>;

    // The store of the thread that made it (the GUI thread); other threads
    // never use the instance: they store through storeAlarmBatch.
    static SqlEventDatabase *instance();
    // Stops the device removals after the batch under way (each waiting one
    // ends incomplete), waits for the batches other threads are writing,
    // then closes and deletes the store.
    static void release();
    // For a store whose file is about to be replaced: carries the device
    // removals under way to their end first; the hold keeps the other
    // threads' batches waiting until it goes, so none is written into the
    // file on its way out; they go to the file in place by then.
    static StoreThreadGate::Closed releaseForReplace();
    static void setChangeNotifier(ChangeNotifier notifier);

    bool open(const QString &fileName = QString());
    bool createTables();

    // Media files are deleted only inside these folders (the alarm-picture
    // and alarm-video folders; none until set), never in the data folder
    // (the working directory) itself and never a file of the client's own.
    void setMediaFolders(const QStringList &folders);
    QStringList mediaFolders() const;

    // Writes the alarm row and its media row together; false for a stored
    // duplicate (same time, type, level, device and channel) or a failure.
    bool addAlarm(EventDBInfo &info);
    bool addAlarmMedia(const EventDBInfo &info);
    // All or nothing; on success every record carries its new id, on failure
    // every id is 0.
    bool addAlarmList(QList<EventDBInfo> &list);
    // All or nothing; refuses a list holding a record without an id.
    bool addAlarmMediaList(const QList<EventDBInfo> &list);
    // The alarms and their media rows in one transaction, so a crash never
    // leaves an alarm without its media row. All or nothing, ids as
    // addAlarmList gives them.
    bool addAlarmsWithMedia(QList<EventDBInfo> &list);
    // The same from any thread (the event centre's writer), through a
    // connection of the calling thread's own made for the batch (the
    // store's file, tables made when missing); waits while the store is
    // being released or its file replaced.
    static bool storeAlarmBatch(QList<EventDBInfo> &list);
    // The way of other threads to the store's file.
    static StoreThreadGate &threadGate();
    bool isAlarmExist(const EventDBInfo &info);
    bool isExistsEventMedia(const EventDBInfo &info);
    bool updateAlarm(EventDBInfo &info, bool raised);
    bool deleteAlarm(const EventDBInfo &filter);
    // Deletes the media rows and queues their files for deletion a second later.
    bool deleteAlarmMedia(const EventDBInfo &filter);
    // Removes the device's alarms with their media rows and files, a batch
    // a turn of the event loop; see DeviceAlarmRemoval for the reports.
    void removeDeviceAlarms(int deviceId, DeviceAlarmRemoval::Progress progress, DeviceAlarmRemoval::End end);
    DeviceAlarmRemoval &deviceRemovals() { return m_removals; }
    // Alarm rows and media rows of the device.
    int countDeviceAlarmRows(int deviceId);
    // True when an alarm row or a media row of the device is stored.
    bool hasDeviceAlarms(int deviceId);
    // One transaction, holding the write lock from its start: at most limit
    // of the device's alarms, oldest first, with their media rows and files;
    // once no alarm is left, at most limit of the device's other media rows
    // with their files. Waits at most waitMs (the connection's own wait when
    // negative) for a lock another connection holds, at the start or at the
    // commit. Rows removed; 0 when none were left,
    // DeviceAlarmRemoval::StoreBusy when another connection held the store
    // past the wait (nothing went), DeviceAlarmRemoval::StoreFailed on failure.
    int deleteDeviceAlarmRows(int deviceId, int limit, int waitMs);
    bool getAlarmMedia(const EventDBInfo &filter, EventDBInfo &out);
    int queryAlarmMedia(const EventDBInfo &filter, EventDBInfo **list, int *count);
    bool freeAlarms(EventDBInfo *list, int count);
    int getLastId(const QString &table);

    int getAlarmCount(const EventDBInfo &condition, int *count, int *newestId);
    // Rows a count reads on one road before it tries the others (growing
    // eightfold), rows a page skips before it asks where the end lies, and
    // the rows between two places kept in the background.
    void setSearchBudget(long long rows) { m_searchBudget = qMax(1LL, rows); }
    // Newest time first. *list must be null on entry.
    int queryAlarms(const EventDBInfo &condition, EventDBInfo **list, int *count);
    // Newest id first from offset (when maxId and limit are both 1 or more),
    // delivered in ascending id order. *list must be null on entry. A page
    // starts reading next to the nearest row delivered before under the same
    // search and highest id, or from the oldest row once the search was
    // counted, so no page skips the rows of every page before it; a row this
    // connection changes or deletes makes it start afresh.
    int queryAlarmsByPage(const EventDBInfo &condition, EventDBInfo **list, int *delivered, int *found, int offset,
                          int limit);
    // Walks the paged searches (each under its maxId) in the background and
    // keeps a place every search budget rows, so that a page far from every
    // page seen starts next to one; replaces the searches kept before. Once
    // this connection has changed a row, the next page walks them afresh.
    // A page asked for before the walk got there skips from the nearest
    // place known, as it always did.
    void keepPlaces(const QList<EventDBInfo> &conditions);
    AlarmPlaceKeeper &placeKeeper() { return m_keeper; }
    // Every alarm that any of the conditions selects, each once, newest
    // first (time, then id), handed to take in batches of at most batchSize;
    // take returns false to stop. Rows are read one at a time, so the whole
    // result is never in memory. False when the store could not be read.
    using AlarmBatch = std::function<bool(const QVector<EventDBInfo> &batch)>;
    bool streamAlarms(const QList<EventDBInfo> &conditions, int batchSize, const AlarmBatch &take);
    // Alarms of one type (300: the six intelligent families) in a time range.
    int getAlarmStatistics(int alarmType, const QString &begin, const QString &end);

public slots:
    void onSlotDelMediaDataThread();

private:
    SqlEventDatabase();
    ~SqlEventDatabase() override;

    static StoreThreadGate::Closed releaseStore(bool finishRemovals);
    static bool insertAlarmRow(QSqlQuery &q, QSqlDatabase &db, const EventDBInfo &info, qint64 *newId);
    static bool insertMediaRow(QSqlQuery &q, const EventDBInfo &info, int alarmId);
    static bool insertAlarms(QSqlDatabase &db, QList<EventDBInfo> &list, bool withMedia, const char *context);
    bool removeMediaFile(const QString &path, const QStringList &folders) const;
    // Queues the files of the rows, deleted a second later.
    void queueMediaFiles(const std::vector<EventDBInfo *> &rows);
    // The first count queued records' files (every one when count < 0).
    void deletePendingFiles(int count = -1);

    // What the store learnt of a search while counting and paging it: its
    // count and the places of the rows delivered, so a page starts next to
    // the nearest of them. Valid while the connection has changed no row
    // since (other threads only add alarms, whose ids lie above every
    // highest id of a page).
    struct SearchPlaces
    {
        QString sql; // the search, without its id bounds
        QVariantList values;
        qint64 changes = -1;
        long long count = -1;
        int newestId = 0;  // of the rows counted
        int highestId = 0; // in the table at the count
        int maxId = 0;     // the pages' highest id the places are for
        AlarmPageSeek seek;
        // A device list's span starts counted with the rows: they hold for
        // pages under any highest id from the newest row on.
        std::vector<std::pair<long long, int>> spanStarts;
    };

    // The connection's count of rows changed; -1 when unknown.
    qint64 rowsChanged();
    // The search as the store runs it: without a device list that takes in
    // every channel holding an alarm, which selects the same rows slower.
    EventDBInfo searchedAs(const EventDBInfo &condition);
    SearchPlaces &placesOf(const EventDBInfo &condition);
    void remember(const EventDBInfo &condition, const AlarmSearchCount::Result &counted);
    // Rows of the condition with ids in (after, upTo]; -1 on failure.
    long long countBetween(const EventDBInfo &condition, int after, int upTo);

    QList<SearchPlaces> m_places; // most recent first
    QList<EventDBInfo> m_kept;    // the searches whose places are walked
    long long m_searchBudget = 20000;
    QList<EventDBInfo *> m_pending;
    mutable QMutex m_mutex;
    QStringList m_mediaFolders;
    StoreConnection m_conn;
    DeviceAlarmRemoval m_removals;
    AlarmPlaceKeeper m_keeper;

    static SqlEventDatabase *s_instance;
};

#endif

#ifndef SQLPTZDATABASE_H
#define SQLPTZDATABASE_H

#include "LocusDBInfo.h"
#include "StoreConnection.h"

// The store of "db_ptz.db": recorded PTZ tracks. A local object: the track
// page makes one per operation (open, operation, close). GUI thread only.
class SqlPtzDatabase
{
public:
    SqlPtzDatabase();
    ~SqlPtzDatabase();

    // True when this call opened the file; false when already open or failed.
    bool open();
    void createTables();
    void close();
    bool isOpen() const { return m_conn.isOpen(); }

    // The new track's id, 0 on failure.
    int addLocus(const LocusDBInfo &locus);
    bool renameLocus(const LocusDBInfo &locus);
    // Deletes the track of the filter's id, or the named tracks of the
    // filter's camera; a name alone never reaches other cameras' tracks.
    bool deleteLocus(const LocusDBInfo &filter);
    // Tracks matching id, name and camera (channel when 0 or more).
    int queryLocusList(const LocusDBInfo &filter, LocusDBInfo **out, int *count);
    void freeLocusList(LocusDBInfo *array, int count);
    // The last id SQLite gave out for the track table, 0 when none.
    int getLocusSequence();

private:
    SqlPtzDatabase(const SqlPtzDatabase &) = delete;
    SqlPtzDatabase &operator=(const SqlPtzDatabase &) = delete;

    StoreConnection m_conn;
};

#endif

#ifndef SQLEMAPDATABASE_H
#define SQLEMAPDATABASE_H

#include "MapDBInfo.h"
#include "StoreConnection.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QVector>

// The store of "db_emap.db": maps, hot zones and the channels placed on them.
// Process-wide; GUI thread only.
class SqlEMapDatabase
{
public:
    static SqlEMapDatabase *instance();
    // Closes and forgets the instance (shutdown and tests).
    static void release();

    bool open(const QString &fileName = QString());
    bool isOpen() const { return m_conn.isOpen(); }
    bool createTables();

    // The folder that holds the map picture copies; deleteMap removes picture
    // files only inside it. By default "mapimg" of the application folder.
    void setPictureFolder(const QString &folder) { m_pictureFolder = folder; }
    QString pictureFolder() const;
    // The folder with every link resolved; empty when it does not exist or
    // leads out of the folder it stands in (the data folder), so no copy is
    // written and no picture deleted elsewhere through a link.
    static QString resolvedFolder(const QString &folder);

    bool addMap(MapDBInfo &map);
    bool addMapDevice(MapDevDBInfo &dev);
    bool isMapExist(const MapDBInfo &map);
    bool isMapDeviceExist(const MapDevDBInfo &dev);
    // Deletes the matching maps and the picture files no other map uses.
    bool deleteMap(const MapDBInfo &filter);
    bool deleteMapDevice(const MapDevDBInfo &filter);
    int queryMaps(const MapDBInfo &filter, MapDBInfo **out, int *count);
    // A negative map id selects the channels of every map.
    int queryMapDevices(int mapId, MapDevDBInfo **out, int *count = nullptr);
    // A slice of the map's channels in id order: ids above afterId and at
    // most upToId, at most `most` rows, of one channel when devid > 0. A map
    // of thousands of channels is read a slice at a time.
    QVector<MapDevDBInfo> queryMapDeviceSlice(int mapId, int afterId, int upToId, int most, int devid = 0,
                                              int chanid = 0);
    // The highest id of a channel placed on the map (0: none).
    int lastMapDeviceId(int mapId);
    QSet<int> getMapIdsOfChannel(int devid, int chanid);
    bool updateMap(const MapDBInfo &map);
    // Stores an edit that gave the map another picture: the previous copy
    // goes only when no map shows it any more.
    bool updateMapPicture(const MapDBInfo &map, const QString &previousUrl);
    // Deletes a map, every map below it and every channel placed on them, at
    // once; pictures no remaining map shows go after the rows.
    bool deleteMapTree(int mapId);
    // Moves or turns the placed channel of the record's id; a record without a
    // stored id is found by device, channel and map.
    bool updateMapDevice(const MapDevDBInfo &dev);
    bool freeBuffer(MapDBInfo *array, int count);
    bool freeBuffer(MapDevDBInfo *array, int count);

    // Grows with every change this store makes to the map's row, its hot
    // zones' rows or the channels placed on it (and with every opening), for
    // the life of the process: items built from the rows stay current while
    // it stays the same.
    static quint64 revisionOf(int mapId);

private:
    SqlEMapDatabase();
    ~SqlEMapDatabase();
    SqlEMapDatabase(const SqlEMapDatabase &) = delete;
    SqlEMapDatabase &operator=(const SqlEMapDatabase &) = delete;

    static void changed(int mapId);
    static void changedAll();
    bool removePictureIfUnused(const QString &url);
    QList<int> mapTreeIds(int mapId);

    static SqlEMapDatabase *s_instance;
    StoreConnection m_conn;
    QString m_pictureFolder;
};

#endif

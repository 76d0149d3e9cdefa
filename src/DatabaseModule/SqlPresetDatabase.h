#ifndef SQLPRESETDATABASE_H
#define SQLPRESETDATABASE_H

#include "CruisePathDBInfo.h"
#include "PRESETPOINTBIND.h"
#include "PresetPointDBInfo.h"
#include "StoreConnection.h"

#include <QList>
#include <QString>

// Presets, cruise paths and the presets bound into them ("db_preset.db").
// A local object: construct, open, make the calls, close. Every object keeps
// a connection of its own for as long as it lives.
class SqlPresetDatabase
{
public:
    SqlPresetDatabase();
    ~SqlPresetDatabase();

    bool open();
    void close();
    bool createTables();

    bool addPresetPoint(const PresetPointDBInfo &info);
    bool deletePresetPoint(int presetPointId);
    bool deletePresetPointByDevice(int device);
    // Presets of one device channel; every preset when device <= 0 or channel < 0.
    void getPresetPointList(QList<PresetPointDBInfo> &list, int device, int channel);

    bool addPresetPointBind(PRESETPOINTBIND bind);
    // Rewrites the bindings with that presetPointId (their own id stays).
    bool modifyPresetPointBind(int bindId, PRESETPOINTBIND bind);
    bool getPresetPointBind(int bindId, PRESETPOINTBIND &bind);
    void getPresetPointBindList(QList<PRESETPOINTBIND> &list, int pathId);
    // True when a cruise point uses the preset with that number.
    bool isPresetPointBindExist(int presetPointId);
    bool deletePresetPointBind(int bindId);
    bool deletePresetPointBindByPreset(int presetPointId);
    bool deletePresetPointBindByDevice(int device);
    int getMaxPresetPointBindId();

    bool addCruisePath(CruisePathDBInfo path);
    bool getCruisePath(CruisePathDBInfo &path, const QString &name, int device, int channel);
    bool getCruisePathByChannelId(CruisePathDBInfo &path, const QString &name, int channelId);
    int getMaxCruisePathId();
    bool deleteCruisePathByDevice(int device);

private:
    bool deleteWhere(const char *table, const char *column, int value, const char *context);
    int maxOf(const char *table, const char *column);
    bool findPath(CruisePathDBInfo &path, const QString &sql, const QVariantList &values);

    StoreConnection m_conn;
};

#endif

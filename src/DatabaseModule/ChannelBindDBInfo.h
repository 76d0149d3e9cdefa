#ifndef CHANNELBINDDBINFO_H
#define CHANNELBINDDBINFO_H

#include <QMetaType>
#include <QtGlobal>

// One channel bound to one window of a view (a ChannelBindTable row). The
// two run-time values belong to a running view and are never stored; the
// store reads them as 0.
struct ChannelBindDBInfo
{
    int id = 0;
    int wndIndex = 0;
    int deviceId = 0;
    int planViewId = 0;
    int groupid = 0;
    int waynum = 0;
    int frameType = 0;
    qint64 lastSwitchTime = 0; // run-time
    int playTime = 0;
    int hold = 0; // run-time: 1 keeps the window on its binding
    int tvSN = 0;
    int screenId = 0;
};

using ChannelBindRecord = ChannelBindDBInfo;

Q_DECLARE_METATYPE(ChannelBindDBInfo)

#endif

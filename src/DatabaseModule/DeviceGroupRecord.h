#ifndef DEVICEGROUPRECORD_H
#define DEVICEGROUPRECORD_H

#include "GroupChannelRecord.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

// One device group (a GroupTable row with its channel rows).
struct DeviceGroupRecord
{
    int groupId = 0;
    QString name;
    int myGroup = 0;
    QMap<int, QList<GroupChannelRecord>> channels; // by device id

    // Empties out, then copies in the entries of device (of every device when
    // device is 0 or less) whose style is kind (every style when kind is 0).
    void appendChannels(int device, int kind, QList<GroupChannelRecord> &out) const;
};

Q_DECLARE_METATYPE(DeviceGroupRecord)

#endif

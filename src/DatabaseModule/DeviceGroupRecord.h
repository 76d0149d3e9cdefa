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
};

Q_DECLARE_METATYPE(DeviceGroupRecord)

#endif

#include "MetaTypes.h"

#include "EventDBInfo.h"
#include "MapDBInfo.h"
#include "PRESETPOINTBIND.h"

#include <QMetaType>
#include <QTableWidgetItem>
#include <QTreeWidgetItem>
#include <QVariant>

namespace {
template <typename T>
void registerBoth(const char *name, const char *refName)
{
    qRegisterMetaType<T>(name);
    qRegisterMetaType<T>(refName);
}
} // namespace

// The Qt item classes are carried by value; Qt has no meta-type for them.
Q_DECLARE_METATYPE(QTreeWidgetItem)
Q_DECLARE_METATYPE(QTableWidgetItem)

void registerMetaTypes()
{
    // In this order. A page module registers its own records (PLAYDATA,
    // SearchEventInfo, RecordAttribute, TaskDownInfo) from its registration.
    registerBoth<PRESETPOINTBIND>("PRESETPOINTBIND", "PRESETPOINTBIND&");
    registerBoth<EventDBInfo>("EventDBInfo", "EventDBInfo&");
    registerBoth<QTreeWidgetItem>("QTreeWidgetItem", "QTreeWidgetItem&");
    registerBoth<MapDevDBInfo>("MapDevDBInfo", "MapDevDBInfo&");
    registerBoth<MapDBInfo>("MapDBInfo", "MapDBInfo&");
    registerBoth<QTableWidgetItem>("QTableWidgetItem", "QTableWidgetItem&");
    qRegisterMetaType<QVariant>("QVariant");
}

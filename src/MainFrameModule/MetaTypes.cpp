#include "MetaTypes.h"

#include "EventDBInfo.h"
#include "MapDBInfo.h"
#include "PRESETPOINTBIND.h"
#include "RecordAttribute.h"
#include "RecordSearchCond.h"
#include "TaskDownInfo.h"
#if __has_include("PlayData.h")
#include "PlayData.h"
#define VMS_HAS_PLAYDATA 1
#endif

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
    // In this order. SearchEventInfo joins in its place when the module that
    // defines it is linked in.
    RecordSearchCond::registerMetaTypes();
    registerBoth<RecordAttribute>("RecordAttribute", "RecordAttribute&");
    registerBoth<TaskDownInfo>("TaskDownInfo", "TaskDownInfo&");
    registerBoth<PRESETPOINTBIND>("PRESETPOINTBIND", "PRESETPOINTBIND&");
    registerBoth<EventDBInfo>("EventDBInfo", "EventDBInfo&");
    registerBoth<QTreeWidgetItem>("QTreeWidgetItem", "QTreeWidgetItem&");
    registerBoth<MapDevDBInfo>("MapDevDBInfo", "MapDevDBInfo&");
    registerBoth<MapDBInfo>("MapDBInfo", "MapDBInfo&");
    registerBoth<QTableWidgetItem>("QTableWidgetItem", "QTableWidgetItem&");
#ifdef VMS_HAS_PLAYDATA
    registerBoth<PLAYDATA>("PLAYDATA", "PLAYDATA&");
#endif
    qRegisterMetaType<QVariant>("QVariant");
}

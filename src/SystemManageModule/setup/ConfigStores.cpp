/*
 * Lets go of each store by the means its owner offers: closing a database, destroying a singleton
 * or, for the alarm store, taking a token kept in m_held. release() runs per kind before the file
 * is swapped, afterImport() once after that, on the new files. afterImport() therefore reaches the
 * device and log stores through their instances again.
 */
#include "ConfigStores.h"

#include "AlarmSubscribeManage.h"
#include "CDevManager.h"
#include "ConfigKinds.h"
#include "EventPlanManage.h"
#include "RememberToken.h"
#include "SqlEventDatabase.h"
#include "SqlLogDatabase.h"
#include "TvWallManage.h"

void ConfigStores::release(int kind)
{
    switch (kind) {
    case ConfigKinds::Devices:
        CDevManager::instance()->openDeviceDatabase(false);
        break;
    case ConfigKinds::AlarmSub:
        // existingInstance() may give null; then there is no store to close.
        if (AlarmSubscribeManage *store = AlarmSubscribeManage::existingInstance())
            store->closeDatabase();
        break;
    case ConfigKinds::EventPlan:
        EventPlanManage::destroyInstance();
        break;
    case ConfigKinds::TvWall:
        TvWallManage::destroyInstance();
        break;
    case ConfigKinds::AlarmEvent:
        m_held.push_back(SqlEventDatabase::releaseForReplace());
        break;
    case ConfigKinds::User:
        SqlLogDatabase::release();
        break;
    default: // the view plans are opened locally by their users
        break;
    }
}

void ConfigStores::afterImport(quint32 chosen)
{
    const bool devices = chosen & ConfigKinds::mask(ConfigKinds::Devices);
    // Devices without groups: the directory is opened and loaded again before it is reset.
    if (devices && !(chosen & ConfigKinds::mask(ConfigKinds::Groups))) {
        CDevManager *directory = CDevManager::instance();
        directory->openDeviceDatabase(true);
        directory->reloadAll();
        directory->resetDeviceDatabase();
    }
    if (chosen & ConfigKinds::mask(ConfigKinds::User)) {
        SqlLogDatabase::instance()->clearRecordTables();
        RememberToken().revoke();
    }
}

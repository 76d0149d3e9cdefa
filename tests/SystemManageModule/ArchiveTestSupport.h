#ifndef ARCHIVETESTSUPPORT_H
#define ARCHIVETESTSUPPORT_H

#include "AlarmSubscribeManage.h"
#include "CDevManager.h"
#include "DeviceDBInfo.h"
#include "EventPlanManage.h"
#include "PlanViewDatabase.h"
#include "SqlDeviceDatabase.h"
#include "SqlEventDatabase.h"
#include "SqlLogDatabase.h"
#include "TvWallManage.h"
#include "UserPasswordHash.h"
#include "Utf8Text.h"

#include <QString>

// Every store the configuration archive carries, made in the working
// directory: devices 7, 8, ... with a password, the administrator "boss"
// (password "pw") and the operator "guard", one log row, and the other
// stores empty. The process-wide stores are let go of afterwards, as at the
// end of a run.
namespace ArchiveTestSupport {

inline void releaseStores()
{
    CDevManager::deleteInstance();
    SqlDeviceDatabase::release();
    SqlLogDatabase::release();
    SqlEventDatabase::release();
    TvWallManage::destroyInstance();
}

inline bool addUser(const QString &name, int right)
{
    UserDBInfo u;
    Utf8Text::copy(u.name, name);
    Utf8Text::copy(u.password, UserPasswordHash::make(QStringLiteral("pw"), 1000));
    u.role = 1;
    u.right = right;
    return SqlLogDatabase::instance()->addUser(&u);
}

inline bool makeStores(const QString &devicePassword, int devices = 1, int adminRight = 0x3FFF)
{
    releaseStores();
    bool ok = true;
    for (int n = 0; n < devices; ++n) {
        DeviceDBInfo d;
        d.deviceId = 7 + n;
        d.name = QStringLiteral("Gate %1").arg(n);
        d.ip = QStringLiteral("10.0.%1.%2").arg(n / 200).arg(7 + n % 200);
        d.port = 8000;
        d.user = QStringLiteral("admin");
        d.passwd = devicePassword;
        ok = ok && SqlDeviceDatabase::instance()->addDevice(d);
    }
    ok = ok && addUser(QStringLiteral("boss"), adminRight) && addUser(QStringLiteral("guard"), 0x1);
    LogDBInfo log;
    ok = ok && SqlLogDatabase::instance()->addLog(log);
    ok = ok && SqlEventDatabase::instance() && TvWallManage::instance();
    {
        AlarmSubscribeManage subscriptions;
        EventPlanManage plans;
        PlanViewDatabase views;
        ok = ok && subscriptions.openDatabase() == 0 && plans.openDatabase() == 0 && views.open()
             && views.createTables();
    }
    releaseStores();
    return ok;
}

} // namespace ArchiveTestSupport

#endif

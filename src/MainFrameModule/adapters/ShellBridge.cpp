/*
 * Forwards static calls to the one CCommon object and keeps no state itself. The filter goes
 * through a static call of CCommon, so it can be set before start() asks for the object.
 */
#include "ShellBridge.h"

#include "CCommon.h"

void ShellBridge::setAlarmFilter(IAlarmSubscriptionFilter *filter)
{
    CCommon::SetAlarmSubscriptionFilter(filter);
}

void ShellBridge::start()
{
    CCommon::instance();
}

bool ShellBridge::hasBackEnd()
{
    return CCommon::instance()->hasBackEnd();
}

void ShellBridge::startNoticeTimer()
{
    CCommon::instance()->StartNoticeTimer();
}

void ShellBridge::stopBackEnd()
{
    // A shutdown without a start finds a null pointer here and has nothing to stop.
    if (CCommon *bridge = CCommon::existingInstance())
        bridge->StopBackEnd();
}

void ShellBridge::deleteBridge()
{
    CCommon::DeleteInstance();
}

bool ShellBridge::setCurrentUser(const QString &name, const QString &password, int right)
{
    return CCommon::instance()->SetCurrentUser(name, password, right);
}

QString ShellBridge::userName()
{
    return CCommon::instance()->GetUserName();
}

int ShellBridge::userRight()
{
    return CCommon::instance()->GetUserRight();
}

void ShellBridge::synchroniseDeviceTimes()
{
    CCommon::instance()->DevVerifyTime();
}

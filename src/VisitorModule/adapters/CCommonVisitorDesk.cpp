#include "CCommonVisitorDesk.h"

#include "CCommon.h"

void CCommonVisitorDesk::requestMatch(int deviceId, float *feature)
{
    // The extraction succeeded (1); the back end wants 0 after it.
    CCommon::instance()->AddVisitorPerson(deviceId, feature, 1, 0);
}

void CCommonVisitorDesk::switchOutput(int deviceId, int output, bool on)
{
    CCommon::instance()->ControlAlarmOutput(output, on ? 1 : 0, deviceId);
}

#ifndef CCOMMONVISITORDESK_H
#define CCOMMONVISITORDESK_H

#include "VisitorDeskPort.h"

// The visitor desk's requests through the program's bridge.
class CCommonVisitorDesk : public VisitorDeskPort
{
public:
    void requestMatch(int deviceId, float *feature) override;
    void switchOutput(int deviceId, int output, bool on) override;
};

#endif

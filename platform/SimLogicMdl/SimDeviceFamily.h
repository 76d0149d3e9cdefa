#pragma once

#include "SimFamily.h"

#include <QByteArray>

// Requests 4xx: login (401), login again with changed data (402), logout and
// release (403), time synchronisation (413, no answer) and the network
// search (414, exactly one answer per request).
class SimDeviceFamily : public SimFamily
{
public:
    enum {
        SearchEntrySize = 620,
        ResultTimeout = -9997,
        ResultWrongPassword = -9998
    };

    void handle(const LogicMessage &request, int flag, SimContext &context) override;

    // Bounded read of a text field: up to the first zero byte, never beyond size.
    static QByteArray fieldText(const char *field, int size);
    // Bounded write of a text field, always ending in a zero byte.
    static void putText(char *field, int size, const QByteArray &text);

private:
    void login(const LogicMessage &request, SimContext &context);
    void release(const LogicMessage &request, SimContext &context);
    void search(const LogicMessage &request, SimContext &context);
};

// Set-up of the visitor-desk tests: a back end that records the desk's
// requests and door switches, a clock the test moves, and match answers as
// the bridge broadcasts them (blocks allocated as the back end does).
#pragma once

#include "DEVICENOTICE.h"
#include "LogicBlock.h"
#include "LogicMdlCodes.h"
#include "PersonTestSupport.h"
#include "VisitorDeskPort.h"

#include <QStringList>

#include <cstring>
#include <vector>

class FakeVisitorDesk : public VisitorDeskPort
{
public:
    std::vector<float *> requests;  // features sent, oldest first
    QStringList switches;           // "device:output:on|off"

    void requestMatch(int, float *feature) override { requests.push_back(feature); }
    void switchOutput(int deviceId, int output, bool on) override
    {
        switches << QStringLiteral("%1:%2:%3").arg(deviceId).arg(output).arg(on ? "on" : "off");
    }
};

struct ManualClock
{
    qint64 ms = 1738400703000;  // 2025-02-01 09:05:03 UTC
    qint64 operator()() const { return ms; }
};

inline void *intBlock(const std::vector<int> &values)
{
    if (values.empty())
        return nullptr;
    void *b = LogicBlock::AllocBlock(values.size() * sizeof(int));
    std::memcpy(b, values.data(), values.size() * sizeof(int));
    return b;
}

// A 905 notice handing back the feature with the candidates; a missing
// array is passed as an empty list.
class MatchAnswer
{
public:
    MatchAnswer(void *feature, int count, const std::vector<int> &ids, const std::vector<int> &similarities,
                int device = 12)
        : n(new DEVICENOTICE)
    {
        n->AddRef();
        n->code = LogicCode::AddVisitorPerson;
        n->param3 = device;
        n->param4 = count;
        n->data = feature;
        n->data2 = intBlock(ids);
        n->data3 = intBlock(similarities);
    }
    ~MatchAnswer() { n->Release(); }
    MatchAnswer(const MatchAnswer &) = delete;
    MatchAnswer &operator=(const MatchAnswer &) = delete;
    DEVICENOTICE *n;
};

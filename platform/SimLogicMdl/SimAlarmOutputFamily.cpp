/*
 * Logs output switches and keeps, per device, the set of outputs that are on. handle() updates
 * both under one lock, and the renderer reads the set through the callback installed by the
 * constructor. The destructor withdraws that callback, which holds a pointer to this object.
 */
#include "SimAlarmOutputFamily.h"

#include "SimContext.h"
#include "SimDeviceFamily.h"
#include "SimVideoRenderer.h"

#include <algorithm>

namespace {
const int kMaxSwitches = 10000;  // a long demonstration keeps the newest
}

SimAlarmOutputFamily::SimAlarmOutputFamily()
{
    // The number becomes decimal text because m_on is keyed by the id text of the requests.
    SimVideoRenderer::setOutputSource([this](int deviceId) { return outputsOn(QByteArray::number(deviceId)); });
}

SimAlarmOutputFamily::~SimAlarmOutputFamily()
{
    SimVideoRenderer::setOutputSource(nullptr);
}

void SimAlarmOutputFamily::handle(const LogicMessage &request, int, SimContext &context)
{
    if (request.code != LogicCode::ControlAlarmOutput)
        return;
    SimOutputSwitch s;
    s.deviceId = SimDeviceFamily::fieldText(request.text1, sizeof request.text1);
    s.output = request.value1 + 1;  // the request counts from 0
    s.on = request.value2 != 0;
    s.clockMs = context.nowMs();
    std::lock_guard<std::mutex> lock(m_guard);
    m_switches.append(s);
    if (m_switches.size() > kMaxSwitches)
        m_switches.removeFirst();
    if (s.on)
        m_on[s.deviceId].insert(s.output);
    else
        m_on[s.deviceId].remove(s.output);
}

QList<SimOutputSwitch> SimAlarmOutputFamily::switches() const
{
    std::lock_guard<std::mutex> lock(m_guard);
    return m_switches;
}

QList<int> SimAlarmOutputFamily::outputsOn(const QByteArray &deviceId) const
{
    std::lock_guard<std::mutex> lock(m_guard);
    // An unknown device gives an empty list and adds no entry. Sorting follows because a QSet has
    // no fixed order.
    QList<int> on = m_on.value(deviceId).values();
    std::sort(on.begin(), on.end());
    return on;
}

// A port's links to the bridge that exists now. The port lives as long as
// the process, the bridge may be made again (a new back end, each test): the
// links are made once per bridge, on the port's first use of it.
#pragma once

#include <QPointer>

#include <functional>

class CCommon;

class BridgeLinks
{
public:
    explicit BridgeLinks(std::function<void(CCommon *)> link) : m_link(std::move(link)) {}

    // The bridge (made if it is not there yet), linked.
    CCommon *bridge();

private:
    std::function<void(CCommon *)> m_link;
    QPointer<CCommon> m_linked;
};

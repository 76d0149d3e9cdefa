// The event plans' port over CCommon: the one listener of the bridge's
// notices for the module. It listens to the bridge that exists when a
// listener connects, and follows a bridge made again once a request goes out.
#pragma once

#include "BridgeLinks.h"
#include "EventPlanBridge.h"

class CCommonEventPlanBridge : public EventPlanBridge
{
    Q_OBJECT
public:
    explicit CCommonEventPlanBridge(QObject *parent = nullptr);

    QString userName() const override;
    void setDecoderSplit(int windowCount, int decoderId) override;
    void startDecodePolling(void *block, int decoderId) override;
    void operateWallWindow(int operation, void *block, int seq, int window, const QString &screenId,
                           const QString &decoder, intptr_t requester, int flag) override;
    void playOnWallWindow(int operation, int window, void *block, const QString &screenId, const QString &decoder,
                          intptr_t requester, int flag) override;

protected:
    // A listener connects: the bridge that exists is followed; none is made,
    // as the plans' listeners never made one.
    void connectNotify(const QMetaMethod &signal) override;

private:
    CCommon *bridge() const { return m_links.bridge(); }
    void onNotice(void *notice);

    mutable BridgeLinks m_links;
};

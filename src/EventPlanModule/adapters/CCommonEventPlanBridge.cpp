/*
 * Passes the plans' requests on to CCommon and sends its device notices out as decoderAnswered.
 * The function given to m_links connects a bridge to onNotice, and each request fetches its bridge
 * through m_links.
 */
#include "CCommonEventPlanBridge.h"

#include "CCommon.h"
#include "DEVICENOTICE.h"
#include "DecoderNoticeView.h"
#include "HeldNotice.h"

#include <QMetaMethod>

CCommonEventPlanBridge::CCommonEventPlanBridge(QObject *parent)
    : EventPlanBridge(parent)
    , m_links([this](CCommon *c) { connect(c, &CCommon::signalDeviceNotice, this, &CCommonEventPlanBridge::onNotice); })
{
}

// Qt calls this whenever something connects to a signal here. A connection to destroyed only
// watches this object's lifetime, so it does not start the listening.
void CCommonEventPlanBridge::connectNotify(const QMetaMethod &signal)
{
    EventPlanBridge::connectNotify(signal);
    if (signal != QMetaMethod::fromSignal(&QObject::destroyed) && CCommon::existingInstance())
        m_links.bridge();
}

void CCommonEventPlanBridge::onNotice(void *notice)
{
    // The view is built on the held notice, so a slot must take what it needs before it returns.
    readHeldNotice(notice, [this](DEVICENOTICE &n) { emit decoderAnswered(DecoderNoticeView(n)); });
}

QString CCommonEventPlanBridge::userName() const
{
    return bridge()->GetUserName();
}

void CCommonEventPlanBridge::setDecoderSplit(int windowCount, int decoderId)
{
    bridge()->SetDecoderSplit(1, windowCount, decoderId, true);
}

void CCommonEventPlanBridge::startDecodePolling(void *block, int decoderId)
{
    bridge()->StartDecodePolling(block, decoderId);
}

// The window goes through unchanged here, unlike in playOnWallWindow, where window 4 is handed on
// as 5.
void CCommonEventPlanBridge::operateWallWindow(int operation, void *block, int seq, int window,
                                               const QString &screenId, const QString &decoder, intptr_t requester,
                                               int flag)
{
    bridge()->OperateWallWindow(operation, block, seq, window, screenId, decoder, requester, flag);
}

void CCommonEventPlanBridge::playOnWallWindow(int operation, int window, void *block, const QString &screenId,
                                              const QString &decoder, intptr_t requester, int flag)
{
    // The bridge takes the window's number (its id plus one) and sends the id.
    bridge()->PlayOnWallWindow(operation, window + 1, block, screenId, decoder, requester, flag);
}

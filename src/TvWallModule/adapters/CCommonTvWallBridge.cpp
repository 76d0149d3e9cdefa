/*
 * Passes the TV-wall port's requests on to a CCommon object and turns what comes back into the
 * port's own signals. m_links supplies that object and holds the function that connects it; the
 * shared ViewChanges object is linked once in the constructor. Requests carry their arguments
 * through unchanged, and answers arrive separately as notices, which onNotice wraps in a view for
 * the listeners of decoderAnswered.
 */
#include "CCommonTvWallBridge.h"

#include "CCommon.h"
#include "DecoderNoticeView.h"
#include "DecoderSceneFeed.h"
#include "DEVICENOTICE.h"
#include "HeldNotice.h"
#include "PageRegistry.h"
#include "ViewChanges.h"

#include <QMetaMethod>

CCommonTvWallBridge::CCommonTvWallBridge(QObject *parent)
    : TvWallBridge(parent)
    , m_links([this](CCommon *c) {
        connect(c, &CCommon::signalDeviceNotice, this, &CCommonTvWallBridge::onNotice);
        if (DecoderSceneFeed *feed = PageRegistry::instance().decoderSceneFeed()) {
            // The feed can be the same object when this function runs again for a new bridge. The
            // unique connection then keeps its signals from arriving twice; Qt can check this for
            // member function pointers, but not for lambdas.
            connect(feed, &DecoderSceneFeed::scenesMoved, this, &TvWallBridge::scenesResync, Qt::UniqueConnection);
            connect(feed, &DecoderSceneFeed::wallWindowClosed, this, &TvWallBridge::wallWindowClosed,
                    Qt::UniqueConnection);
        }
    })
    , m_changes(PageRegistry::instance().viewChanges())
{
    // These two do not depend on a CCommon object, so they are linked here without making one.
    connect(m_changes, &ViewChanges::wallsChanged, this, &TvWallBridge::wallsChanged);
    connect(m_changes, &ViewChanges::viewDeleted, this, &TvWallBridge::planViewDeleted);
}

// Qt calls this when someone connects to a signal of this object. The constructor's own
// connections have this object as receiver, so they do not come through here.
void CCommonTvWallBridge::connectNotify(const QMetaMethod &signal)
{
    TvWallBridge::connectNotify(signal);
    // Watching for destroyed only concerns this object's lifetime and is no reason to make the
    // bridge.
    if (signal != QMetaMethod::fromSignal(&QObject::destroyed))
        bridge();
}

void CCommonTvWallBridge::onNotice(void *notice)
{
    // The view is built on the held notice and ends with the signal, so slots must be connected
    // directly and copy what they want to keep; a queued slot would run too late.
    readHeldNotice(notice, [this](DEVICENOTICE &n) { emit decoderAnswered(DecoderNoticeView(n)); });
}

bool CCommonTvWallBridge::answersCanArrive() const
{
    // Asks for the existing object instead of calling bridge(), which would make one and so change
    // the very thing being asked.
    return CCommon::existingInstance() != nullptr;
}

bool CCommonTvWallBridge::backEndRunning() const
{
    const CCommon *c = CCommon::existingInstance();
    // False without a bridge, and asking does not make one.
    return c && c->isBackEndRunning();
}

void CCommonTvWallBridge::syncDecodeScene(int valueA, int valueB, int decoderId)
{
    // Like the sends below, this fetches the bridge at the time of the call. A pointer kept from
    // earlier could belong to a bridge that has since been replaced.
    bridge()->SyncDecodeScene(valueA, valueB, decoderId);
}

void CCommonTvWallBridge::getDecodeScene(int valueA, int valueB, int decoderId)
{
    bridge()->GetDecodeScene(valueA, valueB, decoderId);
}

void CCommonTvWallBridge::setDecoderFullScreen(int valueA, int window, int decoderId)
{
    bridge()->SetDecoderFullScreen(valueA, window, decoderId);
}

void CCommonTvWallBridge::setDecoderSplit(int valueA, int windowCount, int decoderId, bool fit)
{
    bridge()->SetDecoderSplit(valueA, windowCount, decoderId, fit);
}

void CCommonTvWallBridge::startDecodePolling(void *block, int decoderId)
{
    // Ownership of the block leaves with this call, so the caller must neither free nor reuse it
    // afterwards.
    bridge()->StartDecodePolling(block, decoderId);
}

void CCommonTvWallBridge::setDecodePolling(void *block, int decoderId, int valueA, int valueB)
{
    // The decoder id comes before the two values here but last in stopDecodePolling. All three are
    // int, so the compiler would not notice a mix-up.
    bridge()->SetDecodePolling(block, decoderId, valueA, valueB);
}

void CCommonTvWallBridge::stopAllDecodePolling(int decoderId)
{
    bridge()->StopAllDecodePolling(decoderId);
}

void CCommonTvWallBridge::stopDecodePolling(int valueA, int valueB, int decoderId)
{
    bridge()->StopDecodePolling(valueA, valueB, decoderId);
}

void CCommonTvWallBridge::refreshDecoderOnline(int value, void *buffer, const QString &decoder, intptr_t requester,
                                               int flag)
{
    // The requester identifies the sender in the answer. decoderAnswered reaches all its
    // listeners, so a page has to match the requester to pick out its own answers.
    bridge()->RefreshDecoderOnline(value, buffer, decoder, requester, flag);
}

void CCommonTvWallBridge::modifyDecoder(int action, void *record, const QString &textB, const QString &master,
                                        intptr_t requester, int flag)
{
    bridge()->ModifyNVDecoder(action, record, textB, master, requester, flag);
}

void CCommonTvWallBridge::getDecoderNodes(void *buffer, const QString &decoder, intptr_t requester, int flag)
{
    bridge()->GetDecoderNodes(buffer, decoder, requester, flag);
}

void CCommonTvWallBridge::positionDecoderNode(int value, const QString &textB, const QString &textA,
                                              intptr_t requester, int flag)
{
    // Both texts are QString and go out as textB, then textA, here and in the wall requests below;
    // swapping them would still compile.
    bridge()->PositionDecoderNode(value, textB, textA, requester, flag);
}

void CCommonTvWallBridge::getDecoderMonitors(void *buffer, const QString &decoder, intptr_t requester, int flag)
{
    bridge()->GetDecoderMonitors(buffer, decoder, requester, flag);
}

void CCommonTvWallBridge::getDecoderVirtualScreens(int value, void *buffer, const QString &decoder,
                                                   intptr_t requester, int flag)
{
    bridge()->GetDecoderVirtualScreens(value, buffer, decoder, requester, flag);
}

void CCommonTvWallBridge::operateWallWindow(int operation, void *data, int valueA, int valueB, const QString &textB,
                                            const QString &textA, intptr_t requester, int flag)
{
    bridge()->OperateWallWindow(operation, data, valueA, valueB, textB, textA, requester, flag);
}

void CCommonTvWallBridge::selectWallWindow(int window, const QString &textB, const QString &textA,
                                           intptr_t requester, int flag)
{
    bridge()->SelectWallWindow(window, textB, textA, requester, flag);
}

void CCommonTvWallBridge::playOnWallWindow(int operation, int channel, void *data, const QString &textB,
                                           const QString &textA, intptr_t requester, int flag)
{
    bridge()->PlayOnWallWindow(operation, channel, data, textB, textA, requester, flag);
}

void CCommonTvWallBridge::getWallScene(int operation, void *buffer, const QString &textB, const QString &textA,
                                       intptr_t requester, int flag)
{
    bridge()->GetWallScene(operation, buffer, textB, textA, requester, flag);
}

void CCommonTvWallBridge::setWallScene(int operation, int valueB, const int *valueA, void *block,
                                       const QString &textB, const QString &textA, intptr_t requester, int flag)
{
    // valueB comes first here, and valueA is a pointer to int, not a plain number as in
    // operateWallWindow. The pointer is handed on without copying what it points to.
    bridge()->SetWallScene(operation, valueB, valueA, block, textB, textA, requester, flag);
}

void CCommonTvWallBridge::announceViewAdded(int viewId)
{
    // Goes out on the shared object only; this port has no signal of its own for an added view.
    emit m_changes->viewAdded(viewId);
}

void CCommonTvWallBridge::announceWallsChanged()
{
    // Emitted on the shared object, not on this one. The constructor's link brings it back as this
    // port's wallsChanged, so emitting that here as well would tell its listeners twice.
    emit m_changes->wallsChanged();
}

// What the TV-wall pages need of the back end and of the view caches: the
// one port of the module's widgets and flows. Requests go out through it and
// every broadcast answer comes back through decoderAnswered, a view that is
// valid while the signal runs (the port holds the notice meanwhile). The
// program's implementation is CCommonTvWallBridge; tests may install another.
#pragma once

#include "ChannelBindDBInfo.h"
#include "LogicBlock.h"
#include "PlanViewDBInfo.h"

#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>

class DecoderNoticeView;

class TvWallBridge : public QObject
{
    Q_OBJECT
public:
    explicit TvWallBridge(QObject *parent = nullptr) : QObject(parent) {}
    ~TvWallBridge() override;

    // The installed port, else one over CCommon made on first use (never
    // null). setInstance does not take ownership; null uninstalls.
    static TvWallBridge *instance();
    static void setInstance(TvWallBridge *bridge);

    // The bridge exists, so answers to requests already sent may still come.
    virtual bool answersCanArrive() const = 0;
    virtual bool backEndRunning() const = 0;

    // Decoder requests (1001 to 1011). Blocks handed over come from
    // LogicBlock::AllocBlock; the answer path frees them.
    virtual void syncDecodeScene(int valueA, int valueB, int decoderId) = 0;
    virtual void getDecodeScene(int valueA, int valueB, int decoderId) = 0;
    virtual void setDecoderFullScreen(int valueA, int window, int decoderId) = 0;
    virtual void setDecoderSplit(int valueA, int windowCount, int decoderId, bool fit) = 0;
    virtual void startDecodePolling(void *block, int decoderId) = 0;
    virtual void setDecodePolling(void *block, int decoderId, int valueA, int valueB) = 0;
    virtual void stopAllDecodePolling(int decoderId) = 0;
    virtual void stopDecodePolling(int valueA, int valueB, int decoderId) = 0;
    virtual void refreshDecoderOnline(int value, void *buffer, const QString &decoder, intptr_t requester,
                                      int flag) = 0;
    virtual void modifyDecoder(int action, void *record, const QString &textB, const QString &master,
                               intptr_t requester, int flag) = 0;
    virtual void getDecoderNodes(void *buffer, const QString &decoder, intptr_t requester, int flag) = 0;
    virtual void positionDecoderNode(int value, const QString &textB, const QString &textA, intptr_t requester,
                                     int flag) = 0;
    virtual void getDecoderMonitors(void *buffer, const QString &decoder, intptr_t requester, int flag) = 0;
    virtual void getDecoderVirtualScreens(int value, void *buffer, const QString &decoder, intptr_t requester,
                                          int flag) = 0;

    // Wall windows and scenes (1012 to 1016).
    virtual void operateWallWindow(int operation, void *data, int valueA, int valueB, const QString &textB,
                                   const QString &textA, intptr_t requester, int flag) = 0;
    virtual void selectWallWindow(int window, const QString &textB, const QString &textA, intptr_t requester,
                                  int flag) = 0;
    virtual void playOnWallWindow(int operation, int channel, void *data, const QString &textB,
                                  const QString &textA, intptr_t requester, int flag) = 0;
    virtual void getWallScene(int operation, void *buffer, const QString &textB, const QString &textA,
                              intptr_t requester, int flag) = 0;
    virtual void setWallScene(int operation, int valueB, const int *valueA, void *block, const QString &textB,
                              const QString &textA, intptr_t requester, int flag) = 0;

    // Tells the other pages: a view was added; the TV walls changed.
    virtual void announceViewAdded(int viewId) = 0;
    virtual void announceWallsChanged() = 0;

signals:
    // Every broadcast answer and alarm, as seen by the decoder family's view.
    void decoderAnswered(const DecoderNoticeView &view);
    // Some page changed the TV walls or their decoders.
    void wallsChanged();
    // The alarm pushes moved windows: the scenes are read again.
    void scenesResync();
    // An alarm push closed that free window of a master's virtual screen.
    void wallWindowClosed(int decoder, const QString &screenId, int window);
    // A view was deleted.
    void planViewDeleted(int viewId);
};

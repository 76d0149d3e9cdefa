// What the event plans need of the back end: the decoder requests a fired
// plan and the TV-wall pushes send, the logged-in user's name, and every
// broadcast answer as the decoder family's view through decoderAnswered,
// valid while the signal runs (the port holds the notice meanwhile). The
// program's implementation is CCommonEventPlanBridge; tests may install
// another.
#pragma once

#include "LogicBlock.h"

#include <QObject>
#include <QString>

#include <cstdint>

class DecoderNoticeView;

class EventPlanBridge : public QObject
{
    Q_OBJECT
public:
    explicit EventPlanBridge(QObject *parent = nullptr) : QObject(parent) {}
    ~EventPlanBridge() override;

    // The installed port, else one over CCommon made on first use (never
    // null). setInstance does not take ownership; null uninstalls.
    static EventPlanBridge *instance();
    static void setInstance(EventPlanBridge *bridge);

    virtual QString userName() const = 0;

    // Request 1002: the decoder's split for windowCount windows.
    virtual void setDecoderSplit(int windowCount, int decoderId) = 0;
    // Request 1003 operation 6; the block (from LogicBlock::AllocBlock) passes
    // to the bridge.
    virtual void startDecodePolling(void *block, int decoderId) = 0;
    // Requests 1012 (open or close a wall window) and 1014 (play on one);
    // blocks handed over come from LogicBlock::AllocBlock and come back with
    // the answer to the requester.
    virtual void operateWallWindow(int operation, void *block, int seq, int window, const QString &screenId,
                                   const QString &decoder, intptr_t requester, int flag) = 0;
    virtual void playOnWallWindow(int operation, int window, void *block, const QString &screenId,
                                  const QString &decoder, intptr_t requester, int flag) = 0;

signals:
    // Every broadcast answer and alarm, as seen by the decoder family's view.
    void decoderAnswered(const DecoderNoticeView &view);
};

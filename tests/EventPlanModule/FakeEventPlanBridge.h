// The event plans' port in the tests: every request written down as a short
// line, a settable user name, and answers handed to the listeners as the
// bridge does (the notice held while they read it). Installed for as long
// as it lives.
#pragma once

#include "DecoderNoticeView.h"
#include "EventPlanBridge.h"
#include "HeldNotice.h"

#include <QStringList>

class FakeEventPlanBridge : public EventPlanBridge
{
public:
    FakeEventPlanBridge() { EventPlanBridge::setInstance(this); }
    ~FakeEventPlanBridge() override { EventPlanBridge::setInstance(nullptr); }

    QString userName() const override { return user; }
    void setDecoderSplit(int windowCount, int decoderId) override
    {
        requests << QStringLiteral("split %1 %2").arg(decoderId).arg(windowCount);
    }
    void startDecodePolling(void *, int decoderId) override { requests << QStringLiteral("polling %1").arg(decoderId); }
    void operateWallWindow(int operation, void *, int seq, int window, const QString &, const QString &decoder,
                           intptr_t, int) override
    {
        requests << QStringLiteral("window %1 %2 %3 %4").arg(decoder).arg(operation).arg(seq).arg(window);
    }
    void playOnWallWindow(int operation, int window, void *, const QString &, const QString &decoder, intptr_t,
                          int) override
    {
        requests << QStringLiteral("play %1 %2 %3").arg(decoder).arg(operation).arg(window);
    }

    void answer(DEVICENOTICE *notice)
    {
        readHeldNotice(notice, [this](DEVICENOTICE &n) { emit decoderAnswered(DecoderNoticeView(n)); });
    }

    QString user;
    QStringList requests;
};

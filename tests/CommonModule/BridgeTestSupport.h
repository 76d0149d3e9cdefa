// Shared set-up of the bridge tests: a fresh data folder as working
// directory, the recording back end in place of the library, and a listener
// that records every broadcast notice.
#pragma once

#include "CCommon.h"
#include "FakeLogicMdl.h"
#include "IAlarmSubscriptionFilter.h"

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// One bridge over the fake, in its own data folder.
class BridgeUnderTest
{
public:
    explicit BridgeUnderTest(const QByteArray &configIni = QByteArray())
    {
        m_oldCwd = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        if (!configIni.isNull()) {
            QFile f(m_dir.filePath(QStringLiteral("config.ini")));
            f.open(QIODevice::WriteOnly);
            f.write(configIni);
        }
        FakeLogicMdl::resetLifecycle();
        LogicMdlLibrary::setOverride(FakeLogicMdl::entryPoints());
        bridge = CCommon::instance();
        fake = FakeLogicMdl::current();
    }
    ~BridgeUnderTest()
    {
        CCommon::DeleteInstance();
        CCommon::SetAlarmSubscriptionFilter(nullptr);
        LogicMdlLibrary::clearOverride();
        QDir::setCurrent(m_oldCwd);
    }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Runs ticks until the answer queue is empty (bounded).
    void drain(int maxTicks = 10000)
    {
        for (int i = 0; i < maxTicks && bridge->queuedAnswerCount() > 0; ++i)
            bridge->onTimerTick();
    }
    void tick() { bridge->onTimerTick(); }

    CCommon *bridge = nullptr;
    FakeLogicMdl *fake = nullptr;

private:
    QTemporaryDir m_dir;
    QString m_oldCwd;
};

// Copies the fields of every broadcast notice while the slot runs.
struct NoticeSnapshot
{
    int code = 0, result = 0, subCode = 0, channel = 0, count = 0, itemCount = 0;
    int param1 = 0, param2 = 0, param3 = 0, param4 = 0, param5 = 0;
    intptr_t requester = 0;
    QString deviceId, auxText, timeText, text, extraText;
    void *data = nullptr, *data2 = nullptr, *data3 = nullptr;
    QByteArray dataBytes;  // first dataPeek bytes of data, read during the broadcast
    QPointer<DEVICENOTICE> notice;
};

class NoticeRecorder
{
public:
    explicit NoticeRecorder(CCommon *bridge, int dataPeek = 0)
        : m_peek(dataPeek)
    {
        QObject::connect(bridge, &CCommon::signalDeviceNotice, &m_context,
                         [this](void *p) { onNotice(p); });
    }
    QList<NoticeSnapshot> notices;
    bool keepReference = false;
    QList<DEVICENOTICE *> kept;

    void releaseKept()
    {
        for (DEVICENOTICE *n : kept)
            n->Release();
        kept.clear();
    }

    void onNotice(void *p)
    {
        auto *n = static_cast<DEVICENOTICE *>(p);
        NoticeSnapshot s;
        s.code = n->code; s.result = n->result; s.subCode = n->subCode; s.channel = n->channel;
        s.count = n->count; s.itemCount = n->itemCount; s.param1 = n->param1; s.param2 = n->param2;
        s.param3 = n->param3; s.param4 = n->param4; s.param5 = n->param5; s.requester = n->requester;
        s.deviceId = n->deviceId; s.auxText = n->auxText; s.timeText = n->timeText; s.text = n->text;
        s.extraText = n->extraText; s.data = n->data; s.data2 = n->data2; s.data3 = n->data3;
        if (n->data && m_peek > 0)
            s.dataBytes = QByteArray(static_cast<const char *>(n->data), m_peek);
        s.notice = n;
        notices.append(s);
        if (keepReference) {
            n->AddRef();
            kept.append(n);
        }
    }

private:
    QObject m_context;
    int m_peek;
};

// A filter that records what it was asked and answers from a switch.
class RecordingFilter : public IAlarmSubscriptionFilter
{
public:
    bool pass = true;
    struct Ask { int device, channel, type; QString time; };
    QList<Ask> asked;
    QMutex mutex;
    bool isAlarmSubscribed(int device, int channel, int type, const QString &time) override
    {
        QMutexLocker lock(&mutex);
        asked.append({device, channel, type, time});
        return pass;
    }
};

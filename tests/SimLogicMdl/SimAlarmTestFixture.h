// A simulated back end on a manual clock with two encoders logged in, and
// what its callback heard: the alarm tests share it.
#pragma once

#include "SimControl.h"
#include "SimLogicMdl.h"
#include "SimSiteParser.h"

#include "LogicMdlCodes.h"

#include <QMutex>
#include <QtTest>

#include <cstring>
#include <memory>

namespace SimAlarmTest {

inline const QByteArray kSite =
    "device cam encoder ip=10.2.0.11 port=8000 channels=8 alarm-in=2 user=admin password=pw1\n"
    "device nvr encoder ip=10.2.0.12 port=8000 channels=4 alarm-in=0 user=admin password=pw2\n"
    "device hall decoder ip=10.2.0.51 model=KQ_DCM_5514_G4 outputs=4\n";

// An alarm as the client's callback saw it, with a copy of its item block.
struct Heard
{
    int code = 0;
    int type = 0;
    int count = 0;
    int channel = 0;
    int param = 0;
    QByteArray device;
    QByteArray time;
    QByteArray extra;
    QByteArray items;
    QByteArray where;   // "data", "items244", "items1080" or empty
};

inline QMutex g_mutex;
inline QList<Heard> g_heard;

inline void onMessage(const LogicMessage *m, int)
{
    Heard h;
    h.code = m->code;
    h.type = m->value1;
    h.count = m->value2;
    h.channel = m->value3;
    h.param = m->value4;
    h.device = m->text1;
    h.time = m->text2;
    h.extra = QByteArray(m->text3, int(qstrnlen(m->text3, sizeof m->text3)));
    const struct { void *block; const char *name; int size; } blocks[] = {
        {m->data, "data", 16}, {m->items244, "items244", 244}, {m->items1080, "items1080", 1080}};
    for (const auto &b : blocks) {
        if (!b.block)
            continue;
        h.where = b.name;
        if (m->code == LogicCode::ItemAlarm)
            h.items = QByteArray(static_cast<const char *>(b.block), m->value2 * b.size);   // the back end frees it
    }
    QMutexLocker lock(&g_mutex);
    g_heard.append(h);
}

inline QList<Heard> takeHeard()
{
    QMutexLocker lock(&g_mutex);
    QList<Heard> out = g_heard;
    g_heard.clear();
    return out;
}

// A back end over the test site on a manual clock, with "cam" logged in as
// device 21 and "nvr" as 22.
struct Fixture
{
    Fixture()
    {
        SimSiteSpec setup;
        QString error;
        if (!SimSiteParser::parse(kSite, QStringLiteral("test"), &setup, &error))
            qFatal("%s", qPrintable(error));
        backEnd.reset(new SimLogicMdl(setup));
        backEnd->setMessageCallback(onMessage, 0);
        control = backEnd->control();
        control->setManualClock(true);
        control->setImmediate(true);
        login("21", "10.2.0.11", "pw1");
        login("22", "10.2.0.12", "pw2");
        settle();
    }
    ~Fixture()
    {
        backEnd->stop();
        takeHeard();
    }

    void login(const char *id, const char *ip, const char *password)
    {
        LogicMessage m;
        m.code = LogicCode::LoginDevice;
        m.value1 = 1;
        m.value2 = 8000;
        m.value3 = 1;
        m.value4 = 1;
        qstrncpy(m.text1, ip, sizeof m.text1);
        std::memcpy(m.text2, "admin", 5);
        qstrncpy(m.text2 + 6, password, sizeof m.text2 - 6);
        qstrncpy(m.text3, id, sizeof m.text3);
        backEnd->sendRequest(&m, 0);
    }

    QList<Heard> settle(qint64 advanceMs = 0)
    {
        control->waitIdle();
        if (advanceMs > 0) {
            control->advanceClock(advanceMs);
            control->waitIdle();
        }
        return takeHeard();
    }

    std::unique_ptr<SimLogicMdl> backEnd;
    SimControl *control = nullptr;
};

inline QByteArray pattern(int bytes)
{
    QByteArray b(bytes, '\0');
    for (int i = 0; i < bytes; ++i)
        b[i] = char(i % 251 + 1);
    return b;
}

} // namespace

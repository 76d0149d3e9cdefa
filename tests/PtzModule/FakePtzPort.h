// A recording PTZ port and a manual timer clock for the PTZ tests.
#pragma once

#include "PtzPort.h"
#include "DEVICENOTICE.h"
#include "LiveNoticeView.h"
#include "LogicMdlCodes.h"
#include "PtzTimer.h"

#include "LogDBInfo.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

// One record serves all the request kinds, and code tells them apart. Fields that a kind does not
// use stay at 0, so a test can compare them without knowing which sender filled the record.
struct SentRequest
{
    int code = 0;
    int device = 0;
    int channel = 0;
    int command = 0;   // direction, lens action, preset/scan/track command
    int item = 0;      // lens item
    int speed = 0;
    int stop = 0;      // 601/602 stop flag; 609/610: 1 when the flag was false
    int value = 0;     // preset number, track id
    QString name;
};

// What the fake port records and answers from (a port is not copied, its record is).
struct FakePtzRecord
{
    QList<SentRequest> sent;
    QSet<QPair<int, int>> playing;
    QList<PresetPointDBInfo> cache;
    QList<QPair<QString, QString>> messages;
    QList<LogDBInfo> logs;
    // Indexed by monitor number minus 1, for monitors 1 to 4.
    int speeds[4] = {4, 4, 4, 4};
    QList<bool> sit;
    QString user = QStringLiteral("admin");
};

// Requests are only written down and get no reply by themselves. A test reads them with take() and
// sends the answer itself with answerLive(), so it decides when an answer comes and whether one
// comes at all.
class FakePtzPort : public PtzPort, public FakePtzRecord
{
public:
    // Back to a fresh port's record.
    void reset() { static_cast<FakePtzRecord &>(*this) = FakePtzRecord(); }

    // A broadcast answer of the live family, as the bridge's port passes it on.
    void answerLive(int code, int device, int channel)
    {
        DEVICENOTICE n;
        n.code = code;
        n.result = 1;
        n.deviceId = QString::number(device);
        n.channel = channel;
        // With a direct connection the receivers run before emit returns, so a test can check the
        // effect right after the call.
        emit answered(LiveNoticeView(n));
    }

    void setPlaying(int device, int channel, bool on)
    {
        if (on)
            playing.insert(qMakePair(device, channel));
        else
            playing.remove(qMakePair(device, channel));
    }
    // Hands out the requests since the last call and empties the list, so each step of a test sees
    // only what it caused.
    QList<SentRequest> take()
    {
        QList<SentRequest> out = sent;
        sent.clear();
        return out;
    }
    QStringList takeMessages()
    {
        QStringList out;
        // Only the texts are returned, but the titles are cleared with them. A test that needs a
        // title has to read messages before this call. qAsConst keeps the loop from detaching the
        // list.
        for (const auto &m : qAsConst(messages))
            out << m.first;
        messages.clear();
        return out;
    }

    bool channelPlays(int device, int channel) override
    {
        return playing.contains(qMakePair(device, channel));
    }
    void direction(int device, int channel, int direction, int speed, int stop) override
    {
        SentRequest r;
        r.code = LogicCode::PtzDirection; r.device = device; r.channel = channel; r.command = direction;
        r.speed = speed; r.stop = stop;
        sent << r;
    }
    void lens(int device, int channel, int action, int item, int speed, int stop) override
    {
        SentRequest r;
        r.code = LogicCode::PtzLens; r.device = device; r.channel = channel; r.command = action; r.item = item;
        r.speed = speed; r.stop = stop;
        sent << r;
    }
    void preset(int device, int channel, int command, const QString &name, int number) override
    {
        SentRequest r;
        r.code = LogicCode::PtzPreset; r.device = device; r.channel = channel; r.command = command;
        r.value = number; r.name = name;
        sent << r;
    }
    void lineScan(int device, int channel, int command, bool start) override
    {
        SentRequest r;
        r.code = LogicCode::PtzLineScan; r.device = device; r.channel = channel; r.command = command;
        // The port gets a start flag here but the record holds a stop flag, so the value is turned
        // round: start false is recorded as 1. direction() and lens() store the stop value they
        // are given.
        r.stop = start ? 0 : 1;
        sent << r;
    }
    void track(int device, int channel, int command, const QString &name, int id, bool start) override
    {
        SentRequest r;
        r.code = LogicCode::PtzTrack; r.device = device; r.channel = channel; r.command = command;
        r.stop = start ? 0 : 1; r.value = id; r.name = name;
        sent << r;
    }
    void set3dPositioning(bool on) override { sit << on; }
    int ptzSpeed(int monitor) override
    {
        // Monitors outside 1 to 4 read as speed 1, and setPtzSpeed() ignores them. Setting monitor
        // 5 to 7 therefore still reads 1.
        return monitor >= 1 && monitor <= 4 ? speeds[monitor - 1] : 1;
    }
    void setPtzSpeed(int monitor, int speed) override
    {
        if (monitor >= 1 && monitor <= 4)
            speeds[monitor - 1] = speed;
    }
    QList<PresetPointDBInfo> presetsOfChannel(int device, int channel) override
    {
        QList<PresetPointDBInfo> out;
        for (const PresetPointDBInfo &p : qAsConst(cache))
            if (p.myDevice == device && p.waynum == channel)
                out << p;
        return out;
    }
    int maxPresetId() override
    {
        // An empty cache gives 0. The highest number is taken over all devices and channels,
        // unlike presetsOfChannel(), which filters by both.
        int m = 0;
        for (const PresetPointDBInfo &p : qAsConst(cache))
            m = qMax(m, p.presetPointId);
        return m;
    }
    void addPresetCache(const PresetPointDBInfo &preset) override { cache << preset; }
    void removePresetCache(int number) override
    {
        // Removes the first entry with the number, whatever its device, and leaves at once because
        // the indexes shift after the removal.
        for (int i = 0; i < cache.size(); ++i)
            if (cache[i].presetPointId == number) {
                cache.removeAt(i);
                return;
            }
    }
    bool presetCache(int number, PresetPointDBInfo *out) override
    {
        // The loop does not stop at a match, so with a repeated number the last entry is copied
        // out. Without a match out is left as it was.
        bool found = false;
        for (const PresetPointDBInfo &p : qAsConst(cache))
            if (p.presetPointId == number) {
                *out = p;
                found = true;
            }
        return found;
    }
    bool presetNameExists(const QString &name, int number) override
    {
        // Number and name have to match in the same entry; the same name under another number does
        // not count.
        for (const PresetPointDBInfo &p : qAsConst(cache))
            if (p.presetPointId == number && p.name == name)
                return true;
        return false;
    }
    QString userName() override { return user; }
    void showMessage(const QString &text, const QString &title) override
    {
        messages << qMakePair(text, title);
    }
    bool addOperationLog(LogDBInfo &log) override
    {
        logs << log;
        return true;
    }
};

// Timers on a manual clock: advance() fires every timer whose time came, in
// time order, as often as it falls due.
class ManualTimerSource : public PtzTimerSource
{
public:
    struct Timer : PtzTimer
    {
        ManualTimerSource *clock = nullptr;
        int key = 0;
        std::function<void(int)> timeout;
        int ms = 0;
        bool active = false;
        qint64 due = 0;

        // Starting counts from the manual clock's present time, so starting a running timer again
        // moves its due time back.
        void start(int v) override { ms = v; active = true; due = clock->now + v; }
        void setInterval(int v) override
        {
            // A running timer is counted anew from now with the new interval. A stopped one just
            // remembers it and stays stopped.
            ms = v;
            if (active)
                due = clock->now + v;
        }
        void stop() override { active = false; }
        bool isActive() const override { return active; }
        int interval() const override { return ms; }
    };

    qint64 now = 0;
    QList<Timer *> timers;

    PtzTimer *createTimer(int key, std::function<void(int)> timeout) override
    {
        // The caller owns the timer and this list holds bare pointers. Once the owner has deleted
        // its timers, advance() must not run before forget() has dropped them.
        Timer *t = new Timer;
        t->clock = this;
        t->key = key;
        t->timeout = timeout;
        timers << t;
        return t;
    }
    // The runner deletes its timers; forget them first.
    void forget() { timers.clear(); }

    void advance(qint64 ms)
    {
        const qint64 end = now + ms;
        for (;;) {
            Timer *next = nullptr;
            // Picks the earliest timer due by the end; on a tie the one created first wins. The
            // search starts over after each timeout, so timers that a callback started, stopped or
            // created are taken into account.
            for (Timer *t : qAsConst(timers))
                if (t->active && t->due <= end && (!next || t->due < next->due))
                    next = t;
            if (!next)
                break;
            // A zero interval would never let time move on: the test catches it.
            if (next->ms <= 0)
                qFatal("zero-interval timer");
            // The clock moves to the due time before the callback, so a timer started inside it
            // counts from that moment and not from the end of the advance.
            now = next->due;
            // The next due time is set before the callback, so a stop or restart made in it
            // stands. A 100 ms timer started at 0 fires at 100 and 200 during advance(250) and is
            // then due at 300.
            next->due = now + next->ms;
            next->timeout(next->key);
        }
        now = end;
    }
};

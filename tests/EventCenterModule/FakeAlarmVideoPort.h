// The alarm video panes' port in the tests: play information per kind and
// handle, devices that keep their alarm recordings, known channels, a
// settable play time, every request written down as a short line, and
// answers handed to the panes as the bridge does (the notice held while they
// read it).
#pragma once

#include "AlarmVideoPort.h"
#include "HeldNotice.h"
#include "NoticeView.h"

#include <QHash>
#include <QSet>
#include <QStringList>

// Stands in for the real port by splitting its overrides into two groups: queries answer from
// public fields the test sets beforehand, and requests append one formatted line to a shared list.
// Almost nothing feeds back from the second group to the first, so a test that wants the panes to
// see a new state sets the field itself. Device replies come only when the test passes a notice to
// answer(), which raises the port's signal.
class FakeAlarmVideoPort : public AlarmVideoPort
{
public:
    // An unset kind and handle yields a default State, and value() adds no entry for it.
    State state(Kind kind, int handle) override { return states.value(key(kind, handle)); }
    bool keepsAlarmVideo(int deviceId) override { return keepingDevices.contains(deviceId); }
    bool knowsChannel(int deviceId, int channel) override
    {
        return knowAllChannels || knownChannels.contains(qMakePair(deviceId, channel));
    }
    bool channelPlaybackRuns(int, int) override { return otherPlaybackRuns; }
    qint64 playTime(int) override { return time; }
    // Goes to its own list, not to requests, so its order relative to the logged calls cannot be
    // checked; time keeps its value.
    void forgetPlayTime(int handle) override { forgotten.append(handle); }

    void startPlayback(int handle, int deviceId, int channel, const RecordAttribute &range) override
    {
        lastRange = range;
        log(QStringLiteral("start503 %1 %2/%3").arg(handle).arg(deviceId).arg(channel));
        // With startOpens set, a following state(DevicePlayback, handle) reports open as 1. No
        // stop request resets it.
        if (startOpens)
            states[key(DevicePlayback, handle)].open = 1;
    }
    void pausePlayback(int handle, int deviceId, int channel) override
    {
        log(QStringLiteral("pause504 %1 %2/%3").arg(handle).arg(deviceId).arg(channel));
    }
    void stopPlayback(int handle, int deviceId, int channel, int flag) override
    {
        log(QStringLiteral("stop505 %1 %2/%3 %4").arg(handle).arg(deviceId).arg(channel).arg(flag));
    }
    void closeRecordSearch(int deviceId, int channel) override
    {
        log(QStringLiteral("close502 %1/%2").arg(deviceId).arg(channel));
    }
    void startAlarmRecord(int handle, int deviceId, int channel, const RecordAttribute &range, intptr_t) override
    {
        lastRange = range;
        log(QStringLiteral("start809 %1 %2/%3").arg(handle).arg(deviceId).arg(channel));
    }
    void pauseAlarmRecord(int deviceId, int channel, bool pause) override
    {
        // A pause of device 7, channel 2 logs "pauseKept 7/2 1", a resume "pauseKept 7/2 0".
        log(QStringLiteral("pauseKept %1/%2 %3").arg(deviceId).arg(channel).arg(pause ? 1 : 0));
    }
    void stopAlarmRecord(int handle, int deviceId, int channel, intptr_t) override
    {
        log(QStringLiteral("stop810 %1 %2/%3").arg(handle).arg(deviceId).arg(channel));
    }
    void normal(int handle) override { log(QStringLiteral("normal %1").arg(handle)); }
    void faster(int handle) override { log(QStringLiteral("faster %1").arg(handle)); }
    void slower(int handle) override { log(QStringLiteral("slower %1").arg(handle)); }
    void step(int handle, bool backward) override
    {
        log(QStringLiteral("step %1 %2").arg(handle).arg(backward ? 1 : 0));
    }
    void saveVideo(int handle, const QString &folder) override
    {
        log(QStringLiteral("save508 %1 %2").arg(handle).arg(folder));
    }
    void stopSaveVideo(int handle) override { log(QStringLiteral("stopSave509 %1").arg(handle)); }
    QString videoFolder() override { return QStringLiteral("/videos"); }
    void capture(int handle, int deviceId, int channel, const QString &folder) override
    {
        // The folder is filled in last because arg() replaces the lowest marker left in the whole
        // string; a folder name holding "%1" would otherwise catch a later value.
        log(QStringLiteral("capture517 %1 %2/%3 %4").arg(handle).arg(deviceId).arg(channel).arg(folder));
    }
    QString captureFolder() override { return QStringLiteral("/captures"); }
    void startDownload(int deviceId, int channel, const RecordAttribute &range, const QString &folder) override
    {
        lastRange = range;
        log(QStringLiteral("download510 %1/%2 %3").arg(deviceId).arg(channel).arg(folder));
    }
    void stopDownload(int deviceId, int channel, const RecordAttribute &range) override
    {
        lastRange = range;
        log(QStringLiteral("stopDownload511 %1/%2").arg(deviceId).arg(channel));
    }
    int soundHandle() override { return soundOwner; }
    // Leaves soundOwner alone, so soundHandle() changes only when the test sets that field.
    void openSound(int handle) override { log(QStringLiteral("openSound %1").arg(handle)); }
    void closeSound() override { log(QStringLiteral("closeSound")); }
    void setVolume(int handle, int volume) override
    {
        log(QStringLiteral("volume %1 %2").arg(handle).arg(volume));
    }
    void startLive(int handle, int deviceId, int channel) override
    {
        log(QStringLiteral("live %1 %2/%3").arg(handle).arg(deviceId).arg(channel));
    }
    void stopLive(int handle, int deviceId, int channel) override
    {
        log(QStringLiteral("stopLive %1 %2/%3").arg(handle).arg(deviceId).arg(channel));
    }

    void answer(DEVICENOTICE *notice)
    {
        // The signal is emitted inside the callback, so directly connected slots run before it
        // returns.
        readHeldNotice(notice, [this](DEVICENOTICE &n) { emit answered(NoticeView(n)); });
    }

    // The kind fills the upper 32 bits and the handle the lower: kind 1 with handle 3 gives
    // 4294967299. The quint32 cast keeps a negative handle from sign-extending over the kind.
    static qint64 key(Kind kind, int handle) { return qint64(kind) << 32 | quint32(handle); }
    // Unlike state(), this inserts a default entry when none exists, so a test can write straight
    // into the result.
    State &stateOf(Kind kind, int handle) { return states[key(kind, handle)]; }
    // The requests whose line starts with prefix.
    QStringList calls(const QString &prefix) const { return requests.filter(QRegExp(QLatin1Char('^') + prefix)); }
    void log(const QString &line) { requests.append(line); }

    QHash<qint64, State> states;
    QSet<int> keepingDevices;
    // Pairs of device, then channel; consulted only once knowAllChannels is false.
    QSet<QPair<int, int>> knownChannels;
    bool knowAllChannels = true;
    bool otherPlaybackRuns = false;
    bool startOpens = false;
    qint64 time = 0;
    QList<int> forgotten;
    int soundOwner = 0;
    // Overwritten by playback start, alarm record start, download start and download stop. The
    // range is not part of the logged line, so check it before the next of these.
    RecordAttribute lastRange;
    // Kept in call order. calls() treats its prefix as a regular expression without a closing
    // boundary, so "volume 1" also finds "volume 12 50"; add a trailing space to pin the handle.
    QStringList requests;
};

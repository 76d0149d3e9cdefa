// A back end for the playback page that records its calls and answers
// play states and play times from fields.
#pragma once

#include "IPlaybackBackEnd.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Answers the playback page without any device behind it. Searches, starts and opened files go
// into lists of their own because they carry text or records, while the other recorded commands
// pass through note() into one list of a name and integer arguments, in call order. States, times,
// offline devices and results are public fields, so a test sets them first, runs the page and then
// reads the lists. A command changes no play state by itself; a test does that with setPlaying().
class FakePlaybackBackEnd : public IPlaybackBackEnd
{
public:
    struct Search { int type, channel; QString begin, end; int deviceId; QString card; int sub; intptr_t requester; };
    struct Start { int hwnd, channel, deviceId; RecordAttribute record; int sub; };
    struct Call { QString name; QList<int> args; };

    int searchRecords(int type, int channel, const QString &begin, const QString &end, int deviceId,
                      const QString &card, int sub, intptr_t requester) override
    {
        // The search is recorded before the result is returned, so a test that sets a failing
        // result can still see what was asked.
        searches << Search{type, channel, begin, end, deviceId, card, sub, requester};
        return searchResult;
    }
    int closeRecordSearch(int d, int c, int s) override { return note("close", {d, c, s}); }
    int startPlayback(int hwnd, int channel, int deviceId, const RecordAttribute &r, int sub) override
    {
        starts << Start{hwnd, channel, deviceId, r, sub};
        return 0;
    }
    int pausePlayback(int c, int h, int d, int pause) override { return note("pause", {c, h, d, pause}); }
    int stopPlayback(int d, int c, int h, int f, int s) override { return note("stop", {d, c, h, f, s}); }
    int syncPlayback(int d, int h, int c, int t) override { return note("sync", {d, h, c, t}); }
    // Speed and step commands put the kind first and the handle second, which is the order to
    // expect in args.
    int faster(Kind k, int h) override { return note("faster", {k, h}); }
    int slower(Kind k, int h) override { return note("slower", {k, h}); }
    int normal(Kind k, int h) override { return note("normal", {k, h}); }
    int step(Kind k, int h, bool back) override { return note("step", {k, h, back ? 1 : 0}); }
    int openLocalFile(int v, const QString &path, int h) override
    {
        openedFiles << path;
        // The path does not fit into integer arguments, so it goes to openedFiles and the call
        // itself is noted beside it. The 0 from note() is ignored in favour of the result the test
        // chose.
        note("openLocal", {v, h});
        return openResult;
    }
    int stopPlayHandle(int h) override { return note("stopHandle", {h}); }
    int pausePlayHandle(int h) override { return note("pauseHandle", {h}); }
    // The position is kept as a whole percentage, with the fraction cut off: 0.5 is recorded as
    // 50.
    void seek(int h, float p) override { note("seek", {h, int(p * 100)}); }
    float playPosition(int) override { return position; }
    int playedSeconds(int) override { return 0; }
    int fileSeconds(int) override { return 0; }
    // States are keyed by kind and handle together, so the same handle can have two states. A pair
    // that was not set gives a default PlayState.
    PlayState playState(Kind k, int h) override { return states.value(qMakePair(int(k), h)); }
    qint64 playTimeOf(int h) override { return playTimes.value(h); }
    // The handle is noted as well as removed, so a test can tell a forgotten time from one that
    // was never set. Forgetting all of them below leaves no such note.
    void forgetPlayTime(int h) override { forgotten << h; playTimes.remove(h); }
    void forgetAllPlayTimes() override { playTimes.clear(); }
    // Devices count as logged in unless a test lists them as offline.
    bool isLoggedIn(int d) override { return !offline.contains(d); }
    ChannelState channelState(int, int, int) override { return ChannelState(); }
    int manufacturer(int d) override { return makers.value(d, 1); }
    int openSound(int h) override { return note("openSound", {h}); }
    int closeSound() override { return note("closeSound", {}); }
    int volume(int) override { return currentVolume; }
    // The new volume is recorded but currentVolume stays as it is, so volume() goes on giving what
    // the test set.
    int setVolume(int h, int v) override { return note("setVolume", {h, v}); }

    QList<Call> callsNamed(const QString &name) const
    {
        QList<Call> out;
        for (const Call &c : calls)
            if (c.name == name)
                out << c;
        return out;
    }
    void setPlaying(Kind k, int h, int rate = 50, int paused = 0)
    {
        PlayState s;
        // Playing and paused exclude each other here: a paused state reports playing as 0 and
        // keeps its rate.
        s.playing = paused ? 0 : 1;
        s.paused = paused;
        s.rate = rate;
        states.insert(qMakePair(int(k), h), s);
    }

    QList<Search> searches;
    QList<Start> starts;
    QList<Call> calls;
    QStringList openedFiles;
    QList<int> forgotten;
    QMap<QPair<int, int>, PlayState> states;
    QMap<int, qint64> playTimes;
    QMap<int, int> makers;
    QList<int> offline;
    float position = 0;
    int currentVolume = 0;
    int openResult = 0;
    int searchResult = 0;   // below 0: the search is not sent

private:
    int note(const QString &name, const QList<int> &args)
    {
        // The arguments keep the order of the caller's list, and the fixed 0 becomes the return
        // value of the commands that pass through here.
        calls << Call{name, args};
        return 0;
    }
};

// The local-file player of the simulated back end: plays a recording the
// live family wrote (206/207) into a window handle. The file is checked
// first: its "SIMREC1" header, its end line and its 16-byte trailer
// "SIMREC:<kind>"; a damaged or foreign file is refused with -1. While it
// runs, the test picture of the recorded channel shows the recorded time; a
// report a second of back-end time moves the position at the playback's
// rate and 516 tells the end. Every call names the playback by its handle.
//
// Hook: the back end's direct calls openLocalFile, stopPlay, pausePlay,
// localPlay*, seekPlay, getPlayPos, getPlayTime, getFileTime and getPlayInfo
// kind 2 answer through the functions below; call shutdown() on the GUI
// thread before the library is unloaded.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class SimContext;

class SimLocalPlayback
{
public:
    enum { NormalRate = 25, TrailerSize = 16 };

    // What a recording file says of itself.
    struct Recording
    {
        QByteArray deviceId;
        int channel = 0;     // counted from 1
        int stream = 0;
        qint64 startMs = 0;
        qint64 endMs = 0;
        int kind = 0;        // the number of the trailer
    };
    // False for a file that is missing, truncated, without its trailer or
    // not a recording of this back end.
    static bool readRecording(const QString &path, Recording *out);

    // 0 when the file plays into the handle, -1 when it cannot be read or
    // no surface has the handle. An open handle switches to the new file.
    // Called with the back end's lock held (context is the back end).
    static int open(const QString &path, int handle, SimContext &context);
    // -1 for a handle that plays nothing.
    static int stop(int handle);
    // Toggles pause and resume; a resumed playback reports again.
    static int pause(int handle, SimContext &context);
    static int faster(int handle);
    static int slower(int handle);
    // Normal rate, continuous play (ends a pause or a step).
    static int normal(int handle, SimContext &context);
    // One frame (a second of recording) forward or back, then paused.
    static int step(int handle, bool backward);
    static int seek(int handle, float position);
    static float position(int handle);
    static int playedSeconds(int handle);
    static int fileSeconds(int handle);
    // getPlayInfo kind 2: out1 1 while open, out2 1 while paused, out3 1
    // after a step, out4 the rate (1, 3, 6, 12, 25 normal, 50, 75, 100,
    // 125), out5 1 while the handle's sound is open, out6 0; returns the
    // recorded time in seconds, 0 for an unknown handle.
    static qint64 playInfo(int handle, int *out1, int *out2, int *out3, int *out4, int *out5,
                           int *out6);
    static bool isLocalHandle(int handle);

    static void shutdown();
};

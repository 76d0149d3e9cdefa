// Recording downloads of the simulated back end (family 5). 510 writes the
// recorded range of a channel into the folder the request names, as
// "<device>_<channel from 0>_<start>_<stop>.dav" (times yyyyMMddhhmmss,
// local), in the recording format the local-file player plays; it answers
// the start (0 accepted, negative refused) and then reports progress (512:
// value1 percent, value3 and value4 the range, text2 the path without its
// extension) at a settable pace of back-end time until 100 %, when the file
// is complete. 511 stops writing and closes the file before it answers (0
// stopped, -1 nothing ran). A device that is no longer logged in stops
// its downloads without a word.
//
// Hook: SimReplayFamily hands 510 and 511 to handle(); call shutdown() on
// the GUI thread before the library is unloaded.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

struct LogicMessage;
class SimContext;

class SimDownloads
{
public:
    enum { DefaultStepMs = 1000, DefaultStepPercent = 10, MaxFrames = 60 };

    static void handle(const LogicMessage &request, SimContext &context);

    // The bytes a finished download of the range holds.
    static QByteArray recordingBytes(const QByteArray &deviceId, int channel0, qint64 begin, qint64 end);
    static QString fileName(const QByteArray &deviceId, int channel0, qint64 begin, qint64 end);

    // Tests: a progress report every stepMs of back-end time, stepPercent
    // further each; a negative value1 refuses every later start; a stall
    // stops the reports at that percent (the file stays open); silent
    // downloads never report. reset() puts every default back.
    static void setPace(int stepMs, int stepPercent);
    static void setStartResult(int value1);
    static void setStallAt(int percent);
    static void setSilent(bool silent);
    static int runningCount();
    static void reset();
    static void shutdown();
};

// Live video of the simulated back end (family 2): 201/203 open and close
// live video into a window handle, 206/207 local recording into a folder,
// 208 a JPEG snapshot, 219 the zoom rectangle. Pictures come from
// SimVideoRenderer. The direct calls of live windows (bit rate, picture size,
// play information, sound) read the state kept here.
//
// Hook: register it in the back end with registerFamily(2, new SimLiveFamily)
// and let the direct calls getBitRate, getVideoSize, getPlayInfo (live
// handles), openSound, closeSound, setVolume, getVolume and getSoundState
// answer through the static functions below. Call SimLiveFamily::shutdown()
// on the GUI thread before the library is unloaded.
#pragma once

#include "SimFamily.h"

#include <QByteArray>
#include <QString>

class SimSite;

class SimLiveFamily : public SimFamily
{
public:
    enum { FamilyNumber = LogicCode::LiveFamily, MainByteRate = 512 * 1024, SubByteRate = 64 * 1024 };

    void handle(const LogicMessage &request, int flag, SimContext &context) override;

    // Data of a device's live streams starts this long after the open is
    // answered; a negative delay means no data ever arrives (tests of the
    // client's no-data watchdog). Default 0.
    static void setDataDelay(const QString &deviceKey, qint64 delayMs);
    static void clearDataDelays();

    // Direct calls. now is the back end's clock. playInfo: out1 1 while the
    // handle plays, out2 and out3 the picture size, out5 the channel (from 1),
    // out6 the stream the handle shows.
    static int bitRate(int handle, qint64 nowMs, int *state, int *byteRate);
    static int videoSize(int handle, int *value, int *width, int *height);
    static qint64 playInfo(int handle, qint64 nowMs, int *out1, int *out2, int *out3, int *out4,
                           int *out5, int *out6);
    static bool isLiveHandle(int handle);
    static int openSound(const char *deviceId, int channel, int stream);
    static int closeSound();
    static int setVolume(const char *deviceId, int channel, int stream, int volume);
    static int getVolume(const char *deviceId, int channel, int stream, int *volume);
    static int getSoundState(int *open, int *b, int *kind, char *deviceIdText, int *channel, int *f,
                             int *g);
    // The playback whose sound is open (device "0", the handle as stream), or 0.
    static int playbackSoundHandle();

    // Recording file of the local-file player: "<device>_<channel from 0>_<yyyyMMddhhmmss>.dav":
    // a header line, one record a second of the test picture while it runs
    // (RecordWidth x RecordHeight JPEG with its time), an end line and a
    // 16-byte trailer "SIMREC:<kind>".
    static QString recordingName(const QByteArray &deviceId, int channel0, qint64 msecs);
    static QString snapshotName(const QByteArray &deviceId, int channel0, qint64 msecs);
    // A folder the operator configured: an absolute path, created when missing.
    static bool usableFolder(const QString &folder);
    enum { RecordingKind = 1, TrailerSize = 16, RecordWidth = 320, RecordHeight = 180 };

    // Stops every picture and recording, clears the state (GUI thread).
    static void shutdown();

private:
    void open(const LogicMessage &request, SimContext &context);
    void close(const LogicMessage &request, SimContext &context);
    void startRecording(const LogicMessage &request, SimContext &context);
    void stopRecording(const LogicMessage &request, SimContext &context);
    void snapshot(const LogicMessage &request, SimContext &context);
    void zoom(const LogicMessage &request, SimContext &context);
};

#pragma once

#include "SimFamily.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <mutex>

// Where a simulated PTZ head points: pan in degrees (0 to 360), tilt in
// degrees (-90 to 90), zoom factor (1 to 30).
struct SimPtzPosition
{
    double pan = 0;
    double tilt = 0;
    double zoom = 1;
    int direction = 0;     // the direction held, 0 none
    bool scanning = false;
    int runningTrack = 0;  // track id being run, 0 none
    int recordingTrack = 0;
    int preset = 0;        // the preset it was sent to and still stands at, 0 none
};

// Requests 6xx: direction (601) and lens (602), answered after the device's
// latency with value1 0 (or -1 when the id is not logged in or the channel
// does not exist); presets (603, 21 go to, 22 store), 3D positioning (607),
// line scan (609) and tracks (610), not answered. The stop value of 601
// (+32) and 602 (+40) is what the PTZ tab sends: 0 starts, 1 stops. Every
// logged-in channel has a head that turns while a direction is held.
class SimPtzFamily : public SimFamily
{
public:
    SimPtzFamily();
    ~SimPtzFamily() override;

    void handle(const LogicMessage &request, int flag, SimContext &context) override;

    // The head of a channel (counted from 1) of a client device id at the
    // back end's time nowMs. Thread-safe.
    SimPtzPosition position(const QByteArray &deviceId, int channel, qint64 nowMs) const;
    // The same from the family made last, at the latest time it saw plus
    // the real time since (for the test picture). False when no family or
    // the channel never moved.
    static bool currentPosition(const QByteArray &deviceId, int channel, SimPtzPosition *out);
    // Stored preset numbers and track ids of a channel (counted from 1).
    QList<int> presetsOf(const QByteArray &deviceId, int channel) const;
    QList<int> tracksOf(const QByteArray &deviceId, int channel) const;

    // Degrees per second of a direction at a speed (0 to 8, others bounded).
    static double turnRate(int speed);

private:
    struct Pose
    {
        double pan = 0;
        double tilt = 0;
        double zoom = 1;
    };
    struct Track
    {
        QString name;
        Pose from;
        Pose to;
        qint64 durationMs = 0;
    };
    struct Head
    {
        Pose base;           // where it was at sinceMs
        qint64 sinceMs = 0;
        int direction = 0;
        int speed = 0;
        int zoomAction = 0;  // 1 in, 2 out, 0 still
        bool scanning = false;
        double scanLeft = 0;
        double scanRight = 0;
        int recording = 0;
        Pose recordFrom;
        qint64 recordSince = 0;
        int running = 0;
        int atPreset = 0;    // cleared by anything that moves the head
        QMap<int, Pose> presets;
        QMap<int, Track> tracks;
    };
    using Key = QPair<QByteArray, int>;   // device id text, channel from 0

    Pose poseAt(const Head &h, qint64 nowMs) const;
    void settle(Head &h, qint64 nowMs) const;
    static Pose bounded(Pose p);
    void answer(const LogicMessage &request, bool ok, SimContext &context, const QByteArray &id);

    mutable std::mutex m_mutex;
    QMap<Key, Head> m_heads;
    qint64 m_lastSeenMs = 0;
    qint64 m_lastSeenSteadyMs = 0;
};

// Test pictures for the simulated back end's live video: a moving picture
// drawn into a registered video surface on the GUI thread, with the device,
// channel, stream, resolution and time written on it and a colour of its
// own per device, channel and stream, so a look at one pixel tells which
// stream a surface shows. One shared timer drives every surface, and only
// visible surfaces are repainted.
#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;
class QTimer;

class SimVideoRenderer : public QObject
{
    Q_OBJECT
public:
    // Where the camera of a channel points, for cameras with a PTZ head:
    // pan 0 to 360 and tilt -90 to 90 degrees, zoom factor, and the preset
    // it was last sent to while it stays there (0 none).
    struct Pose
    {
        bool known = false;
        double pan = 0;
        double tilt = 0;
        double zoom = 1;
        int preset = 0;
    };

    struct Stream
    {
        int deviceId = 0;
        int channel = 0;  // counted from 1
        int stream = 0;   // 0 main, 1 sub
        QString label;
        Pose pose;        // drawn when known
        QList<int> outputsOn;  // alarm outputs (from 1) switched on, written on the picture
    };

    // Where pictures take their camera's pose from (the back end's PTZ
    // heads); unset, no pose is drawn. Any thread.
    using PoseSource = std::function<Pose(int deviceId, int channel)>;
    static void setPoseSource(PoseSource source);
    static Pose poseOf(int deviceId, int channel);
    // Which alarm outputs of a device are on (a door released); unset, none.
    using OutputSource = std::function<QList<int>(int deviceId)>;
    static void setOutputSource(OutputSource source);
    static QList<int> outputsOf(int deviceId);

    // The renderer of the process, made on first use on the application's
    // thread. Every public call may come from any thread.
    static SimVideoRenderer *instance();
    // Deletes the renderer; the back end calls it on the GUI thread before
    // it is unloaded.
    static void destroyInstance();

    // Starts drawing the stream into the surface registered under handle;
    // false when no surface has that handle. A running handle switches to
    // the new stream.
    bool start(int handle, int deviceId, int channel, int stream, const QString &label);
    // Stops drawing at once; the surface shows its own picture again.
    void stop(int handle);
    void stopAll();

    bool isActive(int handle) const;
    bool streamOf(int handle, Stream *out) const;
    QList<int> activeHandles() const;
    // Frames painted into the surface so far.
    qint64 framesDrawn(int handle) const;

    static QColor colourFor(int deviceId, int channel, int stream);
    static QSize resolutionFor(int stream);
    // One frame of a stream at msecs since the epoch, drawn into area.
    static void drawFrame(QPainter &painter, const QRect &area, const Stream &stream, qint64 msecs);
    // The current frame at the stream's resolution (snapshots, recordings),
    // or at size when it is given; the pose is looked up unless known.
    static QImage frameImage(const Stream &stream, qint64 msecs, const QSize &size = QSize());

    void setFrameInterval(int ms);
    int frameInterval() const;
    bool isTimerRunning() const;
    // Timer wake-ups so far (benchmarks).
    qint64 tickCount() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit SimVideoRenderer(QObject *parent = nullptr);
    void attach(int handle);
    void detach(int handle, QObject *surface);
    void tick();
    void runOnOwnThread(std::function<void()> fn);

    mutable QMutex m_mutex;
    struct Entry
    {
        Stream stream;
        qint64 frames = 0;
    };
    QHash<int, Entry> m_entries;
    QSet<int> m_watched;  // surfaces whose destruction is watched (own thread only)
    QTimer *m_timer = nullptr;
    int m_intervalMs = 125;
    qint64 m_ticks = 0;
};

/*
 * Draws synthetic video into registered widgets by taking over their paint events. start and stop
 * change the entry table under m_mutex on the caller's thread, then pass the work on widgets and
 * timer to the renderer's own thread. tick requests a repaint of visible surfaces; the paint event
 * arrives in eventFilter, which copies the stream, looks up pose and outputs and calls drawFrame.
 * frameImage uses the same drawFrame for a picture without a widget.
 */
#include "SimVideoRenderer.h"

#include "VideoSurfaceRegistry.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QTimeZone>
#include <QWidget>

#include <cmath>

namespace {
// Scrambles the bits so that neighbouring numbers end up far apart. Each step can be undone, so
// two different inputs never give the same result; 0 stays 0.
quint32 mix(quint32 x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Local time through the C library looks at the system's zone file on every
// call; the picture shows a clock many times a second, so the zone is read
// once.
const QTimeZone &localZone()
{
    // A change of the system's zone while the process runs is not followed.
    static const QTimeZone zone = QTimeZone::systemTimeZone();
    return zone;
}
}

namespace {
// Turns null by itself when the application deletes the renderer as its child, so instance()
// doesn't return a dangling pointer and destroyInstance doesn't delete twice.
QPointer<SimVideoRenderer> g_renderer;
QMutex g_rendererGuard;
// Guards the two sources below, apart from the renderer's own lock.
QMutex g_poseGuard;
SimVideoRenderer::PoseSource g_poseSource;
SimVideoRenderer::OutputSource g_outputSource;

// The camera's view as a scene: a mark every 15 degrees of pan across the
// field of view (narrower as it zooms in) and a horizon line by the tilt,
// all inside the middle band so the corners keep the stream's colour.
void drawPose(QPainter &p, const QRect &band, const SimVideoRenderer::Pose &pose)
{
    // Clamping the zoom to at least 1 keeps the field of view at 60 degrees or less and rules out
    // a division by zero.
    const double fov = 60.0 / qMax(1.0, pose.zoom);
    const double left = pose.pan - fov / 2;
    const QColor mark(255, 255, 0, 220);
    p.setPen(QPen(mark, qMax(1, band.width() / 300)));
    // Zoom 2 at pan 90 gives a field of 30 degrees from 75 to 105, so k runs from 5 to 7 and the
    // marks fall on the left edge, the middle and the right edge.
    const int first = int(std::ceil(left / 15.0));
    for (int k = first; k * 15.0 <= left + fov; ++k) {
        const int x = band.left() + int((k * 15.0 - left) / fov * band.width());
        // Multiples of 90 degrees get a mark of full height. k may be negative, as at pan 0, and
        // the test still holds.
        const int len = (k % 6 == 0) ? band.height() : band.height() / 3;
        p.drawLine(x, band.bottom() - len, x, band.bottom());
    }
    // Tilting up lowers the horizon in the picture.
    const double y = band.top() + band.height() * (0.5 + qBound(-90.0, pose.tilt, 90.0) / 180.0);
    // Tilt 0 lies in the middle of the band; tilt 45 in a band 100 high gives 0.75, so 75 below
    // its top.
    p.drawLine(band.left(), int(y), band.right(), int(y));
}
}

void SimVideoRenderer::setPoseSource(PoseSource source)
{
    QMutexLocker lock(&g_poseGuard);
    g_poseSource = std::move(source);
}

void SimVideoRenderer::setOutputSource(OutputSource source)
{
    QMutexLocker lock(&g_poseGuard);
    g_outputSource = std::move(source);
}

QList<int> SimVideoRenderer::outputsOf(int deviceId)
{
    OutputSource source;
    {
        QMutexLocker lock(&g_poseGuard);
        // Copied so that the source runs without the lock and may itself take locks or replace the
        // source.
        source = g_outputSource;
    }
    return source ? source(deviceId) : QList<int>();
}

SimVideoRenderer::Pose SimVideoRenderer::poseOf(int deviceId, int channel)
{
    PoseSource source;
    {
        QMutexLocker lock(&g_poseGuard);
        source = g_poseSource;
    }
    return source ? source(deviceId, channel) : Pose();
}

void SimVideoRenderer::destroyInstance()
{
    // Held through the delete, so a concurrent instance() waits and then makes a new renderer.
    QMutexLocker lock(&g_rendererGuard);
    if (g_renderer) {
        for (int h : g_renderer->activeHandles())
            if (QWidget *surface = VideoSurfaceRegistry::instance().surface(h))
                surface->removeEventFilter(g_renderer);
        delete g_renderer.data();
    }
}

SimVideoRenderer *SimVideoRenderer::instance()
{
    QPointer<SimVideoRenderer> &renderer = g_renderer;
    QMutexLocker lock(&g_rendererGuard);
    if (!renderer) {
        renderer = new SimVideoRenderer;
        if (QCoreApplication *app = QCoreApplication::instance()) {
            // Has to come before setParent, since Qt refuses to move an object that has a parent.
            // The timer, being a child, moves along.
            renderer->moveToThread(app->thread());
            // Gone with the application at the latest; the application's
            // children are only touched on its own thread.
            SimVideoRenderer *r = renderer.data();
            if (QThread::currentThread() == app->thread())
                r->setParent(app);
            else
                QMetaObject::invokeMethod(r, [r, app]() { r->setParent(app); }, Qt::QueuedConnection);
        }
    }
    return renderer.data();
}

SimVideoRenderer::SimVideoRenderer(QObject *parent) : QObject(parent)
{
    m_timer = new QTimer(this);
    m_timer->setInterval(m_intervalMs);
    connect(m_timer, &QTimer::timeout, this, &SimVideoRenderer::tick);
}

// Runs fn at once on the renderer's thread, otherwise posts it and returns without waiting. Posted
// calls need that thread's event loop and run in the order they were posted.
void SimVideoRenderer::runOnOwnThread(std::function<void()> fn)
{
    if (QThread::currentThread() == thread())
        fn();
    else
        QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
}

bool SimVideoRenderer::start(int handle, int deviceId, int channel, int stream, const QString &label)
{
    if (handle <= 0 || !VideoSurfaceRegistry::instance().surface(handle))
        return false;
    {
        QMutexLocker lock(&m_mutex);
        // Reuses the entry of a running handle, so its frame count carries on when the stream
        // changes.
        Entry &e = m_entries[handle];
        e.stream.deviceId = deviceId;
        e.stream.channel = channel;
        e.stream.stream = stream;
        e.stream.label = label;
    }
    // Passes the handle rather than the widget, which may be gone by the time the call runs.
    runOnOwnThread([this, handle]() { attach(handle); });
    return true;
}

void SimVideoRenderer::attach(int handle)
{
    QWidget *surface = VideoSurfaceRegistry::instance().surface(handle);
    {
        QMutexLocker lock(&m_mutex);
        if (!m_entries.contains(handle))
            return;  // stopped before it got here
        if (!surface) {
            // The surface vanished after start accepted it; without this the handle would go on
            // being reported as active.
            m_entries.remove(handle);
            return;
        }
    }
    // Installing twice moves the filter to the front; it stays one filter.
    surface->installEventFilter(this);
    // Keeps one destroyed connection per handle however often it is restarted. stop leaves the
    // handle in the set because the connection stays as well; only the surface's destruction
    // removes it, so the number can be watched again for a new surface.
    if (!m_watched.contains(handle)) {
        m_watched.insert(handle);
        connect(surface, &QObject::destroyed, this, [this, handle]() {
            m_watched.remove(handle);
            stop(handle);
        });
    }
    surface->update();
    if (!m_timer->isActive())
        m_timer->start();
}

void SimVideoRenderer::stop(int handle)
{
    {
        QMutexLocker lock(&m_mutex);
        // Removing the entry is what ends the drawing, as eventFilter finds nothing for the handle
        // any more. A second stop returns here and posts nothing.
        if (m_entries.remove(handle) == 0)
            return;
    }
    // From here on the paint filter lets the surface paint itself; the
    // surface is only touched on its own thread, where it cannot vanish midway.
    runOnOwnThread([this, handle]() {
        QWidget *surface = VideoSurfaceRegistry::instance().surface(handle);
        {
            QMutexLocker lock(&m_mutex);
            // A start that follows a stop on another thread may have stored its entry before this
            // runs; removing the filter now would leave the new stream undrawn.
            if (m_entries.contains(handle))
                return;  // started again meanwhile
        }
        if (surface) {
            surface->removeEventFilter(this);
            surface->update();
        }
    });
}

void SimVideoRenderer::stopAll()
{
    // Works on a copy, because stop takes m_mutex itself and the mutex is not recursive.
    const QList<int> handles = activeHandles();
    for (int h : handles)
        stop(h);
}

bool SimVideoRenderer::isActive(int handle) const
{
    QMutexLocker lock(&m_mutex);
    return m_entries.contains(handle);
}

bool SimVideoRenderer::streamOf(int handle, Stream *out) const
{
    QMutexLocker lock(&m_mutex);
    auto it = m_entries.constFind(handle);
    if (it == m_entries.constEnd())
        return false;
    if (out)
        *out = it->stream;
    return true;
}

QList<int> SimVideoRenderer::activeHandles() const
{
    QMutexLocker lock(&m_mutex);
    return m_entries.keys();
}

qint64 SimVideoRenderer::framesDrawn(int handle) const
{
    QMutexLocker lock(&m_mutex);
    // An unknown handle yields a default entry and so 0; stopping a handle discards its count.
    return m_entries.value(handle).frames;
}

void SimVideoRenderer::setFrameInterval(int ms)
{
    runOnOwnThread([this, ms]() {
        // Called from another thread, this takes effect later, and until then frameInterval
        // returns the old value. The default of 125 ms makes 8 ticks a second.
        m_intervalMs = qBound(10, ms, 1000);
        m_timer->setInterval(m_intervalMs);
    });
}

int SimVideoRenderer::frameInterval() const
{
    return m_intervalMs;
}

bool SimVideoRenderer::isTimerRunning() const
{
    return m_timer->isActive();
}

qint64 SimVideoRenderer::tickCount() const
{
    return m_ticks;
}

void SimVideoRenderer::tick()
{
    ++m_ticks;
    // A copy of the handles, so entries can be removed while looping and the lock is free during
    // the widget calls.
    const QList<int> handles = activeHandles();
    bool anyVisible = false;
    for (int h : handles) {
        QWidget *surface = VideoSurfaceRegistry::instance().surface(h);
        if (!surface) {
            QMutexLocker lock(&m_mutex);
            m_entries.remove(h);
            continue;
        }
        // Hidden windows (outside a smaller split, say) cost nothing.
        if (surface->isVisible()) {
            anyVisible = true;
            surface->update();
        }
    }
    // With nothing to show the timer sleeps; a surface shown again wakes it.
    if (!anyVisible)
        m_timer->stop();
}

// Returning true swallows the paint event, so the widget's own painting is skipped; false lets the
// widget handle the event as usual. A show event merely wakes the timer that tick put to sleep.
bool SimVideoRenderer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint && event->type() != QEvent::Show)
        return QObject::eventFilter(watched, event);
    auto *surface = qobject_cast<QWidget *>(watched);
    if (!surface)
        return false;
    const int handle = VideoSurfaceRegistry::instance().handleOf(surface);
    Stream stream;
    {
        QMutexLocker lock(&m_mutex);
        auto it = m_entries.find(handle);
        // No entry means stopped or not started, and the surface paints itself.
        if (handle <= 0 || it == m_entries.end())
            return false;
        if (event->type() == QEvent::Paint)
            ++it->frames;
        // Copied so that the lock is released before the sources are called and the frame is
        // drawn; start and stop on other threads don't wait for a paint.
        stream = it->stream;
    }
    if (event->type() == QEvent::Show) {
        if (!m_timer->isActive())
            m_timer->start();
        return false;
    }
    // Looked up afresh for each paint, so a moving camera or a switched output shows without a
    // restart of the stream.
    stream.pose = poseOf(stream.deviceId, stream.channel);
    stream.outputsOn = outputsOf(stream.deviceId);
    QPainter p(surface);
    drawFrame(p, surface->rect(), stream, QDateTime::currentMSecsSinceEpoch());
    return true;
}

QColor SimVideoRenderer::colourFor(int deviceId, int channel, int stream)
{
    // The channel is mixed on its own before it meets the device, so device 1 channel 2 and device
    // 2 channel 1 don't feed the same number into the outer mix. Unsigned arithmetic wraps, so
    // large ids do no harm.
    const quint32 h = mix(quint32(deviceId) * 0x9E3779B1U ^ mix(quint32(channel) + 0x632BE5ABU));
    const int hue = int(h % 360);
    // The two streams of one channel share the hue and differ in brightness.
    const QColor c = stream == 0 ? QColor::fromHsv(hue, 200, 230) : QColor::fromHsv(hue, 255, 120);
    // This also changes the colour from HSV to RGB form. QColor's comparison takes the form into
    // account, so a pixel read back from an image can equal this value.
    return QColor(c.rgb());  // 8 bits a channel, as pixels hold it
}

QSize SimVideoRenderer::resolutionFor(int stream)
{
    return stream == 0 ? QSize(1920, 1080) : QSize(704, 576);
}

void SimVideoRenderer::drawFrame(QPainter &p, const QRect &area, const Stream &s, qint64 msecs)
{
    const QColor colour = colourFor(s.deviceId, s.channel, s.stream);
    p.fillRect(area, colour);
    // Too small for a band or text, so the plain colour has to do.
    if (area.width() < 8 || area.height() < 8)
        return;
    // Everything that moves or reads stays in the middle band, so the
    // corners always show the stream's colour.
    const int bandTop = area.top() + area.height() * 3 / 10;
    // An area 1080 high has its band from 324 down to 756.
    const int bandHeight = area.height() * 4 / 10;
    const int barWidth = qMax(2, area.width() / 40);
    const int travel = qMax(1, area.width() - barWidth);
    // The bar moves one pixel every 8 ms and starts over after travel pixels: at width 1920 it is
    // 48 wide, travels 1872 and needs about 15 seconds. Its place depends on the time alone, so
    // pictures of equal width for the same moment agree.
    const int x = area.left() + int((msecs / 8) % travel);
    p.fillRect(QRect(x, bandTop, barWidth, bandHeight), QColor(255, 255, 255, 200));

    if (s.pose.known)
        drawPose(p, QRect(area.left(), bandTop, area.width(), bandHeight), s.pose);

    // The nominal size of the stream, written as text; the area drawn into may have any other
    // size.
    const QSize res = resolutionFor(s.stream);
    const QString name = s.label.isEmpty()
        ? QStringLiteral("Device %1  Channel %2").arg(s.deviceId).arg(s.channel)
        : s.label;
    QString lines = QStringLiteral("%1\n%2  %3x%4\n%5")
                        .arg(name,
                             s.stream == 0 ? QStringLiteral("Main stream") : QStringLiteral("Sub stream"))
                        .arg(res.width())
                        .arg(res.height())
                        .arg(QDateTime::fromMSecsSinceEpoch(msecs, localZone()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    if (s.pose.known) {
        lines += QStringLiteral("\nPan %1\u00b0  Tilt %2\u00b0  Zoom %3x")
                     .arg(s.pose.pan, 0, 'f', 1)
                     .arg(s.pose.tilt, 0, 'f', 1)
                     .arg(s.pose.zoom, 0, 'f', 1);
        if (s.pose.preset > 0)
            lines += QStringLiteral("  Preset %1").arg(s.pose.preset);
    }
    for (int output : s.outputsOn)
        lines += QStringLiteral("\nAlarm output %1 ON").arg(output);
    QFont font = p.font();
    // A height of 280 gives 20 pixels; 1080 would give 77 and is held at 28.
    font.setPixelSize(qBound(8, area.height() / 14, 28));
    p.setFont(font);
    const QRect textBox(area.left() + area.width() / 10, bandTop, area.width() * 8 / 10, bandHeight);
    // Laid over the bar and the pose marks, so the white text stays readable on any hue.
    p.fillRect(textBox, QColor(0, 0, 0, 110));
    p.setPen(Qt::white);
    p.drawText(textBox, Qt::AlignCenter | Qt::TextWordWrap, lines);
}

QImage SimVideoRenderer::frameImage(const Stream &stream, qint64 msecs, const QSize &size)
{
    Stream s = stream;
    // A pose the caller filled in is kept, which lets a picture show a position other than the
    // current one.
    if (!s.pose.known)
        s.pose = poseOf(s.deviceId, s.channel);
    if (s.outputsOn.isEmpty())
        s.outputsOn = outputsOf(s.deviceId);
    // The default size argument is an invalid QSize and selects the stream's own resolution.
    QImage img(size.isValid() ? size : resolutionFor(stream.stream), QImage::Format_RGB32);
    QPainter p(&img);
    drawFrame(p, img.rect(), s, msecs);
    // The painter has to finish before the image is returned, as it would otherwise still be
    // active on it.
    p.end();
    return img;
}

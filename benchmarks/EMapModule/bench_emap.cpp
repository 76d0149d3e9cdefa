// bench_emap [--channels 1000] [--zones 50] [--switches 100]
//
// A map of 8,000 x 6,000 pixels with channels placed over it and hot zones
// (each with a few channels of its own), shown in a 1280 x 800 view: the time
// to load it, the frame time while panning and while zooming, the time from
// an alarm to its icon's highlight (on the shown map, and on a hot zone the
// view must switch to) and the memory after switching between maps.
// Beside them, the plain forms the view once used: reading the picture on
// every switch and drawing the full picture whatever the scale.
// Run it offscreen: QT_QPA_PLATFORM=offscreen bench_emap

#include "EMapFixture.h"

#include "DEVICENOTICE.h"
#include "EMapGraphicsScene.h"
#include "LogicMdlCodes.h"
#include "MapPicture.h"
#include "MapPictureReadAhead.h"
#include "jtMoveItem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QScrollBar>
#include <QSlider>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <ctime>

namespace {

int option(const QStringList &args, const char *name, int fallback)
{
    const int at = args.indexOf(QLatin1String(name));
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1).toInt() : fallback;
}

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The frame's time on the clock, and the processor time this thread spent
// on it (on a busy machine the first also counts time waiting for a core):
// painted into the window's own picture and shown, as the operator sees it.
QPair<double, double> frameMs(QWidget *viewport)
{
    const double cpu = threadCpuMs();
    QElapsedTimer t;
    t.start();
    viewport->repaint();
    return {t.nsecsElapsed() / 1e6, threadCpuMs() - cpu};
}

// The same frame grabbed into a new picture each time: the new memory's
// first touch counts too (page faults, costly on a virtual machine).
QPair<double, double> grabMs(QWidget *viewport)
{
    const double cpu = threadCpuMs();
    QElapsedTimer t;
    t.start();
    viewport->grab();
    return {t.nsecsElapsed() / 1e6, threadCpuMs() - cpu};
}

void printFrames(const char *what, const QVector<QPair<double, double>> &frames, const char *unit = "frames")
{
    QVector<double> wall, cpu;
    for (const auto &f : frames) {
        wall << f.first;
        cpu << f.second;
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("%-28s median %7.2f ms, worst %7.2f ms over %d %s (processor time: median %.2f, worst %.2f)\n",
                what, wall.at(wall.size() / 2), wall.last(), wall.size(), unit, cpu.at(cpu.size() / 2), cpu.last());
}

// A frame of the picture alone, drawn far out as the view fits it.
QPair<double, double> drawMs(const QPixmap &picture, const QSize &shown, const QSize &full)
{
    QImage target(shown, QImage::Format_ARGB32_Premultiplied);
    const double cpu = threadCpuMs();
    QElapsedTimer t;
    t.start();
    QPainter painter(&target);
    painter.drawPixmap(QRectF(QPointF(0, 0), QSizeF(full).scaled(QSizeF(shown), Qt::KeepAspectRatio)), picture,
                       QRectF(picture.rect()));
    painter.end();
    return {t.nsecsElapsed() / 1e6, threadCpuMs() - cpu};
}

double alarmMs(EMapGraphicsView &view, int device, int channel)
{
    DEVICENOTICE n;
    n.code = LogicCode::DeviceAlarm;
    n.result = 1;
    n.deviceId = QString::number(device);
    n.channel = channel;
    QElapsedTimer t;
    t.start();
    view.dispatchMessage(&n);
    const double ms = t.nsecsElapsed() / 1e6;
    jtMoveItem *icon = view.mapScene()->deviceIcon(device, channel);
    if (!icon || !icon->isHighLighted())
        std::printf("  (the alarm of %d/%d highlighted nothing)\n", device, channel);
    return ms;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const QStringList args = app.arguments();
    const int channels = option(args, "--channels", 1000);
    const int zones = option(args, "--zones", 50);
    const int switches = option(args, "--switches", 100);
    QElapsedTimer total;
    total.start();

    EMapFixture fx;
    MapDBInfo top = fx.addMap(QStringLiteral("Plant"), 0, QSize(8000, 6000));
    QList<int> zoneIds;
    for (int z = 0; z < zones; ++z) {
        const MapDBInfo zone = fx.addMap(QStringLiteral("Hall %1").arg(z + 1), top.id, QSize(1600, 1200),
                                         150 + (z % 10) * 780, 150 + (z / 10) * 1100);
        zoneIds << zone.id;
        for (int c = 0; c < 4; ++c)
            fx.place(zone.id, 2000 + z, c + 1, 100 + 300 * c, 300);
    }
    for (int i = 0; i < channels; ++i)
        fx.place(top.id, 100 + i / 16, i % 16 + 1, 40 + (i % 40) * 198, 40 + (i / 40) * 230, (i * 37) % 360);
    std::printf("map 8000 x 6000, %d channels, %d hot zones (4 channels each), stored in %.1f s\n", channels, zones,
                total.nsecsElapsed() / 1e9);

    QElapsedTimer t;
    t.start();
    EMapGraphicsView view;
    const double buildMs = t.nsecsElapsed() / 1e6;
    view.resize(1280, 800);
    // The turn that shows the map first draws every icon's label anew.
    const double shownCpu = threadCpuMs();
    t.restart();
    view.show();
    QCoreApplication::processEvents();
    const QPair<double, double> shown(t.nsecsElapsed() / 1e6, threadCpuMs() - shownCpu);
    const QPair<double, double> first = frameMs(view.viewport());
    const QPair<double, double> firstGrab = grabMs(view.viewport());
    std::printf("%-28s %7.1f ms (view built with the map), shown in %.1f ms (processor time %.1f), "
                "the next frame %.1f ms (%.1f), then grabbed into a new picture %.1f ms (%.1f)\n",
                "load", buildMs, shown.first, shown.second, first.first, first.second, firstGrab.first,
                firstGrab.second);
    // The hot zones' copies are read on a thread once the map shows.
    t.restart();
    view.readAhead()->waitForDone();
    std::printf("%-28s %7.1f ms on a thread after the first frame\n", "hot zones read ahead", t.nsecsElapsed() / 1e6);

    view.zoomSlider()->setValue(120);
    QVector<QPair<double, double>> pan, panGrab;
    for (int i = 0; i < 60; ++i) {
        view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->value() + (i < 30 ? 40 : -40));
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() + (i < 30 ? 25 : -25));
        pan << frameMs(view.viewport());
        panGrab << grabMs(view.viewport());
    }
    printFrames("frame while panning", pan);
    printFrames("  grabbed into a new picture", panGrab);
    QVector<QPair<double, double>> zoom, zoomGrab;
    for (int v = 1; v <= 200; v += 10) {
        view.zoomSlider()->setValue(v);
        zoom << frameMs(view.viewport());
        zoomGrab << grabMs(view.viewport());
    }
    printFrames("frame while zooming", zoom);
    printFrames("  grabbed into a new picture", zoomGrab);
    view.zoomSlider()->setValue(1);

    QVector<double> here;
    for (int i = 0; i < 20; ++i)
        here << alarmMs(view, 100 + (i * 7) % (channels / 16), i % 16 + 1);
    std::sort(here.begin(), here.end());
    std::printf("%-28s median %7.2f ms, worst %7.2f ms\n", "alarm on the shown map", here.at(here.size() / 2),
                here.last());
    const double away = alarmMs(view, 2000 + zones / 2, 1);
    std::printf("%-28s %7.2f ms (switch and highlight)\n", "alarm on a hot zone", away);
    t.restart();
    view.readAhead()->waitForDone();
    QCoreApplication::processEvents();
    std::printf("%-28s %7.1f ms later on a thread (the copy stands in meanwhile)\n", "hot zone's picture",
                t.nsecsElapsed() / 1e6);
    view.onSlotResetMap();
    QCoreApplication::processEvents();

    // A switch: the new map's items and its first frame, one turn of the
    // event loop; the old items are deleted over the turns that follow.
    QVector<QPair<double, double>> later;
    const auto switchMs = [&view, &later](const std::function<void()> &go) {
        const auto turn = [](const std::function<void()> &work) {
            const double cpu = threadCpuMs();
            QElapsedTimer clock;
            clock.start();
            work();
            return qMakePair(clock.nsecsElapsed() / 1e6, threadCpuMs() - cpu);
        };
        const QPair<double, double> first = turn([&go] {
            go();
            QCoreApplication::processEvents();
        });
        while (view.mapScene()->itemsPutAside() > 0)
            later << turn([] { QCoreApplication::processEvents(); });
        return first;
    };
    const long before = residentKb();
    QVector<QPair<double, double>> there, back;
    for (int i = 0; i < switches; ++i) {
        there << switchMs([&] { view.onSlotShowMapDetail(zoneIds.at(i % zoneIds.size())); });
        back << switchMs([&] { view.onSlotGotoMap(); });
    }
    const long after = residentKb();
    std::printf("%-28s %ld kB before, %ld kB after %d switches there and back (%+ld kB), %d items put aside\n",
                "memory", before, after, switches, after - before, view.mapScene()->itemsPutAside());
    printFrames("switch to a hot zone", there, "switches");
    printFrames("switch back to the map", back, "switches");
    if (!later.isEmpty())
        printFrames("  later turns (old items go)", later, "turns");

    const QString url = QString::fromUtf8(top.url);
    t.restart();
    const QPixmap plain(url);
    std::printf("%-28s %7.1f ms (plain read, once a switch before)\n", "read 8000 x 6000", t.nsecsElapsed() / 1e6);
    t.restart();
    const MapPicture levels = MapPicture::read(url);
    std::printf("%-28s %7.1f ms (read once with its smaller copies)\n", "read with copies", t.nsecsElapsed() / 1e6);
    const double fit = 1280.0 / 8000;
    QVector<QPair<double, double>> fullDraw, levelDraw;
    for (int i = 0; i < 9; ++i) {
        fullDraw << drawMs(plain, QSize(1280, 800), plain.size());
        levelDraw << drawMs(levels.levelFor(fit), QSize(1280, 800), plain.size());
    }
    printFrames("far out, full picture", fullDraw);
    printFrames("far out, fitting copy", levelDraw);
    return 0;
}

// bench_emap [--channels 1000] [--zones 50] [--switches 100] [--rebuilds 10]
//
// A map of 8,000 x 6,000 pixels with channels placed over it and hot zones
// (each with a few channels of its own), shown in a 1280 x 800 view: the
// view built with its map and the longest single step of the GUI thread
// until every icon is made, the frame time while panning and while zooming,
// the time from an alarm to its icon's highlight (on the shown map, and on a
// hot zone the view must switch to), switches back to a map whose rows did
// not change (its kept items show) and switches back after a channel of it
// moved (its items are made anew), and the memory after switching between
// maps. Beside them, the plain forms the view once used: reading the picture
// on every switch and drawing the full picture whatever the scale.
// It runs on the display it is given, as the client would (xvfb-run -a
// bench_emap for a virtual X screen), offscreen when there is none. It ends
// with 1 when the run went wrong (a switch landing elsewhere, an icon
// missing, an alarm highlighting nothing).

#include "EMapFixture.h"

#include "DEVICENOTICE.h"
#include "EMapGraphicsScene.h"
#include "LogicMdlCodes.h"
#include "MapPicture.h"
#include "MapPictureItem.h"
#include "MapPictureReadAhead.h"
#include "jtMoveItem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsItem>
#include <QFile>
#include <QPainter>
#include <QScrollBar>
#include <QSlider>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <ctime>

namespace {

double threadCpuMs();

// Times every event the GUI thread handles from its event loop: the
// longest one is the longest the operator waits for an answer (on the
// clock, and the most processor time one took).
class StepTimingApp : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (m_depth > 0)
            return QApplication::notify(receiver, event);
        ++m_depth;
        const double cpu = threadCpuMs();
        QElapsedTimer t;
        t.start();
        const bool done = QApplication::notify(receiver, event);
        m_longestMs = qMax(m_longestMs, t.nsecsElapsed() / 1e6);
        m_longestCpuMs = qMax(m_longestCpuMs, threadCpuMs() - cpu);
        --m_depth;
        return done;
    }
    // The longest step since the last call, and the most processor time
    // one took.
    QPair<double, double> takeLongestMs()
    {
        const QPair<double, double> longest(m_longestMs, m_longestCpuMs);
        m_longestMs = 0;
        m_longestCpuMs = 0;
        return longest;
    }

private:
    int m_depth = 0;
    double m_longestMs = 0;
    double m_longestCpuMs = 0;
};

// What went wrong in the run; the program ends with 1 when anything did.
QStringList g_faults;

void expect(bool ok, const QString &what)
{
    if (!ok && g_faults.size() < 20)
        g_faults << what;
}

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
    expect(icon && icon->isHighLighted(), QStringLiteral("the alarm of %1/%2 highlighted nothing").arg(device).arg(channel));
    return ms;
}

// The icons the shown map draws once every one is made.
int shownIcons(EMapGraphicsView &view)
{
    int n = 0;
    for (QGraphicsItem *item : view.mapScene()->items())
        if (item->isVisible() && qgraphicsitem_cast<jtMoveItem *>(item))
            ++n;
    return n;
}

// Turns of the event loop until the shown map has every icon and the old
// items are gone: how long that took in all, on the clock and in processor
// time.
QPair<double, double> untilSettled(EMapGraphicsView &view)
{
    const double cpu = threadCpuMs();
    QElapsedTimer t;
    t.start();
    while (view.mapScene()->iconsWaiting() > 0 || view.mapScene()->itemsPutAside() > 0)
        QCoreApplication::processEvents();
    return {t.nsecsElapsed() / 1e6, threadCpuMs() - cpu};
}

// Frames follow until every icon shown has its label made (a frame makes
// labels for a few milliseconds and asks for the next), as they do while
// the operator looks at the map.
void untilLabelsMade(EMapGraphicsView &view)
{
    const auto waiting = [&view] {
        for (QGraphicsItem *item : view.mapScene()->items()) {
            auto *icon = qgraphicsitem_cast<jtMoveItem *>(item);
            if (icon && icon->isVisible() && !icon->labelMade())
                return true;
        }
        return false;
    };
    QElapsedTimer t;
    t.start();
    while (waiting() && t.elapsed() < 20000) {
        view.viewport()->update();
        QCoreApplication::processEvents();
    }
    expect(!waiting(), QStringLiteral("labels still missing after 20 s of frames"));
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    StepTimingApp app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const QStringList args = app.arguments();
    const int channels = option(args, "--channels", 1000);
    const int zones = option(args, "--zones", 50);
    const int switches = option(args, "--switches", 100);
    const int rebuilds = option(args, "--rebuilds", 10);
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
    std::printf("map 8000 x 6000, %d channels, %d hot zones (4 channels each), stored in %.1f s, on %s\n", channels,
                zones, total.nsecsElapsed() / 1e9, qPrintable(QGuiApplication::platformName()));

    // The view built with its map is one step; the icons not made in it
    // follow in the steps after it, each timed.
    QElapsedTimer t;
    double cpuAt = threadCpuMs();
    t.start();
    EMapGraphicsView view;
    const QPair<double, double> built(t.nsecsElapsed() / 1e6, threadCpuMs() - cpuAt);
    expect(!view.isMapNull() && view.currentMap().id == top.id, QStringLiteral("the view did not show the map"));
    view.resize(1280, 800);
    app.takeLongestMs();
    cpuAt = threadCpuMs();
    t.restart();
    view.show();
    QCoreApplication::processEvents();
    const QPair<double, double> shown(t.nsecsElapsed() / 1e6, threadCpuMs() - cpuAt);
    const QPair<double, double> settled = untilSettled(view);
    const QPair<double, double> longestStep = app.takeLongestMs();
    expect(shownIcons(view) == channels, QStringLiteral("the map shows %1 of its %2 icons").arg(shownIcons(view)).arg(channels));
    const QPair<double, double> first = frameMs(view.viewport());
    const QPair<double, double> firstGrab = grabMs(view.viewport());
    std::printf("%-28s %7.1f ms (processor time %.1f) view built with the map, shown in %.1f ms (%.1f), every icon "
                "made %.1f ms (%.1f) later, the longest step after it %.1f ms (%.1f); "
                "the next frame %.1f ms (%.1f), then grabbed into a new picture %.1f ms (%.1f)\n",
                "load", built.first, built.second, shown.first, shown.second, settled.first, settled.second,
                longestStep.first, longestStep.second, first.first, first.second, firstGrab.first, firstGrab.second);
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
    expect(view.currentMap().id == zoneIds.value(zones / 2), QStringLiteral("the alarm on a hot zone did not show it"));
    t.restart();
    view.readAhead()->waitForDone();
    QCoreApplication::processEvents();
    std::printf("%-28s %7.1f ms later on a thread (the copy stands in meanwhile)\n", "hot zone's picture",
                t.nsecsElapsed() / 1e6);
    // Shown anew: every icon made, the map's picture read on the thread and
    // every label drawn before the switches are timed, as when the operator
    // has looked at the map for a moment.
    view.onSlotResetMap();
    untilSettled(view);
    view.readAhead()->waitForDone();
    QCoreApplication::processEvents();
    expect(view.pictureItem() && !view.pictureItem()->picture().isStandIn(),
           QStringLiteral("the map's picture was not read before the switches"));
    untilLabelsMade(view);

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
        expect(view.currentMap().id == zoneIds.at(i % zoneIds.size()), QStringLiteral("a switch missed its hot zone"));
        back << switchMs([&] { view.onSlotGotoMap(); });
        expect(view.currentMap().id == top.id, QStringLiteral("a switch back missed the map"));
    }
    const long after = residentKb();
    std::printf("%-28s %ld kB before, %ld kB after %d switches there and back (%+ld kB), %d items put aside\n",
                "memory", before, after, switches, after - before, view.mapScene()->itemsPutAside());
    printFrames("switch to a hot zone", there, "switches");
    printFrames("switch back to the map", back, "switches");
    if (!later.isEmpty())
        printFrames("  later turns (old items go)", later, "turns");
    expect(shownIcons(view) == channels, QStringLiteral("the map shown again shows %1 of its %2 icons").arg(shownIcons(view)).arg(channels));

    // A channel of the map moved while a hot zone shows: the store's
    // revision of the map moves, and the switch back makes its items anew.
    MapDevDBInfo *rows = nullptr;
    const int rowCount = fx.store->queryMapDevices(top.id, &rows);
    QVector<MapDevDBInfo> topRows(rows, rows + rowCount);
    fx.store->freeBuffer(rows, rowCount);
    QVector<QPair<double, double>> rebuildFirst, rebuildAll;
    QVector<QPair<double, double>> rebuildLongest;
    QVector<double> alarmBeforeMade;
    for (int i = 0; i < rebuilds && !topRows.isEmpty(); ++i) {
        view.onSlotShowMapDetail(zoneIds.at(i % zoneIds.size()));
        untilSettled(view);
        MapDevDBInfo moved = topRows.at((i * 7919) % topRows.size());
        moved.posx = 60 + (i * 131) % 7000;
        moved.posy = 60 + (i * 71) % 5000;
        expect(fx.store->updateMapDevice(moved), QStringLiteral("a channel could not be moved"));
        app.takeLongestMs();
        cpuAt = threadCpuMs();
        t.restart();
        view.onSlotGotoMap();
        rebuildFirst << qMakePair(t.nsecsElapsed() / 1e6, threadCpuMs() - cpuAt);
        // Every other round an alarm of the last row's channel comes before
        // its icon's turn.
        if (i % 2 == 1) {
            const MapDevDBInfo &last = topRows.last();
            alarmBeforeMade << alarmMs(view, last.devid, last.chanid);
            view.zoomSlider()->setValue(1);
        }
        rebuildAll << untilSettled(view);
        rebuildLongest << app.takeLongestMs();
        expect(view.currentMap().id == top.id, QStringLiteral("a switch back after a move missed the map"));
        jtMoveItem *icon = view.mapScene()->deviceIcon(moved.devid, moved.chanid);
        expect(icon && icon->pos() == QPointF(moved.posx, moved.posy), QStringLiteral("a moved channel shows elsewhere"));
    }
    if (!rebuildFirst.isEmpty()) {
        expect(shownIcons(view) == channels, QStringLiteral("the map made anew shows %1 of its %2 icons").arg(shownIcons(view)).arg(channels));
        printFrames("switch back after a move", rebuildFirst, "switches");
        printFrames("  until every icon is made", rebuildAll, "switches");
        printFrames("  the longest step after it", rebuildLongest, "switches");
    }
    if (!alarmBeforeMade.isEmpty()) {
        std::sort(alarmBeforeMade.begin(), alarmBeforeMade.end());
        std::printf("%-28s median %7.2f ms, worst %7.2f ms (its icon made at once)\n", "alarm before its icon's turn",
                    alarmBeforeMade.at(alarmBeforeMade.size() / 2), alarmBeforeMade.last());
    }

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
    if (!g_faults.isEmpty()) {
        std::printf("the run went wrong:\n");
        for (const QString &fault : qAsConst(g_faults))
            std::printf("  %s\n", qPrintable(fault));
        return 1;
    }
    return 0;
}

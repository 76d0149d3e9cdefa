// Live grid benchmark: split changes with 64 windows playing, paint time of
// the test picture, and how often the whole process wakes up with a grid of
// 64 idle or playing windows while its event loop really waits.
// Run: bench_live_grid [seconds for the wake-up count, default 3] [--shot picture.png]
// The split changes are timed on the offscreen platform and, when a display
// is present, on X as well (each in a child run of this program), with the
// application attributes the client sets.
#include "PlayVideoWidget.h"
#include "RealTimeScreen.h"
#include "SimVideoRenderer.h"
#include "SingleScreen.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QProcess>
#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {
class TimerCounter : public QObject
{
public:
    qint64 count = 0;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Timer)
            ++count;
        return QObject::eventFilter(o, e);
    }
};

void settle(RealTimeScreen &g)
{
    g.layout()->activate();
    QCoreApplication::processEvents();
}

struct Usage
{
    qint64 switches = 0;  // voluntary and involuntary, every thread of the process
    qint64 cpuUs = 0;
};

Usage processUsage()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    Usage r;
    r.switches = qint64(u.ru_nvcsw) + qint64(u.ru_nivcsw);
    r.cpuUs = (qint64(u.ru_utime.tv_sec) + qint64(u.ru_stime.tv_sec)) * 1000000
              + u.ru_utime.tv_usec + u.ru_stime.tv_usec;
    return r;
}

struct WakeUps
{
    double perSecond = 0;
    double cpuPercent = 0;
    double timerEvents = 0;
};

// The GUI thread sits in the event loop; a watcher thread reads the process's
// context switches and CPU time around the period and then ends the loop.
WakeUps wakeUps(int seconds, bool playing)
{
    RealTimeScreen g;
    g.resize(1280, 720);
    g.applySplitCount(64);
    g.show();
    settle(g);
    if (playing) {
        for (SingleScreen *w : g.windows())
            SimVideoRenderer::instance()->start(w->videoHandle(), 1, w->index(), 1, QString());
    }
    // Let start-up work settle before counting.
    QTimer::singleShot(500, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();

    TimerCounter counter;
    qApp->installEventFilter(&counter);
    Usage before, after;
    qint64 wallUs = 0;
    std::thread watcher([&] {
        const auto t0 = std::chrono::steady_clock::now();
        before = processUsage();
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        after = processUsage();
        wallUs = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0)
                     .count();
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    QCoreApplication::exec();
    watcher.join();
    qApp->removeEventFilter(&counter);
    SimVideoRenderer::instance()->stopAll();

    WakeUps w;
    const double secs = qMax<qint64>(1, wallUs) / 1e6;
    // The watcher's own sleep is one switch.
    w.perSecond = qMax<qint64>(0, after.switches - before.switches - 1) / secs;
    w.cpuPercent = (after.cpuUs - before.cpuUs) / 1e4 / secs;
    w.timerEvents = counter.count / secs;
    return w;
}

// One child run: whether it ended well, and the split-change time it reported
// (negative when none).
struct ChildRun
{
    bool ok = false;
    double splitMs = -1;
};

// Runs this program for one platform and passes its output on. A child that
// crashed, failed or could not start is reported, so that the benchmark fails.
ChildRun runOn(const QString &platform, const QStringList &args)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + args);
    ChildRun run;
    const bool finished = child.waitForFinished(-1);
    const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("split-ms ")) {
            run.splitMs = line.mid(9).toDouble();
            continue;
        }
        if (!line.isEmpty())
            std::printf("[%s] %s\n", qPrintable(platform), line.constData());
    }
    // A crash leaves the exit code 0: the exit status tells it.
    if (!finished || child.exitStatus() != QProcess::NormalExit) {
        std::printf("[%s] crashed or did not run: %s\n", qPrintable(platform), qPrintable(child.errorString()));
        return run;
    }
    if (child.exitCode() != 0) {
        std::printf("[%s] failed with exit code %d\n", qPrintable(platform), child.exitCode());
        return run;
    }
    run.ok = true;
    return run;
}
}

// One platform: everything measured in this process.
int childMain(int argc, char **argv, int idleSeconds, const QString &shot);

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int idleSeconds = 3;
    QString shot;
    bool child = false;
    QStringList passOn;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--child") {
            child = true;
        } else if (QByteArray(argv[i]) == "--shot" && i + 1 < argc) {
            shot = QString::fromLocal8Bit(argv[++i]);
        } else {
            idleSeconds = qMax(1, atoi(argv[i]));
            passOn << QString::number(idleSeconds);
        }
    }
    if (child || !shot.isEmpty()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return childMain(argc, argv, idleSeconds, shot);
    }

    QCoreApplication app(argc, argv);
    const ChildRun offscreen = runOn(QStringLiteral("offscreen"), passOn);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::printf("split change: offscreen %.3f ms (no display: X not measured)\n", offscreen.splitMs);
        return offscreen.ok ? 0 : 1;
    }
    const ChildRun x = runOn(QStringLiteral("xcb"), passOn);
    std::printf("split change: offscreen %.3f ms, X %.3f ms (X takes %.1fx the offscreen time)\n",
                offscreen.splitMs, x.splitMs, offscreen.splitMs > 0 ? x.splitMs / offscreen.splitMs : 0.0);
    return offscreen.ok && x.ok ? 0 : 1;
}

int childMain(int argc, char **argv, int idleSeconds, const QString &shot)
{
    QApplication app(argc, argv);
    // As the client's start-up sets it: a native video surface must not
    // turn its siblings and ancestors into native windows.
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    if (!shot.isEmpty()) {
        // A look at six playing windows, for checking the picture by eye.
        RealTimeScreen g;
        g.resize(800, 450);
        g.applySplitCount(6);
        g.show();
        settle(g);
        for (int i = 1; i <= 6; ++i)
            SimVideoRenderer::instance()->start(g.windowHandle(i), 10 + i, i, i % 2, QString());
        QCoreApplication::processEvents();
        g.grab().save(shot);
        SimVideoRenderer::instance()->stopAll();
        return 0;
    }

    // 1. Split changes 1 -> 64 and back with every window playing.
    {
        RealTimeScreen g;
        g.resize(1280, 720);
        g.applySplitCount(64);
        g.show();
        settle(g);
        for (SingleScreen *w : g.windows())
            SimVideoRenderer::instance()->start(w->videoHandle(), 1, w->index(), 1, QString());
        const int sequence[] = {1, 4, 6, 8, 9, 16, 25, 36, 64, 36, 25, 16, 9, 8, 6, 4, 1};
        const int rounds = 20;
        QElapsedTimer t;
        t.start();
        int changes = 0;
        for (int r = 0; r < rounds; ++r) {
            for (int n : sequence) {
                g.applySplitCount(n);
                settle(g);
                ++changes;
            }
        }
        const double ms = t.nsecsElapsed() / 1e6;
        std::printf("split change (64 windows playing): %.3f ms each over %d changes\n", ms / changes,
                    changes);
        std::printf("split-ms %.3f\n", ms / changes);

        // 2. Paint time: one frame of all 64 windows through the widgets.
        g.applySplitCount(64);
        settle(g);
        const int frames = 20;
        t.restart();
        for (int f = 0; f < frames; ++f)
            g.repaint();
        const double gridMs = t.nsecsElapsed() / 1e6 / frames;
        std::printf("grid repaint, 64 playing windows: %.3f ms a frame (%.3f ms a window)\n", gridMs,
                    gridMs / 64);
        SimVideoRenderer::instance()->stopAll();
    }
    {
        const QSize sizes[] = {QSize(160, 90), QSize(640, 360), QSize(1280, 720)};
        for (const QSize &s : sizes) {
            QImage img(s, QImage::Format_RGB32);
            SimVideoRenderer::Stream stream{7, 3, 0, QStringLiteral("Bench / Cam 3"), {}, {}};
            const int n = 200;
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < n; ++i) {
                QPainter p(&img);
                SimVideoRenderer::drawFrame(p, img.rect(), stream, QDateTime::currentMSecsSinceEpoch());
            }
            std::printf("test picture %dx%d: %.3f ms a frame\n", s.width(), s.height(),
                        t.nsecsElapsed() / 1e6 / n);
        }
    }

    // 3. Wake-ups of the whole process a second, the event loop waiting.
    const WakeUps idle = wakeUps(idleSeconds, false);
    const WakeUps playing = wakeUps(idleSeconds, true);
    std::printf("%-44s %14s %10s %14s\n", "", "wake-ups/s", "CPU %", "timer events/s");
    std::printf("%-44s %14.1f %10.2f %14.1f\n", "64 idle windows", idle.perSecond, idle.cpuPercent,
                idle.timerEvents);
    const QByteArray label = "64 playing windows (sub stream, "
                             + QByteArray::number(SimVideoRenderer::instance()->frameInterval())
                             + " ms frames)";
    std::printf("%-44s %14.1f %10.2f %14.1f\n", label.constData(), playing.perSecond,
                playing.cpuPercent, playing.timerEvents);
    return 0;
}

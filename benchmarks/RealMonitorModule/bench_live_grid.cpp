// Live grid benchmark: split changes with 64 windows playing, paint time of
// the test picture, and timer wake-ups of a grid of 64 idle windows.
// Run: bench_live_grid [seconds for the idle count, default 3] [--shot picture.png]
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
#include <QTimer>

#include <cstdio>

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

double idleWakeUps(int seconds, bool playing)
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
    TimerCounter counter;
    qApp->installEventFilter(&counter);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < seconds * 1000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    qApp->removeEventFilter(&counter);
    SimVideoRenderer::instance()->stopAll();
    return counter.count * 1000.0 / t.elapsed();
}
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    int idleSeconds = 3;
    QString shot;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--shot" && i + 1 < argc)
            shot = QString::fromLocal8Bit(argv[++i]);
        else
            idleSeconds = qMax(1, atoi(argv[i]));
    }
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
            SimVideoRenderer::Stream stream{7, 3, 0, QStringLiteral("Bench / Cam 3")};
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

    // 3. Timer wake-ups a second.
    std::printf("timer events a second, 64 idle windows: %.1f\n", idleWakeUps(idleSeconds, false));
    std::printf("timer events a second, 64 playing windows (sub stream, %d ms frames): %.1f\n",
                SimVideoRenderer::instance()->frameInterval(), idleWakeUps(idleSeconds, true));
    return 0;
}

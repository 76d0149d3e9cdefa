// Memory of the custom split editor while the operator steps its Rows and
// Columns boxes: the dialog is shown (or, for comparison, kept hidden, or
// shown and hidden without stepping), each round steps the boxes 32 times
// with the events handled after every step as a click would, and the
// resident memory, the heap in use and the pixmap cache are printed every
// 1000 rounds and once more after the dialog is deleted.
// Run: bench_split_editor_memory [rounds, default 3000] [shown|hidden|showhide]
// Offscreen unless a display or a platform is set (xvfb-run -a gives X).
#define Q_TEST_QPIXMAPCACHE // QPixmapCache::totalUsed
#include <QPixmapCache>

#include "CustomSplitWidget.h"

#include "../PlaybackModule/BenchProcess.h"

#include <QApplication>
#include <QSpinBox>

#include <malloc.h>

#include <cstdio>
#include <memory>

namespace {
void report(const char *when, int rounds)
{
    const struct mallinfo2 heap = mallinfo2();
    // The pixmap cache tells its use in whole MB only (rounded up).
    std::printf("%-10s round %5d: resident %6lld kB, heap in use %7zu kB, pixmap cache %3d MB\n", when,
                rounds, static_cast<long long>(BenchProcess::residentKb()), heap.uordblks / 1024,
                QPixmapCache::totalUsed());
}

// One box one step on, turning back at its ends as the operator would.
void stepBox(QSpinBox *box, int &direction)
{
    if (box->value() + direction > box->maximum() || box->value() + direction < box->minimum())
        direction = -direction;
    box->stepBy(direction);
}
}

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    BenchProcess::choosePlatform();
    QApplication app(argc, argv);
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 3000;
    const QByteArray mode = argc > 2 ? QByteArray(argv[2]) : QByteArray("shown");
    std::printf("platform %s, %d rounds of 32 steps, dialog %s, pixmap cache limit %d kB\n",
                qPrintable(QGuiApplication::platformName()), rounds, mode.constData(),
                QPixmapCache::cacheLimit());

    auto dialog = std::make_unique<CustomSplitWidget>(nullptr);
    dialog->setFixedSize(580, 420); // as the panel opens it
    if (mode != "hidden")
        dialog->show();
    QCoreApplication::processEvents();
    report("start", 0);

    int rowDir = 1;
    int colDir = 1;
    for (int r = 1; r <= rounds; ++r) {
        if (mode == "showhide") {
            dialog->hide();
            QCoreApplication::processEvents();
            dialog->show();
            QCoreApplication::processEvents();
        } else {
            for (int s = 0; s < 32; ++s) {
                if (s % 2)
                    stepBox(dialog->colSpin(), colDir);
                else
                    stepBox(dialog->rowSpin(), rowDir);
                QCoreApplication::processEvents();
            }
        }
        if (r % 1000 == 0)
            report("stepping", r);
    }
    dialog.reset();
    QCoreApplication::processEvents();
    report("deleted", rounds);
    return 0;
}

// Time-line benchmark: 36 window rows of 1,440 one-minute segments a day
// from a month-long search, on a time line 1,105 px wide.
//
//     bench_timeline [--days 30] [--frames 20] [--questions 100000]
//
// Prints the time to load one day into all rows, the paint time of one
// frame of the visible rows at zoom levels 0, 40 and 80, the time of one
// zoom step, of paging to the next day (rows cleared and loaded again), of
// one record question, and the memory held.
#include "BenchProcess.h"
#include "ChannelWindowWidget.h"
#include "KQTimeLineWidget.h"
#include "PlayTimeAxisWidget.h"
#include "WindowLogInfoWidget.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QImage>
#include <QRandomGenerator>
#include <QScrollArea>

#include <cstdio>

namespace {

// A day of one-minute segments, 50 s long each.
QVector<RecordAttribute> minuteSegments(const QDate &day)
{
    // Each segment starts on a whole minute after local midnight and leaves a 10 s gap: minute 1
    // runs from start + 60 to start + 110, and the next begins at start + 120.
    QVector<RecordAttribute> out;
    out.reserve(1440);
    const qint64 start = QDateTime(day, QTime(0, 0)).toSecsSinceEpoch();
    for (int m = 0; m < 1440; ++m)
        out << RecordAttribute::forRange(start + m * 60, start + m * 60 + 50);
    return out;
}

// The rows are reset and the day set before any segments go in. All 36 rows, numbered from 1, get
// the same segments.
void loadDay(KQTimeLineWidget &line, const QDate &day, const QVector<RecordAttribute> &segments)
{
    line.resetRows(0);
    line.showDay(day);
    for (int row = 1; row <= 36; ++row)
        line.setRowSegments(row, segments);
}

// Renders the viewport rather than the full-width rows, so a frame costs what the visible part
// costs at that zoom level. The one image is reused, which keeps its allocation out of the time.
// frames must be above zero, as it divides the result.
double msPerFrame(KQTimeLineWidget &line, int frames)
{
    QWidget *view = line.block()->rowsArea()->viewport();
    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < frames; ++i)
        view->render(&image);
    return double(t.nsecsElapsed()) / 1e6 / frames;
}

} // namespace

int main(int argc, char **argv)
{
    // Must precede QApplication, which loads its platform plugin while being constructed.
    BenchProcess::choosePlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption daysOpt("days", "Days of the search.", "n", "30");
    QCommandLineOption framesOpt("frames", "Frames painted per level.", "n", "20");
    QCommandLineOption questionsOpt("questions", "Record questions asked.", "n", "100000");
    parser.addOptions({daysOpt, framesOpt, questionsOpt});
    parser.process(app);
    // toInt gives 0 for text that is not a number, so the lower bound of 1 also covers mistyped
    // options and keeps the later divisions valid.
    const int days = qMax(1, parser.value(daysOpt).toInt());
    const int frames = qMax(1, parser.value(framesOpt).toInt());
    const int questions = qMax(1, parser.value(questionsOpt).toInt());

    const qint64 kbBefore = BenchProcess::residentKb();
    KQTimeLineWidget line;
    line.resize(1105, 176);
    line.show();
    QApplication::processEvents();
    const QDate first = QDate::currentDate().addDays(-days);

    QElapsedTimer t;
    t.start();
    // The time includes building the 1,440 segments, as it does in the paging loop below.
    loadDay(line, first, minuteSegments(first));
    const double loadMs = t.nsecsElapsed() / 1e6;
    line.selectRow(1);
    line.scrollBarToValue(QDateTime(first, QTime(12, 0)));
    std::printf("rows: 36 x %d segments, day loaded in %.2f ms\n", line.rows()->rows().segments(1).size(), loadMs);

    for (int level : {0, 40, 80}) {
        // The levels ascend, so each pass zooms on from where the last one stopped.
        while (line.ruler()->level() < level)
            line.zoom_in();
        line.scrollBarToValue(QDateTime(first, QTime(12, 0)));
        std::printf("paint at level %2d (%6d px wide): %.3f ms a frame\n", level, line.rows()->width(),
                    msPerFrame(line, frames));
    }

    // Zooms from the last painted level down to 0 and back up to 80; the average covers both
    // directions.
    t.restart();
    int steps = 0;
    while (line.ruler()->level() > 0) {
        line.zoom_out();
        ++steps;
    }
    while (line.ruler()->level() < 80) {
        line.zoom_in();
        ++steps;
    }
    std::printf("zoom step: %.3f ms (%d steps)\n", t.nsecsElapsed() / 1e6 / qMax(1, steps), steps);

    t.restart();
    // Day 0 is already loaded. With --days 30 this pages 29 times, ending on yesterday; with 1 it
    // does not run, hence the qMax in the divisor.
    for (int d = 1; d < days; ++d) {
        const QDate day = first.addDays(d);
        loadDay(line, day, minuteSegments(day));
    }
    std::printf("day paging: %.2f ms a day (%d days)\n", t.nsecsElapsed() / 1e6 / qMax(1, days - 1), days - 1);

    const QDate last = first.addDays(days - 1);
    // The fixed seed repeats the same rows and times of day on every run.
    QRandomGenerator random(7);
    int recorded = 0;
    t.restart();
    for (int i = 0; i < questions; ++i) {
        const QDateTime at(last, QTime(0, 0).addSecs(int(random.bounded(86400))));
        // Asks about a single instant, with rows drawn from 1 to 36.
        recorded += line.hasRecords(1 + int(random.bounded(36)), at, at) ? 1 : 0;
    }
    std::printf("record question: %.2f us (%d of %d recorded)\n", t.nsecsElapsed() / 1e3 / questions, recorded,
                questions);
    t.restart();
    for (int row = 1; row <= 36; ++row)
        line.firstRecordedTime(row);
    std::printf("first recording of a row: %.2f us\n", t.nsecsElapsed() / 1e3 / 36);
    // Growth of the whole process since before the widget was made, not the segments alone.
    std::printf("memory held: %lld kB\n", BenchProcess::residentKb() - kbBefore);
    return 0;
}

// Local search benchmark: the playback page's local list over a picture
// folder of 100,000 snapshots and a video folder of 10,000 recordings of one
// channel (empty files named as the client names them, one a second).
//
//     bench_local_search [--pictures 100000] [--videos 10000] [--dir FOLDER]
//
// For each search prints the files found, the time until the table holds
// every row, and the longest time the GUI thread did not get back to its
// event loop (a heartbeat timer measures the gaps; the search itself runs
// before the first batch of rows and counts as one gap). It also times
// emptying the full table alone, beside the plain removal of the same rows
// from a table of items, and one turn of freeing the emptied rows beside
// freeing 20,000 of them in one turn, as the list once did.
#include "LocalFileModel.h"
#include "LocalFileSearch.h"
#include "LocalInfoWidget.h"
#include "LocalTableWidget.h"
#include "RecordSearchCond.h"
#include "ZMessageBox.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

const QDateTime kStart(QDate(2026, 3, 10), QTime(0, 0));

void makeFiles(const QString &folder, int count, const QString &suffix)
{
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("7_0_%1.%2")
                                 .arg(kStart.addSecs(i).toString(QStringLiteral("yyyyMMddhhmmss")), suffix);
        QFile f(QDir(folder).filePath(name));
        f.open(QIODevice::WriteOnly);
    }
    // Another channel's files the search passes over.
    for (int i = 0; i < count / 10; ++i) {
        QFile f(QDir(folder).filePath(QStringLiteral("7_10_%1.%2").arg(i).arg(suffix)));
        f.open(QIODevice::WriteOnly);
    }
}

struct Run
{
    int rows = 0;
    qint64 filledMs = 0;
    qint64 longestGapMs = 0;
};

Run measure(LocalInfoWidget &list, int media)
{
    RecordSearchCond cond;
    cond.deviceId = 7;
    cond.channel = 1;
    cond.flagB = media;
    // The files are found by when they were written: just now.
    const QDateTime now = QDateTime::currentDateTime();
    cond.beginTime = quint32(now.addDays(-1).toSecsSinceEpoch());
    cond.endTime = quint32(now.addDays(1).toSecsSinceEpoch());
    Run run;
    QElapsedTimer total, gap;
    QTimer heartbeat;
    heartbeat.setInterval(0);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        run.longestGapMs = qMax(run.longestGapMs, gap.restart());
    });
    QEventLoop loop;
    QObject::connect(&list, &LocalInfoWidget::listFilled, &loop, [&](int rows) {
        run.rows = rows;
        run.filledMs = total.elapsed();
        loop.quit();
    });
    total.start();
    gap.start();
    heartbeat.start();
    list.searchLocalFiles(cond.toVariant());
    if (list.isFilling())
        loop.exec();
    else
        run.filledMs = total.elapsed();
    run.longestGapMs = qMax(run.longestGapMs, gap.elapsed());
    QObject::disconnect(&list, &LocalInfoWidget::listFilled, &loop, nullptr);
    run.rows = list.table()->rowCount();
    return run;
}

// The longest of the turns freeing `rows` emptied rows `perTurn` at a time.
qint64 longestFreeingMs(const LocalTableWidget &table, int rows, int perTurn)
{
    QVector<LocalFileModel::Row> discarded;
    discarded.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        LocalFileModel::Row r;
        r.path = table.filePath(row % table.rowCount());
        for (int column = 0; column < LocalTableWidget::ColumnCount; ++column)
            r.cells << table.text(row % table.rowCount(), column) + QString::number(row);
        r.path += QString::number(row);
        discarded << r;
    }
    qint64 longest = 0;
    QElapsedTimer turn;
    while (!discarded.isEmpty()) {
        turn.start();
        discarded.resize(qMax(0, discarded.size() - perTurn));
        longest = qMax(longest, turn.elapsed());
    }
    return longest;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"pictures", "Snapshots in the picture folder.", "n", "100000"});
    parser.addOption({"videos", "Recordings in the video folder.", "n", "10000"});
    parser.addOption({"dir", "Folder for the files (default: a temporary one).", "folder"});
    parser.process(app);
    const int pictures = parser.value("pictures").toInt();
    const int videos = parser.value("videos").toInt();
    QTemporaryDir temp;
    const QString root = parser.isSet("dir") ? parser.value("dir") : temp.path();
    ZMessageBox::setAnswerHook([](const QString &, int, const QString &, int) { return int(ZMessageBox::Ok); });

    QElapsedTimer made;
    made.start();
    LocalFileSearch::Folders folders{QDir(root).filePath("capture"), QDir(root).filePath("video"),
                                     QDir(root).filePath("download")};
    makeFiles(folders.capture, pictures, QStringLiteral("jpg"));
    makeFiles(folders.video, videos, QStringLiteral("dav"));
    std::printf("files made: %d snapshots, %d recordings (+10%% of another channel) in %lld ms\n", pictures,
                videos, static_cast<long long>(made.elapsed()));

    LocalInfoWidget list;
    list.resize(1000, 176);
    list.show();
    list.setFolders(folders);
    const Run p = measure(list, LocalFileSearch::Pictures);
    std::printf("snapshots:  %d rows, table filled after %lld ms, longest GUI stall %lld ms\n", p.rows,
                static_cast<long long>(p.filledMs), static_cast<long long>(p.longestGapMs));
    // Emptying the full table alone, as the next search does first, beside
    // the plain removal of the same rows from a table of items (which
    // deletes every item at once), as the list once was.
    QTableWidget plain(0, LocalTableWidget::ColumnCount);
    plain.resize(1000, 176);
    plain.setRowCount(p.rows);
    for (int row = 0; row < p.rows; ++row)
        for (int column = 0; column < LocalTableWidget::ColumnCount; ++column)
            plain.setItem(row, column, new QTableWidgetItem(list.table()->text(row, column)));
    QElapsedTimer emptying;
    emptying.start();
    plain.setRowCount(0);
    std::printf("plain removal of %d rows of items: %lld ms\n", p.rows, static_cast<long long>(emptying.elapsed()));
    emptying.restart();
    list.clearList();
    std::printf("emptying %d rows: %lld ms\n", p.rows, static_cast<long long>(emptying.elapsed()));
    measure(list, LocalFileSearch::Pictures);
    // The emptied rows are freed over later turns while the next search runs.
    const int before = 20000;
    std::printf("freeing %d emptied rows: longest turn %lld ms at %d a turn, %lld ms at %d a turn\n", p.rows,
                static_cast<long long>(longestFreeingMs(*list.table(), p.rows, LocalFileModel::FreeBatch)),
                int(LocalFileModel::FreeBatch),
                static_cast<long long>(longestFreeingMs(*list.table(), p.rows, before)), before);
    const Run v = measure(list, LocalFileSearch::Videos);
    std::printf("recordings: %d rows, table filled after %lld ms, longest GUI stall %lld ms\n", v.rows,
                static_cast<long long>(v.filledMs), static_cast<long long>(v.longestGapMs));
    ZMessageBox::setAnswerHook(nullptr);
    return p.rows == pictures && v.rows == videos ? 0 : 1;
}

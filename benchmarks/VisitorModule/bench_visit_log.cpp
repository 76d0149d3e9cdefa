// bench_visit_log [--visits 100000] [--turns 50] [--dir FOLDER]
//
// A visit log of that many visits: how long a search of the whole range
// takes (a count and the first page read from the store), beside the former
// search that read every row into memory; one page turn of the log table,
// the last page, and the export of every row found through the spreadsheet
// exporter, streamed from the store.
#include "LocalFileSaver.h"
#include "SqlVisitorDatabase.h"
#include "Utf8Text.h"
#include "VisitorLogingQueryWidget.h"
#include "ZMessageBox.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTimeEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char **argv)
{
    // Without a display the program draws off screen, unless the caller chose a platform. This has
    // to be set before QApplication is constructed, which loads the platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser args;
    args.addOptions({{"visits", "visits in the log", "n", "100000"},
                     {"turns", "page turns measured", "n", "50"},
                     {"dir", "folder of the store (a temporary one by default)", "path"}});
    args.process(app);
    const int visits = args.value("visits").toInt();
    // At least one turn, because the total time is divided by this number below.
    const int turns = qMax(1, args.value("turns").toInt());
    QTemporaryDir temp;
    const QString folder = args.isSet("dir") ? args.value("dir") : temp.path();
    // The store keeps its file in the current folder, so the folder must be changed before the
    // first call of instance(). A temporary folder is deleted with temp at the end of main; one
    // given by --dir stays.
    QDir::setCurrent(folder);
    QTextStream out(stdout);

    SqlVisitorDatabase *store = SqlVisitorDatabase::instance();
    const QDateTime first(QDate(2025, 1, 1), QTime(8, 0, 0));
    QElapsedTimer clock;
    clock.start();
    // One transaction spans all inserts; otherwise SQLite would commit each row on its own and the
    // commits would dominate the time.
    QSqlDatabase::database(QStringLiteral("sqlite_vistor")).transaction();
    VisitorDBInfo v;
    // The visits rotate through 500 guests, 30 seconds apart: i = 500 is guest 1 again, 15,000
    // seconds after the first visit.
    for (int i = 0; i < visits; ++i) {
        v = VisitorDBInfo();
        v.personId = i % 500 + 1;
        Utf8Text::copy(v.name, sizeof v.name, QStringLiteral("Guest %1").arg(i % 500 + 1));
        v.passReason = 1;
        Utf8Text::copy(v.visitTime, sizeof v.visitTime, SqlVisitorDatabase::visitTimeText(first.addSecs(30 * i)));
        store->addVisitor(v);
    }
    QSqlDatabase::database(QStringLiteral("sqlite_vistor")).commit();
    out << "insert " << visits << " visits: " << clock.elapsed() << " ms\n";

    VisitorLogingQueryWidget log(nullptr, store);
    // The range starts a day before the first visit and ends 90 seconds after the last, so the
    // search finds every row inserted here.
    log.startEdit()->setDateTime(first.addDays(-1));
    log.stopEdit()->setDateTime(first.addSecs(30LL * visits + 60));
    clock.restart();
    log.onclickedSearchLoginInfo();
    out << "search: " << clock.elapsed() << " ms for " << log.pages().rowCount() << " rows, "
        << log.pages().totalPages() << " pages\n";

    {
        clock.restart();
        VisitorLogDBInfo condition;
        condition.passReason = 1;
        Utf8Text::copy(condition.beginTime, sizeof condition.beginTime,
                       SqlVisitorDatabase::visitTimeText(first.addDays(-1)));
        Utf8Text::copy(condition.endTime, sizeof condition.endTime,
                       SqlVisitorDatabase::visitTimeText(first.addSecs(30LL * visits + 60)));
        // The store allocates the rows and hands them over with their count; both go back to
        // freeVisitors. The release is part of the measured time.
        VisitorLogDBInfo *rows = nullptr;
        int count = 0;
        store->queryVisitors(condition, &rows, &count);
        store->freeVisitors(rows, count);
        out << "  the former search (every row read): " << clock.elapsed() << " ms for " << count << " rows\n";
    }

    clock.restart();
    for (int t = 0; t < turns; ++t)
        log.onclickedNextPage();
    out << "page turn: " << double(clock.nsecsElapsed()) / 1e6 / turns << " ms\n";
    clock.restart();
    log.onclickedLastPage();
    out << "last page: " << double(clock.nsecsElapsed()) / 1e6 << " ms\n";

    const QString workbook = QDir(folder).filePath(QStringLiteral("visits.xlsx"));
    // The two hooks answer the file dialog and the message box, which would otherwise wait for a
    // user. The message text is kept in said and printed with the result.
    LocalFileSaver::setAskHook([&](QWidget *, const QString &, const QString &, const QString &) { return workbook; });
    QString said;
    ZMessageBox::setAnswerHook([&](const QString &text, int, const QString &, int) {
        said = text;
        return int(ZMessageBox::Ok);
    });
    clock.restart();
    log.onclickedExportAll();
    out << "export of all: " << clock.elapsed() << " ms, " << QFileInfo(workbook).size() / 1024 << " KiB (" << said
        << ")\n";
    // The hooks refer to local variables of main, so they are removed before those go out of
    // scope.
    ZMessageBox::setAnswerHook(nullptr);
    LocalFileSaver::setAskHook(nullptr);
    // The store is released before temp removes the folder holding its file.
    SqlVisitorDatabase::release();
    return 0;
}

/*
 * Brings an existing store file up to its catalogue by building the indexes it lacks and, for an
 * alarm table, the block counts. run() first compares sqlite_master with the catalogue's
 * statements and returns Current if nothing is to be done, then works through the missing parts
 * one by one. The progress callback is asked before each part and, through SQLite's progress
 * handler, during it; Watch carries the counts and the answer between them.
 */
#include "StoreUpgrade.h"

#include "AlarmBlockCounts.h"
#include "SqlStatement.h"
#include "SqliteHandle.h"
#include "StoreCatalogue.h"
#include "StoreConnection.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <vector>

namespace {

const char kContext[] = "StoreUpgrade::run";

// Lives on run()'s stack and is reached by onProgress() through a bare pointer. The stopped flag
// lets run() tell a refused callback from a real error.
struct Watch
{
    const StoreUpgrade::Progress &progress;
    int done;
    int total;
    QElapsedTimer sinceLastCall;
    bool stopped;
};

// SQLite's progress handler: a non-zero answer interrupts the statement.
int onProgress(void *context)
{
    auto *watch = static_cast<Watch *>(context);
    // SQLite calls this very often; the callback is asked again only after the interval has
    // passed.
    if (watch->sinceLastCall.elapsed() < StoreUpgrade::ReportIntervalMs)
        return 0;
    watch->sinceLastCall.restart();
    watch->stopped = !watch->progress(watch->done, watch->total);
    return watch->stopped ? 1 : 0;
}

QString failure(const char *what, const QSqlError &e)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), SqlStatement::reason(e));
}

} // namespace

StoreUpgrade::Outcome StoreUpgrade::run(const QString &path, const Progress &progress, QString *error)
{
    const QFileInfo file(path);
    const QByteArray name = file.fileName().toLatin1();
    const std::vector<const char *> &statements = StoreCatalogue::statements(name.constData());
    // A missing file, or one the catalogue does not know, counts as current, so nothing is opened
    // or created.
    if (!file.isFile() || statements.empty())
        return Current;

    StoreConnection conn(QStringLiteral("store_upgrade"), path);
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return Failed;
    };
    if (!conn.open())
        return fail(failure("cannot be opened", conn.db().lastError()));

    QSet<QString> tables;
    QSet<QString> indexes;
    {
        QSqlQuery q(conn.db());
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("select type, name from sqlite_master where type in ('table', 'index')"))) {
            SqlStatement::logError(kContext, q);
            return fail(failure("cannot be read", q.lastError()));
        }
        while (q.next())
            (q.value(0).toString() == QLatin1String("table") ? tables : indexes) << q.value(1).toString().toLower();
    }
    // An index on a table the file lacks comes with the table when the store makes it.
    static const QRegularExpression indexStatement(
        QStringLiteral("^create index if not exists (\\w+) on (\\w+)"), QRegularExpression::CaseInsensitiveOption);
    std::vector<QString> missing;
    for (const char *sql : statements) {
        const QRegularExpressionMatch m = indexStatement.match(QLatin1String(sql));
        // Names are compared in lower case because SQLite ignores case in them. Statements of
        // another form, such as those making tables, do not match the pattern and are skipped.
        if (m.hasMatch() && tables.contains(m.captured(2).toLower()) && !indexes.contains(m.captured(1).toLower()))
            missing.push_back(QLatin1String(sql));
    }
    // The alarm store's block counts, made from its rows like an index.
    const bool blocks = tables.contains(QStringLiteral("table_alarm")) && !AlarmBlockCounts::isKept(conn.db());
    if (missing.empty() && !blocks)
        return Current;

    // With two missing indexes and the counts to make, total is 3 and the callback sees 0, 1 and 2
    // done; it is not called again at 3.
    Watch watch{progress, 0, int(missing.size()) + (blocks ? 1 : 0), QElapsedTimer(), false};
    sqlite3 *handle = SqliteHandle::of(conn.db());
    if (handle)
        sqlite3_progress_handler(handle, 10000, &onProgress, &watch);
    Outcome outcome = Upgraded;
    // One index a statement: those built before a stop stay built.
    for (const QString &sql : missing) {
        if (!progress(watch.done, watch.total)) {
            outcome = Cancelled;
            break;
        }
        watch.sinceLastCall.start();
        QSqlQuery q(conn.db());
        if (!q.exec(sql)) {
            // An interrupted statement fails like a broken one; stopped tells which it was.
            if (watch.stopped) {
                outcome = Cancelled;
            } else {
                SqlStatement::logError(kContext, q);
                outcome = fail(failure("an index cannot be built", q.lastError()));
            }
            break;
        }
        ++watch.done;
    }
    if (outcome == Upgraded && blocks) {
        watch.sinceLastCall.start();
        QString why;
        if (!progress(watch.done, watch.total))
            outcome = Cancelled;
        else if (!AlarmBlockCounts::make(conn.db(), &why))
            outcome = watch.stopped ? Cancelled : fail(QStringLiteral("the alarm counts cannot be made: %1").arg(why));
        else
            ++watch.done;
    }
    // The handler holds the address of watch, so it is removed before watch goes out of scope.
    if (handle)
        sqlite3_progress_handler(handle, 0, nullptr, nullptr);
    return outcome;
}

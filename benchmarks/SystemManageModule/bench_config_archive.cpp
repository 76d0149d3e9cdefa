// Measures the configuration archive on a large installation: the export of
// every store (consistent snapshots, passwords re-sealed under a passphrase,
// the zip) and its import into a second data folder (unpacking with its
// bounds, the checks of every store file, re-sealing with that folder's key,
// replacing the files), with the alarm store holding N alarms. Next to each
// time the process's peak resident memory, which must not follow the size
// of the stores: entries are streamed a chunk at a time.
//
//   bench_config_archive [--rows N] [--devices D]
//
// Rows are inserted before the timed sections; times are in milliseconds.

#include "ArchiveTestSupport.h"
#include "ConfigExport.h"
#include "ConfigImport.h"
#include "EventDBInfo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

namespace {

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

qint64 peakKiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return qint64(u.ru_maxrss);
}

void report(const QString &what, const QElapsedTimer &t, const QString &extra = QString())
{
    out() << what.leftJustified(40) << QString::number(t.elapsed()).rightJustified(8) << " ms  peak "
          << QString::number(peakKiB() / 1024).rightJustified(6) << " MiB  " << extra << Qt::endl;
}

bool fillAlarms(int rows)
{
    const QDateTime base(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    const int batch = 10000;
    for (int done = 0; done < rows; done += batch) {
        QList<EventDBInfo> list;
        for (int i = done; i < qMin(rows, done + batch); ++i) {
            EventDBInfo e;
            Utf8Text::copy(e.alarmTime, base.addSecs(i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
            e.alarmType = 1 + i % 6;
            e.alarmLevel = 1 + i % 4;
            e.dev = 1 + i % 200;
            e.chan = 1 + i % 16;
            Utf8Text::copy(e.picture, QStringLiteral("alarmpic/%1.jpg").arg(i));
            list << e;
        }
        if (!SqlEventDatabase::instance()->addAlarmsWithMedia(list))
            return false;
    }
    SqlEventDatabase::release();
    return true;
}

QString mib(qint64 bytes)
{
    return QStringLiteral("%1 MiB").arg(double(bytes) / (1 << 20), 0, 'f', 1);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int rows = 1000000;
    int devices = 500;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--rows"))
            rows = qMax(0, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--devices"))
            devices = qMax(1, args.at(++i).toInt());
    }
    QTemporaryDir first;
    QTemporaryDir second;
    QTemporaryDir outside;
    const QString archive = QDir(outside.path()).filePath(QStringLiteral("all.cfg"));
    const QString passphrase = QStringLiteral("benchmark passphrase");

    out() << "configuration archive benchmark: " << rows << " alarms, " << devices << " devices" << Qt::endl;
    QDir::setCurrent(first.path());
    if (!ArchiveTestSupport::makeStores(QStringLiteral("pw1"), devices) || !fillAlarms(rows)) {
        out() << "the stores could not be made" << Qt::endl;
        return 1;
    }
    out() << "alarm store " << mib(QFileInfo(QStringLiteral("db_alarm.db")).size()) << ", peak before "
          << peakKiB() / 1024 << " MiB" << Qt::endl;

    QElapsedTimer t;
    t.start();
    const ConfigExport::Result exported = ConfigExport::run(first.path(), archive, 0xFF, passphrase);
    if (!exported.ok) {
        out() << "export failed: " << exported.error << Qt::endl;
        return 1;
    }
    report(QStringLiteral("export of every store"), t, QStringLiteral("archive ") + mib(QFileInfo(archive).size()));

    QDir::setCurrent(second.path());
    if (!ArchiveTestSupport::makeStores(QStringLiteral("other"), 1)) {
        out() << "the second stores could not be made" << Qt::endl;
        return 1;
    }
    ConfigImport import(second.path());
    QString error;
    t.restart();
    if (!import.read(archive, &error)) {
        out() << "import refused: " << error << Qt::endl;
        return 1;
    }
    report(QStringLiteral("import: unpack and check"), t);
    t.restart();
    int leftOut = 0;
    if (!import.unsealPasswords(passphrase, &leftOut, &error)) {
        out() << "passwords: " << error << Qt::endl;
        return 1;
    }
    report(QStringLiteral("import: re-seal the passwords"), t);
    t.restart();
    if (!import.replace(0xFF, [](int) {}, &error)) {
        out() << "replace failed: " << error << Qt::endl;
        return 1;
    }
    report(QStringLiteral("import: replace the store files"), t);
    return 0;
}

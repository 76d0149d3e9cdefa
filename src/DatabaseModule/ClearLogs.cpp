/*
 * Deletes old alarm data in two separate ways: expired rows of a SQLite log table and expired
 * picture folders on disk. The rows go when clearExpiredLogs is called, on the caller's thread
 * over a named connection opened for that run. The folders go from a pool task that a timer
 * starts, working only on values copied out beforehand. Both take their retention from replaceable
 * setting functions, read anew at each run, and both compare calendar dates, not times.
 */
#include "ClearLogs.h"

#include "OwnerOnlyFile.h"
#include "SqlRowReader.h"
#include "SqlTransaction.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlQuery>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

namespace {

const char ConnectionName[] = "clearlogs";
const char LogFile[] = "db_log.db";
const int PurgeIntervalMs = 4 * 60 * 60 * 1000;

// The relative path is resolved against the process's working directory. A missing key gives an
// invalid QVariant, which toInt() turns into 0: for logkeep that means 7 days, for alarmpicover no
// purge.
QVariant configValue(const char *key)
{
    QSettings ini(QStringLiteral("config.ini"), QSettings::IniFormat);
    return ini.value(QLatin1String(key));
}

ClearLogs::Settings defaultSettings()
{
    ClearLogs::Settings s;
    s.logKeep = [] { return configValue("system/logkeep").toInt(); };
    s.alarmPicOver = [] { return configValue("system/alarmpicover").toInt(); };
    s.storePath = [] { return configValue("system/storepath").toString(); };
    return s;
}

// The calendar date of a "yyyy-MM-dd HH:mm:ss" time; invalid when either
// part does not parse (read without a time zone, so no daylight-saving gap).
QDate rowDate(const QString &time)
{
    if (time.size() != 19 || time.at(10) != QLatin1Char(' '))
        return QDate();
    const QDate date = QDate::fromString(time.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime clock = QTime::fromString(time.mid(11), QStringLiteral("HH:mm:ss"));
    return clock.isValid() ? date : QDate();
}

void pause(int ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

}  // namespace

ClearLogs *ClearLogs::s_instance = nullptr;

// Built on first use; a call after destroyInstance builds a new object with default settings.
ClearLogs *ClearLogs::instance()
{
    if (!s_instance)
        s_instance = new ClearLogs;
    return s_instance;
}

void ClearLogs::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

// The first picture purge comes a full interval after construction, and only if the thread runs an
// event loop. The timer never clears log rows.
ClearLogs::ClearLogs(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
    , m_settings(defaultSettings())
{
    m_timer->setInterval(PurgeIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &ClearLogs::startClearAlarmPictures);
    m_timer->start();
}

ClearLogs::~ClearLogs()
{
    if (m_db.isValid())
        m_db.close();
    // Qt wants no handle left on a connection when it is removed, so the member is emptied before
    // removeDatabase.
    m_db = QSqlDatabase();
    if (QSqlDatabase::contains(QLatin1String(ConnectionName)))
        QSqlDatabase::removeDatabase(QLatin1String(ConnectionName));
    // Covers an instance deleted other than through destroyInstance, so instance() cannot return a
    // dangling pointer.
    if (s_instance == this)
        s_instance = nullptr;
}

// An empty function falls back to its default, so the purges can call all three without testing
// them.
void ClearLogs::setSettings(const Settings &settings)
{
    const Settings defaults = defaultSettings();
    m_settings.logKeep = settings.logKeep ? settings.logKeep : defaults.logKeep;
    m_settings.alarmPicOver = settings.alarmPicOver ? settings.alarmPicOver : defaults.alarmPicOver;
    m_settings.storePath = settings.storePath ? settings.storePath : defaults.storePath;
}

void ClearLogs::setToday(const std::function<QDate()> &today)
{
    m_today = today;
}

QDate ClearLogs::today() const
{
    return m_today ? m_today() : QDate::currentDate();
}

// Settings 0 to 4 are choices from a list, while 5 and above are the days themselves: 4 gives 90
// days, but 5 gives 5.
int ClearLogs::logKeepDays(int setting)
{
    switch (setting) {
    case 0: return 7;
    case 1: return 15;
    case 2: return 30;
    case 3: return 60;
    case 4: return 90;
    default:
        // -1 and anything below keep everything; larger values are days.
        return setting < 0 ? -1 : setting;
    }
}

// Callers must test isOpen() afterwards, since a failure is only logged. Qt ties a connection to
// the thread that created it, so later runs have to stay on that thread.
void ClearLogs::openDatabase()
{
    if (!m_db.isValid()) {
        // The false argument fetches the existing connection without opening it, as the file name
        // is set further down.
        if (QSqlDatabase::contains(QLatin1String(ConnectionName)))
            m_db = QSqlDatabase::database(QLatin1String(ConnectionName), false);
        else
            m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(ConnectionName));
    }
    if (m_db.isOpen())
        return;
    m_db.setDatabaseName(QLatin1String(LogFile));
    if (!OwnerOnlyFile::ensureExists(QLatin1String(LogFile)) || !m_db.open())
        qDebug() << "Clearlogs_open_error!";
}

void ClearLogs::clearExpiredLogs()
{
    const int days = logKeepDays(m_settings.logKeep());
    if (days < 0)
        return;
    openDatabase();
    if (!m_db.isOpen())
        return;
    const QDate now = today();
    {
        // The store's own connection writes the log too: the write lock
        // before the rows are read, so the deletes wait for its commit
        // instead of being refused at once.
        SqlTransaction tx(m_db, SqlTransaction::Write);
        QSqlQuery select(m_db);
        QSqlQuery remove(m_db);
        const bool prepared = tx.isActive() && remove.prepare(QStringLiteral("delete from table_log where id=:num"));
        if (!prepared || !select.exec(QStringLiteral("select id, alarmtime from table_log"))) {
            qDebug() << "Clearlogs_delete_error!";
        } else {
            SqlRowReader row(select);
            while (select.next()) {
                // A row whose time cannot be read has no age: keep it.
                const QDate date = rowDate(row.text("alarmtime"));
                // The last day counts as kept: with 7 days and today the 10th, a row of the 3rd
                // stays and one of the 2nd goes.
                if (!date.isValid() || date.addDays(days) >= now)
                    continue;
                remove.bindValue(QStringLiteral(":num"), row.toInt64("id"));
                // A failed delete is logged and the loop goes on; the deletes that succeeded are
                // still committed.
                if (!remove.exec())
                    qDebug() << "Clearlogs_delete_error!";
            }
        }
        // Both statements are reset before the commit, so no read is still open on the table when
        // the transaction ends. The enclosing block then destroys queries and transaction before
        // the connection is closed.
        select.finish();
        remove.finish();
        if (tx.isActive() && !tx.commit())
            qDebug() << "Clearlogs_delete_error!";
    }
    m_db.close();
}

void ClearLogs::startClearAlarmPictures()
{
    const int days = m_settings.alarmPicOver();
    if (days <= 0)
        return;
    // Settings and date are read here, on the caller's thread, because the task must not call back
    // into this object.
    const QString root = m_settings.storePath();
    const QDate now = today();
    const int pauseMs = m_pauseMs;
    // The task uses nothing of this object, so it may outlive it.
    QThreadPool::globalInstance()->start([days, root, now, pauseMs] {
        clearExpiredAlarmPictures(days, root, now, pauseMs);
    });
}

void ClearLogs::clearExpiredAlarmPictures(int days, const QString &storeRoot)
{
    clearExpiredAlarmPictures(days, storeRoot, QDate::currentDate(), 100);
}

void ClearLogs::clearExpiredAlarmPictures(int days, const QString &storeRoot, const QDate &today, int pauseMs)
{
    if (days <= 0 || storeRoot.trimmed().isEmpty())
        return;
    // Cleaning comes before the test so that spellings such as "/tmp/.." are also recognised as
    // the root directory.
    const QString root = QDir::cleanPath(storeRoot);
    if (root == QLatin1String("/") || root == QLatin1String("."))
        return;
    const QString folder = QDir(root).filePath(QStringLiteral("alarmpic"));
    const QFileInfo folderInfo(folder);
    if (folderInfo.isSymLink() || !folderInfo.isDir())
        return;
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                                    QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink() || !entry.isDir())
            continue;
        // Some file systems do not record a creation date: such a folder stays.
        const QDateTime born = entry.birthTime();
        if (!born.isValid())
            continue;
        // Same boundary as for log rows: a folder exactly the given number of days old stays.
        if (born.date().addDays(days) < today)
            removeDirectory(entry.absoluteFilePath(), pauseMs);
    }
}

// Empties the folder depth first, then removes it. The type is checked again here because the path
// may have changed since it was listed.
void ClearLogs::removeDirectory(const QString &folder, int pauseMs)
{
    const QFileInfo self(folder);
    if (self.isSymLink() || !self.isDir())
        return;
    QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        // Waits before every entry to spread the disk load: at 100 ms, a folder of 600 files takes
        // at least a minute.
        pause(pauseMs);
        const QString path = dir.filePath(entry.fileName());
        // A link is removed as a link; its target, wherever it lies, is not touched.
        if (entry.isSymLink() || !entry.isDir())
            QFile::remove(path);
        else
            removeDirectory(path, pauseMs);
    }
    // rmdir removes only an empty directory, so a folder with an entry that could not be deleted
    // stays and is tried again at a later purge.
    dir.rmdir(folder);
}

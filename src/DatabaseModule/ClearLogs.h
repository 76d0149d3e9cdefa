#ifndef CLEARLOGS_H
#define CLEARLOGS_H

#include <QDate>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include <functional>

class QTimer;

// Purges old data: operation-log rows past the keeping period once per start,
// and alarm-picture folders past their age every four hours on the global
// thread pool. Rows and folders whose date is unknown are kept.
class ClearLogs : public QObject
{
    Q_OBJECT
public:
    // Where the purge reads its settings; by default "config.ini" of the
    // working directory. The shell may hand in its own readers.
    struct Settings
    {
        std::function<int()> logKeep;       // system/logkeep
        std::function<int()> alarmPicOver;  // system/alarmpicover
        std::function<QString()> storePath; // system/storepath
    };

    static ClearLogs *instance();
    static void destroyInstance();

    explicit ClearLogs(QObject *parent = nullptr);
    ~ClearLogs() override;

    void setSettings(const Settings &settings);
    // Today's date as the purge sees it (tests inject one).
    void setToday(const std::function<QDate()> &today);
    // Pause before each removed entry of a picture folder.
    void setRemovalPauseMs(int ms) { m_pauseMs = ms; }

    void clearExpiredLogs();
    void openDatabase();
    void startClearAlarmPictures();

    // Days a "system/logkeep" value keeps; -1 keeps everything.
    static int logKeepDays(int setting);

    // Removes the sub-folders of <storeRoot>/alarmpic created more than days
    // days before today. Refuses an empty root, "/" and a picture folder that
    // is a link; folders whose creation date the file system does not know stay.
    static void clearExpiredAlarmPictures(int days, const QString &storeRoot, const QDate &today, int pauseMs);
    static void clearExpiredAlarmPictures(int days, const QString &storeRoot);
    // Removes folder and everything in it, unlinking links without following them.
    static void removeDirectory(const QString &folder, int pauseMs = 100);

private:
    QDate today() const;

    static ClearLogs *s_instance;
    QTimer *m_timer;
    QSqlDatabase m_db;
    Settings m_settings;
    std::function<QDate()> m_today;
    int m_pauseMs = 100;
};

#endif

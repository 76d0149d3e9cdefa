#include "StartupSteps.h"

#include "DataFolder.h"
#include "SqlLogDatabase.h"

#include <QFile>
#include <QLibrary>
#include <QProcess>

bool StartupSteps::hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

int StartupSteps::userCount(SqlLogDatabase *store)
{
    if (!store)
        return 0;
    UserDBInfo *users = nullptr;
    int count = 0;
    store->queryUsers(UserDBInfo(), &users, &count);
    if (users)
        store->freeUsers(users, count);
    return count;
}

void StartupSteps::applyFaceVerifySwitch(int verifySystem, const QDir &dir)
{
    const QString active = dir.filePath(QStringLiteral("kestrel.ini"));
    const QString closed = dir.filePath(QStringLiteral("kestrel_closed.ini"));
    // QFile::rename never replaces an existing file: with both present, both stay.
    if (verifySystem == 1) {
        if (QFile::exists(closed))
            QFile::rename(closed, active);
    } else if (QFile::exists(active)) {
        QFile::rename(active, closed);
    }
}

QString StartupSteps::crashReportLibraryPath(const QString &appDir)
{
    return appDir + QStringLiteral("/libbacktrace.so");
}

bool StartupSteps::loadCrashReportLibrary(QLibrary *library, const QString &appDir)
{
    const QString path = crashReportLibraryPath(appDir);
    // Only this absolute file: never a search of the library path.
    if (!QFile::exists(path))
        return false;
    library->setFileName(path);
    return library->load();
}

QString StartupSteps::guardPath(const QString &appDir)
{
    return appDir + QStringLiteral("/gd");
}

bool StartupSteps::restartApplication(const QString &guard, const QString &clientFileName,
                                      const QString &workDir, const QString &dataDir)
{
    QProcess process;
    process.setProgram(guard);
    process.setArguments({clientFileName});
    process.setWorkingDirectory(workDir);
    if (!dataDir.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(DataFolder::envName()), dataDir);
        process.setProcessEnvironment(env);
    }
    return process.startDetached();
}

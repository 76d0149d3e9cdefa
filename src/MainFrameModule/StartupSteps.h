#ifndef STARTUPSTEPS_H
#define STARTUPSTEPS_H

#include <QDir>
#include <QString>

class QLibrary;
class SqlLogDatabase;

// Small steps of start-up and shutdown, kept apart from main so tests can run them.
class StartupSteps
{
public:
    // True when Qt can reach a display (or a platform plugin is chosen).
    static bool hasDisplay();

    // The number of stored users; 0 when the store is not open.
    static int userCount(SqlLogDatabase *store);

    // Moves "kestrel_closed.ini" to "kestrel.ini" when verifySystem is 1, the
    // other way round otherwise; a failed rename is ignored.
    static void applyFaceVerifySwitch(int verifySystem, const QDir &dir);

    // The optional crash-report library, looked for in appDir only.
    static QString crashReportLibraryPath(const QString &appDir);
    static bool loadCrashReportLibrary(QLibrary *library, const QString &appDir);

    // The guard program beside the client.
    static QString guardPath(const QString &appDir);
    // Starts the guard detached with the client's own file name, in workDir.
    // The new client gets the same data folder (dataDir, when not empty).
    static bool restartApplication(const QString &guard, const QString &clientFileName,
                                   const QString &workDir, const QString &dataDir = QString());
};

#endif

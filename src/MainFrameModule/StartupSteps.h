#ifndef STARTUPSTEPS_H
#define STARTUPSTEPS_H

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QString>
#include <QStringList>

class QLibrary;
class SqlLogDatabase;

// Small steps of start-up and shutdown, kept apart from main so tests can run them.
class StartupSteps
{
    Q_DECLARE_TR_FUNCTIONS(StartupSteps)

public:
    // True when Qt can reach a display (or a platform plugin is chosen).
    static bool hasDisplay();

    // The number of stored users; -1 when the store cannot be read (not
    // open, damaged), which is never an empty store.
    static int userCount(SqlLogDatabase *store);

    // How start-up goes on once the data folder's files were looked at.
    enum class StoreOutcome { Login, FirstRun, Stop };

    // Chooses, makes and enters the data folder (DataFolder::prepare); a
    // folder that cannot be used is told to the operator and logged.
    static bool prepareDataFolder(const QStringList &args);

    // Looks at the stores and "config.ini" of the data folder dir (the
    // working directory) before anything opens them, and at the user store:
    // - an import cut short is finished or undone (StoreReplace::recover) and
    //   leftover staging folders are removed;
    // - a damaged store other than the user store, or a damaged "config.ini",
    //   is moved aside with a time stamp; a new empty store or the default
    //   settings take its place;
    // - a damaged or unreadable user store is kept untouched unless the
    //   operator agrees to move it aside for a new one; otherwise start-up stops;
    // - a store written by an earlier version gets the indexes it lacks
    //   (StoreUpgrade) in a box the operator sees; cancelling it stops
    //   start-up, a store that cannot be upgraded is used as it is;
    // - first run only for a readable, empty user table.
    // Everything found is shown once in one message (ZMessageBox) and logged.
    static StoreOutcome prepareStores(const QDir &dir, const QDateTime &now);

    // The message for a back end that could not be started (naming the site
    // file config.ini points it at, if any); empty when it runs.
    static QString backEndProblem(bool hasBackEnd, const QDir &dir);

    // Shows text in one message box and logs it; nothing for an empty text.
    static void tell(const QString &text);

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

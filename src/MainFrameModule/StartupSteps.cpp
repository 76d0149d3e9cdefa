/*
 * Checks the files of the data folder, sets damaged ones aside and decides how start-up goes on;
 * smaller helpers serve the optional library, the switch between two ini names and the restart
 * through the guard. prepareStores() is the centre: it handles an interrupted import, damaged
 * stores, damaged settings, the user store and the upgrade in that order, and only then counts the
 * users. Its findings gather in one list of texts that tell() logs and shows. The steps keep no
 * state of their own between calls; results travel as return values and as files on disk.
 */
#include "StartupSteps.h"

#include "DataFolder.h"
#include "SqlLogDatabase.h"
#include "StoreCatalogue.h"
#include "StoreReplace.h"
#include "StoreFileCheck.h"
#include "StoreUpgrade.h"
#include "ZMessageBox.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QLibrary>
#include <QProcess>
#include <QProgressDialog>
#include <QSettings>
#include <QTextCodec>

#include <memory>

namespace {

const char kUserStore[] = "db_log.db";
const char kConfigFile[] = "config.ini";


// A settings file holds text; NUL bytes or broken UTF-8 mean it is damaged.
bool settingsDamaged(const QString &path)
{
    QFile f(path);
    // A missing file is not damage: the caller then moves nothing and seeds nothing.
    if (!f.exists())
        return false;
    if (!f.open(QIODevice::ReadOnly))
        return true;
    const QByteArray bytes = f.readAll();
    // Tested apart from the decoding below, since NUL is valid UTF-8 and would pass it.
    if (bytes.contains('\0'))
        return true;
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars > 0)
        return true;
    // Text that decodes well can still break the ini syntax; QSettings parses the file here and
    // reports that in its status.
    return QSettings(path, QSettings::IniFormat).status() != QSettings::NoError;
}

QString movedAsideText(const QString &file, const QString &aside, const QString &replacement)
{
    // An empty aside means the move failed. The file is still in place, so the text names no
    // replacement.
    if (aside.isEmpty())
        return StartupSteps::tr("%1 is damaged or cannot be read, and could not be moved aside. It is kept as it "
                                "is; its contents are not available.")
            .arg(file);
    // All three values go into one arg() call, so a percent sign with a digit inside a file name
    // is not taken for a place marker.
    return StartupSteps::tr("%1 is damaged or cannot be read. It was kept as %2; %3")
        .arg(file, QFileInfo(aside).fileName(), replacement);
}

// Builds what the stores written by an earlier version lack, in a box the
// operator sees while it runs; a store that cannot be upgraded is told in
// found and used as it is. False when the operator cancels.
bool upgradeStores(const QDir &dir, QStringList *found)
{
    for (const QString &name : StoreCatalogue::files()) {
        // One box per store, made by the first progress call: a store that reports no progress
        // shows none. It is destroyed at the end of its loop round.
        std::unique_ptr<QProgressDialog> box;
        const auto showProgress = [&box, &name](int done, int total) {
            if (!box) {
                box.reset(new QProgressDialog(
                    StartupSteps::tr("The store %1 was written by an earlier version and is being prepared for "
                                     "quick searches. This is done once; with millions of records it takes some "
                                     "minutes.")
                        .arg(name),
                    StartupSteps::tr("Cancel"), 0, total > 1 ? total : 0)); // one index: a busy bar
                // The text wraps rather than widening the box past the screen.
                auto *label = new QLabel(box->labelText());
                label->setWordWrap(true);
                label->setMinimumWidth(420);
                // The box takes ownership of the label.
                box->setLabel(label);
                box->setWindowModality(Qt::ApplicationModal);
                // Zero shows the box without waiting for Qt's own estimate of how long the work
                // takes.
                box->setMinimumDuration(0);
                // With the defaults, reaching the maximum would reset and hide the box; with both
                // off it stays until the run for this store has returned.
                box->setAutoClose(false);
                box->setAutoReset(false);
                box->show();
            }
            if (total > 1)
                box->setValue(done);
            // Lets the box repaint and receive a click on Cancel. The value returned, false once
            // cancelled, is the answer to the upgrade's progress call.
            QCoreApplication::processEvents();
            return !box->wasCanceled();
        };
        QString error;
        switch (StoreUpgrade::run(dir.filePath(name), showProgress, &error)) {
        case StoreUpgrade::Cancelled:
            qWarning().noquote() << "start-up: the upgrade of" << name << "was cancelled; the client stops";
            // Leaves at once: the stores that follow in the list are not touched.
            return false;
        case StoreUpgrade::Failed:
            *found << StartupSteps::tr("The store %1 could not be prepared for quick searches (%2). It is kept "
                                       "and used as it is; searching it can be slow.")
                          .arg(name, error);
            break;
        case StoreUpgrade::Current:
        case StoreUpgrade::Upgraded:
            break;
        }
    }
    return true;
}

} // namespace

bool StartupSteps::hasDisplay()
{
    // An empty variable counts as unset. QT_QPA_PLATFORM alone is enough, so a run with a platform
    // plugin that needs no display passes too.
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

int StartupSteps::userCount(SqlLogDatabase *store)
{
    if (!store)
        return -1;
    UserDBInfo *users = nullptr;
    int count = -1; // left as it is when the query fails
    store->queryUsers(UserDBInfo(), &users, &count);
    // The list goes back through the store that filled it, with the count that came with it; a
    // pointer still null means there is nothing to free.
    if (users)
        store->freeUsers(users, count);
    return count;
}

void StartupSteps::tell(const QString &text)
{
    if (text.isEmpty())
        return;
    qWarning().noquote() << "start-up:" << text;
    ZMessageBox::showMessage(text, ZMessageBox::Ok);
}

bool StartupSteps::prepareDataFolder(const QStringList &args)
{
    QString error;
    if (DataFolder::prepare(args, &error))
        return true;
    tell(tr("The data folder cannot be used (%1). The client stops.").arg(error));
    return false;
}

StartupSteps::StoreOutcome StartupSteps::prepareStores(const QDir &dir, const QDateTime &now)
{
    QStringList found;
    // An import cut short is finished or undone before any store is looked at.
    QString recovered;
    StoreReplace::recover(dir.absolutePath(), &recovered);
    if (!recovered.isEmpty())
        found << recovered;
    // Every store but the user store: a damaged one is put aside for a new one.
    for (const QString &name : StoreCatalogue::files()) {
        const QString path = dir.filePath(name);
        // The user store is left out here because moving it needs the operator's consent, asked
        // for below.
        if (name == QLatin1String(kUserStore) || StoreFileCheck::check(path) != StoreFileCheck::Damaged)
            continue;
        // The same time goes to each moveAside() call, so the files put aside in one start-up
        // belong together.
        found << movedAsideText(name, StoreFileCheck::moveAside(path, now), tr("a new, empty store is used."));
    }
    const QString config = dir.filePath(QLatin1String(kConfigFile));
    if (settingsDamaged(config)) {
        const QString aside = StoreFileCheck::moveAside(config, now);
        QString error;
        // Defaults are seeded only when the damaged file is out of the way; after a failed move it
        // still holds the name.
        if (!aside.isEmpty())
            DataFolder::seedDefaults(dir.absolutePath(), &error);
        found << movedAsideText(QLatin1String(kConfigFile), aside, tr("the default settings are used."));
    }

    const QString userStore = dir.filePath(QLatin1String(kUserStore));
    if (StoreFileCheck::check(userStore) == StoreFileCheck::Damaged) {
        // What was found so far is told before the question, then cleared so that the message
        // after the upgrade does not repeat it.
        tell(found.join(QLatin1Char('\n')));
        found.clear();
        qWarning().noquote() << "start-up: the user store" << kUserStore << "is damaged or cannot be read";
        const int answer = ZMessageBox::showMessage(
            tr("The user store %1 is damaged or cannot be read. It has been kept as it is.\n"
               "Move it aside and start with a new, empty user store? Choose No to quit.")
                .arg(QLatin1String(kUserStore)),
            ZMessageBox::Yes | ZMessageBox::No);
        // Anything but Yes counts as a refusal and leaves the file where it is.
        if (answer != ZMessageBox::Yes) {
            qWarning().noquote() << "start-up: the user store was kept; the client stops";
            return StoreOutcome::Stop;
        }
        const QString aside = StoreFileCheck::moveAside(userStore, now);
        if (aside.isEmpty()) {
            tell(tr("The user store %1 could not be moved aside. It is kept as it is; the client stops.")
                     .arg(QLatin1String(kUserStore)));
            return StoreOutcome::Stop;
        }
        qWarning().noquote() << "start-up: the user store was moved aside to" << aside;
    }
    // The result is held until the findings have been told, so a cancelled upgrade still shows
    // what was found before it.
    const bool upgraded = upgradeStores(dir, &found);
    tell(found.join(QLatin1Char('\n')));
    if (!upgraded)
        return StoreOutcome::Stop;

    // Counted last, once the files have been moved and upgraded. A count of -1 stops, 0 leads to
    // the first run and 3 to the login; taking -1 for 0 would start a first run over users that
    // exist but cannot be read.
    const int users = userCount(SqlLogDatabase::instance());
    if (users < 0) {
        tell(tr("The user store %1 cannot be read. It is kept as it is; the client stops.")
                 .arg(QLatin1String(kUserStore)));
        return StoreOutcome::Stop;
    }
    return users == 0 ? StoreOutcome::FirstRun : StoreOutcome::Login;
}

QString StartupSteps::backEndProblem(bool hasBackEnd, const QDir &dir)
{
    if (hasBackEnd)
        return QString();
    const QString site = QSettings(dir.filePath(QLatin1String(kConfigFile)), QSettings::IniFormat)
                             .value(QStringLiteral("sim/site")).toString().trimmed();
    // The value was trimmed, so one made of blanks counts as no site file.
    if (site.isEmpty())
        return tr("The back end could not be started; devices cannot be reached. The log tells why.");
    return tr("The back end could not be started; devices cannot be reached. Check the site file %1; "
              "the log tells why.")
        .arg(site);
}

void StartupSteps::applyFaceVerifySwitch(int verifySystem, const QDir &dir)
{
    // The file name itself is the switch. With verifySystem 0 and only kestrel.ini present, it
    // becomes kestrel_closed.ini; a second call finds no kestrel.ini and changes nothing.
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
    // When the file is missing, the caller's library object is left untouched, without a new file
    // name.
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
    // Passed as a list, so a file name with spaces stays one argument without quoting.
    process.setArguments({clientFileName});
    process.setWorkingDirectory(workDir);
    if (!dataDir.isEmpty()) {
        // setProcessEnvironment() replaces the whole environment, so the variable is added to a
        // copy of the present one. An empty dataDir skips this and the guard simply inherits.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(DataFolder::envName()), dataDir);
        process.setProcessEnvironment(env);
    }
    // True says only that the guard was started. It runs on after this object and this process are
    // gone.
    return process.startDetached();
}

// The client's entry: brings the process up in its fixed order, runs the
// event loop, restarts through the guard program when asked to, shuts down.
#include "ApplicationLook.h"
#include "OpenerPlacement.h"
#include "CrashDump.h"
#include "DataFolder.h"
#include "DebugLog.h"
#include "FirstRun.h"
#include "LanguageManage.h"
#include "LoginWindow.h"
#include "MainWindow.h"
#include "MetaTypes.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "ShellBridge.h"
#include "SingleInstance.h"
#include "StartupSteps.h"
#include "VmsResources.h"
#include "ZMessageBox.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QPointer>
#include <QSettings>
#include <QThread>

#include <cstdio>

namespace {

// The link is resolved by the kernel, so the path holds whatever argv[0] or the working directory
// say, and it can be read before a QApplication exists.
QString executablePath()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

// Translated when called, so a call before the language is loaded gives the untranslated words.
QString crashText()
{
    return QCoreApplication::translate("main", "Application") + QCoreApplication::translate("main", " Exception!!!");
}

} // namespace

int main(int argc, char *argv[])
{
    const QString exePath = executablePath();
    const QString appDir = QFileInfo(exePath).absolutePath();
    // Installed before the rest of the start-up so that early crashes are caught too; its message
    // follows once translations are loaded.
    CrashDump::install(appDir + QStringLiteral("/vmscrashnotice"));

    // The sound library would otherwise take SIGINT and SIGTERM for itself,
    // and a client told to end would go on running.
    if (qEnvironmentVariableIsEmpty("SDL_NO_SIGNAL_HANDLERS"))
        qputenv("SDL_NO_SIGNAL_HANDLERS", "1");

    // QApplication aborts the process when it can't reach a display, so this has to come before it
    // to end with a readable message and exit code 1.
    if (!StartupSteps::hasDisplay()) {
        std::fprintf(stderr, "vmsclient: no display found; set DISPLAY, run it under xvfb-run, "
                             "or set QT_QPA_PLATFORM=offscreen\n");
        return 1;
    }
    QApplication app(argc, argv);

    if (!StartupSteps::prepareDataFolder(QCoreApplication::arguments()))
        return 1;

    // A missing library is only logged; the start goes on without it.
    QLibrary crashReport;
    if (!StartupSteps::loadCrashReportLibrary(&crashReport, appDir))
        qDebug("Failed to load libbacktrace.so");

    // The relative name is looked up in the current directory. A missing logging key counts as 0,
    // which leaves Qt's own message handler in place.
    QSettings settings(QStringLiteral("config.ini"), QSettings::IniFormat);
    if (settings.value(QStringLiteral("system/logging"), 0).toInt() == 1)
        qInstallMessageHandler(logMessageHandler);

    initResources();
    registerMetaTypes();
    PageModules::registerAll(PageRegistry::instance());

    LanguageManage::instance()->loadLanguage();
    CrashDump::setMessage(crashText());

    ApplicationLook::apply();
    OpenerPlacement::install();

    // Settled before the stores are prepared, so a second process leaves without touching them.
    // Both refusals exit with 0, but only AlreadyRunning tells the user here.
    SingleInstance instance;
    switch (instance.start()) {
    case SingleInstance::Started:
        break;
    case SingleInstance::AlreadyRunning:
        std::fprintf(stderr, "vmsclient: another instance is already running\n");
        ZMessageBox::showMessage(QCoreApplication::translate(
            "main", "Another program instance is already running.Wait until it finishes or close it."), ZMessageBox::Ok);
        return 0;
    case SingleInstance::Refused:
        return 0;
    }

    // Damaged files are told and put aside before any store opens them. First
    // run: a readable user store without a user, so an administrator is made
    // before anything else.
    switch (StartupSteps::prepareStores(QDir::current(), QDateTime::currentDateTime())) {
    case StartupSteps::StoreOutcome::Stop:
        return 1;
    case StartupSteps::StoreOutcome::FirstRun: {
        auto *firstRun = new FirstRun;
        // Dismissing the dialog ends the program with 0; accepting it goes on to the same login as
        // an ordinary start.
        if (firstRun->exec() != QDialog::Accepted)
            return 0;
        break;
    }
    case StartupSteps::StoreOutcome::Login:
        break;
    }
    settings.sync(); // a damaged config.ini was replaced by the defaults

    StartupSteps::applyFaceVerifySwitch(settings.value(QStringLiteral("system/verifysystem"), 0).toInt(),
                                        QDir::current());

    // Set before the main window is built, so that a child needing a native window doesn't force
    // its siblings to become native too.
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);

    int code = 0;
    {
        MainWindow window;
        StartupSteps::tell(StartupSteps::backEndProblem(ShellBridge::hasBackEnd(), QDir::current()));
        // Logging out only ends the event loop with the restart code; the restart itself happens
        // after exec() returns.
        QObject::connect(&window, &MainWindow::MainWidgetLogout, &app,
                         [] { QCoreApplication::exit(SingleInstance::RestartExitCode); });

        // The QPointer turns null if the dialog is deleted during either call below, hence the
        // checks before exec() and before delete. A result of 1 or more from readLoginConfig()
        // skips the dialog.
        QPointer<LoginWindow> login = new LoginWindow;
        login->hide();
        bool loggedIn = login->readLoginConfig() >= 1;
        if (!loggedIn && login)
            loggedIn = login->exec() == QDialog::Accepted;
        if (login)
            delete login.data();
        if (!loggedIn) {
            QThread::msleep(1000);
            return 0;
        }

        window.showMainWidget();
        code = app.exec();
        // Still inside the block, so the main window exists during this call and is destroyed
        // after it. Other exit codes simply end the program.
        if (code == SingleInstance::RestartExitCode)
            StartupSteps::restartApplication(StartupSteps::guardPath(appDir), QFileInfo(exePath).fileName(),
                                             QDir::currentPath(), DataFolder::path());
    }
    return 0;
}

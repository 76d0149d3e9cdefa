// Start-up of the client with many devices: the program as its entry brings
// it up (resources, page modules, style sheet, main window, the operator's
// Return in the login dialog checked against the stored hash at the stored
// work factor, every page built) over the simulated back end with N stored
// devices that all answer their logins. Timed from the start of the process
// to the main window shown, to the event loop idle after it, and to every
// login answered (the directory sends the first logins 5 s after it
// starts), with the login dialog's share and the longest turn of the event
// loop on the way. A run in which the login failed, the window never became
// idle or not every device answered fails.
//
//   bench_startup [--devices 0,1000,10000] [--channels 4] [--timeout 900]
//
// Each size runs in a process of its own (this program started again): one
// run fills a fresh data folder, the next one is timed from its exec.
#include "ApplicationLook.h"
#include "BenchDeviceSite.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "DataFolder.h"
#include "LanguageManage.h"
#include "LoginWindow.h"
#include "MainWindow.h"
#include "MetaTypes.h"
#include "OpenerPlacement.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "SqlDeviceDatabase.h"
#include "SqlLogDatabase.h"
#include "SqlTransaction.h"
#include "UserPasswordHash.h"
#include "Utf8Text.h"
#include "VmsResources.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

// Processor time of the calling (GUI) thread, which the load of the machine
// stretches less than the clock.
qint64 threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

const char kUser[] = "admin";
const char kPassword[] = "Adm1n-pass";

// Ids 1 to 9998 are the directory's.
constexpr int kMostDevices = CDevManager::kFirstReservedId - 1;

QString option(const QStringList &args, const QString &name, const QString &fallback)
{
    const int at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : fallback;
}

// The site file, the user and the devices with their own groups.
bool fillDataFolder(const QString &folder, int devices, int channels)
{
    // Short lines: the simulator reads a site of 1 MiB at most. Port 8000,
    // account admin without a password and four channels are its defaults.
    QByteArray site = "option timeout=3s\n";
    const QByteArray channelField = channels == 4 ? QByteArray() : " channels=" + QByteArray::number(channels);
    for (int n = 1; n <= devices; ++n)
        site += "device c" + QByteArray::number(n) + " encoder ip=" + BenchDeviceSite::deviceAddress(n).toLatin1() + channelField
                + " alarm-in=1 serial=S" + QByteArray::number(n) + "\n";
    QFile siteFile(QDir(folder).filePath(QStringLiteral("site.txt")));
    if (!siteFile.open(QIODevice::WriteOnly) || siteFile.write(site) != site.size())
        return false;
    siteFile.close();
    {
        QFile config(QDir(folder).filePath(QStringLiteral("config.ini")));
        if (!config.open(QIODevice::Append))
            return false;
        config.write("\n[sim]\nsite=site.txt\n");
    }

    UserDBInfo user;
    Utf8Text::copy(user.name, QString::fromLatin1(kUser));
    // At the work factor every stored password gets.
    Utf8Text::copy(user.password, UserPasswordHash::make(QString::fromLatin1(kPassword)));
    user.role = 1;
    user.right = 0x3FFF;
    if (!SqlLogDatabase::instance()->addUser(&user))
        return false;
    SqlLogDatabase::release();

    const bool ok = BenchDeviceSite::fillDevices(SqlDeviceDatabase::instance(), devices, channels);
    SqlDeviceDatabase::release();
    return ok;
}

// The timed run: what the program's entry does, then the main window.
int timedRun(int argc, char *argv[], QElapsedTimer &clock)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString folder = option(args, QStringLiteral("--run"), QString());
    if (!DataFolder::prepare({args.first(), DataFolder::optionName(), folder}, nullptr))
        return 1;
    initResources();
    registerMetaTypes();
    PageModules::registerAll(PageRegistry::instance());
    LanguageManage::instance()->loadLanguage();
    ApplicationLook::apply();
    OpenerPlacement::install();
    const qint64 prepared = clock.elapsed();

    qint64 loginMs = -1;
    qint64 loginCpuMs = -1;
    qint64 shown = -1;
    qint64 shownCpu = -1;
    qint64 idle = -1;
    qint64 idleCpu = -1;
    qint64 answered = -1;
    qint64 longestTurn = 0;
    qint64 longestAfterIdle = 0;
    const int timeoutMs = option(args, QStringLiteral("--timeout"), QStringLiteral("900")).toInt() * 1000;
    int code = 0;
    {
        MainWindow window;
        if (!CCommon::instance()->hasBackEnd()) {
            std::fprintf(stderr, "bench_startup: no simulated back end\n");
            return 1;
        }
        const qint64 built = clock.elapsed();
        // The operator types the name and the password and presses Return,
        // as the entry runs the dialog (its pause before the check included).
        {
            QPointer<LoginWindow> login = new LoginWindow;
            login->hide();
            login->userEdit()->setText(QString::fromLatin1(kUser));
            login->passwordEdit()->setText(QString::fromLatin1(kPassword));
            qint64 pressed = -1;
            qint64 pressedCpu = 0;
            QTimer::singleShot(0, login.data(), [&] {
                pressed = clock.elapsed();
                pressedCpu = threadCpuMs();
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QCoreApplication::sendEvent(login->passwordEdit(), &press);
            });
            const bool loggedIn = login->exec() == QDialog::Accepted;
            if (login)
                delete login.data();
            if (!loggedIn || pressed < 0) {
                std::fprintf(stderr, "bench_startup: the login was refused\n");
                return 1;
            }
            loginMs = clock.elapsed() - pressed;
            loginCpuMs = threadCpuMs() - pressedCpu;
        }
        window.showMainWidget();
        shown = clock.elapsed();
        shownCpu = threadCpuMs();
        std::printf("shown\n");
        std::fflush(stdout);

        // Idle: 200 ms in which a 5 ms tick never came more than 20 ms late.
        const int devices = CDevManager::instance()->getAllDevices().size();
        QSet<int> loggedIn;
        QObject::connect(CDevManager::instance(), &CDevManager::signalDeviceChange, [&](int id, int) {
            DeviceDBInfo d;
            if (CDevManager::instance()->getDevice(id, &d) && d.loginState != 0)
                loggedIn.insert(id);
        });
        // A start slower than the directory's first logins hears some answers
        // before this count began.
        const QMap<int, DeviceDBInfo> known = CDevManager::instance()->getAllDevices();
        for (auto it = known.constBegin(); it != known.constEnd(); ++it)
            if (it.value().loginState != 0)
                loggedIn.insert(it.key());
        qint64 last = clock.elapsed();
        qint64 quietSince = last;
        QTimer tick;
        tick.setInterval(5);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            const qint64 turn = now - last;
            last = now;
            longestTurn = qMax(longestTurn, turn);
            if (idle >= 0)
                longestAfterIdle = qMax(longestAfterIdle, turn);
            if (turn > 25)
                quietSince = now;
            if (idle < 0 && now - quietSince >= 200) {
                idle = quietSince;
                idleCpu = threadCpuMs();
                std::printf("idle\n");
                std::fflush(stdout);
            }
            if (answered < 0 && idle >= 0 && loggedIn.size() == devices)
                answered = now;
            if (answered >= 0 && now - answered >= 300)
                QCoreApplication::exit(0);
            // The answers are the simulator's pace, not the client's: they get a minute.
            if (now > timeoutMs || (idle >= 0 && answered < 0 && now - idle > 60000))
                QCoreApplication::exit(idle >= 0 ? 3 : 2);
        });
        tick.start();
        code = app.exec();
        if (code == 3)
            std::fprintf(stderr, "bench_startup: %d of %d devices answered their logins within the wait\n",
                         int(loggedIn.size()), devices);
        std::printf("result devices=%d prepared_ms=%lld window_ms=%lld login_ms=%lld login_cpu_ms=%lld shown_ms=%lld idle_ms=%lld "
                    "answered=%d answered_ms=%lld longest_turn_ms=%lld longest_turn_after_idle_ms=%lld gui_cpu_shown_ms=%lld "
                    "gui_cpu_idle_ms=%lld\n",
                    devices, prepared, built, loginMs, loginCpuMs, shown, idle, int(loggedIn.size()), answered, longestTurn, longestAfterIdle, shownCpu, idleCpu);
        std::fflush(stdout);
        if (CDevManager *directory = CDevManager::existingInstance())
            directory->setShutdownWaitMs(0);
    }
    return code;
}

// Starts this program on a prepared folder and times it from the start.
bool timeSize(const QString &program, int devices, int channels, const QString &timeout)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return false;
    QProcess fill;
    fill.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    fill.start(program, {QStringLiteral("--fill"), folder.path(), QStringLiteral("--devices"),
                         QString::number(devices), QStringLiteral("--channels"), QString::number(channels)});
    if (!fill.waitForFinished(-1) || fill.exitCode() != 0) {
        std::fprintf(stderr, "bench_startup: filling the data folder failed\n");
        return false;
    }

    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    run.start(program, {QStringLiteral("--run"), folder.path(), QStringLiteral("--timeout"), timeout});
    qint64 shown = -1;
    qint64 idle = -1;
    QByteArray result;
    while (run.state() != QProcess::NotRunning || run.bytesAvailable() > 0) {
        if (!run.canReadLine() && !run.waitForReadyRead(1000) && run.state() == QProcess::NotRunning
            && !run.canReadLine())
            break;
        while (run.canReadLine()) {
            const QByteArray line = run.readLine().trimmed();
            if (line == "shown")
                shown = clock.elapsed();
            else if (line == "idle")
                idle = clock.elapsed();
            else if (line.startsWith("result"))
                result = line;
        }
    }
    run.waitForFinished(-1);
    std::printf("%5d devices: main window shown %7.2f s, idle %7.2f s after the start  [%s]\n", devices,
                shown / 1000.0, idle / 1000.0, result.constData());
    const bool ok = run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0 && shown >= 0 && idle >= 0
        && !result.isEmpty();
    if (!ok)
        std::printf("%5d devices: the run failed (exit code %d)\n", devices, run.exitCode());
    std::fflush(stdout);
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer clock;
    clock.start();
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    if (args.contains(QStringLiteral("--run")))
        return timedRun(argc, argv, clock);

    const int channels = qBound(1, option(args, QStringLiteral("--channels"), QStringLiteral("4")).toInt(), 64);
    if (args.contains(QStringLiteral("--fill"))) {
        QCoreApplication app(argc, argv);
        if (!DataFolder::prepare({args.first(), DataFolder::optionName(), option(args, QStringLiteral("--fill"), {})},
                                 nullptr))
            return 1;
        const int devices = option(args, QStringLiteral("--devices"), QStringLiteral("0")).toInt();
        return fillDataFolder(QDir::currentPath(), devices, channels) ? 0 : 1;
    }

    QCoreApplication app(argc, argv);
    const QString timeout = option(args, QStringLiteral("--timeout"), QStringLiteral("900"));
    bool ok = true;
    for (const QString &size : option(args, QStringLiteral("--devices"), QStringLiteral("0,1000,10000")).split(',')) {
        const int wanted = size.toInt();
        const int devices = qBound(0, wanted, kMostDevices);
        if (devices != wanted)
            std::printf("(%d devices asked for; the directory holds %d at most)\n", wanted, kMostDevices);
        ok = timeSize(QCoreApplication::applicationFilePath(), devices, channels, timeout) && ok;
    }
    return ok ? 0 : 1;
}

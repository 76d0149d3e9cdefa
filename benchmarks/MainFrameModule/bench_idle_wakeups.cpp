// How often the idle client wakes up: the real program over the simulated
// back end, logged in, each page shown in turn and left alone; then 64 idle
// and 64 playing live windows. A wake-up is a context switch of any thread of
// the process (/proc/self/task/*/status), counted by a watcher thread while
// the GUI thread's event loop really waits; the watcher's own are left out.
// Run: bench_idle_wakeups [--seconds 5] [--settle 2] [--devices 4] [--threads]
//   --devices  simulated encoders of 16 channels (at least 4: the 64 windows)
//   --threads  also names the threads and GUI timers that woke up, per page.
#include "CCommon.h"
#include "CDevManager.h"
#include "DeviceDBInfo.h"
#include "LoginWindow.h"
#include "MainWindow.h"
#include "MonitorWidget.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "PageStateModel.h"
#include "PageSwitcher.h"
#include "RealMonitorWidget.h"
#include "RealTimeMonitor.h"
#include "RealTimeScreen.h"
#include "SimEncoderRecord.h"
#include "SingleScreen.h"
#include "SqlLogDatabase.h"
#include "UserPasswordHash.h"
#include "Utf8Text.h"
#include "VmsResources.h"
#include "ZMessageBox.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

const int ChannelsPerDevice = 16;

QString deviceIp(int device)
{
    return QStringLiteral("192.168.%1.%2").arg(10 + device / 200).arg(20 + device % 200);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Context switches (voluntary and not) of every thread but one, by thread id.
struct Thread
{
    QByteArray name;
    qint64 switches = 0;
};

QMap<int, Thread> threadSwitches(int skipTid)
{
    QMap<int, Thread> out;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (tid.toInt() == skipTid)
            continue;
        Thread t;
        t.name = readFile(tasks.filePath(tid + QStringLiteral("/comm"))).trimmed();
        for (const QByteArray &line : readFile(tasks.filePath(tid + QStringLiteral("/status"))).split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                t.switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
        out.insert(tid.toInt(), t);
    }
    return out;
}

// Timer events the GUI thread delivers, by receiver class.
class TimerCounter : public QObject
{
public:
    QMap<QByteArray, int> byClass;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Timer)
            return QObject::eventFilter(o, e);
        QByteArray name = o->metaObject()->className();
        // A plain timer is named by what owns it and its period.
        if (auto *timer = qobject_cast<QTimer *>(o))
            name += QByteArray(" of ") + (o->parent() ? o->parent()->metaObject()->className() : "nothing")
                    + ' ' + QByteArray::number(timer->interval()) + " ms";
        ++byClass[name];
        return QObject::eventFilter(o, e);
    }
};

struct Count
{
    double perSecond = 0;
    QList<QPair<double, QByteArray>> threads;  // wake-ups a second, thread name (busiest first)
    QList<QPair<double, QByteArray>> timers;   // timer events a second, receiver class
};

// Settles, then lets the event loop wait for the period while a watcher
// thread reads the switches before and after it.
Count countIdle(int settleSeconds, int seconds)
{
    QTimer::singleShot(settleSeconds * 1000, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();

    TimerCounter timers;
    qApp->installEventFilter(&timers);
    QMap<int, Thread> before, after;
    double wallSeconds = 1;
    std::thread watcher([&] {
        const int self = int(syscall(SYS_gettid));
        QElapsedTimer clock;
        clock.start();
        before = threadSwitches(self);
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        after = threadSwitches(self);
        wallSeconds = qMax<qint64>(1, clock.elapsed()) / 1000.0;
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    QCoreApplication::exec();
    watcher.join();
    qApp->removeEventFilter(&timers);

    Count c;
    QMap<QByteArray, qint64> byName;
    qint64 total = 0;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        // A thread born during the period counts from zero.
        const qint64 n = it->switches - before.value(it.key()).switches;
        total += n;
        byName[it->name] += n;
    }
    // The quit the watcher posted woke the GUI thread once.
    c.perSecond = qMax<qint64>(0, total - 1) / wallSeconds;
    for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
        if (it.value() > 0)
            c.threads.append({it.value() / wallSeconds, it.key()});
    }
    for (auto it = timers.byClass.cbegin(); it != timers.byClass.cend(); ++it)
        c.timers.append({it.value() / wallSeconds, it.key()});
    auto busiest = [](const QPair<double, QByteArray> &a, const QPair<double, QByteArray> &b) {
        return a.first > b.first;
    };
    std::sort(c.threads.begin(), c.threads.end(), busiest);
    std::sort(c.timers.begin(), c.timers.end(), busiest);
    return c;
}

void report(const char *what, const Count &c, bool details)
{
    std::printf("%-22s %6.1f wake-ups/s\n", what, c.perSecond);
    if (!details)
        return;
    for (const auto &t : c.threads)
        std::printf("    thread %-40s %6.1f/s\n", t.second.constData(), t.first);
    for (const auto &t : c.timers)
        std::printf("    timer  %-40s %6.1f/s\n", t.second.constData(), t.first);
}

bool addUser(const QString &name, const QString &password)
{
    UserDBInfo u;
    Utf8Text::copy(u.name, name);
    Utf8Text::copy(u.password, UserPasswordHash::make(password, 1000));
    u.role = 1;
    u.right = 0x3FFF;
    return SqlLogDatabase::instance()->addUser(&u);
}

bool waitFor(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int seconds = 5;
    int settle = 2;
    bool details = false;
    int devices = 4;  // 64 channels, one for each live window
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--seconds" && i + 1 < argc)
            seconds = qMax(1, atoi(argv[++i]));
        else if (a == "--settle" && i + 1 < argc)
            settle = qMax(0, atoi(argv[++i]));
        else if (a == "--devices" && i + 1 < argc)
            devices = qMax(4, atoi(argv[++i]));
        else if (a == "--threads")
            details = true;
    }
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication app(argc, argv);
    initResources();

    // A data folder of its own with the simulated site, and the back end
    // beside this program.
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    QDir::setCurrent(dir.path());
    qputenv("VMS_LOGICMDL_DIR", QFile::encodeName(QCoreApplication::applicationDirPath()));
    {
        QByteArray site;
        for (int d = 1; d <= devices; ++d)
            site += QStringLiteral("device cam%1 encoder ip=%2 port=37777 password=pw1 channels=%3 maker=1\n")
                        .arg(d)
                        .arg(deviceIp(d))
                        .arg(ChannelsPerDevice)
                        .toUtf8();
        QFile f(dir.filePath(QStringLiteral("site.txt")));
        QFile c(dir.filePath(QStringLiteral("config.ini")));
        if (!f.open(QIODevice::WriteOnly) || !c.open(QIODevice::WriteOnly))
            return 1;
        f.write(site);
        c.write("[sim]\nsite=site.txt\n");
    }
    ZMessageBox::setAnswerHook([](const QString &text, int, const QString &, int) {
        std::printf("message: %s\n", qPrintable(text));
        return int(ZMessageBox::Ok);
    });
    if (!addUser(QStringLiteral("admin"), QStringLiteral("Adm1n-pass")))
        return 1;

    PageModules::registerAll(PageRegistry::instance());
    int code = 0;
    {
        MainWindow window;
        if (!CCommon::instance()->hasBackEnd()) {
            std::printf("no simulated back end beside the program\n");
            return 1;
        }
        // Logged in as the operator does it, through the login dialog.
        {
            LoginWindow login;
            login.setLoginPause(0);
            login.show();
            login.userEdit()->setText(QStringLiteral("admin"));
            login.passwordEdit()->setText(QStringLiteral("Adm1n-pass"));
            login.loginButton()->click();
            if (login.result() != QDialog::Accepted) {
                std::printf("the login failed\n");
                return 1;
            }
        }
        window.showMainWidget();
        window.resize(1280, 800);
        CDevManager *directory = CDevManager::existingInstance();
        directory->setShutdownWaitMs(0);
        for (int d = 1; d <= devices; ++d) {
            DeviceDBInfo info = simEncoderRecord(d, QStringLiteral("cam%1").arg(d), deviceIp(d), ChannelsPerDevice);
            info.myGroup = directory->newGroupId();
            directory->addDevice(info, true);
        }
        const bool online = waitFor(
            [directory, devices] {
                const auto all = directory->getAllDevices();
                for (int d = 1; d <= devices; ++d) {
                    if (all.value(d).loginState != 1)
                        return false;
                }
                return true;
            },
            10000 + 100 * devices);
        if (!online)
            std::printf("not every simulated device logged in\n");

        std::printf("idle wake-ups of the whole process, %d devices of %d channels, %d s a page after %d s to settle\n",
                    devices, ChannelsPerDevice, seconds, settle);
        for (int p = 0; p < PageStateModel::PageCount; ++p) {
            const auto page = PageStateModel::Page(p);
            if (p == PageStateModel::Home)
                window.pageSwitcher()->showHome();
            else if (p == PageStateModel::Emap)
                window.pageSwitcher()->showEmap();
            else if (PageStateModel::isMonitor(page))
                window.pageSwitcher()->openMonitor();  // the next monitor page
            else
                window.pageSwitcher()->openPage(p);
            QWidget *shown = window.page(page);
            if (!shown || window.pageStack()->currentWidget() != shown) {
                std::printf("%-22s not shown\n", qPrintable(PageStateModel::key(page)));
                continue;
            }
            report(qPrintable(PageStateModel::key(page)), countIdle(settle, seconds), details);
        }

        // As its title tab brings it forward.
        window.pageSwitcher()->returnPage(PageStateModel::Real1);
        auto *live = qobject_cast<RealMonitorWidget *>(window.page(PageStateModel::Real1));
        if (live && window.pageStack()->currentWidget() != live)
            std::printf("the first live page did not come forward\n");
        if (!live) {
            std::printf("the live page is a placeholder\n");
            code = 1;
        } else {
            RealTimeScreen *grid = live->body()->panel()->screen();
            grid->applySplitCount(64);
            report("64 idle windows", countIdle(settle, seconds), details);
            for (int i = 1; i <= grid->windowCount(); ++i) {
                PLAYDATA data;
                data.windowIndex = i;
                data.deviceId = (i - 1) / ChannelsPerDevice + 1;
                data.channel = (i - 1) % ChannelsPerDevice + 1;
                data.streamType = 1;
                grid->playOnWindow(grid->windowAt(i), data);
            }
            const bool playing = waitFor(
                [grid] {
                    for (int i = 1; i <= grid->windowCount(); ++i) {
                        if (!grid->windowAt(i)->isLivePlaying())
                            return false;
                    }
                    return true;
                },
                10000);
            if (!playing)
                std::printf("not every window plays\n");
            report("64 playing windows", countIdle(settle, seconds), details);
        }
    }
    ZMessageBox::setAnswerHook(nullptr);
    return code;
}

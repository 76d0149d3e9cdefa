// How often the idle client wakes up: the real program over the simulated
// back end, logged in, each page shown in turn and left alone (the face-match
// page first while the face server reports, then at rest); then 64 idle and
// 64 playing live windows. A wake-up is a voluntary context switch of any
// thread of the process (/proc/self/task/*/status: it slept and something woke
// it), counted by a watcher thread while the GUI thread's event loop really
// waits; the watcher's own are left out. The involuntary ones (a busy thread
// the scheduler set aside for another, which a loaded machine forces) are
// given beside them as preemptions, not counted as wake-ups.
// Beside them the processor time of the GUI thread and of the whole process,
// and the load average. On the X display DISPLAY names (the xcb platform, as
// the client runs), offscreen without one: painting costs wake-ups on X that
// offscreen never sees. Exits with 1 when the run went wrong (devices not
// logged in, a page not shown, no face report, windows not playing).
// Run: bench_idle_wakeups [--seconds 5] [--settle 2] [--devices 4] [--threads]
//   --devices  simulated encoders of 16 channels (at least 4: the 64 windows)
//   --threads  also names the threads and GUI timers that woke up, per page.
#include "AlarmSubscribeManage.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "DeviceDBInfo.h"
#include "LogicMdlCodes.h"
#include "LoginWindow.h"
#include "MainWindow.h"
#include "MonitorWidget.h"
#include "OpenerPlacement.h"
#include "NewRealtimeVerifyWidgetEx.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "PageStateModel.h"
#include "PageSwitcher.h"
#include "RealMonitorWidget.h"
#include "RealTimeMonitor.h"
#include "RealTimeScreen.h"
#include "SimControl.h"
#include "SimEncoderRecord.h"
#include "SimFaceBindingFile.h"
#include "SingleScreen.h"
#include "SqlLogDatabase.h"
#include "UserPasswordHash.h"
#include "Utf8Text.h"
#include "VerifyRealtimeWidget.h"
#include "VmsResources.h"
#include "WeeklySchedule.h"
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
#include <QListWidget>
#include <QTimer>

#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

const int ChannelsPerDevice = 16;
// The face server analyses the first channel of the first encoder; with the
// face-verification layout the face-match page takes its reports.
const char kFaceChannel[] = "GATE-1";
const int kVideoInput = 1;  // channel kind of the alarm subscriptions
const int kReportEveryMs = 1000;

QString deviceIp(int device)
{
    return QStringLiteral("192.168.%1.%2").arg(10 + device / 200).arg(20 + device % 200);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Context switches of every thread but one, by thread id.
struct Thread
{
    QByteArray name;
    qint64 wakeUps = 0;      // voluntary: it waited and was woken
    qint64 preemptions = 0;  // involuntary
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
            const qint64 n = line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
            if (line.startsWith("voluntary_ctxt_switches:"))
                t.wakeUps = n;
            else if (line.startsWith("nonvoluntary_ctxt_switches:"))
                t.preemptions = n;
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

double cpuMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

QByteArray loadAverage()
{
    return readFile(QStringLiteral("/proc/loadavg")).split(' ').value(0);
}

struct Count
{
    double perSecond = 0;           // wake-ups
    double preemptedPerSecond = 0;  // involuntary switches
    double wallSeconds = 0;
    double guiMsPerSecond = 0;      // processor time of the GUI thread
    double processMsPerSecond = 0;  // of every thread
    QByteArray load;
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
    const double guiBefore = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    const double processBefore = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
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
    const double guiMs = cpuMs(CLOCK_THREAD_CPUTIME_ID) - guiBefore;
    const double processMs = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - processBefore;
    watcher.join();
    qApp->removeEventFilter(&timers);

    Count c;
    c.wallSeconds = wallSeconds;
    c.guiMsPerSecond = guiMs / wallSeconds;
    c.processMsPerSecond = processMs / wallSeconds;
    c.load = loadAverage();
    QMap<QByteArray, qint64> byName;
    qint64 total = 0, preempted = 0;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        // A thread born during the period counts from zero.
        const Thread was = before.value(it.key());
        const qint64 n = it->wakeUps - was.wakeUps;
        total += n;
        preempted += it->preemptions - was.preemptions;
        byName[it->name] += n;
    }
    // The quit the watcher posted woke the GUI thread once.
    c.perSecond = qMax<qint64>(0, total - 1) / wallSeconds;
    c.preemptedPerSecond = preempted / wallSeconds;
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
    std::printf("%-24s %6.1f wake-ups/s (+%4.1f preempted)   GUI thread %6.2f ms/s   process %6.2f ms/s   (%.1f s, "
                "load %s)\n",
                what, c.perSecond, c.preemptedPerSecond, c.guiMsPerSecond, c.processMsPerSecond, c.wallSeconds,
                c.load.constData());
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
    // The road the client takes: its windows on the X display when there is one.
    const QByteArray display = qgetenv("DISPLAY");
    qputenv("QT_QPA_PLATFORM", display.isEmpty() ? "offscreen" : "xcb");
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
        QByteArray site = "option face-bindings=face-bindings.dat\n"
                          "face-server faces ip=192.168.250.60 port=8091 password=face123 latency=20ms\n"
                          "face-library faces staff name=Staff\n"
                          "face-person faces staff p1 name=\"Ann Lee\" address=\"1 Main St\"\n"
                          "face-person faces staff p2 name=\"Bo Chen\"\n"
                          "face-person faces staff p3 name=\"Cai Wen\"\n";
        site += QStringLiteral("face-channel faces %1 ip=%2 port=37777 channel=1\n")
                    .arg(QLatin1String(kFaceChannel), deviceIp(1))
                    .toUtf8();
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
        c.write("[sim]\nsite=site.txt\n[system]\nsyslayout=2\n");
        // The face server analyses the channel already, as after an earlier run.
        SimFaceBindingFile::Entry analysed;
        analysed.serverKey = QStringLiteral("faces");
        analysed.binding.code = QLatin1String(kFaceChannel);
        analysed.binding.address = deviceIp(1);
        analysed.binding.port = 37777;
        analysed.binding.channel = 1;
        analysed.binding.sourceType = 2;
        analysed.binding.libraries = QStringList{QStringLiteral("staff")};
        analysed.binding.analysing = true;
        if (!SimFaceBindingFile::write(dir.filePath(QStringLiteral("face-bindings.dat")), {analysed}))
            return 1;
    }
    std::printf("platform %s%s\n", qgetenv("QT_QPA_PLATFORM").constData(),
                display.isEmpty() ? "" : qPrintable(QStringLiteral(" on display ") + QString::fromLocal8Bit(display)));
    ZMessageBox::setAnswerHook([](const QString &text, int, const QString &, int) {
        std::printf("message: %s\n", qPrintable(text));
        return int(ZMessageBox::Ok);
    });
    if (!addUser(QStringLiteral("admin"), QStringLiteral("Adm1n-pass")))
        return 1;

    PageModules::registerAll(PageRegistry::instance());
    OpenerPlacement::install(); // as the program installs it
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
        if (!online) {
            std::printf("FAILED: not every simulated device logged in\n");
            code = 1;
        }
        SimControl *sim = SimControl::latest();
        if (!sim) {
            std::printf("FAILED: the simulated back end is not the one this program steers\n");
            return 1;
        }
        // The face reports of the analysed channel pass the alarm subscription.
        QMap<int, AlarmParameterRecord> faceAlarms;
        for (int type : {int(AlarmType::FaceCapture), int(AlarmType::FaceCompare)})
            faceAlarms.insert(type, AlarmParameterRecord{type, WeeklySchedule::allArmed()});
        if (!AlarmSubscribeManage::instance()->setSubscription(directory->getAllDevices().value(1).myGroup, 1, 1,
                                                                kVideoInput, 1, faceAlarms)) {
            std::printf("FAILED: the face alarms could not be subscribed\n");
            code = 1;
        }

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
                std::printf("FAILED: %s not shown\n", qPrintable(PageStateModel::key(page)));
                code = 1;
                continue;
            }
            if (p == PageStateModel::VerifyRealtime) {
                // Hits arriving, then at rest: what runs once the reports stop.
                auto *faces = qobject_cast<VerifyRealtimeWidget *>(shown);
                QListWidget *hits = faces ? faces->content()->hitList() : nullptr;
                if (!hits || !faces->content()->isListening()) {
                    std::printf("FAILED: the face-match page does not take face reports\n");
                    code = 1;
                    continue;
                }
                sim->setFaceReports(true, kReportEveryMs);
                const int before = hits->count();
                report("VerifyRealtime, reports", countIdle(settle, seconds), details);
                sim->setFaceReports(false);
                const int arrived = hits->count() - before;
                std::printf("    %d hits arrived\n", arrived);
                if (arrived <= 0) {
                    std::printf("FAILED: no face report reached the face-match page\n");
                    code = 1;
                }
                report("VerifyRealtime, at rest", countIdle(settle, seconds), details);
                continue;
            }
            report(qPrintable(PageStateModel::key(page)), countIdle(settle, seconds), details);
        }

        // As its title tab brings it forward.
        window.pageSwitcher()->returnPage(PageStateModel::Real1);
        auto *live = qobject_cast<RealMonitorWidget *>(window.page(PageStateModel::Real1));
        if (live && window.pageStack()->currentWidget() != live) {
            std::printf("FAILED: the first live page did not come forward\n");
            code = 1;
        }
        if (!live) {
            std::printf("FAILED: the live page is a placeholder\n");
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
            if (!playing) {
                std::printf("FAILED: not every window plays\n");
                code = 1;
            }
            report("64 playing windows", countIdle(settle, seconds), details);
        }
    }
    ZMessageBox::setAnswerHook(nullptr);
    return code;
}

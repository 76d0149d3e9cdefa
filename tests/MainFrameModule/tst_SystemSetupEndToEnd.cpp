// The administrator's road through the configuration archive, headless, over
// the simulated back end the program loads: on one installation the devices
// and users are exported with a passphrase from the set-up page; on a second
// one, with its own key, the archive is imported with that passphrase, the
// restart is requested, and after it the imported users log in and the
// device's re-sealed password logs it in to the simulated back end. The set-up
// page's other requests reach the back end and the title bar.
#include "LoginTestSupport.h"

#include "AlarmStatisticsSource.h"
#include "BasicDeviceWidget.h"
#include "CDevManager.h"
#include "ConfigKinds.h"
#include "DEVICENOTICE.h"
#include "EventBatchWriter.h"
#include "EventCenterWidget.h"
#include "ExportConfigWidget.h"
#include "LogicMdlCodes.h"
#include "MainWindow.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "SimControl.h"
#include "SingleInstance.h"
#include "SqlDeviceDatabase.h"
#include "SqlEventDatabase.h"
#include "StoreThreadGate.h"
#include "SystemSetupTabWidget.h"
#include "TabWidget.h"
#include "TitleWidget.h"
#include "VmsResources.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSqlQuery>

#include <unistd.h>

#include <atomic>
#include <limits>
#include <memory>

namespace {
const int kWait = kBackEndWaitMs;
const char kSite[] = "option timeout=300ms\n"
                     "device gate encoder ip=192.168.10.21 port=37777 password=pw1 channels=4 latency=20ms\n";
const char kPassphrase[] = "two sites, one passphrase";

// The alarm times of a store file.
QStringList alarmTimesIn(const QString &file)
{
    QStringList out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("e2e_alarms"));
        db.setDatabaseName(file);
        QSqlQuery q(db);
        if (db.open() && q.exec(QStringLiteral("select alarmtime from table_alarm order by alarmtime")))
            while (q.next())
                out << q.value(0).toString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("e2e_alarms"));
    return out;
}

QString burstTime(int n)
{
    return QStringLiteral("2026-05-01 %1:%2:%3")
        .arg(n / 3600, 2, 10, QLatin1Char('0'))
        .arg(n / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(n % 60, 2, 10, QLatin1Char('0'));
}

// A motion alarm of the gate as the message centre hands it on.
void dispatchAlarm(EventCenterWidget *centre, int n)
{
    auto *notice = new DEVICENOTICE;
    notice->code = LogicCode::ItemAlarm;
    notice->subCode = AlarmType::MotionDetect;
    notice->result = 1;
    notice->deviceId = QStringLiteral("1");
    notice->channel = 1;
    notice->timeText = burstTime(n);
    notice->AddRef();
    centre->dispatchMessage(notice);
    notice->Release();
}
}

class tst_SystemSetupEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void devicesAndUsersMoveToASecondInstallation();
    void alarmsWaitingAtAnImportGoToTheImportedStore();
    void setupRequestsReachBackEndAndTitleBar();

private:
    // A fresh installation's data folder as the working directory.
    void enterInstallation();
    bool logIn(const QString &name, const QString &password);
    void closeWindow();
    // The set-up page's archive dialog, opened by the tab bar's button.
    ExportConfigWidget *openArchiveDialog(const QString &button);

    std::unique_ptr<LoginFixture> m_fx;
    QPointer<MainWindow> m_window;
    QTemporaryDir m_outside;
};

void tst_SystemSetupEndToEnd::initTestCase()
{
    initResources();
    PageModules::registerAll(PageRegistry::instance());
    ExportConfigWidget::setPassphraseHook([](bool) { return QString::fromLatin1(kPassphrase); });
}

void tst_SystemSetupEndToEnd::cleanupTestCase()
{
    ExportConfigWidget::setPassphraseHook(nullptr);
    closeWindow();
    m_fx.reset();
}

void tst_SystemSetupEndToEnd::enterInstallation()
{
    closeWindow();
    m_fx.reset();
    m_fx.reset(new LoginFixture);
    m_fx->answer = ZMessageBox::Yes;
    LoginFixture::useBackEndBesideTest();
    m_fx->writeSimulatedSite(kSite);
}

bool tst_SystemSetupEndToEnd::logIn(const QString &name, const QString &password)
{
    m_window = LoginFixture::showThroughLogin(name, password);
    return m_window;
}

void tst_SystemSetupEndToEnd::closeWindow()
{
    delete m_window.data();
    // As a new process would: every store is opened again from the disk.
    CDevManager::deleteInstance();
    SqlDeviceDatabase::release();
    SqlLogDatabase::release();
}

ExportConfigWidget *tst_SystemSetupEndToEnd::openArchiveDialog(const QString &button)
{
    m_window->showBasicSetupDlg();
    auto *page = qobject_cast<SystemSetupTabWidget *>(m_window->page(PageStateModel::BasicManage));
    if (!page)
        return nullptr;
    for (QPushButton *b : page->tabs()->findChildren<QPushButton *>()) {
        if (b->text() == button && b->isVisible())
            QTest::mouseClick(b, Qt::LeftButton);
    }
    return page->archiveDialog()->isVisible() ? page->archiveDialog() : nullptr;
}

void tst_SystemSetupEndToEnd::devicesAndUsersMoveToASecondInstallation()
{
    const QString archive = m_outside.filePath(QStringLiteral("site"));

    // The first installation: a logged-in device and its administrator.
    enterInstallation();
    QVERIFY(m_fx->addUser(QStringLiteral("admin"), QStringLiteral("Adm1n-pass")) > 0);
    QVERIFY2(logIn(QStringLiteral("admin"), QStringLiteral("Adm1n-pass")), qPrintable(m_fx->messages.join('|')));
    QVERIFY(LoginFixture::addLoggedIn(
        LoginFixture::siteEncoder(1, QStringLiteral("gate"), QStringLiteral("192.168.10.21"), 4, QStringLiteral("pw1")),
        kWait));

    ExportConfigWidget *dialog = openArchiveDialog(QStringLiteral("export"));
    QVERIFY(dialog);
    QCOMPARE(dialog->mode(), int(ExportConfigWidget::ExportMode));
    dialog->choosePath(archive);
    dialog->kindBox(ConfigKinds::Devices)->click();
    dialog->kindBox(ConfigKinds::User)->click();
    QTest::mouseClick(dialog->exportButton(), Qt::LeftButton);
    QCOMPARE(m_fx->messages.last(), QStringLiteral("export successfully!"));
    QVERIFY(QFileInfo::exists(archive + QStringLiteral(".cfg")));

    // The second installation, its own key and its own administrator.
    enterInstallation();
    // The running client's marker, made as the program makes it: the key file
    // lies in the fixture's folder, but the system key made from it can meet
    // a segment some killed program left on the machine, which this road clears.
    SingleInstance running;
    QCOMPARE(running.start(), SingleInstance::Started);
    QVERIFY(m_fx->addUser(QStringLiteral("keeper"), QStringLiteral("Keep3r-pass")) > 0);
    QVERIFY(logIn(QStringLiteral("keeper"), QStringLiteral("Keep3r-pass")));
    QVERIFY(CDevManager::existingInstance()->getAllDevices().isEmpty());

    dialog = openArchiveDialog(QStringLiteral("import"));
    QVERIFY(dialog);
    dialog->choosePath(archive + QStringLiteral(".cfg"));
    QVERIFY(dialog->kindBox(ConfigKinds::Devices)->isChecked());
    QVERIFY(dialog->kindBox(ConfigKinds::User)->isChecked());
    QVERIFY(!dialog->kindBox(ConfigKinds::TvWall)->isEnabled());
    QVERIFY(!AlarmStatisticsSource::isConfigImported());
    QSignalSpy reboot(dialog, &ExportConfigWidget::restartRequested);
    QSignalSpy logout(m_window.data(), &MainWindow::MainWidgetLogout);
    QTest::mouseClick(dialog->importButton(), Qt::LeftButton);
    QCOMPARE(reboot.count(), 1);
    QCOMPARE(logout.count(), 1);
    QCOMPARE(SingleInstance::readMarker(), QByteArray("BBB"));
    // Until the restart the home page's chart stays as it was.
    QVERIFY(AlarmStatisticsSource::isConfigImported());
    QVERIFY2(m_fx->messages.filter(QStringLiteral("admin")).size() == 1, qPrintable(m_fx->messages.join('|')));

    // After the restart: the archive's users, and the device logs in.
    closeWindow();
    QVERIFY(!SqlLogDatabase::instance()->verifyLogin(QStringLiteral("keeper"), QStringLiteral("Keep3r-pass")));
    QVERIFY(logIn(QStringLiteral("admin"), QStringLiteral("Adm1n-pass")));
    CDevManager *devices = CDevManager::existingInstance();
    QCOMPARE(devices->getAllDevices().value(1).name, QStringLiteral("gate"));
    QTRY_COMPARE_WITH_TIMEOUT(devices->getAllDevices().value(1).loginState, 1, kWait);
}

// Alarms the event centre has not stored when an import of the alarm events
// is confirmed belong to this installation: the batch being written ends in
// the old store (replaced as a whole), the rest goes to the imported one
// after the swap, none is lost and none is in both.
void tst_SystemSetupEndToEnd::alarmsWaitingAtAnImportGoToTheImportedStore()
{
    const QString archive = m_outside.filePath(QStringLiteral("alarms"));
    enterInstallation();
    QVERIFY(m_fx->addUser(QStringLiteral("admin"), QStringLiteral("Adm1n-pass")) > 0);
    QVERIFY(logIn(QStringLiteral("admin"), QStringLiteral("Adm1n-pass")));
    ExportConfigWidget *dialog = openArchiveDialog(QStringLiteral("export"));
    QVERIFY(dialog);
    dialog->choosePath(archive);
    dialog->kindBox(ConfigKinds::AlarmEvent)->click();
    QTest::mouseClick(dialog->exportButton(), Qt::LeftButton);
    QCOMPARE(m_fx->messages.last(), QStringLiteral("export successfully!"));

    enterInstallation();
    SingleInstance running;
    QCOMPARE(running.start(), SingleInstance::Started);
    QVERIFY(m_fx->addUser(QStringLiteral("keeper"), QStringLiteral("Keep3r-pass")) > 0);
    QVERIFY(logIn(QStringLiteral("keeper"), QStringLiteral("Keep3r-pass")));
    auto *centre = qobject_cast<EventCenterWidget *>(m_window->page(PageStateModel::EventCenter));
    QVERIFY(centre && centre->writer());
    // Drained by hand only.
    centre->drainTimer()->setInterval(std::numeric_limits<int>::max());
    centre->drainTimer()->stop();
    // The old file under a second name, read after the import replaced it.
    const QString oldFile = m_outside.filePath(QStringLiteral("old-alarms.db"));
    QFile::remove(oldFile);
    QCOMPARE(::link("db_alarm.db", QFile::encodeName(oldFile).constData()), 0);

    // The writer's thread holds the first batch, taken and with the store
    // open, until the import asks for the store: that batch is being written
    // when the import begins, and the alarms after it wait.
    StoreThreadGate &gate = SqlEventDatabase::threadGate();
    std::atomic<bool> first{true};
    QSemaphore taken;
    gate.setOpenHook([&](const QSqlDatabase &) {
        // The writer's thread, as it names itself.
        if (QThread::currentThread()->objectName() != QLatin1String("event batches") || !first.exchange(false))
            return;
        taken.release();
        QDeadlineTimer bound(kWait);
        while (!gate.isClosing() && !bound.hasExpired())
            QThread::msleep(5);
    });
    const auto letGo = qScopeGuard([&gate] { gate.setOpenHook(nullptr); });
    const int writing = 3000;
    const int waiting = 1000;
    for (int n = 0; n < writing; ++n)
        dispatchAlarm(centre, n);
    centre->onSlotTimerRunning();
    QVERIFY(taken.tryAcquire(1, kWait));
    QCOMPARE(centre->queue().pendingCount(), 0);
    for (int n = writing; n < writing + waiting; ++n)
        dispatchAlarm(centre, n);

    dialog = openArchiveDialog(QStringLiteral("import"));
    QVERIFY(dialog);
    dialog->choosePath(archive + QStringLiteral(".cfg"));
    QVERIFY(dialog->kindBox(ConfigKinds::AlarmEvent)->isChecked());
    QSignalSpy reboot(dialog, &ExportConfigWidget::restartRequested);
    QTest::mouseClick(dialog->importButton(), Qt::LeftButton);
    QCOMPARE(reboot.count(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!centre->writer()->isDraining(), 60000);
    // The window goes as at the restart: what still waits is stored.
    closeWindow();

    QStringList all = alarmTimesIn(oldFile) + alarmTimesIn(QStringLiteral("db_alarm.db"));
    std::sort(all.begin(), all.end());
    QStringList expected;
    for (int n = 0; n < writing + waiting; ++n)
        expected << burstTime(n);
    QCOMPARE(all, expected);
    // The batch under way at the import in the old file, not one of those
    // waiting then: they went to the imported store.
    QCOMPARE(alarmTimesIn(oldFile), expected.mid(0, writing));
    QCOMPARE(alarmTimesIn(QStringLiteral("db_alarm.db")), expected.mid(writing));
}

void tst_SystemSetupEndToEnd::setupRequestsReachBackEndAndTitleBar()
{
    enterInstallation();
    QVERIFY(m_fx->addUser(QStringLiteral("admin"), QStringLiteral("Adm1n-pass")) > 0);
    QVERIFY2(logIn(QStringLiteral("admin"), QStringLiteral("Adm1n-pass")), qPrintable(m_fx->messages.join('|')));
    QVERIFY(LoginFixture::addLoggedIn(
        LoginFixture::siteEncoder(1, QStringLiteral("gate"), QStringLiteral("192.168.10.21"), 4, QStringLiteral("pw1")),
        kWait));
    SimControl *sim = SimControl::latest();
    QVERIFY(sim);

    m_window->showBasicSetupDlg();
    auto *page = qobject_cast<SystemSetupTabWidget *>(m_window->page(PageStateModel::BasicManage));
    QVERIFY(page);
    QVERIFY(sim->requests(LogicCode::SyncDeviceTime).isEmpty());
    QTest::mouseClick(page->basicPage()->synchroButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(sim->requests(LogicCode::SyncDeviceTime).size(), 1, kWait);

    TitleWidget *title = m_window->titleWidget();
    QVERIFY(title->openTabs().contains(PageStateModel::BasicManage));
    emit page->basicSettingsCancelled();
    QTRY_VERIFY(!title->openTabs().contains(PageStateModel::BasicManage));
    closeWindow();
}

QTEST_MAIN(tst_SystemSetupEndToEnd)
#include "tst_SystemSetupEndToEnd.moc"

// The operator's road through the face-server pages, headless, over the
// simulated back end the program loads: in the resource window a face
// server is added and logged in, a camera channel is bound to one of its
// libraries in "Compare Manage" and the simulated server analyses it; when
// the camera's device logs in again, its binding is sent again. A channel the
// server reports itself keeps its libraries across a restart.
#include "LoginTestSupport.h"

#include "CDevManager.h"
#include "CheckBoxItemWidget.h"
#include "CompareManageWidget.h"
#include "DeviceManage.h"
#include "DeviceManageLeftWidget.h"
#include "DeviceTree.h"
#include "FaceCompareDataManager.h"
#include "LinkedLibraryButton.h"
#include "LoginWindow.h"
#include "MainWindow.h"
#include "NewVerifyServerWidget.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "PageSwitcher.h"
#include "ResourceManege.h"
#include "RightConfigWidget.h"
#include "SimControl.h"
#include "SourceInTypeButton.h"
#include "SqlVerifyServDatabase.h"
#include "TabMenuWidget.h"
#include "TabWidget.h"
#include "VerifyServerManagerWidget.h"
#include "VmsResources.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

#include <memory>

namespace {
const int kWait = kBackEndWaitMs;
const int kRelogin = kBackEndWaitMs;  // the directory retries offline devices every few seconds
}

class tst_FaceServerEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cameraBoundToAFaceLibraryIsAnalysed();
    void videoChannelKeepsItsLibrariesAfterARestart();

private:
    bool logIn();
    int analysing(SimControl *sim) const;
    QStringList storedLibraries(int channel) const;
    static int videoRow(RightConfigWidget *config);

    std::unique_ptr<LoginFixture> m_fx;
    QPointer<MainWindow> m_window;
};

void tst_FaceServerEndToEnd::initTestCase()
{
    initResources();
    PageModules::registerAll(PageRegistry::instance());
    m_fx.reset(new LoginFixture);
    QVERIFY(m_fx->dir.isValid());
    LoginFixture::useBackEndBesideTest();
    m_fx->writeSimulatedSite("option timeout=300ms\n"
                             "device gate encoder ip=192.168.10.21 port=37777 password=pw1 channels=4 latency=20ms\n"
                             "face-server faces ip=192.168.10.60 port=8091 password=face123 latency=20ms\n"
                             "face-library faces staff name=Staff\n"
                             "face-library faces visitors name=Visitors\n"
                             "face-channel faces GATE-3 ip=192.168.10.21 port=37777 channel=3\n");
}

void tst_FaceServerEndToEnd::cleanupTestCase()
{
    delete m_window.data();
    m_fx.reset();
}

bool tst_FaceServerEndToEnd::logIn()
{
    if (m_fx->addUser(QStringLiteral("admin"), QStringLiteral("Adm1n-pass")) == 0)
        return false;
    m_window = LoginFixture::showThroughLogin(QStringLiteral("admin"), QStringLiteral("Adm1n-pass"));
    return m_window;
}

int tst_FaceServerEndToEnd::analysing(SimControl *sim) const
{
    int n = 0;
    for (const SimFaceBinding &b : sim->faceBindings(QStringLiteral("faces")))
        n += b.analysing ? 1 : 0;
    return n;
}

void tst_FaceServerEndToEnd::cameraBoundToAFaceLibraryIsAnalysed()
{
    QVERIFY2(logIn(), qPrintable(m_fx->messages.join('|')));
    SimControl *sim = SimControl::latest();
    QVERIFY(sim);

    // The camera's device, with a group of its own.
    CDevManager *devices = CDevManager::existingInstance();
    const DeviceDBInfo gate = LoginFixture::siteEncoder(1, QStringLiteral("gate"), QStringLiteral("192.168.10.21"), 4,
                                                        QStringLiteral("pw1"));
    QVERIFY(LoginFixture::addLoggedIn(gate, kWait));

    // The face server, added on the device tab's "VerifyServer" page.
    m_window->showResourceManage();
    auto *resources = qobject_cast<ResourceManege *>(m_window->page(PageStateModel::ResManage));
    QVERIFY(resources);
    emit resources->deviceManage()->menu()->verifyServerClicked();
    auto *servers = qobject_cast<VerifyServerManagerWidget *>(resources->deviceManage()->verifyServerPage());
    QVERIFY2(servers, "the face-server page is still a placeholder");
    QTest::mouseClick(servers->addButton(), Qt::LeftButton);
    NewVerifyServerWidget *dialog = servers->dialog();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->portEdit()->text(), QStringLiteral("8091"));
    QTest::keyClicks(dialog->nameEdit(), QStringLiteral("Faces"));
    QTest::keyClicks(dialog->ipEdit(), QStringLiteral("192.168.10.60"));
    QTest::keyClicks(dialog->userEdit(), QStringLiteral("admin"));
    QTest::keyClicks(dialog->passwordEdit(), QStringLiteral("face123"));
    QTest::mouseClick(dialog->loginButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(dialog->resultLabel()->text(), QStringLiteral("Ok!"), kWait);
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    QVERIFY2(!dialog->isVisible(), qPrintable(m_fx->messages.join('|')));
    QCOMPARE(servers->table()->rowCount(), 1);
    QCOMPARE(servers->table()->item(0, VerifyServerManagerWidget::StatusColumn)->text(), QStringLiteral("online"));

    // "Compare Manage": the server's libraries, a camera channel bound to one.
    const int compareTab = 3;
    resources->tabWidget()->setCurrentIndex(compareTab);
    auto *compare = qobject_cast<CompareManageWidget *>(resources->tabWidget()->currentWidget());
    QVERIFY2(compare, "the compare tab is still a placeholder");
    RightConfigWidget *config = compare->config();
    QTRY_COMPARE_WITH_TIMEOUT(compare->serverMenu()->count(), 1, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(config->currentServer().handle > 0 && !config->isWaiting(), kWait);
    config->tree()->setChannelChecked(1, 2, 1, true);
    QTest::mouseClick(config->addButton(), Qt::LeftButton);
    QCOMPARE(config->rowCount(), 2);  // after the server's own channel
    LinkedLibraryButton *libraries = config->rowLibraries(1);
    QCheckBox *staff = libraries->boxOf(QStringLiteral("staff"));
    QVERIFY(staff);
    staff->click();
    QTRY_COMPARE_WITH_TIMEOUT(analysing(sim), 1, kWait);
    const QList<SimFaceBinding> bound = sim->faceBindings(QStringLiteral("faces"));
    QCOMPARE(bound[0].address, gate.ip);
    QCOMPARE(bound[0].channel, 2);
    QCOMPARE(bound[0].libraries, QStringList{QStringLiteral("staff")});

    // The device drops off and logs in again: its binding goes to the
    // server once more.
    const int before = sim->requests(LogicCode::AddDevToFaceServer).size();
    const int started = sim->requests(LogicCode::StartFaceServerAnalyze).size();
    // Watched as it happens: on a busy machine the next login may come back
    // before a look at the device's state could see it offline.
    bool wentOffline = false;
    const QMetaObject::Connection offline =
        connect(devices, &CDevManager::signalChannelStateChange, this,
                [&wentOffline](int deviceId, int, E_CHANNEL_STATE state) {
                    wentOffline = wentOffline || (deviceId == 1 && state == CHANNEL_STATE_OFFLINE);
                });
    QVERIFY(sim->fireAlarm(QStringLiteral("gate"), AlarmType::DeviceOffline));
    QTRY_VERIFY_WITH_TIMEOUT(wentOffline, kRelogin);
    disconnect(offline);
    QTRY_COMPARE_WITH_TIMEOUT(devices->getAllDevices().value(1).loginState, 1, kRelogin);
    QTRY_VERIFY_WITH_TIMEOUT(sim->requests(LogicCode::AddDevToFaceServer).size() == before + 1, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(sim->requests(LogicCode::StartFaceServerAnalyze).size(), started + 1, kWait);
    QCOMPARE(analysing(sim), 1);
    QVERIFY2(m_fx->messages.isEmpty(), qPrintable(m_fx->messages.join('|')));
}

// A channel the server reports itself, bound to both libraries, keeps them
// when the program starts again over the same stores and server; the
// header's free channels follow the server's analysis.
void tst_FaceServerEndToEnd::videoChannelKeepsItsLibrariesAfterARestart()
{
    QVERIFY(m_window);
    SimControl *sim = SimControl::latest();
    QVERIFY(sim);
    auto *resources = qobject_cast<ResourceManege *>(m_window->page(PageStateModel::ResManage));
    auto *compare = qobject_cast<CompareManageWidget *>(resources->tabWidget()->currentWidget());
    QVERIFY(compare);
    RightConfigWidget *config = compare->config();
    const int video = videoRow(config);
    QVERIFY(video >= 0);
    QCOMPARE(config->rowItem(video)->binding().channel, 3);
    const QString oneBusy = QStringLiteral("free: 15/16");
    QTRY_VERIFY_WITH_TIMEOUT(config->analysisLabel()->text().contains(oneBusy), kWait);

    config->rowLibraries(video)->boxOf(QStringLiteral("staff"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(analysing(sim), 2, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(config->analysisLabel()->text().contains(QStringLiteral("free: 14/16")), kWait);
    config->rowLibraries(video)->boxOf(QStringLiteral("visitors"))->click();
    const QStringList both{QStringLiteral("staff"), QStringLiteral("visitors")};
    QTRY_COMPARE_WITH_TIMEOUT(sim->faceBindings(QStringLiteral("faces")).value(1).libraries, both, kWait);
    QCOMPARE(storedLibraries(3), both);

    // The program starts again: a new manager logs the server in, a new page
    // reads the store and the server.
    FaceCompareDataManager manager;
    manager.loginServer(QStringLiteral("192.168.10.60"), 8091, QStringLiteral("admin"), QStringLiteral("face123"));
    CompareManageWidget again(nullptr, &manager);
    RightConfigWidget *reloaded = again.config();
    QTRY_VERIFY_WITH_TIMEOUT(reloaded->currentServer().handle > 0 && !reloaded->isWaiting(), kWait);
    const int row = videoRow(reloaded);
    QVERIFY(row >= 0);
    LinkedLibraryButton *libraries = reloaded->rowLibraries(row);
    QVERIFY(libraries->boxOf(QStringLiteral("staff"))->isChecked());
    QVERIFY(libraries->boxOf(QStringLiteral("visitors"))->isChecked());
    QCOMPARE(storedLibraries(3), both);
    QCOMPARE(analysing(sim), 2);
    QTRY_VERIFY_WITH_TIMEOUT(reloaded->analysisLabel()->text().contains(QStringLiteral("free: 14/16")), kWait);
    QVERIFY2(m_fx->messages.isEmpty(), qPrintable(m_fx->messages.join('|')));
}

int tst_FaceServerEndToEnd::videoRow(RightConfigWidget *config)
{
    for (int row = 0; row < config->rowCount(); ++row) {
        if (config->rowSource(row)->source() == SourceInTypeButton::Video)
            return row;
    }
    return -1;
}

QStringList tst_FaceServerEndToEnd::storedLibraries(int channel) const
{
    VerifyChannelInfo *rows = nullptr;
    int count = 0;
    SqlVerifyServDatabase::instance()->queryVerifyChannels(VerifyChannelInfo(), &rows, &count);
    QStringList out;
    for (int i = 0; i < count; ++i) {
        if (rows[i].channel != channel)
            continue;
        for (const VerifyLibraryInfo &l : rows[i].libraries)
            out << QString::fromUtf8(l.id);
    }
    SqlVerifyServDatabase::instance()->freeVerifyChannels(rows, count);
    return out;
}

QTEST_MAIN(tst_FaceServerEndToEnd)
#include "tst_FaceServerEndToEnd.moc"

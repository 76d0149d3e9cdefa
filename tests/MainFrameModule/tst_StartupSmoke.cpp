// The main window built as start-up builds it after a login, over the
// simulated back end loaded from the program folder.
#include "LoginTestSupport.h"

#include "AlarmSubscribeUI.h"
#include "CDevManager.h"
#include "DeviceManage.h"
#include "Encoder.h"
#include "FeaturePlaceholder.h"
#include "MainWindow.h"
#include "OnlineDeviceTable.h"
#include "OnlineDeviceWidget.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "PlaceholderPage.h"
#include "PlanConfigTable.h"
#include "ResourceManege.h"
#include "SimEncoderRecord.h"
#include "VmsResources.h"

#include <QSignalSpy>

// A single long test, because each check builds on the state that the same window has reached by
// then.
class tst_StartupSmoke : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        initResources();
        // Done before any window exists, as the test expects the registered pages in place of
        // PlaceholderPage.
        PageModules::registerAll(PageRegistry::instance());
    }
    void resourcePageFindsAndLogsInSimulatedDevices();
};

void tst_StartupSmoke::resourcePageFindsAndLogsInSimulatedDevices()
{
    LoginFixture fx;
    QVERIFY(fx.dir.isValid());
    // The back end is chosen and the site file written before MainWindow is made, since a back end
    // must be loaded by the time its constructor returns.
    LoginFixture::useBackEndBesideTest();
    // The site has two encoders with the same port and password. cam1, with 4 channels, is added
    // and logged in further down; cam2 only has to turn up in the search. The short times keep the
    // search quick.
    fx.writeSimulatedSite("option search-latency=100ms timeout=300ms\n"
                          "device cam1 encoder ip=192.168.10.10 port=37777 password=pw1 channels=4 maker=1\n"
                          "device cam2 encoder ip=192.168.10.9 port=37777 password=pw1 maker=1\n");
    QVERIFY(fx.addUser(QStringLiteral("admin"), QStringLiteral("Adm1n-pass")) > 0);

    // Made on the heap so that the test can destroy it before its last checks, which look at what
    // the window leaves behind.
    auto *window = new MainWindow;
    QVERIFY(CCommon::instance()->hasBackEnd());
    // Sets the user directly, as no login dialog runs here; this comes before the main widget is
    // shown.
    CCommon::instance()->SetCurrentUser(QStringLiteral("admin"), QString(), -1);
    window->showMainWidget();
    // existingInstance() only looks and creates nothing, so a null here would mean that the window
    // had not brought up the device manager.
    CDevManager *devices = CDevManager::existingInstance();
    QVERIFY(devices);
    // No waiting at shut-down, which comes with the deletion of the window at the end.
    devices->setShutdownWaitMs(0);

    // The cast gives null for any other page type, a placeholder included, and the page is used
    // through this pointer later on.
    auto *resources = qobject_cast<ResourceManege *>(window->page(PageStateModel::ResManage));
    QVERIFY2(resources, "the resource page is still a placeholder");
    QVERIFY(!qobject_cast<PlaceholderPage *>(window->page(PageStateModel::ResManage)));
    QVERIFY2(!qobject_cast<PlaceholderPage *>(window->page(PageStateModel::UserManage)),
             "the user-management page is still a placeholder");
    QVERIFY2(!qobject_cast<PlaceholderPage *>(window->page(PageStateModel::SlaveManage)),
             "the sub-station page is still a placeholder");
    QVERIFY2(!qobject_cast<PlaceholderPage *>(window->page(PageStateModel::BasicManage)),
             "the system set-up page is still a placeholder");
    QVERIFY2(!qobject_cast<PlaceholderPage *>(window->page(PageStateModel::VersionManage)),
             "the version page is still a placeholder");
    QVERIFY2(!qobject_cast<PlaceholderPage *>(window->page(PageStateModel::EventCenter)),
             "the event centre is still a placeholder");
    QVERIFY2(!qobject_cast<PlaceholderPage *>(window->page(PageStateModel::EventPro)),
             "the event-processing window is still a placeholder");
    QVERIFY2(!qobject_cast<PlaceholderPage *>(window->page(PageStateModel::Profile)),
             "the person-library page is still a placeholder");
    QVERIFY2(!qobject_cast<PlaceholderPage *>(window->page(PageStateModel::VistorSys)),
             "the visitor desk is still a placeholder");
    QVERIFY2(!qobject_cast<PlaceholderPage *>(window->page(PageStateModel::ConfigSet)),
             "the plan configuration page is still a placeholder");
    QVERIFY2(!qobject_cast<PlaceholderPage *>(window->page(PageStateModel::Emap)),
             "the map page is still a placeholder");
    // Its "Event Plan" and "AlarmSubscribe" tabs carry their pages.
    QVERIFY2(window->page(PageStateModel::ConfigSet)->findChild<PlanConfigTable *>(),
             "the Event Plan tab is still a notice");
    QVERIFY2(window->page(PageStateModel::ConfigSet)->findChild<AlarmSubscribeUI *>(),
             "the AlarmSubscribe tab is still a notice");
    // The playback page's "Device record" tab carries the download window.
    window->showPlayback();
    // The download window is looked up by its object name as a plain QWidget, so the test does not
    // depend on its class. showPlayback() has to come first.
    QVERIFY2(window->page(PageStateModel::PlayBack)->findChild<QWidget *>(QStringLiteral("videoDownload")),
             "the Device record tab is still a placeholder");
    QVERIFY2(!qobject_cast<PlaceholderPage *>(window->page(PageStateModel::VerifyRealtime)),
             "the face-match page is still a placeholder");
    QVERIFY2(!qobject_cast<PlaceholderPage *>(window->page(PageStateModel::VerifySystem)),
             "the face search page is still a placeholder");
    window->showResourceManage();
    // The face-server page of the device tab and the "Compare Manage" tab are built.
    QVERIFY(resources->deviceManage()->verifyServerPage());
    QVERIFY(!qobject_cast<FeaturePlaceholder *>(resources->deviceManage()->verifyServerPage()));
    // Notices for other features may remain. Only one whose text contains "Face", in any case,
    // fails the test, and its text is printed to show which.
    for (FeaturePlaceholder *missing : resources->findChildren<FeaturePlaceholder *>())
        QVERIFY2(!missing->text().contains(QStringLiteral("Face"), Qt::CaseInsensitive), qPrintable(missing->text()));

    OnlineDeviceWidget *online = resources->deviceManage()->encoderPage()->findChild<OnlineDeviceWidget *>();
    QVERIFY(online);
    // The spy is connected before the refresh starts, so that a quick answer cannot be missed.
    QSignalSpy done(online->table(), &OnlineDeviceTable::signalRefreshSuccessful);
    online->slotBnClickedRefresh();
    // The search result arrives through the event loop, which this macro keeps running until the
    // signal comes or 30 seconds pass. More than one signal is accepted.
    QTRY_VERIFY_WITH_TIMEOUT(done.count() >= 1, 30000);
    QStringList found;
    for (int row = 0; row < online->table()->rowCount(); ++row)
        found << online->table()->item(row, 1)->text();
    // Looks for both addresses without regard to their order; on failure the message lists what
    // was found.
    QVERIFY2(found.contains(QStringLiteral("192.168.10.10")) && found.contains(QStringLiteral("192.168.10.9")),
             qPrintable(found.join(QLatin1Char(','))));

    // A device added through the directory logs in against the simulator.
    DeviceDBInfo d = simEncoderRecord(1, QStringLiteral("cam1"), QStringLiteral("192.168.10.10"), 4);
    // The record carries id 1 and the same name, address and channel count as cam1 in the site
    // file, so the simulator can answer for it.
    QVERIFY(devices->addDevice(d, true));
    // addDevice() returns before the login is done, so the state is polled for up to 60 seconds;
    // it is looked up under the id 1 given above.
    QTRY_COMPARE_WITH_TIMEOUT(devices->getAllDevices().value(1).loginState, 1, 60000);

    // The window shuts every service down without leaving one behind.
    delete window;
    // Asked through existingInstance(), since a call that creates the object on demand would hide
    // whether the old one had gone.
    QVERIFY(!CDevManager::existingInstance());
    QVERIFY(!CCommon::existingInstance());
}

QTEST_MAIN(tst_StartupSmoke)
#include "tst_StartupSmoke.moc"

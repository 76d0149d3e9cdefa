// The operator's road to the face-match page, headless, over the simulated
// back end the program loads, on the face-verification layout: a camera
// channel bound to a face library is analysed, the simulated server reports
// a capture and a comparison of a library person, and the face-match page
// shows the capture, the person's name, library picture and similarity band,
// and the counts on the time line.
#include "LoginTestSupport.h"

#include "AlarmSubscribeManage.h"
#include "CDevManager.h"
#include "CompareManageWidget.h"
#include "DeviceManage.h"
#include "DeviceManageLeftWidget.h"
#include "DeviceTree.h"
#include "LinkedLibraryButton.h"
#include "MainWindow.h"
#include "NewRealtimeVerifyWidgetEx.h"
#include "NewVerifyDetailWidget.h"
#include "NewVerifyServerWidget.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "PageSwitcher.h"
#include "ResourceManege.h"
#include "RightConfigWidget.h"
#include "SimControl.h"
#include "SimilarityBand.h"
#include "TabMenuWidget.h"
#include "TabWidget.h"
#include "VerifyAlarmLabelWidget.h"
#include "VerifyRealtimeWidget.h"
#include "VerifyServerManagerWidget.h"
#include "VerifyTimelineWidget.h"
#include "VmsResources.h"
#include "WeeklySchedule.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <memory>

namespace {
const int kWait = kBackEndWaitMs;
const int kReports = kBackEndWaitMs;
const int kVideoInput = 1;  // channel kind of the alarm subscriptions

// The panel of the hit row showing the server's comparison of p1 whose name
// the server sent, or null while none is shown.
NewVerifyDetailWidget *shownStaffHit(NewRealtimeVerifyWidgetEx *view, const QList<SimFaceComparison> &comparisons,
                                     SimFaceComparison *shown)
{
    for (const SimFaceComparison &c : comparisons) {
        if (c.hits.isEmpty() || c.hits.first().personId != QLatin1String("p1") || c.hits.first().name.isEmpty())
            continue;
        for (int row = 0; row < view->hitList()->count(); ++row) {
            NewVerifyDetailWidget *panel = view->hitPanel(row);
            if (panel && panel->record().picturePath == c.capturePath) {
                *shown = c;
                return panel;
            }
        }
    }
    return nullptr;
}
}

class tst_FaceMatchEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void comparedPersonAppearsOnTheFaceMatchPage();

private:
    bool logIn();
    void bindCameraToStaff(SimControl *sim);

    std::unique_ptr<LoginFixture> m_fx;
    QPointer<MainWindow> m_window;
};

void tst_FaceMatchEndToEnd::initTestCase()
{
    initResources();
    PageModules::registerAll(PageRegistry::instance());
    m_fx.reset(new LoginFixture);
    QVERIFY(m_fx->dir.isValid());
    LoginFixture::useBackEndBesideTest();
    // The face server reports of itself, as the site file says.
    m_fx->writeSimulatedSite("option timeout=300ms face-reports=300ms\n"
                             "device gate encoder ip=192.168.10.21 port=37777 password=pw1 channels=4 latency=20ms\n"
                             "face-server faces ip=192.168.10.60 port=8091 password=face123 latency=20ms\n"
                             "face-library faces staff name=Staff\n"
                             "face-person faces staff p1 name=\"Ann Lee\" address=\"1 Main St\"\n"
                             "face-person faces staff p2 name=\"Bo Chen\"\n");
    LoginFixture::writeFile(m_fx->dir.filePath(QStringLiteral("config.ini")),
                            "[sim]\nsite=site.txt\n[system]\nsyslayout=2\n");
}

void tst_FaceMatchEndToEnd::cleanupTestCase()
{
    delete m_window.data();
    m_fx.reset();
}

bool tst_FaceMatchEndToEnd::logIn()
{
    if (m_fx->addUser(QStringLiteral("admin"), QStringLiteral("Adm1n-pass")) == 0)
        return false;
    m_window = LoginFixture::showThroughLogin(QStringLiteral("admin"), QStringLiteral("Adm1n-pass"));
    return m_window;
}

void tst_FaceMatchEndToEnd::bindCameraToStaff(SimControl *sim)
{
    const DeviceDBInfo gate = LoginFixture::siteEncoder(1, QStringLiteral("gate"), QStringLiteral("192.168.10.21"), 4,
                                                        QStringLiteral("pw1"));
    QVERIFY(LoginFixture::addLoggedIn(gate, kWait));
    // Face reports of the camera's second channel pass the alarm subscription.
    QMap<int, AlarmParameterRecord> faceAlarms;
    for (int type : {int(AlarmType::FaceCapture), int(AlarmType::FaceCompare)})
        faceAlarms.insert(type, AlarmParameterRecord{type, WeeklySchedule::allArmed()});
    QVERIFY(AlarmSubscribeManage::instance()->setSubscription(gate.myGroup, 1, 2, kVideoInput, 1, faceAlarms));

    m_window->showResourceManage();
    auto *resources = qobject_cast<ResourceManege *>(m_window->page(PageStateModel::ResManage));
    QVERIFY(resources);
    emit resources->deviceManage()->menu()->verifyServerClicked();
    auto *servers = qobject_cast<VerifyServerManagerWidget *>(resources->deviceManage()->verifyServerPage());
    QVERIFY(servers);
    QTest::mouseClick(servers->addButton(), Qt::LeftButton);
    NewVerifyServerWidget *dialog = servers->dialog();
    QTest::keyClicks(dialog->nameEdit(), QStringLiteral("Faces"));
    QTest::keyClicks(dialog->ipEdit(), QStringLiteral("192.168.10.60"));
    QTest::keyClicks(dialog->userEdit(), QStringLiteral("admin"));
    QTest::keyClicks(dialog->passwordEdit(), QStringLiteral("face123"));
    QTest::mouseClick(dialog->loginButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(dialog->resultLabel()->text(), QStringLiteral("Ok!"), kWait);
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);

    const int compareTab = 3;
    resources->tabWidget()->setCurrentIndex(compareTab);
    auto *compare = qobject_cast<CompareManageWidget *>(resources->tabWidget()->currentWidget());
    QVERIFY(compare);
    RightConfigWidget *config = compare->config();
    QTRY_COMPARE_WITH_TIMEOUT(compare->serverMenu()->count(), 1, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(config->currentServer().handle > 0 && !config->isWaiting(), kWait);
    config->tree()->setChannelChecked(1, 2, 1, true);
    QTest::mouseClick(config->addButton(), Qt::LeftButton);
    QCheckBox *staff = config->rowLibraries(0)->boxOf(QStringLiteral("staff"));
    QVERIFY(staff);
    staff->click();
    QTRY_VERIFY_WITH_TIMEOUT(!sim->faceBindings(QStringLiteral("faces")).isEmpty()
                                 && sim->faceBindings(QStringLiteral("faces")).first().analysing,
                             kWait);
}

void tst_FaceMatchEndToEnd::comparedPersonAppearsOnTheFaceMatchPage()
{
    QVERIFY2(logIn(), qPrintable(m_fx->messages.join('|')));
    SimControl *sim = SimControl::latest();
    QVERIFY(sim);
    auto *page = qobject_cast<VerifyRealtimeWidget *>(m_window->page(PageStateModel::VerifyRealtime));
    QVERIFY2(page, "the face-match page is still a placeholder");
    NewRealtimeVerifyWidgetEx *view = page->content();
    QVERIFY(view->isListening());

    bindCameraToStaff(sim);
    if (QTest::currentTestFailed())
        return;
    m_window->pageSwitcher()->openPage(PageStateModel::VerifyRealtime);

    // The capture in the capture list, the comparison of "Ann Lee" in the hit
    // list. On a loaded machine the page may subscribe after the server's first
    // reports, so the row is the server's comparison the page shows.
    QTRY_VERIFY_WITH_TIMEOUT(view->captureList()->count() >= 1, kReports);
    SimFaceComparison reported;
    NewVerifyDetailWidget *detail = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((detail = shownStaffHit(view, sim->faceComparisons(), &reported)), kReports);
    sim->setFaceReports(false);
    QListWidget *hits = view->hitList();
    QCOMPARE(detail->nameValue()->text(), QStringLiteral("Ann Lee"));
    QCOMPARE(detail->addressValue()->text(), QStringLiteral("1 Main St"));
    const int rate = reported.hits.first().rate;
    QCOMPARE(detail->similarityLabel()->text(), QStringLiteral("%1%").arg(rate));
    QCOMPARE(detail->similarityLabel()->styleSheet(), SimilarityBand::styleOf(rate));
    QVERIFY(!detail->libraryPicture()->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(!detail->capturedPicture()->pixmap(Qt::ReturnByValue).isNull());

    // Counted on the time line's open slot.
    VerifyAlarmLabelWidget *open = view->timeline()->label(0);
    QTRY_VERIFY_WITH_TIMEOUT(open->knownButton()->text().toInt() == hits->count(), kWait);
    QVERIFY(open->unknownButton()->text().toInt() >= 1);
    QVERIFY2(m_fx->messages.isEmpty(), qPrintable(m_fx->messages.join('|')));
}

QTEST_MAIN(tst_FaceMatchEndToEnd)
#include "tst_FaceMatchEndToEnd.moc"

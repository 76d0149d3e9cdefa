// The visitor desk's road, headless, over the simulated back end the program
// loads, on the visitor-desk layout: a registered guest appears at the
// entrance camera, the desk shows the person and the similarity, output 1 of
// the camera's device goes on and off again in the back end's log, and the
// visit log lists the visit and exports it to a workbook. After a restart
// over the same data folder the back end's face library still knows the
// guest, and the operator's refusal is logged beside the visits. Captures
// are decoded on the picture loader's workers, never on the GUI thread, and
// the program may end while one is.
#include "LoginTestSupport.h"

#include "CDevManager.h"
#include "FeatureCopies.h"
#include "HeldPictureReads.h"
#include "IAlarmSubscriptionFilter.h"
#include "LocalFileSaver.h"
#include "MainWindow.h"
#include "MatchResultWidget.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "PersonDBInfo.h"
#include "PersonalInfoWidget.h"
#include "PictureLoader.h"
#include "RefuseAccessWidget.h"
#include "AccessOperatorWidget.h"
#include "SimControl.h"
#include "SimFacePictures.h"
#include "SqlVisitorDatabase.h"
#include "Utf8Text.h"
#include "VisitorCtrlBar.h"
#include "VisitorLogingQueryWidget.h"
#include "VisitorRegisterWidget.h"
#include "VisitorSystemWidget.h"
#include "VmsResources.h"
#include "XlsxReadBack.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextEdit>

#include <memory>
#include <vector>

namespace {
const int kWait = kBackEndWaitMs;
const int kGuest = 1;
}

class tst_VisitorEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void registeredGuestIsLetInAndLogged();
    void guestIsRecognisedAfterARestart();

private:
    void registerGuest(SimControl *sim);

    std::unique_ptr<LoginFixture> m_fx;
    QPointer<MainWindow> m_window;
    PassAllAlarmFilter m_allAlarms;
};

void tst_VisitorEndToEnd::initTestCase()
{
    initResources();
    PageModules::registerAll(PageRegistry::instance());
    m_fx.reset(new LoginFixture);
    QVERIFY(m_fx->dir.isValid());
    LoginFixture::useBackEndBesideTest();
    m_fx->writeSimulatedSite("option timeout=300ms face-library=faces.dat\n"
                             "device gate encoder ip=192.168.10.21 port=37777 password=pw1 channels=4 latency=20ms\n");
    LoginFixture::writeFile(m_fx->dir.filePath(QStringLiteral("config.ini")),
                            "[sim]\nsite=site.txt\n[system]\nsyslayout=1\n");
}

void tst_VisitorEndToEnd::cleanupTestCase()
{
    LocalFileSaver::setAskHook(nullptr);
    CCommon::SetAlarmSubscriptionFilter(nullptr);
    delete m_window.data();
    SqlVisitorDatabase::release();
    m_fx.reset();
}

// A guest of the person library whose face (face 2) the back end's face
// library knows under the guest's id.
void tst_VisitorEndToEnd::registerGuest(SimControl *sim)
{
    const QString photo = SimFacePictures::write(2, 1, m_fx->dir.filePath(QStringLiteral("photos")));
    QVERIFY(!photo.isEmpty());
    std::unique_ptr<PersonDBInfo> guest(new PersonDBInfo);
    guest->personId = kGuest;
    Utf8Text::copy(guest->name, sizeof guest->name, QStringLiteral("Ann Lee"));
    guest->sex = 1;
    guest->org = 1;
    guest->type = 2;
    Utf8Text::copy(guest->company, sizeof guest->company, QStringLiteral("ACME"));
    Utf8Text::copy(guest->picturePath, sizeof guest->picturePath, photo);
    const int words = CCommon::instance()->GetFaceFeatureSize();
    QVERIFY(words > 0 && words <= PersonDBInfo::FeatureWords);
    std::vector<float> feature(static_cast<size_t>(words), 0.0f);
    const QByteArray path = photo.toUtf8();
    QCOMPARE(CCommon::instance()->ExtractFaceFeature(path.constData(), nullptr, 0, 0, SimFacePictures::Width,
                                                     SimFacePictures::Height, 0, feature.data()),
             1);
    std::memcpy(guest->characterCode, feature.data(), size_t(words) * sizeof(float));
    QCOMPARE(SqlVisitorDatabase::instance()->addPerson(*guest, words), 0);
    CCommon::instance()->AddPersonToLibrary(kGuest, FeatureCopies::make(feature.data(), words));
    QTRY_COMPARE_WITH_TIMEOUT(sim->libraryPersonIds(), QList<int>{kGuest}, kWait);
}

void tst_VisitorEndToEnd::registeredGuestIsLetInAndLogged()
{
    QVERIFY(m_fx->addUser(QStringLiteral("admin"), QStringLiteral("Adm1n-pass")) > 0);
    m_window = LoginFixture::showThroughLogin(QStringLiteral("admin"), QStringLiteral("Adm1n-pass"));
    QVERIFY(m_window);
    SimControl *sim = SimControl::latest();
    QVERIFY(sim);
    CCommon::SetAlarmSubscriptionFilter(&m_allAlarms);

    // The entrance camera's device.
    QVERIFY(LoginFixture::addLoggedIn(LoginFixture::siteEncoder(1, QStringLiteral("gate"), QStringLiteral("192.168.10.21"),
                                                                4, QStringLiteral("pw1")),
                                      kWait));
    registerGuest(sim);

    // The desk, from the home page's tile.
    m_window->showVistorDlgSlot();
    auto *desk = qobject_cast<VisitorSystemWidget *>(m_window->page(PageStateModel::VistorSys));
    QVERIFY2(desk, "the visitor desk is still a placeholder");
    QVERIFY(desk->alarmBar());
    VisitorRegisterWidget *registration = desk->registerPage();

    // The guest at the entrance: shown with the similarity, the door opens
    // and closes again. The capture's whole picture is decoded off the GUI
    // thread (no picture is held here).
    const HeldPictureReads reads(PictureLoader::shared(), QString());
    sim->clearLog();
    QVERIFY(sim->showFace(QStringLiteral("gate"), 2, 0));
    PersonalInfoWidget *info = registration->matchPanel()->info();
    QTRY_COMPARE_WITH_TIMEOUT(info->nameText(), QStringLiteral("Ann Lee"), kWait);
    QVERIFY(reads.wholeReads.load() > 0);
    QCOMPARE(reads.guiThreadReads.load(), 0);
    // "similarity:%93" as the desk words it (translations may move the sign).
    const QRegularExpressionMatch similarity = QRegularExpression(QStringLiteral("(\\d+)")).match(info->memoText());
    QVERIFY2(similarity.hasMatch() && similarity.captured(1).toInt() >= 81, qPrintable(info->memoText()));
    QCOMPARE(registration->matchPanel()->passTipLabel()->text(), QStringLiteral("Audit through, please release!"));
    QTRY_COMPARE_WITH_TIMEOUT(sim->outputSwitches().size(), 2, kWait);
    const QList<SimOutputSwitch> door = sim->outputSwitches();
    QCOMPARE(door[0].deviceId, QByteArray("1"));
    QCOMPARE(door[0].output, 1);
    QVERIFY(door[0].on && !door[1].on);
    QCOMPARE(door[1].deviceId, QByteArray("1"));
    QVERIFY(door[1].clockMs - door[0].clockMs >= 1900);
    QCOMPARE(registration->statusText(), QString());

    // The visit log lists the visit and exports it.
    desk->tabBar()->recordButton()->click();
    VisitorLogingQueryWidget *log = desk->logPage();
    QCOMPARE(desk->stack()->currentWidget(), static_cast<QWidget *>(log));
    log->onclickedSearchLoginInfo();
    QCOMPARE(log->table()->rowCount(), 1);
    QCOMPARE(log->table()->item(0, 1)->text(), QStringLiteral("Ann Lee"));
    QCOMPARE(log->table()->item(0, 2)->text(), QStringLiteral("AutoRecog"));
    const QString file = m_fx->dir.filePath(QStringLiteral("visits.xlsx"));
    LocalFileSaver::setAskHook([this](QWidget *, const QString &, const QString &, const QString &) {
        return m_fx->dir.filePath(QStringLiteral("visits"));
    });
    log->onclickedExportAll();
    QVERIFY2(m_fx->messages.contains(QStringLiteral("Succeed to export!")), qPrintable(m_fx->messages.join('|')));
    const XlsxSheet sheet = readXlsxSheet(file);
    QVERIFY(sheet.readable);
    QCOMPARE(sheet.rows.size(), 1);
    QCOMPARE(sheet.rows[0].value(1), QStringLiteral("Ann Lee"));
    QCOMPARE(sheet.rows[0].value(2), QStringLiteral("AutoRecog"));
}

void tst_VisitorEndToEnd::guestIsRecognisedAfterARestart()
{
    QVERIFY(m_window);
    {   // The program ends while a capture of the guest is decoded: nothing
        // answers it (the visit log below holds no visit of it).
        HeldPictureReads reads(PictureLoader::shared(), QString(), HeldPictureReads::AnyWhole);
        SimControl *sim = SimControl::latest();
        QVERIFY(sim);
        QVERIFY(sim->showFace(QStringLiteral("gate"), 2, 0));
        QTRY_VERIFY_WITH_TIMEOUT(reads.started.available() > 0, kWait);
        delete m_window.data();
    }
    QCoreApplication::processEvents();
    // The program starts again over the same data folder.
    m_window = LoginFixture::showThroughLogin(QStringLiteral("admin"), QStringLiteral("Adm1n-pass"));
    QVERIFY(m_window);
    CCommon::SetAlarmSubscriptionFilter(&m_allAlarms);
    CDevManager *devices = CDevManager::existingInstance();
    QTRY_COMPARE_WITH_TIMEOUT(devices->getAllDevices().value(1).loginState, 1, kWait);
    SimControl *sim = SimControl::latest();
    QVERIFY(sim);
    QCOMPARE(sim->libraryPersonIds(), QList<int>{kGuest});

    m_window->showVistorDlgSlot();
    auto *desk = qobject_cast<VisitorSystemWidget *>(m_window->page(PageStateModel::VistorSys));
    QVERIFY(desk);
    VisitorRegisterWidget *registration = desk->registerPage();
    QVERIFY(sim->showFace(QStringLiteral("gate"), 2, 0));
    PersonalInfoWidget *info = registration->matchPanel()->info();
    QTRY_COMPARE_WITH_TIMEOUT(info->nameText(), QStringLiteral("Ann Lee"), kWait);
    QCOMPARE(registration->matchPanel()->passTipLabel()->text(), QStringLiteral("Audit through, please release!"));

    // The operator turns the guest back all the same.
    RefuseAccessWidget *refusal = registration->decisionButtons()->refuseDialog();
    registration->decisionButtons()->rejectButton()->click();
    QVERIFY(refusal->isVisible());
    refusal->reasonEdit()->setPlainText(QStringLiteral("no appointment"));
    refusal->okButton()->click();
    QVERIFY(!refusal->isVisible());

    desk->tabBar()->recordButton()->click();
    VisitorLogingQueryWidget *log = desk->logPage();
    // Both visits under their reason, the refusal under its own.
    for (const auto &expected : {qMakePair(QStringLiteral("AutoRecog"), 2), qMakePair(QStringLiteral("RejectVisit"), 1)}) {
        log->typeBox()->setCurrentIndex(log->typeBox()->findText(expected.first));
        log->onclickedSearchLoginInfo();
        QCOMPARE(log->table()->rowCount(), expected.second);
        for (int r = 0; r < log->table()->rowCount(); ++r) {
            QCOMPARE(log->table()->item(r, 1)->text(), QStringLiteral("Ann Lee"));
            QCOMPARE(log->table()->item(r, 2)->text(), expected.first);
        }
    }
    QCOMPARE(registration->statusText(), QString());
}

QTEST_MAIN(tst_VisitorEndToEnd)
#include "tst_VisitorEndToEnd.moc"

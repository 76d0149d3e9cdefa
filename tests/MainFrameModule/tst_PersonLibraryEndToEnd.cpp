// The operator's road through the person library, headless, over the
// simulated back end the program loads: the library is opened, an
// organisation and a guest are added, the guest's photo is taken from the
// simulated face camera, the row and its photo show, and the simulated face
// library holds the guest's feature under its id. The organisation is
// deleted again: the guest stays, with the photo and the face library's
// entry, and the search over all guests finds and deletes it.
#include "LoginTestSupport.h"

#include "CDevManager.h"
#include "FeatureCopies.h"
#include "GuestEditWindow.h"
#include "GuestInfoWindow.h"
#include "GuestTable.h"
#include "IAlarmSubscriptionFilter.h"
#include "MainWindow.h"
#include "MessageCenter.h"
#include "OrgKey.h"
#include "OrgTree.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "PersonDBInfo.h"
#include "Picwindow.h"
#include "ProFileWidget.h"
#include "SimControl.h"
#include "SimFacePictures.h"
#include "SqlVisitorDatabase.h"
#include "VmsResources.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>

#include <cstring>
#include <memory>

namespace {
const int kWait = kBackEndWaitMs;
}

class tst_PersonLibraryEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void guestTakenFromTheFaceCameraJoinsTheFaceLibrary();
    void guestOutlivesItsOrganisation();

private:
    std::unique_ptr<LoginFixture> m_fx;
    QPointer<MainWindow> m_window;
    PassAllAlarmFilter m_allAlarms;
};

void tst_PersonLibraryEndToEnd::initTestCase()
{
    initResources();
    PageModules::registerAll(PageRegistry::instance());
    m_fx.reset(new LoginFixture);
    QVERIFY(m_fx->dir.isValid());
    LoginFixture::useBackEndBesideTest();
    m_fx->writeSimulatedSite("option timeout=300ms\n"
                             "device gate encoder ip=192.168.10.21 port=37777 password=pw1 channels=4 latency=20ms\n");
}

void tst_PersonLibraryEndToEnd::cleanupTestCase()
{
    delete m_window.data();
    SqlVisitorDatabase::release();
    m_fx.reset();
}

void tst_PersonLibraryEndToEnd::guestTakenFromTheFaceCameraJoinsTheFaceLibrary()
{
    QVERIFY(m_fx->addUser(QStringLiteral("admin"), QStringLiteral("Adm1n-pass")) > 0);
    m_window = LoginFixture::showThroughLogin(QStringLiteral("admin"), QStringLiteral("Adm1n-pass"));
    QVERIFY(m_window);
    SimControl *sim = SimControl::latest();
    QVERIFY(sim);
    // The gate camera's face captures are subscribed.
    CCommon::SetAlarmSubscriptionFilter(&m_allAlarms);

    // The face camera's device.
    const DeviceDBInfo gate = LoginFixture::siteEncoder(1, QStringLiteral("gate"), QStringLiteral("192.168.10.21"), 4,
                                                        QStringLiteral("pw1"));
    QVERIFY(LoginFixture::addLoggedIn(gate, kWait));

    // The person library, from the home page's tile.
    m_window->showProfileDlgSlot();
    auto *library = qobject_cast<ProFileWidget *>(m_window->page(PageStateModel::Profile));
    QVERIFY2(library, "the person library is still a placeholder");
    QCOMPARE(m_window->pageStack()->currentWidget(), static_cast<QWidget *>(library));
    GuestInfoWindow *guests = library->guestPage();
    QTreeWidgetItem *staff = guests->tree()->addTopOrg(QStringLiteral("Staff"));
    QVERIFY(staff);
    guests->onOrganisationPressed(staff);
    QCOMPARE(guests->table()->rowCount(), 0);

    // A guest: name, credential, unit, the organisation, and Take Pic.
    QTest::mouseClick(guests->addButton(), Qt::LeftButton);
    GuestEditWindow *editor = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *e = qobject_cast<GuestEditWindow *>(w))
            editor = e;
    }
    QVERIFY(editor);
    QPointer<GuestEditWindow> open = editor;
    QTest::keyClicks(editor->nameEdit(), QStringLiteral("Ann Lee"));
    QTest::keyClicks(editor->numberEdit(), QStringLiteral("E-1234"));
    QTest::keyClicks(editor->unitEdit(), QStringLiteral("ACME"));
    editor->onOrganisationPressed(QStringLiteral("Staff"), staff->data(0, Qt::UserRole).toString());
    QTest::mouseClick(editor->takePicButton(), Qt::LeftButton);
    QCOMPARE(editor->takePicButton()->text(), QStringLiteral("recing"));
    // The camera sees nobody first, then face 2.
    QVERIFY(sim->showFace(QStringLiteral("gate"), SimFacePictures::NoFace, 0));
    QVERIFY(sim->showFace(QStringLiteral("gate"), 2, 0));
    QTRY_VERIFY_WITH_TIMEOUT(editor->flow().hasFeature(), kWait);
    QVERIFY(m_fx->messages.contains(QStringLiteral("Recognition Successfull!")));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QVERIFY2(m_fx->messages.contains(QStringLiteral("Add Successfull!")), qPrintable(m_fx->messages.join('|')));
    QTRY_VERIFY(!open);

    // The row shows at once, and its photo.
    QCOMPARE(guests->table()->rowCount(), 1);
    QCOMPARE(guests->table()->item(0, 1)->text(), QStringLiteral("Ann Lee"));
    std::unique_ptr<PersonDBInfo> stored(new PersonDBInfo);
    QVERIFY(SqlVisitorDatabase::instance()->getPersonById(*stored, 1));
    QVERIFY(QFileInfo(QString::fromUtf8(stored->picturePath)).isFile());
    QCOMPARE(SimFacePictures::faceOf(QImage(QString::fromUtf8(stored->picturePath))), 2);
    QPointer<Picwindow> photo = guests->table()->lookPicOfRow(0);
    QVERIFY(photo);
    QTRY_VERIFY_WITH_TIMEOUT(!photo->picture().isNull(), kWait);
    photo->close();

    // The simulated face library holds the same feature under the guest's id,
    // and the copy the request carried was freed on its answer.
    QTRY_COMPARE_WITH_TIMEOUT(sim->libraryPersonIds(), QList<int>{1}, kWait);
    const QVector<float> kept = sim->libraryFeature(1);
    QVERIFY(!kept.isEmpty());
    QCOMPARE(std::memcmp(kept.constData(), stored->characterCode, size_t(kept.size()) * sizeof(float)), 0);
    QTRY_COMPARE_WITH_TIMEOUT(FeatureCopies::outstanding(), 0, kWait);
    CCommon::SetAlarmSubscriptionFilter(nullptr);
}

void tst_PersonLibraryEndToEnd::guestOutlivesItsOrganisation()
{
    QVERIFY(m_window);
    auto *library = qobject_cast<ProFileWidget *>(m_window->page(PageStateModel::Profile));
    QVERIFY(library);
    GuestInfoWindow *guests = library->guestPage();
    SimControl *sim = SimControl::latest();
    QVERIFY(sim);
    std::unique_ptr<PersonDBInfo> stored(new PersonDBInfo);
    QVERIFY(SqlVisitorDatabase::instance()->getPersonById(*stored, 1));
    const QString photo = QString::fromUtf8(stored->picturePath);

    m_fx->messages.clear();
    m_fx->answer = ZMessageBox::Yes;
    QVERIFY(guests->tree()->deleteOrg(guests->tree()->topLevelItem(0)));
    QCOMPARE(m_fx->messages, QStringList{QStringLiteral("Delete?")});
    QCOMPARE(guests->tree()->topLevelItemCount(), 0);
    QVERIFY(SqlVisitorDatabase::instance()->getPersonById(*stored, 1));
    QVERIFY(QFileInfo(photo).isFile());
    QCOMPARE(sim->libraryPersonIds(), QList<int>{1});

    // The search row with nothing typed lists every guest.
    QTest::mouseClick(guests->searchButton(), Qt::LeftButton);
    QCOMPARE(guests->table()->rowCount(), 1);
    QCOMPARE(guests->table()->item(0, 1)->text(), QStringLiteral("Ann Lee"));
    m_fx->messages.clear();
    QVERIFY(guests->table()->deleteRow(0));
    QCOMPARE(m_fx->messages, QStringList{QStringLiteral("Delete?")});
    QCOMPARE(guests->table()->rowCount(), 0);
    QVERIFY(!SqlVisitorDatabase::instance()->getPersonById(*stored, 1));
    m_fx->answer = ZMessageBox::Ok;
}

QTEST_MAIN(tst_PersonLibraryEndToEnd)
#include "tst_PersonLibraryEndToEnd.moc"

// The operator's road through the face search page, headless, over the
// simulated back end the program loads: a stored face server logged in, the
// picture the back end drew for a library person uploaded and searched, the
// person found first at 95 % or more with the library picture on its tile;
// in the history tab a comparison the server recorded earlier is listed and
// opened in the detail window with its library face, and its record array
// goes back to the back end. Two cameras bound to the server: a history
// page holding the comparisons of both lists each under its own device.
#include "LoginTestSupport.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "DEVICENOTICE.h"
#include "LogicMdlCodes.h"
#include "SearchWait.h"
#include "FaceCompareDataManager.h"
#include "MainWindow.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "ShortListLabel.h"
#include "SimControl.h"
#include "SqlVerifyServDatabase.h"
#include "TranslateWidget.h"
#include "VerificationTabDialog.h"
#include "VerifyAlarmInfo.h"
#include "VerifyHistorySearchWidget.h"
#include "VerifyPicCompareWidget.h"
#include "VerifySearchDetailWidget.h"
#include "VerifyServerInfo.h"
#include "VerifySystemWidget.h"
#include "VmsResources.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTimer>

#include <memory>

namespace {
const int kWait = kBackEndWaitMs;
const QString kServerIp = QStringLiteral("192.168.10.60");

// A comparison the server "faces" recorded that many seconds ago: a capture
// of the client's device and channel (from 1) matching one library person.
SimFaceComparison recorded(const QByteArray &device, int channel, int secondsAgo, const QString &person, int rate)
{
    SimFaceComparison c;
    c.serverKey = QStringLiteral("faces");
    c.clientDeviceId = device;
    c.channel = channel;
    c.time = QDateTime::currentDateTime().addSecs(-secondsAgo).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    SimFaceHit hit;
    hit.personId = person;
    hit.rate = rate;
    c.hits << hit;
    return c;
}
}

class tst_FaceSearchEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void uploadedFaceIsFoundAndHistoryOpensInDetail();
    void lostAnswerCostsAtMostTheNextSearch();
    void searchPressedBeforeAnAnswersRowsWaitsForItsOwn();
    void historyPageOfTwoCamerasNamesEach();

private:
    bool logIn();

    std::unique_ptr<LoginFixture> m_fx;
    QPointer<MainWindow> m_window;
};

void tst_FaceSearchEndToEnd::initTestCase()
{
    initResources();
    PageModules::registerAll(PageRegistry::instance());
    m_fx.reset(new LoginFixture);
    QVERIFY(m_fx->dir.isValid());
    LoginFixture::useBackEndBesideTest();
    m_fx->writeSimulatedSite("option timeout=300ms\n"
                             "device gate encoder ip=192.168.10.21 port=37777 password=pw1 channels=4 latency=20ms\n"
                             "device store encoder ip=192.168.10.41 port=37777 password=pw2 channels=4 latency=20ms\n"
                             "face-server faces ip=192.168.10.60 port=8091 password=face123 latency=20ms\n"
                             "face-library faces staff name=Staff\n"
                             "face-channel faces GATE-1 ip=192.168.10.21 port=37777 channel=1\n"
                             "face-channel faces STORE-1 ip=192.168.10.41 port=37777 channel=1\n"
                             "face-channel faces STORE-2 ip=192.168.10.41 port=37777 channel=2\n"
                             "face-person faces staff p1 name=\"Ann Lee\" address=\"1 Main St\"\n"
                             "face-person faces staff p2 name=\"Bo Chen\"\n"
                             "face-person faces staff p3 name=\"Cai Wen\"\n");
}

void tst_FaceSearchEndToEnd::cleanupTestCase()
{
    delete m_window.data();
    m_fx.reset();
}

bool tst_FaceSearchEndToEnd::logIn()
{
    if (m_fx->addUser(QStringLiteral("admin"), QStringLiteral("Adm1n-pass")) == 0)
        return false;
    m_window = LoginFixture::showThroughLogin(QStringLiteral("admin"), QStringLiteral("Adm1n-pass"));
    return m_window;
}

void tst_FaceSearchEndToEnd::uploadedFaceIsFoundAndHistoryOpensInDetail()
{
    QVERIFY2(logIn(), qPrintable(m_fx->messages.join('|')));
    SimControl *sim = SimControl::latest();
    QVERIFY(sim);

    // The face server, stored and logged in.
    VerifyServerInfo server;
    server.name = QStringLiteral("Faces");
    server.ip = kServerIp;
    server.port = 8091;
    server.user = QStringLiteral("admin");
    server.password = QStringLiteral("face123");
    QVERIFY(SqlVerifyServDatabase::instance()->addVerifyServer(server));
    FaceCompareDataManager::instance()->loginServer(server.ip, server.port, server.user, server.password);
    QTRY_VERIFY_WITH_TIMEOUT(FaceCompareDataManager::instance()->getServerStaus(server.ip, server.port), kWait);
    emit FaceCompareDataManager::instance()->signalRefreshVerifyServer();

    // The face search page, opened as the title bar opens it.
    m_window->onSlotShowSearchVerifyDialog();
    auto *page = qobject_cast<VerifySystemWidget *>(m_window->page(PageStateModel::VerifySystem));
    QVERIFY2(page, "the face search page is still a placeholder");
    VerifyPicCompareWidget *pictures = page->tabDialog()->picturePage();
    const QString upload = SimControl::writeFacePicture(SimControl::PersonFace, QStringLiteral("p1"),
                                                        m_fx->dir.filePath(QStringLiteral("upload/ann.jpg")));
    QVERIFY(!upload.isEmpty());
    pictures->setFileChooser([upload](bool) { return QStringList{upload}; });
    QTest::mouseClick(pictures->slotAt(0), Qt::LeftButton);  // an empty slot asks for its picture
    QCOMPARE(pictures->slotAt(0)->picturePath(), upload);
    pictures->serverBox()->setCurrentIndex(pictures->serverBox()->findText(QStringLiteral("Faces")));
    QTest::mouseClick(pictures->searchButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(pictures->resultList()->count() > 0, kWait);
    const auto first = pictures->resultList()->item(0)->data(Qt::UserRole).value<VerifyAlarmInfo::VerifyPersonInfo>();
    QCOMPARE(first.targetId, QStringLiteral("p1"));
    QVERIFY2(first.rate >= 95, qPrintable(QString::number(first.rate)));
    QCOMPARE(first.name, QStringLiteral("Ann Lee"));
    // Its tile shows the library picture once decoded, in place of the grey field.
    QVERIFY(QFileInfo::exists(first.picturePath));
    QListWidget *tiles = pictures->resultList();
    const QRect tile = tiles->visualItemRect(tiles->item(0));
    const auto faceShown = [tiles, tile] {
        const QRgb c = tiles->viewport()->grab().toImage().pixel(tile.left() + 60, tile.top() + 68);
        return c != qRgb(0xdc, 0xdc, 0xdc) && c != qRgb(0xf2, 0xf7, 0xfc);
    };
    QTRY_VERIFY_WITH_TIMEOUT(faceShown(), kWait);

    // A comparison the server recorded a minute ago, its person left to the client.
    const SimFaceComparison earlier = recorded("1", 1, 60, QStringLiteral("p1"), 91);
    sim->keepFaceComparison(earlier);

    VerifyHistorySearchWidget *history = page->tabDialog()->historyPage();
    page->tabDialog()->tabs()->setCurrentWidget(history);
    // The stop time left as the tab shows it: the search runs up to its own moment.
    history->serverBox()->setCurrentIndex(history->serverBox()->findText(QStringLiteral("Faces")));
    QTest::mouseClick(history->searchButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(history->table()->rowCount(), 1, kWait);
    QCOMPARE(history->table()->item(0, 4)->text(), earlier.time);
    QCOMPARE(sim->compareArraysReturned(), 1);
    QCOMPARE(sim->compareArraysLent(), 0);

    auto *detailCell = qobject_cast<TranslateWidget *>(history->table()->cellWidget(0, 6));
    QVERIFY(detailCell);
    QTest::mouseClick(detailCell->detailButton(), Qt::LeftButton);
    VerifySearchDetailWidget *detail = history->detailWindow();
    QVERIFY(detail->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(detail->nameValue()->text(), QStringLiteral("Ann Lee"), kWait);
    QVERIFY(QFileInfo(detail->shownTargetPicture()).isFile());
    QCOMPARE(QFileInfo(detail->shownTargetPicture()).fileName(), QStringLiteral("p1.jpg"));
    detail->close();
    QCOMPARE(sim->compareArraysForeign(), 0);
}

// The back end loses one answer of each tab: that search and the next one
// end in "The server did not answer in time!" (the next one's answer is
// taken for the lost one), the searches after it are answered and shown.
// The page's clock is the test's; the answers come from the simulated server.
void tst_FaceSearchEndToEnd::lostAnswerCostsAtMostTheNextSearch()
{
    QVERIFY(m_window);
    SimControl *sim = SimControl::latest();
    auto *page = qobject_cast<VerifySystemWidget *>(m_window->page(PageStateModel::VerifySystem));
    QVERIFY(page);
    VerifyPicCompareWidget *pictures = page->tabDialog()->picturePage();
    VerifyHistorySearchWidget *history = page->tabDialog()->historyPage();
    qint64 now = 0;
    pictures->setClock([&now] { return now; });
    history->setClock([&now] { return now; });
    QMap<int, int> answers;
    const QMetaObject::Connection counting =
        connect(CCommon::instance(), &CCommon::signalDeviceNotice, this,
                [&answers](void *notice) { ++answers[static_cast<DEVICENOTICE *>(notice)->code]; });
    const auto disconnect = qScopeGuard([counting] { QObject::disconnect(counting); });
    const QString told = QStringLiteral("The server did not answer in time!");

    for (const bool onHistory : {false, true}) {
        const int code = onHistory ? LogicCode::QueryIntelCompare : LogicCode::ManuIntelCompare;
        page->tabDialog()->tabs()->setCurrentWidget(onHistory ? static_cast<QWidget *>(history) : pictures);
        auto searching = [&] { return onHistory ? history->isSearching() : pictures->isSearching(); };
        auto shown = [&] { return onHistory ? history->table()->rowCount() : pictures->resultList()->count(); };
        QComboBox *servers = onHistory ? history->serverBox() : pictures->serverBox();
        auto search = [&] {
            // The lists are filled again whenever the servers' libraries come.
            servers->setCurrentIndex(servers->findText(QStringLiteral("Faces")));
            now += 1000;
            QTest::mouseClick(onHistory ? history->searchButton() : pictures->searchButton(), Qt::LeftButton);
            QVERIFY2(searching(), qPrintable(m_fx->messages.join(QLatin1Char('|'))));
        };
        auto timeOut = [&] {
            const int before = m_fx->messages.count(told);
            now += SearchWait::AnswerWaitMs;
            if (onHistory)
                history->onSlotTimeoutWaitFunc();
            else
                pictures->onSlotTimeoutWait();
            QVERIFY(!searching());
            QCOMPARE(m_fx->messages.count(told), before + 1);
        };
        const QString where = onHistory ? QStringLiteral("history") : QStringLiteral("picture");

        sim->setLoseFaceSearchAnswer(code, true);
        const int asked = sim->requests(code).size();
        search();
        // The back end decides on losing the answer when the request comes.
        QTRY_COMPARE_WITH_TIMEOUT(sim->requests(code).size(), asked + 1, kWait);
        QVERIFY(sim->waitIdle());
        sim->setLoseFaceSearchAnswer(code, false);
        timeOut();
        // The next search's answer comes and is taken for the lost one.
        const int came = answers.value(code);
        search();
        QTRY_COMPARE_WITH_TIMEOUT(answers.value(code), came + 1, kWait);
        QVERIFY2(searching() && shown() == 0, qPrintable(where));
        timeOut();
        for (int i = 0; i < 2; ++i) {
            search();
            QTRY_VERIFY2_WITH_TIMEOUT(!searching() && shown() > 0, qPrintable(where), kWait);
        }
    }
    QCOMPARE(sim->compareArraysLent(), 0);
}

// The operator presses search again as soon as an answer came, before its
// rows are in, and then once more: the second search still waits for its
// own answer, so the third press is refused and nothing is owed later.
void tst_FaceSearchEndToEnd::searchPressedBeforeAnAnswersRowsWaitsForItsOwn()
{
    QVERIFY(m_window);
    SimControl *sim = SimControl::latest();
    auto *page = qobject_cast<VerifySystemWidget *>(m_window->page(PageStateModel::VerifySystem));
    QVERIFY(page);
    VerifyHistorySearchWidget *history = page->tabDialog()->historyPage();
    history->setClock(SearchWait::Clock());
    page->tabDialog()->tabs()->setCurrentWidget(history);
    history->serverBox()->setCurrentIndex(history->serverBox()->findText(QStringLiteral("Faces")));
    const int code = LogicCode::QueryIntelCompare;
    const auto restore = qScopeGuard([sim] { sim->setManualClock(false); });
    bool pressedAgain = false;
    const QMetaObject::Connection answered = connect(
        CCommon::instance(), &CCommon::signalDeviceNotice, this, [&, history](void *notice) {
            if (pressedAgain || static_cast<DEVICENOTICE *>(notice)->code != code)
                return;
            pressedAgain = true;
            // The next answer waits on the back end's clock until the third
            // press has been refused.
            sim->setManualClock(true);
            QTimer::singleShot(0, history, [history] { QTest::mouseClick(history->searchButton(), Qt::LeftButton); });
        });
    const auto disconnect = qScopeGuard([answered] { QObject::disconnect(answered); });
    const int asked = sim->requests(code).size();
    const int told = m_fx->messages.size();
    QTest::mouseClick(history->searchButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(sim->requests(code).size(), asked + 2, kWait);
    // The first answer's rows are due meanwhile; the second answer is held.
    QTest::qWait(400);
    QVERIFY(history->isSearching());
    QTest::mouseClick(history->searchButton(), Qt::LeftButton);
    QCOMPARE(sim->requests(code).size(), asked + 2);
    sim->setManualClock(false);
    QTRY_VERIFY_WITH_TIMEOUT(!history->isSearching() && history->table()->rowCount() > 0, kWait);
    QCOMPARE(m_fx->messages.mid(told), QStringList());
}

// Two cameras bound to the server, named by their addresses as the device
// list names a device added without a name: the back end's answer names
// the first record's device for the whole page, and each row still shows
// the camera of its own comparison.
void tst_FaceSearchEndToEnd::historyPageOfTwoCamerasNamesEach()
{
    QVERIFY(m_window);
    SimControl *sim = SimControl::latest();
    auto *page = qobject_cast<VerifySystemWidget *>(m_window->page(PageStateModel::VerifySystem));
    QVERIFY(page);
    // One after the other: each takes a group of its own.
    QVERIFY(LoginFixture::addLoggedIn(LoginFixture::siteEncoder(21, QStringLiteral("192.168.10.21"),
                                                                QStringLiteral("192.168.10.21"), 4,
                                                                QStringLiteral("pw1")),
                                      kWait));
    QVERIFY(LoginFixture::addLoggedIn(LoginFixture::siteEncoder(41, QStringLiteral("192.168.10.41"),
                                                                QStringLiteral("192.168.10.41"), 4,
                                                                QStringLiteral("pw2")),
                                      kWait));
    struct Seen
    {
        QString code;
        QByteArray device;
        int channel;
        QString deviceName;
        QString channelName;
    };
    const QList<Seen> seen{{"GATE-1", "21", 1, "192.168.10.21", "192.168.10.21-1"},
                           {"STORE-1", "41", 1, "192.168.10.41", "192.168.10.41-1"},
                           {"STORE-2", "41", 2, "192.168.10.41", "192.168.10.41-2"}};
    for (int i = 0; i < seen.size(); ++i) {
        SimFaceComparison c = recorded(seen[i].device, seen[i].channel, 50 - 10 * i, QStringLiteral("p2"), 88);
        c.code = seen[i].code;
        sim->keepFaceComparison(c);
    }

    VerifyHistorySearchWidget *history = page->tabDialog()->historyPage();
    history->setClock(SearchWait::Clock());
    page->tabDialog()->tabs()->setCurrentWidget(history);
    history->serverBox()->setCurrentIndex(history->serverBox()->findText(QStringLiteral("Faces")));
    // Bo Chen's comparisons alone: the three of one page.
    history->keywordEdit()->setText(QStringLiteral("Bo Chen"));
    const auto noKeyword = qScopeGuard([history] { history->keywordEdit()->clear(); });
    const int told = m_fx->messages.size();
    QTest::mouseClick(history->searchButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(history->table()->rowCount(), seen.size(), kWait);
    QCOMPARE(m_fx->messages.mid(told), QStringList());
    for (int row = 0; row < seen.size(); ++row) {
        const QString where = QStringLiteral(" (row %1)").arg(row + 1);
        QCOMPARE(history->table()->item(row, 2)->text() + " / " + history->table()->item(row, 3)->text() + where,
                 seen[row].deviceName + " / " + seen[row].channelName + where);
    }
    QTRY_COMPARE_WITH_TIMEOUT(sim->compareArraysLent(), 0, kWait);
}

QTEST_MAIN(tst_FaceSearchEndToEnd)
#include "tst_FaceSearchEndToEnd.moc"

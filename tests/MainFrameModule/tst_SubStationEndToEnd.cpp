/*
 * Drives the sub-station page through real widgets and checks each result twice: in the page's
 * table, and in the simulated back end through SimControl. One window, page and simulator are made
 * in initTestCase and shared by the tests. Qt Test runs the slots in the order they are declared,
 * and that order matters: the first test leaves one sub-station in the table, the second takes it
 * offline and back, the third deletes it. Answers arrive later than the clicks that ask for them,
 * so such results are polled up to a time limit.
 */
#include "LoginTestSupport.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "CSearchTree.h"
#include "MainWindow.h"
#include "OperateButton.h"
#include "OperatorGroupButton.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "PageSwitcher.h"
#include "SimControl.h"
#include "SlaveChannel.h"
#include "SlaveInfo.h"
#include "SlaveManage.h"
#include "SlaveSet.h"
#include "SlaveSetAddUserWidget.h"
#include "SlaveSetChannelTable.h"
#include "SlaveSetUser.h"
#include "SlaveTable.h"
#include "SlaveUi.h"
#include "VmsResources.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include <cstring>
#include <memory>

namespace {

// An upper bound, not a pause: the polling macros go on as soon as their condition holds.
const int kWait = kBackEndWaitMs;

// Copies the bytes because the offset need not be aligned for a qint32; the value is read in the
// machine's own byte order. The caller must make sure that offset + 4 lies within the block.
qint32 intAt(const QByteArray &block, int offset)
{
    qint32 v = 0;
    std::memcpy(&v, block.constData() + offset, sizeof v);
    return v;
}

} // namespace

// The sub-station road over the simulated back end the program loads: a
// sub-station added through the wizard, seen online, its accounts and
// channels found on it, then deleted with its accounts.
class tst_SubStationEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void addedThroughTheWizardAndSeenOnline();
    void offlineNoticeMarksItLoggedOut();
    void deletedWithItsAccounts();

private:
    // Asked anew at each use, so it gives null instead of a stale table once the page is gone.
    SlaveTable *table() const { return m_page ? m_page->table() : nullptr; }

    std::unique_ptr<LoginFixture> m_fx;
    // A QPointer does not own its object: cleanupTestCase deletes the window, and the pointer then
    // turns null by itself.
    QPointer<MainWindow> m_window;
    QPointer<SlaveUi> m_page;
    SimControl *m_sim = nullptr;
};

void tst_SubStationEndToEnd::initTestCase()
{
    initResources();
    // Pages are registered before the window opens, so that the cast below meets the real page and
    // not a placeholder.
    PageModules::registerAll(PageRegistry::instance());
    m_fx.reset(new LoginFixture);
    QVERIFY(m_fx->dir.isValid());
    // The names in this script, gate and north, are the simulator's own. The wizard must later
    // give the address, port and account of the substation line for the sign-in to succeed.
    m_window = m_fx->openAsAdmin("option timeout=300ms\n"
                                 "device gate encoder ip=192.168.10.21 port=37777 password=pw1 channels=4 latency=20ms\n"
                                 "substation north ip=192.168.20.5 port=37777 account=admin:northpw latency=20ms\n");
    QVERIFY2(m_window, qPrintable(m_fx->messages.join('|')));
    m_sim = SimControl::latest();
    QVERIFY(m_sim);
    // The encoder is logged in as device 1 with four channels, which gives the wizard's channel
    // step something to choose from.
    QVERIFY(LoginFixture::addLoggedIn(LoginFixture::siteEncoder(1, QStringLiteral("gate"), QStringLiteral("192.168.10.21"),
                                                                4, QStringLiteral("pw1")),
                                      kWait));

    m_window->pageSwitcher()->openPage(PageStateModel::SlaveManage);
    m_page = qobject_cast<SlaveUi *>(m_window->page(PageStateModel::SlaveManage));
    QVERIFY2(m_page, "the sub-station page is still a placeholder");
}

void tst_SubStationEndToEnd::cleanupTestCase()
{
    // The window goes first, since the next check expects the CCommon instance to be gone with it,
    // and the fixture is dropped last.
    delete m_window.data();
    QVERIFY(!CCommon::existingInstance());
    m_fx.reset();
}

void tst_SubStationEndToEnd::addedThroughTheWizardAndSeenOnline()
{
    QTest::mouseClick(m_page->addButton(), Qt::LeftButton);
    // Held in a QPointer so that the end of the test can see the wizard being destroyed.
    QPointer<SlaveSet> wizard = table()->wizard();
    QVERIFY(wizard);
    QVERIFY(QTest::qWaitForWindowExposed(wizard));

    // Device step: typed, tested against the sub-station, then Next.
    SlaveInfo *device = wizard->devicePage();
    QTest::keyClicks(device->nameEdit(), QStringLiteral("North"));
    // Typed with a padded third part, 020; the table must later show the plain 192.168.20.5.
    QTest::keyClicks(device->ipEdit(), QStringLiteral("192.168.020.5"));
    QTest::keyClicks(device->portEdit(), QStringLiteral("37777"));
    QTest::keyClicks(device->userEdit(), QStringLiteral("admin"));
    QTest::keyClicks(device->passwordEdit(), QStringLiteral("wrong"));
    QTest::mouseClick(device->signinButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(device->statusLabel()->text(), QStringLiteral("Wrong passwd"), kWait);
    // A refused sign-in must not open the way to the channel step.
    QVERIFY(!wizard->nextButton()->isEnabled());
    // keyClicks adds to what the field holds; without clearing, the password would be
    // wrongnorthpw.
    device->passwordEdit()->clear();
    QTest::keyClicks(device->passwordEdit(), QStringLiteral("northpw"));
    QTest::mouseClick(device->signinButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(device->statusLabel()->text(), QStringLiteral("login successful!"), kWait);
    QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
    QCOMPARE(wizard->step(), int(SlaveSet::ChannelStep));

    // Channel step: channel 2 of the gate, moved into the table with ">".
    SlaveChannel *channels = wizard->channelPage();
    // The channel is ticked on the tree directly and the slot for ">" is called by hand, so no
    // mouse position in the tree matters.
    channels->tree()->setChannelChecked(1, 2, 1, true);
    channels->onAddChannels();
    QCOMPARE(channels->channelTable()->table()->rowCount(), 1);
    QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
    QCOMPARE(wizard->step(), int(SlaveSet::UserStep));

    // User step: one account.
    QTest::mouseClick(wizard->userPage()->addButton(), Qt::LeftButton);
    auto *editor = qobject_cast<SlaveSetAddUserWidget *>(wizard->userPage()->openEditor());
    QVERIFY(editor);
    QTest::keyClicks(editor->nameEdit(), QStringLiteral("watch"));
    QTest::keyClicks(editor->passwordEdit(), QStringLiteral("watchpw"));
    editor->onSaveClicked();
    QCOMPARE(wizard->userPage()->table()->rowCount(), 1);
    QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);   // Done
    // The wizard is not destroyed within the click, so the test waits for the pointer to turn
    // null.
    QTRY_VERIFY(!wizard);
    QVERIFY2(m_fx->messages.isEmpty(), qPrintable(m_fx->messages.join('|')));

    // The table lists it; the login timer brings it online.
    QCOMPARE(table()->rowCount(), 1);
    QCOMPARE(table()->item(0, SlaveTable::IpColumn)->text(), QStringLiteral("192.168.20.5"));
    // Called by hand so that the test need not sit out the timer's interval; the login itself
    // still takes time.
    SlaveManage::instance()->onLoginTimer();
    QTRY_COMPARE_WITH_TIMEOUT(table()->item(0, SlaveTable::StateColumn)->text(), QStringLiteral("OnLine"), kWait);

    // What the sub-station holds now.
    QVERIFY(m_sim->subStationAccepts(QStringLiteral("north"), QStringLiteral("watch"), QStringLiteral("watchpw")));
    const QByteArray block = m_sim->subStationChannels(QStringLiteral("north"));
    // The block is read as records of 440 bytes, and 14080 / 440 = 32 of them. The size check also
    // covers the reads below, whose furthest offset is 440 + 396 = 836.
    QCOMPARE(block.size(), 14080);
    // Built from a bare pointer, the QByteArray ends at the first zero byte, so padding after the
    // address does not count.
    QCOMPARE(QByteArray(block.constData() + 4), QByteArray("192.168.10.21"));
    QCOMPARE(intAt(block, 260), 37777);
    QCOMPARE(intAt(block, 392), 1);   // channel 2, counted from 0
    // Offset 396 within the second record; only one channel was chosen, so this record stays zero
    // there.
    QCOMPARE(intAt(block, 440 + 396), 0);
}

void tst_SubStationEndToEnd::offlineNoticeMarksItLoggedOut()
{
    QCOMPARE(table()->rowCount(), 1);
    // Only the simulator is touched here: the client has to learn of the loss by itself, without a
    // call to the login timer.
    QVERIFY(m_sim->setSubStationReachable(QStringLiteral("north"), false));
    QTRY_COMPARE_WITH_TIMEOUT(table()->item(0, SlaveTable::StateColumn)->text(), QStringLiteral("OffLine"), kWait);
    QVERIFY(m_sim->setSubStationReachable(QStringLiteral("north"), true));
    // The timer logs it in again.
    SlaveManage::instance()->onLoginTimer();
    QTRY_COMPARE_WITH_TIMEOUT(table()->item(0, SlaveTable::StateColumn)->text(), QStringLiteral("OnLine"), kWait);
}

void tst_SubStationEndToEnd::deletedWithItsAccounts()
{
    QCOMPARE(table()->rowCount(), 1);
    auto *operate = qobject_cast<OperatorGroupButton *>(table()->cellWidget(0, SlaveTable::OperateColumn));
    QVERIFY(operate && operate->deleteButton());
    QTest::mouseClick(operate->deleteButton()->iconButton(), Qt::LeftButton);
    QTRY_COMPARE(table()->rowCount(), 0);   // the row hears of the click queued
    // The row leaves the client's table first; the account and the login on the sub-station go
    // later, so both are polled.
    QTRY_VERIFY_WITH_TIMEOUT(!m_sim->subStationAccounts(QStringLiteral("north")).contains(QStringLiteral("watch")),
                             kWait);
    QTRY_VERIFY_WITH_TIMEOUT(m_sim->loginsOf(QStringLiteral("north")).isEmpty(), kWait);
    QVERIFY2(m_fx->messages.isEmpty(), qPrintable(m_fx->messages.join('|')));
}

// Supplies main() with an application object; the .moc include below is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_SubStationEndToEnd)
#include "tst_SubStationEndToEnd.moc"

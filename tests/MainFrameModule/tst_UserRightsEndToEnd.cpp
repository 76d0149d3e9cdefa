// The administrator's road through the user-management page, headless, over
// the simulated back end the program loads: a role with "Preview" alone and a
// user of that role made through the editors, that user logged in through the
// login dialog, and the main window's pages opening or refusing by its rights.
#include "LoginTestSupport.h"

#include "LoginWindow.h"
#include "MainWindow.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "PageSwitcher.h"
#include "PermissionTree.h"
#include "RoleAddWidget.h"
#include "RoleManagerWidget.h"
#include "UserAddWidget.h"
#include "UserManagerTabWidget.h"
#include "UserManagerWidget.h"
#include "VmsResources.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>

#include <memory>

namespace {

// Three test slots share one fixture and one main window, and Qt Test runs them in the order they
// are declared. The setup stores the administrator's account; the first test logs in with it and
// keeps the window; the second makes the role "watch" and the user "guard"; the third logs in as
// "guard" and tries the pages. A later test therefore needs what the earlier ones left behind, and
// the window pointer is checked again at the start of each, because a failed test does not stop
// the next.
const int kWait = kBackEndWaitMs;

} // namespace

class tst_UserRightsEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void administratorLogsIn();
    void roleWithPreviewAndItsUserAreMade();
    void thatUserSeesOnlyItsPages();

private:
    std::unique_ptr<LoginFixture> m_fx;
    // Turns null by itself when the window is destroyed, so a failed login or an early deletion
    // shows up as a null check and not as a dangling pointer.
    QPointer<MainWindow> m_window;
};

void tst_UserRightsEndToEnd::initTestCase()
{
    initResources();
    PageModules::registerAll(PageRegistry::instance());
    m_fx.reset(new LoginFixture);
    QVERIFY(m_fx->dir.isValid());
    LoginFixture::useBackEndBesideTest();
    m_fx->writeSimulatedSite("device gate encoder ip=192.168.10.21 port=37777 password=pw1 channels=4\n");
    // What the first run leaves: the administrator's role and account.
    RoleDBInfo role;
    Utf8Text::copy(role.name, QByteArray("admin"));
    // Sets the fourteen lowest bits, 0 to 13. Bit 0 is the one that "Preview" alone gives later
    // (0x0001).
    role.right = 0x3FFF;
    QVERIFY(SqlLogDatabase::instance()->addRole(role));
    QCOMPARE(m_fx->addUser(QStringLiteral("admin"), QStringLiteral("Adm1n-pass")), 1);
}

void tst_UserRightsEndToEnd::cleanupTestCase()
{
    // The window goes before the fixture, whose folder and message list it was running on.
    // Deleting a null pointer does nothing, so this also holds when the login failed.
    delete m_window.data();
    m_fx.reset();
}

void tst_UserRightsEndToEnd::administratorLogsIn()
{
    m_window = LoginFixture::showThroughLogin(QStringLiteral("admin"), QStringLiteral("Adm1n-pass"));
    QVERIFY2(m_window, qPrintable(m_fx->messages.join('|')));
    QVERIFY(CCommon::instance()->hasBackEnd());
}

void tst_UserRightsEndToEnd::roleWithPreviewAndItsUserAreMade()
{
    QVERIFY(m_window);
    m_window->showUserManageDlg();
    auto *page = qobject_cast<UserManagerTabWidget *>(m_window->page(PageStateModel::UserManage));
    QVERIFY2(page, "the user-management page is still a placeholder");
    QTRY_VERIFY_WITH_TIMEOUT(page->isVisible(), kWait);
    QCOMPARE(m_window->pageStack()->currentWidget(), page);

    // "Role": a role that may only watch live video.
    RoleManagerWidget *roles = page->rolePage();
    QTest::mouseClick(roles->addButton(), Qt::LeftButton);
    RoleAddWidget *roleEditor = roles->editor();
    QTRY_VERIFY_WITH_TIMEOUT(roleEditor->isVisible(), kWait);
    QTest::keyClicks(roleEditor->nameEdit(), QStringLiteral("watch"));
    QTreeWidgetItem *preview = roleEditor->tree()->itemOf(MenuRightPreview);
    // Setting the check state from code sends no click signal, so the tree's click handler is
    // called by hand right after it. The state has to be set first, for the handler to find the
    // item ticked.
    preview->setCheckState(0, Qt::Checked);
    roleEditor->tree()->onClickedItem(preview, 0);
    QTest::mouseClick(roleEditor->saveButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!roleEditor->isVisible(), kWait);
    QVERIFY2(m_fx->messages.contains(QStringLiteral("Succeed to add new role!")),
             qPrintable(m_fx->messages.join('|')));
    // Two rows: the "admin" role stored by the setup and the new "watch".
    QTRY_COMPARE_WITH_TIMEOUT(roles->table()->rowCount(), 2, kWait);

    // "User": a user of that role; the editor offers exactly the role's rights.
    UserManagerWidget *users = page->userPage();
    QTest::mouseClick(users->addButton(), Qt::LeftButton);
    UserAddWidget *userEditor = users->editor();
    QTRY_VERIFY_WITH_TIMEOUT(userEditor->isVisible(), kWait);
    QTest::keyClicks(userEditor->nameEdit(), QStringLiteral("guard"));
    QTest::keyClicks(userEditor->passwordEdit(), QStringLiteral("Gu4rd!pass"));
    QTest::keyClicks(userEditor->confirmEdit(), QStringLiteral("Gu4rd!pass"));
    // findText gives -1 for a missing name, which would leave the box without a selection. The
    // role must be chosen before the rights are read below.
    userEditor->roleCombo()->setCurrentIndex(userEditor->roleCombo()->findText(QStringLiteral("watch")));
    // Nothing was ticked in this tree, so bit 0 can only have come from the chosen role.
    QCOMPARE(userEditor->tree()->rights(), 0x0001);
    QTest::mouseClick(userEditor->saveButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!userEditor->isVisible(), kWait);
    QVERIFY2(m_fx->messages.contains(QStringLiteral("user added successfully!")),
             qPrintable(m_fx->messages.join('|')));
    QTRY_COMPARE_WITH_TIMEOUT(users->table()->rowCount(), 2, kWait);
    // Row 1 is the second row, after the administrator's; column 1 holds the role's name.
    QCOMPARE(users->table()->item(1, 1)->text(), QStringLiteral("watch"));
}

void tst_UserRightsEndToEnd::thatUserSeesOnlyItsPages()
{
    QVERIFY(m_window);
    // The login dialog runs again while the main window stays the same object; m_window is not set
    // anew.
    QVERIFY2(LoginFixture::logInThroughDialog(QStringLiteral("guard"), QStringLiteral("Gu4rd!pass")),
             qPrintable(m_fx->messages.join('|')));
    QCOMPARE(CCommon::instance()->GetUserRight(), 0x0001);

    // Live video opens a monitor page.
    m_window->showReal();
    QWidget *monitor = m_window->page(PageStateModel::Real1);
    QVERIFY(monitor);
    QTRY_VERIFY_WITH_TIMEOUT(monitor->isVisible(), kWait);

    // The pages the role lacks answer with the shell's refusal.
    const struct
    {
        // A pointer to a member function, so that one loop can call every refused entry point on
        // the same window.
        void (MainWindow::*open)();
        PageStateModel::Page page;
        const char *message;
    } refused[] = {{&MainWindow::showEventCenter, PageStateModel::EventCenter, "Has no enough right!"},
                   {&MainWindow::showResourceManage, PageStateModel::ResManage, "Has no enough right!"},
                   {&MainWindow::showUserManageDlg, PageStateModel::UserManage, "Has no enough right!"},
                   {&MainWindow::onSlotShowRealtimeVerifyDialog, PageStateModel::VerifyRealtime,
                    "Has no enough right!"},
                   {&MainWindow::onSlotShowSearchVerifyDialog, PageStateModel::VerifySystem,
                    "Has no enough right!"},
                   {&MainWindow::showProfileDlgSlot, PageStateModel::Profile, "Has no enough right!"},
                   {&MainWindow::showVistorDlgSlot, PageStateModel::VistorSys, "Has no enough right!"},
                   {&MainWindow::showEmap, PageStateModel::Emap, "No Right Emap!"}};
    for (const auto &r : refused) {
        // Emptied before each call, so that the comparison of the whole list below proves exactly
        // one message, this page's own. There is no wait: the refusal must have been given by the
        // time the call returns.
        m_fx->messages.clear();
        (m_window->*r.open)();
        QCOMPARE(m_fx->messages, QStringList(QString::fromLatin1(r.message)));
        // Nothing else comes forward.
        QCOMPARE(m_window->pageStack()->currentWidget(), monitor);
        // A page that does not exist passes, and the user-management page is exempt, having been
        // opened by the administrator earlier. Any other existing page must be hidden.
        QVERIFY(!m_window->page(r.page) || r.page == PageStateModel::UserManage
                || !m_window->page(r.page)->isVisible());
    }
}

QTEST_MAIN(tst_UserRightsEndToEnd)
#include "tst_UserRightsEndToEnd.moc"

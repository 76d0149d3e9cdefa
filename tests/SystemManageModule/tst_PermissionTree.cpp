// The menu-rights tree of the user and role editors: the word it shows and
// gives back, and which checks a role allows.
#include "PermissionTree.h"
#include "UserDBInfo.h"
#include "VmsResources.h"
#include "ZMessageBox.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Within the 14 bits of 0x3FFF the rest is 0x12D0 (bits 4, 6, 7, 9 and 12), the mask the round
// trip uses for rights without an item. A right that gains or loses its item changes both numbers.
const int NineItems = 0x2D2F;  // bits 0, 1, 2, 3, 5, 8, 10, 11 and 13
// click() compares with this value before it calls itemOf(), so it must never equal a right used
// in the table; a right has a bit set and zero has none.
const int Root = 0;            // the root in a click table

} // namespace

class tst_PermissionTree : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void wordRoundTrip_data();
    void wordRoundTrip();
    void click_data();
    void click();
    void clickOnTextWithoutRoleIsRefused();
    void uncheckingAlwaysPasses();
    void doubleClickEmitsNothing();

private:
    // Texts the message box hook has caught since the last init(), in the order they came.
    QStringList m_messages;
};

void tst_PermissionTree::initTestCase()
{
    initResources();
}

// QtTest calls this before each data row too, so a row sees just its own messages. The hook
// answers Ok by itself, so a refused click goes on without a user.
void tst_PermissionTree::init()
{
    m_messages.clear();
    ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
        m_messages << text;
        return int(ZMessageBox::Ok);
    });
}

// The hook captures this object, so it is taken out after each row and cannot be called once the
// object is gone.
void tst_PermissionTree::cleanup()
{
    ZMessageBox::setAnswerHook(nullptr);
}

void tst_PermissionTree::wordRoundTrip_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("back");
    QTest::addColumn<int>("rootState");
    QTest::newRow("nothing") << 0 << 0 << int(Qt::Unchecked);
    QTest::newRow("preview and playback") << 0x0003 << 0x0003 << int(Qt::PartiallyChecked);
    // 0x1000 has no item; 0x2000 is "VideoDownload".
    QTest::newRow("0x3000") << 0x3000 << 0x2000 << int(Qt::PartiallyChecked);
    // 0x3FFF & 0x2D2F is 0x2D2F: the five bits without an item are lost, yet the root is fully
    // checked, because its state follows the items and not the word.
    QTest::newRow("first-run word") << 0x3FFF << NineItems << int(Qt::Checked);
    QTest::newRow("every bit") << -1 << NineItems << int(Qt::Checked);
    QTest::newRow("bits without an item") << 0x12D0 << 0 << int(Qt::Unchecked);
}

void tst_PermissionTree::wordRoundTrip()
{
    QFETCH(int, word);
    QFETCH(int, back);
    QFETCH(int, rootState);
    // Both modes must load alike. The user tree gets no role right here, and setRights() still
    // checks the items: the role limits clicks, not loading.
    for (int mode : {int(PermissionTree::UserMode), int(PermissionTree::RoleMode)}) {
        PermissionTree tree(nullptr, mode);
        tree.setRights(word);
        // A start value no row expects, so a getRights() that left the variable alone would fail
        // the comparison.
        int got = -7;
        tree.getRights(&got);
        QCOMPARE(got, back);
        QCOMPARE(int(tree.root()->checkState(0)), rootState);
        // Rights without an item are never written back.
        QCOMPARE(got & 0x12D0, 0);
        // And a second round changes nothing.
        tree.setRights(got);
        QCOMPARE(tree.rights(), back);
    }
}

// Each row is one click that checks a box in an empty tree: the role's right, what is clicked,
// then the word, root state and message that must follow. A refused click leaves the word at 0.
void tst_PermissionTree::click_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("roleRight");
    QTest::addColumn<int>("clicked");  // a menu right value, or Root
    QTest::addColumn<int>("word");     // the tree's word afterwards
    QTest::addColumn<int>("rootState");
    QTest::addColumn<QString>("message");
    const int user = PermissionTree::UserMode;
    const int role = PermissionTree::RoleMode;
    const QString needRole = QStringLiteral("please select a role!");
    const QString overRole = QStringLiteral("user's rights can't greater than the role's!");
    QTest::newRow("no role: item") << user << 0 << int(MenuRightPreview) << 0 << int(Qt::Unchecked) << needRole;
    QTest::newRow("no role: root") << user << 0 << Root << 0 << int(Qt::Unchecked) << needRole;
    QTest::newRow("0x0003: right beyond the role") << user << 0x0003 << int(MenuRightAlarmManage) << 0
                                                  << int(Qt::Unchecked) << overRole;
    QTest::newRow("0x0003: right of the role") << user << 0x0003 << int(MenuRightPreview) << 0x0001
                                              << int(Qt::PartiallyChecked) << QString();
    // Checking the root asks for all nine items. The role holds two of them, and the click is
    // refused as a whole: the word stays 0 instead of becoming 0x0003.
    QTest::newRow("0x0003: root") << user << 0x0003 << Root << 0 << int(Qt::Unchecked) << overRole;
    // Larger than the nine-item mask as a number, yet lacking most rights.
    QTest::newRow("0x3000: root") << user << 0x3000 << Root << 0 << int(Qt::Unchecked) << overRole;
    QTest::newRow("0x3000: download") << user << 0x3000 << int(MenuRightVideoDownload) << 0x2000
                                     << int(Qt::PartiallyChecked) << QString();
    // The role lacks 0x12D0, but no item stands for those bits, so the root may be checked. A
    // comparison with 0x3FFF would refuse it.
    QTest::newRow("nine items without the rest: root") << user << NineItems << Root << NineItems
                                                       << int(Qt::Checked) << QString();
    QTest::newRow("0x3FFF: root") << user << 0x3FFF << Root << NineItems << int(Qt::Checked) << QString();
    // In the role editor a role right of 0 is no limit; the same click in user mode is refused
    // with a message.
    QTest::newRow("role editor: root") << role << 0 << Root << NineItems << int(Qt::Checked) << QString();
    QTest::newRow("role editor: item") << role << 0 << int(MenuRightUserManage) << 0x0800
                                      << int(Qt::PartiallyChecked) << QString();
}

void tst_PermissionTree::click()
{
    QFETCH(int, mode);
    QFETCH(int, roleRight);
    QFETCH(int, clicked);
    QFETCH(int, word);
    QFETCH(int, rootState);
    QFETCH(QString, message);
    PermissionTree tree(nullptr, mode);
    tree.setRoleRight(roleRight);
    // itemOf() finds an item by its right value; the check below stops the row if there is none,
    // before the pointer is used.
    QTreeWidgetItem *item = clicked == Root ? tree.root() : tree.itemOf(clicked);
    QVERIFY(item);
    // The view toggles the box before the tree judges the click.
    item->setCheckState(0, Qt::Checked);
    tree.onClickedItem(item, 0);
    QCOMPARE(tree.rights(), word);
    QCOMPARE(int(tree.root()->checkState(0)), rootState);
    // The whole list is compared, so a second message for the same click would fail as well.
    QCOMPARE(m_messages, message.isEmpty() ? QStringList() : QStringList(message));
}

// Unlike click(), this sends a real mouse event, so it also covers the way from the view to the
// tree's click handling. No role right is set beforehand.
void tst_PermissionTree::clickOnTextWithoutRoleIsRefused()
{
    PermissionTree tree(nullptr, PermissionTree::UserMode);
    tree.resize(200, 300);
    tree.show();
    // The tree must be on screen and laid out before the item's rectangle is asked for, or the
    // click could miss the row.
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QTreeWidgetItem *item = tree.itemOf(MenuRightPlayback);
    // A stale check (as loaded) does not survive a click without a role.
    item->setCheckState(0, Qt::Checked);
    const QRect r = tree.visualItemRect(item);
    // Five pixels from the right end is far from the check box, so the view itself toggles nothing
    // and the unchecking below has to come from the tree.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.right() - 5, r.center().y()));
    QTRY_COMPARE(m_messages, QStringList(QStringLiteral("please select a role!")));
    QCOMPARE(item->checkState(0), Qt::Unchecked);
}

// A user may hold more than the role now allows, and must still be able to give rights up. The
// role is therefore not consulted when the clicked box ends up unchecked.
void tst_PermissionTree::uncheckingAlwaysPasses()
{
    PermissionTree tree(nullptr, PermissionTree::UserMode);
    tree.setRoleRight(0x0001);
    tree.setRights(0x3FFF);  // more than the role holds, as a stored word may
    QTreeWidgetItem *item = tree.itemOf(MenuRightUserManage);
    item->setCheckState(0, Qt::Unchecked);
    tree.onClickedItem(item, 0);
    // 0x2D2F without 0x0800 is 0x252F, still far beyond the role's 0x0001: the other excess rights
    // are neither removed nor complained about.
    QCOMPARE(tree.rights(), NineItems & ~0x0800);
    // Unchecking the root has to clear the items below it, which takes the word from 0x252F to 0.
    tree.root()->setCheckState(0, Qt::Unchecked);
    tree.onClickedItem(tree.root(), 0);
    QCOMPARE(tree.rights(), 0);
    QVERIFY(m_messages.isEmpty());
}

void tst_PermissionTree::doubleClickEmitsNothing()
{
    PermissionTree tree(nullptr, PermissionTree::RoleMode);
    QSignalSpy more(&tree, &PermissionTree::showMoreChanTree);
    QSignalSpy message(&tree, &PermissionTree::showMenuRightMessage);
    // The iterator walks the root and the items under it, so the double click is tried on both
    // kinds.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        tree.onDoubleClickedItem(*it, 0);
    QCOMPARE(more.count(), 0);
    QCOMPARE(message.count(), 0);
}

// The tree is a widget and needs a QApplication, which this macro creates because the widgets
// module is in use.
QTEST_MAIN(tst_PermissionTree)
#include "tst_PermissionTree.moc"

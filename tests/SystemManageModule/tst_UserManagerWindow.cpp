// The user-management window as the operator uses it: the editors' fields,
// the two tables and their delete rules, the window's tabs and frame.
#include "AccountTestSupport.h"

#include "ApplicationLook.h"
#include "PermissionTree.h"
#include "PushButton.h"
#include "RoleAddWidget.h"
#include "RoleManagerWidget.h"
#include "ShadowFrameCheck.h"
#include "TabWidget.h"
#include "UnderWindowManager.h"
#include "UserAddWidget.h"
#include "UserManagerTabWidget.h"
#include "UserManagerWidget.h"
#include "VmsResources.h"
#include "WindowTranslucency.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

namespace {

// Gives one entry for each row, with an empty string where a cell has no item, so a position in
// the list is also the row number in the table. rowOf() depends on that.
QStringList column(QTableWidget *table, int c)
{
    QStringList out;
    for (int row = 0; row < table->rowCount(); ++row)
        out << (table->item(row, c) ? table->item(row, c)->text() : QString());
    return out;
}

// The first row whose column 0 equals the name exactly, or -1 when there is none. Tests use the
// negative result to see that a row is gone.
int rowOf(QTableWidget *table, const QString &name)
{
    return column(table, 0).indexOf(name);
}

// A window over the fixture's store and session, which outlive it.
struct Window
{
    // The window takes shared pointers, but the fixture owns both objects as plain members. The
    // empty deleters keep the last pointer from deleting them. Declare the fixture before the
    // Window, since locals are destroyed in reverse order.
    explicit Window(AccountFixture &fx)
        : widget(nullptr, [](QWidget *parent) { return new QWidget(parent); },
                 std::shared_ptr<AccountStore>(&fx.store, [](AccountStore *) {}),
                 std::shared_ptr<AccountSession>(&fx.session, [](AccountSession *) {}))
    {
    }
    UserManagerTabWidget widget;
};

} // namespace

class tst_UserManagerWindow : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this slot once ahead of the others, so the resources are set up before a widget
    // is built.
    void initTestCase() { initResources(); }
    void userEditorNeverShowsAPassword();
    void nameRefusesSymbolsPasswordTakesThem();
    void namesRefuseEverySpecialCharacter_data();
    void namesRefuseEverySpecialCharacter();
    void roleChoiceBoundsTheTree();
    void failedSaveKeepsTheEditorOpen_data();
    void failedSaveKeepsTheEditorOpen();
    void userTableRows();
    void userDeleteQuestion_data();
    void userDeleteQuestion();
    void roleChangesRefillTheUserTab_data();
    void roleChangesRefillTheUserTab();
    void titleBarOnlyWhenDetached();
    void roleListOpensUnderItsBox();
    void editorStaysOnTheScreen_data();
    void editorStaysOnTheScreen();
    void editorLook_data();
    void editorLook();
};

void tst_UserManagerWindow::userEditorNeverShowsAPassword()
{
    AccountFixture fx;
    UserAddWidget editor(nullptr, fx.store, fx.session);
    // The record carries the stored hash, which must not reach the field, even masked. The field
    // stays empty and its hint says so, matching the save rule that an empty password keeps the
    // old one.
    editor.setUser(fx.user("admin"));
    QVERIFY(editor.passwordEdit()->text().isEmpty());
    QCOMPARE(editor.passwordEdit()->placeholderText(), QStringLiteral("unchanged"));
    // The logged-in user is not renamed; another user may be.
    QVERIFY(!editor.nameEdit()->isEnabled());
    // The same editor is filled again for another user, so the state left by the logged-in one,
    // here the locked name field, has to be undone.
    editor.setUser(fx.user("op"));
    QVERIFY(editor.nameEdit()->isEnabled());
    // The list is addressed by position and not by role id; roleIndex() turns the id 2 into its
    // place in the list.
    QCOMPARE(editor.roleCombo()->currentIndex(), editor.roleIndex(2));
    QCOMPARE(editor.tree()->rights(), int(AccountFixture::Preview));
    // An empty record turns the editor to adding. The "unchanged" hint has to go, because a new
    // user needs a password, and the role list returns to its first entry, the one without a role.
    editor.setUser(UserDBInfo());
    QVERIFY(editor.passwordEdit()->placeholderText().isEmpty());
    QCOMPARE(editor.roleCombo()->currentIndex(), 0);
}

void tst_UserManagerWindow::nameRefusesSymbolsPasswordTakesThem()
{
    AccountFixture fx;
    UserAddWidget editor(nullptr, fx.store, fx.session);
    editor.setUser(UserDBInfo());
    QTest::keyClicks(editor.passwordEdit(), QStringLiteral("a:b@c"));
    QCOMPARE(editor.passwordEdit()->text(), QStringLiteral("a:b@c"));
    // Checked before the name field is touched, since both fields report into the same message
    // list.
    QVERIFY(fx.messages.isEmpty());
    // The colon wipes the whole field, not just itself: the "ab" typed before it is gone as well,
    // and the operator is told once.
    QTest::keyClicks(editor.nameEdit(), QStringLiteral("ab:"));
    QCOMPARE(editor.nameEdit()->text(), QString());
    QCOMPARE(fx.messages, QStringList(QStringLiteral("Can't contains special characters!")));
    QTest::keyClicks(editor.markEdit(), QStringLiteral("gate: north"));
    QCOMPARE(editor.markEdit()->text(), QStringLiteral("gate: north"));
}

// The twenty characters a user or role name refuses, each typed after a
// plain start, and neighbours of theirs that a name keeps.
void tst_UserManagerWindow::namesRefuseEverySpecialCharacter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    const QString special = QStringLiteral("':;\"\\/*?<>|!@#$%^&()");
    // Guards the literal above, where the quote and the backslash are escaped and count once each.
    // A character lost while editing it would otherwise drop its row unnoticed.
    QCOMPARE(special.size(), 20);
    // The row title goes through "%s" because one of the characters is the percent sign, which
    // addRow() would read as a format if the title were passed directly.
    for (const QChar c : special)
        QTest::addRow("%s", qPrintable(QStringLiteral("refuses ") + c)) << QStringLiteral("ab") + c << true;
    // Includes the space and a digit, so the rule has to be a list of refused characters and not a
    // demand for letters.
    for (const QChar c : QStringLiteral("-_.,~`+=[]{} 9"))
        QTest::addRow("%s", qPrintable(QStringLiteral("keeps ") + c)) << QStringLiteral("ab") + c << false;
}

void tst_UserManagerWindow::namesRefuseEverySpecialCharacter()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    AccountFixture fx;
    UserAddWidget user(nullptr, fx.store, fx.session);
    user.setUser(UserDBInfo());
    RoleAddWidget role(nullptr, fx.store, fx.session);
    role.setRole(RoleDBInfo());
    const QStringList told = refused ? QStringList{QStringLiteral("Can't contains special characters!")}
                                     : QStringList();
    // Runs the same keys through both editors, so users and roles can't drift apart in what a name
    // accepts.
    for (QLineEdit *name : {user.nameEdit(), role.nameEdit()}) {
        // Both editors report to the fixture's one list. Without this the role editor's result
        // would still hold the message of the user editor.
        fx.messages.clear();
        QTest::keyClicks(name, typed);
        QCOMPARE(name->text(), refused ? QString() : typed);
        QCOMPARE(fx.messages, told);
    }
}

void tst_UserManagerWindow::roleChoiceBoundsTheTree()
{
    AccountFixture fx;
    UserAddWidget editor(nullptr, fx.store, fx.session);
    editor.setUser(UserDBInfo());
    PermissionTree *tree = editor.tree();
    // With no role chosen the bound is 0, so there is no right to give out.
    QCOMPARE(tree->roleRight(), 0);
    // Choosing a role does two things to the tree: it sets the bound to the role's word and ticks
    // all of that word as the user's own rights.
    editor.roleCombo()->setCurrentIndex(editor.roleIndex(2));
    QCOMPARE(tree->roleRight(), int(AccountFixture::Preview));
    QCOMPARE(tree->rights(), int(AccountFixture::Preview));
    // Going back to no role must clear the ticks along with the bound, or the user would keep
    // rights that no role covers.
    editor.roleCombo()->setCurrentIndex(0);
    QCOMPARE(tree->roleRight(), 0);
    QCOMPARE(tree->rights(), 0);
}

void tst_UserManagerWindow::failedSaveKeepsTheEditorOpen_data()
{
    QTest::addColumn<bool>("fail");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("open");
    QTest::newRow("saved") << false << "user added successfully!" << false;
    QTest::newRow("store failed") << true << "Failed to add user, perhaps repeat!" << true;
}

void tst_UserManagerWindow::failedSaveKeepsTheEditorOpen()
{
    QFETCH(bool, fail);
    QFETCH(QString, message);
    QFETCH(bool, open);
    AccountFixture fx;
    fx.store.failWrites = fail;
    UserAddWidget editor(nullptr, fx.store, fx.session);
    editor.setUser(UserDBInfo());
    // open() shows the dialog and returns at once, where exec() would block the test until
    // somebody closed it.
    editor.open();
    editor.nameEdit()->setText(QStringLiteral("new"));
    editor.passwordEdit()->setText(QStringLiteral("pw"));
    editor.confirmEdit()->setText(QStringLiteral("pw"));
    editor.onClickedSaveUser();
    QCOMPARE(fx.messages, QStringList(message));
    QCOMPARE(editor.isVisible(), open);
    // A dialog that is still open has the result 0. Accepted appears only when the save has closed
    // it, and a caller can take that as the sign that something was stored.
    QCOMPARE(editor.result(), open ? 0 : int(QDialog::Accepted));
}

void tst_UserManagerWindow::userTableRows()
{
    AccountFixture fx;
    // Two ways to have no role name: role 0 is no role at all, and the 9 below is the id of a role
    // that doesn't exist. The table has to show "Unknown" for both and keep the row.
    fx.addUser("drifter", "pw", 0, 0);
    fx.addUser("orphan", "pw", 9, 0);
    UserManagerWidget page(nullptr, fx.store, fx.session);
    QTableWidget *t = page.table();
    QCOMPARE(column(t, 0), QStringList({"admin", "op", "drifter", "orphan"}));
    QCOMPARE(column(t, 1), QStringList({"admin", "viewer", "Unknown", "Unknown"}));
    // The session is logged in as "admin", so that row alone reads online.
    QCOMPARE(column(t, 2), QStringList({"online", "offline", "offline", "offline"}));
    QVERIFY(t->cellWidget(0, 4));

    // Deletes through the database and not the page, because the page's rules would keep user 1
    // and the table could not be emptied.
    for (const UserDBInfo &u : fx.store.users())
        fx.db->deleteUser(u);
    // The page doesn't watch the database, so it has to be told to read again. The refill must
    // also drop the old rows when there is nothing to put in their place.
    page.freshData();
    QCOMPARE(t->rowCount(), 0);
}

void tst_UserManagerWindow::userDeleteQuestion_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("gone");
    QTest::newRow("yes") << "op" << int(ZMessageBox::Yes)
                         << QStringList({"To delete this user, really?", "Succeed to delete this user!"}) << true;
    QTest::newRow("no") << "op" << int(ZMessageBox::No) << QStringList("To delete this user, really?") << false;
    // Closing the question without choosing counts as a no. Only an explicit Yes may delete.
    QTest::newRow("closed") << "op" << int(ZMessageBox::NoAnswer) << QStringList("To delete this user, really?")
                            << false;
    // The answer is Yes, yet the refusal is the only message: user 1 is turned down before the
    // question is asked.
    QTest::newRow("user 1") << "admin" << int(ZMessageBox::Yes) << QStringList("System manager can't delete!")
                            << false;
}

void tst_UserManagerWindow::userDeleteQuestion()
{
    QFETCH(QString, name);
    QFETCH(int, answer);
    QFETCH(QStringList, messages);
    QFETCH(bool, gone);
    AccountFixture fx;
    // Set before the delete, because the question is answered from this value while
    // deleteSelectRow() is still running.
    fx.answer = answer;
    UserManagerWidget page(nullptr, fx.store, fx.session);
    page.deleteSelectRow(rowOf(page.table(), name));
    QCOMPARE(fx.messages, messages);
    // The table and the store are checked separately: a row could vanish from view with the user
    // still stored, or the other way round.
    QCOMPARE(rowOf(page.table(), name) < 0, gone);
    QCOMPARE(fx.user(qPrintable(name)).id == 0, gone);
}

void tst_UserManagerWindow::roleChangesRefillTheUserTab_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("refilled");
    QTest::newRow("modify, saved") << "save" << true;
    // A cancelled edit refills the user tab as well, though it changed nothing.
    QTest::newRow("modify, cancelled") << "cancel" << true;
    QTest::newRow("delete, yes") << "delete yes" << true;
    // Role 1 is refused before a write, and here the user tab is expected to stay as it was.
    QTest::newRow("delete, refused") << "delete role 1" << false;
}

void tst_UserManagerWindow::roleChangesRefillTheUserTab()
{
    QFETCH(QString, action);
    QFETCH(bool, refilled);
    AccountFixture fx;
    fx.answer = ZMessageBox::Yes;
    const int spare = fx.addRole("spare", 1);
    Window w(fx);
    UserManagerWidget *users = w.widget.userPage();
    RoleManagerWidget *roles = w.widget.rolePage();
    QCOMPARE(w.widget.tabs()->currentWidget(), users);
    // Behind the window's back, so only a refill shows it.
    fx.addUser("late", "pw", 2, 1);
    // Counts the table's rows and not the store's users. The table still shows two while the store
    // already holds three, and a refill brings it to three.
    const int before = users->table()->rowCount();
    if (action == QLatin1String("save") || action == QLatin1String("cancel")) {
        // Row 1 is the "viewer" role; its values are saved again unchanged.
        roles->modifySelectRow(1);
        QVERIFY(roles->editor()->isVisible());
        if (action == QLatin1String("save"))
            roles->editor()->onClickedSaveUser();
        else
            roles->editor()->onClickedCancel();
        QVERIFY(!roles->editor()->isVisible());
    } else if (action == QLatin1String("delete yes")) {
        // Looked up by name, as the new role's row follows from the table's order. It has no
        // users, so the delete isn't refused for holding some.
        roles->deleteSelectRow(rowOf(roles->table(), QStringLiteral("spare")));
        QCOMPARE(fx.role(spare).id, 0);
    } else {
        roles->deleteSelectRow(0);
        QCOMPARE(fx.messages, QStringList("Default role can't be deleted!"));
    }
    QCOMPARE(users->table()->rowCount(), refilled ? before + 1 : before);
}

void tst_UserManagerWindow::titleBarOnlyWhenDetached()
{
    AccountFixture fx;
    Window w(fx);
    UserManagerTabWidget &page = w.widget;
    page.resize(800, 600);
    page.show();
    // isVisible() and the final geometry mean something only once the page is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(page.alarmBar());
    QCOMPARE(page.layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    QVERIFY(!page.closeButton()->isVisible());
    page.detachFromMainWindow();
    QVERIFY(page.isDetached());
    // The detached window draws its own title bar in the top 40 pixels, and the margin moves the
    // content down to make room for it. Attached, the margin is 0.
    QCOMPARE(page.layout()->contentsMargins(), QMargins(0, 40, 0, 0));
    for (PushButton *b : {page.returnButton(), page.maxButton(), page.closeButton()}) {
        QVERIFY(b->isVisible());
        QCOMPARE(b->y(), 0);
    }
    // QRect::right() is the last column inside the rectangle, so a button flush with the edge of a
    // page 800 pixels wide ends at 799.
    QCOMPARE(page.closeButton()->geometry().right(), page.width() - 1);
    // Attaching has to undo both the margin and the buttons, or the page would carry a second
    // title bar inside the main window.
    page.attachToMainWindow();
    QVERIFY(!page.isDetached());
    QCOMPARE(page.layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    QVERIFY(!page.returnButton()->isVisible());
}

// The role list drops down at its box. A window manager that places a
// dialog need not tell Qt where: Qt then takes the editor for being at the
// screen's corner and opens the list there. Only a real window manager
// shows it.
void tst_UserManagerWindow::roleListOpensUnderItsBox()
{
    RUN_UNDER_WINDOW_MANAGER(QSize(1600, 1000));
    ApplicationLook::apply();
    AccountFixture fx;
    Window window(fx);
    QVERIFY(showMaximizedAndSettled(&window.widget));
    auto *page = window.widget.findChild<UserManagerWidget *>();
    QVERIFY(page);
    // The editor is made once and opened again for every user.
    for (int opening = 0; opening < 2; ++opening) {
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        UserAddWidget *editor = page->editor();
        QTRY_VERIFY(editor->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        // Being exposed doesn't mean that the window manager has finished placing the dialog. The
        // pause gives its move time to arrive before positions are compared.
        QTest::qWait(200);
        // The helper returns a description of what is wrong and an empty string when all is well,
        // so a failure prints the text itself.
        const QString off = listsOffTheirBoxes(editor, page, {editor->roleCombo()});
        QVERIFY2(off.isEmpty(), qPrintable(off));
        editor->onClickedCancel();
        // The next round must start from a hidden editor, or its wait for visibility would pass on
        // the old showing.
        QTRY_VERIFY(!editor->isVisible());
    }
}

void tst_UserManagerWindow::editorStaysOnTheScreen_data()
{
    QTest::addColumn<QRect>("host");
    // The offscreen screen is 800 x 600, the editor 535 x 412: the part of
    // the window left on the screen holds it.
    QTest::newRow("past the left edge") << QRect(-150, 50, 700, 500);
    // From x 250 the screen shows 550 of the 700 pixels, enough for the editor's 535. Centred over
    // the whole window, at x 600, the editor would reach to about 867, past the 800 of the screen.
    QTest::newRow("past the right edge") << QRect(250, 50, 700, 500);
    // Leaves 450 rows on the screen for an editor 412 high. Centred over the whole window, at y
    // 200, its top would come out at -6.
    QTest::newRow("past the top") << QRect(50, -50, 700, 500);
    // The mirror case: 450 rows are left again, and an editor centred at y 400 would end at 606,
    // below the screen's 600.
    QTest::newRow("past the bottom") << QRect(50, 150, 700, 500);
}

// Without a window manager, where the client's place is the window's, the
// user editor opens wholly on the screen over the part of its window on it
// when the operator dragged that window past an edge.
void tst_UserManagerWindow::editorStaysOnTheScreen()
{
    QFETCH(QRect, host);
    AccountFixture fx;
    Window window(fx);
    window.widget.setGeometry(host);
    window.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.widget));
    // Makes sure the window really is where the row put it and has no frame around it; otherwise
    // the case would not test the edge it names.
    QCOMPARE(window.widget.frameGeometry(), host);
    auto *page = window.widget.findChild<UserManagerWidget *>();
    QVERIFY(page);
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    UserAddWidget *editor = page->editor();
    QTRY_VERIFY(editor->isVisible());
    // The rows were worked out for this size. If the editor grows, the part of the window left on
    // the screen may no longer hold it.
    QCOMPARE(editor->size(), QSize(535, 412));
    const QString off = placedOffItsScreen(editor, page);
    QVERIFY2(off.isEmpty(), qPrintable(off));
}

void tst_UserManagerWindow::editorLook_data()
{
    QTest::addColumn<bool>("role");
    QTest::addColumn<bool>("composited");
    QTest::newRow("user editor") << false << true;
    QTest::newRow("role editor") << true << true;
    QTest::newRow("user editor, no compositing manager") << false << false;
    QTest::newRow("role editor, no compositing manager") << true << false;
}

// Both editors: a frame cut from the shadow picture to its whole width (5 at
// the sides, 3 on top, 7 below), or without a compositing manager an opaque
// white margin inside a one-pixel line; inside it the light band from y 3
// to 32 carrying the title and the close button, its line at y 33 and white
// below, where the fields start 10 pixels under the band.
void tst_UserManagerWindow::editorLook()
{
    QFETCH(bool, role);
    QFETCH(bool, composited);
    AccountFixture fx;
    // The override covers the building and filling of the editor and is lifted straight after, so
    // the editor has to settle its look by then. Lifting it also keeps a forced value out of the
    // next row.
    WindowTranslucency::setOverride(composited ? 1 : 0);
    std::unique_ptr<AccountEditor> editor;
    if (role) {
        auto *r = new RoleAddWidget(nullptr, fx.store, fx.session);
        r->setRole(RoleDBInfo());
        // The editor has no parent widget to delete it, so the pointer takes it over. It is built
        // under its own type first, because the record is set by a different method in each
        // editor.
        editor.reset(r);
    } else {
        auto *u = new UserAddWidget(nullptr, fx.store, fx.session);
        u->setUser(UserDBInfo());
        editor.reset(u);
    }
    WindowTranslucency::setOverride(-1);
    const QMargins borders(5, 3, 5, 7);
    const QRect all = editor->rect();
    if (composited) {
        const QString frame = shadowFrameMismatch(editor.get(), QStringLiteral(":/background/shadow"), borders,
                                                  QRegion(), FrameDepth::Whole);
        QVERIFY2(frame.isEmpty(), qPrintable(frame));
    } else {
        QVERIFY(!editor->testAttribute(Qt::WA_TranslucentBackground));
        // The full rectangle less the same one shrunk by a pixel on each side leaves a ring one
        // pixel wide.
        const QRegion ring = QRegion(all) - all.adjusted(1, 1, -1, -1);
        const QString line = areaColourMismatch(editor.get(), ring, QColor(170, 173, 176));
        QVERIFY2(line.isEmpty(), qPrintable(line));
        // What lies between that ring and the content: the borders less the line's own pixel, so 4
        // at the sides, 2 on top and 6 below.
        const QRegion margin = QRegion(all.adjusted(1, 1, -1, -1)) - all.marginsRemoved(borders);
        const QString white = areaColourMismatch(editor.get(), margin, Qt::white);
        QVERIFY2(white.isEmpty(), qPrintable(white));
    }
    const int w = editor->width(), h = editor->height();
    // The width leaves out the 5 pixels of frame on each side, and 30 rows from y 3 end at y 32.
    // In an editor 535 wide the band covers x 5 to 529.
    const QRect band(5, 3, w - 10, 30);
    QCOMPARE(editor->closeButton()->geometry(), QRect(w - 30, 3, 20, 20));
    const QRect title = editor->titleLabel()->geometry();
    // One pixel of tolerance, because the centre of a rectangle and w / 2 are both rounded to
    // whole pixels and can differ by one for a title that is centred.
    QVERIFY2(band.contains(title) && title.top() == 5 && qAbs(title.center().x() - w / 2) <= 1,
             qPrintable(QStringLiteral("title at %1,%2 %3 x %4")
                            .arg(title.x())
                            .arg(title.y())
                            .arg(title.width())
                            .arg(title.height())));
    // The title and the close button paint over the band, so only the part that no child covers is
    // compared with its colour.
    const QString bandWrong = areaColourMismatch(editor.get(), uncoveredByChildren(editor.get(), band),
                                                 QColor(0xeb, 0xf6, 0xfb));
    QVERIFY2(bandWrong.isEmpty(), qPrintable(bandWrong));
    // Checked over the full width without leaving out children, so nothing may overlap the line.
    const QString line = areaColourMismatch(editor.get(), QRect(5, 33, w - 10, 1), QColor(0xda, 0xe5, 0xea));
    QVERIFY2(line.isEmpty(), qPrintable(line));
    // The two-point constructor includes both corners. Frame borders of 5 at the right and 7 below
    // therefore make w - 6 the last column and h - 8 the last row.
    const QString white =
        areaColourMismatch(editor.get(), uncoveredByChildren(editor.get(), QRect(QPoint(5, 34), QPoint(w - 6, h - 8))),
                           Qt::white);
    QVERIFY2(white.isEmpty(), qPrintable(white));
    // Starts at the editor's height, so an editor with no field at all fails the final check
    // instead of passing it.
    int fieldsTop = h;
    // Direct children only: y() is relative to the parent, and a nested widget would report a
    // small value that has nothing to do with the editor's top.
    for (QWidget *child : editor->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // The editor hasn't been shown, so isVisible() would be false for every child. isHidden()
        // asks whether the child itself was hidden, which also holds before the first show.
        if (!child->isHidden() && child != editor->titleLabel() && child != editor->closeButton())
            fieldsTop = qMin(fieldsTop, child->y());
    }
    QCOMPARE(fieldsTop, 45);
}

// With the widgets module in use the macro creates a QApplication, which must exist before the
// first widget is built.
QTEST_MAIN(tst_UserManagerWindow)
#include "tst_UserManagerWindow.moc"

/*
 * Checks the sub-station table and its page against a fixture's manager, store and recorded
 * back-end calls. Login notices delivered to the manager become state texts in the rows, while
 * check boxes and row buttons exist just for the rows in view and are made later from the event
 * loop, so tests wait for shownRowsReady() before touching them. Rows are followed by the
 * sub-station ID kept in the name cell, because row numbers shift on a delete. Message boxes are
 * answered by a hook that each test using one sets and clears itself.
 */
#include "CheckBox.h"
#include "OperatorGroupButton.h"
#include "SlaveFixture.h"
#include "SlaveSet.h"
#include "SlaveTable.h"
#include "SlaveUi.h"
#include "UnderWindowManager.h"

#include "LogicMdlCodes.h"
#include "ZMessageBox.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The ID sits in the name cell's user data, so it can be read for a row out of view, which has no
// widgets. The item is used unchecked: row must lie within the table.
int idOfRow(const SlaveTable &table, int row)
{
    return table.item(row, SlaveTable::NameColumn)->data(Qt::UserRole).toInt();
}

// Null for a row without a widget, since qobject_cast passes null through; verifyShownRows relies
// on this to tell shown rows from the rest.
CheckBox *checkOf(const SlaveTable &table, int row)
{
    return qobject_cast<CheckBox *>(table.cellWidget(row, SlaveTable::CheckColumn));
}

OperatorGroupButton *operateOf(const SlaveTable &table, int row)
{
    return qobject_cast<OperatorGroupButton *>(table.cellWidget(row, SlaveTable::OperateColumn));
}

// The rows in view, and those only, carry a check box numbered for the row
// and marked as the table keeps it, and buttons for the row's sub-station.
void verifyShownRows(const SlaveTable &table, const QList<int> &marked)
{
    const int first = table.firstShownRow();
    const int last = table.lastShownRow();
    QCOMPARE(first, table.rowAt(0));
    // At least one row must be out of view, or the loop below would not test that hidden rows go
    // without widgets.
    QVERIFY(last >= first && last - first + 1 < table.rowCount());
    for (int row = 0; row < table.rowCount(); ++row) {
        const bool shown = row >= first && row <= last;
        CheckBox *check = checkOf(table, row);
        OperatorGroupButton *operate = operateOf(table, row);
        // Both widgets must be there together or missing together; the message gives the failing
        // row, which the loop would otherwise hide.
        QVERIFY2(bool(check) == shown && bool(operate) == shown, qPrintable(QString::number(row)));
        if (!shown)
            continue;
        QCOMPARE(check->box()->text(), QString::number(row + 1));
        QCOMPARE(check->checkState() == Qt::Checked, marked.contains(idOfRow(table, row)));
        // Despite its name, row() of the buttons holds the sub-station's ID, so it is compared
        // with the ID and not with the row number.
        QCOMPARE(operate->row(), idOfRow(table, row));
    }
    // The marks are asked of the table and not of the widgets, so a marked row that has scrolled
    // out of view still counts.
    QCOMPARE(table.checkedIds(), marked);
}

} // namespace

class tst_SlaveTable : public QObject
{
    Q_OBJECT
private slots:
    void rebuildShowsCurrentStates();
    void shownRowsKeepTheirWidgets_data();
    void shownRowsKeepTheirWidgets();
    void stateTexts_data();
    void stateTexts();
    void deleteTakesCheckedRowsAfterOneQuestion_data();
    void deleteTakesCheckedRowsAfterOneQuestion();
    void rowDeleteReportsAFailedStore();
    void contractAttachesAndDetaches();
    void wizardOpensOverItsWindowWithoutAWindowManager_data();
    void wizardOpensOverItsWindowWithoutAWindowManager();
};

void tst_SlaveTable::rebuildShowsCurrentStates()
{
    SlaveFixture f;
    const int a = f.add(QStringLiteral("a"));
    const int b = f.add(QStringLiteral("b"));
    // Both notices arrive before the table exists, so the table has to take these states from the
    // manager when it is built.
    deliverNotice(f.manager, LogicCode::LoginDevice, a, 1);
    deliverNotice(f.manager, LogicCode::LoginDevice, b, -9998);
    SlaveTable table(&f.manager);
    QVERIFY(f.manager.isLoginTimerActive());
    QCOMPARE(table.item(0, SlaveTable::StateColumn)->text(), QStringLiteral("OnLine"));
    QCOMPARE(table.item(1, SlaveTable::StateColumn)->text(), QStringLiteral("Offline/Wrong passwd"));
    // A sub-station stored later: the rebuilt table keeps the others' states.
    f.add(QStringLiteral("c"));
    QCOMPARE(table.rowCount(), 3);
    QCOMPARE(table.item(0, SlaveTable::StateColumn)->text(), QStringLiteral("OnLine"));
    // No notice was delivered for "c", so it shows the plain text without a reason after a slash.
    QCOMPARE(table.item(2, SlaveTable::StateColumn)->text(), QStringLiteral("OffLine"));
}

void tst_SlaveTable::shownRowsKeepTheirWidgets_data()
{
    QTest::addColumn<QString>("steps");  // a row scrolled to the top, r: rebuilt, g: grown taller
    // False wherever the steps contain r, since a rebuild drops the marks.
    QTest::addColumn<bool>("keepsMark");
    QTest::newRow("first screen") << "" << true;
    QTest::newRow("scrolled to the middle") << "15" << true;
    QTest::newRow("scrolled to the end") << "39" << true;
    QTest::newRow("down and back to the top") << "39,0" << true;
    QTest::newRow("grown taller in the middle") << "15,g" << true;
    QTest::newRow("rebuilt") << "r" << false;
    QTest::newRow("rebuilt at the end") << "39,r" << false;
    QTest::newRow("rebuilt, then scrolled") << "15,r,8" << false;
}

// Whichever rows show, their check box and buttons act for their own
// sub-station; a mark outlives its row's widgets until the table is rebuilt.
void tst_SlaveTable::shownRowsKeepTheirWidgets()
{
    QFETCH(QString, steps);
    QFETCH(bool, keepsMark);
    SlaveFixture f;
    for (int i = 0; i < 40; ++i)
        f.add(QStringLiteral("station %1").arg(i));
    SlaveTable table(&f.manager);
    // Low enough that the 40 rows do not fit, which leaves rows out of view to scroll to.
    table.resize(800, 300);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QTRY_VERIFY(table.shownRowsReady());
    // Taken before the steps run: afterwards row 1 may be out of view, and the mark is compared by
    // ID.
    const int markedId = idOfRow(table, 1);
    checkOf(table, 1)->setCheckState(Qt::Checked);
    // "15,r,8" scrolls to 15, rebuilds, then scrolls to 8. An empty string gives no step at all,
    // and the scroll bar clamps a value beyond its maximum, so 39 means the end.
    for (const QString &step : steps.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("r"))
            table.refresh();
        else if (step == QLatin1String("g"))
            table.resize(800, 500);
        else
            table.verticalScrollBar()->setValue(step.toInt());
        // Waiting after each step lets the widgets settle before the next one, so the steps are
        // not merged into one update.
        QTRY_VERIFY(table.shownRowsReady());
    }
    const QList<int> marked = keepsMark ? QList<int>{markedId} : QList<int>();
    verifyShownRows(table, marked);
    // A failed check in verifyShownRows returns from that function alone; without this the test
    // would go on with widgets that may be null.
    if (QTest::currentTestFailed())
        return;

    // Modify opens the wizard on the first shown row's sub-station.
    const int first = table.firstShownRow();
    const int firstId = idOfRow(table, first);
    operateOf(table, first)->modifySlot();
    SlaveDBInfo edited;
    f.manager.getEditSlave(edited);
    QVERIFY(table.wizard());
    QCOMPARE(f.manager.editMode(), int(SlaveManage::ModifyMode));
    QCOMPARE(edited.ID, firstId);
    table.wizard()->close();
    // The closed wizard is destroyed later by the event loop, hence the wait.
    QTRY_VERIFY(!table.wizard());

    // Delete on the last shown row takes its sub-station alone; the rebuilt
    // table shows the rows that move up with widgets of their own.
    const int last = table.lastShownRow();
    // Read before the delete, after which this row number belongs to another sub-station or to
    // none.
    const int lastId = idOfRow(table, last);
    const int rows = table.rowCount();
    operateOf(table, last)->deleteSlot();
    QCOMPARE(table.rowCount(), rows - 1);
    QCOMPARE(table.rowOf(lastId), -1);
    QVERIFY(!f.ids().contains(lastId));
    QCOMPARE(f.ids().size(), rows - 1);
    QTRY_VERIFY(table.shownRowsReady());
    verifyShownRows(table, {});
}

void tst_SlaveTable::stateTexts_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    QTest::newRow("online") << 1 << "OnLine";
    QTest::newRow("logged out") << -1 << "OffLine";
    QTest::newRow("time-out") << -9997 << "Offline/Timeout";
    QTest::newRow("back end time-out") << -9930 << "Offline/Timeout";
    QTest::newRow("locked") << -9996 << "Offline/Device is locked";
    QTest::newRow("black-listed") << -9995 << "Offline/Join the blacklist";
    QTest::newRow("busy") << -9994 << "Offline/System busy";
}

void tst_SlaveTable::stateTexts()
{
    QFETCH(int, state);
    QFETCH(QString, text);
    SlaveFixture f;
    const int id = f.add(QStringLiteral("a"));
    SlaveTable table(&f.manager);
    // Logging in first makes the row read "OnLine", so the second notice has to change it. Without
    // it the "logged out" case would pass on the text a new row starts with.
    deliverNotice(f.manager, LogicCode::LoginDevice, id, 1);
    deliverNotice(f.manager, LogicCode::LoginDevice, id, state);
    QCOMPARE(table.item(0, SlaveTable::StateColumn)->text(), text);
}

void tst_SlaveTable::deleteTakesCheckedRowsAfterOneQuestion_data()
{
    QTest::addColumn<int>("answer");
    // Of three sub-stations two are checked: yes leaves 3 - 2 = 1, no leaves all 3.
    QTest::addColumn<int>("left");
    QTest::newRow("yes") << int(ZMessageBox::Yes) << 1;
    QTest::newRow("no") << int(ZMessageBox::No) << 3;
}

void tst_SlaveTable::deleteTakesCheckedRowsAfterOneQuestion()
{
    QFETCH(int, answer);
    QFETCH(int, left);
    QStringList asked;
    ZMessageBox::setAnswerHook([&](const QString &text, int, const QString &, int) {
        asked << text;
        return answer;
    });
    SlaveFixture f;
    f.add(QStringLiteral("a"));
    const int b = f.add(QStringLiteral("b"));
    f.add(QStringLiteral("c"));
    SlaveUi page(&f.manager);
    // Shown: the rows in view carry the check boxes.
    page.resize(900, 500);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_VERIFY(page.table()->shownRowsReady());
    page.deleteButton()->click();   // nothing checked: no question
    QVERIFY(asked.isEmpty());
    // Rows 0 and 2 are "a" and "c". With "b" between them, a delete that went by row numbers while
    // the rows moved up would take the wrong one.
    for (int row : {0, 2})
        qobject_cast<CheckBox *>(page.table()->cellWidget(row, SlaveTable::CheckColumn))->setCheckState(Qt::Checked);
    page.deleteButton()->click();
    ZMessageBox::setAnswerHook(nullptr);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(page.table()->rowCount(), left);
    QCOMPARE(f.ids().size(), left);
    if (left == 1)
        QCOMPARE(f.ids(), QList<int>{b});
}

void tst_SlaveTable::rowDeleteReportsAFailedStore()
{
    QStringList shown;
    ZMessageBox::setAnswerHook([&](const QString &text, int, const QString &, int) {
        shown << text;
        return int(ZMessageBox::Ok);
    });
    SlaveFixture f;
    const int id = f.add(QStringLiteral("a"), {QStringLiteral("alice")});
    SlaveTable table(&f.manager);
    // Set after the add, which needs a working store.
    f.store->failWrites = true;
    // Drops the calls made so far, so that the check at the end sees those of the delete alone.
    f.backEnd->calls.clear();
    table.onDeleteSlave(id);
    // The hook refers to a local list, so it is removed before the checks, which leave the
    // function on failure.
    ZMessageBox::setAnswerHook(nullptr);
    QCOMPARE(shown, QStringList{QStringLiteral("The sub-station could not be deleted.")});
    QCOMPARE(table.rowCount(), 1);
    // When the store refuses the delete, the row stays and the back end is not told of anything.
    QVERIFY(f.backEnd->calls.isEmpty());
}

void tst_SlaveTable::contractAttachesAndDetaches()
{
    SlaveFixture f;
    SlaveUi page(&f.manager);
    IDetachablePage &contract = page;
    QVERIFY(!contract.isDetached());
    contract.detachFromMainWindow();
    QVERIFY(contract.isDetached());
    int returned = 0, closed = 0;
    // Two separate counters show that each button reaches its own callback, once.
    contract.connectButtons([&] { ++returned; }, [&] { ++closed; });
    page.returnToParentSlot();
    page.closeClicked();
    QCOMPARE(returned, 1);
    QCOMPARE(closed, 1);
    contract.attachToMainWindow();
    QVERIFY(!contract.isDetached());
}

void tst_SlaveTable::wizardOpensOverItsWindowWithoutAWindowManager_data()
{
    QTest::addColumn<QRect>("host");
    // The offscreen screen is 800 x 600.
    QTest::newRow("window in the top-right corner") << QRect(320, 0, 480, 360);
    // From -200 with a height of 400, the upper half of the window lies above the screen.
    QTest::newRow("window past the top") << QRect(150, -200, 500, 400);
}

// The wizard, made without a parent, opens over the window of the page whose
// Add button asked for it, the second time too: with no window manager no
// window is active, and it opened at the screen's centre.
void tst_SlaveTable::wizardOpensOverItsWindowWithoutAWindowManager()
{
    QFETCH(QRect, host);
    SlaveFixture f;
    // Without a frame the frame geometry equals the geometry set, which the check after showing it
    // confirms.
    QWidget window(nullptr, Qt::FramelessWindowHint); // as the main window
    auto *layout = new QVBoxLayout(&window);
    auto *page = new SlaveUi(&f.manager);
    layout->addWidget(page);
    window.setGeometry(host);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.frameGeometry(), host);
    // The helper is given the way to open the wizard and the way to close it, so it can repeat the
    // opening; an empty result means no opening was off centre.
    const QString off = offCentreEachOpening(
        page->table(),
        [page] {
            QTest::mouseClick(page->addButton(), Qt::LeftButton);
            return page->table()->wizard();
        },
        [](QWidget *wizard) { wizard->close(); });
    QVERIFY2(off.isEmpty(), qPrintable(off));
}

// Supplies main() with the application object; the moc file after it is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_SlaveTable)
#include "tst_SlaveTable.moc"

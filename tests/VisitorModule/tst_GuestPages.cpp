// The person library's pages offscreen: the paged guest and black-list
// tables with Del and Look Pic, the organisation tree with its additions and
// deletions, the person editor on the alarm road, and the Profile window.
#include "NoticeView.h"
#include "BlackGuestWindow.h"
#include "DEVICENOTICE.h"
#include "FeatureCopies.h"
#include "GuestEditWindow.h"
#include "HeldPictureReads.h"
#include "PictureLoader.h"
#include "PlacedAtPoint.h"
#include "GuestInfoWindow.h"
#include "GuestTable.h"
#include "LogicMdlCodes.h"
#include "MessageCenter.h"
#include "OrgKey.h"
#include "OrgTree.h"
#include "PersonTestSupport.h"
#include "Picwindow.h"
#include "Popwindow.h"
#include "ProFileWidget.h"
#include "PushButton.h"
#include "ZMenu.h"
#include "ZTabTitle.h"
#include "VmsResources.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QWindow>
#include <QtTest>

namespace {

// A table with room for exactly that many rows.
bool sizeFor(GuestTable &table, int rows)
{
    table.show();
    if (!QTest::qWaitForWindowExposed(&table))
        return false;
    // Each row is counted as 40 pixels. The 20 spare ones are less than a row and cannot make room
    // for another: 5 rows give the header plus 220. The return value tells whether the table
    // itself arrives at the same number.
    table.resize(600, table.horizontalHeader()->height() + rows * 40 + 20);
    return table.rowsPerPage() == rows;
}

// A guest page shown at 900 x 500, once it is on screen.
bool shownOnScreen(QWidget &page)
{
    page.resize(900, 500);
    page.show();
    return QTest::qWaitForWindowExposed(&page);
}

// The texts of one column, top to bottom. A cell without an item gives an empty string, so the
// list is always as long as the table has rows and a hole shows up in the comparison.
QStringList column(const GuestTable &table, int c)
{
    QStringList out;
    for (int r = 0; r < table.rowCount(); ++r)
        out << (table.item(r, c) ? table.item(r, c)->text() : QString());
    return out;
}

// Both ends are included: numbers(6, 10) gives the five texts "6" to "10". A start above the end
// gives an empty list.
QStringList numbers(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString::number(i);
    return out;
}

// A face capture as the alarm road hands it to the editor.
void handCapture(GuestEditWindow &editor, const QString &picture, int type = AlarmType::FaceCapture)
{
    // The reference taken here keeps the notice alive during the dispatch, and Release() gives it
    // back. The function returns without waiting for the picture's decode, which a test that
    // closes the editor in between depends on.
    auto *n = new DEVICENOTICE;
    n->AddRef();
    n->code = LogicCode::ItemAlarm;
    n->subCode = type;
    n->deviceId = QStringLiteral("1");
    n->text = picture;       // the bridge puts the picture path in both
    n->extraText = picture;
    editor.dispatchMessage(n);
    n->Release();
}

// The same, once what it became is shown: that follows its decode.
void hearCapture(GuestEditWindow &editor, const QString &picture, int type = AlarmType::FaceCapture)
{
    handCapture(editor, picture, type);
    // Runs the event loop until the decode has been taken in; an editor that started none passes
    // at once. If the wait fails, the macro leaves this helper only, and the calling test goes on
    // to its own checks.
    QTRY_VERIFY(!editor.flow().isDecoding());
}

// Sets the three text fields only. A save also needs a captured face and, outside the black list,
// an organisation, which the calling test provides.
void fillForm(GuestEditWindow &editor)
{
    editor.nameEdit()->setText(QStringLiteral("Ann Lee"));
    editor.numberEdit()->setText(QStringLiteral("E-1"));
    editor.unitEdit()->setText(QStringLiteral("ACME"));
}

// A right-click at `at` in the tree, answered with the menu's first choice
// ("Add Group" on an empty place, "Add Child Group" on a group): the name
// dialog it opened, if any.
Popwindow *firstMenuChoice(OrgTree *tree, const QPoint &at)
{
    // The choice is queued before the click, because a menu that runs its own event loop would
    // keep mouseClick() from returning. The timer then fires inside that loop, finds the open
    // popup and picks the first entry by keyboard.
    QTimer::singleShot(0, tree, [] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            menu->setActiveAction(menu->actions().value(0));
            QTest::keyClick(menu, Qt::Key_Return);
        }
    });
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, at);
    return tree->lastNameDialog();
}

// Plays the back end's answer for each person the fake library was sent: a notice carrying the
// very feature copy it received goes to FeatureCopies. The list is emptied afterwards, so that no
// copy is answered twice.
void answerAll(FakePersonLibrary &library)
{
    for (const auto &sent : library.added) {
        DEVICENOTICE n;
        n.code = LogicCode::AddPersonToLibrary;
        n.data = sent.second;
        FeatureCopies::releaseAnswered(NoticeView(n));
    }
    library.added.clear();
}

} // namespace

// Each test declares its PersonFixture before any table, tree or window, and the fake library
// before the window that uses it. Locals are destroyed in reverse order, so the widgets are gone
// before the fixture releases the store and removes its folder. Since every fixture starts with an
// empty store, the tests can count on the first person or organisation getting id 1.
class tst_GuestPages : public QObject
{
    Q_OBJECT
private slots:
    void paging_data();
    void paging();
    void anotherOrganisationStartsOnItsFirstPage();
    void advancedSearch_data();
    void advancedSearch();
    void delFromASearchTakesOnlyThatPerson_data();
    void delFromASearchTakesOnlyThatPerson();
    void menuChoicesWithoutAPerson_data();
    void menuChoicesWithoutAPerson();
    void delAsksAndRemovesThePersonAndItsPhotoOnly();
    void lookPicShowsThePhoto();
    void treeAddsOnlyStoredOrganisations();
    void keysCarryIdsAbove9999();
    void deletingAnOrganisationKeepsItsPersons_data();
    void deletingAnOrganisationKeepsItsPersons();
    void nameDialogOfADeletedOrganisationAddsNothing();
    void nameDialogClosesOnEnterAndOpensInFront_data();
    void nameDialogClosesOnEnterAndOpensInFront();
    void nameDialogStaysOnTheScreen_data();
    void nameDialogStaysOnTheScreen();
    void editorListensOnlyWhileOpen();
    void editorFrameFromTheShadowPicture();
    void editorCaptureAndSave();
    void editorMenuNamesThePressedOrganisation();
    void editorKeepsTheFormWhenTheSaveFails();
    void editorClosedDuringDecode();
    void newGuestShowsAtOnce();
    void blackListEditorAndRefresh();
    void profileWindow();
};

void tst_GuestPages::paging_data()
{
    QTest::addColumn<int>("org");
    QTest::addColumn<int>("persons");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("turns");  // n: Next, p: Pre
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("12 guests, first page") << 3 << 12 << 5 << "" << 0 << numbers(1, 5);
    QTest::newRow("12 guests, second page") << 3 << 12 << 5 << "n" << 1 << numbers(6, 10);
    // 12 guests at 5 a page make pages 0, 1 and 2, the last holding only 11 and 12. Further turns
    // must stop there, as the next row checks.
    QTest::newRow("12 guests, last page") << 3 << 12 << 5 << "nn" << 2 << numbers(11, 12);
    QTest::newRow("Next on the last page stays") << 3 << 12 << 5 << "nnn" << 2 << numbers(11, 12);
    QTest::newRow("Pre on the first page stays") << 3 << 12 << 5 << "p" << 0 << numbers(1, 5);
    QTest::newRow("back from the last page") << 3 << 12 << 5 << "nnp" << 1 << numbers(6, 10);
    // 10 guests fill two pages exactly. Three turns must end on page 1 and not on an empty third
    // page.
    QTest::newRow("exactly 10 guests") << 3 << 10 << 5 << "nnn" << 1 << numbers(6, 10);
    QTest::newRow("empty organisation") << 3 << 0 << 5 << "n" << 0 << QStringList();
    // Organisation -1 is the black list, which pages the same way: 7 persons at 5 a page leave 6
    // and 7 for page 1.
    QTest::newRow("black list longer than a page") << -1 << 7 << 5 << "n" << 1 << numbers(6, 7);
}

void tst_GuestPages::paging()
{
    QFETCH(int, org);
    QFETCH(int, persons);
    QFETCH(int, rows);
    QFETCH(QString, turns);
    QFETCH(int, page);
    QFETCH(QStringList, shown);
    PersonFixture fx;
    for (int i = 0; i < persons; ++i)
        QVERIFY(fx.addPerson(org, QStringLiteral("P%1").arg(i + 1)) > 0);
    // One person in another organisation, who must neither show up nor add to the page count:
    // organisation 4 when 3 is shown, organisation 3 when the black list is.
    fx.addPerson(org == 3 ? 4 : 3, QStringLiteral("Elsewhere"));
    GuestTable table(nullptr, fx.photos());
    QVERIFY(sizeFor(table, rows));
    table.showOrg(org);
    // Replays the turns one at a time, so that a turn past either end is really asked for and has
    // to be ignored.
    for (QChar t : turns)
        t == QLatin1Char('n') ? table.nextPage() : table.prevPage();
    QCOMPARE(table.paging().page(), page);
    // Column 0 is a running number through all pages, not the row on this page: the second page
    // starts at 6. The names below prove that the number belongs to the person added in that
    // place.
    QCOMPARE(column(table, 0), shown);
    QStringList names;
    for (const QString &n : shown)
        names << QStringLiteral("P%1").arg(n);
    QCOMPARE(column(table, 1), names);
}

void tst_GuestPages::anotherOrganisationStartsOnItsFirstPage()
{
    PersonFixture fx;
    for (int i = 0; i < 12; ++i)
        fx.addPerson(1, QStringLiteral("A%1").arg(i));
    for (int i = 0; i < 7; ++i)
        fx.addPerson(2, QStringLiteral("B%1").arg(i));
    GuestTable table(nullptr, fx.photos());
    QVERIFY(sizeFor(table, 5));
    table.showOrg(1);
    // Two turns reach page 2 of organisation 1. Organisation 2 has 7 guests and so only pages 0
    // and 1; a page number carried over would lie past its end.
    table.nextPage();
    table.nextPage();
    table.showOrg(2);
    QCOMPARE(table.paging().page(), 0);
    // The numbers start at 1 again, although the first person of organisation 2 was the thirteenth
    // added. They count the list shown, not the person ids.
    QCOMPARE(column(table, 0), numbers(1, 5));
    table.nextPage();
    QCOMPARE(column(table, 0), numbers(6, 7));
    // An organisation without guests shows no rows, not the old ones.
    table.showOrg(9);
    QCOMPARE(table.rowCount(), 0);
}

void tst_GuestPages::advancedSearch_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("gender");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("found");
    const QStringList guests{"Ann Lee", "Bob", "Orphan"};
    QTest::newRow("empty fields: every guest, none of the black list") << "" << "" << "" << guests;
    // "Banned" contains "an" too, so this row also shows that a name match does not bring in the
    // black list.
    QTest::newRow("part of a name in any case") << "AN" << "" << "" << QStringList{"Ann Lee", "Orphan"};
    QTest::newRow("gender by its first letter") << "" << "f" << "" << QStringList{"Ann Lee"};
    // "Female" contains "male", so a search for the text anywhere in the word would bring in Ann
    // Lee as well.
    QTest::newRow("male is not female") << "" << "Male" << "" << QStringList{"Bob", "Orphan"};
    // The fixture makes each credential number from "C-" and the person id, so C-2 belongs to Bob,
    // the second person added.
    QTest::newRow("credential number") << "" << "" << "C-2" << QStringList{"Bob"};
    // The fields narrow each other down: "o" and "m" both fit Bob and Orphan, and only the "4" in
    // C-4 singles out Orphan.
    QTest::newRow("all three") << "o" << "m" << "4" << QStringList{"Orphan"};
    QTest::newRow("nobody") << "zzz" << "" << "" << QStringList();
}

// The search row finds guests under any organisation and under none (a
// person of a removed organisation), and a found one can be deleted there.
void tst_GuestPages::advancedSearch()
{
    QFETCH(QString, name);
    QFETCH(QString, gender);
    QFETCH(QString, id);
    QFETCH(QStringList, found);
    PersonFixture fx;
    QCOMPARE(fx.store->addOrg(QStringLiteral("Head office"), 1, 0), 0);
    QCOMPARE(fx.store->addOrg(QStringLiteral("Sales"), 2, 0), 0);
    // The ids are pinned because the data rows search by credential numbers, which are built from
    // them.
    QCOMPARE(fx.addPerson(1, QStringLiteral("Ann Lee")), 1);
    QCOMPARE(fx.addPerson(2, QStringLiteral("Bob")), 2);
    QCOMPARE(fx.addPerson(-1, QStringLiteral("Banned")), 3);
    QCOMPARE(fx.addPerson(0, QStringLiteral("Orphan")), 4);
    // The fixture stores sex 0 for everyone, which the search treats as male. Setting person 1 to
    // 1 makes Ann Lee the only female guest.
    QVERIFY(QSqlQuery(QSqlDatabase::database(QStringLiteral("sqlite_vistor")))
                .exec(QStringLiteral("update table_person set sex=1 where personId=1")));
    FakePersonLibrary library;
    GuestInfoWindow page(&library, fx.photos());
    QVERIFY(shownOnScreen(page));
    QTest::keyClicks(page.nameSearchEdit(), name);
    QTest::keyClicks(page.genderSearchEdit(), gender);
    QTest::keyClicks(page.idSearchEdit(), id);
    QTest::mouseClick(page.searchButton(), Qt::LeftButton);
    QCOMPARE(column(*page.table(), 1), found);
    // With nobody found there is no row to delete, and the rest of the test would have nothing to
    // work on.
    if (found.isEmpty())
        return;
    // Enter in a field searches as well; "Del" on a found guest leaves the rest.
    QVERIFY(page.table()->deleteRow(0));
    QCOMPARE(column(*page.table(), 1), found.mid(1));
    // The fields still hold the same text, so this runs the same search again. The guest must be
    // missing from a fresh reading of the store too, not just from the rows on screen.
    QTest::keyClick(page.idSearchEdit(), Qt::Key_Return);
    QCOMPARE(column(*page.table(), 1), found.mid(1));
}

void tst_GuestPages::delFromASearchTakesOnlyThatPerson_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<int>("pageAfter");
    QTest::addColumn<QStringList>("shown");
    // Seven hits, three a page: 1-3, 4-6, 7.
    QTest::newRow("first row of the first page") << 0 << 0 << "Hit 1" << 0
                                                 << QStringList{"Hit 2", "Hit 3", "Hit 4"};
    QTest::newRow("middle row of a later page") << 1 << 1 << "Hit 5" << 1
                                                << QStringList{"Hit 4", "Hit 6", "Hit 7"};
    // Six hits are left, which fill two pages. Page 2 no longer exists, so the table steps back to
    // page 1 and shows that page in full.
    QTest::newRow("the only row of the last page") << 2 << 0 << "Hit 7" << 1
                                                   << QStringList{"Hit 4", "Hit 5", "Hit 6"};
}

void tst_GuestPages::delFromASearchTakesOnlyThatPerson()
{
    QFETCH(int, page);
    QFETCH(int, row);
    QFETCH(QString, deleted);
    QFETCH(int, pageAfter);
    QFETCH(QStringList, shown);
    PersonFixture fx;
    fx.answer = ZMessageBox::Yes;
    QMap<QString, int> ids;
    for (int i = 1; i <= 7; ++i) {
        // The hits alternate between organisations 2 (odd i) and 1 (even i), so the search has to
        // reach across both.
        ids.insert(QStringLiteral("Hit %1").arg(i), fx.addPerson(1 + i % 2, QStringLiteral("Hit %1").arg(i)));
        // After hits 3 and 6 a person is added who does not match. From then on ids and places in
        // the result differ: Hit 4 is the fifth person stored. Deleting by the running number
        // instead of the id would take the wrong person.
        if (i % 3 == 0)
            ids.insert(QStringLiteral("Other %1").arg(i), fx.addPerson(1, QStringLiteral("Other %1").arg(i)));
    }
    // The name matches the search, but the person is on the black list, so the count below has to
    // stay at 7.
    ids.insert(QStringLiteral("Hit banned"), fx.addPerson(-1, QStringLiteral("Hit banned")));
    GuestTable table(nullptr, fx.photos());
    QVERIFY(sizeFor(table, 3));
    GuestSearch search;
    search.name = QStringLiteral("hit");
    table.showSearch(search);
    QCOMPARE(table.paging().count(), 7);
    for (int p = 0; p < page; ++p)
        table.nextPage();
    // Makes sure that the row about to be deleted holds the person the data row means, before
    // anything is removed.
    QCOMPARE(table.item(row, 1)->text(), deleted);

    QVERIFY(table.deleteRow(row));
    QCOMPARE(table.paging().count(), 6);
    QCOMPARE(table.paging().page(), pageAfter);
    QCOMPARE(column(table, 1), shown);
    // The numbers run on without a gap. On page 1 with three rows they are 4, 5 and 6, although
    // Hit 5 is gone.
    QCOMPARE(column(table, 0), numbers(pageAfter * 3 + 1, pageAfter * 3 + shown.size()));
    std::unique_ptr<PersonDBInfo> p(new PersonDBInfo);
    // Looks up everyone by id, including the persons the search did not show. Only the deleted one
    // may be missing.
    for (auto it = ids.cbegin(); it != ids.cend(); ++it)
        QCOMPARE(fx.store->getPersonById(*p, it.value()), it.key() != deleted);
    QSqlQuery count(QSqlDatabase::database(QStringLiteral("sqlite_vistor")));
    QVERIFY(count.exec(QStringLiteral("select count(*) from table_person")) && count.next());
    // 7 hits, 2 others and 1 banned person make 10 records, so 9 must be left in the table.
    QCOMPARE(count.value(0).toInt(), ids.size() - 1);
}

void tst_GuestPages::menuChoicesWithoutAPerson_data()
{
    QTest::addColumn<bool>("del");
    QTest::addColumn<int>("row");
    // -1 is the row of a point with no row under it, as Qt reports it, while 3 is a row number
    // beyond the single row there is. Both have to be refused before a person is looked up.
    QTest::newRow("Del below the last row") << true << -1;
    QTest::newRow("Look Pic below the last row") << false << -1;
    QTest::newRow("Del past the rows") << true << 3;
    QTest::newRow("Look Pic past the rows") << false << 3;
}

void tst_GuestPages::menuChoicesWithoutAPerson()
{
    QFETCH(bool, del);
    QFETCH(int, row);
    PersonFixture fx;
    fx.addPerson(1, QStringLiteral("Only"));
    GuestTable table(nullptr, fx.photos());
    QVERIFY(sizeFor(table, 5));
    table.showOrg(1);
    if (del)
        QVERIFY(!table.deleteRow(row));
    else
        QVERIFY(!table.lookPicOfRow(row));
    // The whole list is compared, so this also proves that no "Delete?" was asked before the
    // refusal.
    QCOMPARE(fx.messages, QStringList{QStringLiteral("No select!")});
    QCOMPARE(table.rowCount(), 1);
}

void tst_GuestPages::delAsksAndRemovesThePersonAndItsPhotoOnly()
{
    PersonFixture fx;
    const int withPhoto = fx.addPerson(1, QStringLiteral("With photo"), true);
    const QString photo = fx.photos().pathOf(withPhoto);
    QVERIFY(QFileInfo::exists(photo));
    // A record whose photo path leads outside the photo folder.
    const QString outside = fx.capturePicture(QStringLiteral("outside.jpg"));
    std::unique_ptr<PersonDBInfo> p(new PersonDBInfo);
    p->personId = fx.store->getNextPersonId();
    p->org = 1;
    Utf8Text::copy(p->name, QByteArray("Stray"));
    // The path begins with the photo folder's own path and climbs out through "..", so a
    // comparison of its beginning alone would take the file for one of the folder's photos.
    Utf8Text::copy(p->picturePath, (fx.photos().folder() + QStringLiteral("/../outside.jpg")).toUtf8());
    QCOMPARE(fx.store->addPerson(*p, 0), 0);

    GuestTable table(nullptr, fx.photos());
    QVERIFY(sizeFor(table, 5));
    table.showOrg(1);
    // Asked first: No keeps the person.
    fx.answer = ZMessageBox::No;
    QVERIFY(!table.deleteRow(0));
    QCOMPARE(fx.messages, QStringList{QStringLiteral("Delete?")});
    QCOMPARE(table.rowCount(), 2);
    QVERIFY(QFileInfo::exists(photo));
    fx.answer = ZMessageBox::Yes;
    QVERIFY(table.deleteRow(0));
    // One question for each attempt: the refused one and this one.
    QCOMPARE(fx.messages.size(), 2);
    QVERIFY(!QFileInfo::exists(photo));
    QCOMPARE(column(table, 1), QStringList{QStringLiteral("Stray")});
    // Stray has moved up to row 0. Its record goes like any other, but the picture its path points
    // to must survive.
    QVERIFY(table.deleteRow(0));
    QCOMPARE(table.rowCount(), 0);
    QVERIFY(QFileInfo::exists(outside));
}

void tst_GuestPages::lookPicShowsThePhoto()
{
    PersonFixture fx;
    fx.addPerson(1, QStringLiteral("With photo"), true);
    GuestTable table(nullptr, fx.photos());
    QVERIFY(sizeFor(table, 5));
    table.showOrg(1);
    // Held by a QPointer because the window deletes itself after closing; the wait at the end sees
    // the pointer become null.
    QPointer<Picwindow> window = table.lookPicOfRow(0);
    QVERIFY(window);
    // Decoded on a worker, stretched over the window.
    QTRY_VERIFY(!window->picture().isNull());
    // The stored photo is only 16 x 16 pixels. It comes out at 160 x 200, the window's full size,
    // without keeping its square shape.
    QCOMPARE(window->picture().size(), QSize(160, 200));
    QCOMPARE(window->size(), QSize(160, 200));
    window->close();
    QTRY_VERIFY(!window);
}

void tst_GuestPages::treeAddsOnlyStoredOrganisations()
{
    PersonFixture fx;
    OrgTree tree;
    QCOMPARE(tree.topLevelItemCount(), 0);
    QTreeWidgetItem *top = tree.addTopOrg(QStringLiteral("Head office"));
    QVERIFY(top);
    // The item's key holds the parent's id and then its own, each padded to four digits. A top
    // organisation has parent 0, and Sales, added as 2 under 1, gets 0001.0002.0.
    QCOMPARE(top->data(0, Qt::UserRole).toString(), QStringLiteral("0000.0001.0"));
    QTreeWidgetItem *child = tree.addChildOrg(1, QStringLiteral("Sales"));
    QVERIFY(child);
    QCOMPARE(child->parent(), top);
    QCOMPARE(child->data(0, Qt::UserRole).toString(), QStringLiteral("0001.0002.0"));

    // The store refuses: the operator is told and no item appears.
    QSqlQuery(QSqlDatabase::database(QStringLiteral("sqlite_vistor"))).exec(QStringLiteral("drop table orgtable"));
    // With its table dropped, the store cannot save the organisation. The tree must ask the store
    // first and add an item only when that succeeded, or the operator would see a group that is
    // gone at the next start.
    QVERIFY(!tree.addTopOrg(QStringLiteral("Lost")));
    QCOMPARE(fx.messages.size(), 1);
    QCOMPARE(tree.topLevelItemCount(), 1);
}

void tst_GuestPages::keysCarryIdsAbove9999()
{
    PersonFixture fx;
    // The highest id in use is 9999, so the next organisation gets 10000, the first id that no
    // longer fits the four padded digits of a key.
    QCOMPARE(fx.store->addOrg(QStringLiteral("Big"), 9999, 0), 0);
    // Filed under 10000 before that organisation exists, so that a press on the new child has a
    // guest to show. A key cut to four digits would lead to another organisation and an empty
    // table.
    fx.addPerson(10000, QStringLiteral("Deep"));
    FakePersonLibrary library;
    GuestInfoWindow page(&library, fx.photos());
    QTreeWidgetItem *child = page.tree()->addChildOrg(9999, QStringLiteral("Child"));
    QVERIFY(child);
    QCOMPARE(OrgTree::orgIdOf(child), 10000);
    page.onOrganisationPressed(child);
    QCOMPARE(page.table()->org(), 10000);
    QCOMPARE(column(*page.table(), 1), QStringList{QStringLiteral("Deep")});
    // A rebuilt tree keeps both under each other.
    page.tree()->refresh();
    // The item is looked up from the top again instead of using child, since a rebuild may replace
    // the items.
    QCOMPARE(OrgTree::orgIdOf(page.tree()->topLevelItem(0)->child(0)), 10000);
}

void tst_GuestPages::deletingAnOrganisationKeepsItsPersons_data()
{
    QTest::addColumn<int>("answer");
    // The cast gives the value the column's type. QTest checks a row's types against its columns
    // and does not convert them.
    QTest::newRow("No keeps everything") << int(ZMessageBox::No);
    QTest::newRow("Yes deletes the subtree, not its persons") << int(ZMessageBox::Yes);
}

// The persons of a deleted organisation stay, with their photos, and the
// search over all guests finds them, where they can be deleted one by one.
void tst_GuestPages::deletingAnOrganisationKeepsItsPersons()
{
    QFETCH(int, answer);
    PersonFixture fx;
    fx.answer = answer;
    // 1 > 2 > 3, and 4 beside them.
    QCOMPARE(fx.store->addOrg(QStringLiteral("Head office"), 1, 0), 0);
    QCOMPARE(fx.store->addOrg(QStringLiteral("Sales"), 2, 1), 0);
    QCOMPARE(fx.store->addOrg(QStringLiteral("North"), 3, 2), 0);
    QCOMPARE(fx.store->addOrg(QStringLiteral("Other"), 4, 0), 0);
    // One guest in the organisation to be deleted, one in its child and one outside the subtree,
    // each with a photo on disk.
    const int inSales = fx.addPerson(2, QStringLiteral("In sales"), true);
    const int inNorth = fx.addPerson(3, QStringLiteral("In north"), true);
    const int other = fx.addPerson(4, QStringLiteral("Other"), true);
    FakePersonLibrary library;
    GuestInfoWindow page(&library, fx.photos());
    QVERIFY(shownOnScreen(page));
    OrgTree *tree = page.tree();
    const bool yes = answer == ZMessageBox::Yes;
    // Deleting Sales (2) has to take North (3) along, or 3 would be left with a parent that no
    // longer exists. Its own parent, 1, stays. After a No the call reports false and both items
    // remain.
    QCOMPARE(tree->deleteOrg(tree->itemOfOrg(2)), yes);
    QCOMPARE(fx.messages, QStringList{QStringLiteral("Delete?")});
    QCOMPARE(tree->itemOfOrg(2) == nullptr, yes);
    QCOMPARE(tree->itemOfOrg(3) == nullptr, yes);
    QVERIFY(tree->itemOfOrg(1));
    std::unique_ptr<PersonDBInfo> p(new PersonDBInfo);
    // These checks hold for either answer: the person records and the photo files are untouched by
    // what happens to the organisations.
    for (int id : {inSales, inNorth, other}) {
        QVERIFY(fx.store->getPersonById(*p, id));
        QVERIFY(QFileInfo::exists(fx.photos().pathOf(id)));
    }
    QVERIFY(library.added.empty());  // nothing goes to the face library either

    // Found by the search over all guests, and deleted from there.
    QTest::mouseClick(page.searchButton(), Qt::LeftButton);
    // Persons come in the order they were added, so row 1 below is "In north", whether or not its
    // organisation still exists.
    QCOMPARE(column(*page.table(), 1), (QStringList{"In sales", "In north", "Other"}));
    fx.answer = ZMessageBox::Yes;
    QVERIFY(page.table()->deleteRow(1));
    QVERIFY(!fx.store->getPersonById(*p, inNorth));
    QCOMPARE(column(*page.table(), 1), (QStringList{"In sales", "Other"}));
}

void tst_GuestPages::nameDialogOfADeletedOrganisationAddsNothing()
{
    PersonFixture fx;
    OrgTree tree;
    QVERIFY(tree.addTopOrg(QStringLiteral("Gone soon")));
    QVERIFY(tree.deleteOrg(tree.itemOfOrg(1)));
    // 1 is the parent id that a name dialog opened before the deletion would still hold. The add
    // must be refused, or the store would get an organisation under a parent that is gone.
    QVERIFY(!tree.addChildOrg(1, QStringLiteral("Orphan")));
    QList<OrgInfo> orgs;
    // Read from the store and not from the tree, which could be empty while a record had still
    // been written.
    fx.store->queryOrgs(orgs);
    QVERIFY(orgs.isEmpty());
}

void tst_GuestPages::nameDialogClosesOnEnterAndOpensInFront_data()
{
    QTest::addColumn<bool>("onGroup");
    QTest::newRow("Add Group, on an empty place") << false;
    QTest::newRow("Add Child Group, on a group") << true;
}

// The name dialog as a new operator uses it: Enter after the name adds the
// group and closes the dialog; the next right-click opens a fresh one, kept
// in front of the window the tree lies in (a dialog of its own, without that
// window, went behind it at the next click there and stayed open unseen).
void tst_GuestPages::nameDialogClosesOnEnterAndOpensInFront()
{
    QFETCH(bool, onGroup);
    PersonFixture fx;
    QCOMPARE(fx.store->addOrg(QStringLiteral("Head office"), 1, 0), 0);
    FakePersonLibrary library;
    GuestInfoWindow page(&library, fx.photos());
    QVERIFY(shownOnScreen(page));
    OrgTree *tree = page.tree();
    // The empty place is 10 pixels above the bottom of the view, well below the single group at
    // the top. The place clicked decides which entry comes first in the menu.
    const QPoint at = onGroup ? tree->visualItemRect(tree->itemOfOrg(1)).center()
                              : QPoint(20, tree->viewport()->height() - 10);

    QPointer<Popwindow> first = firstMenuChoice(tree, at);
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QTest::keyClicks(first->nameEdit(), QStringLiteral("Sales"));
    QTest::keyClick(first->nameEdit(), Qt::Key_Return);
    QTRY_VERIFY(!first);
    // Head office has id 1, so the group just added must be 2.
    QTreeWidgetItem *added = tree->itemOfOrg(2);
    QVERIFY(added);
    QCOMPARE(added->text(0), QStringLiteral("Sales"));
    // On a group the new one becomes its child; on an empty place it has no parent item and stands
    // at the top.
    QCOMPARE(added->parent(), onGroup ? tree->itemOfOrg(1) : nullptr);

    QPointer<Popwindow> second = firstMenuChoice(tree, at);
    QVERIFY(second);
    QVERIFY(second->isVisible());
    QVERIFY(second->isWindow());
    QVERIFY(second->windowHandle());
    // The dialog is a window of its own, but its transient parent is the page's window, and that
    // relation is what keeps it in front of the page.
    QCOMPARE(second->windowHandle()->transientParent(), page.windowHandle());
    // Enter without a name says so and keeps the dialog.
    QTest::keyClick(second->nameEdit(), Qt::Key_Return);
    QCOMPARE(fx.messages, QStringList{QStringLiteral("Name is empty!")});
    QVERIFY(second->isVisible());
    QTest::mouseClick(second->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!second);
    // Head office and Sales are the only groups in both cases: 2 at the top and no child, or 1 at
    // the top with 1 child. The cancelled dialog has added nothing.
    QCOMPARE(tree->topLevelItemCount() + tree->itemOfOrg(1)->childCount(), 2);
}

void tst_GuestPages::nameDialogStaysOnTheScreen_data()
{
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<bool>("fits");
    // The offscreen screen is 800 x 600, where Qt's place is the window's
    // place, as with no window manager.
    QTest::newRow("room beside the click: its corner a pixel past it") << QPoint(300, 200) << true;
    QTest::newRow("near the bottom-right corner: left of and above it, a pixel clear") << QPoint(795, 595) << false;
}

// Opened at the right-click, the name dialog stays wholly on the screen: near
// its bottom or right edge most of it, OK and Cancel too, stood off it. It
// leaves the point clicked clear: moved in just far enough to fit, it stood
// under the pointer.
void tst_GuestPages::nameDialogStaysOnTheScreen()
{
    QFETCH(QPoint, click);
    QFETCH(bool, fits);
    PersonFixture fx;
    FakePersonLibrary library;
    GuestInfoWindow page(&library, fx.photos());
    QVERIFY(shownOnScreen(page));
    OrgTree *tree = page.tree();
    const QPoint at(20, tree->viewport()->height() - 10);  // an empty place: "Add Group"
    // Moves the page by the distance between the wanted point and where the clicked place is now,
    // so that this place ends up under the wanted point.
    page.move(page.pos() + click - tree->viewport()->mapToGlobal(at));
    // Read back after the move, since the window may land a few pixels off. All later checks use
    // this real position, not the wanted one.
    const QPoint clicked = tree->viewport()->mapToGlobal(at);
    QVERIFY((clicked - click).manhattanLength() <= 4);
    QPointer<Popwindow> dialog = firstMenuChoice(tree, at);
    QVERIFY(dialog);
    // The dialog's frame is measured below, so it has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // The helper returns an empty text when the place is right and otherwise a description, which
    // becomes the failure message.
    const QString off = placedOffScreenOrOverPoint(dialog, clicked);
    QVERIFY2(off.isEmpty(), qPrintable(off));
    const QRect screen = page.screen()->availableGeometry();
    QVERIFY(screen.contains(dialog->okButton()->mapToGlobal(dialog->okButton()->rect().bottomRight())));
    const QRect shown = dialog->frameGeometry();
    // With room, a click at (300, 200) puts the top-left corner at (301, 201). Without room the
    // dialog goes to the other side: for (795, 595) its last pixel is (793, 593), as QRect counts
    // bottomRight() as inside, so column and row 794 stay free.
    if (fits)
        QCOMPARE(shown.topLeft(), clicked + QPoint(1, 1));
    else
        QCOMPARE(shown.bottomRight(), clicked - QPoint(2, 2));
    dialog->close();
}

void tst_GuestPages::editorListensOnlyWhileOpen()
{
    PersonFixture fx;
    FakePersonLibrary library;
    MessageCenter *centre = MessageCenter::instance();
    // Other parts of the program may be listening already, so the test compares with the count
    // found here instead of with a fixed number.
    const int before = centre->listenerCount();
    QPointer<GuestEditWindow> editor = new GuestEditWindow(&library, fx.photos());
    QCOMPARE(centre->listenerCount(), before + 1);
    QCOMPARE(editor->receiveAlways, 0);
    editor->closeEditor();
    // The editor has to sign off within closeEditor() itself. The object is deleted only later, as
    // the wait below shows, and a message arriving in between must not reach it.
    QCOMPARE(centre->listenerCount(), before);
    QTRY_VERIFY(!editor);
}

// The editor's border is the shadow picture's edges (a blue-grey shade
// fading outwards), its body white under a blue band.
void tst_GuestPages::editorFrameFromTheShadowPicture()
{
    initResources();
    PersonFixture fx;
    FakePersonLibrary library;
    QPointer<GuestEditWindow> editor = new GuestEditWindow(&library, fx.photos());
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor.data()));
    // Converted to a format with alpha, because the fading of the shadow is measured by its
    // transparency.
    const QImage painted = editor->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const int midY = painted.height() / 2;
    const QColor inner = QColor::fromRgba(painted.pixel(4, midY));
    const QColor outer = QColor::fromRgba(painted.pixel(0, midY));
    // Pixel 4 lies next to the body and pixel 0 at the window's edge, so the shadow must be denser
    // at 4. More blue than red shows the picture's shade instead of a plain grey.
    QVERIFY2(inner.alpha() > outer.alpha() && inner.blue() > inner.red(),
             qPrintable(QStringLiteral("edge %1 (alpha %2), outside %3 (alpha %4)")
                            .arg(inner.name()).arg(inner.alpha()).arg(outer.name()).arg(outer.alpha())));
    // The body 5 pixels in from every side: white up to it, the shadow at it.
    const int midX = painted.width() / 2, right = painted.width() - 6, bottom = painted.height() - 6;
    const QColor blue(7, 130, 237), white(Qt::white);
    // The band covers rows 5 to 7. It is sampled at both ends, and the rows next to it, 4 and 8,
    // must already look different.
    QCOMPARE(QColor(painted.pixel(midX, 5)), blue);
    QCOMPARE(QColor(painted.pixel(midX, 7)), blue);
    QVERIFY(QColor(painted.pixel(midX, 4)) != blue);
    QCOMPARE(QColor(painted.pixel(midX, 8)), white);
    for (const QPoint &inside : {QPoint(5, midY), QPoint(right, midY), QPoint(midX, bottom), QPoint(5, bottom),
                                 QPoint(right, bottom)})
        QVERIFY2(QColor(painted.pixel(inside)) == white, qPrintable(QStringLiteral("(%1,%2) %3")
                     .arg(inside.x()).arg(inside.y()).arg(QColor(painted.pixel(inside)).name())));
    // One pixel beyond the body on each tested side. fromRgba() keeps the alpha, so a partly
    // transparent white counts as different from the body's solid white.
    for (const QPoint &outside : {QPoint(4, midY), QPoint(right + 1, midY), QPoint(midX, bottom + 1)})
        QVERIFY2(QColor::fromRgba(painted.pixel(outside)) != white, qPrintable(QStringLiteral("(%1,%2) white")
                     .arg(outside.x()).arg(outside.y())));
    editor->closeEditor();
    QTRY_VERIFY(!editor);
}

void tst_GuestPages::editorCaptureAndSave()
{
    PersonFixture fx;
    QCOMPARE(fx.store->addOrg(QStringLiteral("Head office"), 12, 0), 0);
    QCOMPARE(fx.store->addOrg(QStringLiteral("Sales"), 15, 12), 0);
    FakePersonLibrary library;
    QPointer<GuestEditWindow> editor = new GuestEditWindow(&library, fx.photos());
    // Saving an empty form is refused at the first missing field, and the editor stays open.
    editor->save(false);
    QCOMPARE(fx.messages, QStringList{QStringLiteral("Name is empty!")});
    QVERIFY(editor);

    // Not armed: a capture changes nothing.
    const QString picture = fx.capturePicture();
    hearCapture(*editor, picture);
    QVERIFY(!editor->flow().hasFeature());
    // The button arms the editor for one capture. It is disabled until that capture has come, so
    // it cannot be pressed twice.
    editor->takePicButton()->click();
    QCOMPARE(editor->takePicButton()->text(), QStringLiteral("recing"));
    QVERIFY(!editor->takePicButton()->isEnabled());
    // A capture of the other type must not use up the armed state: the button stays disabled, and
    // the next capture still counts.
    hearCapture(*editor, picture, AlarmType::FaceCaptureOther);
    QVERIFY(!editor->takePicButton()->isEnabled());
    hearCapture(*editor, picture);
    QCOMPARE(editor->takePicButton()->text(), QStringLiteral("Take Pic"));
    QVERIFY(editor->takePicButton()->isEnabled());
    QVERIFY(!editor->photoLabel()->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(fx.messages.last(), QStringLiteral("Recognition Successfull!"));

    // The organisation menu holds the tree; its press names the organisation.
    QCOMPARE(editor->organisationMenu()->actions().size(), 1);
    // The key is made of the parent, 12, and the organisation itself, 15. The two differ so that
    // the check of p->org further down would notice if the parent's id were stored.
    editor->onOrganisationPressed(QStringLiteral("Sales"), OrgKey::make(12, 15));
    QCOMPARE(editor->organisationButton()->text(), QStringLiteral("Sales"));
    fillForm(*editor);
    // A save that does not continue returns 0 and closes the editor, which is why its deletion is
    // awaited below.
    QCOMPARE(editor->save(false), 0);
    QCOMPARE(fx.messages.last(), QStringLiteral("Add Successfull!"));
    QCOMPARE(int(library.added.size()), 1);
    std::unique_ptr<PersonDBInfo> p(new PersonDBInfo);
    QVERIFY(fx.store->getPersonById(*p, 1));
    QCOMPARE(p->org, 15);
    QTRY_VERIFY(!editor);
    // The feature copy sent with the save is still out; it is answered here so that it does not
    // outlive the test.
    answerAll(library);
}

// Choosing in the organisation menu: a press on an entry names that entry's
// organisation, also inside a parent's submenu; the top menu's own press
// names none, and a guest without one is refused.
void tst_GuestPages::editorMenuNamesThePressedOrganisation()
{
    PersonFixture fx;
    QCOMPARE(fx.store->addOrg(QStringLiteral("Acme Corp"), 1, 0), 0);
    QCOMPARE(fx.store->addOrg(QStringLiteral("Research"), 2, 1), 0);
    QCOMPARE(fx.store->addOrg(QStringLiteral("Sales"), 3, 1), 0);
    FakePersonLibrary library;
    QPointer<GuestEditWindow> editor = new GuestEditWindow(&library, fx.photos());
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    ZMenu *top = editor->organisationMenu();
    QMenu *acme = top->actions().value(0) ? top->actions().value(0)->menu() : nullptr;
    QVERIFY(acme);
    QMenu *research = acme->actions().value(0) ? acme->actions().value(0)->menu() : nullptr;
    QVERIFY(research);
    // Opens the menu with popup(), which returns at once, and presses at a point inside it. The
    // checks in here leave only the lambda when they fail, so the caller's own comparisons have to
    // notice a press that did not arrive.
    const auto press = [](QMenu *menu, const QPoint &at) {
        menu->popup(QPoint(100, 100));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QTest::mousePress(menu, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(menu, Qt::LeftButton, Qt::NoModifier, at);
        menu->close();
    };

    // The top menu's own press (beside its entries) names no organisation.
    emit top->signalPressed(top->title(), top->objectName());
    QCOMPARE(editor->organisationButton()->text(), QStringLiteral("Please Select"));
    editor->takePicButton()->click();
    hearCapture(*editor, fx.capturePicture());
    fillForm(*editor);
    // Face and text fields are complete, so the missing organisation is the only reason left to
    // refuse. The filled form stays and is saved further down.
    QCOMPARE(editor->save(true), -1);
    QCOMPARE(fx.messages.last(), QStringLiteral("Organization is empty!"));

    // The first entry of the submenu is Research, organisation 2, not its parent Acme Corp,
    // organisation 1.
    press(acme, acme->actionGeometry(acme->actions().value(0)).center());
    QCOMPARE(editor->organisationButton()->text(), QStringLiteral("Research"));
    QCOMPARE(editor->flow().organisation(), 2);
    // An entry with a submenu can be chosen itself as well, and this press replaces the earlier
    // choice.
    press(top, top->actionGeometry(top->actions().value(0)).center());
    QCOMPARE(editor->organisationButton()->text(), QStringLiteral("Acme Corp"));
    QCOMPARE(editor->flow().organisation(), 1);
    // Chosen once more after the parent, so that the stored 2 proves that the last press counts.
    press(acme, acme->actionGeometry(acme->actions().value(0)).center());
    QCOMPARE(editor->flow().organisation(), 2);
    QCOMPARE(editor->save(false), 0);
    std::unique_ptr<PersonDBInfo> p(new PersonDBInfo);
    QVERIFY(fx.store->getPersonById(*p, 1));
    QCOMPARE(p->org, 2);
    QTRY_VERIFY(!editor);
    answerAll(library);
}

void tst_GuestPages::editorKeepsTheFormWhenTheSaveFails()
{
    PersonFixture fx;
    FakePersonLibrary library;
    QPointer<GuestEditWindow> editor = new GuestEditWindow(&library, fx.photos());
    // A black-list person needs no organisation, so the save below gets past the form's checks
    // with none chosen.
    editor->setBlack(true);
    editor->takePicButton()->click();
    hearCapture(*editor, fx.capturePicture());
    fillForm(*editor);
    // Dropping the table makes the store refuse the person after the form itself has been
    // accepted.
    QSqlQuery(QSqlDatabase::database(QStringLiteral("sqlite_vistor"))).exec(QStringLiteral("drop table table_person"));
    QCOMPARE(editor->save(false), -1);
    QCOMPARE(fx.messages.last(), QStringLiteral("The person could not be stored!"));
    // The face library is told only about persons the store has taken; otherwise it would know a
    // face without a record.
    QVERIFY(library.added.empty());
    QCoreApplication::processEvents();
    QVERIFY(editor);
    QCOMPARE(editor->nameEdit()->text(), QStringLiteral("Ann Lee"));
    editor->closeEditor();
}

// The editor is closed while its capture's picture is decoded on a worker:
// the decode answers nobody, and the GUI thread decoded nothing.
void tst_GuestPages::editorClosedDuringDecode()
{
    PersonFixture fx;
    FakePersonLibrary library;
    const QString picture = fx.capturePicture();
    // Holds back the reading of this one picture until the test lets it go. It has to be in place
    // before the capture is handed over.
    HeldPictureReads reads(PictureLoader::shared(), picture);
    QPointer<GuestEditWindow> editor = new GuestEditWindow(&library, fx.photos());
    editor->takePicButton()->click();
    // Uses handCapture() because hearCapture() would wait for the end of a decode that is being
    // held.
    handCapture(*editor, picture);
    // Waits up to 30 seconds for the worker to begin reading, so that the editor is closed during
    // the decode and not before it.
    QVERIFY(reads.started.tryAcquire(1, 30000));
    QVERIFY(editor->flow().isDecoding());
    QVERIFY(fx.messages.isEmpty());
    editor->closeEditor();
    QTRY_VERIFY(!editor);
    // The read goes on only when the editor is gone. The test then waits for the worker and runs
    // the queued events, so that a late answer would have arrived before the checks below.
    reads.release.release();
    PictureLoader::shared()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(library.extractCalls, 0);
    QVERIFY(fx.messages.isEmpty());
    QCOMPARE(reads.guiThreadReads.load(), 0);
}

void tst_GuestPages::newGuestShowsAtOnce()
{
    PersonFixture fx;
    QCOMPARE(fx.store->addOrg(QStringLiteral("Head office"), 1, 0), 0);
    FakePersonLibrary library;
    GuestInfoWindow page(&library, fx.photos());
    QVERIFY(shownOnScreen(page));
    // Shows the empty organisation first. The guest saved into it must then appear without another
    // press in the tree.
    page.onOrganisationPressed(page.tree()->itemOfOrg(1));
    QCOMPARE(page.table()->rowCount(), 0);
    GuestEditWindow *editor = page.addGuest();
    editor->onOrganisationPressed(QStringLiteral("Head office"), OrgKey::make(0, 1));
    editor->takePicButton()->click();
    hearCapture(*editor, fx.capturePicture());
    fillForm(*editor);
    // Saves as usual but keeps the editor open, so the plain pointer is still good for the checks
    // that follow.
    editor->saveAndContinue();
    QCOMPARE(column(*page.table(), 1), QStringList{QStringLiteral("Ann Lee")});
    // Continue: an empty form for the next guest, credential kept.
    QCOMPARE(editor->nameEdit()->text(), QString());
    QCOMPARE(editor->organisationButton()->text(), QStringLiteral("Please Select"));
    // The feature has to go with the saved guest, or the next one could be stored with the
    // previous person's face.
    QVERIFY(!editor->flow().hasFeature());
    editor->closeEditor();
    answerAll(library);
}

void tst_GuestPages::blackListEditorAndRefresh()
{
    PersonFixture fx;
    FakePersonLibrary library;
    BlackGuestWindow page(&library, fx.photos());
    QVERIFY(shownOnScreen(page));
    // Read while nobody is on the list, so the row found at the end can only come from a second
    // reading.
    page.initblack();
    QCOMPARE(page.table()->rowCount(), 0);
    QPointer<GuestEditWindow> editor = page.addBlack();
    // On the black list the organisation is fixed: the button shows it and cannot be pressed to
    // choose another.
    QCOMPARE(editor->organisationButton()->text(), QStringLiteral("Black Person"));
    QVERIFY(!editor->organisationButton()->isEnabled());
    // Someone else added a black-list person; closing without saving reads
    // the black list again.
    fx.addPerson(-1, QStringLiteral("Blocked"));
    editor->closeEditor();
    QTRY_VERIFY(!editor);
    QCOMPARE(column(*page.table(), 1), QStringList{QStringLiteral("Blocked")});
}

void tst_GuestPages::profileWindow()
{
    PersonFixture fx;
    FakePersonLibrary library;
    ProFileWidget window(nullptr, &library);
    window.resize(1220, 768);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.isDetached());
    QVERIFY(!window.returnButton()->isVisible());
    // The return and close buttons belong to the detached state. They appear with it and go again
    // when the window is put back.
    window.setDetached(true);
    QVERIFY(window.isDetached());
    QVERIFY(window.returnButton()->isVisible());
    QVERIFY(window.closeButton()->isVisible());
    window.setDetached(false);
    QVERIFY(!window.closeButton()->isVisible());
    QCOMPARE(window.pages()->currentWidget(), static_cast<QWidget *>(window.guestPage()));
    // Emits the tab bar's signal in place of a click. Index 1 must bring up the black-list page,
    // after the guest page shown at the start.
    emit window.tabs()->signalCurrentTabChange(1);
    QCOMPARE(window.pages()->currentWidget(), static_cast<QWidget *>(window.blackPage()));
}

// Supplies a main() with the application object that widgets need. The generated moc file is
// included after it because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(tst_GuestPages)
#include "tst_GuestPages.moc"

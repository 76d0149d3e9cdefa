/*
 * Drives the wall card list with synthetic clicks and checks the outcome both in its widgets and
 * in the wall store. Each case first builds a fixture that saves two walls through the store's
 * edit calls, then constructs the list, so the cards come from stored records. The store, bridge
 * and back-end override are state shared across cases, so the fixture must be built before the
 * list and outlive it. Declaring it first in each case gives that order, as locals are destroyed
 * in reverse.
 */
#include "CCommon.h"
#include "CTvWallCardList.h"
#include "FakeLogicMdl.h"
#include "GlobalDataCenter.h"
#include "MessageCenter.h"
#include "SplitViewWidget.h"
#include "WallEditFixture.h"
#include "ZMessageBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The store in a temporary folder with walls "a" and "b", each with a task
// plan, and the bridge over the recording back end (for the wall-list signal).
struct CardsFixture
{
    WallEditFixture walls;
    CCommon *bridge;

    // The recording entry points are installed before CCommon::instance() is called, so whatever
    // the bridge does on creation already finds them.
    CardsFixture()
    {
        FakeLogicMdl::resetLifecycle();
        LogicMdlLibrary::setOverride(FakeLogicMdl::entryPoints());
        bridge = CCommon::instance();
        // Answers each question with Yes, so no box waits for a user in an unattended run.
        // deleteTakesTheTaskPlans relies on this answer.
        ZMessageBox::setAnswerHook([](const QString &, int, const QString &, int) { return int(ZMessageBox::Yes); });
        TvWallManage *s = walls.store();
        for (const char *name : {"a", "b"}) {
            s->setEditMode(TvWallManage::EditNewWall);
            s->setEditNameNote(QString::fromLatin1(name), QString());
            s->setEditActive(true);
            s->setEditGrid(4, 2, 2);
            s->saveEditTvWall();
        }
        // Counts on the store numbering the two walls 1 and 2 in saving order; the cases look them
        // up by these ids.
        for (int wall = 1; wall <= 2; ++wall) {
            TaskPlanRecord plan;
            plan.tvSN = wall;
            plan.week = 1;
            s->saveTaskPlans(plan, {plan});
        }
    }
    // Undoes the constructor while the member walls still exists, since members are destroyed
    // after this body. The override is cleared only once the back end has stopped and the bridge
    // is gone.
    ~CardsFixture()
    {
        ZMessageBox::setAnswerHook(nullptr);
        bridge->StopBackEnd();
        MessageCenter::deleteInstance();
        CCommon::DeleteInstance();
        LogicMdlLibrary::clearOverride();
        GlobalDataCenter::deleteInstance();
    }
};

} // namespace

class TvWallCardsTest : public QObject
{
    Q_OBJECT

private slots:
    void cardsFollowTheStore()
    {
        CardsFixture f;
        CTvWallCardList list;
        QCOMPARE(list.cards().size(), 2);
        QCOMPARE(list.cards().at(1)->nameLabel()->text(), QStringLiteral("b"));
        QVERIFY(list.cards().at(0)->enableSwitch()->isChecked());
        QCOMPARE(list.cards().at(0)->enableSwitch()->text(), QStringLiteral("enable"));
        // The list is never shown, so isVisible() would be false for any label. isHidden() is true
        // only where the label itself was hidden.
        QVERIFY(list.addCard()->nameLabel()->isHidden());
    }

    void longNameIsShortenedWithItsToolTipWhole()
    {
        CardsFixture f;
        TvWallManage *s = f.walls.store();
        const QString name = QStringLiteral("Control room video wall north");
        s->setEditMode(TvWallManage::EditNewWall);
        s->setEditNameNote(name, QString());
        s->setEditActive(true);
        s->setEditGrid(4, 2, 2);
        s->saveEditTvWall();
        CTvWallCardList list;
        QLabel *label = list.cards().last()->nameLabel();
        QCOMPARE(label->toolTip(), name);
        QVERIFY(label->text().startsWith(QStringLiteral("Control")));
        // Measures with the label's own font instead of comparing with a fixed shortened text, so
        // the check holds for whatever font the platform supplies.
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
                 qPrintable(label->text()));
    }

    // Only a left click on the add card opens the wizard, as a new wall.
    void addCard()
    {
        CardsFixture f;
        CTvWallCardList list;
        QSignalSpy add(&list, &CTvWallCardList::signaladdtv);
        // Neither the right button on the add card nor a left click on a wall card may emit. The
        // spy accumulates, so the count goes from 0 to 1 on the final click alone.
        QTest::mouseClick(list.addCard(), Qt::RightButton);
        QTest::mouseClick(list.cards().at(0), Qt::LeftButton);
        QCOMPARE(add.count(), 0);
        QTest::mouseClick(list.addCard(), Qt::LeftButton);
        QCOMPARE(add.count(), 1);
        QCOMPARE(f.walls.store()->editMode(), int(TvWallManage::EditNewWall));
    }

    // The switch rebuilds the list from inside the card's own handler: the
    // card outlives it and the new card shows the stored state.
    void switchOffKeepsTheCard()
    {
        CardsFixture f;
        CTvWallCardList list;
        // A QPointer turns null when its widget is destroyed, so the later checks can ask whether
        // the old card lives without touching freed memory.
        QPointer<SplitViewWidget> card = list.cards().at(0);
        card->enableSwitch()->click();
        QVERIFY(card);
        QCOMPARE(list.cards().size(), 2);
        // The old card still exists here, so its address can't have been reused and a different
        // pointer does mean a new card.
        QVERIFY(list.cards().at(0) != card);
        QVERIFY(!list.cards().at(0)->enableSwitch()->isChecked());
        QCOMPARE(list.cards().at(0)->enableSwitch()->text(), QStringLiteral("disable"));
        TvWallRecord wall;
        QVERIFY(f.walls.store()->getTvWall(1, wall));
        QCOMPARE(wall.active, 0);
        // Spins the event loop until the old card is gone; a deferred deletion is carried out only
        // when events are processed.
        QTRY_VERIFY(!card);
    }

    void deleteTakesTheTaskPlans()
    {
        CardsFixture f;
        CTvWallCardList list;
        list.cards().at(0)->deleteButton()->click();
        QCOMPARE(list.cards().size(), 1);
        QCOMPARE(list.cards().at(0)->wallId(), 2);
        // The default filter is expected to restrict nothing: of the two plans saved, one per
        // wall, only that of wall 2 remains.
        TaskPlanRecord filter;
        TaskPlanRecord *rows = nullptr;
        int count = 0;
        f.walls.store()->queryTaskPlans(filter, &rows, &count);
        QCOMPARE(count, 1);
        QCOMPARE(rows[0].tvSN, 2);
        TvWallManage::freeRowArray(rows, count);
    }

    // "No" keeps the wall.
    void deleteRefused()
    {
        CardsFixture f;
        // Has to come after the fixture, whose constructor installs the Yes answer that this one
        // replaces.
        ZMessageBox::setAnswerHook([](const QString &, int, const QString &, int) { return int(ZMessageBox::No); });
        CTvWallCardList list;
        list.cards().at(0)->deleteButton()->click();
        QCOMPARE(list.cards().size(), 2);
    }
};

// Supplies the application object that widgets need before they can be created.
QTEST_MAIN(TvWallCardsTest)
#include "tst_TvWallCards.moc"

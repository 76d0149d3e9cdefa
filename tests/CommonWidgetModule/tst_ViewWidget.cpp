// View tree over a fake view cache.
#include "FakeSources.h"
#include "PageRegistry.h"
#include "ViewChanges.h"
#include "ViewWidget.h"

#include <QDrag>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

// Checks the view tree against a fake list of views, so each test decides what the tree can read
// and sees what it stores. init() makes the fake the ViewSource instance before a tree is built,
// and cleanup() takes it out before deleting it. News reaches the tree as a ViewChanges signal and
// the data comes from the source, so tests change the fake first and emit the signal second. The
// other tests call the tree's slots or send it mouse events directly.
class tst_ViewWidget : public QObject
{
    Q_OBJECT

private:
    // Owned by this class: ViewSource is handed the pointer, but cleanup() deletes the object.
    FakeViews *views = nullptr;

    static ViewChanges *changes() { return PageRegistry::instance().viewChanges(); }

    // Finds hidden items too, which the isHidden() checks rely on. The result is null when no item
    // has the name.
    static QTreeWidgetItem *byName(ViewWidget &w, const QString &name)
    {
        for (int i = 0; i < w.topLevelItemCount(); ++i)
            if (w.topLevelItem(i)->text(0) == name)
                return w.topLevelItem(i);
        return nullptr;
    }

private slots:
    void init()
    {
        views = new FakeViews;
        views->add(7, QStringLiteral("Lobby"));
        views->add(8, QStringLiteral("Global"));
        views->add(9, QStringLiteral("Entrance"));
        // The last two arguments are the switch flag and the TV wall: this view is ticked but
        // belongs to wall 2.
        views->add(11, QStringLiteral("Wall lobby"), 0, 2);
        ViewSource::setInstance(views);
    }

    void cleanup()
    {
        // Taken out before the delete, so that the instance does not point to a freed object.
        ViewSource::setInstance(nullptr);
        delete views;
    }

    void listsViewsButNotThoseOfATvWall()
    {
        views->add(12, QStringLiteral("Night"), 1);
        ViewWidget w;
        // Four views from init() and Night; a hidden view keeps its item, so all five are counted.
        QCOMPARE(w.topLevelItemCount(), 5);
        QCOMPARE(w.topLevelItem(0)->type(), 3);
        QCOMPARE(w.topLevelItem(0)->data(0, Qt::UserRole).toInt(), 7);
        QVERIFY(!byName(w, "Lobby")->isHidden());
        QVERIFY(byName(w, "Night")->isHidden());
        QVERIFY(byName(w, "Wall lobby")->isHidden());
        // A filter that is switched off shows views again, but not those of a wall.
        w.filterViews(false, QString());
        QVERIFY(byName(w, "Wall lobby")->isHidden());
    }

    void searchFiltersByName()
    {
        ViewWidget w;
        // The fake is changed without a signal, so the item has to be hidden by hand to match.
        views->list[0].viewSwitch = 1; // Lobby unticked
        byName(w, "Lobby")->setHidden(true);
        // setSearchKey() keeps the key for items that are added or renamed later, while
        // filterViews() applies it to the items already there.
        w.setSearchKey(true, QStringLiteral("lob"));
        w.filterViews(true, QStringLiteral("lob"));
        QVERIFY(byName(w, "Lobby")->isHidden());
        // Case and position do not matter, so "lob" is found in Lobby, Global and Wall lobby. Only
        // Global is shown: the first is unticked and the last belongs to a wall.
        QVERIFY(!byName(w, "Global")->isHidden());
        QVERIFY(byName(w, "Entrance")->isHidden());
        QVERIFY(byName(w, "Wall lobby")->isHidden());
        w.setSearchKey(false, QString());
        w.filterViews(false, QString());
        QVERIFY(!byName(w, "Entrance")->isHidden());
        // The end of a search does not tick a view; the flag in the source still hides Lobby.
        QVERIFY(byName(w, "Lobby")->isHidden());
        // A rebuild shows every ticked view, whatever the key.
        w.setSearchKey(true, QStringLiteral("zzz"));
        w.filterViews(true, QStringLiteral("zzz"));
        w.initViewTree();
        QVERIFY(!byName(w, "Entrance")->isHidden());
    }

    void untickingHidesStoresAndSelectsTheFirstVisible()
    {
        ViewWidget w;
        QSignalSpy current(&w, &ViewWidget::currentSelectPlanviewId);
        emit changes()->viewChecked(7, 0);
        QVERIFY(byName(w, "Lobby")->isHidden());
        // The second value of viewChecked is a check state: 0 unticks and is stored as flag 1,
        // while 2 further down ticks and is stored as flag 0.
        QCOMPARE(views->stored, (QList<QPair<int, int>>{qMakePair(7, 1)}));
        QCOMPARE(current.count(), 1);
        // Id 8 is Global, the first view left visible.
        QCOMPARE(current.at(0).at(0).toInt(), 8);
        QVERIFY(byName(w, "Global")->isSelected());
        emit changes()->viewChecked(7, 2);
        QVERIFY(!byName(w, "Lobby")->isHidden());
        QCOMPARE(views->stored.last(), qMakePair(7, 0));
        QCOMPARE(current.last().at(0).toInt(), 7);
    }

    void emptyListReportsZero()
    {
        views->list.clear();
        ViewWidget w;
        QSignalSpy current(&w, &ViewWidget::currentSelectPlanviewId);
        // View 5 is unknown and no other view is there to select, so id 0 is reported and nothing
        // is stored.
        emit changes()->viewChecked(5, 0);
        QCOMPARE(current.count(), 1);
        QCOMPARE(current.at(0).at(0).toInt(), 0);
        QVERIFY(views->stored.isEmpty());
    }

    void followsAddRenameDelete()
    {
        ViewWidget w;
        // Sets the key without filtering, so the four present items stay as they are and the key
        // is first used on the view added next.
        w.setSearchKey(true, QStringLiteral("yard"));
        views->add(13, QStringLiteral("Car park"));
        emit changes()->viewAdded(13);
        QVERIFY(byName(w, "Car park")->isHidden()); // the running search applies
        views->list.last().name = QStringLiteral("Yard");
        emit changes()->viewModified(13);
        QVERIFY(byName(w, "Yard"));
        // The new name matches the key "yard" without regard to case, so the rename brings the
        // item into view.
        QVERIFY(!byName(w, "Yard")->isHidden());
        views->list.removeLast();
        emit changes()->viewDeleted(13);
        QVERIFY(!byName(w, "Yard"));
        QCOMPARE(w.topLevelItemCount(), 4);
        views->list.removeFirst();
        emit changes()->wallsChanged();
        // The list is read again as a whole, and without Lobby three of the four views are left.
        QCOMPARE(w.topLevelItemCount(), 3);
    }

    void doubleClickLockOut()
    {
        ViewWidget w;
        QSignalSpy runs(&w, &ViewWidget::planviewDoubleClicked);
        QTreeWidgetItem *lobby = byName(w, "Lobby");
        w.itemDoubleClickedSlot(lobby, 0);
        QCOMPARE(runs.count(), 1);
        // The code is the id filled up to six digits and followed by 3: id 7 gives 0000073 and id
        // 8 gives 0000083.
        QCOMPARE(runs.at(0).at(0).toString(), QStringLiteral("0000073"));
        w.itemDoubleClickedSlot(lobby, 0); // at once: refused
        // Each call stands for one timer tick of 100 ms. No event loop runs in this test, so the
        // lock-out sees these ticks and no others.
        for (int t = 0; t < 5; ++t)        // 500 ms
            w.timeoutSlot();
        w.itemDoubleClickedSlot(lobby, 0);
        QCOMPARE(runs.count(), 1);
        // Fifteen more ticks make 20 in all, and the double click is still refused.
        for (int t = 5; t < 20; ++t) // 2,000 ms
            w.timeoutSlot();
        w.itemDoubleClickedSlot(lobby, 0);
        QCOMPARE(runs.count(), 1);
        w.timeoutSlot(); // the 21st tick ends the lock-out
        w.timeoutSlot(); // 2,200 ms
        w.itemDoubleClickedSlot(lobby, 0);
        QCOMPARE(runs.count(), 2);
        w.itemDoubleClickedSlot(nullptr, 0);
        QCOMPARE(runs.count(), 2);
    }

    void pressSelectsAndCodeIsReported()
    {
        ViewWidget w;
        QString code = QStringLiteral("untouched");
        // With no current item the string is left as it was, so a caller has to set it beforehand.
        w.currentViewCode(code);
        QCOMPARE(code, QStringLiteral("untouched"));
        QSignalSpy current(&w, &ViewWidget::currentSelectPlanviewId);
        w.itemPressedSlot(byName(w, "Global"), 0);
        // A press on no item reports nothing, so the count stays at 1.
        w.itemPressedSlot(nullptr, 0);
        QCOMPARE(current.count(), 1);
        QCOMPARE(current.at(0).at(0).toInt(), 8);
        w.setCurrentItem(byName(w, "Global"));
        w.currentViewCode(code);
        QCOMPARE(code, QStringLiteral("0000083"));
        // The current item goes along with the selection here; Qt's own clearSelection() would
        // keep it.
        w.clearSelection();
        QVERIFY(!w.currentItem());
        QVERIFY(w.selectedItems().isEmpty());
    }

    void dragsOnlyFromAnItem()
    {
        ViewWidget w;
        w.resize(200, 400);
        w.show();
        const QPoint onItem = w.visualItemRect(byName(w, "Lobby")).center();
        // Near the bottom of the 400 pixel high widget, below the four rows; the next check makes
        // sure of it.
        const QPoint empty(100, 390);
        QVERIFY(!w.itemAt(empty));
        QTest::mousePress(w.viewport(), Qt::LeftButton, Qt::NoModifier, empty);
        // Built by hand so that the move reports the left button as held, 5 pixels from the press.
        QMouseEvent move(QEvent::MouseMove, empty + QPoint(5, 0), w.viewport()->mapToGlobal(empty + QPoint(5, 0)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.viewport(), &move);
        QVERIFY(!w.findChild<QDrag *>());
        // Ends the first press, so that the one on the item starts afresh.
        QTest::mouseRelease(w.viewport(), Qt::LeftButton, Qt::NoModifier, empty);

        QTest::mousePress(w.viewport(), Qt::LeftButton, Qt::NoModifier, onItem);
        QMouseEvent move2(QEvent::MouseMove, onItem + QPoint(5, 0), w.viewport()->mapToGlobal(onItem + QPoint(5, 0)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.viewport(), &move2);
        // The drag has run and waits for Qt to dispose of it.
        QDrag *drag = w.findChild<QDrag *>();
        QVERIFY(drag);
        // The drag carries the view code under its own format, and the id once more as plain text.
        QCOMPARE(drag->mimeData()->data("PlanView-text"), QByteArray("0000073"));
        QCOMPARE(drag->mimeData()->text(), QStringLiteral("planview-7"));
        // Runs the pending deleteLater() calls, which dispose of the finished drag. With the old
        // drag gone, the last check can only find a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w.findChild<QDrag *>());
        // One press starts at most one drag.
        QCoreApplication::sendEvent(w.viewport(), &move2);
        QVERIFY(!w.findChild<QDrag *>());
    }
};

QTEST_MAIN(tst_ViewWidget)
#include "tst_ViewWidget.moc"

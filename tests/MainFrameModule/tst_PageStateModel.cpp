/*
 * Sends page requests to PageStateModel and checks the Step each one returns, then the state, tab
 * row and current page the model is left in. Rights travel as an int bit mask, where -1 sets every
 * bit and so rules out a refusal for want of a right. Each test makes its own model, which starts
 * on Home with the tabs Home and Emap, so the tests don't depend on each other's order. The last
 * test replaces fixed sequences with random ones and relies on isConsistent() alone.
 */
#include "PageStateModel.h"

#include <QtTest>

#include <random>

using P = PageStateModel;

// The main window's pages as a state machine, driven without a window.
class tst_PageStateModel : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs this with rights() through the _data suffix and runs rights() once for each
    // row; renaming one without the other breaks the pair.
    void rights_data();
    void rights();
    void openEmbedsAndSelects();
    void reopeningMovesTabToFront();
    void openingADetachedPageDoesNothing();
    void dragOutAndReturn();
    void closeFromEveryState();
    void monitorOpeningSequence();
    void monitorFirstFreeThenLastOpened();
    void monitorLastOpenedDetachedStaysPut();
    void closedMonitorStaysInStackUnlessDetached();
    void emapWithoutRightKeepsPageShown();
    void eventLevels();
    void dragOutSizes();
    void randomWalkStaysConsistent();
};

void tst_PageStateModel::rights_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("right");
    // Only requiredRight() is asked about Real3 itself. The opening goes through openMonitor(),
    // which picks the page, so a fresh model opens Real1 in this row.
    QTest::newRow("monitor") << int(P::Real3) << 0x1;
    QTest::newRow("event centre") << int(P::EventCenter) << 0x4;
    QTest::newRow("playback") << int(P::PlayBack) << 0x2;
    QTest::newRow("event processing") << int(P::EventPro) << 0x8;
    QTest::newRow("plan config") << int(P::ConfigSet) << 0x400;
    QTest::newRow("resources") << int(P::ResManage) << 0x100;
    // Three pages hang on this one bit, so granting it for users also opens the system set-up and
    // the sub-stations.
    QTest::newRow("users") << int(P::UserManage) << 0x800;
    QTest::newRow("system set-up") << int(P::BasicManage) << 0x800;
    QTest::newRow("sub-stations") << int(P::SlaveManage) << 0x800;
    // A zero means that no right is needed, which sends rights() down its early return.
    QTest::newRow("version") << int(P::VersionManage) << 0;
    // The person library fills the face library; the visitor desk handles
    // face alarms and opens the door.
    QTest::newRow("person library") << int(P::Profile) << 0x100;
    QTest::newRow("visitors") << int(P::VistorSys) << 0x4;
    // Face data: live face matches are alarms, the face search reads the
    // servers' comparison history.
    QTest::newRow("face match") << int(P::VerifyRealtime) << 0x4;
    QTest::newRow("face search") << int(P::VerifySystem) << 0x8;
}

void tst_PageStateModel::rights()
{
    QFETCH(int, page);
    QFETCH(int, right);
    const P::Page p = P::Page(page);
    QCOMPARE(P::requiredRight(p), right);

    // Every other bit is not enough; the right's own bit is.
    P model;
    // For playback, 0xffff & ~0x2 gives 0xfffd: all sixteen low bits but the one needed. For a
    // right of 0 the mask stays 0xffff.
    const int others = 0xffff & ~right;
    // Monitor pages need their own call, because open() ignores them whatever the rights.
    const P::Step denied = P::isMonitor(p) ? model.openMonitor(others) : model.open(p, others);
    if (right == 0) {
        QCOMPARE(denied.outcome, P::Applied);
        return;
    }
    QCOMPARE(denied.outcome, P::NoRight);
    // A refusal must leave the model as it was made: no page opened, no tab added, Home still
    // current.
    QCOMPARE(model.state(p), P::Closed);
    QCOMPARE(model.tabs(), (QList<int>{P::Home, P::Emap}));
    QCOMPARE(model.current(), P::Home);

    // The same model is used again, so this also shows that an earlier refusal doesn't stand in
    // the way once the right is there.
    const P::Step allowed = P::isMonitor(p) ? model.openMonitor(right) : model.open(p, right);
    QCOMPARE(allowed.outcome, P::Applied);
    // Asks for the page named in the step, not for p, since openMonitor() may have opened another
    // monitor page than the row names.
    QCOMPARE(model.state(allowed.page), P::Embedded);
}

void tst_PageStateModel::openEmbedsAndSelects()
{
    P model;
    const P::Step step = model.open(P::PlayBack, P::RightPlayback);
    QCOMPARE(step.outcome, P::Applied);
    QVERIFY(step.newlyOpened);
    QCOMPARE(model.state(P::PlayBack), P::Embedded);
    QVERIFY(model.inStack(P::PlayBack));
    QCOMPARE(model.current(), P::PlayBack);
    QCOMPARE(model.selectedTab(), P::PlayBack);
    // Home and Emap keep the first two places in the row; an opened page comes right behind them.
    QCOMPARE(model.tabs(), (QList<int>{P::Home, P::Emap, P::PlayBack}));
    QVERIFY(model.isConsistent());

    // Home and map are not opened like pages.
    QCOMPARE(model.open(P::Home, -1).outcome, P::Ignored);
    // With all rights given, Ignored can only come from the page itself and not from a missing
    // right.
    QCOMPARE(model.open(P::Real1, -1).outcome, P::Ignored);
}

void tst_PageStateModel::reopeningMovesTabToFront()
{
    P model;
    model.open(P::PlayBack, -1);
    model.open(P::Profile, -1);
    model.open(P::VersionManage, -1);
    // The newest page stands first behind the two fixed tabs, so the order is the reverse of the
    // opening: PlayBack was opened first and ends up last.
    QCOMPARE(model.tabs(), (QList<int>{P::Home, P::Emap, P::VersionManage, P::Profile, P::PlayBack}));
    const P::Step again = model.open(P::PlayBack, -1);
    QVERIFY(!again.newlyOpened);
    QCOMPARE(model.tabs(), (QList<int>{P::Home, P::Emap, P::PlayBack, P::VersionManage, P::Profile}));
    // PlayBack already leads the pages here, so opening it once more must not shift or double its
    // tab.
    model.open(P::PlayBack, -1);
    QCOMPARE(model.tabs(), (QList<int>{P::Home, P::Emap, P::PlayBack, P::VersionManage, P::Profile}));
    QCOMPARE(model.current(), P::PlayBack);
}

void tst_PageStateModel::openingADetachedPageDoesNothing()
{
    P model;
    model.open(P::EventCenter, -1);
    model.dragOut(P::EventCenter);
    // The page has left the tab row but still counts as open. Opening it must neither pull it back
    // into the stack nor turn the main window away from Home.
    const P::Step step = model.open(P::EventCenter, -1);
    QCOMPARE(step.outcome, P::Ignored);
    QCOMPARE(model.state(P::EventCenter), P::Detached);
    QCOMPARE(model.tabs(), (QList<int>{P::Home, P::Emap}));
    QCOMPARE(model.current(), P::Home);
}

void tst_PageStateModel::dragOutAndReturn()
{
    P model;
    model.open(P::ResManage, -1);
    model.open(P::ConfigSet, -1);

    // Only an embedded page can be dragged out.
    QCOMPARE(model.dragOut(P::Profile).outcome, P::Ignored);
    QCOMPARE(model.dragOut(P::Home).outcome, P::Ignored);

    // ConfigSet was opened last and is the current page, yet dragging out ResManage still turns
    // the main window to Home.
    QCOMPARE(model.dragOut(P::ResManage).outcome, P::Applied);
    QCOMPARE(model.state(P::ResManage), P::Detached);
    QVERIFY(!model.inStack(P::ResManage));
    QCOMPARE(model.current(), P::Home);
    QCOMPARE(model.selectedTab(), P::Home);
    QCOMPARE(model.tabs(), (QList<int>{P::Home, P::Emap, P::ConfigSet}));
    QCOMPARE(model.dragOut(P::ResManage).outcome, P::Ignored);
    QVERIFY(model.isConsistent());

    // Returning works like a fresh opening for the tab row: ResManage lands in front of ConfigSet
    // although it was opened before it.
    P::Step back = model.returnPage(P::ResManage);
    QCOMPARE(back.outcome, P::Applied);
    QVERIFY(back.wasDetached);
    QCOMPARE(model.state(P::ResManage), P::Embedded);
    QCOMPARE(model.tabs(), (QList<int>{P::Home, P::Emap, P::ResManage, P::ConfigSet}));
    QCOMPARE(model.current(), P::ResManage);

    // A tab click on an embedded page only turns to it.
    back = model.returnPage(P::ConfigSet);
    // wasDetached tells the two uses of returnPage() apart: true for a page brought back from its
    // own window, false for one that was embedded all along. In the second case the tab order
    // stays.
    QVERIFY(!back.wasDetached);
    QCOMPARE(model.current(), P::ConfigSet);
    QCOMPARE(model.tabs(), (QList<int>{P::Home, P::Emap, P::ResManage, P::ConfigSet}));

    // A closed page cannot be returned into view.
    QCOMPARE(model.returnPage(P::PlayBack).outcome, P::Ignored);
    // The ignored request must not turn to another page either.
    QCOMPARE(model.current(), P::ConfigSet);
    QVERIFY(model.isConsistent());
}

void tst_PageStateModel::closeFromEveryState()
{
    P model;
    // Closing a page that was never opened is ignored; the two closes below start from Embedded
    // and from Detached.
    QCOMPARE(model.close(P::PlayBack).outcome, P::Ignored);

    model.open(P::PlayBack, -1);
    P::Step step = model.close(P::PlayBack);
    QCOMPARE(step.outcome, P::Applied);
    QVERIFY(!step.wasDetached);
    QCOMPARE(model.state(P::PlayBack), P::Closed);
    QVERIFY(!model.inStack(P::PlayBack));

    model.open(P::PlayBack, -1);
    model.dragOut(P::PlayBack);
    step = model.close(P::PlayBack);
    // The step reports where the page was before the close, as the state afterwards is Closed in
    // both cases.
    QVERIFY(step.wasDetached);
    QCOMPARE(model.state(P::PlayBack), P::Closed);
    QCOMPARE(model.current(), P::Home);
    QCOMPARE(model.tabs(), (QList<int>{P::Home, P::Emap}));

    // Opened again after a close from its own window: embedded once more.
    QVERIFY(model.open(P::PlayBack, -1).newlyOpened);
    QCOMPARE(model.state(P::PlayBack), P::Embedded);
    QVERIFY(model.isConsistent());
}

void tst_PageStateModel::monitorOpeningSequence()
{
    P model;
    // Each request takes the first free page. The fifth finds none and falls back to the one
    // opened last, so Real4 appears twice and newlyOpened is false for i = 4.
    const QList<P::Page> expected{P::Real1, P::Real2, P::Real3, P::Real4, P::Real4};
    for (int i = 0; i < expected.size(); ++i) {
        const P::Step step = model.openMonitor(P::RightPreview);
        QCOMPARE(step.outcome, P::Applied);
        QCOMPARE(step.page, expected.at(i));
        QCOMPARE(step.newlyOpened, i < 4);
        QCOMPARE(model.current(), expected.at(i));
        QVERIFY(model.isConsistent());
    }
    QCOMPARE(model.lastMonitor(), 4);
    QCOMPARE(model.tabs(), (QList<int>{P::Home, P::Emap, P::Real4, P::Real3, P::Real2, P::Real1}));
}

void tst_PageStateModel::monitorFirstFreeThenLastOpened()
{
    P model;
    for (int i = 0; i < 4; ++i)
        model.openMonitor(-1);
    // Frees a page in the middle, so the next request must fill the gap at 2 and not count on from
    // 4. lastMonitor() then follows the opening and drops from 4 to 2.
    model.close(P::Real2);
    QCOMPARE(model.openMonitor(-1).page, P::Real2);
    QCOMPARE(model.lastMonitor(), 2);
    // Now all four are open again: the one opened last comes forward.
    model.showHome();
    const P::Step again = model.openMonitor(-1);
    QCOMPARE(again.page, P::Real2);
    QVERIFY(!again.newlyOpened);
    QCOMPARE(model.current(), P::Real2);

    // Page 1 detached and nothing else open: page 2 is the next.
    P other;
    // A detached page counts as taken: the search for a free one skips Real1 and goes on to Real2.
    other.openMonitor(-1);
    other.dragOut(P::Real1);
    QCOMPARE(other.openMonitor(-1).page, P::Real2);
    QCOMPARE(other.state(P::Real1), P::Detached);
    QVERIFY(other.isConsistent());
}

void tst_PageStateModel::monitorLastOpenedDetachedStaysPut()
{
    P model;
    for (int i = 0; i < 4; ++i)
        model.openMonitor(-1);
    model.dragOut(P::Real4);
    // Puts Real3 in view, so that a wrong turn to Home or to Real4 would show in current() below.
    model.returnPage(P::Real3);
    // All four are taken and the one opened last is in its own window, so nothing is brought
    // forward. The step still names Real4.
    const P::Step step = model.openMonitor(-1);
    QCOMPARE(step.outcome, P::Ignored);
    QCOMPARE(step.page, P::Real4);
    QCOMPARE(model.state(P::Real4), P::Detached);
    QCOMPARE(model.current(), P::Real3);
    QVERIFY(model.isConsistent());
}

void tst_PageStateModel::closedMonitorStaysInStackUnlessDetached()
{
    P model;
    model.openMonitor(-1);
    model.openMonitor(-1);
    model.close(P::Real1);
    // Differs from other pages: a closed PlayBack leaves the stack, while a monitor page closed in
    // place stays there. Code that takes inStack() for "open" would therefore be wrong for
    // monitors.
    QVERIFY(model.inStack(P::Real1));
    // Takes the monitor's number, counted from 1, and not a page value.
    QVERIFY(!model.monitorOpen(1));
    model.dragOut(P::Real2);
    const P::Step step = model.close(P::Real2);
    QVERIFY(step.wasDetached);
    // Dragging out had already taken Real2 from the stack, and closing it doesn't put it back.
    QVERIFY(!model.inStack(P::Real2));
    QVERIFY(model.isConsistent());
}

void tst_PageStateModel::emapWithoutRightKeepsPageShown()
{
    P model;
    model.open(P::PlayBack, -1);
    QCOMPARE(model.showEmap(0).outcome, P::NoRight);
    QCOMPARE(model.current(), P::PlayBack);
    // The refused request moves the selected tab to Home while PlayBack stays in view, so
    // selectedTab() and current() may differ.
    QCOMPARE(model.selectedTab(), P::Home);
    QCOMPARE(model.showEmap(P::RightEmap).outcome, P::Applied);
    QCOMPARE(model.current(), P::Emap);
    QVERIFY(model.isConsistent());
}

void tst_PageStateModel::eventLevels()
{
    P model;
    QCOMPARE(model.showEventLevels(0xffff & ~P::RightAlarmManage).outcome, P::NoRight);
    QCOMPARE(model.state(P::EventCenter), P::Closed);

    // Asking for the event levels opens the event centre when it is closed, under the same alarm
    // right.
    P::Step step = model.showEventLevels(P::RightAlarmManage);
    QCOMPARE(step.outcome, P::Applied);
    QCOMPARE(model.state(P::EventCenter), P::Embedded);
    QCOMPARE(model.current(), P::EventCenter);

    model.dragOut(P::EventCenter);
    model.open(P::PlayBack, -1);
    step = model.showEventLevels(P::RightAlarmManage);
    // A detached event centre is reported through wasDetached and stays in its window; the main
    // window keeps showing PlayBack.
    QVERIFY(step.wasDetached);
    QCOMPARE(model.state(P::EventCenter), P::Detached);
    QCOMPARE(model.current(), P::PlayBack);
    QVERIFY(model.isConsistent());
}

void tst_PageStateModel::dragOutSizes()
{
    QCOMPARE(P::dragOutSize(P::Real2), QSize(1024, 768));
    QCOMPARE(P::dragOutSize(P::ConfigSet), QSize(1024, 670));
    QCOMPARE(P::dragOutSize(P::Profile), QSize(1220, 768));
    QCOMPARE(P::dragOutSize(P::VistorSys), QSize(1220, 768));
    // An invalid size means that the model sets none for this page, so a caller has to test
    // isValid() before resizing.
    QVERIFY(!P::dragOutSize(P::VerifyRealtime).isValid());
    QVERIFY(!P::dragOutSize(P::VerifySystem).isValid());
    QCOMPARE(P::key(P::VersionManage), QString("VersionManage"));
}

void tst_PageStateModel::randomWalkStaysConsistent()
{
    // Any sequence of requests, with or without rights, keeps one state per
    // page and the tab row in step with the stack.
    std::mt19937 rng(4105);
    // The fixed seed makes std::mt19937 give the same numbers on each run, so a failure at a given
    // run and step can be repeated. Adding or removing a draw changes the whole walk after it.
    for (int run = 0; run < 20; ++run) {
        P model;
        for (int i = 0; i < 300; ++i) {
            // Picks from Real1 up to the page before PageCount, monitor pages included, so open()
            // also gets pages it must ignore.
            const P::Page page = P::Page(P::Real1 + int(rng() % (P::PageCount - P::Real1)));
            // About one step in four goes without any right, which mixes refusals into the walk.
            const int right = (rng() % 4 == 0) ? 0 : -1;
            switch (rng() % 7) {
            case 0:
                model.open(page, right);
                break;
            case 1:
                model.openMonitor(right);
                break;
            case 2:
                model.dragOut(page);
                break;
            case 3:
                model.returnPage(page);
                break;
            case 4:
                model.close(page);
                break;
            case 5:
                model.showEventLevels(right);
                break;
            default:
                model.showHome();
                break;
            }
            QString why;
            QVERIFY2(model.isConsistent(&why), qPrintable(QString("run %1 step %2: %3").arg(run).arg(i).arg(why)));
        }
    }
}

// Runs with a QCoreApplication only, so a test that creates a widget can't be added here.
QTEST_GUILESS_MAIN(tst_PageStateModel)
#include "tst_PageStateModel.moc"

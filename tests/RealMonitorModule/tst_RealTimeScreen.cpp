/*
 * Checks the grid of video windows: which layout a split request gives, how selection, maximising,
 * dragging, custom splits and full screen change it, and which streams are stopped or opened on
 * the way. Each case creates a FakeLiveBridge before the grid, so the bridge outlives it, and
 * reads the bridge's starts and stops to see what the grid asked for. Opens are not answered here,
 * so playLive and the cases set the Playing state by hand. Mouse cases need a shown grid with its
 * layout applied, because they aim at the centres of the windows.
 */
#include "CustomSplitModel.h"
#include "FakeLiveBridge.h"
#include "PlayVideoWidget.h"
#include "RealTimeScreen.h"
#include "SingleScreen.h"

#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QPointer>
#include <QScopeGuard>
#include <QtTest>

#include <functional>

// Something that changes the grid's layout, or ends the grid.
using GridChange = std::function<void(RealTimeScreen *)>;
// Lets a GridChange travel in a QVariant, which QTest::addColumn and QFETCH need for a column of
// this type.
Q_DECLARE_METATYPE(GridChange)

namespace {
// Gives a window's place in the grid layout counted in cells, not pixels: x is the column, y the
// row, width the column span and height the row span. QRect(2, 4, 4, 2) thus starts at column 2,
// row 4 and covers four columns and two rows. A window outside the layout gives a null rectangle.
QRect cellOf(RealTimeScreen &g, SingleScreen *w)
{
    auto *layout = qobject_cast<QGridLayout *>(g.layout());
    const int i = layout->indexOf(w);
    if (i < 0)
        return QRect();
    int r, c, rs, cs;
    layout->getItemPosition(i, &r, &c, &rs, &cs);
    return QRect(c, r, cs, rs);
}

// A shown 400 x 400 grid of four windows, the first selected.
bool showFourWindows(RealTimeScreen &g)
{
    g.resize(400, 400);
    g.applySplitCount(4);
    g.show();
    g.selectWindow(1);
    // Callers check this result, since window positions and mouse targets mean nothing until the
    // grid is really on screen.
    return QTest::qWaitForWindowExposed(&g);
}

// Opens a channel through playOnWindow, as the grid itself does, so the bridge records a start.
// The state is then set to Playing without waiting for an answer. Cases that count starts have to
// allow for this one.
void playLive(RealTimeScreen &g, int index, int stream, int device = 7, int channel = 2)
{
    PLAYDATA pd;
    pd.streamType = stream;
    pd.channel = channel;
    pd.deviceId = device;
    pd.windowIndex = index;
    g.playOnWindow(g.windowAt(index), pd);
    g.windowAt(index)->setVideoState(SingleScreen::Playing);
}

// Moves the pointer to each point in turn and, as Qt does for a pointer at
// rest over widgets that come and go, sends an enter event to the widget under
// it and to each of its ancestors, outermost first.
struct PointerSweep : QObject
{
    // Screen coordinates, so they stay in place while the windows below them move, hide or go.
    QVector<QPoint> points;
    // Counts enter events sent to video windows. A case sets it back to zero before the change it
    // wants to observe.
    int enteredWindows = 0;

    void sweep()
    {
        for (const QPoint &global : qAsConst(points)) {
            QCursor::setPos(global);
            QList<QWidget *> chain;
            // widgetAt gives the innermost widget; climbing its parents and prepending each one
            // gives the outermost-first order.
            for (QWidget *w = QApplication::widgetAt(global); w; w = w->parentWidget())
                chain.prepend(w);
            for (QWidget *w : qAsConst(chain)) {
                if (qobject_cast<SingleScreen *>(w))
                    ++enteredWindows;
                QEnterEvent enter(w->mapFromGlobal(global), w->mapFromGlobal(global), global);
                QCoreApplication::sendEvent(w, &enter);
            }
        }
    }

    // Sweeps whenever a window of the grid is hidden.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Hide)
            sweep();
        // The base class lets the event pass, so the window still gets its hide event after the
        // sweep.
        return QObject::eventFilter(o, e);
    }

    // The window under a point, or null.
    static SingleScreen *windowUnder(const QPoint &global)
    {
        // The widget at the point may be a child of a video window, such as its surface, so the
        // parents are searched too.
        for (QWidget *w = QApplication::widgetAt(global); w; w = w->parentWidget()) {
            if (auto *window = qobject_cast<SingleScreen *>(w))
                return window;
        }
        return nullptr;
    }
};
}

class TestRealTimeScreen : public QObject
{
    Q_OBJECT
private slots:
    void splitRequestsMapAndReport()
    {
        FakeLiveBridge bridge;
        RealTimeScreen g;
        QSignalSpy spy(&g, &RealTimeScreen::signalScreenNumChanged);
        // Pairs of requested count and windows shown. A request is raised to the next available
        // shape, for example 5 to 6 and 49 to 64, but the signal reports the requested number.
        const int requests[][2] = {{2, 4}, {3, 4}, {5, 6}, {49, 64}, {63, 64}, {1, 1}};
        for (const auto &r : requests) {
            g.applySplitCount(r[0]);
            QCOMPARE(g.windowCount(), r[1]);
            QCOMPARE(spy.last().at(0).toInt(), r[0]);
        }
        QCOMPARE(g.windows().size(), 64);  // created once, kept
        int shown = 0;
        // isHidden() is used because the grid itself is never shown here, so isVisible() would be
        // false for every window.
        for (SingleScreen *w : g.windows())
            shown += w->isHidden() ? 0 : 1;
        QCOMPARE(shown, 1);
        const int before = spy.count();
        // 0 and 65 lie outside the range 1 to 64 and are ignored without a signal.
        g.applySplitCount(0);
        g.applySplitCount(65);
        QCOMPARE(spy.count(), before);
    }

    // Asking for the count already in force still has an effect: it ends a maximised window and
    // shows all four again. Because the count did not change, signalScreenNumChanged stays quiet.
    void sameCountRestoresMaximisedSilently()
    {
        FakeLiveBridge bridge;
        RealTimeScreen g;
        g.applySplitCount(4);
        g.showSingleMaxSlot(3);
        QVERIFY(g.windowAt(3)->isMaximised());
        QSignalSpy spy(&g, &RealTimeScreen::signalScreenNumChanged);
        g.applySplitCount(4);
        QVERIFY(!g.windowAt(3)->isMaximised());
        QCOMPARE(spy.count(), 0);
        for (int i = 1; i <= 4; ++i)
            QVERIFY(!g.windowAt(i)->isHidden());
    }

    // Window 9 is not among the first four, so the selection falls back to window 1. This is
    // announced exactly once, and the mark on window 9 is removed.
    void selectionAfterSixteenToFour()
    {
        FakeLiveBridge bridge;
        RealTimeScreen g;
        g.applySplitCount(16);
        g.selectWindow(9);
        QCOMPARE(g.selectedIndex(), 9);
        QSignalSpy spy(&g, &RealTimeScreen::wasSelected);
        g.applySplitCount(4);
        QCOMPARE(g.selectedIndex(), 1);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 1);
        QVERIFY(g.windowAt(1)->isSelected());
        QVERIFY(!g.windowAt(9)->isSelected());
    }

    void shapeSixInGrid()
    {
        FakeLiveBridge bridge;
        RealTimeScreen g;
        g.applySplitCount(5);
        // Six windows sit in a 3 x 3 grid: one of 2 x 2 cells and five single ones, 4 + 5 = 9
        // cells. Eight windows follow the same pattern in 4 x 4 cells, 9 + 7 = 16.
        QCOMPARE(cellOf(g, g.windowAt(1)), QRect(0, 0, 2, 2));
        QCOMPARE(cellOf(g, g.windowAt(6)), QRect(2, 2, 1, 1));
        g.applySplitCount(7);
        QCOMPARE(cellOf(g, g.windowAt(1)), QRect(0, 0, 3, 3));
        QCOMPARE(cellOf(g, g.windowAt(8)), QRect(3, 3, 1, 1));
    }

    // A smaller fixed split only hides the surplus windows and keeps their streams open. A custom
    // split differs: it closes them, as customSplitSurvivesFullScreenAndSwap checks.
    void hiddenWindowsKeepVideoInFixedSplits()
    {
        FakeLiveBridge bridge;
        RealTimeScreen g;
        g.applySplitCount(16);
        playLive(g, 12, 1);
        g.applySplitCount(4);
        QVERIFY(g.windowAt(12)->isHidden());
        QVERIFY(g.windowAt(12)->isLivePlaying());
        QVERIFY(bridge.stops.isEmpty());
    }

    // Maximising asks for the main stream, 0. Restoring into 16 windows asks for the sub stream,
    // 1, and restoring into four asks for the stream given by the bridge's profile. A stream is
    // opened again only when the wanted one differs from the running one.
    void maximiseRestoreStreamRule()
    {
        FakeLiveBridge bridge;
        bridge.profile = 0;
        RealTimeScreen g;
        g.applySplitCount(16);
        playLive(g, 3, 1);
        // Drops the start made by playLive, so from here on the list counts only what maximising
        // and restoring open.
        bridge.starts.clear();
        g.showSingleMaxSlot(3);
        QVERIFY(g.windowAt(3)->isMaximised());
        QCOMPARE(bridge.stops.size(), 1);
        QCOMPARE(bridge.starts.size(), 1);
        QCOMPARE(bridge.starts.last().streamType, 0);
        QCOMPARE(bridge.starts.last().deviceId, 7);
        QCOMPARE(bridge.starts.last().channel, 2);
        // All windows except the maximised one have to be hidden.
        for (int i = 1; i <= 16; ++i)
            QCOMPARE(g.windowAt(i)->isHidden(), i != 3);
        // Takes the place of the answer to the re-open, so the next step again finds a playing
        // window.
        g.windowAt(3)->setVideoState(SingleScreen::Playing);
        g.showSingleMaxSlot(3);  // restore into 16 windows: sub stream
        QVERIFY(!g.windowAt(3)->isMaximised());
        QCOMPARE(bridge.starts.size(), 2);
        QCOMPARE(bridge.starts.last().streamType, 1);

        // In four windows the profile's stream, and only when it differs.
        g.applySplitCount(4);
        g.windowAt(3)->setVideoState(SingleScreen::Playing);
        g.showSingleMaxSlot(3);
        QCOMPARE(bridge.starts.size(), 3);
        QCOMPARE(bridge.starts.last().streamType, 0);
        g.windowAt(3)->setVideoState(SingleScreen::Playing);
        g.showSingleMaxSlot(3);
        QCOMPARE(bridge.starts.size(), 3);  // main = profile: nothing re-opened
        // The profile now names the sub stream while the window still runs the main one.
        // Maximising therefore opens nothing, and the restore after it opens the sub stream.
        bridge.profile = 1;
        g.showSingleMaxSlot(3);             // maximise: already main
        QCOMPARE(bridge.starts.size(), 3);
        g.windowAt(3)->setVideoState(SingleScreen::Playing);
        g.showSingleMaxSlot(3);             // restore: profile says sub
        QCOMPARE(bridge.starts.size(), 4);
        QCOMPARE(bridge.starts.last().streamType, 1);
    }

    void windowAtEdges()
    {
        FakeLiveBridge bridge;
        RealTimeScreen g;
        // Before the first split there is no window to fall back on, so even 0 gives null.
        // Afterwards 0 and 70 give the first window, while 20, which was never made, gives null.
        QVERIFY(!g.windowAt(0));
        g.applySplitCount(4);
        QCOMPARE(g.windowAt(0), g.windows().first());
        QCOMPARE(g.windowAt(70), g.windows().first());
        QVERIFY(!g.windowAt(20));
        QCOMPARE(g.windowHandle(2), g.windowAt(2)->videoHandle());
        QVERIFY(g.windowHandle(2) > 0);
    }

    void swapByDrag()
    {
        FakeLiveBridge bridge;
        RealTimeScreen g;
        QVERIFY(showFourWindows(g));
        SingleScreen *first = g.windowAt(1);
        SingleScreen *fourth = g.windowAt(4);
        g.selectWindow(1);
        const QPoint from = first->geometry().center();
        const QPoint to = fourth->geometry().center();
        // The events go to the grid itself, so both points are in grid coordinates: press in
        // window 1, release in window 4.
        QTest::mousePress(&g, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseRelease(&g, Qt::LeftButton, Qt::NoModifier, to);
        // The two windows trade index, place in the list and layout cell. The selection goes along
        // with the dragged window, so it moves from 1 to 4.
        QCOMPARE(first->index(), 4);
        QCOMPARE(fourth->index(), 1);
        QCOMPARE(g.windows().at(3), first);
        QCOMPARE(g.windows().at(0), fourth);
        QCOMPARE(g.selectedIndex(), 4);
        QCOMPARE(cellOf(g, first), QRect(1, 1, 1, 1));

        // A release on the same window changes nothing.
        QTest::mousePress(&g, Qt::LeftButton, Qt::NoModifier, to);
        QTest::mouseRelease(&g, Qt::LeftButton, Qt::NoModifier, to + QPoint(5, 5));
        QCOMPARE(first->index(), 4);
        // Nor does a drag while a view runs or a window is maximised.
        g.setViewRunning(true);
        QTest::mousePress(&g, Qt::LeftButton, Qt::NoModifier, to);
        QTest::mouseRelease(&g, Qt::LeftButton, Qt::NoModifier, from);
        QCOMPARE(first->index(), 4);
        g.setViewRunning(false);
        // Window 2 now fills the grid, so the press and release below cannot name two different
        // windows of the split.
        g.showSingleMaxSlot(2);
        QTest::mousePress(&g, Qt::LeftButton, Qt::NoModifier, to);
        QTest::mouseRelease(&g, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(first->index(), 4);
    }

    // Only a press this grid saw in its current layout starts a swap: not
    // one from before a maximise or restore, nor the press of a double click.
    void swapNeedsAPressInTheSameLayout_data()
    {
        QTest::addColumn<QString>("between");
        QTest::newRow("maximised and restored") << "maximise";
        QTest::newRow("double click press") << "double click";
        QTest::newRow("release already seen") << "release";
    }

    // Presses on window 1, puts in the interruption named by the row, then releases over window 4.
    // In each row the release must find no valid press, and window 1 keeps its place.
    void swapNeedsAPressInTheSameLayout()
    {
        QFETCH(QString, between);
        FakeLiveBridge bridge;
        RealTimeScreen g;
        QVERIFY(showFourWindows(g));
        SingleScreen *first = g.windowAt(1);
        g.selectWindow(1);
        const QPoint from = first->geometry().center();
        const QPoint to = g.windowAt(4)->geometry().center();
        // Events are built by hand because QTest::mouseDClick adds presses and releases of its
        // own, which would blur what the grid has seen. A release carries no pressed buttons, as
        // in a real one.
        auto send = [&g](QEvent::Type type, const QPoint &pos) {
            QMouseEvent e(type, pos, g.mapToGlobal(pos), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&g, &e);
        };
        send(QEvent::MouseButtonPress, from);
        if (between == QLatin1String("maximise")) {
            g.showSingleMaxSlot(1);
            g.showSingleMaxSlot(1);
            // Applies the restored layout at once, so the release point lies over window 4 again.
            // Otherwise the swap might fail only because the release missed its target.
            g.layout()->activate();
        } else if (between == QLatin1String("double click")) {
            send(QEvent::MouseButtonDblClick, from);
        } else {
            send(QEvent::MouseButtonRelease, from);
        }
        send(QEvent::MouseButtonRelease, to);
        QCOMPARE(first->index(), 1);
        QCOMPARE(g.windows().at(0), first);
    }

    void customSplitSurvivesFullScreenAndSwap()
    {
        FakeLiveBridge bridge;
        RealTimeScreen g;
        g.resize(600, 600);
        g.applySplitCount(16);
        // Gives the custom split something to close: window 10 plays and lies beyond the five
        // windows to come.
        playLive(g, 10, 1);
        WndSplit five = CustomSplitModel::defaultSplit(6);
        // Five windows: join the two lower right blocks of the six-window template.
        for (WndSplitCell &c : five.cells) {
            // Cells with the same combine number form one window. Renaming 28 to 26 merges two
            // blocks into one, four columns wide and two rows high, which becomes window 5.
            if (c.combine == 28)
                c.combine = 26;
        }
        five.count = 5;
        // This is the id that getCustomSplitId reports while the split is active; 0 means that
        // none is.
        five.pid = 6;
        QSignalSpy spy(&g, &RealTimeScreen::signalScreenNumChanged);
        g.onSlotApplyCustomWndSplitFunc(five);
        QCOMPARE(spy.last().at(0).toInt(), 5);
        QCOMPARE(g.getCustomSplitId(), 6);
        QCOMPARE(g.windowCount(), 5);
        // Windows beyond the custom count are closed, not left drawing.
        QVERIFY(!g.windowAt(10)->isLivePlaying());
        QCOMPARE(bridge.stops.size(), 1);
        QCOMPARE(cellOf(g, g.windowAt(5)), QRect(2, 4, 4, 2));

        g.enterFullScreen();
        QVERIFY(g.isFullScreen());
        QSignalSpy esc(&g, &RealTimeScreen::escScreen);
        // Escape is reported through escScreen and leaves the layout as it is; the case then calls
        // leaveFullScreen itself.
        QTest::keyClick(&g, Qt::Key_Escape);
        QCOMPARE(esc.count(), 1);
        QCOMPARE(cellOf(g, g.windowAt(1)), QRect(0, 0, 4, 4));
        QCOMPARE(cellOf(g, g.windowAt(5)), QRect(2, 4, 4, 2));
        g.leaveFullScreen();
        QVERIFY(!g.isFullScreen());
        QCOMPARE(g.size(), QSize(599, 599));

        // Maximise and restore: the window must return to its cell of the custom shape, not to
        // that of a fixed split.
        g.showSingleMaxSlot(2);
        g.showSingleMaxSlot(2);
        QCOMPARE(cellOf(g, g.windowAt(2)), QRect(4, 0, 2, 2));
        QCOMPARE(g.getCustomSplitId(), 6);

        // Swapping two windows keeps the custom shape.
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // The cells were laid out anew, so the layout is applied before the centres of the windows
        // are read as mouse targets.
        g.layout()->activate();
        SingleScreen *big = g.windowAt(1);
        g.selectWindow(1);
        QTest::mousePress(&g, Qt::LeftButton, Qt::NoModifier, big->geometry().center());
        QTest::mouseRelease(&g, Qt::LeftButton, Qt::NoModifier, g.windowAt(2)->geometry().center());
        // The shape belongs to the index and not to the window: the former window 1 takes the
        // small cell of window 2, and its partner gets the large one.
        QCOMPARE(big->index(), 2);
        QCOMPARE(cellOf(g, big), QRect(4, 0, 2, 2));
        QCOMPARE(cellOf(g, g.windowAt(1)), QRect(0, 0, 4, 4));
        QVERIFY(g.isCustomSplitActive());

        g.applySplitCount(4);  // a fixed split leaves the custom one
        QCOMPARE(g.getCustomSplitId(), 0);
        QVERIFY(!g.isCustomSplitActive());
    }

    void selectChannelFindsPlayingWindow()
    {
        FakeLiveBridge bridge;
        RealTimeScreen g;
        g.applySplitCount(4);
        playLive(g, 3, 1, 11, 5);
        g.selectWindow(1);
        QSignalSpy spy(&g, &RealTimeScreen::wasSelected);
        // A value that is no stream number, so the check can tell whether the slot wrote to it.
        int stream = -1;
        g.selectChannelSlot(0, 11, 5, &stream);
        QCOMPARE(g.selectedIndex(), 3);
        QCOMPARE(stream, 1);
        // The selection moves to window 3 without wasSelected, unlike the change after a smaller
        // split.
        QCOMPARE(spy.count(), 0);
        stream = -1;
        // A device that no window plays changes neither the selection nor the stream value.
        g.selectChannelSlot(0, 99, 5, &stream);
        QCOMPARE(g.selectedIndex(), 3);
        QCOMPARE(stream, -1);
    }

    // An open that the bridge refuses passes its result back to the caller, and the window ends up
    // closed instead of waiting for an answer that will not come.
    void failedOpenClosesWindow()
    {
        FakeLiveBridge bridge;
        bridge.startResult = -1;
        RealTimeScreen g;
        g.applySplitCount(1);
        PLAYDATA pd;
        pd.channel = 1;
        pd.deviceId = 3;
        QCOMPARE(g.playOnWindow(g.windowAt(1), pd), -1);
        QCOMPARE(g.windowAt(1)->videoState(), int(SingleScreen::Closed));
    }

    // The layout changes, or the grid goes, while the pointer rests on it: Qt
    // then sends enter events to the windows that come to lie under the
    // pointer, also while other windows are being deleted.
    void pointerOverGridWhileLayoutChanges_data()
    {
        QTest::addColumn<GridChange>("change");
        QTest::addColumn<bool>("tearsDown");
        QTest::newRow("grid deleted") << GridChange([](RealTimeScreen *g) { delete g; }) << true;
        QTest::newRow("16 to 4") << GridChange([](RealTimeScreen *g) { g->applySplitCount(4); }) << false;
        QTest::newRow("16 to 64") << GridChange([](RealTimeScreen *g) { g->applySplitCount(64); }) << false;
        QTest::newRow("custom split") << GridChange([](RealTimeScreen *g) {
            g->onSlotApplyCustomWndSplitFunc(CustomSplitModel::defaultSplit(6));
        }) << false;
        QTest::newRow("maximise and restore") << GridChange([](RealTimeScreen *g) {
            g->showSingleMaxSlot(6);
            g->showSingleMaxSlot(6);
        }) << false;
    }

    void pointerOverGridWhileLayoutChanges()
    {
        QFETCH(GridChange, change);
        QFETCH(bool, tearsDown);
        FakeLiveBridge bridge;
        // The pointer becomes null when the row deletes the grid, so the guard below then deletes
        // null, which does nothing. In the other rows the guard frees the grid, also when a failed
        // check returns early.
        QPointer<RealTimeScreen> g = new RealTimeScreen;
        const auto cleanup = qScopeGuard([&g] { delete g; });
        g->resize(400, 400);
        g->applySplitCount(16);
        g->show();
        QVERIFY(QTest::qWaitForWindowExposed(g));
        g->layout()->activate();
        playLive(*g, 6, 1);
        // Created after the guard and so destroyed before the grid is. Qt drops its event filter
        // and connections with it, so no sweep runs during that last delete.
        PointerSweep pointer;
        for (int i = 1; i <= 16; ++i) {
            SingleScreen *w = g->windowAt(i);
            // The centres of the 16 windows in the starting layout. They are not updated, so later
            // sweeps hit whatever has come to lie there.
            pointer.points << w->mapToGlobal(w->rect().center());
            w->installEventFilter(&pointer);
            // Deleting a window's surface is where Qt finds the window under
            // the pointer anew.
            connect(w->surface(), &QObject::destroyed, &pointer, &PointerSweep::sweep);
        }
        pointer.sweep();
        // The first sweep only put the pointer onto the grid; from here on just the enter events
        // caused by the change count.
        pointer.enteredWindows = 0;

        change(g);

        // Makes sure that the case tested something: at least one window was entered while the
        // layout was changing or the grid was being deleted.
        QVERIFY(pointer.enteredWindows > 0);
        if (tearsDown) {
            QVERIFY(g.isNull());
            return;
        }
        // The grid goes on following the pointer in its new layout.
        g->layout()->activate();
        // Leaves one point, the old centre of window 6, so the place where the pointer comes to
        // rest is known. The grid's hover index must then name the window lying there now.
        pointer.points = {pointer.points.at(5)};
        pointer.sweep();
        SingleScreen *under = PointerSweep::windowUnder(pointer.points.first());
        QVERIFY(under);
        QCOMPARE(g->hoverIndex(), under->index());
    }

    void imageRatio()
    {
        FakeLiveBridge bridge;
        bridge.aspectValue = 2;
        RealTimeScreen g;
        g.applySplitCount(4);
        // New windows take their ratio from the bridge, where value 2 stands for "16:09".
        QCOMPARE(g.windowAt(1)->aspectText(), QStringLiteral("16:09"));
        playLive(g, 1, 0);
        g.selectWindow(1);
        g.changeImgScalSlot(QStringLiteral("04:03"));
        QCOMPARE(g.windowAt(1)->aspectText(), QStringLiteral("04:03"));
        // A chosen ratio goes to the selected window alone.
        QCOMPARE(g.windowAt(2)->aspectText(), QStringLiteral("16:09"));
        // A text that is no ratio is ignored and the previous one stays.
        g.changeImgScalSlot(QStringLiteral("garbage"));
        QCOMPARE(g.windowAt(1)->aspectText(), QStringLiteral("04:03"));
        g.applyImageRatio();  // monitor mode 0: nothing
        QCOMPARE(g.windowAt(1)->aspectText(), QStringLiteral("04:03"));
        g.setMonitorMode(1);
        // In monitor mode 1 this puts the bridge's ratio back in place of the chosen one; in mode
        // 0 above it did nothing.
        g.applyImageRatio();
        QCOMPARE(g.windowAt(1)->aspectText(), QStringLiteral("16:09"));
    }
};

QTEST_MAIN(TestRealTimeScreen)
#include "tst_RealTimeScreen.moc"

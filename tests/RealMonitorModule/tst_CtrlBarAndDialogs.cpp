// The control bar, the add-view dialog and the tab button, headless.
#include "AddViewWidget.h"
#include "CustomSplitWidget.h"
#include "FakeLiveBridge.h"
#include "RealCtrlBar.h"
#include "ToolButton.h"
#include "VmsResources.h"
#include "WindowSplitWidget.h"

#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QResource>
#include <QTemporaryDir>
#include <QtTest>

class tst_CtrlBarAndDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void areaSwitchOnlyForVideoWall();
    void keysReachingTheBar();
    void splitButtonsAndPopup();
    void playbackButtons();
    void localFileLook();
    void pollingAndRatio();
    void planEditLook();
    void fullScreenLook();
    void everyPictureResolves();
    void addViewSaveAndCancel();
    void addViewEnterDoesNothing();
    void addViewDragMoves();
    void tabReleaseDistance();
    void tabRightPressIgnored();
    void tabDragOutDecidedAfterDrag();

private:
    QTemporaryDir m_dir;
};

void tst_CtrlBarAndDialogs::initTestCase()
{
    initResources();
    QVERIFY(m_dir.isValid());
    QDir::setCurrent(m_dir.path());
}

void tst_CtrlBarAndDialogs::areaSwitchOnlyForVideoWall()
{
    FakeLiveBridge bridge;
    RealCtrlBar bar;
    QSignalSpy area(&bar, &RealCtrlBar::signalAreaSwitch);
    emit bar.areaCombo()->activated(0);
    QCOMPARE(area.count(), 0);
    bar.areaCombo()->setCurrentIndex(1);
    emit bar.areaCombo()->activated(1);
    QCOMPARE(area.count(), 1);
    QCOMPARE(area.at(0).at(0).toInt(), 1);
    QCOMPARE(bar.areaCombo()->currentIndex(), 0);
    bar.removeVideoWallArea();
    bar.removeVideoWallArea();
    QCOMPARE(bar.areaCombo()->count(), 1);
}

void tst_CtrlBarAndDialogs::keysReachingTheBar()
{
    FakeLiveBridge bridge;
    RealCtrlBar bar;
    bar.resize(800, 40);
    bar.show();
    QSignalSpy full(&bar, &RealCtrlBar::fullScreenClicked);
    QSignalSpy split(&bar, &RealCtrlBar::splitScreenSignal);
    QPushButton *b4 = bar.splitButton(1);
    QTest::keyClick(b4, Qt::Key_Escape);
    QCOMPARE(full.count(), 0);
    QTest::keyClick(b4, Qt::Key_Return);
    QTest::keyClick(b4, Qt::Key_Enter);
    QCOMPARE(split.count(), 0);
    bar.fullScreenButton()->click();
    QCOMPARE(full.count(), 1);
    QVERIFY(bar.isFullScreen());
    QCOMPARE(bar.fullScreenButton()->toolTip(), QStringLiteral("Quit Fullscreen"));
    QCOMPARE(bar.fullScreenButton()->size(), QSize(17, 17)); // resized only by enterFullScreen
    QTest::keyClick(b4, Qt::Key_Escape);
    QCOMPARE(full.count(), 2);
    QVERIFY(bar.isFullScreen()); // left to leaveFullScreen
}

void tst_CtrlBarAndDialogs::splitButtonsAndPopup()
{
    FakeLiveBridge bridge;
    RealCtrlBar bar;
    bar.resize(800, 40);
    bar.show();
    QSignalSpy split(&bar, &RealCtrlBar::splitScreenSignal);
    QSignalSpy custom(&bar, &RealCtrlBar::signalCustomSplit);
    bar.splitButton(5)->click();
    bar.splitButton(8)->click();
    bar.splitButton(9)->click();
    QCOMPARE(split.count(), 2);
    QCOMPARE(split.at(0).at(0).toInt(), 16);
    QCOMPARE(split.at(1).at(0).toInt(), 64);
    QCOMPARE(custom.count(), 1);

    bar.setPlaybackMode();
    WindowSplitWidget *popup = bar.splitPopup();
    QVERIFY(!popup->button(0)->styleSheet().contains(QLatin1String("gray")));
    for (int i = 1; i < 6; ++i)
        QVERIFY(popup->button(i)->styleSheet().contains(QLatin1String("background:gray")));
    bar.popupButton()->click();
    QVERIFY(popup->isVisible());
    bar.popupButton()->click();
    QVERIFY(!popup->isVisible());
    bar.popupButton()->click();
    bar.setSelectWnd(3);
    QVERIFY(!popup->isVisible());
    bar.popupButton()->click();
    popup->button(2)->click();
    QTRY_COMPARE(split.count(), 3);
    QCOMPARE(split.last().at(0).toInt(), 9);
    QVERIFY(!popup->isVisible());
}

void tst_CtrlBarAndDialogs::playbackButtons()
{
    FakeLiveBridge bridge;
    RealCtrlBar bar;
    bar.resize(900, 40);
    bar.show();
    bar.setPlaybackMode();
    QVERIFY(bar.playButton()->isVisible());
    QVERIFY(!bar.pauseButton()->isVisible());
    QVERIFY(!bar.saveButton()->isVisible());
    QVERIFY(!bar.splitButton(0)->isVisible());
    QSignalSpy start(&bar, &RealCtrlBar::startPlayback);
    QSignalSpy normal(&bar, &RealCtrlBar::playbackNormal);
    QSignalSpy prev(&bar, &RealCtrlBar::prevPlayback);
    QSignalSpy add(&bar, &RealCtrlBar::speedAdd);
    bar.fasterButton()->click();
    QCOMPARE(add.count(), 0); // not playing
    bar.playButton()->click();
    QCOMPARE(start.count(), 1);
    QVERIFY(bar.pauseButton()->isVisible());
    QVERIFY(!bar.playButton()->isVisible());
    bar.onSlotRateChanged(100);
    QCOMPARE(bar.rateLabel()->text(), QStringLiteral("3"));
    bar.fasterButton()->click();
    QCOMPARE(add.count(), 1);
    bar.fastForwardButton()->click();
    QCOMPARE(prev.count(), 1);
    QCOMPARE(bar.rateLabel()->text(), QStringLiteral("0"));
    bar.playButton()->click();
    QCOMPARE(normal.count(), 1);
    bar.onSlotRateChanged(25);
    QCOMPARE(bar.rateLabel()->text(), QStringLiteral("0"));
    bar.onSlotRateChanged(1);
    QCOMPARE(bar.rateLabel()->text(), QStringLiteral("-4"));

    // The owner's state is what the buttons show.
    bar.setPlaybackButtonState(false, true, false);
    QVERIFY(bar.playButton()->isVisible());
    bar.setPlaybackControlsHidden(1);
    QVERIFY(!bar.stopButton()->isVisible());
    const bool playShown = bar.playButton()->isVisible();
    bar.setPlaybackButtonState(true, false, false);
    QCOMPARE(bar.playButton()->isVisible(), playShown); // the swap waits while hidden
    QVERIFY(bar.playState().isPlaying());
}

void tst_CtrlBarAndDialogs::localFileLook()
{
    FakeLiveBridge bridge;
    RealCtrlBar bar;
    bar.resize(900, 40);
    bar.show();
    bar.showLocalFileControls(); // live look: ignored
    QCOMPARE(bar.localFile(), 0);
    bar.setPlaybackMode();
    bar.showDeviceRecordControls();
    QVERIFY(bar.syncButton()->isVisible());
    bar.showLocalFileControls();
    QCOMPARE(bar.localFile(), 1);
    QVERIFY(!bar.syncButton()->isVisible());
}

void tst_CtrlBarAndDialogs::pollingAndRatio()
{
    FakeLiveBridge bridge;
    bridge.aspectValue = 3;
    RealCtrlBar bar;
    QCOMPARE(bar.ratioCombo()->currentIndex(), 3);
    QSignalSpy polling(&bar, &RealCtrlBar::pollingClicked);
    bar.pollingButton()->click();
    QCOMPARE(polling.count(), 1);
    QCOMPARE(polling.at(0).at(0).toBool(), true);
    QCOMPARE(bar.pollingButton()->toolTip(), QStringLiteral("Stop Polling"));
    bar.setPollingStatus(false);
    QCOMPARE(polling.count(), 1);
    QCOMPARE(bar.pollingButton()->toolTip(), QStringLiteral("Open Polling"));
    QSignalSpy ratio(&bar, &RealCtrlBar::changeImgScal);
    bar.setImageRatioIndex(2);
    QCOMPARE(ratio.count(), 1);
    QCOMPARE(ratio.at(0).at(0).toString(), QStringLiteral("16:09"));
    bar.setImageRatioIndex(7);
    QCOMPARE(ratio.count(), 1);
}

void tst_CtrlBarAndDialogs::planEditLook()
{
    FakeLiveBridge bridge;
    RealCtrlBar bar;
    bar.resize(800, 40);
    bar.show();
    bar.setPlanEditMode();
    for (QWidget *w : std::initializer_list<QWidget *>{bar.areaCombo(), bar.ratioCombo(), bar.saveButton(),
                                                       bar.pollingButton(), bar.fullScreenButton()})
        QVERIFY(!w->isVisible());
    for (int i = 0; i < 10; ++i)
        QVERIFY(bar.splitButton(i)->isVisible());
    QCOMPARE(bar.look(), CtrlBarLayout::PlanEdit);
}

void tst_CtrlBarAndDialogs::fullScreenLook()
{
    FakeLiveBridge bridge;
    QWidget parent;
    parent.resize(800, 600);
    auto *bar = new RealCtrlBar(&parent);
    bar->setGeometry(0, 560, 800, 40);
    parent.show();
    bar->enterFullScreen();
    QVERIFY(bar->isFullScreen());
    QVERIFY(bar->isWindow());
    QVERIFY(!bar->isVisible());
    QCOMPARE(bar->height(), 40);
    QCOMPARE(bar->width(), 800);
    QCOMPARE(bar->fullScreenButton()->size(), QSize(20, 16));
    QCOMPARE(bar->fullScreenButton()->toolTip(), QStringLiteral("Quit Fullscreen"));
    bar->leaveFullScreen();
    QVERIFY(!bar->isFullScreen());
    QVERIFY(!bar->isWindow());
    QCOMPARE(bar->geometry(), QRect(0, 560, 800, 40));
    QCOMPARE(bar->fullScreenButton()->size(), QSize(17, 17));
}

// Every picture the bar, its popup and the split editor name in their style
// sheets is in the bundle, hover and pressed forms included.
void tst_CtrlBarAndDialogs::everyPictureResolves()
{
    FakeLiveBridge bridge;
    RealCtrlBar bar;
    CustomSplitWidget editor(nullptr);
    QList<QWidget *> widgets = bar.findChildren<QWidget *>();
    widgets << bar.splitPopup()->findChildren<QWidget *>() << editor.findChildren<QWidget *>();
    const QRegularExpression url(QStringLiteral(R"(url\((:/[^)]+)\))"));
    QSet<QString> paths;
    for (QWidget *w : qAsConst(widgets)) {
        auto m = url.globalMatch(w->styleSheet());
        while (m.hasNext())
            paths.insert(m.next().captured(1));
    }
    QVERIFY(paths.contains(QStringLiteral(":/realCtrlBar/spt64-hover")));
    QVERIFY(paths.contains(QStringLiteral(":/playCtrlBar/stopall_hover")));
    QVERIFY(paths.contains(QStringLiteral(":/sysButton/exit-pressed")));
    QStringList missing;
    for (const QString &p : qAsConst(paths))
        if (!QResource(p).isValid())
            missing << p;
    missing.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(' ')));
}

void tst_CtrlBarAndDialogs::addViewSaveAndCancel()
{
    QPointer<AddViewWidget> dlg = new AddViewWidget;
    QCOMPARE(dlg->size(), QSize(240, 120));
    QCOMPARE(dlg->windowCount(), 4);
    dlg->focusName(9);
    QCOMPARE(dlg->windowCount(), 9);
    dlg->show();
    QSignalSpy name(dlg.data(), &AddViewWidget::addNewPlanViewSignal);
    dlg->saveButton()->click();
    QCOMPARE(name.count(), 1);
    QCOMPARE(name.at(0).at(0).toString(), QString());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dlg.isNull());

    QPointer<AddViewWidget> dlg2 = new AddViewWidget;
    dlg2->setViewName(QStringLiteral("  spaced "));
    dlg2->show();
    QSignalSpy name2(dlg2.data(), &AddViewWidget::addNewPlanViewSignal);
    dlg2->cancelButton()->click();
    QCOMPARE(name2.count(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dlg2.isNull());

    AddViewWidget dlg3;
    dlg3.setAttribute(Qt::WA_DeleteOnClose, false);
    dlg3.setViewName(QStringLiteral("  spaced "));
    QSignalSpy name3(&dlg3, &AddViewWidget::addNewPlanViewSignal);
    dlg3.saveViewSlot();
    QCOMPARE(name3.at(0).at(0).toString(), QStringLiteral("  spaced ")); // as typed
}

void tst_CtrlBarAndDialogs::addViewEnterDoesNothing()
{
    AddViewWidget dlg;
    dlg.setAttribute(Qt::WA_DeleteOnClose, false);
    dlg.show();
    QSignalSpy name(&dlg, &AddViewWidget::addNewPlanViewSignal);
    QTest::keyClick(dlg.nameEdit(), Qt::Key_Return);
    QTest::keyClick(dlg.nameEdit(), Qt::Key_Enter);
    QCOMPARE(name.count(), 0);
    QVERIFY(dlg.isVisible());
}

void tst_CtrlBarAndDialogs::addViewDragMoves()
{
    AddViewWidget dlg;
    dlg.setAttribute(Qt::WA_DeleteOnClose, false);
    dlg.move(100, 100);
    dlg.show();
    const QPoint start = dlg.pos();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(start + QPoint(10, 10)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&dlg, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 30), QPointF(start + QPoint(40, 30)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&dlg, &move);
    QCOMPARE(dlg.pos(), start + QPoint(30, 20));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(40, 30), QPointF(start + QPoint(40, 30)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&dlg, &release);
    QMouseEvent after(QEvent::MouseMove, QPointF(80, 80), QPointF(start + QPoint(80, 80)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&dlg, &after);
    QCOMPARE(dlg.pos(), start + QPoint(30, 20));
}

static void sendMouse(QWidget *w, QEvent::Type type, const QPoint &local, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(local), QPointF(w->mapToGlobal(local)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void tst_CtrlBarAndDialogs::tabReleaseDistance()
{
    ToolButton b(QStringLiteral(":/nothing/here"));
    b.setFixedSize(80, 60);
    b.show();
    QSignalSpy out(&b, &ToolButton::dragOut);
    QSignalSpy click(&b, &ToolButton::clicked);
    b.setDragRunner([](ToolButton *) {});
    // Drag-out off: far releases do nothing.
    sendMouse(&b, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(click.count(), 1);
    QVERIFY(b.isSelected());
    sendMouse(&b, QEvent::MouseButtonRelease, QPoint(200, 10), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(out.count(), 0);
    b.setDragOutEnabled(true);
    sendMouse(&b, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    sendMouse(&b, QEvent::MouseButtonRelease, QPoint(20, 10), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(out.count(), 0);
    sendMouse(&b, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    sendMouse(&b, QEvent::MouseButtonRelease, QPoint(10, 41), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(out.count(), 1);
    QVERIFY(ToolButton::isDragOutDistance(QPoint(0, 0), QPoint(41, 0), QSize(80, 60)));
    QVERIFY(!ToolButton::isDragOutDistance(QPoint(0, 0), QPoint(40, 30), QSize(80, 60)));
}

void tst_CtrlBarAndDialogs::tabRightPressIgnored()
{
    ToolButton b(QStringLiteral(":/nothing/here"));
    b.show();
    QSignalSpy click(&b, &ToolButton::clicked);
    sendMouse(&b, QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton, Qt::RightButton);
    QCOMPARE(click.count(), 0);
    QVERIFY(!b.isSelected());
}

void tst_CtrlBarAndDialogs::tabDragOutDecidedAfterDrag()
{
    ToolButton b(QStringLiteral(":/nothing/here"));
    b.setFixedSize(80, 60);
    b.move(100, 100);
    b.show();
    b.setDragOutEnabled(true);
    QSignalSpy out(&b, &ToolButton::dragOut);
    const QPoint far = b.mapToGlobal(QPoint(300, 10));
    int drags = 0;
    // The window system swallows the release during the drag; only the
    // pointer's position when the drag ends is known.
    b.setDragRunner([&](ToolButton *) {
        ++drags;
        QCursor::setPos(far);
    });
    sendMouse(&b, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    sendMouse(&b, QEvent::MouseMove, QPoint(30, 10), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(drags, 1);
    if (QCursor::pos() != far)
        QSKIP("this platform does not move the pointer");
    QCOMPARE(out.count(), 1);
    // A late release is not counted again.
    sendMouse(&b, QEvent::MouseButtonRelease, QPoint(300, 10), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(out.count(), 1);

    // A drag that ends where it began detaches nothing.
    b.setDragRunner([&](ToolButton *btn) { QCursor::setPos(btn->mapToGlobal(QPoint(12, 10))); });
    sendMouse(&b, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    sendMouse(&b, QEvent::MouseMove, QPoint(30, 10), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(out.count(), 1);
}

QTEST_MAIN(tst_CtrlBarAndDialogs)
#include "tst_CtrlBarAndDialogs.moc"

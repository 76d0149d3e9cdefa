/*
 * Builds a control bar for live, playback and plan-edit use and turns its clicks into signals for
 * the owner. The constructor creates the controls once; the mode methods then show or hide them
 * and pick a look, and relayout() passes width and flags to CtrlBarLayout::compute() and places
 * the controls from the result. Playback buttons share one slot that asks m_state what a click
 * means. Full screen is a round trip: the bar emits a request, and enterFullScreen() or
 * leaveFullScreen() does the real change.
 */
#include "RealCtrlBar.h"

#include "LiveBridge.h"
#include "PanelRules.h"
#include "WindowSplitWidget.h"
#include "WidgetTools.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {
// Marked for the translation files; shown through tr().
const char *const kSplitTips[] = {
    QT_TRANSLATE_NOOP("RealCtrlBar", "1cut"),  QT_TRANSLATE_NOOP("RealCtrlBar", "4cut"),
    QT_TRANSLATE_NOOP("RealCtrlBar", "6cut"),  QT_TRANSLATE_NOOP("RealCtrlBar", "8cut"),
    QT_TRANSLATE_NOOP("RealCtrlBar", "9cut"),  QT_TRANSLATE_NOOP("RealCtrlBar", "16cut"),
    QT_TRANSLATE_NOOP("RealCtrlBar", "25cut"), QT_TRANSLATE_NOOP("RealCtrlBar", "36cut"),
    QT_TRANSLATE_NOOP("RealCtrlBar", "64cut"), QT_TRANSLATE_NOOP("RealCtrlBar", "Custom cut")};

QString comboStyle()
{
    return QStringLiteral(
        "QComboBox{font-family:\"微软雅黑\";font-size:12px;color:#b5b5b6;background:#323232;"
        "border-radius:4px;padding-left:4px;}"
        "QComboBox::drop-down{border:none;}"
        "QComboBox::down-arrow{image:url(:/realCtrlBar/down_arrow1);}");
}

QFrame *makePanel(QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setStyleSheet(QStringLiteral("QFrame{background:#323232;border-radius:15px;}"));
    return f;
}
} // namespace

RealCtrlBar::RealCtrlBar(QWidget *parent)
    : QWidget(parent)
{
    // Without this the palette colour below would not be painted for a child widget.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(87, 87, 87));
    setPalette(pal);
    setMouseTracking(true);

    // Later siblings are stacked on top, so the panels have to be created before the buttons they
    // lie behind.
    m_splitPanel = makePanel(this);
    m_playPanel = makePanel(this);
    m_speedPanel = makePanel(this);

    m_area = new QComboBox(this);
    m_area->setFixedSize(90, 22);
    m_area->addItem(tr("Local"));
    m_area->addItem(tr("Video-wall"));
    m_area->setStyleSheet(comboStyle());

    const auto &counts = CtrlBarLayout::splitCounts();
    // The index ties together splitCounts(), kSplitTips and the connections below, so all three
    // must keep the same order. A count of 0 marks the custom split; a count of 4 uses
    // ":/realCtrlBar/spt4-normal" and "-hover".
    for (int i = 0; i < CtrlBarLayout::SplitButtonCount; ++i) {
        const QString pic = counts[i] ? QStringLiteral(":/realCtrlBar/spt%1").arg(counts[i])
                                      : QStringLiteral(":/realCtrlBar/self");
        auto *b = new QPushButton(this);
        b->setFixedSize(24, 19);
        b->setToolTip(tr(kSplitTips[i]));
        b->setStyleSheet(QStringLiteral("QPushButton{border-image:url(%1-normal);}"
                                        "QPushButton:hover{border-image:url(%1-hover);}")
                             .arg(pic));
        b->setFocusPolicy(Qt::NoFocus);
        m_split.append(b);
    }
    connect(m_split[0], &QPushButton::clicked, this, &RealCtrlBar::monitBt1_clicked);
    connect(m_split[1], &QPushButton::clicked, this, &RealCtrlBar::monitBt4_clicked);
    connect(m_split[2], &QPushButton::clicked, this, &RealCtrlBar::monitBt6_clicked);
    connect(m_split[3], &QPushButton::clicked, this, &RealCtrlBar::monitBt8_clicked);
    connect(m_split[4], &QPushButton::clicked, this, &RealCtrlBar::monitBt9_clicked);
    connect(m_split[5], &QPushButton::clicked, this, &RealCtrlBar::monitBt16_clicked);
    connect(m_split[6], &QPushButton::clicked, this, &RealCtrlBar::monitBt25_clicked);
    connect(m_split[7], &QPushButton::clicked, this, &RealCtrlBar::monitBt36_clicked);
    connect(m_split[8], &QPushButton::clicked, this, &RealCtrlBar::monitBt64_clicked);
    connect(m_split[9], &QPushButton::clicked, this, &RealCtrlBar::monitCustomBt_clicked);

    m_ratio = new QComboBox(this);
    m_ratio->setFixedSize(105, 22);
    m_ratio->addItem(tr("Full window"));
    m_ratio->addItem(tr("Original size"));
    m_ratio->addItem(QStringLiteral("16:9"));
    m_ratio->addItem(QStringLiteral("4:3"));
    m_ratio->setStyleSheet(comboStyle());

    m_save = makeButton(QStringLiteral(":/realCtrlBar/save"), tr("Save Viewer"), QSize(17, 17));
    m_pollingBt = makeButton(QStringLiteral(":/realCtrlBar/seq"), tr("Open Polling"), QSize(17, 17));
    m_fullBt = makeButton(QStringLiteral(":/realCtrlBar/max"), tr("Fullscreen"), QSize(17, 17));

    m_stop = makeButton(QStringLiteral(":/playCtrlBar/stop"), tr("Stop"), QSize(20, 16));
    m_play = makeButton(QStringLiteral(":/playCtrlBar/play"), tr("Play Video"), QSize(20, 16));
    m_pause = makeButton(QStringLiteral(":/playCtrlBar/pause"), tr("Pause Play"), QSize(20, 16));
    m_ff = makeButton(QStringLiteral(":/playCtrlBar/prev"), tr("Fast Forward"), QSize(20, 16));
    m_sync = makeButton(QStringLiteral(":/playCtrlBar/synch-play"), tr("synch play"), QSize(20, 16));
    m_slower = makeButton(QStringLiteral(":/playCtrlBar/speed-sub"), tr("Decelerate"), QSize(16, 16));
    m_rate = new QLabel(QStringLiteral("0"), this);
    m_rate->setFixedSize(32, 16);
    m_rate->setAlignment(Qt::AlignCenter);
    m_rate->setStyleSheet(QStringLiteral("color:#b5b6b8;background:#323232;"));
    m_faster = makeButton(QStringLiteral(":/playCtrlBar/speed-add"), tr("Accelerate"), QSize(16, 16));
    m_stopAll = makeButton(QStringLiteral(":/playCtrlBar/stopall"), tr("Stop All"), QSize(20, 16));
    m_popupBt = makeButton(QStringLiteral(":/playCtrlBar/splitwnd"), tr("Custom cut"), QSize(20, 16));

    // Playback-only controls start hidden.
    for (QWidget *w : std::initializer_list<QWidget *>{m_playPanel, m_speedPanel, m_stop, m_play, m_pause, m_ff,
                                                       m_sync, m_slower, m_rate, m_faster, m_stopAll,
                                                       m_popupBt})
        w->hide();

    m_popup = new WindowSplitWidget(this);
    m_popup->hide();

    // Set before currentIndexChanged is connected, so the initial choice does not emit
    // changeImgScal. A value outside 0 to 3 falls back to the first entry.
    const int aspect = LiveBridge::instance()->aspect();
    m_ratio->setCurrentIndex(aspect >= 0 && aspect <= 3 ? aspect : 0);

    // activated fires only on a user's choice, so slotSwitch() can reset the index without calling
    // itself again.
    connect(m_area, QOverload<int>::of(&QComboBox::activated), this, &RealCtrlBar::slotSwitch);
    connect(m_ratio, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &RealCtrlBar::imagScalSetSlot);
    connect(m_save, &QPushButton::clicked, this, &RealCtrlBar::addNewViewSlot);
    connect(m_pollingBt, &QPushButton::clicked, this, &RealCtrlBar::pollingBt_Clicked);
    connect(m_fullBt, &QPushButton::clicked, this, &RealCtrlBar::fullScreenBt_clicked);
    for (QPushButton *b : {m_stop, m_play, m_pause, m_ff, m_sync, m_slower, m_faster, m_stopAll, m_popupBt})
        connect(b, &QPushButton::clicked, this, &RealCtrlBar::onBtnPlayback_Clicked);
    connect(m_popup, &WindowSplitWidget::signalSplitWnd, this, &RealCtrlBar::onSlotSplitScreen);
    connect(LiveBridge::instance(), &LiveBridge::appExiting, m_popup, &QWidget::close);

    // The nine fixed splits go through eventFilter(), so pressing one also closes the popup; the
    // custom button at index 9 is not filtered.
    for (int i = 0; i < 9; ++i)
        m_split[i]->installEventFilter(this);
    // Comes last because it dereferences every control made above.
    relayout();
}

RealCtrlBar::~RealCtrlBar()
{
    if (m_watched)
        m_watched->removeEventFilter(this);
}

// Moves the filter from the old window to the new one, so that only the window in use sends its
// keys and presses to eventFilter(). Null just ends the watching.
void RealCtrlBar::watchWindow(QWidget *window)
{
    if (m_watched)
        m_watched->removeEventFilter(this);
    m_watched = window;
    if (window)
        window->installEventFilter(this);
}

QPushButton *RealCtrlBar::makeButton(const QString &pic, const QString &tip, QSize size)
{
    auto *b = new QPushButton(this);
    b->setFixedSize(size);
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    setButtonPicture(b, pic);
    return b;
}

// pic is the base name from which the others are formed: ":/realCtrlBar/max" also uses "max_hover"
// and "max_press". Only names in the list below get a pressed rule, so "seqstop" has none.
void RealCtrlBar::setButtonPicture(QPushButton *b, const QString &pic)
{
    QString sheet = QStringLiteral("QPushButton{border-image:url(%1);}"
                                   "QPushButton:hover{border-image:url(%1_hover);}")
                        .arg(pic);
    static const QStringList pressed{QStringLiteral(":/realCtrlBar/max"), QStringLiteral(":/realCtrlBar/seq"),
                                     QStringLiteral(":/realCtrlBar/save"), QStringLiteral(":/realCtrlBar/min")};
    if (pressed.contains(pic))
        sheet += QStringLiteral("QPushButton:pressed{border-image:url(%1_press);}").arg(pic);
    b->setStyleSheet(sheet);
    // Keeps the current base name readable, since the style sheet holds it only inside its text.
    b->setProperty("picture", pic);
}

// The show and hide calls are only a first setting for the split buttons, popup button and speed
// controls: relayout() sets their visibility again from the computed result. So it has to run
// last, after m_look and the full-screen flag are set.
void RealCtrlBar::setPlaybackMode()
{
    m_playbackMode = true;
    m_look = CtrlBarLayout::Playback;
    m_state.reset();
    for (QWidget *w : std::initializer_list<QWidget *>{m_area, m_ratio, m_save, m_pollingBt, m_splitPanel, m_sync})
        w->hide();
    for (QPushButton *b : m_split)
        b->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{m_playPanel, m_stop, m_play, m_ff, m_speedPanel, m_slower,
                                                       m_rate, m_faster, m_popupBt, m_stopAll, m_fullBt})
        w->show();
    // Play and pause share one position, so only one of them may be visible.
    m_pause->hide();
    setFullScreenLook(false);
    relayout();
}

// The split buttons are left as they are, as relayout() changes visibility only in the playback
// look.
void RealCtrlBar::setPlanEditMode()
{
    m_playbackMode = false;
    m_look = CtrlBarLayout::PlanEdit;
    for (QWidget *w : std::initializer_list<QWidget *>{m_area, m_ratio, m_save, m_pollingBt, m_fullBt})
        w->hide();
    relayout();
}

// Mode 0 shows the playback controls and 1 hides them. Any other value is stored, and so reaches
// the next layout, but changes nothing now.
void RealCtrlBar::setPlaybackControlsHidden(int mode)
{
    m_controlsMode = mode;
    if (mode != 0 && mode != 1)
        return;
    for (QWidget *w : std::initializer_list<QWidget *>{m_stop, m_play, m_ff, m_playPanel, m_speedPanel, m_slower,
                                                       m_rate, m_faster})
        w->setVisible(mode == 0);
    relayout();
}

void RealCtrlBar::setPlaybackButtonState(bool playing, bool paused, bool stepping)
{
    // The state is recorded even while the controls are hidden; the early return below keeps an
    // update from bringing play or pause back into view.
    m_state.setButtonState(playing, paused, stepping);
    if (m_controlsMode == 1)
        return;
    m_pause->setVisible(playing);
    m_play->setVisible(!playing);
}

void RealCtrlBar::markOwnerState()
{
    m_state.markOwnerState();
}

void RealCtrlBar::showDeviceRecordControls()
{
    // Outside playback the call is ignored, so the sync button cannot appear on a live bar.
    // m_localFile is an input of the layout, hence the relayout.
    if (!m_playbackMode)
        return;
    m_localFile = 0;
    m_sync->show();
    relayout();
}

void RealCtrlBar::showLocalFileControls()
{
    if (!m_playbackMode)
        return;
    m_localFile = 1;
    m_sync->hide();
    relayout();
}

// Changes flag, tip and picture but not the size, which setFullScreenLook() adds.
void RealCtrlBar::setFullScreenFlag(bool on)
{
    m_fullScreen = on;
    m_fullBt->setToolTip(on ? tr("Quit Fullscreen") : tr("Fullscreen"));
    setButtonPicture(m_fullBt, on ? QStringLiteral(":/realCtrlBar/min") : QStringLiteral(":/realCtrlBar/max"));
}

void RealCtrlBar::setFullScreenLook(bool on)
{
    setFullScreenFlag(on);
    m_fullBt->setFixedSize(on ? QSize(20, 16) : QSize(17, 17));
}

// Turns the bar into a frameless tool window near the bottom of the screen under the cursor. Call
// it once per leaveFullScreen(), as each call overwrites the saved geometry.
void RealCtrlBar::enterFullScreen()
{
    setFullScreenLook(true);
    // Must be read before the flags and geometry change below, since leaveFullScreen() restores
    // it.
    m_savedGeometry = QRectF(geometry());
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    // screenAt() returns null when no screen contains the point.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect g = screen->geometry();
        const int bottom = g.y() + g.height();
        // On a 1920x1080 screen at (0,0) the centre x is 959 and bottom is 1080, so the bar sits
        // at (559, 1021) with 800x40, leaving 19 pixels free below it.
        setGeometry(g.center().x() - 400, bottom - 59, 800, 40);
    }
    // The bar is left hidden for others to show. A hidden widget gets its resize event only when
    // shown, so relayout() is called directly to use the new width.
    hide();
    relayout();
}

void RealCtrlBar::leaveFullScreen()
{
    setFullScreenLook(false);
    setWindowFlags(Qt::FramelessWindowHint | Qt::SubWindow);
    setGeometry(m_savedGeometry.toRect());
    // Changing window flags hides a widget, so it has to be shown again.
    showNormal();
    relayout();
}

// Other indexes are ignored. A real change emits changeImgScal just as a user's choice does;
// setting the current index again emits nothing.
void RealCtrlBar::setImageRatioIndex(int index)
{
    if (index >= 0 && index <= 3)
        m_ratio->setCurrentIndex(index);
}

void RealCtrlBar::setImageRatioEnabled(bool enabled)
{
    m_ratio->setEnabled(enabled);
}

void RealCtrlBar::removeVideoWallArea()
{
    // Item 1 is the video wall. The check makes a repeated call harmless and keeps "Local" in
    // place.
    if (m_area->count() > 1)
        m_area->removeItem(1);
}

void RealCtrlBar::onSlotRateChanged(int rate)
{
    // The label shows the step that rateStep() makes of the rate, not the rate itself.
    m_rate->setText(QString::number(PlaybackStateMachine::rateStep(rate)));
}

void RealCtrlBar::showPollingLook()
{
    m_pollingBt->setToolTip(m_polling ? tr("Stop Polling") : tr("Open Polling"));
    setButtonPicture(m_pollingBt, m_polling ? QStringLiteral(":/realCtrlBar/seqstop")
                                            : QStringLiteral(":/realCtrlBar/seq"));
}

// For updates from outside: it changes the look without emitting pollingClicked, so an owner can
// call it in answer to that signal without a loop.
void RealCtrlBar::setPollingStatus(bool flag)
{
    m_polling = flag;
    showPollingLook();
}

void RealCtrlBar::pollingBt_Clicked()
{
    m_polling = !m_polling;
    showPollingLook();
    emit pollingClicked(m_polling);
}

void RealCtrlBar::fullScreenBt_clicked()
{
    // The size follows in enterFullScreen / leaveFullScreen, which the
    // panel calls in answer.
    setFullScreenFlag(!m_fullScreen);
    emit fullScreenClicked();
}

// Applies the flags m_state now holds to the two buttons, so it must follow click().
void RealCtrlBar::swapPlayPause()
{
    setPlaybackButtonState(m_state.isPlaying(), m_state.isPaused(), m_state.isStepping());
}

void RealCtrlBar::onBtnPlayback_Clicked()
{
    QObject *s = sender();
    // sender() is null when the slot is called directly and not through a signal.
    if (!s)
        return;
    PlaybackStateMachine::Button b;
    if (s == m_stop) b = PlaybackStateMachine::Stop;
    else if (s == m_play) b = PlaybackStateMachine::Play;
    else if (s == m_pause) b = PlaybackStateMachine::Pause;
    else if (s == m_ff) b = PlaybackStateMachine::FastForward;
    else if (s == m_sync) b = PlaybackStateMachine::Synchro;
    else if (s == m_faster) b = PlaybackStateMachine::Faster;
    else if (s == m_slower) b = PlaybackStateMachine::Slower;
    else if (s == m_stopAll) b = PlaybackStateMachine::StopAll;
    else if (s == m_popupBt) {
        // The popup button leaves the playback state untouched.
        togglePopup();
        return;
    } else
        return;

    // One click gives one outcome. The rate label and the play/pause buttons are updated before
    // the signal goes out, so a receiver that changes the bar in answer has the last word.
    const PlaybackStateMachine::Outcome o = m_state.click(b);
    if (o.resetRate)
        m_rate->setText(QStringLiteral("0"));
    if (o.swap)
        swapPlayPause();
    switch (o.signal) {
    case PlaybackStateMachine::StopPlayback: emit stopPlayback(); break;
    case PlaybackStateMachine::PlaybackNormal: emit playbackNormal(); break;
    case PlaybackStateMachine::PausePlayback: emit pausePlayback(); break;
    case PlaybackStateMachine::StartPlayback: emit startPlayback(); break;
    case PlaybackStateMachine::PrevPlayback: emit prevPlayback(); break;
    case PlaybackStateMachine::SynchroPlayback: emit synchroPlayback(); break;
    case PlaybackStateMachine::SpeedAdd: emit speedAdd(); break;
    case PlaybackStateMachine::SpeedSub: emit speedSub(); break;
    case PlaybackStateMachine::StopAllPlayback: emit stopAllPlayback(); break;
    // The state machine may answer a click with no signal at all.
    case PlaybackStateMachine::NoSignal: break;
    }
}

// Centres the popup above its button: with the button's top centre at (500, 900) and a popup of
// 200x100, the requested corner is (400, 800). The place is worked out on every click, as the bar
// may have moved since the last one.
void RealCtrlBar::togglePopup()
{
    const QPoint top = m_popupBt->mapToGlobal(QPoint(m_popupBt->width() / 2, 0));
    WidgetTools::MoveOnScreen(m_popup, QPoint(top.x() - m_popup->width() / 2, top.y() - m_popup->height()), this);
    m_popup->setVisible(!m_popup->isVisible());
    m_popup->raise();
    m_popup->activateWindow();
}

// The window number is not used; any selection closes the popup.
void RealCtrlBar::setSelectWnd(int)
{
    m_popup->hide();
}

void RealCtrlBar::imagScalSetSlot(int index)
{
    emit changeImgScal(PanelRules::ratioText(index));
}

void RealCtrlBar::onSlotSplitScreen(int num)
{
    emit splitScreenSignal(num);
    m_popup->hide();
}

// The video-wall entry acts like a button: the combo goes back to "Local" at once and the switch
// is left to the receiver of the signal.
void RealCtrlBar::slotSwitch(int i)
{
    if (i != 1)
        return;
    m_area->setCurrentIndex(0);
    emit signalAreaSwitch(1);
}

// Sees events of the watched window and of the nine fixed split buttons before they do.
bool RealCtrlBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape && m_fullScreen) {
            // Unlike a click on the button, this does not flip the flag first; leaveFullScreen()
            // clears it when the owner answers. Escape then still travels on to the watched
            // object.
            emit fullScreenClicked();
        } else if (key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Returning true swallows the key, so Tab cannot move the focus and Enter cannot
            // trigger anything in the watched object.
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        // The press is not consumed, so the click that closes the popup also does its normal work.
        if (m_popup->isVisible())
            m_popup->hide();
    }
    return QWidget::eventFilter(watched, event);
}

void RealCtrlBar::mouseReleaseEvent(QMouseEvent *event)
{
    m_popup->hide();
    QWidget::mouseReleaseEvent(event);
}

void RealCtrlBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

// Has to run after a change to the width, look, full-screen flag, controls mode or local-file
// flag, the five inputs copied here. Buttons and combos take only a position from the result, as
// their sizes are fixed elsewhere; the panels take the whole rectangle.
void RealCtrlBar::relayout()
{
    CtrlBarLayout::Input in;
    in.width = width();
    in.look = m_look;
    in.fullScreen = m_fullScreen;
    in.controlsMode = m_controlsMode;
    in.localFile = m_localFile;
    const CtrlBarLayout::Result r = CtrlBarLayout::compute(in);

    m_fullBt->move(r.fullScreenButton.topLeft());
    m_pollingBt->move(r.pollingButton.topLeft());
    m_save->move(r.saveButton.topLeft());
    m_ratio->move(r.ratioCombo.topLeft());
    m_area->move(r.areaCombo.topLeft());
    m_splitPanel->setGeometry(r.splitPanel);
    for (int i = 0; i < m_split.size(); ++i)
        m_split[i]->move(r.splitButtons[i].topLeft());
    m_playPanel->setGeometry(r.playPanel);
    m_stop->move(r.stopButton.topLeft());
    m_play->move(r.playButton.topLeft());
    // Same place as play, so swapping the two needs no new layout.
    m_pause->move(r.playButton.topLeft());
    m_ff->move(r.fastForwardButton.topLeft());
    m_sync->move(r.syncButton.topLeft());
    m_speedPanel->setGeometry(r.speedPanel);
    m_slower->move(r.slowerButton.topLeft());
    m_rate->move(r.rateLabel.topLeft());
    m_faster->move(r.fasterButton.topLeft());
    m_popupBt->move(r.popupButton.topLeft());
    m_stopAll->move(r.stopAllButton.topLeft());

    // Only the playback look takes visibility from the result. In the other looks the earlier show
    // and hide calls stay in force.
    if (m_look == CtrlBarLayout::Playback) {
        for (int i = 0; i < m_split.size(); ++i)
            m_split[i]->setVisible(r.splitButtonShown[i]);
        // In playback the panel behind the split buttons appears only in full screen.
        m_splitPanel->setVisible(m_fullScreen);
        m_popupBt->setVisible(r.popupShown);
        m_speedPanel->setVisible(r.speedPanelShown);
        for (QWidget *w : std::initializer_list<QWidget *>{m_slower, m_rate, m_faster})
            w->setVisible(r.speedPanelShown);
    }
}

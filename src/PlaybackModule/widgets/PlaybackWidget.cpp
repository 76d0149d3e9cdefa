/*
 * Runs the playback page: it turns search conditions into one search per window, shows the answers
 * as time line rows and window hints, and plays what was found. m_session holds which device and
 * channel each window is bound to and what its search brought; the back end does the searching and
 * playing and reports through onRecordAnswer. The shown tab decides whether the back end is asked
 * about device playbacks or local files. Windows count from 1, and 0 stands for none. Device
 * playbacks are stopped through their bindings, so stopping has to come before a reset of the
 * session.
 */
#include "PlaybackWidget.h"

#include "CCommonPlaybackPort.h"
#include "CDevManager.h"
#include "DeviceTabPlaceholder.h"
#include "DeviceVideoWidget.h"
#include "GlobalDataCenter.h"
#include "GroupChannelRecord.h"
#include "IDeviceRecordTab.h"
#include "ILocalRecordPanel.h"
#include "IPlaybackTimeLine.h"
#include "KQTimeLineWidget.h"
#include "LocalMediaFile.h"
#include "LocalRecordPanel.h"
#include "PageRegistry.h"
#include "PanelWidth.h"
#include "PlanViewDatabase.h"
#include "PlaybackBusyLabel.h"
#include "PlaybackNotice.h"
#include "PlaybackRules.h"
#include "RecordNoticeView.h"
#include "SqlLogDatabase.h"
#include "VideoPanel.h"
#include "VideoPanelWindow.h"
#include "WidgetTools.h"
#include "ZMessageBox.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QSplitter>
#include <QStackedLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>

namespace {

// The page built last. The destructor clears it only while it still points to the page being
// destroyed, so an older page going away does not hide a newer one.
PlaybackWidget *s_page = nullptr;
std::atomic<int> s_taskCounter{0};

const QString kDayFormat = QStringLiteral("yyyy-MM-dd");
// GroupChannelRecord::style of a video input.
const int kVideoInputStyle = 1;
// The search tabs' width, wider only where their fields need more.
constexpr int TabsWidth = 230;

// Puts a time of day on the given day and drops whatever date the time came with. An invalid time
// counts as midnight, so the result is valid whenever the day is.
QDateTime dayAt(const QDate &day, const QTime &time)
{
    return QDateTime(day, time.isValid() ? time : QTime(0, 0));
}

} // namespace

// Takes the parts handed in and makes the others itself. Signals are connected only after the
// panel has its first layout and the tabs are in place, so nothing said while building reaches a
// half-built page.
PlaybackWidget::PlaybackWidget(QWidget *parent, Parts parts)
    : QWidget(parent),
      m_backEnd(parts.backEnd ? parts.backEnd : new CCommonPlaybackPort),
      m_timeLine(parts.timeLine),
      m_deviceTab(parts.deviceTab),
      m_localPanel(parts.localPanel)
{
    s_page = this;
    if (!m_timeLine)
        m_timeLine = makeTimeLine();
    if (!m_deviceTab)
        m_deviceTab = new DeviceVideoWidget(this);
    if (!m_localPanel)
        m_localPanel = new LocalRecordPanel(this);
    m_currentDay = QDateTime::fromMSecsSinceEpoch(now());
    m_selectedTime = QDateTime(m_currentDay.date(), QTime(0, 0));

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setHandleWidth(5);
    auto *left = new QWidget(splitter);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    m_panel = PageRegistry::instance().videoPanel()(left);
    leftLayout->addWidget(m_panel, 1);
    auto *bottom = new QWidget(left);
    bottom->setFixedHeight(176);
    m_bottom = new QStackedLayout(bottom);
    // The order counts: tabCurrentChanged picks the time line as index 0 and the local file list
    // as index 1.
    m_bottom->addWidget(m_timeLine->widget());
    m_bottom->addWidget(m_localPanel->listWidget());
    leftLayout->addWidget(bottom);
    m_tabs = new QTabWidget(splitter);
    PanelWidth::keep(m_tabs, TabsWidth);
    // Titles stay empty until translateLanguage sets them. It addresses the tabs by DeviceTab and
    // LocalTab, so the order of adding has to match those values.
    m_tabs->addTab(m_deviceTab->widget(), QString());
    m_tabs->addTab(m_localPanel->tabWidget(), QString());
    // On the bar alone: a sheet on the tab widget would restyle both search
    // panels, every widget of them, while the page is built.
    m_tabs->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab{height:30px;width:113px;}QTabBar::tab:last{width:114px;}"));
    splitter->addWidget(left);
    splitter->addWidget(m_tabs);
    // The handles are disabled so that the operator cannot drag the border between the panel and
    // the tabs.
    for (int i = 0; i < splitter->count(); ++i)
        splitter->handle(i)->setEnabled(false);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    m_busy = new PlaybackBusyLabel(this);
    m_busy->hide();

    m_panel->splitScreen(4);
    m_panel->setPlaybackMode(true);

    m_playTimer = new QTimer(this);
    m_busyTimer = new QTimer(this);
    m_searchWatch = new QTimer(this);
    m_rowShower = new QTimer(this);
    // An interval of 0 fires whenever the event loop has nothing else to do, so waiting rows are
    // drawn between the operator's inputs.
    m_rowShower->setInterval(0);
    connect(m_rowShower, &QTimer::timeout, this, &PlaybackWidget::showWaitingRows);
    m_searchWatch->setInterval(1000);
    connect(m_playTimer, &QTimer::timeout, this, &PlaybackWidget::onSlotPlayTimeUpdate);
    connect(m_searchWatch, &QTimer::timeout, this, &PlaybackWidget::onSlotSearchWatch);

    connect(m_panel, &VideoPanel::signalScreenNumChanged, this, &PlaybackWidget::slotWndNumChanged);
    connect(m_panel, &VideoPanel::wasSelected, this, &PlaybackWidget::onSlotWindowSelect);
    connect(m_tabs, &QTabWidget::currentChanged, this, &PlaybackWidget::tabCurrentChanged);
    connect(m_panel, &VideoPanel::startPlayback, this, &PlaybackWidget::onSlotStartPlayback);
    connect(m_panel, &VideoPanel::stopPlayback, this, &PlaybackWidget::onSlotStopPlayback);
    connect(m_panel, &VideoPanel::pausePlayback, this, &PlaybackWidget::onSlotPausePlayback);
    connect(m_panel, &VideoPanel::playbackNormal, this, &PlaybackWidget::onSlotPlaybackNormal);
    // The bar's "previous" button steps forward, its "back" button backward.
    connect(m_panel, &VideoPanel::prevPlayback, this, &PlaybackWidget::onSlotNextPlayback);
    connect(m_panel, &VideoPanel::backPlayback, this, &PlaybackWidget::onSlotBackPlayback);
    connect(m_panel, &VideoPanel::speedAdd, this, &PlaybackWidget::onSlotSpeedAddPlayback);
    connect(m_panel, &VideoPanel::speedSub, this, &PlaybackWidget::onSlotSpeedSubPlayback);
    connect(m_panel, &VideoPanel::synchroPlayback, this, &PlaybackWidget::onSlotSynchPlayback);
    connect(m_panel, &VideoPanel::stopAllPlayback, this, &PlaybackWidget::onSlotStopAllPlayback);
    connect(m_panel, &VideoPanel::progressSliderMoved, this, &PlaybackWidget::onSlotPlaySeekingFunc);
    connect(m_panel, &VideoPanel::closeWndVideo, this, &PlaybackWidget::closeWndVideoPlaying);
    connect(this, &PlaybackWidget::signalRateChanged, m_panel, &VideoPanel::signalRateChanged);
    connect(this, &PlaybackWidget::freshPlaybackButtonStatus, this,
            &PlaybackWidget::onSlotFreshPlaybackButtonStatus);
    m_deviceTab->attachTo(this);
    m_localPanel->attachTo(this);
    connect(m_backEnd.get(), &IPlaybackBackEnd::recordAnswered, this, &PlaybackWidget::onRecordAnswer);
    // The manager is looked up, not created: without one the page simply hears of no device
    // changes.
    if (CDevManager *d = CDevManager::existingInstance())
        connect(d, &CDevManager::signalDeviceChange, this, &PlaybackWidget::onSlotHandleDeviceOffline);

    translateLanguage();
    // The first tab became current before currentChanged was connected, so its set-up is run by
    // hand.
    tabCurrentChanged(DeviceTab);
    m_panel->setSelectedWnd(1);
    m_timeLine->selectRow(1);
    // Only the interval is set here; followPlayTime starts the timer once something plays.
    m_playTimer->setInterval(PlayTimeIntervalMs);
}

// Used when no time line was handed in. The signals are connected on the concrete class, so a time
// line that was handed in gets none of these connections here.
IPlaybackTimeLine *PlaybackWidget::makeTimeLine()
{
    auto *line = new KQTimeLineWidget(this);
    connect(line, &KQTimeLineWidget::rowSelected, this, &PlaybackWidget::setSelectedRow);
    connect(line, &KQTimeLineWidget::timeSelected, this, &PlaybackWidget::onSlotSelectedTime);
    connect(line, &KQTimeLineWidget::signalCutTimeLine, this, &PlaybackWidget::onSlotCutTimeLine);
    connect(line, &KQTimeLineWidget::signalMarkTimeMake, this, &PlaybackWidget::onSlotNewMarkTime);
    connect(line, &KQTimeLineWidget::signalSelectPrevDay, this, &PlaybackWidget::onSlotPagePrevDay);
    connect(line, &KQTimeLineWidget::signalSelectNextDay, this, &PlaybackWidget::onSlotPageNextDay);
    // The caption of a row is looked up each time it is asked for, so a renamed channel shows its
    // new name at the next drawing. A failed lookup gives an empty caption.
    line->setWindowNamer([this](int window) {
        int deviceId = 0, channel = 0;
        getWndDevChannel(&deviceId, &channel, window);
        GroupChannelRecord record;
        CDevManager *devices = CDevManager::existingInstance();
        if (!devices || !devices->getChannel(deviceId, channel, kVideoInputStyle, record))
            return QString();
        return record.name;
    });
    return line;
}

PlaybackWidget::~PlaybackWidget()
{
    m_playTimer->stop();
    m_busyTimer->stop();
    m_searchWatch->stop();
    // The children go after this part of the page: nothing they say on their
    // way out may reach it.
    disconnect(m_panel, nullptr, this, nullptr);
    disconnect(m_tabs, nullptr, this, nullptr);
    if (s_page == this)
        s_page = nullptr;
}

PlaybackWidget *PlaybackWidget::instance()
{
    return s_page;
}

void PlaybackWidget::translateLanguage()
{
    m_tabs->setTabText(DeviceTab, tr("Device record"));
    m_tabs->setTabText(LocalTab, tr("Local record"));
    m_deviceTab->translateLanguage();
    m_localPanel->translateLanguage();
    // The rows' captions are read in the language of the moment they are drawn.
    m_timeLine->widget()->update();
}

// ---- small helpers ----------------------------------------------------------

int PlaybackWidget::currentTab() const
{
    return m_tabs->currentIndex();
}

void PlaybackWidget::setCurrentTab(int index)
{
    m_tabs->setCurrentIndex(index);
}

IPlaybackBackEnd::Kind PlaybackWidget::kind() const
{
    return currentTab() == LocalTab ? IPlaybackBackEnd::LocalFile : IPlaybackBackEnd::DevicePlayback;
}

int PlaybackWidget::selectedWindow() const
{
    return m_panel->selectedWindowIndex();
}

int PlaybackWidget::selectedHandle() const
{
    const int n = selectedWindow();
    return n > 0 ? m_panel->windowHandle(n) : 0;
}

// Asks about the kind of playback that belongs to the shown tab. A window number of 0 or a window
// without a handle gives a default PlayState, so callers may pass the selected window unchecked.
PlayState PlaybackWidget::stateOf(int window) const
{
    const int handle = window > 0 ? m_panel->windowHandle(window) : 0;
    return handle > 0 ? m_backEnd->playState(kind(), handle) : PlayState();
}

bool PlaybackWidget::isBusy() const
{
    return m_busy->isVisible();
}

int PlaybackWidget::playTimeInterval() const
{
    return m_playTimer->interval();
}

void PlaybackWidget::tell(const QString &text)
{
    ZMessageBox::showMessage(text, ZMessageBox::Ok);
}

// Shows or hides the busy picture. Hiding leaves the search watch running, because the operator's
// wait may end while some windows still have no answer; endBusy is the one that stops the watch
// too.
void PlaybackWidget::showBusy(bool on)
{
    if (!on) {
        if (QMovie *m = m_busy->movie())
            m->stop();
        m_busy->hide();
        m_busyTimer->stop();
        return;
    }
    QWidget *over = window();
    // The picture is 100 x 100, so taking 50 off both coordinates of the window's centre gives its
    // top left corner.
    WidgetTools::MoveOnScreen(m_busy, over->mapToGlobal(over->rect().center()) - QPoint(50, 50), over);
    if (QMovie *m = m_busy->movie())
        m->start();
    m_busy->show();
    m_busyTimer->start(BusyIntervalMs);
    m_searchWatch->start();
}

// Ends the search as a whole: the session forgets what is still pending, the picture goes and the
// watch stops.
void PlaybackWidget::endBusy()
{
    m_session.clearPending();
    showBusy(false);
    m_searchWatch->stop();
}

void PlaybackWidget::resetButtons()
{
    m_panel->setPlaybackButtonState(false, false, false);
    m_panel->onSlotSetPlayRate(0);
}

// The state's fields are tested as greater than 0, so a negative value counts as off just like 0.
void PlaybackWidget::showButtons(const PlayState &s)
{
    m_panel->setPlaybackButtonState(s.playing > 0, s.paused > 0, s.stepping > 0);
    m_panel->onSlotSetPlayRate(s.rate);
}

// Takes a window back to its look without video. A number of 0 or a window that does not exist is
// passed over, so callers need no check.
void PlaybackWidget::windowFlagsOff(int window)
{
    if (VideoPanelWindow *w = window > 0 ? m_panel->videoWindow(window) : nullptr) {
        w->setReplaying(false);
        w->setDigitalZoom(false);
        w->setAudioOn(false);
        w->setVideoState(VideoPanelWindow::Closed);
    }
}

void PlaybackWidget::closeSoundIfOn(const PlayState &s)
{
    if (s.sound > 0)
        m_backEnd->closeSound();
}

// Either pointer may be null. For an unbound window nothing is written, so callers must give their
// variables a value first.
void PlaybackWidget::getWndDevChannel(int *deviceId, int *channel, int window) const
{
    if (!m_session.hasBinding(window))
        return;
    const RecordSearchSession::Binding b = m_session.binding(window);
    if (deviceId)
        *deviceId = b.deviceId;
    if (channel)
        *channel = b.channel;
}

void PlaybackWidget::resetPlayProgress()
{
    if (currentTab() == DeviceTab)
        m_panel->setProgressValue(0);
}

// ---- search -----------------------------------------------------------------

void PlaybackWidget::onSlotSearchRecord(const QVariant &variant)
{
    const RecordSearchCond cond = RecordSearchCond::fromVariant(variant);
    // On the local tab the panel beside the file list does the searching. Only a search by channel
    // stops the playing windows first; the window backgrounds are cleared in either case.
    if (currentTab() == LocalTab) {
        if (cond.searchKind == RecordSearchCond::PerChannel)
            onSlotStopAllWndVideoPlaying();
        m_panel->clearWindowBackgrounds();
        m_localPanel->search(variant);
        return;
    }
    // A search for one window leaves the other windows, the layout and running playbacks alone,
    // and shows no busy picture.
    if (cond.searchKind == RecordSearchCond::SingleWindow) {
        // With more than four windows the sub stream is used: 9 windows give 1, while 4 give 0.
        const int sub = m_panel->windowCount() > 4 ? 1 : 0;
        searchWindows({m_session.addWindow(cond, cond.windowIndex, sub,
                                           m_panel->windowHandle(cond.windowIndex), now())},
                      false);
        return;
    }
    // Checked before anything is stopped or cleared, so an empty choice of channels leaves the
    // page as it was.
    if (cond.channels.isEmpty())
        return;
    if (auto *tab = dynamic_cast<DeviceTabPlaceholder *>(m_deviceTab))
        tab->rememberCondition(cond);
    m_timeLine->setMarkMode(false);
    // Stopping goes through the bindings of the last search, so it has to come before
    // startChannels sets up new ones.
    onSlotStopAllWndVideoPlaying();
    emit resetTimeLineSearchLogInfo(0);
    m_timeLine->resetRows(0);
    // The layout only grows. Six channels on a four-window layout ask for six windows, two
    // channels leave the four, and channels beyond MaxWindows ask for no more. The count is read
    // again below, because the panel decides what layout it really takes.
    const int wanted = qMin(cond.channels.size(), int(RecordSearchSession::MaxWindows));
    if (m_panel->windowCount() < wanted)
        m_panel->splitScreen(wanted);
    const auto searches = m_session.startChannels(
        cond, m_panel->windowCount(), [this](int w) { return m_panel->windowHandle(w); }, now());
    for (int n = 1; n <= m_panel->windowCount(); ++n)
        m_panel->setNoRecordHint(n, VideoPanel::HintNone, false);
    // The picture goes up before the searches are sent: a send that fails ends its window's search
    // at once, and a picture shown after that would have nothing left to take it down.
    showBusy(!searches.isEmpty());
    searchWindows(searches, true);
}

// Sends one window's search and tells whether the back end took it; a negative answer means it did
// not. With stopPlaying a channel that is still playing is stopped first. The short sleep blocks
// the caller, so nine playing channels add 45 ms.
bool PlaybackWidget::sendSearch(const RecordSearchSession::WindowSearch &s, bool stopPlaying)
{
    if (stopPlaying && m_backEnd->channelState(s.deviceId, s.channel, s.subStream).playing > 0) {
        m_backEnd->stopPlayback(s.deviceId, s.channel, 0, 1, s.subStream);
        QThread::msleep(5);
    }
    return m_backEnd->searchRecords(s.type, s.channel, s.begin, s.end, s.deviceId, s.card, s.subStream,
                                    m_session.requester()) >= 0;
}

// Sends the searches and, for each window, reloads the marks of the day searched. Only the
// selected window's search moves the shown day. Failed sends are gathered and ended after the
// loop, so one failure neither holds up the other searches nor shows a message for each window.
void PlaybackWidget::searchWindows(const QVector<RecordSearchSession::WindowSearch> &searches,
                                   bool stopPlaying)
{
    QVector<int> unsent;
    for (const RecordSearchSession::WindowSearch &s : searches) {
        if (!sendSearch(s, stopPlaying))
            unsent << s.window;
        const QDate day = m_session.binding(s.window).searchDate;
        refreshMarks(s.window, s.deviceId, s.channel, day);
        if (s.window == selectedWindow()) {
            m_currentDay = QDateTime(day, QTime(0, 0));
            m_timeLine->showDay(day);
        }
    }
    endUnsent(unsent);
}

// Ends the given windows through the same path as a real last answer, so the busy picture and the
// watch come to their end even when nothing could be sent. One message stands for the lot.
void PlaybackWidget::endUnsent(const QVector<int> &windows)
{
    if (windows.isEmpty())
        return;
    // Nothing will answer these: each ends now, as if nothing was found.
    for (int w : windows)
        endWindowSearch(m_session.onSendFailed(w));
    tell(tr("The search could not be sent."));
}

// Carries out what the session made of a window's end. If the whole search is over, picture and
// watch both stop; if only the wait is over, the picture goes and the watch goes on for the
// remaining windows.
void PlaybackWidget::endWindowSearch(const RecordSearchSession::AnswerOutcome &out)
{
    if (out.searchEnded)
        endBusy();
    else if (out.waitEnded)
        showBusy(false);
    showAnswered(out.window);
    // This comes after showAnswered on purpose: that judged the shown day, this judges the
    // window's whole search. A window with three segments on another day thus ends without the
    // no-record hint.
    if (out.window > 0)
        hintWindow(out.window, out.windowSegments > 0);
}

// Search answers and playback notices arrive through the same signal; the code of the parsed
// notice tells them apart.
void PlaybackWidget::onRecordAnswer(const RecordNoticeView &answer)
{
    const PlaybackNotice p = PlaybackNotice::from(answer);
    if (p.code == PlaybackNotice::Search)
        handleSearchAnswer(p);
    else
        handlePlaybackNotice(p);
}

// Files one answer in the session. An answer the session does not take changes nothing. A window
// whose search goes on has its row refreshed with what came so far; at its last answer the search
// is also closed in the back end, which is not done in between.
void PlaybackWidget::handleSearchAnswer(const PlaybackNotice &n)
{
    const RecordSearchSession::AnswerOutcome out =
        m_session.onAnswer(n.requester, n.deviceId, n.channel, n.records, n.count, now());
    if (!out.taken)
        return;
    if (!out.windowEnded) {
        showAnswered(out.window);
        return;
    }
    m_backEnd->closeRecordSearch(n.deviceId, n.channel, 0);
    endWindowSearch(out);
}

void PlaybackWidget::showAnswered(int window)
{
    if (window > 0 && m_session.binding(window).searchedAgain) {
        // The operator's day stays; the window's row of it follows.
        m_rowsWaiting.removeOne(window);
        showWindowDay(window, m_currentDay.date());
        return;
    }
    // The search's first recorded day is shown; an answer changes at most
    // its own window's row of that day, unless it brings an earlier day.
    const QDate day = m_session.firstDay();
    if (day != m_currentDay.date() || !m_currentDay.isValid()) {
        m_currentDay = QDateTime(day, QTime(0, 0));
        m_timeLine->showDay(day);
        // The day changed, so each bound window's row is out of date. They are queued for
        // showWaitingRows, while the window just answered is taken out of the queue below and
        // drawn at once.
        m_rowsWaiting = m_session.boundWindows().toVector();
        m_rowShower->start();
    }
    if (window > 0 && m_session.hasBinding(window)) {
        m_rowsWaiting.removeOne(window);
        showWindowDay(window, day);
    }
}

// Draws one window's row for the given day from what the session has found; an empty list empties
// the row.
void PlaybackWidget::showWindowDay(int window, const QDate &day)
{
    const QVector<RecordAttribute> segments = m_session.daySegments(window, day);
    // A window without segments gets its hint only once it has answered, because until then an
    // empty row does not mean that nothing was recorded.
    if (!segments.isEmpty() || m_session.binding(window).answered)
        hintWindow(window, !segments.isEmpty());
    m_timeLine->setRowSegments(window, segments);
    noteRow(window, !segments.isEmpty());
    emit refreshPlaybackRecord(window, segments);
}

// Clears the hint when there are records. Otherwise the session's givenUp flag decides between
// saying that no answer came and saying that nothing was recorded.
void PlaybackWidget::hintWindow(int window, bool recordedThatDay)
{
    if (recordedThatDay)
        m_panel->setNoRecordHint(window, VideoPanel::HintNone, false);
    else
        m_panel->setNoRecordHint(window,
                                 m_session.binding(window).givenUp ? VideoPanel::HintNoAnswer
                                                                   : VideoPanel::HintNoRecord,
                                 true);
}

// Offline comes before the other notes, then a missing answer, then a day without records. A
// window still waiting for its answer gets no note. Passing true for recordedThatDay leaves only
// the offline note possible, which the device change handlers make use of.
void PlaybackWidget::noteRow(int window, bool recordedThatDay)
{
    const RecordSearchSession::Binding b = m_session.binding(window);
    IPlaybackTimeLine::RowNote note = IPlaybackTimeLine::NoNote;
    if (b.deviceOffline)
        note = IPlaybackTimeLine::DeviceOfflineNote;
    else if (b.answered && !recordedThatDay)
        note = b.givenUp ? IPlaybackTimeLine::NoAnswerNote : IPlaybackTimeLine::NoRecordNote;
    m_timeLine->setRowNote(window, note);
}

void PlaybackWidget::showWaitingRows()
{
    // A few rows a turn, so a day change never stalls the window.
    QElapsedTimer spent;
    spent.start();
    // Read afresh at every turn, so rows queued before another change of day are drawn for the day
    // now shown.
    const QDate day = m_currentDay.date();
    // The time is checked before each row, not during it, so a single slow row can run past
    // RowStepMs. What is left waits for the next turn of the timer.
    while (!m_rowsWaiting.isEmpty() && spent.elapsed() < RowStepMs) {
        const int window = m_rowsWaiting.takeFirst();
        // A window may have lost its binding since it was queued; it is then dropped without
        // drawing.
        if (m_session.hasBinding(window))
            showWindowDay(window, day);
    }
    if (m_rowsWaiting.isEmpty())
        m_rowShower->stop();
}

bool PlaybackWidget::searchWatchRunning() const
{
    return m_searchWatch->isActive();
}

void PlaybackWidget::onSlotSearchWatch()
{
    // Nothing left to watch: the watch rests until the next search.
    if (m_session.pendingSearches() <= 0) {
        m_searchWatch->stop();
        return;
    }
    // Asks the session which searches have waited too long. Its answer is a copy that holds the
    // windows, so endBusy may clear the pending searches before the loops below use them.
    const RecordSearchSession::GiveUp out = m_session.expire(now());
    if (!out.expired)
        return;
    endBusy();
    for (int w : out.windows) {
        // Closes the given-up searches in the back end as well; the session's own record of them
        // is not enough to end them there.
        const auto b = m_session.binding(w);
        m_backEnd->closeRecordSearch(b.deviceId, b.channel, 0);
    }
    if (!out.waitEnded) {
        // The operator has gone on since the wait ended, perhaps to another
        // page: only the given-up windows' rows of the shown day change.
        for (int w : out.windows) {
            m_rowsWaiting.removeOne(w);
            showWindowDay(w, m_currentDay.date());
        }
        return;
    }
    // The operator was still waiting, so the whole page is brought to the first recorded day, with
    // what the other windows did find.
    onSlotRefreshPlaybackRecord();
    tell(tr("The search got no answer for a minute and was ended."));
}

void PlaybackWidget::onSlotRefreshPlaybackRecord()
{
    // The condition of the search made, not what the tab shows now.
    showDay(m_session.firstDayView(), true);
}

// Draws one day for each bound window in a single pass. With emitRows an empty day is shown too;
// without it a day that has no segments leaves the shown day as it is, while the rows are still
// set.
void PlaybackWidget::showDay(const RecordSearchSession::DayView &view, bool emitRows)
{
    if (!view.segments.isEmpty() || emitRows) {
        m_currentDay = QDateTime(view.day, QTime(0, 0));
        m_timeLine->showDay(view.day);
    }
    // Every bound row is drawn below, so rows still queued for an earlier day are dropped and not
    // drawn a second time.
    m_rowsWaiting.clear();
    m_rowShower->stop();
    for (int w : m_session.boundWindows()) {
        const bool has = view.segments.contains(w);
        // A window in neither list keeps the hint it has.
        if (has || view.emptyWindows.contains(w))
            hintWindow(w, has);
        const QVector<RecordAttribute> segments = view.segments.value(w);
        m_timeLine->setRowSegments(w, segments);
        noteRow(w, has);
        emit refreshPlaybackRecord(w, segments);
    }
}

// Reads the marks of one device, channel and day from the store and replaces the row's marks with
// them.
void PlaybackWidget::refreshMarks(int row, int deviceId, int channel, const QDate &day)
{
    MarkDBInfo filter;
    filter.devid = deviceId;
    filter.chanid = channel;
    // The filter carries the day alone, without a time. qstrncpy cuts a text that is too long and
    // still ends it with a zero.
    qstrncpy(filter.time, day.toString(kDayFormat).toUtf8().constData(), sizeof filter.time);
    MarkDBInfo *rows = nullptr;
    int count = 0;
    SqlLogDatabase *store = SqlLogDatabase::instance();
    store->queryMarks(filter, &rows, &count);
    QList<QDateTime> marks;
    for (int i = 0; rows && i < count; ++i) {
        const QDateTime t = QDateTime::fromString(QString::fromUtf8(rows[i].time),
                                                  QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        // A stored time that does not have both day and time in the expected form is left out
        // instead of becoming an invalid mark.
        if (t.isValid())
            marks << t;
    }
    // The store allocated the rows, so they go back through the store, even when the count is 0.
    if (rows)
        store->freeBuffer(rows, count);
    m_timeLine->setRowMarks(row, marks);
    emit signalRefreshMarkInfo(row, marks);
}

// The session names the next day to go to; an invalid date means there is none, and the page stays
// where it is.
void PlaybackWidget::onSlotPageNextDay()
{
    const QDate next = m_session.nextDay(m_currentDay.date());
    if (next.isValid())
        pageTo(next);
}

void PlaybackWidget::onSlotPagePrevDay()
{
    const QDate previous = m_session.previousDay(m_currentDay.date());
    if (previous.isValid())
        pageTo(previous);
}

// Shows another day of the search already made; no new search is sent. The rows are reset first
// and then filled again with that day's marks and segments. The bindings stay, which is why the
// playbacks can still be stopped at the end.
void PlaybackWidget::pageTo(const QDate &day)
{
    emit resetTimeLineSearchLogInfo(0);
    m_timeLine->resetRows(0);
    m_timeLine->setMarkMode(false);
    for (int w : m_session.boundWindows()) {
        const auto b = m_session.binding(w);
        refreshMarks(w, b.deviceId, b.channel, day);
    }
    showDay(m_session.dayView(day), true);
    onSlotStopAllWndVideoPlaying();
}

void PlaybackWidget::onSlotPlanviewDoubleClicked(const QString &viewIdType)
{
    // The text is six digits of view id followed by a kind, and only kind 3 goes on. For instance
    // "0000123" is view 12 of kind 3. Shorter texts are ignored.
    if (viewIdType.size() < 7 || viewIdType.right(1).toInt() != 3)
        return;
    const int viewId = viewIdType.left(6).toInt();
    PlanViewDatabase store;
    store.open();
    QList<ChannelBindDBInfo> bindings;
    store.getChannelBindList(viewId, bindings);
    // The bindings are in a list of their own by now, so the store is closed before a message can
    // hold things up.
    store.close();
    if (bindings.isEmpty()) {
        emit resetTimeLineSearchLogInfo(0);
        tell(tr("No channels found!"));
        return;
    }
    const QList<ChannelBindDBInfo> kept = PlaybackRules::distinctBindings(bindings);
    m_timeLine->setMarkMode(false);
    // Must come before the reset on the next line, which drops the bindings that the stop goes
    // through.
    onSlotStopAllWndVideoPlaying();
    resetWindowBindInfomation(0);
    m_session.startView(now());
    RecordSearchCond base;
    // Whatever the tab has chosen applies to every window of the view; the loop below replaces
    // only search kind, window, device and channel.
    m_deviceTab->currentCondition(&base);
    // Counted on the channels kept, not on the windows shown: five channels take the sub stream,
    // four do not.
    const int sub = kept.size() > 4 ? 1 : 0;
    QVector<RecordSearchSession::WindowSearch> searches;
    for (const ChannelBindDBInfo &b : kept) {
        RecordSearchCond c = base;
        c.searchKind = RecordSearchCond::SingleWindow;
        c.windowIndex = b.wndIndex;
        c.deviceId = b.deviceId;
        c.channel = b.waynum;
        searches << m_session.addViewWindow(c, b.wndIndex, sub, m_panel->windowHandle(b.wndIndex), now());
    }
    // Watched like a channel search: the first end answer, a send that
    // fails or the give-up ends the wait.
    showBusy(true);
    searchWindows(searches, false);
}

// Choosing a view only lays out its windows and selects the first; the search waits for the double
// click. A view that is not found or has no windows changes nothing.
void PlaybackWidget::onSlotCurrentSelectPlanviewId(int viewId)
{
    PlanViewDatabase store;
    store.open();
    PlanViewDBInfo view;
    const bool found = store.getPlanView(view, viewId);
    store.close();
    if (!found || view.wndNum <= 0)
        return;
    m_panel->splitScreen(qMin(view.wndNum, int(RecordSearchSession::MaxWindows)));
    m_panel->setSelectedWnd(1);
    m_timeLine->selectRow(1);
}

// ---- tabs, windows, rows ----------------------------------------------------

void PlaybackWidget::tabCurrentChanged(int index)
{
    // By now currentTab gives the new tab already, so the stop here acts on local files.
    if (index == LocalTab && m_localPanel->mode() >= 1000) {
        onSlotStopAllWndVideoPlaying();
        m_panel->showPlaybackControls(false, index);
    } else {
        m_panel->showPlaybackControls(true, index);
    }
    m_deviceTab->hidePopup();
    m_localPanel->hidePopup();
    m_panel->clearWindowBackgrounds();
    // Runs before the layout goes back to four: the stop goes up to the current window count, so
    // shrinking first could leave a fifth window playing.
    stopTabAllWndVideoPlaying();
    resetWindowNoticeInfomation();
    m_panel->splitScreen(4);
    m_panel->setSelectedWnd(1);
    m_timeLine->selectRow(1);
    m_panel->setPlaybackSource(index == LocalTab ? 1 : 0);
    m_bottom->setCurrentIndex(index == LocalTab ? 1 : 0);
}

// The panel's selection is carried over to the time line here, and setSelectedRow does the
// reverse. Both start the stall watch afresh, because its observations belong to the window
// selected before.
void PlaybackWidget::onSlotWindowSelect(int index)
{
    m_timeLine->selectRow(index);
    m_selectedRow = index;
    m_stall.restart(now());
    showButtons(stateOf(index));
}

void PlaybackWidget::setSelectedRow(int row)
{
    m_panel->setSelectedWnd(row);
    m_selectedRow = row;
    m_stall.restart(now());
    const int handle = m_panel->windowHandle(row);
    // The rows belong to device recordings, so the state is asked for that kind whichever tab is
    // shown.
    const PlayState s = m_backEnd->playState(IPlaybackBackEnd::DevicePlayback, handle);
    showButtons(s);
    // Brings cursor and time up to date at once instead of at the timer's next round.
    if (s.plays())
        onSlotPlayTimeUpdate();
    else
        m_timeLine->setPlayingRow(false);
    if (m_timeLine->shownDay().isValid())
        m_timeLine->showDay(m_timeLine->shownDay());
}

void PlaybackWidget::slotWndNumChanged(int count)
{
    m_session.setSubStream(count > 4);
}

// ---- start, stop, pause, speeds, steps ---------------------------------------

void PlaybackWidget::startWindowAt(int window, const QDateTime &time)
{
    const auto b = m_session.binding(window);
    const int handle = m_panel->windowHandle(window);
    const RecordAttribute record = PlaybackRules::recordFrom(time.date(), time.time());
    m_stall.restart(now());
    m_panel->setNoRecordHint(window, VideoPanel::HintNone, false);
    m_backEnd->startPlayback(handle, b.channel, b.deviceId, record, b.subStream);
    followPlayTime();
    // Pauses, steps and speed changes of the last playback no longer count. Left in the set, they
    // would make handlePlaybackNotice treat this start as already changed by the operator.
    m_changedSinceStart.remove(handle);
    m_panel->bindPlaybackWindow(window, b.deviceId, b.channel, b.subStream);
    if (VideoPanelWindow *w = m_panel->videoWindow(window))
        w->layoutVideoSurface();
}

// Starts the selected window, on the device tab from the time line and on the local tab from the
// chosen file. pos matters on the device tab alone: above 0 it takes the time picked on the time
// line, otherwise the window's first recorded time.
void PlaybackWidget::onSlotStartPlaybackByPos(int pos)
{
    const int window = selectedWindow();
    const int handle = selectedHandle();
    if (window <= 0 || handle <= 0)
        return;
    if (currentTab() == DeviceTab) {
        if (m_session.segmentCount(window) <= 0) {
            resetButtons();
            hintWindow(window, false);
            return;
        }
        const auto b = m_session.binding(window);
        if (!m_backEnd->isLoggedIn(b.deviceId)) {
            tell(tr("Device is offline already..."));
            return;
        }
        const PlayState s = stateOf(window);
        // Both streams are looked at, since the open recording may belong to a stream other than
        // the one bound now. One that is open without playing is closed before the new start.
        const bool open = m_backEnd->channelState(b.deviceId, b.channel, 0).recordingOpen > 0
                          || m_backEnd->channelState(b.deviceId, b.channel, 1).recordingOpen > 0;
        if (open && !s.plays())
            onSlotStopPlayback();
        const QDateTime picked = pos > 0 ? m_timeLine->pickedTime() : m_timeLine->firstRecordedTime(window);
        // Without a valid time the last selected one stays in use. Only its time of day counts:
        // 08:15 picked earlier starts at 08:15 of the day now shown.
        if (picked.isValid())
            m_selectedTime = picked;
        startWindowAt(window, dayAt(m_currentDay.date(), m_selectedTime.time()));
        emit freshPlaybackButtonStatus(handle);
        return;
    }
    if (VideoPanelWindow *w = m_panel->videoWindow(window))
        w->onSlotPauseScreenShot(false);
    const QString path = m_localPanel->selectedFile();
    if (path.isEmpty()) {
        resetButtons();
        tell(tr("Choose the file to display,please!"));
        return;
    }
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        resetButtons();
        tell(tr("File is not exists!"));
        return;
    }
    // A window already playing is left alone without a message, so a caller that wants another
    // file must stop the window first.
    if (stateOf(window).plays())
        return;
    // The trailer is the last 16 bytes: a file of 1000 bytes is read from 984, and one of 10 bytes
    // from its start.
    file.seek(qMax<qint64>(0, file.size() - 16));
    int value = 0;
    int deviceId = 0, channel = 0;
    // A file the back end refuses, or one without its trailer, does not play.
    if (!LocalMediaFile::trailerValue(file.read(16), &value)
        || m_backEnd->openLocalFile(value, path, handle) < 0) {
        resetButtons();
        tell(tr("The file cannot be played."));
        return;
    }
    followPlayTime();
    // Device and channel can come from the file's name alone, without its suffix. If the name does
    // not give them, the file plays all the same, just without binding the window.
    if (LocalMediaFile::fileChannel(QFileInfo(path).completeBaseName(), &deviceId, &channel))
        m_panel->bindPlaybackWindow(window, deviceId, channel, 0);
    if (VideoPanelWindow *w = m_panel->videoWindow(window))
        w->setReplaying(true);
    emit freshPlaybackButtonStatus(handle);
}

// Stops one window's device playback, whichever tab is shown. Windows without a binding or a
// handle are skipped.
void PlaybackWidget::stopWindowDevice(int window, bool closeSearch)
{
    const int handle = m_panel->windowHandle(window);
    if (!m_session.hasBinding(window) || handle <= 0)
        return;
    const auto b = m_session.binding(window);
    // Read before the stop: sound and the stream really playing are needed below, and that stream
    // may differ from the bound one after a change of layout.
    const PlayState s = m_backEnd->playState(IPlaybackBackEnd::DevicePlayback, handle);
    closeSoundIfOn(s);
    if (s.plays())
        m_backEnd->stopPlayback(b.deviceId, b.channel, handle, 1, s.stream);
    if (closeSearch)
        m_backEnd->closeRecordSearch(b.deviceId, b.channel, s.stream);
    windowFlagsOff(window);
}

// Stops the selected window on either tab and puts buttons, window and backgrounds back to rest.
// showPlayTime calls it as well, when a playback stalls or runs out of recorded time.
void PlaybackWidget::onSlotStopPlayback()
{
    const int window = selectedWindow();
    const int handle = selectedHandle();
    if (window <= 0 || handle <= 0)
        return;
    if (currentTab() == DeviceTab) {
        if (!m_session.hasBinding(window))
            return;
        const auto b = m_session.binding(window);
        const PlayState s = stateOf(window);
        // A recording can be open without playing, for example after a start that has not come up.
        // It still has to be closed, so only a window with neither is left alone.
        const bool open = m_backEnd->channelState(b.deviceId, b.channel, b.subStream).recordingOpen > 0;
        if (!s.plays() && !open)
            return;
        if (s.plays())
            m_backEnd->stopPlayback(b.deviceId, b.channel, handle, 1, s.stream);
        m_backEnd->closeRecordSearch(b.deviceId, b.channel, b.subStream);
        // onSlotSelectedTime sets this flag before it stops the window, so the playing row does
        // not go off just before the new start.
        if (!m_timeSelected)
            m_timeLine->setPlayingRow(false);
        m_timeLine->setSyncMode(false);
        closeSoundIfOn(s);
    } else {
        closeSoundIfOn(stateOf(window));
        m_backEnd->stopPlayHandle(handle);
        m_panel->setProgressValue(0);
        if (VideoPanelWindow *w = m_panel->videoWindow(window))
            w->onSlotPauseScreenShot(false);
    }
    resetButtons();
    windowFlagsOff(window);
    m_panel->clearWindowBackgrounds();
    // The window's next playback uses the same handle, so the old play time must not stay behind
    // for it.
    m_backEnd->forgetPlayTime(handle);
}

void PlaybackWidget::onSlotPausePlayback()
{
    const int window = selectedWindow();
    const int handle = selectedHandle();
    if (window <= 0 || handle <= 0)
        return;
    const PlayState s = stateOf(window);
    VideoPanelWindow *w = m_panel->videoWindow(window);
    // The state before the press. A stepped picture counts as paused, so pressing pause after a
    // step resumes. The window and the buttons follow from this value before the back end is told.
    const bool paused = s.paused > 0 || s.stepping > 0;
    if (paused) {
        m_panel->setPlaybackButtonState(true, false, false);
        if (w) {
            w->onSlotPauseScreenShot(false);
            w->setReplaying(true);
        }
        m_panel->clearWindowBackgrounds();
    } else if (w) {
        w->setReplaying(false);
        w->onSlotPauseScreenShot(true);
    }
    if (currentTab() == DeviceTab) {
        const auto b = m_session.binding(window);
        // The pause field: 1 pauses, 0 resumes.
        m_backEnd->pausePlayback(b.channel, handle, b.deviceId, PlaybackRules::pauseField(paused));
        m_changedSinceStart.insert(handle);
    } else {
        // For local files the same call serves both ways; no field says whether to pause or to
        // resume.
        m_backEnd->pausePlayHandle(handle);
    }
    emit freshPlaybackButtonStatus(handle);
}

// Goes back to normal play from a pause, a step or another speed. When nothing plays, only the
// buttons are reset.
void PlaybackWidget::onSlotPlaybackNormal()
{
    const int window = selectedWindow();
    const int handle = selectedHandle();
    if (!stateOf(window).plays()) {
        resetButtons();
        return;
    }
    m_backEnd->normal(kind(), handle);
    m_changedSinceStart.insert(handle);
    VideoPanelWindow *w = m_panel->videoWindow(window);
    if (currentTab() == DeviceTab) {
        if (w)
            w->setReplaying(true);
        m_panel->clearWindowBackgrounds();
    }
    if (w)
        w->onSlotPauseScreenShot(false);
    emit freshPlaybackButtonStatus(handle);
    m_panel->setPlaybackButtonState(true, false, false);
}

// The back end does the stepping of speeds; the page only passes on the direction and then reads
// the new rate back through freshPlaybackButtonStatus.
void PlaybackWidget::changeSpeed(bool faster)
{
    const int handle = selectedHandle();
    if (!stateOf(selectedWindow()).plays()) {
        resetButtons();
        return;
    }
    if (faster)
        m_backEnd->faster(kind(), handle);
    else
        m_backEnd->slower(kind(), handle);
    m_changedSinceStart.insert(handle);
    emit freshPlaybackButtonStatus(handle);
}

void PlaybackWidget::stepPlayback(bool backward)
{
    const int window = selectedWindow();
    const int handle = selectedHandle();
    if (!stateOf(window).plays()) {
        resetButtons();
        if (currentTab() == DeviceTab)
            tell(tr("Not playing yet..."));
        return;
    }
    m_backEnd->step(kind(), handle, backward);
    // Pictures may be stepped long after the last round of the timer, so it is started again if it
    // has stopped and its quiet rounds count from 0.
    followPlayTime();
    m_changedSinceStart.insert(handle);
    if (VideoPanelWindow *w = m_panel->videoWindow(window)) {
        if (currentTab() == DeviceTab)
            w->setReplaying(false);
        // A stepped picture stands still, so the window is put into the same state as for a pause.
        w->onSlotPauseScreenShot(true);
    }
    emit freshPlaybackButtonStatus(handle);
}

void PlaybackWidget::onSlotFreshPlaybackButtonStatus(long hwnd)
{
    if (hwnd <= 0)
        return;
    const PlayState s = m_backEnd->playState(kind(), int(hwnd));
    // On the device tab this leaves the buttons alone; there the notices and the button slots set
    // them. The rate is passed on for both tabs.
    if (currentTab() == LocalTab)
        m_panel->setPlaybackButtonState(s.playing > 0, s.paused > 0, s.stepping > 0);
    emit signalRateChanged(s.rate);
}

void PlaybackWidget::onSlotPlaySeekingFunc(int pos)
{
    const int handle = selectedHandle();
    if (handle > 0)
        m_backEnd->seek(handle, float(pos) / 100.0f);
}

// ---- play time, stall watch --------------------------------------------------

void PlaybackWidget::followPlayTime()
{
    // The count starts again with each start or step, which gives a playback still coming up the
    // full number of rounds.
    m_quietPlayRounds = 0;
    if (!m_playTimer->isActive())
        m_playTimer->start();
}

bool PlaybackWidget::playTimeFollowed() const
{
    return m_playTimer->isActive();
}

void PlaybackWidget::onSlotPlayTimeUpdate()
{
    // Comes first because it may stop the selected window; the look at the windows below then sees
    // the state after that.
    showPlayTime();
    // The timer runs only while a window of the page plays; a few quiet
    // rounds let a playback that is still starting come up.
    bool playing = false;
    for (int w = 1; w <= m_panel->windowCount() && !playing; ++w)
        playing = stateOf(w).plays();
    // Only rounds without a break count: a single round with a playing window sets the count back
    // to 0.
    if (playing)
        m_quietPlayRounds = 0;
    else if (++m_quietPlayRounds >= QuietPlayRounds)
        m_playTimer->stop();
}

// Shows how far the selected window has played. Local files give a position and seconds for the
// progress bar; device recordings give a time for the time line, and are also checked here for
// stalls and for the end of the recorded stretch.
void PlaybackWidget::showPlayTime()
{
    const int window = selectedWindow();
    const int handle = selectedHandle();
    if (window <= 0 || handle <= 0)
        return;
    if (currentTab() == LocalTab) {
        const PlayState s = m_backEnd->playState(IPlaybackBackEnd::LocalFile, handle);
        int position = 0, played = 0, total = 0, interval = 1000;
        if (s.plays()) {
            // The position is a share of the file, so 0.5 becomes 50 on the bar;
            // onSlotPlaySeekingFunc divides by 100 for the way back. When nothing plays, the zeros
            // set above clear the bar and both times.
            position = int(m_backEnd->playPosition(handle) * 100);
            played = m_backEnd->playedSeconds(handle);
            total = m_backEnd->fileSeconds(handle);
            interval = PlaybackRules::localRefreshIntervalMs(s.rate);
        }
        m_playTimer->setInterval(interval);
        m_panel->setProgressValue(position);
        m_panel->setCurrentTimeText(played);
        m_panel->setTotalTimeText(total);
        return;
    }
    const PlayState s = m_backEnd->playState(IPlaybackBackEnd::DevicePlayback, handle);
    if (!s.plays())
        return;
    const qint64 playTime = m_backEnd->playTimeOf(handle);
    if (playTime <= 0)
        return;
    const QDateTime t = QDateTime::fromSecsSinceEpoch(playTime);
    // After paging to another day the cursor stays off the time line, as it would stand at the
    // right hour of the wrong day.
    if (t.date() == m_timeLine->shownDay())
        m_timeLine->setPlayCursor(window, t);
    if (s.paused > 0 || s.stepping > 0) {
        // Paused or stepped by the operator, the time stands still by
        // choice: the watch counts afresh once the window plays again.
        m_stall.restart(now());
    } else {
        m_stall.observe(playTime, now());
        const auto b = m_session.binding(window);
        // How long a standstill is allowed can depend on the device's manufacturer, so that is
        // passed along. After the stop the rest is skipped, since the window no longer plays.
        if (m_stall.stalled(now(), m_backEnd->manufacturer(b.deviceId))) {
            onSlotStopPlayback();
            return;
        }
    }
    // The play time has left the found segments, so the playback ends here and does not run on
    // into a gap.
    if (!m_session.hasSegmentAt(window, t))
        onSlotStopPlayback();
}

// ---- picked time, synchronous playback ---------------------------------------

void PlaybackWidget::onSlotSelectedTime(const QDateTime &time)
{
    const int window = selectedWindow();
    if (window <= 0)
        return;
    m_selectedTime = time;
    // Set before the stop below, which reads it.
    m_timeSelected = true;
    onSlotStopPlayback();
    // Normally a picked time starts the other idle windows too. While cutting, only the selected
    // window follows, and only if it has a recording at that time.
    if (!m_cutMode) {
        synchStartAllPlayback(time);
        if (stateOf(window).plays())
            m_panel->setPlaybackButtonState(true, false, false);
    } else if (m_session.hasSegmentAt(window, dayAt(m_currentDay.date(), time.time()))) {
        startWindowAt(window, dayAt(m_currentDay.date(), time.time()));
    }
    m_timeLine->setPlayCursor(window, time);
}

// Starts the selected window and each bound window that is not playing, at the same time of the
// shown day. Windows already playing go on undisturbed; only the selected one is started again.
void PlaybackWidget::synchStartAllPlayback(const QDateTime &time)
{
    const int selected = selectedWindow();
    if (currentTab() != DeviceTab || selected <= 0 || selectedHandle() <= 0)
        return;
    m_selectedTime = time.isValid() ? time : QDateTime(m_currentDay.date(), QTime(0, 0));
    const QDateTime at = dayAt(m_currentDay.date(), m_selectedTime.time());
    for (int w : m_session.boundWindows()) {
        // A binding may belong to a window that the present layout no longer shows.
        if (w > m_panel->windowCount())
            continue;
        if (w != selected && stateOf(w).plays())
            continue;
        if (!m_session.hasSegmentAt(w, at)) {
            hintWindow(w, false);
            if (w == selected)
                resetButtons();
            continue;
        }
        startWindowAt(w, at);
    }
}

// Brings the other bound windows to the play time of the selected one, which itself goes on
// playing. On the local tab only the time line's mode changes.
void PlaybackWidget::onSlotSynchPlayback()
{
    const int selected = selectedWindow();
    const int handle = selectedHandle();
    if (selected <= 0 || handle <= 0)
        return;
    if (currentTab() == LocalTab) {
        m_timeLine->setSyncMode(true);
        return;
    }
    const QDateTime at = dayAt(m_currentDay.date(), m_selectedTime.time());
    m_timeLine->scrollTo(at);
    if (!m_session.hasSegmentAt(selected, at)) {
        resetButtons();
        tell(tr("No records exist!"));
        return;
    }
    if (!stateOf(selected).plays()) {
        resetButtons();
        tell(tr("No synch target exists!"));
        return;
    }
    const qint64 playTime = m_backEnd->playTimeOf(handle);
    // Without a play time from the back end, the selected time of the shown day is used in its
    // place.
    const QDateTime from = QDateTime::fromSecsSinceEpoch(playTime > 0 ? playTime : at.toSecsSinceEpoch());
    for (int w : m_session.boundWindows()) {
        const int h = m_panel->windowHandle(w);
        if (w == selected || h == handle || w > m_panel->windowCount())
            continue;
        const auto b = m_session.binding(w);
        const PlayState s = stateOf(w);
        // Unlike in synchStartAllPlayback, a window that plays is stopped and started again, since
        // it has to move to the common time.
        if (s.plays())
            m_backEnd->stopPlayback(b.deviceId, b.channel, h, 1, s.stream);
        if (!m_session.hasSegmentAt(w, at)) {
            hintWindow(w, false);
            continue;
        }
        startWindowAt(w, from);
        // The window has to be started before it is told the time to keep to, given in seconds
        // since the epoch.
        m_backEnd->syncPlayback(b.deviceId, h, b.channel, int(from.toSecsSinceEpoch()));
    }
    m_timeLine->setSyncMode(true);
}

// ---- stopping every window ---------------------------------------------------

void PlaybackWidget::onSlotStopAllPlayback()
{
    resetWindowNoticeInfomation();
    onSlotStopAllWndVideoPlaying();
    m_panel->setProgressValue(0);
    m_panel->clearWindowBackgrounds();
    m_timeLine->setPlayingRow(false);
}

// On the device tab the bound windows are stopped and their searches closed; on the local tab each
// window of the layout is stopped by its handle, whether it plays or not. The bindings themselves
// stay.
void PlaybackWidget::onSlotStopAllWndVideoPlaying()
{
    if (currentTab() == DeviceTab) {
        for (int w : m_session.boundWindows())
            stopWindowDevice(w, true);
    } else {
        for (int w = 1; w <= m_panel->windowCount(); ++w) {
            const int h = m_panel->windowHandle(w);
            closeSoundIfOn(m_backEnd->playState(IPlaybackBackEnd::LocalFile, h));
            m_backEnd->stopPlayHandle(h);
            windowFlagsOff(w);
        }
    }
    resetButtons();
    m_timeLine->setSyncMode(false);
}

// Called once the tab has changed, when stateOf and kind already speak for the new tab. The old
// playbacks are therefore asked for by the other kind explicitly.
void PlaybackWidget::stopTabAllWndVideoPlaying()
{
    // Stops what the other tab started.
    const IPlaybackBackEnd::Kind other = currentTab() == LocalTab ? IPlaybackBackEnd::DevicePlayback
                                                                  : IPlaybackBackEnd::LocalFile;
    for (int w = 1; w <= m_panel->windowCount(); ++w) {
        const int h = m_panel->windowHandle(w);
        const PlayState s = m_backEnd->playState(other, h);
        if (!s.plays())
            continue;
        closeSoundIfOn(s);
        if (other == IPlaybackBackEnd::LocalFile) {
            m_backEnd->stopPlayHandle(h);
        } else {
            // The stream comes from the running playback, not from the binding, whose stream
            // belongs to the search.
            const auto b = m_session.binding(w);
            m_backEnd->stopPlayback(b.deviceId, b.channel, h, 1, s.stream);
        }
        windowFlagsOff(w);
    }
    resetButtons();
    m_timeLine->setSyncMode(false);
    update();
}

// Stops the window whose handle is given, which need not be the selected one; the shared buttons
// are reset only if it is.
void PlaybackWidget::closeWndVideoPlaying(long hwnd)
{
    const int window = m_panel->windowIndexByHandle(int(hwnd));
    if (hwnd <= 0 || window <= 0)
        return;
    const PlayState s = stateOf(window);
    if (!s.plays())
        return;
    if (currentTab() == DeviceTab) {
        if (!m_session.hasBinding(window))
            return;
        const auto b = m_session.binding(window);
        m_backEnd->stopPlayback(b.deviceId, b.channel, 0, 1, s.stream);
        m_backEnd->closeRecordSearch(b.deviceId, b.channel, s.stream);
    } else {
        m_backEnd->stopPlayHandle(int(hwnd));
    }
    closeSoundIfOn(s);
    m_timeLine->setSyncMode(false);
    if (VideoPanelWindow *w = m_panel->videoWindow(window))
        w->setReplaying(false);
    if (window == selectedWindow())
        resetButtons();
}

// ---- notices of playbacks ----------------------------------------------------

void PlaybackWidget::handlePlaybackNotice(const PlaybackNotice &n)
{
    if (n.code != PlaybackNotice::Started && n.code != PlaybackNotice::Stopped
        && n.code != PlaybackNotice::Ended)
        return;
    // Instant replay and event video use the same codes: only this page's
    // windows count.
    const int window = n.handle > 0 ? m_panel->windowIndexByHandle(n.handle) : 0;
    if (window <= 0)
        return;
    const bool selected = n.handle == selectedHandle();
    VideoPanelWindow *w = m_panel->videoWindow(window);
    switch (n.code) {
    case PlaybackNotice::Started:
        if (n.result == 1) {
            // A start answered after the operator paused, stepped or changed
            // the speed leaves the window and buttons as the operator set
            // them: Play then resumes instead of starting the playback again.
            const bool changed = m_changedSinceStart.contains(n.handle);
            if (w) {
                w->layoutVideoSurface();
                if (!changed)
                    w->setReplaying(true);
            }
            if (selected && !changed) {
                m_panel->setPlaybackButtonState(true, false, false);
                m_panel->onSlotSetPlayRate(0);
            }
            // The row is marked as playing even if the operator has changed something since the
            // start, because the playback itself did come up.
            m_timeLine->setPlayingRow(true);
        } else {
            qDebug() << "PlaybackWidget: playback failed to start, result" << n.result;
            if (w) {
                w->setReplaying(false);
                w->setBackgroundImage(QString());
            }
            if (selected)
                resetButtons();
        }
        break;
    case PlaybackNotice::Stopped:
        m_backEnd->forgetPlayTime(n.handle);
        m_timeLine->setPlayingRow(false);
        if (selected)
            resetButtons();
        break;
    case PlaybackNotice::Ended:
        // A playback that reached its end still holds its handle and has to be stopped; after a
        // Stopped notice that is already done.
        m_backEnd->stopPlayHandle(n.handle);
        windowFlagsOff(window);
        if (w)
            w->redraw();
        if (selected) {
            resetButtons();
            m_panel->setProgressValue(0);
        }
        // Only this playback's play time: other pages' playbacks keep theirs.
        m_backEnd->forgetPlayTime(n.handle);
        break;
    default:
        break;
    }
}

// ---- sound, cut, marks -------------------------------------------------------

void PlaybackWidget::onSlotVolumnChanged(int value)
{
    // While talkback is open the slider leaves the playback's sound alone.
    if (m_panel->isTalkbackOpen())
        return;
    const int handle = selectedHandle();
    if (handle <= 0)
        return;
    const PlayState s = stateOf(selectedWindow());
    // Crossing 0 switches the sound: with sound off, a value of 40 first opens it and then sets
    // volume 40. The volume is sent only when it differs from the present one.
    if (s.sound > 0 && value < 1)
        m_backEnd->closeSound();
    else if (s.sound <= 0 && value > 0)
        m_backEnd->openSound(handle);
    if (m_backEnd->volume(handle) != value)
        m_backEnd->setVolume(handle, value);
}

// Switches cutting on or off for the selected window. Without found records it cannot begin, so
// the button and the time line go back and the operator is told.
void PlaybackWidget::onSlotCutRecord(bool status)
{
    m_timeLine->setMarkMode(false);
    const int window = selectedWindow();
    if (window > 0 && m_session.segmentCount(window) > 0) {
        if (status) {
            m_cutStart = m_cutStop = QDateTime::fromMSecsSinceEpoch(now());
            m_cutMode = true;
            m_timeLine->enableCutRange(true);
            emit signalEnableCutTimeLine(true);
            return;
        }
        m_cutMode = false;
        m_timeLine->enableCutRange(false);
        emit signalEnableCutTimeLine(false);
        // Leaving the cut mode stops the window only when the last search had at most four
        // channels; with more, the playback goes on.
        if (m_session.condition().channels.size() <= 4) {
            const auto b = m_session.binding(window);
            m_backEnd->stopPlayback(b.deviceId, b.channel, 0, 1, b.subStream);
            onResetQueryObject(b.deviceId, b.channel);
            // That stop names no window, so no notice of this window comes
            // back: the window and the bar show the stop now.
            resetButtons();
            windowFlagsOff(window);
            m_timeLine->setPlayingRow(false);
            m_backEnd->forgetPlayTime(selectedHandle());
        }
        return;
    }
    // The button was already pressed when this was called, so it is put back.
    m_deviceTab->resetCutButton();
    m_timeLine->setCutMode(false);
    tell(tr("Channel has no records!"));
}

void PlaybackWidget::onSlotCutTimeLine(const QDateTime &start, const QDateTime &stop)
{
    m_cutStart = start;
    m_cutStop = stop;
    const int window = selectedWindow();
    if (window <= 0)
        return;
    // The range was drawn on the day the time line shows, so that day comes first and the page's
    // own day is only the fallback.
    const QDate day = m_timeLine->shownDay().isValid() ? m_timeLine->shownDay() : m_currentDay.date();
    // A range without any recording makes no download; the button just goes back.
    if (!m_session.hasSegmentInside(window, dayAt(day, start.time()), dayAt(day, stop.time()))) {
        m_deviceTab->resetCutButton();
        return;
    }
    const auto b = m_session.binding(window);
    // The counter is raised before use, so the first task gets 1 and no two cuts of a run share a
    // number.
    m_deviceTab->queueDownload(PlaybackRules::cutTask(++s_taskCounter, b.deviceId, b.channel, day,
                                                      start.time(), stop.time(),
                                                      GlobalDataCenter::instance()->getDownloadDir()));
}

// Adds or deletes a mark at the given time of the shown day. The row is then read back from the
// store, so it shows what is really kept there and not what was asked for.
void PlaybackWidget::onSlotNewMarkTime(int row, const QDateTime &time, bool add)
{
    switch (PlaybackRules::checkMark(row, m_session.hasBinding(row), time.time())) {
    case PlaybackRules::MarkIgnored:
        return;
    case PlaybackRules::MarkNeedsTime:
        tell(tr("Please select a mark at first!"));
        return;
    case PlaybackRules::MarkAccepted:
        break;
    }
    const auto b = m_session.binding(row);
    MarkDBInfo mark;
    mark.devid = b.deviceId;
    mark.chanid = b.channel;
    qstrncpy(mark.time, PlaybackRules::markTimeText(m_currentDay.date(), time.time()).toUtf8().constData(),
             sizeof mark.time);
    SqlLogDatabase *store = SqlLogDatabase::instance();
    if (add)
        store->addMark(mark);
    else
        store->deleteMark(mark);
    refreshMarks(row, b.deviceId, b.channel, m_currentDay.date());
}

// ---- resets ------------------------------------------------------------------

void PlaybackWidget::resetWindowBindInfomation(int window)
{
    if (window <= 0) {
        m_session.reset(0);
        resetWindowNoticeInfomation();
        m_timeLine->resetRows(0);
        emit resetTimeLineSearchLogInfo(0);
        return;
    }
    if (!m_session.hasBinding(window))
        return;
    m_session.reset(window);
    m_panel->setNoRecordHint(window, VideoPanel::HintNone, false);
    m_timeLine->resetRows(window);
    emit resetTimeLineSearchLogInfo(window);
}

void PlaybackWidget::resetWindowNoticeInfomation()
{
    for (int w = 1; w <= m_panel->windowCount(); ++w)
        m_panel->setNoRecordHint(w, VideoPanel::HintNone, false);
}

void PlaybackWidget::resetLocalSearchInfomation()
{
    m_localPanel->clearSearch();
}

void PlaybackWidget::onSlotResetTimelineHistory()
{
    // The order counts: stopping needs the old bindings, and only then may the session start
    // afresh and lose them.
    onSlotStopAllWndVideoPlaying();
    m_session.restart(now());
    endBusy();
    resetWindowBindInfomation(0);
}

void PlaybackWidget::onResetQueryObject(int deviceId, int channel, int stream)
{
    m_backEnd->closeRecordSearch(deviceId, channel, stream);
}

void PlaybackWidget::onSlotHandleDeviceOffline(int deviceId, int mode)
{
    if (mode == DeviceAdded)
        return;
    // A login state that changed keeps what was found: the operator's search
    // stands while the device is away and runs again once it is back.
    if (mode == DeviceChanged && !m_backEnd->isLoggedIn(deviceId)) {
        deviceWentOffline(deviceId);
        return;
    }
    if (mode == DeviceChanged && searchDeviceAgain(deviceId))
        return;
    // Reached when the device was removed, or when it changed while logged in and had no search to
    // repeat. Its windows lose their bindings, and windows of other devices stay as they are.
    for (int w : m_session.boundWindows()) {
        if (m_session.binding(w).deviceId != deviceId)
            continue;
        if (currentTab() == DeviceTab)
            windowFlagsOff(w);
        resetWindowBindInfomation(w);
        if (w == selectedWindow())
            resetButtons();
    }
}

// Stops the device's windows but keeps their bindings and found rows, so that searchDeviceAgain
// can repeat the search later. The hint over the video goes, and the row says that the device is
// offline.
void PlaybackWidget::deviceWentOffline(int deviceId)
{
    for (int w : m_session.markDeviceOffline(deviceId)) {
        if (currentTab() == DeviceTab)
            stopWindowDevice(w, true);
        if (w == selectedWindow()) {
            resetButtons();
            m_timeLine->setPlayingRow(false);
        }
        m_panel->setNoRecordHint(w, VideoPanel::HintNone, false);
        // Passing true keeps the no-record note out; the offline mark just set in the session
        // gives the note.
        noteRow(w, true);
    }
}

// Repeats the kept searches of a device that is back and tells whether there were any. It gives
// true even if the sends failed, so the caller does not go on to reset those windows.
bool PlaybackWidget::searchDeviceAgain(int deviceId)
{
    const QVector<RecordSearchSession::WindowSearch> searches = m_session.searchAgain(deviceId, now());
    QVector<int> unsent;
    for (const RecordSearchSession::WindowSearch &s : searches) {
        // The device is back, so the offline note goes before the answer arrives; the segments
        // already shown stay until then.
        noteRow(s.window, true);
        if (!sendSearch(s, false))
            unsent << s.window;
    }
    // Done before the watch is started, since ending the last pending search stops the watch. If
    // nothing is pending afterwards, the watch stops itself at its first round.
    endUnsent(unsent);
    // Without the busy picture: the operator goes on meanwhile; the watch
    // still ends a search that gets no answer.
    if (!searches.isEmpty())
        m_searchWatch->start();
    return !searches.isEmpty();
}

void PlaybackWidget::onSlotShowSelectedFileInfo(const QString &path)
{
    if (currentTab() != LocalTab)
        return;
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        tell(tr("File is not exists!"));
        return;
    }
    // In lower case, so that a file ending in JPG is taken like one ending in jpg. Other kinds of
    // file are ignored without a message.
    const QString suffix = info.suffix().toLower();
    const int window = selectedWindow();
    if (suffix == QLatin1String("bmp") || suffix == QLatin1String("jpg") || suffix == QLatin1String("png")) {
        if (VideoPanelWindow *w = m_panel->videoWindow(window))
            w->setBackgroundImage(path);
        return;
    }
    if (suffix == QLatin1String("dav")) {
        // The stop comes first because starting a local file does nothing while the window still
        // plays.
        m_backEnd->stopPlayHandle(selectedHandle());
        onSlotStartPlaybackByPos(0);
        showButtons(stateOf(window));
    }
}

void PlaybackWidget::onSlotHandleNoticeMessage(int index, int type, int num)
{
    // The hint is shown when num is 0 or less and hidden otherwise.
    m_panel->setNoRecordHint(index, type, num < 1);
}

void PlaybackWidget::onSlotShowPlayWidgetControlBar()
{
    m_panel->clearWindowBackgrounds();
    m_localPanel->clearList();
    m_panel->showPlaybackControls(true, currentTab());
}

void PlaybackWidget::onSlotHidePlayWidgetControlBar()
{
    // Stopped before the controls go, as the operator could not stop the playback without them.
    onSlotStopAllWndVideoPlaying();
    m_localPanel->clearList();
    m_panel->showPlaybackControls(false, currentTab());
}

void PlaybackWidget::onSlotTimeoutHideNoticeMessage()
{
    m_panel->setNoRecordHint(selectedWindow(), VideoPanel::HintNone, false);
}

void PlaybackWidget::onSlotUpdatePlayWidget()
{
    for (int w = 1; w <= m_panel->windowCount(); ++w)
        if (VideoPanelWindow *s = m_panel->videoWindow(w))
            s->layoutVideoSurface();
}

// Puts layout, scale, buttons and search fields back to their first state. With stop the
// playbacks, the bindings and the file list go too; without it they are kept and only the busy
// wait is ended.
void PlaybackWidget::resetPage(bool stop)
{
    endBusy();
    if (stop) {
        // Stopped while the bindings and the full layout are still there; restart and splitScreen
        // below take them away.
        onSlotStopAllWndVideoPlaying();
        m_session.restart(now());
        resetWindowBindInfomation(0);
        m_localPanel->clearList();
        for (int w = 1; w <= m_panel->windowCount(); ++w)
            m_panel->setNoRecordHint(w, VideoPanel::HintNone, false);
    }
    m_panel->clearWindowBackgrounds();
    m_panel->splitScreen(4);
    m_panel->setSelectedWnd(1);
    m_timeLine->selectRow(1);
    m_timeLine->resetScale();
    m_panel->onSlotSetPlayRate(0);
    m_panel->setPlaybackButtonState(false, false, false);
    m_deviceTab->resetSearchFields();
    m_localPanel->resetSearchFields();
    m_cutMode = false;
    m_timeLine->showCutRange(false);
    onSlotUpdatePlayWidget();
}

void PlaybackWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The video surfaces are laid out again only when the size really changed, not on each resize
    // event.
    if (width() != m_lastWidth || height() != m_lastHeight) {
        m_lastWidth = width();
        m_lastHeight = height();
        onSlotUpdatePlayWidget();
    }
}

void PlaybackWidget::closeEvent(QCloseEvent *event)
{
    // Only the following of the play time ends here; the playbacks are not stopped. The next start
    // or step sets the timer going again.
    m_playTimer->stop();
    QWidget::closeEvent(event);
}

// The playback page: a video panel in playback mode, the two search tabs,
// the time line and the local list. It searches recordings per window,
// follows the answers, pages the shown day and drives every playback
// control on the selected window: the device's recordings on the "Device
// record" tab, local files on the "Local record" tab.
#pragma once

#include "IPlaybackBackEnd.h"
#include "RecordSearchSession.h"
#include "StallWatch.h"

#include <QDateTime>
#include <QSet>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class IDeviceRecordTab;
class ILocalRecordPanel;
class IPlaybackTimeLine;
class QLabel;
class QStackedLayout;
class QTabWidget;
class QTimer;
class RecordNoticeView;
class VideoPanel;
struct PlaybackNotice;

// What the page is built with; the parts still to come are placeholders
// until given.
struct PlaybackParts
{
    IPlaybackBackEnd *backEnd = nullptr;      // owned by the page
    IPlaybackTimeLine *timeLine = nullptr;    // widgets become the page's children
    IDeviceRecordTab *deviceTab = nullptr;
    ILocalRecordPanel *localPanel = nullptr;
};

class PlaybackWidget : public QWidget
{
    Q_OBJECT
public:
    enum Tab { DeviceTab = 0, LocalTab = 1 };
    enum { PlayTimeIntervalMs = 1000, BusyIntervalMs = 100, QuietPlayRounds = 3 };
    // Longest a turn of the event loop spends showing waiting rows.
    enum { RowStepMs = 8 };
    using Clock = std::function<qint64()>;

    using Parts = PlaybackParts;

    explicit PlaybackWidget(QWidget *parent = nullptr, PlaybackParts parts = PlaybackParts());
    ~PlaybackWidget() override;

    // The page while it exists (the time line's window column asks it).
    static PlaybackWidget *instance();
    // Device and channel of a window's search; both unchanged without one.
    void getWndDevChannel(int *deviceId, int *channel, int window) const;
    void resetPlayProgress();
    void setSeparateWindow(bool separate) { m_separateWindow = separate; }
    bool isSeparateWindow() const { return m_separateWindow; }
    // The whole reset of the page (the playback window's reset operation).
    void resetPage(bool stop);
    // Every text of the page and its tabs in the current language.
    void translateLanguage();

    void setClock(Clock clock) { m_clock = std::move(clock); }
    VideoPanel *panel() const { return m_panel; }
    IPlaybackTimeLine *timeLine() const { return m_timeLine; }
    IDeviceRecordTab *deviceTab() const { return m_deviceTab; }
    ILocalRecordPanel *localPanel() const { return m_localPanel; }
    const RecordSearchSession &session() const { return m_session; }
    int currentTab() const;
    void setCurrentTab(int index);
    QDate currentDay() const { return m_currentDay.date(); }
    bool isBusy() const;
    bool searchWatchRunning() const;
    // The play-time timer runs (only while a playback plays or starts).
    bool playTimeFollowed() const;
    bool isCutMode() const { return m_cutMode; }
    int playTimeInterval() const;

signals:
    void refreshPlaybackRecord(int window, const QVector<RecordAttribute> &segments);
    void resetTimeLineSearchLogInfo(int row);
    void signalEnableCutTimeLine(bool on);
    void signalRefreshMarkInfo(int row, const QList<QDateTime> &marks);
    void signalRateChanged(int rate);
    void freshPlaybackButtonStatus(long hwnd);

public slots:
    void tabCurrentChanged(int index);
    void onSlotWindowSelect(int index);
    void setSelectedRow(int row);
    void onSlotPageNextDay();
    void onSlotPagePrevDay();
    void onSlotSearchRecord(const QVariant &cond);
    void onSlotCutRecord(bool status);
    void onSlotDownRecord() {}
    void onSlotRefreshPlaybackRecord();
    void onSlotStartPlayback() { onSlotStartPlaybackByPos(0); }
    void onSlotStartPlaybackByPos(int pos = 0);
    void onSlotStopPlayback();
    void onSlotPausePlayback();
    void onSlotPlaybackNormal();
    void onSlotNextPlayback() { stepPlayback(false); }
    void onSlotBackPlayback() { stepPlayback(true); }
    void onSlotSpeedAddPlayback() { changeSpeed(true); }
    void onSlotSpeedSubPlayback() { changeSpeed(false); }
    void onSlotSynchPlayback();
    void onSlotVolumnChanged(int value);
    void onSlotStopAllPlayback();
    void synchStartAllPlayback(const QDateTime &time = QDateTime());
    void closeWndVideoPlaying(long hwnd);
    void stopTabAllWndVideoPlaying();
    void onSlotStopAllWndVideoPlaying();
    void onSlotCloseSoundStatus() {}
    void onSlotSelectedTime(const QDateTime &time);
    void onSlotCutTimeLine(const QDateTime &start, const QDateTime &stop);
    void onSlotNewMarkTime(int row, const QDateTime &time, bool add);
    void resetWindowBindInfomation(int window = 0);
    void resetWindowNoticeInfomation();
    void resetLocalSearchInfomation();
    void onSlotResetTimelineHistory();
    void onSlotHandleNoticeMessage(int index, int type, int num);
    void onSlotShowPlayWidgetControlBar();
    void onSlotHidePlayWidgetControlBar();
    void onSlotFreshPlaybackButtonStatus(long hwnd);
    void slotWndNumChanged(int count);
    void onRecordAnswer(const RecordNoticeView &answer);
    void onResetQueryObject(int deviceId, int channel, int stream = 0);
    void onSlotHandleDeviceOffline(int deviceId, int mode);
    void onSlotShowSelectedFileInfo(const QString &path);
    void onSlotCurrentSelectPlanviewId(int viewId);
    void onSlotPlanviewDoubleClicked(const QString &viewIdType);
    void onSlotUpdatePlayWidget();
    void onSlotTimeoutHideNoticeMessage();
    void onSlotPlaySeekingFunc(int pos);
    // One round of the play-time timer: the selected window's time and
    // progress; the timer rests once nothing on the page plays.
    void onSlotPlayTimeUpdate();
    // With searches pending and no answer for a minute the search ends.
    void onSlotSearchWatch();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The mode of CDevManager::signalDeviceChange.
    enum DeviceChange { DeviceAdded = 0, DeviceChanged = 1, DeviceDeleted = 2 };

    // The time line the page builds when none is given, wired to its slots.
    IPlaybackTimeLine *makeTimeLine();
    IPlaybackBackEnd::Kind kind() const;
    int selectedWindow() const;
    int selectedHandle() const;
    PlayState stateOf(int window) const;
    // A playback starts or moves: the play-time timer runs.
    void followPlayTime();
    void showPlayTime();
    void tell(const QString &text);
    void showBusy(bool on);
    void endBusy();
    void resetButtons();
    void showButtons(const PlayState &s);
    void handleSearchAnswer(const PlaybackNotice &n);
    void handlePlaybackNotice(const PlaybackNotice &n);
    // Sends the windows' searches; those that cannot be sent end at once.
    void searchWindows(const QVector<RecordSearchSession::WindowSearch> &searches, bool stopPlaying);
    // False when the search could not be sent.
    bool sendSearch(const RecordSearchSession::WindowSearch &s, bool stopPlaying);
    void endUnsent(const QVector<int> &windows);
    // One window's search ended: the wait, the watch, its row and its word.
    void endWindowSearch(const RecordSearchSession::AnswerOutcome &out);
    void showDay(const RecordSearchSession::DayView &view, bool emitRows);
    // After an answer: the answered window's row at once; when the first
    // recorded day changes, the other rows over later turns.
    void showAnswered(int window);
    void showWindowDay(int window, const QDate &day);
    // The window's word over its picture: nothing found that day, or for a
    // window given up, that its device did not answer.
    void hintWindow(int window, bool recordedThatDay);
    // The row's word: the device is offline or did not answer, or nothing
    // was found that day.
    void noteRow(int window, bool recordedThatDay);
    // A device with searched windows went offline, or came back.
    void deviceWentOffline(int deviceId);
    bool searchDeviceAgain(int deviceId);
    void showWaitingRows();
    void pageTo(const QDate &day);
    void refreshMarks(int row, int deviceId, int channel, const QDate &day);
    void startWindowAt(int window, const QDateTime &time);
    void stepPlayback(bool backward);
    void changeSpeed(bool faster);
    void stopWindowDevice(int window, bool closeSearch);
    void windowFlagsOff(int window);
    void closeSoundIfOn(const PlayState &s);
    qint64 now() const { return m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch(); }

    std::unique_ptr<IPlaybackBackEnd> m_backEnd;
    IPlaybackTimeLine *m_timeLine = nullptr;
    IDeviceRecordTab *m_deviceTab = nullptr;
    ILocalRecordPanel *m_localPanel = nullptr;
    VideoPanel *m_panel = nullptr;
    QTabWidget *m_tabs = nullptr;
    QStackedLayout *m_bottom = nullptr;
    QLabel *m_busy = nullptr;
    QTimer *m_playTimer = nullptr;
    QTimer *m_busyTimer = nullptr;
    QTimer *m_searchWatch = nullptr;
    QTimer *m_rowShower = nullptr;
    QVector<int> m_rowsWaiting;     // rows still to show the current day
    QSet<int> m_changedSinceStart;  // handles paused, stepped or sped since their start was sent

    RecordSearchSession m_session;
    StallWatch m_stall;
    QDateTime m_currentDay;
    QDateTime m_selectedTime;
    int m_selectedRow = -1;
    QDateTime m_cutStart;
    QDateTime m_cutStop;
    bool m_cutMode = false;
    int m_quietPlayRounds = 0;
    bool m_timeSelected = false;
    bool m_separateWindow = false;
    int m_lastWidth = -1;
    int m_lastHeight = 0;
    Clock m_clock;
};

// The "Device record" tab of the playback page: the ticked channels of the
// organisation tree or one saved view, a start and an end; it checks them
// and hands the search to the page. "Cut" turns a range of the time line
// into a download and "Down" shows the download window, both for users
// with the download right. The tab owns the download window.
#pragma once

#include "IDeviceRecordTab.h"
#include "RecordSearchCheck.h"

#include <QDateTime>
#include <QModelIndex>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

// Only pointers to these types occur in this header, so declarations are enough.
// std::shared_ptr<DownloadPort> also accepts an incomplete type, since its deleter is fixed where
// the port is created. Code that calls members through the getters below must include the real
// headers itself.
class ContentTitleWidget;
class DeviceTree;
class DownloadPort;
class HCalendarWidget;
class PushButton;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class VideoDownloadWidget;
class ViewWidget;

// QWidget has to stay first in the base list: moc takes the QObject part of a class from its first
// base. A caller that holds the tab as IDeviceRecordTab reaches the QWidget through widget() and
// needs no cast.
class DeviceVideoWidget : public QWidget, public IDeviceRecordTab
{
    Q_OBJECT
public:
    // The mode is kept in m_searchMode and returned by searchMode() as a plain int, so callers
    // compare that int with these names; a new tab starts in ChannelSearch.
    enum SearchMode { ChannelSearch = 0, ViewSearch = 1 };
    using Clock = std::function<QDateTime()>;
    using RightWord = std::function<int()>;

    // Without a second argument the port is an empty shared_ptr, not a default port object. A
    // caller that passes one shares ownership of it with whoever else holds it.
    explicit DeviceVideoWidget(QWidget *parent = nullptr,
                               std::shared_ptr<DownloadPort> port = std::shared_ptr<DownloadPort>());
    ~DeviceVideoWidget() override;

    // 0 with the condition stored; -1 after a message.
    int buildSearchCondition(QVariant &cond);
    void resetPanel();
    void resetCutButton() override;
    void hideCalendar();
    // Tests give a fixed now and the user's right word.
    void setClock(Clock clock) { m_clock = std::move(clock); }
    // The right is given as a function and not as a number, so it can be asked for at the moment
    // it matters instead of being frozen when it is set.
    void setRightWord(RightWord right) { m_right = std::move(right); }

    // The page's view of the tab.
    QWidget *widget() override { return this; }
    // The result comes back through the pointer and the bool tells whether it was obtained, so
    // callers test the bool before they read the condition.
    bool currentCondition(RecordSearchCond *out) override;
    // This and resetSearchFields() forward to the tab's own methods, so a call through the
    // interface and a direct call do the same thing.
    void hidePopup() override { hideCalendar(); }
    void resetSearchFields() override { resetPanel(); }
    void queueDownload(const TaskDownInfo &task) override;
    void attachTo(PlaybackWidget *page) override;

    int searchMode() const { return m_searchMode; }
    bool isCutting() const { return m_cutting; }
    // The getters hand out the tab's own child pointers without passing ownership; do not delete
    // them or keep them longer than the tab.
    DeviceTree *orgTree() const { return m_orgTree; }
    ViewWidget *viewTree() const { return m_viewTree; }
    ContentTitleWidget *orgHeader() const { return m_orgHeader; }
    ContentTitleWidget *viewHeader() const { return m_viewHeader; }
    QDateTimeEdit *startEdit() const { return m_startEdit; }
    QDateTimeEdit *endEdit() const { return m_endEdit; }
    QPushButton *searchButton() const { return m_searchButton; }
    PushButton *cutButton() const { return m_cutButton; }
    PushButton *downButton() const { return m_downButton; }
    PushButton *startCalendarButton() const { return m_startCalendar; }
    PushButton *endCalendarButton() const { return m_endCalendar; }
    HCalendarWidget *calendar() const { return m_calendar; }
    VideoDownloadWidget *downloadWindow() const { return m_download; }
    QRadioButton *atmRadio() const { return m_atmRadio; }
    QLineEdit *cardEdit() const { return m_cardEdit; }
    void translateLanguage() override;

signals:
    // The condition travels as a QVariant, the same form that buildSearchCondition() fills in.
    void onSignalSearchRecord(const QVariant &cond);
    void onSignalCutRecord(bool status);
    void onSignalDownRecord();
    void signalResetTimelineHistory();
    void planviewDoubleClicked(const QString &viewCode);
    void currentSelectPlanviewId(int viewId);

public slots:
    void ExpandOrgTree();
    void CollapseOrgTree();
    void ExpandViewList();
    void CollapseViewList();
    void ExpandAdvanceCondition();
    void CollapseAdvanceCondition();
    // The start and the stop button share the one calendar in m_calendar; popCalendar() takes the
    // target that tells them apart.
    void popCalenderStart();
    void popCalenderStop();
    void selectCurrentCalender(const QDateTime &date);
    void onClickResetRule();
    void onClickSearchRecord();
    void onClickCutRecord();
    void onClickDownRecord();
    void onSlotTreeDoubleClicked(const QModelIndex &) {}
    void onSlotCheckDateTimeValid(const QString &dateTime);
    // This slot and getDownloadTasks() take non-const references, so they can write into the
    // caller's object. That works with a direct call or a direct connection, not with queued
    // delivery.
    void newDownloadTask(TaskDownInfo &task);
    void getDownloadTasks(QList<TaskDownInfo> &taskList);
    void startDownloadTask();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    // An empty std::function tests as false, and the system time is then used. With a clock set,
    // it is called anew each time, so code that needs one consistent moment should call now() once
    // and keep the result.
    QDateTime now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }
    void showOrgTree(bool org);
    void popCalendar(int target);
    bool hasDownloadRight();
    // Shows the message of a failed check; false when there was one.
    bool passes(RecordSearchCheck::Problem problem, bool viewSearch);
    void focusInvalidEdits();

    // Tells which of the two date edits the open calendar belongs to. It has to be remembered
    // because selectCurrentCalender() receives a date and nothing about its target.
    int m_calendarTarget = 0;
    int m_searchMode = ChannelSearch;
    bool m_cutting = false;
    // The pointers start as null, so a method that runs before the constructor has made a widget
    // finds null and not a random address.
    ContentTitleWidget *m_orgHeader = nullptr;
    ContentTitleWidget *m_viewHeader = nullptr;
    ContentTitleWidget *m_advancedHeader = nullptr;
    DeviceTree *m_orgTree = nullptr;
    ViewWidget *m_viewTree = nullptr;
    QWidget *m_listArea = nullptr;
    QLabel *m_startLabel = nullptr;
    QLabel *m_endLabel = nullptr;
    QDateTimeEdit *m_startEdit = nullptr;
    QDateTimeEdit *m_endEdit = nullptr;
    PushButton *m_startCalendar = nullptr;
    PushButton *m_endCalendar = nullptr;
    HCalendarWidget *m_calendar = nullptr;
    QWidget *m_advanced = nullptr;
    QRadioButton *m_eventRadio = nullptr;
    QComboBox *m_recordType = nullptr;
    QRadioButton *m_atmRadio = nullptr;
    QLabel *m_cardLabel = nullptr;
    QLineEdit *m_cardEdit = nullptr;
    QLabel *m_amountLabel = nullptr;
    QLineEdit *m_amountEdit = nullptr;
    QRadioButton *m_intelRadio = nullptr;
    QLabel *m_intelLabel = nullptr;
    QComboBox *m_ruleBox = nullptr;
    QPushButton *m_clearButton = nullptr;
    QPushButton *m_resetButton = nullptr;
    QPushButton *m_searchButton = nullptr;
    PushButton *m_cutButton = nullptr;
    PushButton *m_downButton = nullptr;
    VideoDownloadWidget *m_download = nullptr;
    // Empty until setClock() is called; now() relies on that to fall back to the system time.
    Clock m_clock;
    RightWord m_right;
};

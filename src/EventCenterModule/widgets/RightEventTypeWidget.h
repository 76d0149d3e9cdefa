/*
 * Declares a widget that keeps its child controls as plain pointers and hands them out through
 * getters, so outside code can read or drive them directly. A single time block and a single
 * calendar are declared next to two tab layouts, so both tabs have to share them. A search leaves
 * the widget as the goSearchLog signal, which carries the condition.
 */
#ifndef RIGHTEVENTTYPEWIDGET_H
#define RIGHTEVENTTYPEWIDGET_H

#include "SearchEventInfo.h"

#include <QDate>
#include <QDateTime>
#include <QWidget>

#include <functional>

// Forward declarations are enough for the pointers below, so code that uses what a getter returns
// has to include that class's header itself.
class DeviceTree;
class HCalendarWidget;
class HistoryWidget;
class LayoutPushButton;
class QComboBox;
class QDateTimeEdit;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QVBoxLayout;
class SearchButton;
class TabWidget;

// The conditions pane of the event-processing window: "Run event" searches
// stored alarms over checked channels or a picked history entry, "Oporate
// event" the system log. Search checks the times and emits the condition.
class RightEventTypeWidget : public QWidget
{
    Q_OBJECT
public:
    using Today = std::function<QDate()>;

    // The default for today is an empty std::function. Calling an empty one throws
    // std::bad_function_call, so it has to be tested or replaced before its first use.
    explicit RightEventTypeWidget(QWidget *parent = nullptr, Today today = Today());

    int currentTab() const;
    // Selects the tab and switches to it as a click on it does.
    void setCurrentTab(int index);
    DeviceTree *deviceTree() const { return m_deviceTree; }
    HistoryWidget *historyTree() const { return m_history; }
    QDateTimeEdit *beginEdit() const { return m_beginEdit; }
    QDateTimeEdit *endEdit() const { return m_endEdit; }
    QComboBox *eventTypeList() const { return m_typeList; }
    QComboBox *disposeList() const { return m_disposeList; }
    QComboBox *logTypeList() const { return m_logTypeList; }
    QPushButton *searchButton() const { return m_search; }
    QWidget *timeBlock() const { return m_timeBlock; }
    QRadioButton *deviceRadio() const { return m_deviceRadio; }
    QRadioButton *historyRadio() const { return m_historyRadio; }
    QLineEdit *keyField() const { return m_keyEdit; }
    HCalendarWidget *calendar() const { return m_calendar; }
    TabWidget *tabs() const { return m_tabs; }

    // Event-type and dispose rows of a stored history entry's codes.
    static int eventTypeRowOf(int alarmType);
    static int disposeRowOf(int dealType);

signals:
    void currentChanged(int index);
    // The condition travels by non-const reference: a directly connected slot works on the
    // emitter's own object and can change it. Qt cannot queue such an argument, so the receiver
    // needs a direct connection.
    void goSearchLog(SearchEventInfo &condition);

public slots:
    void onClickedSearch();
    void keyFindSlot(bool flag);
    void onSlotUpdateHistory(int index);

private slots:
    void changeTabIndex(int index);
    void onClickedTimeSelect();
    // The argument holds only the chosen moment, not whether the begin or the end edit asked for
    // it, so that has to be known from elsewhere.
    void selectCurrentCalender(const QDateTime &datetime);
    void onSlotClickedRadioButton();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildRunTab();
    QWidget *buildOperateTab();
    void buildTimeBlock();
    void fillLists();
    void resetTimes();
    bool checkTimes();
    void searchAlarms();
    void searchLogs();
    void moveTimeBlockTo(QVBoxLayout *layout, QWidget *anchor);

    Today m_today;
    TabWidget *m_tabs = nullptr;
    QVBoxLayout *m_runLayout = nullptr;
    QVBoxLayout *m_operateLayout = nullptr;
    QRadioButton *m_deviceRadio = nullptr;
    QRadioButton *m_historyRadio = nullptr;
    QRadioButton *m_systemRadio = nullptr;
    QLineEdit *m_keyEdit = nullptr;
    SearchButton *m_keyButton = nullptr;
    QStackedWidget *m_treeStack = nullptr;
    DeviceTree *m_deviceTree = nullptr;
    HistoryWidget *m_history = nullptr;
    QWidget *m_timeBlock = nullptr;
    QDateTimeEdit *m_beginEdit = nullptr;
    QDateTimeEdit *m_endEdit = nullptr;
    LayoutPushButton *m_beginCalendar = nullptr;
    LayoutPushButton *m_endCalendar = nullptr;
    QWidget *m_typeBlock = nullptr;
    QComboBox *m_typeList = nullptr;
    QComboBox *m_disposeList = nullptr;
    QWidget *m_systemBlock = nullptr;
    QComboBox *m_logTypeList = nullptr;
    QPushButton *m_search = nullptr;
    HCalendarWidget *m_calendar = nullptr;
    QObject *m_calendarOwner = nullptr;
};

#endif

// The "Local record" tab of the playback page: one channel from the
// organisation tree, a begin and an end, videos or pictures, "Search" and
// "Save". The search condition goes to the page, which lists the files.
#pragma once

#include <QDateTime>
#include <QVariant>
#include <QWidget>

#include <functional>

class ContentTitleWidget;
class DeviceTree;
class HCalendarWidget;
class PushButton;
class QDateTimeEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class VideoKeepToWidget;
class ViewWidget;

// Keeps no copy of the search being put together: channel, times and kind are read from the child
// widgets when they are asked for.
class LocalVideoWidget : public QWidget
{
    Q_OBJECT
public:
    enum { PictureMode = 1000 };
    using Clock = std::function<QDateTime()>;

    explicit LocalVideoWidget(QWidget *parent = nullptr);

    // 0 with the condition stored; -1 after a message.
    int buildSearchCondition(QVariant &cond);
    // Sends signalShowVideoModel even if videos were already chosen, so listeners always match the
    // reset tab.
    void resetPanel();
    void hideCalendar();
    // 1000 while pictures are chosen, else 0.
    int pictureModeValue() const;
    // Tests give a fixed now.
    void setClock(Clock clock) { m_clock = std::move(clock); }

    // The widgets returned here are children made in the constructor: they are there from the
    // start and go with the tab, so callers must not delete them.
    DeviceTree *orgTree() const { return m_orgTree; }
    QDateTimeEdit *beginEdit() const { return m_beginEdit; }
    QDateTimeEdit *endEdit() const { return m_endEdit; }
    QRadioButton *videoRadio() const { return m_videoRadio; }
    QRadioButton *pictureRadio() const { return m_pictureRadio; }
    QPushButton *searchButton() const { return m_searchButton; }
    PushButton *saveButton() const { return m_saveButton; }
    PushButton *downButton() const { return m_downButton; }
    PushButton *beginCalendarButton() const { return m_beginCalendar; }
    HCalendarWidget *calendar() const { return m_calendar; }
    VideoKeepToWidget *keptClips() const { return m_keepTo; }

signals:
    void onSignalSearchRecord(const QVariant &cond);
    void onSignalSaveRecord();
    void onSignalDownRecord();
    void planviewDoubleClicked(const QString &);
    void currentSelectPlanviewId(int);
    // Sent by a click on the video button and by resetPanel(); signalShowPhotoModel comes from a
    // click on the picture button only.
    void signalShowVideoModel();
    void signalShowPhotoModel();

public slots:
    void onClickSelectDate();
    // Fills the field whose calendar button was pressed last, or the begin field if none was.
    void selectCurrentCalender(const QDateTime &date);
    void onClickSearchRecord();
    void onClickSaveRecord();
    void onClickDownRecord() {}
    void ExpandOrgTree();
    void CollapseOrgTree();
    void ExpandViewList();
    void CollapseViewList();
    void onSlotTreeDoubleClicked(const QModelIndex &) {}
    void onSlotClickedButton();
    // The text passed in is not used; both fields are read instead.
    void onSlotCheckDateTimeValid(const QString &dateTime);
    void onSlotRefreshKeepList();
    void translateLanguage();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    // Without a clock set, the system's local time counts. The constructor has filled the fields
    // before a clock can be given, so a new clock shows in them only after the next resetPanel().
    QDateTime now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }
    void showOrgTree(bool org);

    // 1 stands for the begin field, 0 for the end field.
    int m_calendarTarget = 1;
    ContentTitleWidget *m_orgHeader = nullptr;
    ContentTitleWidget *m_viewHeader = nullptr;
    DeviceTree *m_orgTree = nullptr;
    // Hidden at first, shown in place of the organisation tree by showOrgTree(false).
    ViewWidget *m_viewTree = nullptr;
    HCalendarWidget *m_calendar = nullptr;
    QLabel *m_beginLabel = nullptr;
    QLabel *m_endLabel = nullptr;
    QDateTimeEdit *m_beginEdit = nullptr;
    QDateTimeEdit *m_endEdit = nullptr;
    PushButton *m_beginCalendar = nullptr;
    PushButton *m_endCalendar = nullptr;
    QRadioButton *m_videoRadio = nullptr;
    QRadioButton *m_pictureRadio = nullptr;
    QPushButton *m_searchButton = nullptr;
    PushButton *m_saveButton = nullptr;
    PushButton *m_downButton = nullptr;
    VideoKeepToWidget *m_keepTo = nullptr;
    QWidget *m_orgArea = nullptr;
    Clock m_clock;
};

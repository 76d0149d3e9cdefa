#ifndef DEALWITHTABWIDGET_H
#define DEALWITHTABWIDGET_H

#include "AlarmVideoPort.h"
#include "EventDBInfo.h"

#include <QWidget>

class EventDealwithWidget;
class EventRealvideoWidget;
class EventRecordvideoWidget;
class QPushButton;
class QTabWidget;

// The modal pop-up in which one stored alarm is opened: its handling form,
// its channel live and its recording, one tab each. Only the current tab's
// video runs.
class DealwithTabWidget : public QWidget
{
    Q_OBJECT
public:
    enum Tab { HandleTab = 0, MonitorTab = 1, RecordTab = 2 };

    // Without a port the videos use the program's back-end bridge.
    explicit DealwithTabWidget(QWidget *parent = nullptr, AlarmVideoPort *port = nullptr);

    void setEvent(EventDBInfo *event);
    const EventDBInfo &event() const { return m_event; }

    QTabWidget *tabs() const { return m_tabs; }
    EventDealwithWidget *dealwithWidget() const { return m_dealwith; }
    EventRealvideoWidget *realvideoWidget() const { return m_realvideo; }
    EventRecordvideoWidget *recordvideoWidget() const { return m_recordvideo; }
    QPushButton *fullScreenButton() const { return m_fullScreen; }
    QPushButton *exitButton() const { return m_exit; }
    // The picture the full-screen button shows now.
    QString fullScreenPicture() const { return m_fullScreenPicture; }

public slots:
    void onSlotChangedTabIndex(int index);
    void onExitDealwith();
    void onSlotMaxMinScreenFunc();
    void translateLanguage();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showFullScreenPicture(const QString &picture);

    EventDBInfo m_event;
    QPushButton *m_fullScreen = nullptr;
    QPushButton *m_exit = nullptr;
    QTabWidget *m_tabs = nullptr;
    EventDealwithWidget *m_dealwith = nullptr;
    EventRealvideoWidget *m_realvideo = nullptr;
    EventRecordvideoWidget *m_recordvideo = nullptr;
    QString m_fullScreenPicture;
};

#endif

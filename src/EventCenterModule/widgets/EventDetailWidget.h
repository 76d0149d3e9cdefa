/*
 * Declares a pane that holds its own copy of one event record beside the widgets for its fields.
 * Outside code hands events in through displayEvent and onEventChanged and reads the held record
 * back through current(). The four action buttons sit in one array indexed by the Action enum, and
 * signalTurntoHandlePage carries an event out to whoever opens the handling page. The store is a
 * plain pointer set from outside, so it has to outlive its use here.
 */
#ifndef EVENTDETAILWIDGET_H
#define EVENTDETAILWIDGET_H

#include "EventDBInfo.h"

#include <QWidget>

#include <memory>

class AlarmVideoPort;
class EventPlayWidget;
class EventStorePort;
class EventVideoControl;
class QLabel;
class QPushButton;
class QTextEdit;

// The selected event: type, time, channel, level icon, favourite star,
// picture and description, with "update", "handle", "mark" and "ignore".
// The picture pane also plays, snaps and downloads the alarm's recording.
class EventDetailWidget : public QWidget
{
    Q_OBJECT
public:
    // The values index m_actions, and ActionCount sizes that array. A new action goes before
    // ActionCount, which is not itself a valid argument for actionButton().
    enum Action { UpdateAction, HandleAction, MarkAction, IgnoreAction, ActionCount };
    static constexpr int MaxDescription = 512;

    // Without a video port the pane's video uses the program's back-end bridge.
    explicit EventDetailWidget(QWidget *parent = nullptr, AlarmVideoPort *video = nullptr);
    // Defined out of line because m_ownVideoPort is a unique_ptr to a type that is only forward
    // declared here; deleting it needs the complete type.
    ~EventDetailWidget() override;

    void setStore(EventStorePort *store) { m_store = store; }
    void displayEvent(const EventDBInfo &event);
    void onEventChanged(const EventDBInfo &event);
    void removeDeviceEvents(int deviceId, bool remove);
    const EventDBInfo &current() const { return m_current; }
    // An empty alarm time string means that no event is held, so a record without a time counts as
    // none.
    bool hasEvent() const { return m_current.alarmTime[0] != '\0'; }

    QPushButton *actionButton(Action a) const { return m_actions[a]; }
    QPushButton *favoriteButton() const { return m_favorite; }
    EventPlayWidget *playWidget() const { return m_play; }
    EventVideoControl *videoControl() const { return m_video; }
    QTextEdit *description() const { return m_description; }
    QString typeText() const;
    QString timeText() const;
    QString picturePath() const { return m_picturePath; }
    void translateLanguage();

signals:
    void signalTurntoHandlePage(const EventDBInfo &event, bool showPop);

public slots:
    void onSlotHandleDisconnect(int deviceId);

private slots:
    void onClickedFavoriteEvent(bool checked);
    void resetFieldInformation();
    void onSlotCheckTextLength();
    void onSlotEventUpdate();
    void onSlotEventHandle();
    void onSlotEventMark();
    void onSlotEventIgnore();

private:
    void showFavorite();
    void showPicture(const QString &file);
    void stopEventVideo();

    EventDBInfo m_current;
    EventStorePort *m_store = nullptr;
    QLabel *m_title = nullptr;
    QPushButton *m_favorite = nullptr;
    QLabel *m_captions[3] = {};
    QLabel *m_type = nullptr;
    QLabel *m_time = nullptr;
    QLabel *m_channel = nullptr;
    QLabel *m_levelIcon = nullptr;
    std::unique_ptr<AlarmVideoPort> m_ownVideoPort;
    EventPlayWidget *m_play = nullptr;
    EventVideoControl *m_video = nullptr;
    QString m_picturePath;
    QLabel *m_descriptionCaption = nullptr;
    QTextEdit *m_description = nullptr;
    QPushButton *m_actions[ActionCount] = {};
};

#endif

#ifndef EVENTDEALWITHWIDGET_H
#define EVENTDEALWITHWIDGET_H

#include "EventDBInfo.h"

#include <QWidget>

class EventStorePort;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class ShownPicture;

// The "Handle" tab of the alarm pop-up: one stored alarm with its picture,
// who handled it, a contact, an opinion and the dispose status; "Update"
// raises its level.
class EventDealwithWidget : public QWidget
{
    Q_OBJECT
public:
    // Dispose results as stored in dealResult.
    enum Dispose { NotReceipt = 0, AlarmReceipt = 100, Disposed = 1001, Ignored = 1002 };
    static constexpr int HandledState = 100;
    static constexpr int TopLevel = 4;

    // Receipt and disposal name who did it; ignoring does not.
    static bool needsPerson(int dispose);

    explicit EventDealwithWidget(QWidget *parent = nullptr);

    // Where the handling is written; the alarm store unless set.
    void setStore(EventStorePort *store) { m_store = store; }
    void setEvent(EventDBInfo *event);
    const EventDBInfo &event() const { return m_event; }

    // The dispose result the radio buttons show.
    int checkedDispose() const;
    QRadioButton *disposeButton(int dispose) const;
    QLineEdit *personEdit() const { return m_person; }
    QLineEdit *contactEdit() const { return m_contact; }
    QPlainTextEdit *opinionEdit() const { return m_opinion; }
    QLabel *deviceValue() const { return m_device; }
    QLabel *channelValue() const { return m_channel; }
    QLabel *timeValue() const { return m_time; }
    QLabel *typeValue() const { return m_type; }
    QLabel *detailsValue() const { return m_details; }
    QLabel *pictureLabel() const { return m_picture; }
    ShownPicture *pictureLoad() const { return m_shownPicture; }
    QPushButton *updateButton() const { return m_update; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    void closeMe();

public slots:
    void onClickedUpdate();
    void onClickedDealwith();
    void onClickedCancel();
    void translateLanguage();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EventStorePort *store() const;
    QLabel *caption(int minWidth = 60);

    EventDBInfo m_event;
    EventStorePort *m_store = nullptr;
    QLabel *m_captions[9] = {};
    QLabel *m_channel = nullptr;
    QLabel *m_device = nullptr;
    QLabel *m_time = nullptr;
    QLabel *m_type = nullptr;
    QLabel *m_picture = nullptr;
    ShownPicture *m_shownPicture = nullptr;
    QLabel *m_details = nullptr;
    QLineEdit *m_person = nullptr;
    QLineEdit *m_contact = nullptr;
    QRadioButton *m_dispose[4] = {};
    QButtonGroup *m_disposeGroup = nullptr;
    QPlainTextEdit *m_opinion = nullptr;
    QPushButton *m_update = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    int m_captionCount = 0;
};

#endif

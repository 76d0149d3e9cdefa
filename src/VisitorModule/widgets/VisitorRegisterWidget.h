#ifndef VISITORREGISTERWIDGET_H
#define VISITORREGISTERWIDGET_H

#include "MessageDispatcher.h"
#include "SqlVisitorDatabase.h"
#include "VisitorDeskFlow.h"

#include <QWidget>

#include <memory>
#include <optional>

class AccessOperatorWidget;
class MatchResultWidget;
class NoticeView;
class PersonLibraryPort;
class QLabel;
class QTimer;
class VisitorCaptureWidget;
class VisitorDeskPort;
class VisitorRegisterListWidget;

// What the registration page works with; unset parts come from the
// program: the bridge, the wall clock, the settings.
struct VisitorDeskParts
{
    PersonLibraryPort *features = nullptr;
    VisitorDeskPort *desk = nullptr;
    VisitorDeskFlow::Clock clock;
    int sysLayout = -1;
    int passTip = -1;
};

// The registration page of the visitor desk: face captures of the entrance
// camera are shown and matched against the face library, the person found
// is shown with the pass tip, the visit recorded and the door released; the
// operator's manual passes and refusals are recorded as visits too.
// Only with system/syslayout 1 does it listen to alarms; with 0 it ignores
// captures and answers alike.
class VisitorRegisterWidget : public QWidget, public MessageDispatcher
{
    Q_OBJECT
public:
    enum { DeskLayout = 1 };

    using Parts = VisitorDeskParts;

    explicit VisitorRegisterWidget(QWidget *parent = nullptr);
    VisitorRegisterWidget(QWidget *parent, const Parts &parts);
    ~VisitorRegisterWidget() override;

    void dispatchMessage(void *notice) override;
    void translateLanguage();

    VisitorRegisterListWidget *captureList() const { return m_list; }
    VisitorCaptureWidget *capturePanel() const { return m_capture; }
    MatchResultWidget *matchPanel() const { return m_match; }
    AccessOperatorWidget *decisionButtons() const { return m_buttons; }
    // What went wrong last (a visit not recorded, no door to open); empty when all went well.
    QString statusText() const;
    VisitorDeskFlow &flow() { return *m_flow; }
    // Runs until the next door output is due to go off.
    const QTimer *doorTimer() const { return m_doorTimer; }

public slots:
    void receiveSignalSlot(const NoticeView &view);
    void passSlot(const ManualPass &pass);
    void refuseSlot(const QString &reason);
    void TurnOff();

private:
    void showCapture(const QString &picturePath, const QString &timeText);
    void showMatch(const VisitorDeskFlow::Match &match);
    void clearMatch();
    void setStatus(const QString &text);
    void scheduleDoor();
    // The visitor a decision was opened for; the one shown now without one.
    VisitorDeskFlow::Visitor decidedOn(std::optional<VisitorDeskFlow::Visitor> &openedFor) const;

    std::unique_ptr<PersonLibraryPort> m_ownFeatures;
    std::unique_ptr<VisitorDeskPort> m_ownDesk;
    int m_layout = 0;
    VisitorRegisterListWidget *m_list = nullptr;
    VisitorCaptureWidget *m_capture = nullptr;
    MatchResultWidget *m_match = nullptr;
    AccessOperatorWidget *m_buttons = nullptr;
    QLabel *m_status = nullptr;
    QTimer *m_doorTimer = nullptr;
    SqlVisitorDatabase m_store;
    std::unique_ptr<VisitorDeskFlow> m_flow;
    // Whom each dialog decides on: the visitor shown when it opened.
    std::optional<VisitorDeskFlow::Visitor> m_passFor;
    std::optional<VisitorDeskFlow::Visitor> m_refuseFor;
};

#endif

/*
 * Runs the registration page by joining its panels to a VisitorDeskFlow, which does the matching,
 * recording and door work. An alarm enters through dispatchMessage, is listed and goes to the
 * flow, which calls back showCapture. An answer comes later through receiveSignalSlot and is drawn
 * by showMatch. The operator's decisions take their own path through passSlot and refuseSlot.
 * Paths that may have opened a door end in scheduleDoor, which keeps one timer set for the next
 * closing.
 */
#include "VisitorRegisterWidget.h"

#include "AccessOperatorWidget.h"
#include "AlarmNoticeView.h"
#include "NoticeView.h"
#include "PageScrollArea.h"
#include "VisitorAnswers.h"
#include "CCommonPersonLibrary.h"
#include "CCommonVisitorDesk.h"
#include "DEVICENOTICE.h"
#include "GlobalDataCenter.h"
#include "MatchResultWidget.h"
#include "MessageCenter.h"
#include "VisitorCaptureWidget.h"
#include "VisitorRegisterListWidget.h"

#include <QDateTime>
#include <QLabel>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const int kHiddenButtons = 1;

bool isFaceCapture(int alarmType)
{
    return alarmType == AlarmType::FaceDetect || alarmType == AlarmType::FaceCapture
        || alarmType == AlarmType::FaceCompare;
}

// Adding a panel makes the splitter its parent, which is why the constructor can create the panels
// without one.
QSplitter *splitter(Qt::Orientation orientation, QWidget *first, QWidget *second, int stretchFirst,
                    int stretchSecond)
{
    auto *s = new QSplitter(orientation);
    s->setHandleWidth(1);
    s->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: #dce4eb }"));
    s->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    s->addWidget(first);
    s->addWidget(second);
    s->setStretchFactor(0, stretchFirst);
    s->setStretchFactor(1, stretchSecond);
    return s;
}

} // namespace

// Default parts mean null ports, an empty clock and settings of -1, so everything is taken from
// the program.
VisitorRegisterWidget::VisitorRegisterWidget(QWidget *parent) : VisitorRegisterWidget(parent, Parts()) {}

VisitorRegisterWidget::VisitorRegisterWidget(QWidget *parent, const Parts &parts) : QWidget(parent)
{
    PersonLibraryPort *features = parts.features;
    // A port passed in stays the caller's and must outlive this page; one made here is held by
    // m_ownFeatures or m_ownDesk. Those members and m_store are declared before m_flow, so the
    // flow, built on references to them, is destroyed first. Keep that order.
    if (!features) {
        m_ownFeatures.reset(new CCommonPersonLibrary);
        features = m_ownFeatures.get();
    }
    VisitorDeskPort *desk = parts.desk;
    if (!desk) {
        m_ownDesk.reset(new CCommonVisitorDesk);
        desk = m_ownDesk.get();
    }
    const VisitorDeskFlow::Clock clock =
        parts.clock ? parts.clock : VisitorDeskFlow::Clock([] { return QDateTime::currentMSecsSinceEpoch(); });
    // Zero is a real setting, so only a negative value falls back to the program's: sysLayout 0
    // passed in stays 0 even when the settings say 1.
    m_layout = parts.sysLayout >= 0 ? parts.sysLayout : GlobalDataCenter::instance()->getSysLayout();
    const int passTip = parts.passTip >= 0 ? parts.passTip : GlobalDataCenter::instance()->getPassTip();
    m_flow.reset(new VisitorDeskFlow(*features, *desk, m_store, clock));
    // The callback may hold this because the page owns the flow.
    m_flow->setCaptureShown(
        [this](const QString &picturePath, const QString &timeText) { showCapture(picturePath, timeText); });

    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("background-color:white;"));
    m_list = new VisitorRegisterListWidget;
    m_list->resize(232, 300);
    m_capture = new VisitorCaptureWidget;
    // 400 wide, its own built width, rather than 430: at the client's own
    // 1220 x 768 the 30 px it gives up are what the match panel beside it
    // lacked (its memo box was cut off); its 300 px picture keeps its margins.
    m_capture->setFixedWidth(400);
    m_capture->setCaptureInfo(QString(), QString());
    m_match = new MatchResultWidget(passTip);
    m_buttons = new AccessOperatorWidget;
    m_buttons->setFixedHeight(150);
    // Any value but 1 shows the buttons.
    m_buttons->setVisible(passTip != kHiddenButtons);
    m_status = new QLabel;
    m_status->setStyleSheet(QStringLiteral("color:#d03030;"));
    m_status->hide();
    QSplitter *a = splitter(Qt::Horizontal, m_capture, m_match, 1, 4);
    QSplitter *b = splitter(Qt::Vertical, a, m_buttons, 5, 1);
    QSplitter *c = splitter(Qt::Horizontal, m_list, b, 1, 5);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(5);
    // The panels' sizes need about 1220 px; in a narrower window (1024 x 768
    // in these layouts) the page scrolls to them rather than cutting them off.
    column->addWidget(new PageScrollArea(c));
    column->addWidget(m_status);

    // Single shot: scheduleDoor works out a new delay after each closing instead of repeating a
    // fixed one.
    m_doorTimer = new QTimer(this);
    m_doorTimer->setSingleShot(true);
    connect(m_doorTimer, &QTimer::timeout, this, &VisitorRegisterWidget::TurnOff);
    // Only layout 1 registers for alarms. The answers below are connected in every layout, so
    // receiveSignalSlot has to check for 0 itself.
    if (m_layout == DeskLayout)
        MessageCenter::instance()->addListener(this);
    connect(VisitorAnswers::instance(), &VisitorAnswers::answered, this, &VisitorRegisterWidget::receiveSignalSlot);
    // Remembered on opening because another capture may replace the shown visitor before the
    // operator confirms; the decision must still go to the person it was opened for.
    connect(m_buttons, &AccessOperatorWidget::passOpenedSignal, this, [this] { m_passFor = m_flow->shownVisitor(); });
    connect(m_buttons, &AccessOperatorWidget::refuseOpenedSignal, this,
            [this] { m_refuseFor = m_flow->shownVisitor(); });
    connect(m_buttons, &AccessOperatorWidget::passSignal, this, &VisitorRegisterWidget::passSlot);
    connect(m_buttons, &AccessOperatorWidget::refuseSignal, this, &VisitorRegisterWidget::refuseSlot);
    translateLanguage();
}

// The listener leaves the message centre by itself.
VisitorRegisterWidget::~VisitorRegisterWidget() = default;

void VisitorRegisterWidget::translateLanguage()
{
    m_capture->translateLanguage();
    m_match->translateLanguage();
    m_buttons->translateLanguage();
}

// The notice must point to a DEVICENOTICE, as the cast cannot check it. Null, layout 0 and alarms
// other than the three face types are dropped before anything is listed.
void VisitorRegisterWidget::dispatchMessage(void *notice)
{
    if (m_layout == 0 || !notice)
        return;
    const AlarmNoticeView alarm(*static_cast<DEVICENOTICE *>(notice));
    if (!isFaceCapture(alarm.alarmType()))
        return;
    const QString time = VisitorDeskFlow::captureTimeText(alarm.timeText(), m_flow->now());
    const QString picture = alarm.picturePath();
    m_list->addCaptureFile(time, picture);
    // The capture panel and the match result show one capture, the last one
    // sent for matching (showCapture), with its verdict; every other capture
    // is only listed.
    m_flow->capture(alarm.deviceId(), picture, time);
}

void VisitorRegisterWidget::showCapture(const QString &picturePath, const QString &timeText)
{
    m_capture->setCaptureInfo(timeText, tr("Go out"));
    m_capture->setCaptureFile(picturePath);
    // Removes the previous person and tip, so an old verdict never stands beside the new picture
    // while its answer is awaited.
    clearMatch();
}

void VisitorRegisterWidget::clearMatch()
{
    m_match->showDefaultPhoto();
    m_match->clearPerson();
    m_match->setPassTip(QString());
}

void VisitorRegisterWidget::receiveSignalSlot(const NoticeView &view)
{
    if (m_layout == 0)
        return;
    const VisitorDeskFlow::Match match = m_flow->answer(view);
    // An ignored answer leaves the panels, the status line and the door timer as they are.
    if (match.verdict != VisitorDeskFlow::Ignored)
        showMatch(match);
}

// Without a person, the panel is cleared, a tip tells NoCandidate from the other verdicts, and the
// door timer is left alone. With one, the person is shown, and a failed recording is reported
// without stopping the rest.
void VisitorRegisterWidget::showMatch(const VisitorDeskFlow::Match &match)
{
    // Cleared first, so a message from an earlier visitor goes away and the one set below remains.
    setStatus(QString());
    if (!match.person) {
        clearMatch();
        m_match->setPassTip(match.verdict == VisitorDeskFlow::NoCandidate ? tr("No pass,please manually release!")
                                                                          : tr("No record was found!"));
        return;
    }
    m_match->setPerson(*match.person);
    m_match->setSimilarityText(tr("similarity:%%1").arg(match.similarity));
    m_match->setRegisteredPicture(QString::fromUtf8(match.person->picturePath));
    // The verdict changes only the tip here; any release was settled in the flow before this is
    // called.
    if (match.verdict == VisitorDeskFlow::BlackListed)
        m_match->setPassTip(tr("BLACK!"));
    else
        m_match->setPassTip(tr("Audit through, please release!"));
    if (!match.recorded)
        setStatus(tr("The visit could not be recorded."));
    // Opens nothing itself: it sets the timer for whatever closing the flow now has pending.
    scheduleDoor();
}

VisitorDeskFlow::Visitor VisitorRegisterWidget::decidedOn(std::optional<VisitorDeskFlow::Visitor> &openedFor) const
{
    const VisitorDeskFlow::Visitor visitor = openedFor ? *openedFor : m_flow->shownVisitor();
    // Used once: left in place, it would tie a later decision to this visitor. A second call for
    // the same decision could therefore return someone else, so callers keep the result.
    openedFor.reset();
    return visitor;
}

// The visit is recorded before the door is tried, so a pass is logged even when no door can be
// opened. If both fail, only the door message is shown.
void VisitorRegisterWidget::passSlot(const ManualPass &pass)
{
    const VisitorDeskFlow::Visitor visitor = decidedOn(m_passFor);
    const bool recorded = m_flow->recordManualPass(visitor, pass);
    if (!m_flow->manualRelease(visitor)) {
        setStatus(tr("No door to open: no door device is set and no capture is shown."));
        return;
    }
    setStatus(recorded ? QString() : tr("The visit could not be recorded."));
    scheduleDoor();
}

void VisitorRegisterWidget::refuseSlot(const QString &reason)
{
    setStatus(m_flow->recordRefusal(decidedOn(m_refuseFor), reason) ? QString()
                                                                    : tr("The visit could not be recorded."));
}

// Closes what is due, then sets the timer again for a door still open, or stops it when none is
// left.
void VisitorRegisterWidget::TurnOff()
{
    m_flow->door().closeDue(m_flow->now());
    scheduleDoor();
}

void VisitorRegisterWidget::scheduleDoor()
{
    const qint64 next = m_flow->door().nextCloseMs();
    // A negative time means that no closing is pending.
    if (next < 0)
        m_doorTimer->stop();
    else
        m_doorTimer->start(int(qBound<qint64>(0, next - m_flow->now(), DoorRelease::OpenMs)));
}

void VisitorRegisterWidget::setStatus(const QString &text)
{
    m_status->setText(text);
    // An empty text hides the line, so it takes no room in the column.
    m_status->setVisible(!text.isEmpty());
}

QString VisitorRegisterWidget::statusText() const
{
    return m_status->text();
}

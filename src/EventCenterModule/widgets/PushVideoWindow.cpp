/*
 * Shows an alarm in a frameless window: the video area on the left, the details on the right, a
 * blue band on top. Each alarm goes through showPlanAlarm, which brings the window to the front,
 * hands the alarm to the flow and copies the details the flow returns into the panel. The flow
 * works on a monitor port, either the one passed in or one built round a live video panel. A
 * separate path ties the window to an owner window, so that the window manager keeps it above.
 */
#include "PushVideoWindow.h"

#include "AlarmTypeCatalogue.h"
#include "EventPlanLookup.h"
#include "GlobalDataCenter.h"
#include "PageRegistry.h"
#include "PushButton.h"
#include "PushDetails.h"
#include "RealTimeMonitorPush.h"
#include "VideoPanel.h"
#include "WidgetTools.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWindow>

// The event-plan store is fetched from the registry inside each call, not once here, so a store
// registered later is still found. With no store, plan answers false and linkChannels answers -1.
PushPlanFlow::Lookup PushVideoWindow::defaultLookup()
{
    PushPlanFlow::Lookup l;
    l.plan = [](EventPlanRecord &plan) {
        const EventPlanLookup *plans = PageRegistry::instance().eventPlanLookup();
        return plans && plans->plan(plan);
    };
    l.linkChannels = [](int planId, QList<EPLinkChannelRecord> &out) {
        const EventPlanLookup *plans = PageRegistry::instance().eventPlanLookup();
        return plans ? plans->linkChannels(planId, out) : -1;
    };
    l.typeName = &AlarmTypeCatalogue::name;
    l.playProfile = [] { return GlobalDataCenter::instance()->getPlayProfile(); };
    return l;
}

PushVideoWindow::PushVideoWindow(QWidget *parent, PushPlanFlow::Lookup lookup, std::unique_ptr<PushMonitorPort> monitor)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setFixedSize(1080, 700);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *band = new QLabel(this);
    band->setFixedHeight(40);
    band->setStyleSheet(QStringLiteral("QLabel{ background-color:#0782ed; }"));
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->setContentsMargins(6, 0, 6, 6);
    m_details = new PushDetails(this);
    // A port passed in means no video panel is built: m_monitor stays null and a stretch fills its
    // place, which keeps the details on the right.
    if (monitor) {
        m_port = std::move(monitor);
        row->addStretch();
    } else {
        m_monitor = PageRegistry::instance().videoPanel()(this);
        m_monitor->setStyleSheet(QStringLiteral("QWidget{background-color:#585858}"));
        m_monitor->setWindowBarEnabled(false);
        m_monitor->resetSplitWnd(9);
        m_monitor->hideMenuAndControlBar();
        connect(this, &PushVideoWindow::signalPvPlay, m_monitor, &VideoPanel::signalPvplay);
        m_port = std::make_unique<RealTimeMonitorPush>(m_monitor);
        row->addWidget(m_monitor);
    }
    row->addWidget(m_details);
    layout->addWidget(band);
    layout->addLayout(row);
    // The flow is built on *m_port, so the port must exist by now, whichever branch made it.
    m_flow = std::make_unique<PushPlanFlow>(*m_port, std::move(lookup));

    auto *close = new PushButton(this);
    close->setPicName(QStringLiteral(":/sysButton/close"));
    close->setToolTip(tr("Close"));
    close->move(1024 - close->width(), 0);
    connect(close, &PushButton::clicked, this, &PushVideoWindow::closeClicked);
    WidgetTools::MoveToScreenCentre(this);
}

PushVideoWindow::~PushVideoWindow()
{
    // The flow talks to the panel: it goes first.
    m_flow.reset();
    // The panel is a child widget and is deleted later, in QWidget's destructor, so it still
    // exists while the port goes.
    m_port.reset();
}

// Watches one owner at a time: the filter leaves the old window before the new one gets it, and
// null ends the watch. The direct call at the end serves an owner that already has its native
// window, for which no Show event may follow.
void PushVideoWindow::keepAbove(QWidget *window)
{
    if (m_owner)
        m_owner->removeEventFilter(this);
    m_owner = window;
    if (m_owner)
        m_owner->installEventFilter(this);
    stayAboveOwner();
}

// Only observes the owner; the event is passed on and not consumed.
bool PushVideoWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The owner's window exists once it is shown (it may be made again); the
    // window manager knows it once it is mapped, after this event.
    if (watched == m_owner && event->type() == QEvent::Show)
        QMetaObject::invokeMethod(this, &PushVideoWindow::stayAboveOwner, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void PushVideoWindow::stayAboveOwner()
{
    QWindow *owner = m_owner ? m_owner->windowHandle() : nullptr;
    if (!owner)
        return;
    if (!windowHandle())
        create();
    // Without this return every alarm would hide and show a visible pop-up again, since
    // showPlanAlarm calls this method each time.
    if (windowHandle()->transientParent() == owner)
        return;
    // Transient for the owner, the pop-up is kept above it by the window
    // manager. The window system learns it when the pop-up is shown: a
    // pop-up shown before its owner's window existed (an alarm during the
    // login) is shown again.
    windowHandle()->setTransientParent(owner);
    if (isVisible()) {
        hide();
        show();
    }
}

void PushVideoWindow::showPlanAlarm(int planId, const QString &timeText, int alarmType, const QString &channelName)
{
    stayAboveOwner();
    if (!isVisible())
        show();
    // Brings back a minimised window, which still counts as visible in the test above.
    showNormal();
    // Every alarm comes to the front, also when the operator has since
    // clicked another window: an alarm hidden behind the main window is missed.
    raise();
    activateWindow();
    // The flow decides how much of the panel changes: channel and time, everything, or, for other
    // kinds, nothing.
    const PushPlanFlow::Details d = m_flow->showPlanAlarm(planId, timeText, alarmType, channelName);
    if (d.kind == PushPlanFlow::Details::ChannelAndTime)
        m_details->setChannelAndTime(d.channel, d.time);
    else if (d.kind == PushPlanFlow::Details::Everything)
        m_details->setDetails(d.planName, d.time, {d.channel}, d.description, d.typeName);
}

// Ends the flow before the window closes. close() only hides the window here, so the same instance
// can show the next alarm.
void PushVideoWindow::closeClicked()
{
    m_flow->close();
    close();
}

// The window has no frame to drag, so it is moved by hand. The offset is the cursor's place within
// the window: cursor at (500, 300) and window at (420, 250) give (80, 50), and a move to (510,
// 300) then puts the window at (430, 250).
void PushVideoWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragOffset = event->globalPos() - pos();
    }
}

void PushVideoWindow::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = false;
}

void PushVideoWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        move(event->globalPos() - m_dragOffset);
}

void PushVideoWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QColor(208, 208, 208));
    painter.setBrush(QColor(208, 208, 208));
    painter.drawRect(rect());
    painter.drawPixmap(0, 0, QPixmap(QStringLiteral(":/toolWidget/center")));
}

// Centres again at each show, so a place the operator dragged it to does not outlast hiding.
void PushVideoWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    WidgetTools::MoveToScreenCentre(this);
}

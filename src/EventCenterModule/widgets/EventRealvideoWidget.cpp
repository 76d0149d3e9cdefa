/*
 * Shows a device channel's live picture in a surface and reacts to the back end's answers. The
 * copied record supplies device and channel, play and stop send them to the port with the
 * surface's handle, and the port's answered signal comes back to one slot that repaints, reports
 * the end or stops the picture.
 */
#include "EventRealvideoWidget.h"

#include "AlarmNoticeView.h"
#include "AlarmVideoSurface.h"
#include "CCommonAlarmVideoPort.h"
#include "LiveNoticeView.h"
#include "VideoSurfaceRegistry.h"

#include <QCloseEvent>

EventRealvideoWidget::EventRealvideoWidget(QWidget *parent, AlarmVideoPort *port) : QWidget(parent)
{
    if (!port) {
        m_ownPort = std::make_unique<CCommonAlarmVideoPort>();
        port = m_ownPort.get();
    }
    m_port = port;
    m_surface = AlarmVideoSurface::addTo(this, nullptr, &m_handle);
    connect(m_port, &AlarmVideoPort::answered, this, &EventRealvideoWidget::onSlotReceiveMessage);
}

EventRealvideoWidget::~EventRealvideoWidget()
{
    VideoSurfaceRegistry::instance().unregisterSurface(m_handle);
}

void EventRealvideoWidget::setEvent(EventDBInfo *event)
{
    if (event)
        m_event = *event;
}

void EventRealvideoWidget::playChannel(int deviceId, int channel)
{
    m_event.dev = deviceId;
    m_event.chan = channel;
    onClickedPlay();
}

void EventRealvideoWidget::onClickedPlay()
{
    if (m_event.chan > 0 && m_handle > 0)
        m_port->startLive(m_handle, m_event.dev, m_event.chan);
}

void EventRealvideoWidget::onClickedStop()
{
    // A handle of 0 or below means there is no surface to address, so the stop ends before
    // reaching the port.
    if (m_handle <= 0)
        return;
    m_port->stopLive(m_handle, m_event.dev, m_event.chan);
    m_surface->update();
    update();
}

void EventRealvideoWidget::onClickedPause() {}

void EventRealvideoWidget::onSlotCloseMe()
{
    // Hiding does not raise a close event, so the stop made in closeEvent has to be requested here
    // as well.
    onClickedStop();
    hide();
}

void EventRealvideoWidget::closeEvent(QCloseEvent *event)
{
    onClickedStop();
    QWidget::closeEvent(event);
}

void EventRealvideoWidget::onSlotReceiveMessage(const NoticeView &answer)
{
    const LiveNoticeView view = answer.as<LiveNoticeView>();
    const int code = view.code();
    const bool mine = view.windowHandle() == m_handle;
    bool numeric = false;
    const int device = view.deviceId(&numeric);
    // The alarm view is read only for a device alarm, because && stops at the first false term.
    // The numeric check keeps an id that could not be parsed from matching m_event.dev by chance.
    const bool deviceLost = code == LogicCode::DeviceAlarm && answer.as<AlarmNoticeView>().isDeviceOffline()
                            && view.succeeded() && numeric && device == m_event.dev;

    if (code == LogicCode::StartRealPlay) {
        m_surface->update();
    } else if (code == LogicCode::StopRealPlay && mine) {
        m_surface->update();
        update();
        emit signalClosePlayingOk();
    } else if (deviceLost) {
        onClickedStop();
    }
}

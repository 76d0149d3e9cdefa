/*
 * Registers the widget as a render surface for its whole life, paints a still or a plain colour,
 * and turns left-button drags and the wheel into gestures. A press stores the anchor that move and
 * release work from. When digital zoom is on it takes the drag, and DigitalZoom's rectangles leave
 * through report(); otherwise 3D positioning draws a band and emits an offset and zoom on release.
 * The overlay shows the band in both cases.
 */
#include "PlayVideoWidget.h"

#include "LiveBridge.h"
#include "Ptz3dPosition.h"
#include "SurfaceOverlay.h"
#include "VideoSurfaceRegistry.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor kEmpty("#606060");
const QColor kZoomBand(0, 255, 0);
const QColor kPositionBand(0x28, 0xFF, 0x00);
}

PlayVideoWidget::PlayVideoWidget(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    // The surface covers itself whole (picture, still or empty colour), so
    // the window's style-sheet background is never painted beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_handle = VideoSurfaceRegistry::instance().registerSurface(this);
    m_overlay = new SurfaceOverlay(this);
    m_zoom.setAreaSize(size());
}

PlayVideoWidget::~PlayVideoWidget()
{
    // The registry must not keep a handle to a destroyed widget.
    VideoSurfaceRegistry::instance().unregisterSurface(m_handle);
}

void PlayVideoWidget::setZoomMode(bool on)
{
    m_zoom.setOn(on);
    m_overlay->hideBand();
}

// An empty path, a missing file or one that fails to load ends in plain grey, not in the previous
// picture.
void PlayVideoWidget::setBackgroundImage(const QString &path)
{
    if (!path.isEmpty() && QFileInfo::exists(path) && m_background.load(path)) {
        update();
        return;
    }
    // A pixmap with a zero side is null, so at least 1x1 is made; paintEvent() stretches it.
    m_background = QPixmap(qMax(1, width()), qMax(1, height()));
    m_background.fill(kEmpty);
    update();
}

void PlayVideoWidget::onSlotPauseScreenShot(bool capture)
{
    if (capture) {
        // What the surface shows now, video included, becomes the still.
        m_background = grab();
    } else {
        m_background = QPixmap(qMax(1, width()), qMax(1, height()));
        m_background.fill(kEmpty);
    }
    update();
}

void PlayVideoWidget::setPtz3dMode(bool on)
{
    // The flag changes only while video is on; without video a call can at most reset the cursor.
    if (m_videoOn) {
        m_ptz3d = on;
        if (!on) {
            m_overlay->hideBand();
            setCursor(Qt::ArrowCursor);
        }
        update();
        return;
    }
    if (!on)
        setCursor(Qt::ArrowCursor);
}

void PlayVideoWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_ptz3d) {
        // With video on nothing is painted here, so the still does not cover the rendered picture.
        if (!m_videoOn)
            p.fillRect(rect(), kEmpty);
        return;
    }
    if (!m_background.isNull())
        p.drawPixmap(rect(), m_background.scaled(size(), Qt::IgnoreAspectRatio,
                                                 Qt::SmoothTransformation));
    else
        p.fillRect(rect(), kEmpty);
}

void PlayVideoWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_press = event->pos();
    m_current = m_press;
    m_pressed = true;
    m_overlay->hideBand();
    // The area must match the present size before the press point is handed over.
    m_zoom.setAreaSize(size());
    m_zoom.press(m_press);
    if (m_zoom.isOn() && m_zoom.isZoomed())
        setCursor(Qt::ClosedHandCursor);
}

void PlayVideoWidget::mouseMoveEvent(QMouseEvent *event)
{
    m_current = event->pos();
    if ((event->buttons() & Qt::LeftButton) && m_pressed) {
        if (m_zoom.isOn()) {
            // The result may carry a band to draw, a rectangle to report, or neither, so both are
            // checked.
            const DigitalZoom::MoveResult r = m_zoom.move(m_current);
            if (r.band)
                m_overlay->showBand(*r.band, kZoomBand, 4);
            if (r.report)
                report(*r.report);
        } else if (m_ptz3d && m_videoOn) {
            const QPoint c = m_zoom.clampPoint(m_current);
            // normalized() allows dragging up or left from the press point.
            m_overlay->showBand(QRect(m_press, c).normalized(), kPositionBand, 2);
        }
    }
    QWidget::mouseMoveEvent(event);
}

void PlayVideoWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_current = event->pos();
        m_pressed = false;
        // Only a drag in an unzoomed picture ends in a selection; once zoomed, rectangles are
        // reported during the move and the release just restores the cursor.
        if (m_zoom.isOn() && m_videoOn && !m_zoom.isZoomed()) {
            m_overlay->hideBand();
            const DigitalZoom::Release r = m_zoom.release(m_current, m_videoOn);
            if (r == DigitalZoom::Release::Accepted)
                report(m_zoom.zoomRect());
            else if (r == DigitalZoom::Release::TooSmall)
                LiveBridge::instance()->showMessage(QStringLiteral("Selceted zone is too small."),
                                                    LiveBridge::Ok);
            setCursor(Qt::ArrowCursor);
        } else if (m_ptz3d) {
            m_overlay->hideBand();
            // There is no minimum distance, so a plain click also emits a position.
            const Ptz3dResult r = Ptz3dPosition::compute(m_press, m_current, rect());
            emit Rect3dSit(m_channel, QPoint(r.x, r.y), r.zoom);
        }
        if (m_zoom.isOn())
            setCursor(Qt::ArrowCursor);
    }
    QWidget::mouseReleaseEvent(event);
}

void PlayVideoWidget::wheelEvent(QWheelEvent *event)
{
    if (!m_zoom.isOn()) {
        QWidget::wheelEvent(event);
        return;
    }
    m_zoom.setAreaSize(size());
    if (const auto r = m_zoom.wheel(event->angleDelta().y()))
        report(*r);
    // Accepted even when nothing was reported, so the parent does not also handle the wheel.
    event->accept();
}

void PlayVideoWidget::enterEvent(QEvent *event)
{
    if (m_ptz3d) {
        const QPixmap pm(QStringLiteral(":/ptz/position"));
        // Without the resource a cross stands in; the picture's hot spot is its centre.
        if (pm.isNull())
            setCursor(Qt::CrossCursor);
        else
            setCursor(QCursor(pm, pm.width() / 2, pm.height() / 2));
    } else {
        setCursor(Qt::ArrowCursor);
    }
    QWidget::enterEvent(event);
}

void PlayVideoWidget::leaveEvent(QEvent *event)
{
    setCursor(Qt::ArrowCursor);
    QWidget::leaveEvent(event);
}

void PlayVideoWidget::resizeEvent(QResizeEvent *event)
{
    m_zoom.setAreaSize(size());
    QWidget::resizeEvent(event);
}

void PlayVideoWidget::report(const QRect &r)
{
    CUS_RECT out;
    out.left = r.left();
    out.top = r.top();
    // QRect::right() and bottom() are inclusive: a rectangle at 0 that is 100 wide gives right =
    // 99.
    out.right = r.right();
    out.bottom = r.bottom();
    emit signalRectMsg(out);
}

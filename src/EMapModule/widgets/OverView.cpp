/*
 * Draws the thumbnail and the view's frame, and turns a drag of the frame into a scroll request.
 * The view reports its position through setViewRect or setViewRectRatio, which move m_frame; the
 * mouse moves the same m_frame, and signalPoint goes out on release. setMapPicture must come
 * before the ratio methods are of use, as these work relative to m_thumbRect. Collapsed, the
 * widget is cut to a mask and paints only its button.
 */
#include "OverView.h"

#include "MapPicture.h"
#include "OverviewGeometry.h"
#include "PushButton.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

OverView::OverView(QWidget *parent)
    : QWidget(parent),
      m_expandPicture(QStringLiteral(":/emap/overview_max")),
      m_maskPicture(QStringLiteral(":/emap/mask"))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_button = new PushButton(this);
    m_button->setPicName(QStringLiteral(":/emap/overview_max"));
    m_button->move(100 - m_expandPicture.width(), 100 - m_button->height());
    connect(m_button, &PushButton::clicked, this, &OverView::switchExpand);
}

void OverView::setMapPicture(const MapPicture &picture)
{
    if (picture.isNull())
        return;
    // Fitted to the widget's size at this call. No paint is asked for here; setViewRect does that.
    m_thumbRect = OverviewGeometry::thumbnailRect(size(), picture.size());
    // Scaled from the smallest copy that still fills it, not the full picture.
    m_thumb = picture.atLeast(m_thumbRect.size())
                  .scaled(m_thumbRect.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void OverView::keepOrTake(double x, double y)
{
    // A negative coordinate keeps the frame's previous one.
    if (x >= 0)
        m_frame.moveLeft(x);
    if (y >= 0)
        m_frame.moveTop(y);
}

void OverView::setViewRect(double x, double y, double w, double h)
{
    m_frame.setSize(QSizeF(w, h));
    keepOrTake(x, y);
    update();
}

void OverView::setViewRectRatio(double fx, double fy, double fw, double fh)
{
    const QRectF f = OverviewGeometry::frameFor(m_thumbRect, fx, fy, fw, fh);
    setViewRect(f.x(), f.y(), f.width(), f.height());
}

void OverView::switchExpand()
{
    if (m_expanded) {
        m_expanded = 0;
        // Painted at once, while the widget is still whole, so the button has its collapsed
        // picture before the mask cuts the rest away.
        repaint();
        setMask(m_maskPicture.mask());
    } else {
        m_expanded = 1;
        update();
        clearMask();
    }
    update();
}

void OverView::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        // A press anywhere in the widget starts the drag; the first move then brings the frame to
        // the pointer.
        m_dragging = true;
        m_press = event->pos();
    }
}

void OverView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    // The frame is centred on the pointer. For a frame 40 wide, x = 50 puts its left side at 30,
    // while x = 15 would give -5, so the left side stays where it was.
    keepOrTake(event->pos().x() - m_frame.width() / 2, event->pos().y() - m_frame.height() / 2);
    update();
}

void OverView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_frame.contains(event->pos()))
        return;
    m_dragging = false;
    // A click without movement asks for no scroll.
    if (event->pos() == m_press)
        return;
    const QPointF ratio = OverviewGeometry::scrollRatio(m_thumbRect, m_frame);
    emit signalPoint(ratio.x(), ratio.y());
}

void OverView::showButtonPicture(const QString &name)
{
    // Setting the same picture again would schedule another paint.
    if (m_button->picName() != name)
        m_button->setPicName(name);
}

void OverView::paintEvent(QPaintEvent *)
{
    if (!m_expanded) {
        showButtonPicture(QStringLiteral(":/emap/overview_min"));
        return;
    }
    QPainter painter(this);
    const QColor blue(7, 130, 237);
    const int W = width();
    const int H = height();
    painter.fillRect(QRect(QPoint(0, 0), QPoint(W - 2, H - 2)), Qt::white);
    painter.drawPixmap(m_thumbRect, m_thumb);
    painter.setPen(blue);
    painter.setBrush(QColor(7, 130, 237, 50));
    painter.drawRect(m_frame);
    showButtonPicture(QStringLiteral(":/emap/overview_max"));
    // Without this the borders would be filled with the translucent blue as well, tinting the
    // whole thumbnail.
    painter.setBrush(Qt::NoBrush);
    // At W = 100 this rectangle spans 0 to 98, and the outline reaches one pixel further, to 99,
    // the last column. The second one lies a pixel inside, making a border two pixels wide.
    painter.drawRect(QRect(QPoint(0, 0), QPoint(W - 2, H - 2)));
    painter.drawRect(QRect(QPoint(1, 1), QPoint(W - 3, H - 3)));
}

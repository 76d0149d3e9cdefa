/*
 * A slider that holds its own groove and handle pictures and leaves the drawing to the shared
 * MySliderStyle, which fetches them through pixmap().
 */
#include "MySlider.h"

#include "MySliderStyle.h"

#include <QMouseEvent>

MySlider::MySlider(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent)
{
    setRange(0, 8);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    // setStyle() does not take ownership, so many sliders can use the same style object.
    setStyle(MySliderStyle::shared());
}

void MySlider::setPixmaps(const QPixmap *groove, const QPixmap *pressedHandle, const QPixmap *handle)
{
    if (groove && m_groove.isNull())
        m_groove = *groove;
    if (pressedHandle && m_pressed.isNull())
        m_pressed = *pressedHandle;
    if (handle && m_handle.isNull())
        m_handle = *handle;
    update();
}

// Note the order: normal handle before pressed, the reverse of setPixmaps().
QPixmap MySlider::pixmap(int kind) const
{
    switch (kind) {
    case 0: return m_groove;
    case 1: return m_handle;
    case 2: return m_pressed;
    default: return QPixmap();
    }
}

void MySlider::mouseMoveEvent(QMouseEvent *event)
{
    QSlider::mouseMoveEvent(event);
    // Accepted so that the move does not travel on to the parent widget.
    event->accept();
}

/*
 * Paints the button from a base picture, an overlay and a text in place of the style's look,
 * unless plain painting is on. The setters and mouse handlers change state and ask for a repaint;
 * paintEvent() then chooses each picture's form by m_hoverState. Press and release replace
 * QPushButton's handling, so the release itself checks the button and emits the signals.
 */
#include "LayoutPushButton.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

LayoutPushButton::LayoutPushButton(QWidget *parent) : QPushButton(parent)
{
}

void LayoutPushButton::setBasePixmap(const QString &base)
{
    m_base = base;
    const QPixmap picture(base);
    // A picture that does not load leaves the size as it was.
    if (!picture.isNull() && picture.width() > 0 && picture.height() > 0)
        setFixedSize(picture.size());
    update();
}

void LayoutPushButton::setPixmaps(const QString &base, const QString &overlay)
{
    m_overlay = overlay;
    setBasePixmap(base);
}

void LayoutPushButton::setOverlayPixmap(const QString &overlay)
{
    m_overlay = overlay;
    const QPixmap picture(overlay);
    // Adds to the present height, so the base picture has to be set first: a 30 high button with a
    // 4 high overlay becomes 34. A later setBasePixmap() sets the height back to the picture's
    // own.
    setFixedHeight(height() + picture.height());
    m_showOverlay = true;
    update();
}

void LayoutPushButton::setButtonText(const QString &text)
{
    setText(text);
    // Matters for a checkable button only; paintEvent() centres the overlay of any other.
    m_overlayAlignment = AlignBottom;
    m_showText = true;
    update();
}

void LayoutPushButton::setCheckedState(bool showOverlay)
{
    m_showOverlay = showOverlay;
    update();
}

void LayoutPushButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_hoverState = Pressed;
        update();
    }
}

void LayoutPushButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the button cancels the click: nothing is checked and no signal is sent.
    if (!m_pressed || !rect().contains(event->pos())) {
        m_pressed = false;
        return;
    }
    // Checks and does not toggle, so a second click leaves the button checked; on a button that is
    // not checkable it does nothing.
    setChecked(true);
    m_pressed = false;
    m_hoverState = Hovered;
    update();
    emit checkedStatus();
    // The argument is false whatever the check state; receivers have to ask isChecked().
    emit clicked(false);
}

void LayoutPushButton::enterEvent(QEvent *)
{
    m_hoverState = Hovered;
    update();
}

void LayoutPushButton::leaveEvent(QEvent *)
{
    m_hoverState = Normal;
    update();
}

QPixmap LayoutPushButton::statePicture(const QString &name, int state)
{
    static const char *const kSuffix[] = {"", "_hover", "_pressed"};
    if (name.isEmpty())
        return QPixmap();
    if (state != Normal) {
        // The state is the index into kSuffix, so its order has to match HoverState. For "tab"
        // while hovered this tries "tab_hover" and falls back to "tab".
        const QPixmap variant(name + QLatin1String(kSuffix[state]));
        if (!variant.isNull())
            return variant;
    }
    return QPixmap(name);
}

void LayoutPushButton::paintEvent(QPaintEvent *event)
{
    if (m_plainPaint) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QPixmap base = statePicture(m_base, m_hoverState);
    if (!base.isNull()) {
        if (m_useMask)
            setMask(base.mask());
        // Stretches the picture to the whole button, which may be taller than it after
        // setOverlayPixmap().
        painter.drawPixmap(rect(), base);
    }
    // On a checkable button the flag alone is not enough: it has to be checked as well.
    if (m_showOverlay && (!isCheckable() || isChecked())) {
        const QPixmap overlay = statePicture(m_overlay, m_hoverState);
        if (!overlay.isNull()) {
            const QRect r = rect();
            // right() - left() is the width less one, which the + 1 makes good: a 20 wide overlay
            // on a 100 wide button starts at (99 - 20 + 1) / 2 = 40.
            int x = (r.right() - r.left() - overlay.width() + 1) / 2;
            int y = 0;
            if (!isCheckable())
                y = (r.height() - overlay.height()) / 2;
            else if (m_overlayAlignment == AlignTop)
                y = 0;
            else if (m_overlayAlignment == AlignBottom)
                y = r.bottom() - overlay.height();
            else
                x = 0;
            painter.drawPixmap(x, y, overlay);
        }
    }
    if (m_showText)
        painter.drawText(rect(), Qt::AlignCenter, text());
}

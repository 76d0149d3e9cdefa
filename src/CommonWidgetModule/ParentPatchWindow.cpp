#include "ParentPatchWindow.h"

#include "X11ImagePut.h"

#include <QPainter>
#include <QTimer>

ParentPatchWindow::ParentPatchWindow(QWidget *parent, Paint paint) : QWidget(parent), m_paint(std::move(paint))
{
    m_direct = X11ImagePut::instance() != nullptr;
    if (!m_direct) {
        setVisible(false);
        return;
    }
    // A window of its own, painted by hand (paintEngine is null), no
    // background cleared before; mouse events pass to the parent. Its
    // ancestors get windows too, so that each stays where its widget is
    // when the layouts move them.
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ParentPatchWindow::refresh()
{
    if (m_direct)
        update();
    else if (parentWidget())
        parentWidget()->update(geometry());
}

QPaintEngine *ParentPatchWindow::paintEngine() const
{
    return nullptr;
}

void ParentPatchWindow::paintEvent(QPaintEvent *)
{
    X11ImagePut *x = X11ImagePut::instance();
    QWidget *parent = parentWidget();
    if (!m_direct || !x || !parent)
        return;
    if (winId() != m_window) {
        m_window = winId();
        m_format = x->formatOf(quint32(m_window));
    }
    if (m_format == QImage::Format_Invalid) {
        fallBack();
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_image.size() != pixels || m_image.format() != m_format)
        m_image = QImage(pixels, m_format);
    m_image.setDevicePixelRatio(ratio);
    m_image.fill(parent->palette().color(parent->backgroundRole()));
    {
        // The parent's own painting, on a painter set up as one on the parent
        // would be. Not QWidget::render: that first brings every widget of
        // the window up to date, milliseconds each time on a full window.
        QPainter p(&m_image);
        p.setFont(parent->font());
        p.setPen(parent->palette().color(parent->foregroundRole()));
        p.setBackground(parent->palette().brush(parent->backgroundRole()));
        p.translate(-pos());
        p.setClipRect(geometry());
        m_paint(p);
    }
    if (!x->put(quint32(m_window), m_image))
        fallBack();
}

// The window takes no plain image: the parent shows the part as it did.
void ParentPatchWindow::fallBack()
{
    m_direct = false;
    QTimer::singleShot(0, this, [this] {
        hide();
        refresh();
    });
}

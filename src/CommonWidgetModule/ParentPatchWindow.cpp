#include "ParentPatchWindow.h"

#include "X11ImagePut.h"

#include <QTimer>

ParentPatchWindow::ParentPatchWindow(QWidget *parent) : QWidget(parent)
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
    parent->render(&m_image, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground);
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

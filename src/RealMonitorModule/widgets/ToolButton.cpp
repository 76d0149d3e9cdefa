/*
 * Acts as a tab that reports its click when the mouse goes down and may then be dragged away. A
 * press records where it began, a move with dragging enabled runs the drag to its end, and either
 * the drag's end or a plain release goes through one check that decides whether to emit dragOut.
 * The pressed flag ties these together, so one press is judged once. The selected look stays on
 * until setSelected clears it.
 */
#include "ToolButton.h"

#include <QCursor>
#include <QDrag>
#include <QLinearGradient>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QtMath>

ToolButton::ToolButton(const QString &picName, QWidget *parent)
    : QToolButton(parent)
    , m_pixmap(picName)
{
    QPalette pal = palette();
    pal.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    setPalette(pal);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIcon(QIcon(m_pixmap));
    setIconSize(m_pixmap.size());
    setFixedSize(m_pixmap.width() + 25, m_pixmap.height() + 25);
    setAutoRaise(true);
    // Every state spelled out and no border: otherwise the style paints its
    // own hover panel, which a transparent background turns black.
    setStyleSheet(QStringLiteral("QToolButton, QToolButton:hover, QToolButton:pressed"
                                 "{ background:transparent; border:none; }"));
    setAcceptDrops(true);
    setMouseTracking(true);

    m_close = new QPushButton(this);
    m_close->setFixedSize(18, 18);
    m_close->move(m_pixmap.width() + 42, 0);
    m_close->setStyleSheet(QStringLiteral(
        "QPushButton{border:none;background:transparent;}"
        "QPushButton:hover,QPushButton:pressed{border-image:url(:/singleScreen/close);}"));
    m_close->hide();
    // Queued, so the slot runs from the event loop after the cross has finished handling its own
    // mouse release.
    connect(m_close, &QPushButton::clicked, this, &ToolButton::close_buttonClicked,
            Qt::QueuedConnection);
}

void ToolButton::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void ToolButton::showCloseButton()
{
    m_close->show();
}

bool ToolButton::isDragOutDistance(const QPoint &pressed, const QPoint &released, const QSize &size)
{
    // For a button of 80 by 60 the pointer must travel more than 40 pixels across or more than 30
    // down; exactly 40 or 30 is not enough.
    return qAbs(released.x() - pressed.x()) > size.width() / 2
           || qAbs(released.y() - pressed.y()) > size.height() / 2;
}

void ToolButton::close_buttonClicked()
{
    emit closeButtonClicked();
}

void ToolButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressPos = event->pos();
    m_pressGlobal = event->globalPos();
    m_selected = true;
    m_pressed = true;
    update();
    // The base class gets neither this press nor the release, so it emits no click of its own and
    // this is the one signal a press gives.
    emit clicked(false);
}

void ToolButton::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::LeftButton && m_dragOut && m_pressed) {
        runDrag();
        // The window system keeps the release for the drag (X11 does), so
        // the drag's end decides whether the tab was dragged out.
        if (m_pressed)
            finishPress(QCursor::pos());
        return;
    }
    QToolButton::mouseMoveEvent(event);
}

void ToolButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_pressed)
        finishPress(event->globalPos());
}

void ToolButton::finishPress(const QPoint &globalPos)
{
    // Cleared before the signal goes out, so whatever the receivers do, the same press cannot be
    // judged again.
    m_pressed = false;
    if (m_dragOut && isDragOutDistance(m_pressGlobal, globalPos, size()))
        emit dragOut();
}

void ToolButton::runDrag()
{
    if (m_dragRunner) {
        m_dragRunner(this);
        return;
    }
    auto *drag = new QDrag(this);
    // QDrag refuses to start without mime data; the empty object lets it run while offering no
    // format to a drop target.
    drag->setMimeData(new QMimeData);
    drag->setPixmap(grab());
    // The picture hangs from the cursor at the point where the button was pressed.
    drag->setHotSpot(m_pressPos);
    drag->exec(Qt::CopyAction | Qt::MoveAction);
}

void ToolButton::paintEvent(QPaintEvent *event)
{
    // The gradient goes down first, so the base class draws icon and text over it.
    if (m_selected) {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(230, 230, 230, 0));
        g.setColorAt(0.5, QColor(230, 230, 230, 100));
        g.setColorAt(1, QColor(230, 230, 230, 150));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRect(rect());
    }
    QToolButton::paintEvent(event);
}

/*
 * Shows the day's ruler in a scroll area whose own scroll bars are hidden, so it moves by
 * dragging, by shift steps and by the slots. Mouse events of the ruler are caught in eventFilter
 * and handled by the same press, drag and release as those of the strip itself. Pointer moves over
 * the ruler leave behind the hover time and the pointer's x, which zoomStep needs to hold that
 * time in place. Scroll changes go out through hScrollValueChanged, whatever caused them.
 */
#include "PlayTimeAxisWidget.h"

#include "LeftTopNameWidget.h"
#include "TimeAxisWidget.h"
#include "TimeScale.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The rows' vertical scroll bar takes this much at their right: the ruler
// leaves the same room so that both scroll areas are equally wide.
const int kRowsScrollBarWidth = 10;

} // namespace

PlayTimeAxisWidget::PlayTimeAxisWidget(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    setContentsMargins(0, 0, 0, 0);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(1, 1, 1, 1);
    m_caption = new LeftTopNameWidget(this);
    m_area = new QScrollArea(this);
    m_area->setFixedHeight(TimeAxisWidget::Height);
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setContentsMargins(0, 0, 0, 0);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setMouseTracking(true);
    m_area->viewport()->setMouseTracking(true);
    // Made without a parent: setWidget hands it to the scroll area, which owns it from then on.
    m_ruler = new TimeAxisWidget;
    m_area->setWidget(m_ruler);
    m_ruler->installEventFilter(this);
    m_area->viewport()->installEventFilter(this);
    layout->addWidget(m_caption);
    layout->addWidget(m_area, 1);
    layout->addSpacing(kRowsScrollBarWidth);

    connect(m_area->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &PlayTimeAxisWidget::hScrollValueChanged);
    connect(m_ruler, &TimeAxisWidget::wheelAxis, this, &PlayTimeAxisWidget::wheelAxis);
    // The area does not have its final width yet; the viewport's resize runs this again through
    // eventFilter.
    resetZoom();
}

int PlayTimeAxisWidget::currentWidth() const
{
    return m_ruler->width();
}

int PlayTimeAxisWidget::currentDivisions() const
{
    return m_ruler->divisions();
}

int PlayTimeAxisWidget::hScrollValue() const
{
    return m_area->horizontalScrollBar()->value();
}

int PlayTimeAxisWidget::areaWidth() const
{
    return m_area->viewport()->width();
}

bool PlayTimeAxisWidget::zoomStep(int direction)
{
    if (!m_zoom.step(direction, areaWidth()))
        return false;
    // The ruler needs its new width first: the scroll range follows from it, and the scroll below
    // would otherwise be cut to the old range.
    applyZoom();
    // The time under the pointer stays under it (the start of the day before
    // the pointer came over the ruler).
    onSlotLocateXoffset(TimeScale::timeToX(m_zoom.width(), m_hoverTime));
    return true;
}

void PlayTimeAxisWidget::applyZoom()
{
    m_ruler->setFixedWidth(qMax(1, m_zoom.width()));
    m_ruler->setDivisions(m_zoom.divisions());
}

void PlayTimeAxisWidget::resetZoom()
{
    m_zoom.reset(areaWidth());
    applyZoom();
}

void PlayTimeAxisWidget::shiftStep(bool left)
{
    QScrollBar *bar = m_area->horizontalScrollBar();
    bar->triggerAction(left ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
}

void PlayTimeAxisWidget::onSlotSetHScrollValue(int value)
{
    m_area->horizontalScrollBar()->setValue(value);
}

void PlayTimeAxisWidget::onSlotLocateXoffset(double xoffset)
{
    // With xoffset 1200 and the pointer at 300 in the visible area the bar goes to 900; near the
    // ends of the day the bar limits the value to its range.
    onSlotSetHScrollValue(int(xoffset - m_pointerX));
}

void PlayTimeAxisWidget::onSlotPosToTimeline(const QDateTime &tm)
{
    onSlotSetHScrollValue(int(TimeScale::timeToX(m_ruler->width(), tm)));
}

bool PlayTimeAxisWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area->viewport() && event->type() == QEvent::Resize) {
        // Any change of the visible width starts again from level 0.
        resetZoom();
        emit zoomReset();
        return false;
    }
    if (watched != m_ruler)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto *e = static_cast<QMouseEvent *>(event);
        // Taken in the strip's coordinates because a drag scrolls the ruler: in ruler coordinates
        // the anchor would shift with each scroll.
        const QPoint here = m_ruler->mapTo(this, e->pos());
        if (event->type() == QEvent::MouseButtonPress) {
            press(here);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            release(here);
        } else {
            // Comes before drag, which may scroll the ruler away from the position this event was
            // made for.
            pointerOnRuler(e->pos(), e->globalPos(), e->buttons());
            drag(here, e->buttons());
        }
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void PlayTimeAxisWidget::pointerOnRuler(const QPoint &rulerPos, const QPoint &globalPos,
                                        Qt::MouseButtons buttons)
{
    m_hoverTime = TimeScale::xToTime(m_ruler->width(), rulerPos.x());
    const QPoint inArea = m_area->viewport()->mapFromGlobal(globalPos);
    m_pointerX = inArea.x();
    if (buttons == Qt::NoButton)
        return;
    // While a button is held the pointer stays over the ruler.
    QPoint correction;
    // In a viewport 600 wide a pointer at x 605 gets a correction of 599 - 605 = -6, which puts it
    // on the last visible pixel.
    const QSize size = m_area->viewport()->size();
    if (inArea.x() < 0)
        correction.rx() = -inArea.x();
    else if (inArea.x() >= size.width())
        correction.rx() = size.width() - 1 - inArea.x();
    if (inArea.y() < 0)
        correction.ry() = -inArea.y();
    else if (inArea.y() >= size.height())
        correction.ry() = size.height() - 1 - inArea.y();
    if (!correction.isNull())
        QCursor::setPos(globalPos + correction);
}

void PlayTimeAxisWidget::press(const QPoint &pos)
{
    m_anchor = pos;
    setCursor(Qt::ClosedHandCursor);
    m_ruler->setCursor(Qt::ClosedHandCursor);
}

void PlayTimeAxisWidget::drag(const QPoint &pos, Qt::MouseButtons buttons)
{
    if (!(buttons & Qt::LeftButton))
        return;
    // Dragging to the right goes back in the day, for instance from value 100 to 98, and stops at
    // the ends of the range. A purely vertical move scrolls nothing.
    QScrollBar *bar = m_area->horizontalScrollBar();
    // One step per move event, however far the pointer went.
    if (pos.x() > m_anchor.x())
        bar->setValue(qMax(bar->minimum(), bar->value() - DragStepPx));
    else if (pos.x() < m_anchor.x())
        bar->setValue(qMin(bar->maximum(), bar->value() + DragStepPx));
    m_anchor = pos;
}

void PlayTimeAxisWidget::release(const QPoint &pos)
{
    m_anchor = pos;
    setCursor(Qt::OpenHandCursor);
    m_ruler->setCursor(Qt::OpenHandCursor);
}

void PlayTimeAxisWidget::mousePressEvent(QMouseEvent *event)
{
    press(event->pos());
}

void PlayTimeAxisWidget::mouseMoveEvent(QMouseEvent *event)
{
    drag(event->pos(), event->buttons());
}

void PlayTimeAxisWidget::mouseReleaseEvent(QMouseEvent *event)
{
    release(event->pos());
}

void PlayTimeAxisWidget::leaveEvent(QEvent *event)
{
    // The strip's own cursors only: nothing set for the whole program.
    unsetCursor();
    // press and release gave the ruler a cursor of its own, so it is cleared separately.
    m_ruler->unsetCursor();
    QWidget::leaveEvent(event);
}

void PlayTimeAxisWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QColor(0xc7, 0xca, 0xca));
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

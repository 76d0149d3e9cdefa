/*
 * Passes mouse, size and split changes to a CustomSplitModel and paints what the model then holds,
 * keeping no state of its own. A join goes out through signalCustomSplit, while loading or
 * rebuilding a grid emits nothing, so a caller who needs the result reads currentSplit()
 * afterwards.
 */
#include "CustomSplitDrawWidget.h"

#include <QMouseEvent>
#include <QPainter>

CustomSplitDrawWidget::CustomSplitDrawWidget(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(false);
    m_model.setAreaSize(size());
}

void CustomSplitDrawWidget::joinSelection()
{
    const WndSplit split = m_model.joinSelection();
    emit signalCustomSplit(split);
    update();
}

void CustomSplitDrawWidget::onSlotSplitNumberWindow(int rows, int cols)
{
    m_model.setAreaSize(size());
    m_model.rebuildGrid(rows, cols);
    update();
}

void CustomSplitDrawWidget::onSlotUpdateSplitData(WndSplit split)
{
    m_model.setAreaSize(size());
    m_model.load(split);
    update();
}

void CustomSplitDrawWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The working cells stay: joins not yet stored must survive a resize.
    m_model.setAreaSize(size());
}

void CustomSplitDrawWidget::mousePressEvent(QMouseEvent *event)
{
    m_model.press(event->pos());
    update();
}

void CustomSplitDrawWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_model.isPressed())
        return;
    m_model.moveTo(event->pos());
    update();
}

void CustomSplitDrawWidget::mouseReleaseEvent(QMouseEvent *)
{
    m_model.releaseButton();
    update();
}

void CustomSplitDrawWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor("#383e4a"));
    if (m_model.isPressed()) {
        p.setPen(QPen(Qt::red, 1, Qt::DotLine));
        p.drawRect(m_model.dragRect());
    }
    if (m_model.selectionShown()) {
        p.setPen(QPen(Qt::green, 2, Qt::SolidLine));
        // The two-pixel pen straddles the rectangle's edge; the inset keeps the line within the
        // selected area.
        p.drawRect(m_model.selection().adjusted(2, 2, -2, -2));
    }
    p.setPen(QPen(Qt::blue, 1, Qt::DotLine));
    // Starts at 1 to draw the inner lines only: 4 rows give lines at 1, 2 and 3 cell heights.
    for (int r = 1; r < m_model.rows(); ++r) {
        const double y = r * m_model.cellHeight();
        p.drawLine(QPointF(0, y), QPointF(width(), y));
    }
    for (int c = 1; c < m_model.cols(); ++c) {
        const double x = c * m_model.cellWidth();
        p.drawLine(QPointF(x, 0), QPointF(x, height()));
    }
    p.setPen(QPen(QColor("#a4c746"), 1, Qt::SolidLine));
    // Blocks come last so that their solid outlines lie over the dotted grid lines.
    for (const QRectF &b : m_model.blocks())
        p.drawRect(b);
}

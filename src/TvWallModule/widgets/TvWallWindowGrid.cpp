#include "TvWallWindowGrid.h"

#include <QPainter>

TvWallWindowGrid::TvWallWindowGrid(QWidget *parent) : QWidget(parent) {}

void TvWallWindowGrid::setSelectedCell(QWidget *cell)
{
    if (m_selected == cell)
        return;
    m_selected = cell;
    update();
}

void TvWallWindowGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(107, 107, 107));
    if (!m_selected || !m_selected->isVisible())
        return;
    // From one pixel left of and above the cell to its bottom right corner:
    // the pen's stroke lies on the lines around the cell.
    const QRect cell = m_selected->geometry();
    p.setPen(QColor(38, 196, 234));
    p.drawRect(QRect(cell.topLeft() - QPoint(1, 1), cell.bottomRight()));
}

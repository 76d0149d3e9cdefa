/*
 * Draws one day's cells and turns mouse positions into cell numbers for m_edit, which holds the
 * cells and answers false when a change is refused. Press, move and release pass through it in
 * that order, and the signal then tells the owner to fetch cells().
 */
#include "DisarmSetBarBack.h"

#include "ZMessageBox.h"

#include <QMouseEvent>
#include <QPainter>

DisarmSetBarBack::DisarmSetBarBack(QWidget *parent) : QWidget(parent)
{
    setMinimumWidth(DayPattern::Cells + 2);
}

void DisarmSetBarBack::setCells(const DayPattern::CellArray &cells)
{
    m_edit.setCells(cells);
    update();
}

void DisarmSetBarBack::refuse()
{
    ZMessageBox::showMessage(tr("It has reached the threshold!"), ZMessageBox::Ok);
}

void DisarmSetBarBack::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (!m_edit.press(DayBarEdit::cellAt(event->pos().x(), cellWidth())))
        refuse();
    update();
}

void DisarmSetBarBack::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_edit.dragging())
        return;
    const QPoint p = event->pos();
    const bool inside = p.x() >= 0 && p.y() >= 0 && p.x() <= width() && p.y() <= height();
    if (!m_edit.move(DayBarEdit::cellAt(p.x(), cellWidth()), inside)) {
        refuse();
        // A refusal in mid-drag also reports, so the owner's copy matches the cells without
        // waiting for a release.
        emit signalMouseRealse();
    }
    update();
}

void DisarmSetBarBack::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_edit.release();
    emit signalMouseRealse();
}

void DisarmSetBarBack::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int h = height();
    const int t = h / 3;
    // Whole pixels can leave a blank strip at the right: a width of 500 gives 500 / 96 = 5 pixels
    // a cell and a bar of 480.
    const int w = cellWidth();
    const int barWidth = w * DayPattern::Cells;
    p.fillRect(QRect(0, t + 5, barWidth + 2, h - t - 5), QColor(213, 233, 245));
    const DayPattern::CellArray &cells = m_edit.cells();
    for (int i = 0; i < DayPattern::Cells; ++i) {
        if (cells[size_t(i)] == 1)
            p.fillRect(QRect(i * w, t + 5, w, h - t - 5), Qt::green);
    }
    p.setPen(QColor(157, 170, 181));
    p.drawLine(1, h - 1, barWidth, h - 1);
    // Every fourth line starts 3 pixels higher and marks a full hour.
    for (int i = 0; i < DayPattern::Cells; ++i)
        p.drawLine(i * w, i % 4 == 0 ? t + 2 : t + 5, i * w, h - 1);
    p.drawLine(barWidth - 1, t + 2, barWidth - 1, h - 1);
    const QFontMetrics fm(p.font());
    for (int hour = 1; hour <= 23; ++hour) {
        const QString text = QString::number(hour);
        // Hour 6 with 5-pixel cells is centred on x = 6 * 4 * 5 = 120, right on its tall line.
        p.drawText(hour * 4 * w - fm.horizontalAdvance(text) / 2, 12, text);
    }
}

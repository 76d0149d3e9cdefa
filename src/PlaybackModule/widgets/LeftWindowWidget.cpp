/*
 * Paints the window labels by hand and turns pointer positions back into rows through TimeScale,
 * so drawing and clicking must use the same pitch. The selection is kept from 0, with -1 for none,
 * while the signal and the slot count windows from 1. The tip is a window of its own that follows
 * the pointer during a drag and takes its text from the namer.
 */
#include "LeftWindowWidget.h"

#include "ChannelWindowWidget.h"
#include "TimeScale.h"
#include "WidgetTools.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

const int kPitch = TimeScale::RowPitch;
// The tip stands this far right of the pointer, level with it.
const QPoint kTipGap(12, 0);
const QColor kLineColour(0xc7, 0xca, 0xca);

} // namespace

LeftWindowWidget::LeftWindowWidget(QWidget *parent) : QWidget(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setFixedSize(Width, ChannelWindowWidget::Height);
    // Without a parent the tip can reach beyond the column, but no parent deletes it either: the
    // destructor has to.
    m_tip = new QLabel(nullptr, Qt::FramelessWindowHint | Qt::ToolTip);
    m_tip->setStyleSheet(QStringLiteral("QLabel{background:white;color:#333333;padding:2px;}"));
    m_tip->hide();
}

LeftWindowWidget::~LeftWindowWidget()
{
    delete m_tip;
}

QString LeftWindowWidget::tipText(int window) const
{
    // Calling an empty std::function would throw, so a missing namer is treated like an empty
    // name.
    const QString name = m_namer ? m_namer(window) : QString();
    return name.isEmpty() ? tr("channel not exists!") : name;
}

void LeftWindowWidget::setSelectedRow(int row)
{
    // Window 3 is kept as 2, and 0 becomes -1, which removes the frame. No signal is sent, so a
    // caller does not get its own selection back.
    m_selected = row - 1;
    update();
}

void LeftWindowWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QFont f(QStringLiteral("Microsoft YaHei"));
    f.setPixelSize(12);
    painter.setFont(f);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(kLineColour);
    painter.drawLine(width() - 1, 0, width() - 1, height());
    for (int i = 0; i < TimeScale::RowCount; ++i) {
        // Starts one pixel above the row, so that y + kPitch is the row's last pixel line, where
        // the separator goes.
        const int y = kPitch * i - 1;
        painter.setPen(QColor(51, 51, 51));
        painter.drawText(5, int(kPitch * 0.7 + y), tr("window") + QString::number(i + 1));
        painter.setPen(kLineColour);
        painter.drawLine(0, y + kPitch, width(), y + kPitch);
    }
    // Drawn after the loop so that no separator covers it; with a height of kPitch - 2 it ends
    // just above the row's own separator.
    if (m_selected >= 0) {
        painter.setPen(QColor(7, 130, 236));
        painter.drawRect(0, kPitch * m_selected, width() - 1, kPitch - 2);
    }
}

void LeftWindowWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int index = TimeScale::rowAt(event->localPos().y());
    if (index < 0 || index >= TimeScale::RowCount)
        return;
    // Stored before the signal, so a listener that asks selectedRow() already gets the new row.
    m_selected = index;
    emit rowSelected(index + 1);
    update();
}

void LeftWindowWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::NoButton)
        return;
    const int index = TimeScale::rowAt(event->localPos().y());
    // While a button is held, moves from outside the widget arrive too. Off the rows, the tip
    // keeps its last text and place.
    if (index < 0 || index >= TimeScale::RowCount)
        return;
    m_tip->setText(tipText(index + 1));
    // Resized to the new text first, so that it is placed with its final size.
    m_tip->adjustSize();
    WidgetTools::MoveBesideCursor(m_tip, event->globalPos(), kTipGap, this);
    m_tip->show();
}

void LeftWindowWidget::mouseReleaseEvent(QMouseEvent *)
{
    m_tip->hide();
}

void LeftWindowWidget::leaveEvent(QEvent *event)
{
    m_tip->hide();
    QWidget::leaveEvent(event);
}

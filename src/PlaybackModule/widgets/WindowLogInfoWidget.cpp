/*
 * Places a fixed-width label column beside a stretching row area and keeps both at the same
 * vertical position and selected row. User clicks in either column reach the other one and leave
 * through rowSelected, while selectRow goes through setRowSelected instead. Horizontal movement
 * belongs to the row area alone and is exchanged with the outside by value. The row scale falls
 * back to 24 divisions over the visible width whenever the viewport is resized.
 */
#include "WindowLogInfoWidget.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace {

QScrollArea *bareArea(QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setContentsMargins(0, 0, 0, 0);
    // Hides the bar only; its value can still be set, which is how the rows are scrolled sideways.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFixedHeight(WindowLogInfoWidget::VisibleHeight);
    return area;
}

} // namespace

WindowLogInfoWidget::WindowLogInfoWidget(QWidget *parent) : QWidget(parent)
{
    setContentsMargins(0, 0, 0, 0);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    // The same side margins as the ruler strip, so that ruler and rows line up.
    layout->setContentsMargins(1, 0, 1, 1);
    m_leftArea = bareArea(this);
    m_leftArea->setFixedWidth(LeftWindowWidget::Width);
    m_leftArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_labels = new LeftWindowWidget;
    m_leftArea->setWidget(m_labels);
    m_rightArea = bareArea(this);
    // Always there, so that the rows keep the ruler's width.
    m_rightArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_rightArea->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical{width:%1px;background:transparent;margin:0px;}"
                       "QScrollBar::handle:vertical{background:rgba(0,0,0,60);border-radius:4px;min-height:20px;}"
                       "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}"
                       "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:transparent;}")
            .arg(ScrollBarWidth));
    m_rows = new ChannelWindowWidget;
    m_rightArea->setWidget(m_rows);
    layout->addWidget(m_leftArea);
    layout->addWidget(m_rightArea, 1);
    m_rightArea->viewport()->installEventFilter(this);

    QScrollBar *leftBar = m_leftArea->verticalScrollBar();
    QScrollBar *rightBar = m_rightArea->verticalScrollBar();
    // The two bars drive each other without looping because valueChanged is emitted only on a real
    // change. Their ranges have to match: a shorter one would clamp the value and pull the other
    // bar back.
    connect(leftBar, &QScrollBar::valueChanged, rightBar, &QScrollBar::setValue);
    connect(rightBar, &QScrollBar::valueChanged, leftBar, &QScrollBar::setValue);
    connect(m_rightArea->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &WindowLogInfoWidget::hScrollValueChanged);
    connect(m_rows, &ChannelWindowWidget::rowSelected, this, &WindowLogInfoWidget::rowSelected);
    // Direct, so the label column is updated before the emitting call returns.
    connect(m_rows, &ChannelWindowWidget::rowSelected, m_labels, &LeftWindowWidget::setSelectedRow,
            Qt::DirectConnection);
    connect(m_labels, &LeftWindowWidget::rowSelected, m_rows, &ChannelWindowWidget::setSelectedRow,
            Qt::DirectConnection);
    // A click on a label selects the window on the page too, as one in the rows does.
    connect(m_labels, &LeftWindowWidget::rowSelected, this, &WindowLogInfoWidget::rowSelected);
    connect(this, &WindowLogInfoWidget::setRowSelected, m_rows, &ChannelWindowWidget::setSelectedRow);
    connect(this, &WindowLogInfoWidget::setRowSelected, m_labels, &LeftWindowWidget::setSelectedRow);
    resetZoom();
}

int WindowLogInfoWidget::areaWidth() const
{
    return m_rightArea->viewport()->width();
}

int WindowLogInfoWidget::verticalValue() const
{
    return m_rightArea->verticalScrollBar()->value();
}

void WindowLogInfoWidget::selectRow(int row)
{
    QScrollBar *bar = m_leftArea->verticalScrollBar();
    // Adds one page step for each full group of four rows before this one. With a page step of
    // 119, row 4 gives 4 + 0 = 4 and row 5 gives 5 + 119 = 124. From row 34 on the bar goes to its
    // end.
    const int value = row >= 34 ? bar->maximum() : row + bar->pageStep() * ((row - 1) / 4);
    bar->setValue(value);
    m_rightArea->verticalScrollBar()->setValue(value);
    emit setRowSelected(row);
}

void WindowLogInfoWidget::setScale(int width, int divisions)
{
    m_rows->setScale(width, divisions);
}

// Also runs on each viewport resize, so a scale given to setScale lasts only until then.
void WindowLogInfoWidget::resetZoom()
{
    m_rows->setScale(areaWidth(), 24);
}

// The bar clamps the value and reports a change through hScrollValueChanged; setting the same
// value again emits nothing, which ends a round trip with the ruler.
void WindowLogInfoWidget::onSlotSetHScrollValue(int value)
{
    m_rightArea->horizontalScrollBar()->setValue(value);
}

void WindowLogInfoWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QColor(0xc7, 0xca, 0xca));
    // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's size, so
    // without the adjustment the right and bottom edges would be cut off.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Accepting the mouse events here and below keeps them from passing on to the parent widget.
void WindowLogInfoWidget::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void WindowLogInfoWidget::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void WindowLogInfoWidget::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

bool WindowLogInfoWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport already has its new width when this event arrives, so areaWidth is current. The
    // event is passed on, not consumed.
    if (watched == m_rightArea->viewport() && event->type() == QEvent::Resize)
        resetZoom();
    return QWidget::eventFilter(watched, event);
}

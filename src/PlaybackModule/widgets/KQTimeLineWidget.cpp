/*
 * Joins the tool bar, the ruler and the block of window rows into one time line. The ruler decides
 * zoom and scrolling, and the block copies its width, divisions and offset from there. The shown
 * day lives in the tool bar and is handed on to the rows whenever it is set here. Segments, marks,
 * notes and play positions go straight to the rows, whose signals are relayed to the outside.
 * Times read from the rows get the shown day as their date before they are returned.
 */
#include "KQTimeLineWidget.h"

#include "ChannelWindowWidget.h"
#include "LeftTopNameWidget.h"
#include "OperatorToolwidget.h"
#include "PlayTimeAxisWidget.h"
#include "WindowLogInfoWidget.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The form in which showDay passes a day to the tool bar: four-digit year, two-digit month,
// two-digit day.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

KQTimeLineWidget::KQTimeLineWidget(QWidget *parent) : QWidget(parent)
{
    setContentsMargins(0, 0, 0, 0);
    m_toolBar = new OperatorToolwidget(this);
    m_ruler = new PlayTimeAxisWidget(this);
    m_block = new WindowLogInfoWidget(this);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    // One pixel on each side stays free for the frame drawn in paintEvent.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addStretch();
    layout->addWidget(m_toolBar);
    layout->addWidget(m_ruler);
    layout->addWidget(m_block);
    layout->addStretch();
    ChannelWindowWidget *rows = m_block->rows();
    // The rows start on the day the tool bar already holds; from then on setDateText keeps the two
    // together.
    rows->setDay(currentDate());

    // Scrolling is linked both ways, so moving either the ruler or the block carries the other
    // along.
    connect(m_ruler, &PlayTimeAxisWidget::hScrollValueChanged, m_block,
            &WindowLogInfoWidget::onSlotSetHScrollValue);
    connect(m_block, &WindowLogInfoWidget::hScrollValueChanged, m_ruler,
            &PlayTimeAxisWidget::onSlotSetHScrollValue);
    // These are relayed signal to signal, so a listener needs to know only this widget and not its
    // inner parts.
    connect(m_block, &WindowLogInfoWidget::rowSelected, this, &KQTimeLineWidget::rowSelected);
    connect(rows, &ChannelWindowWidget::timeSelected, this, &KQTimeLineWidget::timeSelected);
    connect(rows, &ChannelWindowWidget::signalCutTimeLine, this, &KQTimeLineWidget::signalCutTimeLine);
    connect(rows, &ChannelWindowWidget::signalSelectedMarkTime, this, &KQTimeLineWidget::signalMarkTimeMake);
    connect(m_toolBar, &OperatorToolwidget::select_prevday, this, &KQTimeLineWidget::signalSelectPrevDay);
    connect(m_toolBar, &OperatorToolwidget::select_nextday, this, &KQTimeLineWidget::signalSelectNextDay);
    // Zooming, shifting and marking are handled here, while the day buttons above are only
    // announced: loading another day is up to the listener.
    connect(m_toolBar, &OperatorToolwidget::zoomin_axis, this, &KQTimeLineWidget::zoom_in);
    connect(m_toolBar, &OperatorToolwidget::zoomout_axis, this, &KQTimeLineWidget::zoom_out);
    connect(m_toolBar, &OperatorToolwidget::left_axis, this, &KQTimeLineWidget::left_shift);
    connect(m_toolBar, &OperatorToolwidget::right_axis, this, &KQTimeLineWidget::right_shift);
    connect(m_toolBar, &OperatorToolwidget::mark_axis, this, &KQTimeLineWidget::mark_flag);
    connect(m_ruler, &PlayTimeAxisWidget::wheelAxis, this, &KQTimeLineWidget::onSlotWheelAxis);
    // The ruler can also reset its zoom by itself; the rows then have to catch up.
    connect(m_ruler, &PlayTimeAxisWidget::zoomReset, this, &KQTimeLineWidget::followRuler);
}

ChannelWindowWidget *KQTimeLineWidget::rows() const
{
    return m_block->rows();
}

void KQTimeLineWidget::translateLanguage()
{
    m_toolBar->translateLanguage();
    m_ruler->caption()->translateLanguage();
    rows()->translateLanguage();
    // The label column translates its words each time it paints, so a repaint is enough.
    m_block->labels()->update();
}

void KQTimeLineWidget::changeEvent(QEvent *event)
{
    // The page has no retranslation step for its time line: it follows the
    // installed translator by itself.
    if (event->type() == QEvent::LanguageChange)
        translateLanguage();
    QWidget::changeEvent(event);
}

// ---- zoom and scrolling -------------------------------------------------------

void KQTimeLineWidget::zoomStep(int direction)
{
    // A step that zoomStep answers with false leaves the rows untouched.
    if (m_ruler->zoomStep(direction))
        followRuler();
}

void KQTimeLineWidget::followRuler()
{
    // Width and divisions go first, since the scroll offset that follows belongs to the new width.
    m_block->setScale(m_ruler->currentWidth(), m_ruler->currentDivisions());
    m_block->onSlotSetHScrollValue(m_ruler->hScrollValue());
}

void KQTimeLineWidget::left_shift()
{
    m_ruler->shiftStep(true);
}

void KQTimeLineWidget::right_shift()
{
    m_ruler->shiftStep(false);
}

void KQTimeLineWidget::scrollBarToValue(const QDateTime &pos)
{
    m_ruler->onSlotPosToTimeline(pos);
}

void KQTimeLineWidget::resetZoom()
{
    // Copies the ruler's state without asking whether it changed; copying the same values again
    // does no harm.
    m_ruler->resetZoom();
    followRuler();
}

// ---- the page's operations ------------------------------------------------------

void KQTimeLineWidget::selectRow(int row)
{
    m_block->selectRow(row);
}

int KQTimeLineWidget::selectedRow() const
{
    // The rows count from 0 and the page from 1: index 0 becomes window 1, and -1 becomes 0.
    return rows()->selectedRow() + 1;
}

void KQTimeLineWidget::setMarkMode(bool on)
{
    // The mode is remembered for mark_flag, which flips it. Rows and tool bar are both told, so
    // the bar shows the mode the rows are in.
    m_markMode = on;
    rows()->setMarkMode(on);
    m_toolBar->showMarkMode(on);
}

void KQTimeLineWidget::setCutMode(bool on)
{
    rows()->setCutMode(on);
}

void KQTimeLineWidget::enableCutRange(bool on)
{
    rows()->onSlotEnableCutTimeLine(on);
}

void KQTimeLineWidget::showCutRange(bool on)
{
    rows()->setCutRangeShown(on);
}

void KQTimeLineWidget::showPlayLine(bool on)
{
    rows()->showPlayLine(on);
}

void KQTimeLineWidget::setSyncPlay(bool on)
{
    rows()->setSyncPlay(on);
}

void KQTimeLineWidget::setPlayPosition(int row, const QDateTime &t)
{
    rows()->setPlayPosition(row, t);
}

bool KQTimeLineWidget::hasRecords(int row, const QDateTime &from, const QDateTime &to) const
{
    return rows()->hasRecords(row, from, to);
}

void KQTimeLineWidget::showDay(const QDate &day)
{
    // An invalid day turns into an empty text here, and withShownDate then leaves times as they
    // are.
    setDateText(day.toString(kDateFormat));
}

QDate KQTimeLineWidget::currentDate() const
{
    return m_toolBar->currentDate();
}

void KQTimeLineWidget::setDateText(const QString &text)
{
    m_toolBar->setDateText(text);
    // The day is read back from the tool bar instead of being parsed here, so the rows get the
    // same day that currentDate reports.
    rows()->setDay(currentDate());
}

void KQTimeLineWidget::setRowSegments(int row, const QVector<RecordAttribute> &segments)
{
    rows()->refreshRecords(row, segments);
}

void KQTimeLineWidget::setRowMarks(int row, const QList<QDateTime> &marks)
{
    rows()->onSlotWindMarkInfo(row, marks);
}

void KQTimeLineWidget::resetRows(int row)
{
    rows()->resetSearchLogInfo(row);
}

void KQTimeLineWidget::setRowNote(int row, RowNote note)
{
    rows()->setRowNote(row, note);
}

void KQTimeLineWidget::setWindowNamer(LeftWindowWidget::WindowNamer namer)
{
    // The labels call the namer again for each tip, so whatever it captures must live as long as
    // they do.
    m_block->labels()->setWindowNamer(std::move(namer));
}

// ---- time questions ---------------------------------------------------------------

void KQTimeLineWidget::withShownDate(QDateTime &tm) const
{
    // Swaps the date and keeps the time of day: 08:30 on another day becomes 08:30 on the shown
    // one. Invalid times are left out because setDate would give them midnight, and "no time
    // picked" would then look like the start of the day.
    if (m_toolBar->dateText().isEmpty() || !tm.isValid())
        return;
    const QDate shown = currentDate();
    if (shown.isValid())
        tm.setDate(shown);
}

void KQTimeLineWidget::onSlotGetTimeSelected(QDateTime &tm) const
{
    rows()->onSlotGetTimeSelected(tm);
    withShownDate(tm);
}

void KQTimeLineWidget::onSlotGetFirstTimeSelected(QDateTime &tm, int row) const
{
    rows()->onSlotGetTheFirstRecordTime(tm, row);
    withShownDate(tm);
}

QDateTime KQTimeLineWidget::pickedTime() const
{
    // Starts out invalid and stays so if the rows write nothing into it, which tells the caller
    // that no time is picked.
    QDateTime tm;
    onSlotGetTimeSelected(tm);
    return tm;
}

QDateTime KQTimeLineWidget::firstRecordedTime(int row) const
{
    // No recording: no time, as the page expects.
    if (rows()->rows().segments(row).isEmpty())
        return QDateTime();
    QDateTime tm;
    onSlotGetFirstTimeSelected(tm, row);
    return tm;
}

void KQTimeLineWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QColor(0xc7, 0xca, 0xca));
    // A one-pixel outline reaches one pixel past the given width and height; without the
    // adjustment the right and bottom lines would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

/*
 * Draws one day of recordings as rows and turns pointer events into seek, mark and cut signals.
 * Records enter through refreshRecords into m_rows, which paintEvent and the recording tests read;
 * m_cut holds the cut range and m_notes the words over rows. A press sets m_selected, and the
 * release or double click that follows works on that row. Rows count from 1 in m_rows, m_notes and
 * the signals, but m_selected and m_rightClickRow count from 0, with -1 for none. Positions are
 * kept as times, so a new width changes only where they are drawn.
 */
#include "ChannelWindowWidget.h"

#include "TimeScale.h"
#include "ZMessageBox.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace {

const int kPitch = TimeScale::RowPitch;
const QColor kBarColour(QStringLiteral("#5fbb0d"));
const QColor kLineColour(QStringLiteral("#c7caca"));
const QColor kMarkColour(QStringLiteral("#BC1717"));
const QColor kPickColour(QStringLiteral("#0782ec"));
const QColor kPlayColour(QStringLiteral("#ff5555"));
const QColor kCutStartColour(0x00, 0xff, 0x00);
const QColor kCutEndColour(0xff, 0x00, 0x00);
const QColor kNoteColour(0x5a, 0x5a, 0x5a);
const QColor kOfflineColour(0xbc, 0x17, 0x17);
const QString kTipFormat = QStringLiteral("hh:mm:ss");

} // namespace

ChannelWindowWidget::ChannelWindowWidget(QWidget *parent)
    : QWidget(parent),
      m_cutOpen(QPixmap(QStringLiteral(":/common/cut-open"))),
      m_cutDown(QPixmap(QStringLiteral(":/common/cut-down")))
{
    setFixedHeight(Height);
    setContentsMargins(0, 0, 0, 0);
    setCursor(Qt::ArrowCursor);
    m_timeTip = new QLabel(this);
    m_timeTip->setStyleSheet(QStringLiteral("QLabel{background:transparent;color:#434343;}"));
    m_timeTip->setFixedSize(m_timeTip->fontMetrics().averageCharWidth() * 8 + 4,
                            m_timeTip->fontMetrics().height());
    m_timeTip->hide();
    m_menu = new QMenu(this);
    m_menu->setStyleSheet(QStringLiteral("QMenu{font-size:12px;color:#434343;}"));
    m_addMark = m_menu->addAction(QString());
    m_menu->addSeparator();
    m_deleteMark = m_menu->addAction(QString());
    connect(m_addMark, &QAction::triggered, this, &ChannelWindowWidget::onSlotMenuNewFlag);
    connect(m_deleteMark, &QAction::triggered, this, &ChannelWindowWidget::onSlotMenuDeleteFlag);
    // The signal is wired back to the widget's own slot, so emitting it from outside switches the
    // cut range on or off.
    connect(this, &ChannelWindowWidget::signalEnableCutTimeLine, this,
            &ChannelWindowWidget::onSlotEnableCutTimeLine);
    translateLanguage();
}

void ChannelWindowWidget::translateLanguage()
{
    m_addMark->setText(tr("Add mark"));
    m_deleteMark->setText(tr("Delete mark"));
}

qint64 ChannelWindowWidget::now() const
{
    return m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
}

// The date is the current one, not the day given to setDay, so in the times this widget emits only
// the time of day comes from the rows. An invalid time becomes a null QDateTime.
QDateTime ChannelWindowWidget::today(const QTime &t) const
{
    return t.isValid() ? QDateTime(QDate::currentDate(), t) : QDateTime();
}

// Turns a distance on screen into seconds at the present width. At 960 pixels one pixel covers
// 86400 / 960 = 90 seconds, so slack(3) is 270.
int ChannelWindowWidget::slack(int pixels) const
{
    return pixels * TimeScale::secondsPerPixel(width());
}

bool ChannelWindowWidget::onRows(const QPointF &p) const
{
    const int row = TimeScale::rowAt(p.y());
    // Width over divisions is one column: 960 pixels and 24 divisions give 40. The right edge
    // falls in column 24, which still counts as on the rows although timeAt is invalid there, so a
    // point on the rows can lack a time.
    const int column = int(p.x() / (double(width()) / m_divisions));
    return row >= 0 && row < TimeLineRows::RowCount && column >= 0 && column <= m_divisions;
}

// ---- rows, scale, play position ---------------------------------------------

void ChannelWindowWidget::setDay(const QDate &day)
{
    m_rows.setDay(day);
    update();
}

void ChannelWindowWidget::refreshRecords(int row, const QVector<RecordAttribute> &records)
{
    // The reset comes first: it takes away the row's old recordings and note and parks the cut
    // range, so a note for the new result must be set after this call.
    resetSearchLogInfo(row);
    m_rows.load(row, records);
    update();
}

void ChannelWindowWidget::resetSearchLogInfo(int row)
{
    m_rows.clear(row);
    // A row of 0 or below drops the notes of all rows. The play point goes back to midnight and
    // the cut handles are parked even when a single row is reset.
    if (row <= 0)
        m_notes.clear();
    else
        m_notes.remove(row);
    m_playPoint = QTime(0, 0);
    m_cut.park();
    update();
}

bool ChannelWindowWidget::hasRecords(int row, const QDateTime &from, const QDateTime &to) const
{
    // With an open end, a row of 0 or below means the selected row. With both ends given it means
    // row 1, and only the times of day are passed on.
    if (!from.isValid())
        return false;
    if (!to.isValid())
        return m_rows.hasRecordFrom(row > 0 ? row : m_selected + 1, from);
    return m_rows.recordedBetween(qMax(row, 1), from.time(), to.time());
}

void ChannelWindowWidget::setPlayPosition(int row, const QDateTime &t)
{
    // m_playTime takes each position, but m_playPoint, from which the one-row line is drawn, moves
    // only for the selected row or in sync play. Positions of other windows thus leave that line
    // where it is.
    m_playRow = m_selected + 1;
    m_playTime = t;
    if (m_syncPlay || row == m_selected + 1)
        m_playPoint = t.time();
    update();
}

void ChannelWindowWidget::showPlayLine(bool on)
{
    // -1 hides the one-row line until the next setPlayPosition; the full-height line of sync play
    // does not look at m_playRow.
    m_playRow = on ? m_selected + 1 : -1;
    update();
}

void ChannelWindowWidget::setSyncPlay(bool on)
{
    m_syncPlay = on;
    update();
}

void ChannelWindowWidget::setScale(int width, int divisions)
{
    m_divisions = qMax(1, divisions);
    // The new width must be in force before the tip is placed below, as endX is asked with
    // this->width().
    setFixedWidth(qMax(1, width));
    // The handles keep their times; the tip follows the end handle.
    if (m_timeTip->isVisible() && m_cut.end().isValid())
        placeTimeTip(QPointF(m_cut.endX(this->width()), m_timeTip->y()), m_cut.end());
    update();
}

void ChannelWindowWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    update();
}

void ChannelWindowWidget::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // Scrolling moves the drawn rows along; the words stay in view.
    if (!m_notes.isEmpty())
        update();
}

void ChannelWindowWidget::setRowNote(int row, IPlaybackTimeLine::RowNote note)
{
    if (row < 1 || row > TimeLineRows::RowCount || rowNote(row) == note)
        return;
    // NoNote is stored by absence, so an empty m_notes tells moveEvent and paintNotes that there
    // is nothing to draw.
    if (note == IPlaybackTimeLine::NoNote)
        m_notes.remove(row);
    else
        m_notes.insert(row, note);
    update();
}

IPlaybackTimeLine::RowNote ChannelWindowWidget::rowNote(int row) const
{
    return m_notes.value(row, IPlaybackTimeLine::NoNote);
}

QString ChannelWindowWidget::rowNoteText(int row) const
{
    switch (rowNote(row)) {
    case IPlaybackTimeLine::NoRecordNote:
        return tr("No record found!");
    case IPlaybackTimeLine::DeviceOfflineNote:
        return tr("Device offline: the search runs again when it returns.");
    case IPlaybackTimeLine::NoAnswerNote:
        return tr("No answer from the device!");
    case IPlaybackTimeLine::NoNote:
        break;
    }
    return QString();
}

void ChannelWindowWidget::setSelectedRow(int row)
{
    m_selected = row - 1;
    update();
}

QRectF ChannelWindowWidget::segmentRect(const RecordSegment &s) const
{
    const TimeLineRows::Span span = m_rows.span(s);
    // For row 1 the sum is 0 + 15 - 6, so the bar covers y 9 to 21 of its 31 pixels; paintEvent
    // uses the same sum.
    return span.isEmpty() ? QRectF() : barRect(span, (s.row - 1) * kPitch + kPitch / 2 - BarHeight / 2);
}

QRectF ChannelWindowWidget::barRect(const TimeLineRows::Span &span, double top) const
{
    // At width 960 a recording from 3650 to 3700 seconds covers 40.6 to 41.1 and becomes 40 to 42.
    // One that starts at 3700 begins at 41, so the two overlap instead of leaving a gap.
    const double perSecond = double(width()) / TimeScale::SecondsPerDay;
    // Whole pixels, so that recordings that follow each other show as one bar.
    const double x = std::floor(span.first * perSecond);
    // A recording past midnight runs beyond the right edge.
    const double right = span.last >= TimeScale::SecondsPerDay ? width() + 1 : std::ceil(span.last * perSecond);
    return QRectF(x, top, qMax(1.0, right - x), BarHeight);
}

void ChannelWindowWidget::onSlotGetTimeSelected(QDateTime &tm) const
{
    // There are three outcomes: null when the last click gave no valid time, tm untouched when the
    // time lies after the last recording, else the time. Without a selection row 1 is asked.
    const QTime p = m_cutMode ? m_cutRelease : m_doubleClick;
    if (!p.isValid()) {
        tm = QDateTime();
        return;
    }
    if (!m_rows.isAfterLastRecord(qMax(m_selected, 0) + 1, p))
        tm = today(p);
}

void ChannelWindowWidget::onSlotGetTheFirstRecordTime(QDateTime &tm, int row) const
{
    if (row < 1 || row > TimeLineRows::RowCount)
        return;
    tm = today(m_rows.firstRecordTime(row));
}

// ---- marks ------------------------------------------------------------------

void ChannelWindowWidget::setMarkMode(bool on)
{
    m_markMode = on;
    // A proposed mark does not outlive a call to this method; with m_rightClick invalid both menu
    // slots do nothing.
    m_rightClick = QTime();
    m_cut.activateStart();
    update();
}

void ChannelWindowWidget::onSlotWindMarkInfo(int row, const QList<QDateTime> &marks)
{
    if (row < 1 || row > TimeLineRows::RowCount)
        return;
    m_rightClick = QTime();
    m_rows.setMarks(row, marks);
    update();
}

void ChannelWindowWidget::onSlotMenuNewFlag()
{
    if (!m_rightClick.isValid() || !m_markMode)
        return;
    // From and to are the same click, widened by three pixels of time so that a click close beside
    // a bar still counts.
    if (m_rows.recordedBetween(m_rightClickRow + 1, m_rightClick, m_rightClick, slack(3)))
        emit signalSelectedMarkTime(m_rightClickRow + 1, today(m_rightClick), true);
    else
        tellNoRecords();
}

void ChannelWindowWidget::onSlotMenuDeleteFlag()
{
    if (!m_rightClick.isValid() || !m_markMode)
        return;
    // Which mark goes is the page's decision.
    emit signalSelectedMarkTime(m_rightClickRow + 1, today(m_rightClick), false);
}

void ChannelWindowWidget::tellNoRecords()
{
    ZMessageBox::showMessage(tr("No records here!"), ZMessageBox::Ok);
}

// ---- cut range --------------------------------------------------------------

void ChannelWindowWidget::setCutMode(bool on)
{
    setCursor(on ? m_cutOpen : QCursor(Qt::ArrowCursor));
    m_cutMode = on;
    m_timeTip->setVisible(on && !m_timeTip->text().isEmpty());
    m_cut.park();
    update();
}

void ChannelWindowWidget::setCutRangeShown(bool shown)
{
    if (shown)
        m_cut.setShown();
    else if (m_cut.isShown())
        m_cut.cancel();
    update();
}

void ChannelWindowWidget::onSlotEnableCutTimeLine(bool enable)
{
    if (enable) {
        setCursor(m_cutOpen);
        m_cutMode = true;
        // The range opens at the play point, or at midnight when there is no valid one. The point
        // is put back to midnight only after open has used it.
        const QTime from = m_playPoint.isValid() ? m_playPoint : QTime(0, 0);
        m_cut.open(TimeScale::timeToX(width(), from), width());
        m_playPoint = QTime(0, 0);
        update();
        return;
    }
    setCursor(Qt::ArrowCursor);
    m_cutMode = false;
    // close tells whether a range was shown; if not, the cut ends without a signal or message.
    // Otherwise the range, still read from m_cut, is handed over only if the selected row, or row
    // 1 without a selection, has a recording inside it.
    const bool shown = m_cut.close();
    m_timeTip->hide();
    if (!shown)
        return;
    if (m_selected < 0)
        m_selected = 0;
    if (m_rows.recordedBetween(m_selected + 1, m_cut.start(), m_cut.end()))
        emit signalCutTimeLine(today(m_cut.start()), today(m_cut.end()));
    else
        tellNoRecords();
    update();
}

void ChannelWindowWidget::placeTimeTip(const QPointF &at, const QTime &t)
{
    m_timeTip->setText(t.toString(kTipFormat));
    int x = qMax(0, int(at.x()));
    const int y = qMax(0, int(at.y()));
    if (QWidget *view = parentWidget()) {
        // The right edge of the view in this widget's coordinates. Scrolled 500 pixels in a view
        // 800 wide it is 1300; a tip 60 wide at 1290 then moves back to 1240.
        const int visibleRight = mapFrom(view, QPoint(view->width(), 0)).x();
        if (x + m_timeTip->width() > visibleRight)
            x = visibleRight - m_timeTip->width();
    }
    m_timeTip->move(x, y);
    m_timeTip->show();
    m_timeTip->raise();
}

// ---- pointer ----------------------------------------------------------------

void ChannelWindowWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF p = event->localPos();
    // Set on each left press, in every mode. Qt sends a press ahead of the double click, whose
    // handler relies on this row and does not work it out again.
    m_selected = TimeScale::rowAt(p.y());
    m_pressed = true;
    m_cut.press(p.x(), width());
    if (onRows(p)) {
        emit rowSelected(m_selected + 1);
        if (m_cutMode)
            setCursor(m_cutDown);
    }
    update();
}

void ChannelWindowWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPointF p = event->localPos();
    // While the button is held Qt keeps sending moves from outside the widget. They are dropped,
    // so a handle stays at the last point inside.
    if (p.x() < 0 || p.x() > width() || p.y() < 0 || p.y() > height())
        return;
    if (m_cutMode && m_cut.drag(p.x(), width()))
        placeTimeTip(p, m_cut.activeTime());
    update();
}

void ChannelWindowWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF p = event->localPos();
    const QTime t = TimeScale::timeAt(width(), p.x());
    if (event->button() == Qt::LeftButton) {
        m_pressed = false;
        if (m_cutMode && onRows(p)) {
            if (m_cut.activeHandle() == CutRange::EndHandle && m_cut.drag(p.x(), width())) {
                placeTimeTip(p, m_cut.end());
                if (m_rows.isLoaded()) {
                    // Kept even when the seek below is refused, since onSlotGetTimeSelected
                    // answers with it in cut mode.
                    m_cutRelease = t;
                    const int row = qMax(m_selected, 0) + 1;
                    if (m_cut.acceptSeek(now()) && m_rows.recordedBetween(row, t, t, slack(1))) {
                        m_cut.setShown();
                        emit timeSelected(today(t));
                    }
                }
            }
            setCursor(m_cutOpen);
        }
    } else if (event->button() == Qt::RightButton && onRows(p)) {
        if (m_cutMode) {
            m_cut.cancel();
            m_timeTip->hide();
        } else if (m_markMode) {
            // The menu acts on this spot; "Add mark" refuses one without a recording.
            m_rightClick = t;
            m_rightClickRow = TimeScale::rowAt(p.y());
            // popup returns at once and the menu's slots run later, so the spot has to be kept in
            // members.
            m_menu->popup(event->globalPos());
        }
    }
    update();
}

void ChannelWindowWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_syncPlay = false;
    const QPointF p = event->localPos();
    if (!onRows(p) || event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    const QTime t = TimeScale::timeAt(width(), p.x());
    if (m_selected < 0)
        m_selected = 0;
    // One pixel either side, as time at the current zoom.
    if (m_rows.recordedBetween(m_selected + 1, t, t, slack(1)))
        emit timeSelected(today(t));
    // Both are kept even without a recording at the spot: onSlotGetTimeSelected makes its own
    // test, and paintEvent draws the one-row line only where there is a recording.
    m_doubleClick = t;
    m_playPoint = t;
    update();
}

// ---- painting -----------------------------------------------------------------

void ChannelWindowWidget::paintNotes(QPainter &painter, const QRect &exposed)
{
    if (m_notes.isEmpty())
        return;
    // The part of the rows in view: the words stand in its middle.
    QRect view = rect();
    if (QWidget *port = parentWidget())
        view = QRect(mapFrom(port, QPoint(0, 0)), port->size()).intersected(rect());
    QFont f = font();
    f.setPixelSize(12);
    painter.save();
    painter.setFont(f);
    for (auto it = m_notes.constBegin(); it != m_notes.constEnd(); ++it) {
        // One pixel short of the pitch, so the white box, cut to the band, leaves the line under
        // the row alone: row 1 covers y 0 to 29 and its line is at 30.
        const QRect band(view.left(), (it.key() - 1) * kPitch, view.width(), kPitch - 1);
        if (!band.intersects(exposed))
            continue;
        const QString text = rowNoteText(it.key());
        // White behind the words, so they read over the bars too.
        QRect box = painter.fontMetrics().boundingRect(band, Qt::AlignCenter, text).adjusted(-6, -1, 6, 1);
        painter.fillRect(box.intersected(band), Qt::white);
        painter.setPen(it.value() == IPlaybackTimeLine::DeviceOfflineNote ? kOfflineColour : kNoteColour);
        painter.drawText(band, Qt::AlignCenter, text);
    }
    painter.restore();
}

void ChannelWindowWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    // Later layers cover earlier ones: lines, bars, notes, marks, then the cut or play line, and
    // last the frame of the selected row.
    painter.fillRect(exposed, Qt::white);
    painter.setPen(kLineColour);
    for (int i = 1; i <= TimeLineRows::RowCount; ++i)
        painter.drawLine(exposed.left(), kPitch * i - 1, exposed.right(), kPitch * i - 1);

    for (int row = 1; row <= TimeLineRows::RowCount; ++row) {
        const double top = (row - 1) * kPitch + kPitch / 2 - BarHeight / 2;
        if (top > exposed.bottom() || top + BarHeight < exposed.top())
            continue;
        for (const TimeLineRows::Span &span : m_rows.spans(row)) {
            const QRectF r = barRect(span, top);
            // QRect::right() is the last pixel inside, one less than the edge, hence the + 1.
            if (!span.isEmpty() && r.right() >= exposed.left() && r.left() <= exposed.right() + 1)
                painter.fillRect(r, kBarColour);
        }
    }

    paintNotes(painter, exposed);

    const double w = width();
    // Marks are drawn only once there are recordings. Each is three pixels wide and starts one to
    // the left, so that its middle is on the time.
    if (m_rows.segmentCount() > 0) {
        const int markHeight = kPitch - 2;
        for (auto it = m_rows.allMarks().constBegin(); it != m_rows.allMarks().constEnd(); ++it)
            for (const QDateTime &m : it.value())
                painter.fillRect(int(TimeScale::timeToX(w, m) - 1), (it.key() - 1) * kPitch, 3, markHeight,
                                 kMarkColour);
        if (m_rightClick.isValid())
            painter.fillRect(int(TimeScale::timeToX(w, m_rightClick) - 1), m_rightClickRow * kPitch, 3,
                             markHeight, kPickColour);
    }

    if (m_cutMode && m_cut.isShown()) {
        for (int handle : {int(CutRange::StartHandle), int(CutRange::EndHandle)}) {
            const bool start = handle == CutRange::StartHandle;
            QPen pen(start ? kCutStartColour : kCutEndColour);
            pen.setWidth(m_pressed && m_cut.activeHandle() == handle ? 2 : 1);
            pen.setCapStyle(Qt::SquareCap);
            pen.setJoinStyle(Qt::BevelJoin);
            painter.setPen(pen);
            const int x = int(start ? m_cut.startX(w) : m_cut.endX(w));
            painter.drawLine(x, 0, x, height());
        }
    } else if (m_rows.isLoaded()) {
        painter.setPen(kPlayColour);
        // Sync play draws one line through all rows at m_playTime, with or without a recording
        // there. Otherwise the line stays in the selected row and needs a recording at
        // m_playPoint, with no slack.
        if (m_syncPlay && m_playTime.isValid()) {
            const int x = int(TimeScale::timeToX(w, m_playTime));
            painter.drawLine(x, 0, x, height());
        } else if (m_playRow >= 0 && m_selected >= 0
                   && m_rows.recordedBetween(m_selected + 1, m_playPoint, m_playPoint)) {
            const int x = int(TimeScale::timeToX(w, m_playPoint));
            painter.drawLine(x, m_selected * kPitch, x, (m_selected + 1) * kPitch - 2);
        }
    }

    if (m_selected >= 0) {
        painter.setPen(kPickColour);
        painter.setBrush(Qt::NoBrush);
        // The sides lie at x -1 and x width(), both outside the widget, so only the upper and
        // lower edges show. The lower one is at 29 within the row, just above the line at 30.
        painter.drawRect(-1, m_selected * kPitch, width() + 1, kPitch - 2);
    }
}

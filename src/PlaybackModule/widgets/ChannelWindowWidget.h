// The 36 window rows of the time line: a green bar per recording, marks,
// the selected row, the play line and the cut range. A double click plays
// the selected window from the time clicked; in mark mode a right click
// proposes a mark; in cut mode the handles are dragged and a release seeks.
// Every question about recordings goes to TimeLineRows, by time.
#pragma once

#include "CutRange.h"
#include "IPlaybackTimeLine.h"
#include "TimeLineRows.h"

#include <QCursor>
#include <QDateTime>
#include <QWidget>

#include <functional>

class QLabel;
class QMenu;

class ChannelWindowWidget : public QWidget
{
    Q_OBJECT
public:
    enum { Height = TimeLineRows::RowCount * 31, BarHeight = 12 };
    using Clock = std::function<qint64()>;

    explicit ChannelWindowWidget(QWidget *parent = nullptr);

    const TimeLineRows &rows() const { return m_rows; }
    void setDay(const QDate &day);
    void refreshRecords(int row, const QVector<RecordAttribute> &records);
    // The page's test: a recording of the row between from and to (to
    // invalid: at or after from).
    bool hasRecords(int row, const QDateTime &from, const QDateTime &to) const;
    void setPlayPosition(int row, const QDateTime &t);
    void showPlayLine(bool on);
    void setSyncPlay(bool on);
    bool syncPlay() const { return m_syncPlay; }
    QDateTime playTime() const { return m_playTime; }
    void setScale(int width, int divisions);
    int divisions() const { return m_divisions; }
    int selectedRow() const { return m_selected; }
    void setMarkMode(bool on);
    bool markMode() const { return m_markMode; }
    // Cut handling on or off without placing or handing over a range.
    void setCutMode(bool on);
    bool cutMode() const { return m_cutMode; }
    void setCutRangeShown(bool shown);
    const CutRange &cutRange() const { return m_cut; }
    // The bar rectangle of a segment at the current width.
    QRectF segmentRect(const RecordSegment &s) const;
    // Time of the last double click (or cut release in cut mode) unless it
    // lies after the row's last recording; tm is left alone then.
    void onSlotGetTimeSelected(QDateTime &tm) const;
    void onSlotGetTheFirstRecordTime(QDateTime &tm, int row) const;
    // The word shown over a row, centred in the part of it in view; its text
    // is taken in the language of the moment it is drawn.
    void setRowNote(int row, IPlaybackTimeLine::RowNote note);
    IPlaybackTimeLine::RowNote rowNote(int row) const;
    QString rowNoteText(int row) const;
    void setClock(Clock clock) { m_clock = std::move(clock); }
    QMenu *markMenu() const { return m_menu; }
    QLabel *timeTip() const { return m_timeTip; }
    void translateLanguage();

signals:
    void rowSelected(int row);
    void timeSelected(const QDateTime &tm);
    void signalEnableCutTimeLine(bool enable);
    void signalCutTimeLine(const QDateTime &start, const QDateTime &stop);
    void signalSelectedMarkTime(int row, const QDateTime &markTime, bool add);

public slots:
    void setSelectedRow(int row);
    void resetSearchLogInfo(int row);
    void onSlotEnableCutTimeLine(bool enable);
    void onSlotMenuNewFlag();
    void onSlotMenuDeleteFlag();
    void onSlotWindMarkInfo(int row, const QList<QDateTime> &marks);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    QRectF barRect(const TimeLineRows::Span &span, double top) const;
    bool onRows(const QPointF &p) const;
    int slack(int pixels) const;
    QDateTime today(const QTime &t) const;
    void placeTimeTip(const QPointF &at, const QTime &t);
    void tellNoRecords();
    void paintNotes(QPainter &painter, const QRect &exposed);
    qint64 now() const;

    TimeLineRows m_rows;
    CutRange m_cut;
    int m_divisions = 24;
    int m_selected = -1;
    bool m_pressed = false;
    bool m_markMode = false;
    bool m_cutMode = false;
    bool m_syncPlay = false;
    int m_playRow = 0;
    QDateTime m_playTime;
    // Times of day of the pointer's last acts; invalid when none.
    QTime m_doubleClick;
    QTime m_playPoint;
    QTime m_cutRelease;
    QTime m_rightClick;
    int m_rightClickRow = -1;
    QLabel *m_timeTip = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_addMark = nullptr;
    QAction *m_deleteMark = nullptr;
    QCursor m_cutOpen;
    QCursor m_cutDown;
    QMap<int, IPlaybackTimeLine::RowNote> m_notes;
    Clock m_clock;
};

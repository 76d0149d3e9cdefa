// The playback time line: the tool bar, the ruler strip and the 36 window
// rows of one day. The playback page drives it through IPlaybackTimeLine
// and listens to its signals.
#pragma once

#include "IPlaybackTimeLine.h"
#include "LeftWindowWidget.h"

#include <QWidget>

class ChannelWindowWidget;
class OperatorToolwidget;
class PlayTimeAxisWidget;
class WindowLogInfoWidget;

// Both the widget and the interface the page works with, so widget() can return the object itself.
// QWidget has to stay the first base, as Qt's meta-object compiler requires.
class KQTimeLineWidget : public QWidget, public IPlaybackTimeLine
{
    Q_OBJECT
public:
    explicit KQTimeLineWidget(QWidget *parent = nullptr);

    // IPlaybackTimeLine
    QWidget *widget() override { return this; }
    void selectRow(int row) override;
    int selectedRow() const override;
    void setMarkMode(bool on) override;
    void setCutMode(bool on) override;
    void enableCutRange(bool on) override;
    void showCutRange(bool on) override;
    // This and the other inline overrides forward to methods with names of their own; calling
    // either name has the same effect.
    void setPlayingRow(bool playing) override { showPlayLine(playing); }
    void setPlayCursor(int row, const QDateTime &time) override { setPlayPosition(row, time); }
    void setSyncMode(bool on) override { setSyncPlay(on); }
    void showDay(const QDate &day) override;
    QDate shownDay() const override { return currentDate(); }
    void setRowSegments(int row, const QVector<RecordAttribute> &segments) override;
    void setRowMarks(int row, const QList<QDateTime> &marks) override;
    void resetRows(int row) override;
    void setRowNote(int row, RowNote note) override;
    void resetScale() override { resetZoom(); }
    void scrollTo(const QDateTime &time) override { scrollBarToValue(time); }
    QDateTime pickedTime() const override;
    QDateTime firstRecordedTime(int row) const override;

    void showPlayLine(bool on);
    void setSyncPlay(bool on);
    void setPlayPosition(int row, const QDateTime &t);
    bool hasRecords(int row, const QDateTime &from, const QDateTime &to) const;
    void resetZoom();
    // Not stored here: the tool bar is asked on each call.
    QDate currentDate() const;
    // Sets the tool bar and the rows together. Writing the text through toolBar() alone would skip
    // the rows' setDay call made here.
    void setDateText(const QString &text);
    bool markMode() const { return m_markMode; }
    // Names the channel of a window in the label column's tip.
    void setWindowNamer(LeftWindowWidget::WindowNamer namer);
    void translateLanguage();

    // The parts are child widgets and belong to this one; callers may use them but must not delete
    // them.
    OperatorToolwidget *toolBar() const { return m_toolBar; }
    PlayTimeAxisWidget *ruler() const { return m_ruler; }
    WindowLogInfoWidget *block() const { return m_block; }
    ChannelWindowWidget *rows() const;

signals:
    void rowSelected(int row);
    void timeSelected(const QDateTime &tm);
    void signalCutTimeLine(const QDateTime &start, const QDateTime &stop);
    void signalMarkTimeMake(int row, const QDateTime &markTime, bool add);
    // Only requests. This widget does not change the day in answer; the listener does so with
    // showDay or setDateText.
    void signalSelectPrevDay();
    void signalSelectNextDay();

public slots:
    void zoom_in() { zoomStep(1); }
    void zoom_out() { zoomStep(-1); }
    void left_shift();
    void right_shift();
    void mark_flag() { setMarkMode(!m_markMode); }
    // The fraction is cut off towards zero, so 1.5 becomes 1 and -0.5 becomes 0, before the ruler
    // gets the step.
    void onSlotWheelAxis(double delta) { zoomStep(int(delta)); }
    void scrollBarToValue(const QDateTime &pos);
    // The result is written into the argument, and a valid time leaves with the shown day as its
    // date.
    void onSlotGetTimeSelected(QDateTime &tm) const;
    void onSlotGetFirstTimeSelected(QDateTime &tm, int row) const;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void zoomStep(int direction);
    // The rows take the ruler's width, divisions and scroll offset.
    void followRuler();
    void withShownDate(QDateTime &tm) const;

    // Created in the constructor, so the three pointers are set for as long as the widget can be
    // used.
    OperatorToolwidget *m_toolBar = nullptr;
    PlayTimeAxisWidget *m_ruler = nullptr;
    WindowLogInfoWidget *m_block = nullptr;
    // Written only by setMarkMode, which keeps it equal to what the rows and the tool bar were
    // told.
    bool m_markMode = false;
};

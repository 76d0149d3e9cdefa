// The pop-up that picks a date and a time for a search panel's begin or end
// field and hands them over with clicked().
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QWidget>

#include <functional>

class QCalendarWidget;
class QPushButton;
class QTimeEdit;

class HCalendarWidget : public QWidget
{
    Q_OBJECT
public:
    using Today = std::function<QDate()>;

    explicit HCalendarWidget(QWidget *parent = nullptr);

    void setDateTime(const QDateTime &dateTime);
    // Right edge 21 pixels left of p, top at p, moved in as far as the
    // calendar stays wholly on the screen; where that would cover p, its
    // left edge 20 pixels right of p where the screen has no room on its
    // left, and its bottom edge above p where it has none below.
    void moveToAnchor(const QPoint &p);
    // The same by the mouse cursor: where every search panel opens it, by
    // the calendar button just pressed.
    void moveToCursor();
    // Tests give a fixed today.
    void setToday(Today today) { m_today = std::move(today); }

    // The date shown after paging to a month: today's day of month, or the
    // month's last day when it is shorter.
    static QDate pagedDate(int year, int month, const QDate &today);

    QCalendarWidget *calendar() const { return m_calendar; }
    QTimeEdit *timeEdit() const { return m_timeEdit; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    void clicked(const QDateTime &datetime);

public slots:
    void clickedCalendar(const QDate &date);
    void onSlotClickedOk();
    void onSlotPageChanged(int year, int month);
    void translateLanguage();

protected:
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QCalendarWidget *m_calendar = nullptr;
    QTimeEdit *m_timeEdit = nullptr;
    QDate m_date;
    QTime m_time;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_datePicked = false;
    bool m_settingDate = false;
    Today m_today;
};

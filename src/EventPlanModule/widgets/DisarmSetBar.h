#ifndef DISARMSETBAR_H
#define DISARMSETBAR_H

#include "DayPattern.h"

#include <QWidget>

class DisarmSetBarBack;
class QLabel;
class QPushButton;

// One day row of the schedule: the day's name, its cells and a setting button
// that asks for the period dialog of its weekday.
class DisarmSetBar : public QWidget
{
    Q_OBJECT
public:
    explicit DisarmSetBar(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    void setWeekday(int weekday) { m_weekday = weekday; }
    int weekday() const { return m_weekday; }
    // 96 bytes, 0xAF armed.
    void setDay(const QByteArray &day);
    // The cells as the last release left them.
    DayPattern::CellArray cells() const { return m_cells; }

    DisarmSetBarBack *cellBar() const { return m_back; }
    QPushButton *settingButton() const { return m_setting; }

signals:
    void signalSetWeek(int weekday);

private:
    QString m_text;
    int m_weekday = 0;
    DayPattern::CellArray m_cells;
    QLabel *m_label;
    DisarmSetBarBack *m_back;
    QPushButton *m_setting;
};

#endif

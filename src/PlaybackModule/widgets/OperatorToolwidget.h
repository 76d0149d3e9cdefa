// The time line's tool bar: previous and next day, the shown date, shift,
// zoom and mark mode.
#pragma once

#include <QDate>
#include <QWidget>

class PushButton;
class QLabel;
class QPushButton;

class OperatorToolwidget : public QWidget
{
    Q_OBJECT
public:
    explicit OperatorToolwidget(QWidget *parent = nullptr);

    // The date label read as "yyyy-MM-dd"; invalid when it does not parse.
    QDate currentDate() const;
    QString dateText() const;
    void setDateText(const QString &text);
    // The mark button shows whether mark mode is on, and what to do then.
    void showMarkMode(bool on);
    void translateLanguage();

    QPushButton *prevDayButton() const { return m_prevDay; }
    QPushButton *nextDayButton() const { return m_nextDay; }
    PushButton *zoomInButton() const { return m_zoomIn; }
    PushButton *zoomOutButton() const { return m_zoomOut; }
    PushButton *markButton() const { return m_mark; }

signals:
    void select_prevday();
    void select_nextday();
    void zoomin_axis();
    void zoomout_axis();
    void left_axis();
    void right_axis();
    void mark_axis();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPushButton *m_prevDay = nullptr;
    QPushButton *m_nextDay = nullptr;
    QLabel *m_date = nullptr;
    PushButton *m_left = nullptr;
    PushButton *m_right = nullptr;
    PushButton *m_zoomIn = nullptr;
    PushButton *m_zoomOut = nullptr;
    PushButton *m_mark = nullptr;
    bool m_markMode = false;
};

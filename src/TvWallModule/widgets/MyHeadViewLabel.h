#pragma once

#include <QLabel>

// A section of the task table's two-level header: a title over "view",
// "start time" and "stop time" (a task), or over the week's task count.
class MyHeadViewLabel : public QLabel
{
    Q_OBJECT
public:
    enum Kind { TaskKind = 0, CountKind = 1 };

    explicit MyHeadViewLabel(int kind, QWidget *parent = nullptr);

    // "task n" for a task, the count for the count section.
    void setNumber(int n);
    QString title() const;
    QString numberText() const;

signals:
    void signalSelectTask();
    void signalSelectView();
    void signalSelectStartTime();
    void signalSelectStopTime();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void translateLanguage();

    int m_kind;
    int m_task = 0;
    QLabel *m_title;
    QLabel *m_number = nullptr;
    QLabel *m_view = nullptr;
    QLabel *m_start = nullptr;
    QLabel *m_stop = nullptr;
};

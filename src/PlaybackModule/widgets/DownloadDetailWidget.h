// The "downloading" page of the download window: a row per queued task
// with its name, progress and buttons, the total progress, "start all" and
// "cancel all". It shows the queue and hands every press to it.
#pragma once

#include "TaskDownInfo.h"

#include <QWidget>

class DownOperatorWidget;
class DownloadQueue;
class QLabel;
class QProgressBar;
class QPushButton;
class DownloadListTable;

class DownloadDetailWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DownloadDetailWidget(DownloadQueue *queue, QWidget *parent = nullptr);

    DownloadListTable *table() const { return m_table; }
    QProgressBar *totalBar() const { return m_total; }
    QPushButton *startAllButton() const { return m_startAll; }
    QPushButton *cancelAllButton() const { return m_cancelAll; }
    DownOperatorWidget *strip(int row) const;
    QProgressBar *bar(int row) const;
    int rowOf(const TaskDownInfo &task) const;
    // The total of the rows' percents, to the nearest whole percent.
    static int totalPercent(const QList<int> &percents);
    void translateLanguage();

public slots:
    void setTaskList(const QList<TaskDownInfo> &tasks);
    void updateTask(const TaskDownInfo &task);
    void removeTask(const TaskDownInfo &task);
    void onSlotCountProgressRate();

private:
    void addTaskRow(int row, const TaskDownInfo &task);
    DownOperatorWidget *senderStrip() const;

    DownloadQueue *m_queue;
    QLabel *m_icon;
    QLabel *m_title;
    QProgressBar *m_total;
    QPushButton *m_startAll;
    QPushButton *m_cancelAll;
    DownloadListTable *m_table;
};

#pragma once

#include <QList>
#include <QTableView>

class HHeaderView;
class QPushButton;
class TvWallTaskTableModel;
class VHeaderView;

// The weekly task table of the TV-wall task-plan page: the week's model
// under a two-level header, weekday rows, in-cell editors and a button that
// clears the selected day.
class TvWallTaskTable : public QTableView
{
    Q_OBJECT
public:
    explicit TvWallTaskTable(QWidget *parent = nullptr);

    TvWallTaskTableModel *taskModel() const { return m_model; }
    HHeaderView *taskHeader() const { return m_header; }
    QPushButton *deleteButton() const { return m_delete; }

signals:
    void signalUpdateCount(int total);

public slots:
    // Empties PLAN.xml and the table; false when the file could not be written.
    bool clearTableContent();
    void onSlotCopyPlanTask(int srcday, int srcplan, QList<int> dstdays, QList<int> dstplan);
    void onSlotUpdateTaskCountFunc();
    // False when PLAN.xml could not be read (the table is then empty).
    bool onSlotReloadTaskListFunc();
    bool onSlotSaveTaskPlanToDatabase(int tvSN, QString screenID);
    int getPlanTaskListNum();

private slots:
    void onSlotPopNoticeInvalidTimeFunc();
    void onSlotDeleteSelectRowFunc();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void translateLanguage();

    TvWallTaskTableModel *m_model;
    HHeaderView *m_header;
    VHeaderView *m_rows;
    QPushButton *m_delete;
};

#pragma once

#include "PlanViewDBInfo.h"
#include "TvWallRecords.h"
#include "TvWallTaskPlanFile.h"

#include <QStandardItemModel>
#include <QTime>
#include <QVector>

#include <functional>

// One cell of the weekly task table.
struct TvWallTaskCell
{
    enum Kind { Empty = 0, Number = 1, Time = 2, Text = 3 };
    int kind = Empty;
    int number = 0;
    QTime time;
    QString text;
    int userValue = 0;  // the view id of a view cell
};

// The week of one virtual screen while it is edited: row r is day r + 1
// (Monday first); column 0 the day's task count, then for task 1 to 4 the
// view, its start and its stop time. No task stops before it starts.
class TvWallTaskTableModel : public QStandardItemModel
{
    Q_OBJECT
public:
    enum { Days = 7, Columns = 13, Tasks = 4, DaySeconds = 86400, TaskSeconds = 3600 };
    using Clock = std::function<QTime()>;
    using ViewList = std::function<QList<PlanViewDBInfo>()>;

    explicit TvWallTaskTableModel(QObject *parent = nullptr);

    // The time of day a chosen view's task starts from, and the cached views
    // whose names the cells show (the bridge's cache unless set).
    void setClock(Clock clock) { m_clock = std::move(clock); }
    void setViewList(ViewList views) { m_views = std::move(views); }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Rows are named by their weekday.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    static QString dayName(int row);
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    const TvWallTaskCell *cell(int row, int column) const;

    // The cells from PLAN.xml; false (seven empty rows) when it is missing
    // or unreadable.
    bool reloadFromPlanFile(const QString &path = TvWallTaskPlanFile::defaultPath());
    // The cells straight from stored rows, when the file cannot carry them.
    void loadRows(const QList<TaskPlanRecord> &rows);
    // One row per day with at least one task with a view.
    QList<TaskPlanRecord> storedRows(int tvSN, const QString &screenID) const;
    // Replaces the screen's stored rows; false when the store refused.
    bool saveToDatabase(int tvSN, const QString &screenID);
    int countDaysWithTasks() const;
    int totalTasks() const;
    bool copyPlanTask(int srcday, int srcplan, QList<int> dstdays, QList<int> dstplan);
    void clearRow(const QModelIndex &index);

    static bool isViewColumn(int column) { return column > 0 && column % 3 == 1; }
    static bool isStartColumn(int column) { return column > 0 && column % 3 == 2; }
    static bool isStopColumn(int column) { return column > 0 && column % 3 == 0; }

signals:
    void signalTaskCountChanged();
    void signalTaskInvalidTime();

public slots:
    void onSlotItemChangedFunc(QModelIndex index);

private:
    void resetCells();
    void loadWeeks(const QList<TvWallTaskPlanFile::Week> &weeks);
    void changed(int row, int firstColumn, int lastColumn, const QVector<int> &roles);

    QVector<QVector<TvWallTaskCell>> m_cells;
    Clock m_clock;
    ViewList m_views;
};

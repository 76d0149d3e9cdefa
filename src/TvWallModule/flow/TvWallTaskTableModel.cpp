/*
 * Holds the weekly task table, one row per day from Monday, and answers views and delegates from
 * its own cells instead of QStandardItemModel items. Column 0 carries the day's task count; each
 * task follows with three columns: view, start, stop. A view cell has both a text for display and
 * an id under Qt::UserRole, and it is the id that gets saved. Edits pass through setData, which
 * checks the times and recounts the day, whereas loading and copying write the cells directly.
 * Code that writes cells directly must send the change signals itself.
 */
#include "TvWallTaskTableModel.h"

#include "PlanViewCache.h"
#include "TvWallBridge.h"
#include "TvWallManage.h"
#include "Utf8Text.h"


namespace {

const QString TimeFormat = QStringLiteral("HH:mm:ss");
// Display, tooltip and edit values come from the same cell, so a change is announced for all
// three.
const QVector<int> ShownRoles = {Qt::EditRole, Qt::DisplayRole, Qt::ToolTipRole};

// An unset time becomes -1 and so sorts before every valid one, midnight (0) included.
int msOf(const QTime &t)
{
    return t.isValid() ? t.msecsSinceStartOfDay() : -1;
}

} // namespace

// The base class gets the table's size because indexes and row and column counts still come from
// it. The clock and the view list are held as functions, so they can be exchanged without touching
// the code that uses them.
TvWallTaskTableModel::TvWallTaskTableModel(QObject *parent)
    : QStandardItemModel(Days, Columns, parent)
    , m_clock([] { return QTime::currentTime(); })
    , m_views([] {
        QList<PlanViewDBInfo> views;
        PlanViewCache::instance()->all(&views);
        return views;
    })
{
    resetCells();
}

void TvWallTaskTableModel::resetCells()
{
    // Replaces every cell, so ids, texts and times of the former content cannot linger in days
    // that the next load does not mention.
    m_cells = QVector<QVector<TvWallTaskCell>>(Days, QVector<TvWallTaskCell>(Columns));
    for (QVector<TvWallTaskCell> &row : m_cells)
        row[0].kind = TvWallTaskCell::Number;
}

const TvWallTaskCell *TvWallTaskTableModel::cell(int row, int column) const
{
    // Returns null outside the table, which the callers test before they use a cell.
    if (row < 0 || row >= Days || column < 0 || column >= Columns)
        return nullptr;
    return &m_cells[row][column];
}

QVariant TvWallTaskTableModel::data(const QModelIndex &index, int role) const
{
    const TvWallTaskCell *c = index.isValid() ? cell(index.row(), index.column()) : nullptr;
    if (!c)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        if (c->kind == TvWallTaskCell::Number)
            return QString::number(c->number);
        if (c->kind == TvWallTaskCell::Time)
            return c->time.isValid() ? c->time.toString(TimeFormat) : QString();
        return c->kind == TvWallTaskCell::Text ? c->text : QString();
    case Qt::EditRole:
        if (c->kind == TvWallTaskCell::Number)
            return c->number;
        if (c->kind == TvWallTaskCell::Time)
            return c->time;
        return c->kind == TvWallTaskCell::Text ? QVariant(c->text) : QVariant();
    case Qt::UserRole:
        // For a view cell this is the view's id; setData stores it without touching the text.
        return c->userValue;
    default:
        return QVariant();
    }
}

QString TvWallTaskTableModel::dayName(int row)
{
    const QString names[Days] = {tr("Monday"), tr("Tuesday"), tr("Wednesday"), tr("Thursday"),
                                 tr("Friday"), tr("Saturday"), tr("Sunday")};
    return row >= 0 && row < Days ? names[row] : QString();
}

QVariant TvWallTaskTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return dayName(section);
    return QStandardItemModel::headerData(section, orientation, role);
}

Qt::ItemFlags TvWallTaskTableModel::flags(const QModelIndex &index) const
{
    // Goes past QStandardItemModel::flags, which would report cells without an item as editable,
    // the count column included.
    Qt::ItemFlags f = QAbstractItemModel::flags(index);
    const TvWallTaskCell *c = index.isValid() ? cell(index.row(), index.column()) : nullptr;
    if (c && c->kind != TvWallTaskCell::Number)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TvWallTaskTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !cell(index.row(), index.column()))
        return false;
    const int row = index.row();
    const int column = index.column();
    QVector<TvWallTaskCell> &cells = m_cells[row];
    // A start later than the stop is refused, equal times pass. An unset stop counts as -1, so a
    // valid start cannot be entered beside it; choosing a view fills both times first.
    if (role == Qt::EditRole && isStartColumn(column) && msOf(value.toTime()) > msOf(cells[column + 1].time)) {
        emit signalTaskInvalidTime();
        return false;
    }
    // For the same reason a stop cannot be emptied while its start is set: 08:00:00 is 28,800,000,
    // which is greater than -1.
    if (role == Qt::EditRole && isStopColumn(column) && msOf(cells[column - 1].time) > msOf(value.toTime())) {
        emit signalTaskInvalidTime();
        return false;
    }
    if (role == Qt::EditRole) {
        TvWallTaskCell &c = cells[column];
        if (isViewColumn(column)) {
            const QString text = value.toString();
            // The text is accepted only if the cell already has an id, so an editor must write
            // Qt::UserRole before Qt::EditRole. In the other order the task would be emptied.
            if (text.isEmpty() || c.userValue <= 0) {
                c.text.clear();
                cells[column + 1].time = QTime();
                cells[column + 2].time = QTime();
            } else {
                c.kind = TvWallTaskCell::Text;
                c.text = text;
                // View columns are 1, 4, 7 and so on, so column 7 is task 2 counted from 0, and
                // its start lies two task lengths after the present time.
                const int task = (column - 1) / 3;
                const QTime start = m_clock().addSecs(task * TaskSeconds);
                // A task never runs past midnight: it would stop before it starts.
                const int left = start.secsTo(QTime(23, 59, 59));
                // A start of 23:50:00 leaves 599 seconds, so the stop can be no later than
                // 23:59:59.
                const QTime stop = start.addSecs(qMin(int(TaskSeconds), left));
                cells[column + 1].kind = TvWallTaskCell::Time;
                cells[column + 1].time = start;
                cells[column + 2].kind = TvWallTaskCell::Time;
                cells[column + 2].time = stop;
            }
        } else if (column == 0) {
            // This number does not last: the recount at the end of the call replaces it.
            c.kind = TvWallTaskCell::Number;
            c.number = value.toInt();
        } else {
            c.kind = TvWallTaskCell::Time;
            c.time = value.toTime();
        }
        // A view edit also alters the two times to its right, so the range covers three columns,
        // cut off at the last one.
        changed(row, column, qMin(column + 2, int(Columns) - 1), ShownRoles);
    } else if (role == Qt::UserRole) {
        cells[column].userValue = value.toInt();
        changed(row, column, column, {Qt::UserRole});
    } else {
        return false;
    }
    // Runs after the cell is written, because it counts the day's texts as they now stand.
    onSlotItemChangedFunc(index);
    return true;
}

void TvWallTaskTableModel::changed(int row, int firstColumn, int lastColumn, const QVector<int> &roles)
{
    emit dataChanged(QStandardItemModel::index(row, firstColumn), QStandardItemModel::index(row, lastColumn), roles);
}

void TvWallTaskTableModel::onSlotItemChangedFunc(QModelIndex index)
{
    if (!index.isValid() || index.row() < 0 || index.row() >= Days)
        return;
    QVector<TvWallTaskCell> &cells = m_cells[index.row()];
    int count = 0;
    for (const TvWallTaskCell &c : cells) {
        // Counts by text, not by id, so a view shown as unknown still counts as a task.
        if (c.kind == TvWallTaskCell::Text && !c.text.isEmpty())
            ++count;
    }
    cells[0].number = count;
    changed(index.row(), 0, 0, ShownRoles);
    emit signalTaskCountChanged();
}

void TvWallTaskTableModel::loadWeeks(const QList<TvWallTaskPlanFile::Week> &weeks)
{
    // Cells are filled directly between the reset calls: setData would refuse stored times that
    // are out of order and would put the present time in place of the stored ones.
    beginResetModel();
    resetCells();
    const QList<PlanViewDBInfo> views = m_views ? m_views() : QList<PlanViewDBInfo>();
    for (const TvWallTaskPlanFile::Week &w : weeks) {
        // The day becomes a row index below, so a value outside 1 to 7 has to be skipped here.
        if (w.day < 1 || w.day > Days)
            continue;
        QVector<TvWallTaskCell> &cells = m_cells[w.day - 1];
        // Taken over as given, without a recount; the next edit in this row replaces it by the
        // number of texts.
        cells[0].number = w.count;
        for (int e = 0; e < w.tasks.size() && e < Tasks; ++e) {
            const TvWallTaskPlanFile::Task &t = w.tasks.at(e);
            // Task e starts at column 1 + 3e: the second task (e = 1) fills columns 4, 5 and 6.
            TvWallTaskCell &view = cells[1 + 3 * e];
            view.kind = TvWallTaskCell::Text;
            view.userValue = t.view;
            view.text.clear();
            if (t.view != 0) {
                view.text = tr("Unknown View");
                for (const PlanViewDBInfo &v : views) {
                    if (v.planviewId == t.view) {
                        view.text = v.name;
                        break;
                    }
                }
            }
            cells[2 + 3 * e].kind = TvWallTaskCell::Time;
            // An empty or unreadable text gives an invalid QTime, which is shown as an empty cell.
            cells[2 + 3 * e].time = QTime::fromString(t.begin, TimeFormat);
            cells[3 + 3 * e].kind = TvWallTaskCell::Time;
            cells[3 + 3 * e].time = QTime::fromString(t.end, TimeFormat);
        }
    }
    endResetModel();
    emit signalTaskCountChanged();
}

bool TvWallTaskTableModel::reloadFromPlanFile(const QString &path)
{
    QList<TvWallTaskPlanFile::Week> weeks;
    QString error;
    const bool read = TvWallTaskPlanFile::read(&weeks, &error, path);
    // Loaded even after a failed read: the list is then empty, so the table goes blank and does
    // not keep showing the former plan.
    loadWeeks(weeks);
    return read;
}

void TvWallTaskTableModel::loadRows(const QList<TaskPlanRecord> &rows)
{
    loadWeeks(TvWallTaskPlanFile::weeksOf(rows));
}

QList<TaskPlanRecord> TvWallTaskTableModel::storedRows(int tvSN, const QString &screenID) const
{
    QList<TaskPlanRecord> rows;
    for (int r = 0; r < Days; ++r) {
        TaskPlanRecord p;
        p.tvSN = tvSN;
        Utf8Text::copy(p.screenID, screenID);
        p.week = r + 1;
        bool any = false;
        for (int t = 0; t < Tasks; ++t) {
            const QVector<TvWallTaskCell> &cells = m_cells[r];
            // The id decides what is saved, not the text. A view whose text was emptied but whose
            // id remained would still be stored.
            p.task[t].view = cells[3 * t + 1].userValue;
            // An unset time turns into an empty string.
            Utf8Text::copy(p.task[t].timestart, cells[3 * t + 2].time.toString(QStringLiteral("hh:mm:ss")));
            Utf8Text::copy(p.task[t].timestop, cells[3 * t + 3].time.toString(QStringLiteral("hh:mm:ss")));
            any = any || p.task[t].view > 0;
        }
        // Days without a view give no row, so an empty table yields an empty list. A day with one
        // view gives a row with its unused slots included.
        if (any)
            rows.append(p);
    }
    return rows;
}

bool TvWallTaskTableModel::saveToDatabase(int tvSN, const QString &screenID)
{
    TaskPlanRecord filter;
    filter.tvSN = tvSN;
    Utf8Text::copy(filter.screenID, screenID);
    return TvWallManage::instance()->saveTaskPlans(filter, storedRows(tvSN, screenID));
}

int TvWallTaskTableModel::countDaysWithTasks() const
{
    // The wall number and screen are placeholders, as they do not affect how many rows come out.
    return storedRows(0, QString()).size();
}

int TvWallTaskTableModel::totalTasks() const
{
    int total = 0;
    // Adds up the count column, which follows the loaded Count or the texts, whereas
    // countDaysWithTasks goes by ids; the two can disagree.
    for (const QVector<TvWallTaskCell> &row : m_cells)
        total += row[0].number;
    return total;
}

bool TvWallTaskTableModel::copyPlanTask(int srcday, int srcplan, QList<int> dstdays, QList<int> dstplan)
{
    if (srcday < 1 || srcday > Days || srcplan < 1 || srcplan > Tasks)
        return false;
    // A copy of the row, so writing into other slots of the same day cannot disturb what is being
    // read.
    const QVector<TvWallTaskCell> source = m_cells[srcday - 1];
    // Looks at no more than the first seven entries, and a skipped invalid day uses up one of
    // them.
    for (int i = 0; i < dstdays.size() && i < Days; ++i) {
        const int d = dstdays.at(i);
        if (d < 1 || d > Days)
            continue;
        for (int t : qAsConst(dstplan)) {
            if (t < 1 || t > Tasks || (d == srcday && t == srcplan))
                continue;
            // Plans count from 1, so plan t starts at column 3t - 2: plan 1 covers columns 1 to 3,
            // plan 4 columns 10 to 12. Whole cells are copied, so the id and the times come along
            // unchanged.
            for (int k = 0; k < 3; ++k)
                m_cells[d - 1][3 * t - 2 + k] = source[3 * srcplan - 2 + k];
            changed(d - 1, 3 * t - 2, 3 * t, ShownRoles);
        }
        // Done once per day after its slots are written, to bring the count column and the total
        // up to date.
        onSlotItemChangedFunc(QStandardItemModel::index(d - 1, 0));
    }
    return true;
}

void TvWallTaskTableModel::clearRow(const QModelIndex &index)
{
    if (!index.isValid() || index.row() < 0 || index.row() >= Days)
        return;
    for (int c = 1; c < Columns; ++c) {
        const QModelIndex at = QStandardItemModel::index(index.row(), c);
        // The id must go to 0 as well, since storedRows would otherwise save the view again. The
        // view column comes before its times, and emptying it unsets both, so the time checks in
        // setData let the following two edits pass.
        if (isViewColumn(c))
            setData(at, 0, Qt::UserRole);
        setData(at, QString(), Qt::EditRole);
    }
}

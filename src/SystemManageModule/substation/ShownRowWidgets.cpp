/*
 * Keeps cell widgets in step with the rows in view. Scrolling, resizing or showing the table leads
 * to follow(), which drops widgets out of view at once and starts a zero timer if rows in view
 * lack theirs. The timer runs makeSome(), which rearms it until the view is filled.
 */
#include "ShownRowWidgets.h"

#include <QEvent>
#include <QScrollBar>
#include <QTableWidget>

ShownRowWidgets::ShownRowWidgets(QTableWidget *table, const QList<int> &columns, Maker make)
    : QObject(table), m_table(table), m_viewport(table->viewport()), m_columns(columns), m_make(std::move(make))
{
    m_due.setSingleShot(true);
    m_due.setInterval(0);
    connect(&m_due, &QTimer::timeout, this, &ShownRowWidgets::makeSome);
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, &ShownRowWidgets::follow);
    m_table->viewport()->installEventFilter(this);
}

int ShownRowWidgets::firstShown() const
{
    // rowAt() gives -1 where no row lies, which is taken as row 0.
    return m_table->rowCount() > 0 ? qMax(0, m_table->rowAt(0)) : 0;
}

int ShownRowWidgets::lastShown() const
{
    const int rows = m_table->rowCount();
    if (rows == 0)
        return -1;
    const int last = m_table->rowAt(qMax(0, m_table->viewport()->height() - 1));
    // No row at the bottom edge means the rows end above it, so the last row counts as shown.
    return last < 0 ? rows - 1 : last;
}

void ShownRowWidgets::follow()
{
    const int first = firstShown();
    const int last = lastShown();
    // Runs backwards so that removeAt() does not shift entries still to be visited.
    for (int i = m_made.size() - 1; i >= 0; --i) {
        const QPersistentModelIndex &at = m_made.at(i);
        if (at.isValid() && at.row() >= first && at.row() <= last)
            continue;
        // An invalid index means its row has left the model, so there is no cell to clear.
        if (at.isValid())
            drop(at.row());
        m_made.removeAt(i);
    }
    if (!settled())
        m_due.start();
}

bool ShownRowWidgets::settled() const
{
    for (int row = firstShown(), last = lastShown(); row <= last; ++row) {
        if (!hasWidgets(row))
            return false;
    }
    return true;
}

void ShownRowWidgets::makeSome()
{
    int made = 0;
    for (int row = firstShown(), last = lastShown(); row <= last; ++row) {
        if (hasWidgets(row))
            continue;
        // With 10 bare rows in view, three turns make 4, 4 and 2 of them.
        if (made == RowsPerTurn) {
            m_due.start();
            return;
        }
        m_make(row);
        ++made;
        // A row is remembered only if the maker really set a widget there.
        if (hasWidgets(row))
            m_made.append(QPersistentModelIndex(m_table->model()->index(row, m_columns.value(0))));
    }
}

bool ShownRowWidgets::hasWidgets(int row) const
{
    for (int c : m_columns) {
        if (m_table->cellWidget(row, c))
            return true;
    }
    return false;
}

void ShownRowWidgets::drop(int row)
{
    for (int c : m_columns)
        m_table->removeCellWidget(row, c);
}

bool ShownRowWidgets::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_viewport && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        follow();
    return QObject::eventFilter(watched, event);
}

#pragma once

#include <QList>
#include <QObject>
#include <QPersistentModelIndex>
#include <QTimer>

#include <functional>

class QTableWidget;

// Gives only the rows a table shows their cell widgets: the maker sets a
// row's widgets when it scrolls or is resized into view, and rows out of
// view lose theirs. A widget per cell of thousands of rows costs seconds;
// a screenful stays cheap, and is made a few rows a turn of the event loop
// so no turn waits long. What a widget holds beyond its row's texts must
// live outside it, as its widget is made again each time the row shows.
class ShownRowWidgets : public QObject
{
    Q_OBJECT
public:
    using Maker = std::function<void(int row)>;

    // columns: those whose cells the maker fills with a widget.
    ShownRowWidgets(QTableWidget *table, const QList<int> &columns, Maker make);

    // Drops the widgets of the rows out of view at once and makes those of
    // the rows in view over the next turns.
    void follow();
    // Every row in view has its widgets.
    bool settled() const;
    // The rows from first to last on show; last < first when none.
    int firstShown() const;
    int lastShown() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum { RowsPerTurn = 4 };

    void makeSome();
    bool hasWidgets(int row) const;
    void drop(int row);

    QTableWidget *m_table;
    QObject *m_viewport;   // compared only: the table's children go before this
    QList<int> m_columns;
    Maker m_make;
    QList<QPersistentModelIndex> m_made;   // follows its row when rows above go
    QTimer m_due;
};

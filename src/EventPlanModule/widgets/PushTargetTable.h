#ifndef PUSHTARGETTABLE_H
#define PUSHTARGETTABLE_H

#include <QList>
#include <QTableWidget>

// The table of a push target dialog: one row per target id (never two rows
// of one id), the last column a delete button for the row.
class PushTargetTable : public QTableWidget
{
    Q_OBJECT
public:
    explicit PushTargetTable(const QStringList &headers, QWidget *parent = nullptr);

    // False with the message "existed!" when a row has the id already.
    bool addTarget(int id, const QStringList &texts, const QList<int> &values = QList<int>());
    void removeTarget(int id);
    // Column 0's ids (or a column's values) in row order.
    QList<int> ids() const { return columnData(0); }
    QList<int> columnData(int column) const;
    int rowOf(int id) const;
};

#endif

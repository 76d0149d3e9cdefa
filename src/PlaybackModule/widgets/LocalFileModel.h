// The rows of the local list: one found file each, its cells as shown and
// its path. Emptying swaps the rows out in one step and frees them over
// later turns, so a list of a hundred thousand files empties at once.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

#include <vector>

class QTimer;

class LocalFileModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Row
    {
        QString path;
        QStringList cells;
    };

    // Rows freed per turn of the event loop after emptying.
    enum { FreeBatch = 2000 };

    explicit LocalFileModel(int columns, QObject *parent = nullptr);
    ~LocalFileModel() override;

    void setHeaders(const QStringList &headers);
    void append(QVector<Row> rows);
    void clear();
    // Empty for a row or column outside the table.
    QString text(int row, int column) const;
    QString path(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void freeBatch();

    const int m_columns;
    QStringList m_headers;
    QVector<Row> m_rows;
    std::vector<QVector<Row>> m_discarded;
    QTimer *m_freer = nullptr;
};

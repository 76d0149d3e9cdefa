// The table of both download lists: no headers, grid or editing, whole
// rows selected, 42-pixel rows, columns sharing the width by percent.
#pragma once

#include <QList>
#include <QString>
#include <QTableWidget>

class QLabel;

class DownloadListTable : public QTableWidget
{
    Q_OBJECT
public:
    DownloadListTable(const QList<int> &columnPercents, QWidget *parent = nullptr);

    // A centred label in a cell, with a text or, when picture is given, a picture.
    QLabel *putLabel(int row, int column, const QString &text, const QString &picture = QString());

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<int> m_percents;
};

// The table of found local files: index, time, type, channel, name, size.
// A view over the list's compact rows: it asks for the cells of the rows it
// shows only, and a long list empties in one step.
#pragma once

#include "LocalFileModel.h"

#include <QTableView>

class LocalTableWidget : public QTableView
{
    Q_OBJECT
public:
    enum Column {
        IndexColumn = LocalFileModel::IndexColumn,
        TimeColumn = LocalFileModel::TimeColumn,
        TypeColumn = LocalFileModel::TypeColumn,
        ChannelColumn = LocalFileModel::ChannelColumn,
        NameColumn = LocalFileModel::NameColumn,
        SizeColumn = LocalFileModel::SizeColumn,
        ColumnCount = LocalFileModel::ColumnCount
    };

    explicit LocalTableWidget(QWidget *parent = nullptr);
    ~LocalTableWidget() override;

    // Empties the table at once; the rows of a long list are freed over
    // later turns, so emptying never stalls the window.
    void discardRows();
    void appendRows(const LocalFileList &rows);
    int rowCount() const;
    // The cell's text; empty outside the table.
    QString text(int row, int column) const;
    QString filePath(int row) const;
    int currentRow() const;
    void setCurrentCell(int row, int column);
    LocalFileModel *rows() const { return m_rows; }

    // Widths for a table width: 10 % for index and size, 20 % for the rest.
    static QList<int> columnWidths(int width);

signals:
    void cellDoubleClicked(int row, int column);
    void signalQueryRecordVideo();
    void signalQueryDownloadVideo();
    void signalQueryChannelAllVideo();

public slots:
    void onClickedButton();
    void onSelectTypeButton(int index);
    void translateLanguage();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    LocalFileModel *m_rows = nullptr;
};

#pragma once

#include "TvWallWindowRecords.h"

#include <QTableWidget>

// The sources bound to the selected decoder window of the TV-wall page, one
// row each: window, address and channel, dwell time and stream.
class TvWallSourceBindTable : public QTableWidget
{
    Q_OBJECT
public:
    enum Column { IndexColumn, WindowColumn, NameColumn, TimeColumn, StreamColumn, OperateColumn, ColumnCount };

    explicit TvWallSourceBindTable(QWidget *parent = nullptr);

    // Copies the record when given and refills the rows.
    void setBindInfo(const TvWallWindowInfo *info);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refill();

    TvWallWindowInfo m_window;
};

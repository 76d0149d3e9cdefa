// The table of found local files: index, time, type, channel, name, size.
#pragma once

#include <QTableWidget>

class LocalTableWidget : public QTableWidget
{
    Q_OBJECT
public:
    enum Column { IndexColumn, TimeColumn, TypeColumn, ChannelColumn, NameColumn, SizeColumn, ColumnCount };

    explicit LocalTableWidget(QWidget *parent = nullptr);

    // Widths for a table width: 10 % for index and size, 20 % for the rest.
    static QList<int> columnWidths(int width);

signals:
    void signalQueryRecordVideo();
    void signalQueryDownloadVideo();
    void signalQueryChannelAllVideo();

public slots:
    void onClickedButton();
    void onSelectTypeButton(int index);
    void translateLanguage();

protected:
    void resizeEvent(QResizeEvent *event) override;
};

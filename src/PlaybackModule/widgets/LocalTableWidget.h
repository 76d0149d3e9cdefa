// The table of found local files: index, time, type, channel, name, size.
#pragma once

#include <QTableWidget>

#include <vector>

class QTimer;

class LocalTableWidget : public QTableWidget
{
    Q_OBJECT
public:
    enum Column { IndexColumn, TimeColumn, TypeColumn, ChannelColumn, NameColumn, SizeColumn, ColumnCount };

    // Items freed per turn of the event loop after the rows are gone.
    enum { FreeBatch = 30000 };

    explicit LocalTableWidget(QWidget *parent = nullptr);
    ~LocalTableWidget() override;

    // Empties the table at once; the items of a long list are freed over
    // later turns, so emptying never stalls the window.
    void discardRows();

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

private:
    void freeBatch();

    QTimer *m_freer = nullptr;
    std::vector<QTableWidgetItem *> m_discarded;
};

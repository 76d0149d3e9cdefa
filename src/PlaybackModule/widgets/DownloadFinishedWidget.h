// The "downloaded" page of the download window: every stored download,
// completed or broken off, with play (in the pop-up player), open (the
// folder, through the desktop opener) and clear (row and file).
#pragma once

#include "PlaybackDBInfo.h"

#include <QList>
#include <QWidget>

class DownloadPort;
class FinishedOperatorWidget;
class QLabel;
class QPushButton;
class DownloadListTable;
class VideoDisplayWidget;

class DownloadFinishedWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DownloadFinishedWidget(DownloadPort *port, QWidget *parent = nullptr);
    ~DownloadFinishedWidget() override;

    // "Downloaded" for a completed row, "Break off" for any other.
    static QString stateText(int pos);

    DownloadListTable *table() const { return m_table; }
    QLabel *countLabel() const { return m_count; }
    QPushButton *cleanAllButton() const { return m_cleanAll; }
    VideoDisplayWidget *player() const { return m_player; }
    FinishedOperatorWidget *strip(int row) const;
    QList<DownloadDBInfo> records() const { return m_records; }
    void translateLanguage();

public slots:
    void onSlotUpdateDownloadedNum();
    void onSlotClearAllDownloaded();
    void onSlotToolPlayButtonClicked();
    void onSlotToolOpenDirButtonClicked();
    void onSlotToolClearButtonClicked();

private:
    void addFinishedRow(int row, const DownloadDBInfo &record);
    // The row's channel name, or the words for a channel that is gone.
    QString channelText(const DownloadDBInfo &record) const;
    int senderRow() const;
    // The record's file when it can be read; else a message and empty.
    QString readableFile(int row) const;
    void forget(const DownloadDBInfo &record);

    DownloadPort *m_port;
    QLabel *m_icon;
    QLabel *m_count;
    QPushButton *m_cleanAll;
    DownloadListTable *m_table;
    VideoDisplayWidget *m_player;
    QList<DownloadDBInfo> m_records;
};

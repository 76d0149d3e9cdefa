// The list under the playback page's video while the local tab is open: the
// pictures and recordings of the last local search, a row each. A double
// click shows or plays the file; save copies it. The folders are searched
// on a thread of their own whose rows join the table as they are found, a
// compact row each, so a folder of a million files never stalls the window.
#pragma once

#include "LocalFileSearch.h"

#include <QStringList>
#include <QVariant>
#include <QWidget>

class DownloadProgressDialog;
class LocalSearchFeed;
class LocalTableWidget;
class QTimer;

class LocalInfoWidget : public QWidget
{
    Q_OBJECT
public:
    // Rows of a given list added per turn of the event loop, so a long list
    // never stalls the window.
    enum { RowBatch = 500 };

    explicit LocalInfoWidget(QWidget *parent = nullptr);
    ~LocalInfoWidget() override;

    // Tests and benchmarks search other folders.
    void setFolders(const LocalFileSearch::Folders &folders) { m_folders = folders; m_ownFolders = true; }
    // Tests say when their files were written.
    void setFileTime(LocalFileSearch::FileTime fileTime) { m_fileTime = std::move(fileTime); }
    // Starts a search; its rows replace the list as they are found.
    void searchLocalFiles(const QVariant &cond);
    bool isSearching() const { return m_searching; }
    void clearList();
    QString selectedFilePath() const;
    // Replaces the rows; the first batch at once, the rest on later turns.
    void setFileList(const QStringList &paths);
    // A search or rows still to come.
    bool isFilling() const;
    // Adds every row still waiting.
    void finishFilling();

    LocalTableWidget *table() const { return m_table; }
    LocalSearchFeed *feed() const { return m_feed; }
    DownloadProgressDialog *saveDialog() const { return m_saveDialog; }

signals:
    void signalShowSelectFileInfo(const QString &filePath);
    void signalRefreshKeepFileList();
    // Every row of the last search is in the table.
    void listFilled(int rows);

public slots:
    void onSlotSaveRecord();
    void onSlotDownloadRecord();
    void onSlotDoubleClicked(int row, int column);
    void translateLanguage();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void addBatch();
    void searchEnded();
    static QString channelName(int deviceId, int channel);

    LocalTableWidget *m_table = nullptr;
    DownloadProgressDialog *m_saveDialog = nullptr;
    LocalSearchFeed *m_feed = nullptr;
    QTimer *m_filler = nullptr;
    QStringList m_waiting;
    int m_nextRow = 0;
    LocalFileSearch::Folders m_folders;
    bool m_ownFolders = false;
    LocalFileSearch::FileTime m_fileTime = LocalFileSearch::creationTime();
    bool m_searching = false;
};

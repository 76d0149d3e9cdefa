// The list under the playback page's video while the local tab is open: the
// pictures and recordings of the last local search, a row each. A double
// click shows or plays the file; save copies it. The folders are searched
// on a thread of their own and the rows added in batches, so a folder of
// many thousand files never stalls the window.
#pragma once

#include "LocalFileModel.h"
#include "LocalFileSearch.h"

#include <QStringList>
#include <QVariant>
#include <QWidget>

class DownloadProgressDialog;
class LocalTableWidget;
class QThread;
class QTimer;

class LocalInfoWidget : public QWidget
{
    Q_OBJECT
public:
    // Rows added per turn of the event loop, so a long list never stalls
    // the window.
    enum { RowBatch = 500 };

    explicit LocalInfoWidget(QWidget *parent = nullptr);
    ~LocalInfoWidget() override;

    // Tests and benchmarks search other folders.
    void setFolders(const LocalFileSearch::Folders &folders) { m_folders = folders; m_ownFolders = true; }
    // Tests say when their files were written.
    void setFileTime(LocalFileSearch::FileTime fileTime) { m_fileTime = std::move(fileTime); }
    // Starts a search; its rows replace the list when it ends.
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
    void searchEnded(quint64 generation, const QStringList &files);
    QString channelName(int deviceId, int channel) const;
    // The row of a found file, numbered from index + 1.
    LocalFileModel::Row fileRow(const QString &path, int index) const;

    LocalTableWidget *m_table = nullptr;
    DownloadProgressDialog *m_saveDialog = nullptr;
    QTimer *m_filler = nullptr;
    QStringList m_waiting;
    int m_nextRow = 0;
    LocalFileSearch::Folders m_folders;
    bool m_ownFolders = false;
    LocalFileSearch::FileTime m_fileTime = LocalFileSearch::creationTime();
    bool m_searching = false;
    quint64 m_generation = 0;
    QList<QThread *> m_searches;
};

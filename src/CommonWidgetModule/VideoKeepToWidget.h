// The kept clips of the log store (table_keep): play one in the pop-up,
// show its folder, remove one or all. A clip's file is deleted only when it
// lies inside the client's own picture, video and download folders: the
// table is outside input.
#pragma once

#include "DropShadowWidget.h"
#include "PlaybackDBInfo.h"

#include <QList>
#include <QStringList>

class LocalFilePort;
class QLabel;
class QPushButton;
class QTableWidget;
class VideoDisplayWidget;

class VideoKeepToWidget : public DropShadowWidget
{
    Q_OBJECT
public:
    explicit VideoKeepToWidget(QWidget *parent = nullptr, LocalFilePort *port = nullptr);
    ~VideoKeepToWidget() override;

    // The folders whose files may be deleted; by default the configured
    // picture, video and download folders.
    void setStorageFolders(const QStringList &folders) { m_folders = folders; }
    QStringList storageFolders() const;

    QTableWidget *table() const { return m_table; }
    QLabel *statusLabel() const { return m_status; }
    QPushButton *cleanAllButton() const { return m_cleanAll; }
    VideoDisplayWidget *videoPopup() const { return m_popup; }
    const QList<KeepDBInfo> &clips() const { return m_clips; }

public slots:
    void freshData();
    void onSlotClearAllDownloaded();
    void onSlotToolPlayButtonClicked();
    void onSlotToolOpenDirButtonClicked();
    void onSlotToolClearButtonClicked();
    void translateLanguage();

protected:
    void paintEvent(QPaintEvent *event) override;
    // The store is read when the window shows, not while a page is built.
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The row of the sending row widget, -1 when none.
    int senderRow() const;
    void removeClip(const KeepDBInfo &info);

    QLabel *m_status = nullptr;
    QLabel *m_titleText = nullptr;
    QPushButton *m_cleanAll = nullptr;
    QPushButton *m_close = nullptr;
    QTableWidget *m_table = nullptr;
    VideoDisplayWidget *m_popup = nullptr;
    QList<KeepDBInfo> m_clips;
    QStringList m_folders;
    bool m_loaded = false;
};

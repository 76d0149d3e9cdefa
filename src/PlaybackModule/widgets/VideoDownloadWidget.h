// The download window: the "downloading" page over the queue and the
// "downloaded" page of stored downloads. It owns the queue and feeds it the
// back end's download notices, device changes and the program's exit.
#pragma once

#include "TabWidget.h"
#include "TaskDownInfo.h"

#include <memory>

class DownloadDetailWidget;
class DownloadFinishedWidget;
class DownloadPort;
class DownloadQueue;
class QPushButton;
class RecordNoticeView;

class VideoDownloadWidget : public TabWidget
{
    Q_OBJECT
public:
    enum Tab { DownloadingTab = 0, DownloadedTab = 1 };

    // Without a port the window works through the bridge and the log store.
    explicit VideoDownloadWidget(QWidget *parent = nullptr,
                                 std::shared_ptr<DownloadPort> port = std::shared_ptr<DownloadPort>());
    ~VideoDownloadWidget() override;

    void addDownloadTask(const TaskDownInfo &task);
    void getDownloadTasks(QList<TaskDownInfo> &taskList) const;
    void startAllTasks();
    void refreshFinishedList();
    void setCurrentTab(int index) { setCurrentIndex(index); }

    DownloadQueue *queue() const { return m_queue; }
    DownloadPort *port() const { return m_port.get(); }
    DownloadDetailWidget *detailPage() const { return m_detail; }
    DownloadFinishedWidget *finishedPage() const { return m_finished; }
    QPushButton *closeButton() const { return m_close; }
    void translateLanguage();

public slots:
    void onRecordAnswer(const RecordNoticeView &answer);
    void onSlotHandleCancelTask(int deviceId, int mode);
    void onSlotExitApp();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onStartRefused(const TaskDownInfo &task);

    std::shared_ptr<DownloadPort> m_port;
    DownloadQueue *m_queue;
    QPushButton *m_close;
    DownloadDetailWidget *m_detail;
    DownloadFinishedWidget *m_finished;
};

/*
 * Assembles the application-modal download window from one queue and two tab pages, and routes
 * outside events into that queue. New tasks and the start, cancel and exit requests are all passed
 * on to m_queue, which shares m_port with the finished page. The port's record answers are turned
 * into notices before the queue sees them. In the other direction, the queue's signals refresh the
 * finished page or bring up a message.
 */
#include "VideoDownloadWidget.h"

#include "AppLifecycle.h"
#include "CCommonDownloadPort.h"
#include "CDevManager.h"
#include "DownloadDetailWidget.h"
#include "DownloadFinishedWidget.h"
#include "DownloadNotice.h"
#include "DownloadQueue.h"
#include "DownloadRecords.h"
#include "EmptySpotDrag.h"
#include "PageRegistry.h"
#include "RecordNoticeView.h"
#include "WidgetStyles.h"
#include "ZMessageBox.h"

#include <QPushButton>

// Members are initialised in declaration order, so m_port is ready before the queue is built from
// it. The port parameter may have been moved from by then and must not be read in the body.
VideoDownloadWidget::VideoDownloadWidget(QWidget *parent, std::shared_ptr<DownloadPort> port)
    : TabWidget(parent),
      m_port(port ? std::move(port) : std::make_shared<CCommonDownloadPort>()),
      m_queue(new DownloadQueue(m_port, this)),
      m_close(new QPushButton(this))
{
    setObjectName(QStringLiteral("videoDownload"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(640, 480);
    // Dragged by the title band beside the tabs, or any other empty spot.
    EmptySpotDrag::install(this);
    m_close->setFixedSize(20, 20);
    m_close->setStyleSheet(WidgetStyles::exitButton());
    m_detail = new DownloadDetailWidget(m_queue, this);
    m_finished = new DownloadFinishedWidget(m_port.get(), this);
    addTab(m_detail, QString());
    addTab(m_finished, QString());
    // Comes after both addTab calls because it sets the tab texts and calls into both pages.
    translateLanguage();

    connect(m_close, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_queue, &DownloadQueue::finishedStored, m_finished, &DownloadFinishedWidget::onSlotUpdateDownloadedNum);
    connect(m_queue, &DownloadQueue::startRefused, this, &VideoDownloadWidget::onStartRefused);
    connect(m_port.get(), &DownloadPort::recordAnswered, this, &VideoDownloadWidget::onRecordAnswer);
    connect(&PageRegistry::instance().lifecycle(), &AppLifecycle::exiting, this, &VideoDownloadWidget::onSlotExitApp);
    // This link is made only if the device manager exists when the window is constructed.
    if (CDevManager *d = CDevManager::existingInstance())
        connect(d, &CDevManager::signalDeviceChange, this, &VideoDownloadWidget::onSlotHandleCancelTask);
}

// The queue goes without stop requests: the program's exit stopped them.
VideoDownloadWidget::~VideoDownloadWidget() = default;

void VideoDownloadWidget::translateLanguage()
{
    setTabText(DownloadingTab, tr("downloading"));
    setTabText(DownloadedTab, tr("downloaded"));
    m_close->setToolTip(tr("Close"));
    m_detail->translateLanguage();
    m_finished->translateLanguage();
}

void VideoDownloadWidget::addDownloadTask(const TaskDownInfo &task)
{
    m_queue->add(task);
}

void VideoDownloadWidget::getDownloadTasks(QList<TaskDownInfo> &taskList) const
{
    taskList = m_queue->tasks();
}

void VideoDownloadWidget::startAllTasks()
{
    m_queue->startAll();
}

void VideoDownloadWidget::refreshFinishedList()
{
    m_finished->onSlotUpdateDownloadedNum();
}

void VideoDownloadWidget::onRecordAnswer(const RecordNoticeView &answer)
{
    DownloadNotice d;
    // Only answers that convert to a download notice go on to the queue; the others are dropped
    // here.
    if (DownloadNotice::from(answer, &d))
        m_queue->handleNotice(d);
}

// The second argument is ignored, so any signalled change of a device cancels that device's tasks.
void VideoDownloadWidget::onSlotHandleCancelTask(int deviceId, int)
{
    m_queue->cancelDevice(deviceId);
}

void VideoDownloadWidget::onSlotExitApp()
{
    m_queue->stopForExit();
    hide();
}

void VideoDownloadWidget::onStartRefused(const TaskDownInfo &task)
{
    ZMessageBox::showMessage(tr("The device did not start the download %1; it waits in the queue.")
                                 .arg(DownloadRecords::baseName(task)),
                             ZMessageBox::Ok);
}

void VideoDownloadWidget::resizeEvent(QResizeEvent *event)
{
    TabWidget::resizeEvent(event);
    // At the fixed width of 640 the button sits at x = 610 and, being 20 wide, leaves 10 pixels at
    // the right. Raising it keeps it above the tab widget's other children.
    m_close->move(width() - 30, 6);
    m_close->raise();
}

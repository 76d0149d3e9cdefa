/*
 * Runs one file copy at a time on a worker thread and shows its progress in a bar. startCopy
 * resets the counters and the bar before it hands the paths to the thread; the thread's signals
 * then advance the bar or end the copy. Both endings hide the window and emit copyEnded, with
 * m_cancelled deciding whether a finish counts as saved.
 */
#include "DownloadProgressDialog.h"

#include "WorkThread.h"
#include "ZMessageBox.h"

#include <QFileInfo>
#include <QProgressDialog>
#include <QVBoxLayout>

DownloadProgressDialog::DownloadProgressDialog(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setFixedSize(400, 100);
    setWindowModality(Qt::WindowModal);
    setStyleSheet(QStringLiteral(
        "QWidget{ background:#ffffff; }"
        "QPushButton{ width:74px; height:26px; border:1px solid #c8c9cd; border-radius:3px; }"
        "QPushButton:hover{ color:red; }"
        "QProgressBar{ background:#dddddd; text-align:center; }"
        "QProgressBar::chunk{ background:#008800; }"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_progress = new QProgressDialog(this, Qt::SubWindow | Qt::FramelessWindowHint);
    m_progress->setFixedWidth(400);
    m_progress->setWindowTitle(tr("Please wait..."));
    m_progress->setRange(0, 100);
    // Reaching the maximum must neither close nor reset the box; the ending slots hide the whole
    // window instead.
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    m_progress->setMinimumDuration(0);
    m_progress->reset();
    layout->addWidget(m_progress);
    m_thread = new WorkThread(this);
    connect(m_progress, &QProgressDialog::canceled, this, [this] {
        // Read before cancelTask, which may end the run; a cancel with no copy running leaves the
        // flag false.
        m_cancelled = m_thread->isRunning();
        m_thread->cancelTask();
    });
    connect(m_thread, &WorkThread::progress, this, &DownloadProgressDialog::onSlotProgressTask);
    connect(m_thread, &WorkThread::finishedCopy, this, &DownloadProgressDialog::onSlotFinishedCopyFile);
    connect(m_thread, &WorkThread::failed, this, &DownloadProgressDialog::onSlotCopyFailed);
}

DownloadProgressDialog::~DownloadProgressDialog()
{
    // Cancel first, then wait, so that the child thread has ended before it is destroyed with this
    // widget.
    m_thread->cancelTask();
    m_thread->wait();
}

bool DownloadProgressDialog::isCopying() const
{
    return m_thread->isRunning();
}

bool DownloadProgressDialog::refuseWhileCopying()
{
    if (!isCopying())
        return false;
    ZMessageBox::showMessage(tr("A copy is still running; wait for it or cancel it first."), ZMessageBox::Ok);
    return true;
}

int DownloadProgressDialog::progressStep(qint64 copied, qint64 total)
{
    if (total <= 0)
        return ProgressSteps;
    // Multiplies before dividing, as integer division would otherwise give 0 until the end: 512 of
    // 2048 bytes gives 512 * 1000 / 2048 = 250. Clamping keeps a source that grew during the copy
    // within the bar.
    return int(qBound<qint64>(0, copied, total) * ProgressSteps / total);
}

bool DownloadProgressDialog::startCopy(const QString &source, const QString &target)
{
    if (source.isEmpty() || target.isEmpty())
        return false;
    if (refuseWhileCopying())
        return false;
    m_copied = 0;
    m_cancelled = false;
    // The size is 0 for a missing or empty file, and progressStep then answers with a full bar.
    m_total = QFileInfo(source).size();
    m_progress->setLabelText(tr("Saveas: %1").arg(QFileInfo(target).fileName()));
    m_progress->setRange(0, ProgressSteps);
    m_progress->setValue(0);
    m_source = source;
    m_target = target;
    m_thread->setPaths(source, target);
    return m_thread->startCopy();
}

void DownloadProgressDialog::onSlotProgressTask(qint64 bytes)
{
    // bytes is the amount since the last signal, not a running total.
    m_copied += bytes;
    m_progress->setValue(progressStep(m_copied, m_total));
}

void DownloadProgressDialog::onSlotFinishedCopyFile()
{
    if (!m_cancelled)
        m_progress->setValue(ProgressSteps);
    hide();
    emit copyEnded(!m_cancelled);
}

void DownloadProgressDialog::onSlotCopyFailed(const QString &message)
{
    hide();
    emit copyEnded(false);
    ZMessageBox::showMessage(message, ZMessageBox::Ok);
}

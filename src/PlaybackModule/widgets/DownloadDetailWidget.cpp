/*
 * Mirrors a DownloadQueue as table rows and sends button presses back to it. The queue's signals
 * add, update and remove rows, while a press calls the queue and changes no row by itself. Each
 * row's button strip carries a copy of its task, and that copy is what identifies the row, since
 * row numbers shift as tasks end. The total is worked out again from the rows' bars after each of
 * these changes.
 */
#include "DownloadDetailWidget.h"

#include "DesktopOpener.h"
#include "DownloadListTable.h"
#include "DownOperatorWidget.h"
#include "DownloadPort.h"
#include "DownloadQueue.h"
#include "DownloadRecords.h"
#include "MyProgressBar.h"
#include "PushButton.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The values are the table's column numbers. The constructor hands DownloadListTable four figures,
// one per column, so a new column means a change in both places.
enum Column { FlagColumn, NameColumn, BarColumn, ButtonColumn };

const char *const kButtonStyle = "QPushButton{ width:74px; height:26px; }"
                                 "QPushButton:hover{ color:red; }";

} // namespace

// The queue is used right here and again at later presses, and is not deleted by this class: it
// must not be null and must outlive the widget's use of it.
DownloadDetailWidget::DownloadDetailWidget(DownloadQueue *queue, QWidget *parent)
    : QWidget(parent),
      m_queue(queue),
      m_icon(new QLabel(this)),
      m_title(new QLabel(this)),
      m_total(new QProgressBar(this)),
      m_startAll(new QPushButton(this)),
      m_cancelAll(new QPushButton(this)),
      m_table(new DownloadListTable({5, 40, 35, 20}, this))
{
    m_icon->setPixmap(QPixmap(QStringLiteral(":/download/downflag")));
    m_total->setRange(0, 100);
    m_total->setValue(0);
    for (QPushButton *b : {m_startAll, m_cancelAll})
        b->setStyleSheet(QLatin1String(kButtonStyle));
    auto *summary = new QHBoxLayout;
    summary->setContentsMargins(10, 0, 10, 0);
    summary->addWidget(m_icon);
    summary->addWidget(m_title);
    summary->addWidget(m_total, 1);
    summary->addWidget(m_startAll);
    summary->addWidget(m_cancelAll);


    auto *layout = new QVBoxLayout(this);
    layout->addLayout(summary);
    layout->addWidget(m_table, 1);

    connect(m_startAll, &QPushButton::clicked, m_queue, &DownloadQueue::startAll);
    connect(m_cancelAll, &QPushButton::clicked, m_queue, &DownloadQueue::cancelAll);
    connect(m_queue, &DownloadQueue::tasksChanged, this, &DownloadDetailWidget::setTaskList);
    connect(m_queue, &DownloadQueue::taskAdded, this, [this](const TaskDownInfo &task, int position) {
        // insertRow() ignores a row beyond the end, so the position is clamped first: with 3 rows,
        // position 7 becomes 3 and -1 becomes 0.
        addTaskRow(qBound(0, position, m_table->rowCount()), task);
        onSlotCountProgressRate();
    });
    connect(m_queue, &DownloadQueue::taskChanged, this, &DownloadDetailWidget::updateTask);
    connect(m_queue, &DownloadQueue::taskEnded, this, &DownloadDetailWidget::removeTask);
    translateLanguage();
    // The signals tell only of later changes, so tasks already in the queue are fetched once here.
    setTaskList(m_queue->tasks());
}

void DownloadDetailWidget::translateLanguage()
{
    m_title->setText(tr("download progress:"));
    m_startAll->setText(tr("start all"));
    m_cancelAll->setText(tr("cancel all"));
    for (int r = 0; r < m_table->rowCount(); ++r)
        if (DownOperatorWidget *s = strip(r))
            s->translateLanguage();
}

DownOperatorWidget *DownloadDetailWidget::strip(int row) const
{
    // Gives null for a row out of range or a cell without a strip, as cellWidget() returns null
    // and qobject_cast passes that on.
    return qobject_cast<DownOperatorWidget *>(m_table->cellWidget(row, ButtonColumn));
}

QProgressBar *DownloadDetailWidget::bar(int row) const
{
    auto *cell = qobject_cast<MyProgressBar *>(m_table->cellWidget(row, BarColumn));
    return cell ? cell->progressBar() : nullptr;
}

int DownloadDetailWidget::rowOf(const TaskDownInfo &task) const
{
    // Compares with the task copy in each strip through sameRange(), so a task with newer progress
    // can still find its row. If two rows matched, the upper one would be returned.
    for (int r = 0; r < m_table->rowCount(); ++r) {
        const DownOperatorWidget *s = strip(r);
        if (s && s->task().sameRange(task))
            return r;
    }
    return -1;
}

void DownloadDetailWidget::setTaskList(const QList<TaskDownInfo> &tasks)
{
    // Dropping the rows also drops their cell widgets, so the list is rebuilt from nothing and no
    // old strip keeps an outdated task.
    m_table->setRowCount(0);
    for (const TaskDownInfo &t : tasks)
        addTaskRow(m_table->rowCount(), t);
    onSlotCountProgressRate();
}

void DownloadDetailWidget::addTaskRow(int row, const TaskDownInfo &task)
{
    // The row must exist before its cells are filled; setCellWidget() then makes the table the
    // owner of the bar and the strip.
    m_table->insertRow(row);
    m_table->putLabel(row, FlagColumn, QString(), QStringLiteral(":/download/videoflag"));
    m_table->putLabel(row, NameColumn, DownloadRecords::baseName(task));
    auto *progress = new MyProgressBar(m_table);
    progress->progressBar()->setValue(task.progress);
    m_table->setCellWidget(row, BarColumn, progress);
    auto *buttons = new DownOperatorWidget(task, m_table);
    m_table->setCellWidget(row, ButtonColumn, buttons);
    // The lambdas capture neither row nor task. They read the strip's task at the time of the
    // press, so they see what updateTask() stored last.
    connect(buttons, &DownOperatorWidget::onClickedContinueButton, this, [this] {
        if (DownOperatorWidget *s = senderStrip())
            m_queue->start(s->task());
    });
    connect(buttons, &DownOperatorWidget::onClickedPauseButton, this, [this] {
        if (DownOperatorWidget *s = senderStrip())
            m_queue->pause(s->task());
    });
    // Queued: the row goes away with the press that removes it.
    connect(buttons, &DownOperatorWidget::onClickedCancelButton, this, [this] {
        if (DownOperatorWidget *s = senderStrip())
            m_queue->cancel(s->task());
    }, Qt::QueuedConnection);
    connect(buttons, &DownOperatorWidget::onClickedOpenDirButton, this, [this] {
        if (DownOperatorWidget *s = senderStrip()) {
            const QString file = DownloadRecords::filePath(s->task(), m_queue->port()->downloadFolder());
            // absolutePath() leaves out the file name, so the folder is opened and not the
            // recording: /rec/a.mp4 gives /rec.
            DesktopOpener::open(QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
        }
    });
}

DownOperatorWidget *DownloadDetailWidget::senderStrip() const
{
    // Works only while a slot of this object runs because of a signal; called in another way,
    // sender() is null and so is the result.
    return qobject_cast<DownOperatorWidget *>(sender());
}

void DownloadDetailWidget::updateTask(const TaskDownInfo &task)
{
    const int row = rowOf(task);
    if (row < 0)
        return;
    // The strip cannot be null here, since rowOf() found the row by means of it. The bar is set
    // before the total is counted, because the total reads the bars.
    strip(row)->setTask(task);
    bar(row)->setValue(task.progress);
    onSlotCountProgressRate();
}

void DownloadDetailWidget::removeTask(const TaskDownInfo &task)
{
    const int row = rowOf(task);
    if (row >= 0)
        m_table->removeRow(row);
    onSlotCountProgressRate();
}

// Each row counts the same, whatever the length of its recording. 10 and 25 give 17.5, which
// rounds to 18; -5 and 120 are clamped to 0 and 100 and give 50. The early return for an empty
// list avoids a division by zero.
int DownloadDetailWidget::totalPercent(const QList<int> &percents)
{
    if (percents.isEmpty())
        return 0;
    qint64 sum = 0;
    for (int p : percents)
        sum += qBound(0, p, 100);
    return int(std::lround(double(sum) / double(percents.size())));
}

// Counts the rows present now, so the total can fall when a task ends: 80 and 20 show 50, and once
// the first row is gone the total is 20. Without rows it returns to 0.
void DownloadDetailWidget::onSlotCountProgressRate()
{
    QList<int> percents;
    for (int r = 0; r < m_table->rowCount(); ++r)
        if (QProgressBar *b = bar(r))
            percents << b->value();
    m_total->setValue(totalPercent(percents));
}

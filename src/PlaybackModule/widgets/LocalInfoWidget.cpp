/*
 * Fills the table from one of two sources: a search that m_feed runs, whose rows arrive by signal,
 * or a given list of paths, which addBatch() works off in steps driven by the m_filler timer. Both
 * begin with clearList(), which ends whatever filling is still going on, so rows of two lists
 * don't mix, and both end with listFilled. m_searching stands for the first source, m_waiting with
 * m_nextRow for the second, and isFilling() joins them. Double click and save both start from the
 * path of the table's current row.
 */
#include "LocalInfoWidget.h"

#include "DeviceDirectorySource.h"
#include "DownloadProgressDialog.h"
#include "LocalFileSaver.h"
#include "LocalSearchFeed.h"
#include "LocalTableWidget.h"
#include "WidgetStyles.h"
#include "ZMessageBox.h"

#include <QFileInfo>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

LocalInfoWidget::LocalInfoWidget(QWidget *parent) : QWidget(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setStyleSheet(QStringLiteral("LocalInfoWidget{ background:#f2f6fc; font-family:\"%1\"; }")
                      .arg(WidgetStyles::uiFontFamily()));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    // The 2 pixel margin keeps the table off the frame that paintEvent() draws along the edge.
    layout->setContentsMargins(2, 2, 2, 2);
    m_table = new LocalTableWidget(this);
    m_table->setStyleSheet(QStringLiteral(
        "QHeaderView::section{ min-height:33px; background:#f2f5fc; color:#333333; border:none;"
        " border-right:1px solid #c8c9cd; border-bottom:1px solid #c8c9cd; }"
        "QTableView{ alternate-background-color:#eeeff1; }"
        "QTableView::item:selected{ background:#228833; color:#ffffff; }"));
    layout->addWidget(m_table);
    m_saveDialog = new DownloadProgressDialog(this);
    m_saveDialog->hide();
    m_table->rows()->setChannelName(&LocalInfoWidget::channelName);
    m_feed = new LocalSearchFeed(this);
    connect(m_feed, &LocalSearchFeed::arrived, m_table, &LocalTableWidget::appendRows);
    connect(m_feed, &LocalSearchFeed::finished, this, &LocalInfoWidget::searchEnded);
    m_filler = new QTimer(this);
    // An interval of 0 fires once the pending events are handled, so painting and input get their
    // turn between two batches.
    m_filler->setInterval(0);
    connect(m_filler, &QTimer::timeout, this, &LocalInfoWidget::addBatch);
    connect(m_table, &LocalTableWidget::cellDoubleClicked, this, &LocalInfoWidget::onSlotDoubleClicked);
    connect(m_saveDialog, &DownloadProgressDialog::signalRefreshKeepFileList, this,
            &LocalInfoWidget::signalRefreshKeepFileList);
    translateLanguage();
}

// The feed, a child, ends a search still running into nothing.
LocalInfoWidget::~LocalInfoWidget() = default;

void LocalInfoWidget::translateLanguage()
{
    m_table->translateLanguage();
    m_table->rows()->setTypeNames(tr("Video"), tr("Picture"));
}

// The old rows are dropped before start() is called, because its last argument hands over just
// those discarded rows for the search to free. m_searching is set first too, so an end reported
// while start() still runs would not be overwritten.
void LocalInfoWidget::searchLocalFiles(const QVariant &variant)
{
    const RecordSearchCond cond = RecordSearchCond::fromVariant(variant);
    const LocalFileSearch::Folders folders = m_ownFolders ? m_folders : LocalFileSearch::configuredFolders();
    clearList();
    m_searching = true;
    m_feed->start(cond, folders, m_fileTime, m_table->rows()->takeDiscarded());
}

// The flag falls before the message and the signal, so whoever reacts to either already sees
// isSearching() as false.
void LocalInfoWidget::searchEnded()
{
    m_searching = false;
    const int rows = m_table->rowCount();
    if (rows == 0)
        ZMessageBox::showMessage(tr("No find any local file!!!"), ZMessageBox::Ok);
    emit listFilled(rows);
}

void LocalInfoWidget::clearList()
{
    // A search still running no longer fills the list.
    if (m_searching) {
        m_feed->cancel();
        m_searching = false;
    }
    // Dropping the waiting paths and the position together makes isFilling() false. A batched fill
    // stopped here sends no listFilled.
    m_filler->stop();
    m_waiting.clear();
    m_nextRow = 0;
    m_table->discardRows();
}

QString LocalInfoWidget::selectedFilePath() const
{
    return m_table->filePath(m_table->currentRow());
}

void LocalInfoWidget::setFileList(const QStringList &paths)
{
    clearList();
    m_waiting = paths;
    addBatch();
}

bool LocalInfoWidget::isFilling() const
{
    return m_searching || m_nextRow < m_waiting.size();
}

// Works off given paths only and doesn't wait for a running search. The last addBatch() stops the
// timer and sends listFilled; with nothing waiting, nothing is sent.
void LocalInfoWidget::finishFilling()
{
    while (m_nextRow < m_waiting.size())
        addBatch();
}

void LocalInfoWidget::addBatch()
{
    // With 1200 paths the calls end at 500, 1000 and 1200. An empty list gives 0, so the loop is
    // skipped and listFilled still follows.
    const int end = qMin(m_waiting.size(), m_nextRow + int(RowBatch));
    LocalFileList rows;
    for (; m_nextRow < end; ++m_nextRow) {
        const QString &path = m_waiting.at(m_nextRow);
        // Reading the size goes to the file system for each path, which is why the work is cut
        // into batches. A path that doesn't exist gets a row with size 0.
        rows.appendPath(path, QFileInfo(path).size());
    }
    m_table->appendRows(rows);
    if (m_nextRow < m_waiting.size()) {
        m_filler->start();
        return;
    }
    m_filler->stop();
    emit listFilled(m_table->rowCount());
}

// Goes from the device to its group and looks through that group's channels of the device for the
// number, taking only entries of style 1. An empty name comes back as soon as one step finds
// nothing. Being static, it can be given to the model without tying the model to this widget.
QString LocalInfoWidget::channelName(int deviceId, int channel)
{
    DeviceDirectorySource *dir = DeviceDirectorySource::instance();
    DeviceTreeDevice device;
    if (!dir || !dir->device(deviceId, &device))
        return QString();
    DeviceTreeGroup group;
    if (!dir->group(device.myGroup, &group))
        return QString();
    for (const DeviceTreeChannel &c : group.channels.value(deviceId))
        if (c.waynum == channel && c.style == 1)
            return c.name;
    return QString();
}

void LocalInfoWidget::onSlotDoubleClicked(int, int)
{
    emit signalShowSelectFileInfo(selectedFilePath());
}

void LocalInfoWidget::onSlotSaveRecord()
{
    const QString path = selectedFilePath();
    if (path.isEmpty()) {
        ZMessageBox::showMessage(tr("Select a record,please!"), ZMessageBox::Ok);
        return;
    }
    // The row dates from when the list was filled, so the file is looked up again now: it may have
    // been removed or become unreadable since.
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        ZMessageBox::showMessage(tr("File is not exists!"), ZMessageBox::Ok);
        return;
    }
    LocalFileSaver::saveAs(path, m_saveDialog, this);
}

void LocalInfoWidget::onSlotDownloadRecord()
{
    onSlotSaveRecord();
}

void LocalInfoWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(QStringLiteral("#c7caca")));
    // A one pixel outline is drawn one pixel beyond the rectangle's width and height. At a width
    // of 200 the right line would fall on x = 200, outside the widget; less 1 it falls on 199.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

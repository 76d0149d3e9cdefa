/*
 * Lists the downloads that the port has stored and lets the user play one, open its folder or
 * clear it. Table row i always stands for m_records[i]; a reload replaces both together, and the
 * button handlers use the row of the pressed strip as index into the records. Clearing removes the
 * stored record and its file and then reloads from the port, so the table shows what the store
 * really holds. Texts that depend on the language are written in one place, after the rows exist.
 */
#include "DownloadFinishedWidget.h"

#include "DesktopOpener.h"
#include "DownloadListTable.h"
#include "DownloadPort.h"
#include "DownloadRecords.h"
#include "FinishedOperatorWidget.h"
#include "Utf8Text.h"
#include "VideoDisplayWidget.h"
#include "WidgetTools.h"
#include "ZMessageBox.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// These are the table's column numbers; the five figures given to DownloadListTable in the
// constructor follow the same order.
enum Column { FlagColumn, ChannelColumn, TimeColumn, StateColumn, ButtonColumn };
} // namespace

DownloadFinishedWidget::DownloadFinishedWidget(DownloadPort *port, QWidget *parent)
    : QWidget(parent),
      m_port(port),
      m_icon(new QLabel(this)),
      m_count(new QLabel(this)),
      m_cleanAll(new QPushButton(this)),
      m_table(new DownloadListTable({10, 30, 20, 20, 20}, this)),
      m_player(new VideoDisplayWidget(nullptr))
{
    m_icon->setPixmap(QPixmap(QStringLiteral(":/download/ok")));
    m_cleanAll->setStyleSheet(QStringLiteral("QPushButton{ width:94px; height:26px; }"
                                             "QPushButton:hover{ color:red; }"));
    auto *summary = new QHBoxLayout;
    summary->setContentsMargins(10, 0, 10, 0);
    summary->addWidget(m_icon);
    summary->addWidget(m_count);
    summary->addStretch();
    summary->addWidget(m_cleanAll);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(summary);
    layout->addWidget(m_table, 1);
    m_player->resize(640, 480);
    m_player->hide();
    connect(m_cleanAll, &QPushButton::clicked, this, &DownloadFinishedWidget::onSlotClearAllDownloaded);
    // Does the first load, and through translateLanguage() also sets the count and the button
    // text, which have no text until then.
    onSlotUpdateDownloadedNum();
}

DownloadFinishedWidget::~DownloadFinishedWidget()
{
    // The player was made without a parent so that it is a window of its own; no parent deletes
    // it, so this destructor must.
    delete m_player;
}

QString DownloadFinishedWidget::stateText(int pos)
{
    // Completed is the one value that counts as downloaded; whatever else is stored in pos reads
    // as broken off.
    return pos == DownloadRecords::Completed ? tr("Downloaded") : tr("Break off");
}

QString DownloadFinishedWidget::channelText(const DownloadDBInfo &record) const
{
    // The name is asked from the port each time and not kept with the row, so a renamed channel
    // shows its new name at the next reload or language change.
    const QString channel = m_port->channelName(record.devid, record.chanid);
    return channel.isEmpty() ? tr("channel not exists!") : channel;
}

void DownloadFinishedWidget::translateLanguage()
{
    m_cleanAll->setText(tr("clean all"));
    m_count->setText(tr("downloaded %1").arg(m_records.size()));
    // Both limits are tested so that at() stays in range even if the table and the records differ
    // in length.
    for (int r = 0; r < m_table->rowCount() && r < m_records.size(); ++r) {
        for (const int column : {int(ChannelColumn), int(StateColumn)}) {
            if (auto *label = qobject_cast<QLabel *>(m_table->cellWidget(r, column)))
                label->setText(column == StateColumn ? stateText(m_records.at(r).pos) : channelText(m_records.at(r)));
        }
        if (FinishedOperatorWidget *s = strip(r))
            s->translateLanguage();
    }
}

FinishedOperatorWidget *DownloadFinishedWidget::strip(int row) const
{
    return qobject_cast<FinishedOperatorWidget *>(m_table->cellWidget(row, ButtonColumn));
}

// The order matters: old rows go first, then the records are replaced, then the rows are added in
// record order, which keeps row and index equal. translateLanguage() comes last because it fills
// labels that must already exist.
void DownloadFinishedWidget::onSlotUpdateDownloadedNum()
{
    m_table->setRowCount(0);
    m_records = m_port->storedDownloads();
    for (int i = 0; i < m_records.size(); ++i)
        addFinishedRow(i, m_records.at(i));
    translateLanguage();
}

void DownloadFinishedWidget::addFinishedRow(int row, const DownloadDBInfo &record)
{
    m_table->insertRow(row);
    m_table->putLabel(row, FlagColumn, QString(), QStringLiteral(":/download/videoflag"));
    // The channel and state texts follow the language: translateLanguage writes them.
    m_table->putLabel(row, ChannelColumn, QString());
    m_table->putLabel(row, TimeColumn, Utf8Text::read(record.time));
    m_table->putLabel(row, StateColumn, QString());
    auto *buttons = new FinishedOperatorWidget(record, m_table);
    m_table->setCellWidget(row, ButtonColumn, buttons);
    connect(buttons, &FinishedOperatorWidget::onClickedPlayButton, this,
            &DownloadFinishedWidget::onSlotToolPlayButtonClicked);
    connect(buttons, &FinishedOperatorWidget::onClickedOpenDirButton, this,
            &DownloadFinishedWidget::onSlotToolOpenDirButtonClicked);
    connect(buttons, &FinishedOperatorWidget::onClickedClearButton, this,
            &DownloadFinishedWidget::onSlotToolClearButtonClicked);
}

int DownloadFinishedWidget::senderRow() const
{
    // The strips pass on their buttons' signals as their own, so sender() is the strip itself. The
    // result is -1 when no row holds the sender, and the handlers test for that.
    for (int r = 0; r < m_table->rowCount(); ++r)
        if (strip(r) && strip(r) == sender())
            return r;
    return -1;
}

// The row must be a valid index into m_records; the callers check it. An empty result means the
// user has already seen the message, so callers just stop. A folder at that path fails isFile()
// and counts as missing.
QString DownloadFinishedWidget::readableFile(int row) const
{
    const QString path = DownloadRecords::filePath(m_records.at(row), m_port->downloadFolder());
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile() || !file.isReadable()) {
        ZMessageBox::showMessage(tr("File is not exists!"), ZMessageBox::Ok);
        return QString();
    }
    return file.absoluteFilePath();
}

void DownloadFinishedWidget::onSlotToolPlayButtonClicked()
{
    const int row = senderRow();
    if (row < 0 || row >= m_records.size())
        return;
    m_table->selectRow(row);
    const QString path = readableFile(row);
    if (path.isEmpty())
        return;
    m_player->setDisplayType(VideoDisplayWidget::LocalFilePage);
    m_player->playLocalFile(path);
    // Subtracting the player's own centre gives the top left corner that centres it. For an
    // available area of 1920 x 1040 at the origin and a player of 640 x 480, (959, 519) minus
    // (319, 239) is (640, 280).
    if (QScreen *screen = QApplication::primaryScreen())
        WidgetTools::MoveOnScreen(m_player, screen->availableGeometry().center() - m_player->rect().center());
    // Always shown with the chosen file, also when it was open already.
    m_player->show();
    // show() does nothing for a window that is already visible, so raise() is needed to bring it
    // in front of the others.
    m_player->raise();
}

void DownloadFinishedWidget::onSlotToolOpenDirButtonClicked()
{
    const int row = senderRow();
    if (row < 0 || row >= m_records.size())
        return;
    m_table->selectRow(row);
    const QString path = readableFile(row);
    // The folder opens only if the recording itself is still there and readable; otherwise
    // readableFile() has shown its message.
    if (!path.isEmpty())
        DesktopOpener::open(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

// Leaves m_records and the table alone, so each caller must reload afterwards. A record without a
// usable path is still deleted from the store; just the file removal is skipped.
void DownloadFinishedWidget::forget(const DownloadDBInfo &record)
{
    m_port->deleteStoredDownload(record);
    const QString path = DownloadRecords::filePath(record, m_port->downloadFolder());
    if (!path.isEmpty())
        m_port->removeFile(path);
}

void DownloadFinishedWidget::onSlotToolClearButtonClicked()
{
    const int row = senderRow();
    if (row >= 0 && row < m_records.size())
        forget(m_records.at(row));
    // Must come after forget(), whose argument is a reference into m_records, the list that the
    // reload replaces. It also runs when no row was found, which simply refreshes the table.
    onSlotUpdateDownloadedNum();
}

void DownloadFinishedWidget::onSlotClearAllDownloaded()
{
    m_table->setRowCount(0);
    // qAsConst keeps the loop from detaching, and so copying, the shared Qt list. m_records stays
    // unchanged during the loop, as forget() touches only the port.
    for (const DownloadDBInfo &record : qAsConst(m_records))
        forget(record);
    // Reads the store again instead of assuming it is empty, so a record that the port still
    // returns appears in the table once more.
    onSlotUpdateDownloadedNum();
}

/*
 * Lists the stored clips in a table and lets the user play one, open its folder or delete it.
 * freshData rebuilds the table from the database on each show and after each deletion, filling
 * m_clips in step, so a table row number is also the index into m_clips. The row buttons carry no
 * row number: a slot asks senderRow which row its sender sits in. Playback goes to a separate
 * pop-up, which can ask for a reload through signalUpdateList.
 */
#include "VideoKeepToWidget.h"

#include "DesktopOpener.h"
#include "EmptySpotDrag.h"
#include "GlobalDataCenter.h"
#include "KeepOperatorWidget.h"
#include "LocalMediaFile.h"
#include "ShadowFramePainter.h"
#include "SqlLogDatabase.h"
#include "VideoDisplayWidget.h"
#include "WidgetStyles.h"
#include "WidgetTools.h"
#include "WindowTranslucency.h"
#include "ZMessageBox.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// ColumnCount must stay last, since it gives the table its number of columns.
enum { FlagColumn, NameColumn, TimeColumn, ButtonColumn, ColumnCount };

QString pathOf(const KeepDBInfo &info)
{
    // The length is bounded by the buffer size, so a path that fills the buffer without a
    // terminator isn't read past its end.
    return QString::fromLocal8Bit(info.path, int(qstrnlen(info.path, sizeof info.path)));
}

QLabel *centred(const QString &text)
{
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

VideoKeepToWidget::VideoKeepToWidget(QWidget *parent, LocalFilePort *port) : DropShadowWidget(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setResizeBorder(0);
    setFixedSize(640, 480);
    WindowTranslucency::applyTo(this);
    setWindowModality(Qt::ApplicationModal);
    EmptySpotDrag::install(this);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(15);
    layout->setContentsMargins(10, 10, 10, 10);
    auto *top = new QHBoxLayout;
    m_close = new QPushButton(this);
    m_close->setFixedSize(20, 20);
    m_close->setStyleSheet(WidgetStyles::exitButton());
    top->addStretch();
    top->addWidget(m_close);
    auto *title = new QHBoxLayout;
    title->setContentsMargins(10, 5, 10, 0);
    auto *icon = new QLabel(this);
    icon->setPixmap(QPixmap(QStringLiteral(":/download/ok")));
    m_status = new QLabel(this);
    m_cleanAll = new QPushButton(this);
    m_cleanAll->setFixedSize(94, 26);
    title->addWidget(icon);
    title->addWidget(m_status);
    title->addStretch();
    title->addWidget(m_cleanAll);
    m_table = new QTableWidget(0, ColumnCount, this);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(42);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(false);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setAlternatingRowColors(true);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setStretchLastSection(true);
    layout->addLayout(top);
    layout->addLayout(title);
    layout->addWidget(m_table);
    // Created without a parent, so the destructor has to delete it.
    m_popup = new VideoDisplayWidget(nullptr, port);
    m_popup->setFixedSize(640, 480);
    m_popup->hide();
    connect(m_close, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_cleanAll, &QPushButton::clicked, this, &VideoKeepToWidget::onSlotClearAllDownloaded);
    connect(m_popup, &VideoDisplayWidget::signalUpdateList, this, &VideoKeepToWidget::freshData);
    translateLanguage();
}

VideoKeepToWidget::~VideoKeepToWidget()
{
    delete m_popup;
}

void VideoKeepToWidget::translateLanguage()
{
    m_cleanAll->setText(tr("clean all"));
    // Before the first load there is no count to show. Once loaded, a language change keeps the
    // total in the text.
    m_status->setText(m_loaded ? tr("total %1").arg(m_table->rowCount()) : tr("complete downloaded"));
}

// Folders set in m_folders take precedence. Otherwise the global ones are asked for on each call,
// so a changed setting counts at the next deletion.
QStringList VideoKeepToWidget::storageFolders() const
{
    if (!m_folders.isEmpty())
        return m_folders;
    GlobalDataCenter *g = GlobalDataCenter::instance();
    return {g->getCaptureDir(), g->getVideoDir(), g->getDownloadDir()};
}

void VideoKeepToWidget::showEvent(QShowEvent *event)
{
    DropShadowWidget::showEvent(event);
    freshData();
}

// Empties and refills table and list together. With no database the table stays empty and the
// total reads 0.
void VideoKeepToWidget::freshData()
{
    m_table->setRowCount(0);
    m_clips.clear();
    KeepDBInfo *rows = nullptr;
    int count = 0;
    SqlLogDatabase *store = SqlLogDatabase::instance();
    if (store)
        store->queryKeeps(KeepDBInfo(), &rows, &count);
    // The test of rows covers a query that delivered no buffer, whatever count says.
    for (int i = 0; rows && i < count; ++i) {
        const KeepDBInfo &info = rows[i];
        // Stored for the slots, which run after the query buffer has been given back.
        m_clips.append(info);
        m_table->insertRow(i);
        auto *flag = new QLabel;
        flag->setPixmap(QPixmap(QStringLiteral(":/download/videoflag")));
        flag->setAlignment(Qt::AlignCenter);
        m_table->setCellWidget(i, FlagColumn, flag);
        m_table->setCellWidget(i, NameColumn,
                               centred(QString::fromLocal8Bit(info.name, int(qstrnlen(info.name, sizeof info.name)))));
        m_table->setCellWidget(i, TimeColumn,
                               centred(QString::fromLocal8Bit(info.time, int(qstrnlen(info.time, sizeof info.time)))));
        auto *buttons = new KeepOperatorWidget(info);
        // Queued because the slots can rebuild the table and so destroy the buttons that sent the
        // signal. By the time the slot runs, the sender has finished emitting.
        connect(buttons, &KeepOperatorWidget::onClickedPlayButton, this,
                &VideoKeepToWidget::onSlotToolPlayButtonClicked, Qt::QueuedConnection);
        connect(buttons, &KeepOperatorWidget::onClickedOpenDirButton, this,
                &VideoKeepToWidget::onSlotToolOpenDirButtonClicked, Qt::QueuedConnection);
        connect(buttons, &KeepOperatorWidget::onClickedClearButton, this,
                &VideoKeepToWidget::onSlotToolClearButtonClicked, Qt::QueuedConnection);
        m_table->setCellWidget(i, ButtonColumn, buttons);
    }
    // The buffer came from the store and goes back to it; info and rows must not be used after
    // this.
    if (store && rows)
        store->freeBuffer(rows, count);
    m_loaded = true;
    m_status->setText(tr("total %1").arg(m_table->rowCount()));
}

// Finds the row by comparing the signal's sender with each row's button widget, and selects it.
// Looking it up at call time stays right after rows have been removed. Returns -1 outside a signal
// or when the sender is no longer in the table.
int VideoKeepToWidget::senderRow() const
{
    const QObject *s = sender();
    if (!s)
        return -1;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (m_table->cellWidget(row, ButtonColumn) == s) {
            m_table->selectRow(row);
            return row;
        }
    }
    return -1;
}

// Plays the clip of the clicked row in the pop-up, after ruling out pictures and files that can't
// be read.
void VideoKeepToWidget::onSlotToolPlayButtonClicked()
{
    const int row = senderRow();
    if (row < 0 || row >= m_clips.size())
        return;
    const QString path = pathOf(m_clips.at(row));
    const QString suffix = QFileInfo(path).suffix();
    // Tested before the file itself, so a picture gets this message even when it is missing from
    // disk.
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("bmp")) {
        ZMessageBox::showMessage(tr("File is not a video!"), ZMessageBox::Ok);
        return;
    }
    if (!QFileInfo(path).isFile() || !QFileInfo(path).isReadable()) {
        ZMessageBox::showMessage(tr("File is not exists!"), ZMessageBox::Ok);
        return;
    }
    // The page is chosen before playing, because closing the pop-up stops whichever page is
    // current.
    m_popup->setDisplayType(VideoDisplayWidget::LocalFilePage);
    m_popup->playLocalFile(path);
    WidgetTools::CentreOver(m_popup, this);
    // Always shown with the chosen file, also when it was open already.
    m_popup->show();
    m_popup->raise();
}

void VideoKeepToWidget::onSlotToolOpenDirButtonClicked()
{
    const int row = senderRow();
    if (row < 0 || row >= m_clips.size())
        return;
    const QFileInfo file(pathOf(m_clips.at(row)));
    if (!file.isFile() || !file.isReadable()) {
        ZMessageBox::showMessage(tr("File is not exists!"), ZMessageBox::Ok);
        return;
    }
    // absolutePath is the folder without the file name, so the directory is opened and not the
    // clip.
    DesktopOpener::open(QUrl::fromLocalFile(file.absolutePath()));
}

// Removes the database record in each case, but the file only when it lies inside one of the
// storage folders. A record pointing elsewhere disappears from the list and its file stays on
// disk.
void VideoKeepToWidget::removeClip(const KeepDBInfo &info)
{
    if (SqlLogDatabase *store = SqlLogDatabase::instance())
        store->deleteKeep(info);
    const QString path = pathOf(info);
    if (LocalMediaFile::liesInside(path, storageFolders())) {
        // Adds write permission to the existing ones first, since Windows refuses to delete a
        // read-only file.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner | QFile::WriteUser);
        QFile::remove(path);
    }
}

void VideoKeepToWidget::onSlotToolClearButtonClicked()
{
    const int row = senderRow();
    if (row < 0 || row >= m_clips.size())
        return;
    // Row and list entry go together to keep their numbering equal. takeAt returns the record by
    // value, so it remains valid throughout removeClip.
    m_table->removeRow(row);
    removeClip(m_clips.takeAt(row));
    freshData();
}

// Works through m_clips, so it deletes the clips read by the last load; freshData then shows
// whatever the database still holds.
void VideoKeepToWidget::onSlotClearAllDownloaded()
{
    m_table->setRowCount(0);
    while (!m_clips.isEmpty())
        removeClip(m_clips.takeFirst());
    freshData();
}

void VideoKeepToWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = m_table->width();
    // The last column stretches over the remainder: a 620-pixel table gets 62, 186 and 186, which
    // leaves about 186 for the buttons.
    m_table->setColumnWidth(FlagColumn, w / 10);
    m_table->setColumnWidth(NameColumn, w * 3 / 10);
    m_table->setColumnWidth(TimeColumn, w * 3 / 10);
}

void VideoKeepToWidget::paintEvent(QPaintEvent *event)
{
    // Goes straight to QWidget, so the frame is drawn here and not by DropShadowWidget.
    QWidget::paintEvent(event);
    QPainter painter(this);
    // Runs before the fills, which paint over its inner area. The result decides whether the
    // shadow is drawn at the end.
    const bool opaque = WindowTranslucency::paintOpaqueFrame(painter, this, Qt::white);
    painter.fillRect(rect().adjusted(5, 5, -5, -5), Qt::white);
    // Covers rows 5 to 37; the rule follows at row 38.
    painter.fillRect(QRect(5, 5, width() - 10, 33), QColor(QStringLiteral("#ebf6fb")));
    painter.fillRect(QRect(5, 38, width() - 10, 1), QColor(QStringLiteral("#dae5ea")));
    if (!opaque)
        ShadowFramePainter::drawShadow(painter, QPixmap(QStringLiteral(":/background/shadow")), width(), height());
}

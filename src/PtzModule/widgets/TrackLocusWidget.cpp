/*
 * Shows the tracks of a TrackBook as table rows, with an editable name in column 0 and a strip of
 * buttons in column 1. Clicks on a strip come back as signals carrying its row number, which is
 * used directly as the index into the book, so table and book must keep the same order. The book
 * is asked first and the table follows only when it agrees. setChannel rebuilds all rows, while
 * recording adds a single one. m_filling keeps the code's own item changes apart from the user's
 * edits.
 */
#include "TrackLocusWidget.h"

#include "LocusOperatorWidget.h"
#include "PtzPictures.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

TrackLocusWidget::TrackLocusWidget(QWidget *parent, PtzPort *port)
    : QWidget(parent), m_book(port)
{
    PtzPictures::init();
    m_recordStart = new QPushButton(this);
    m_recordStart->setFixedSize(19, 19);
    m_recordStart->setToolTip(tr("record start"));
    m_recordStart->setStyleSheet(QStringLiteral(
        "QPushButton{border:none;min-height:19px;max-height:19px;padding:0px;border-image:url(:/ptz/record-start);}"));
    m_recordStop = new QPushButton(this);
    m_recordStop->setFixedSize(19, 19);
    m_recordStop->setToolTip(tr("record stop"));
    m_recordStop->setStyleSheet(QStringLiteral(
        "QPushButton{border:none;min-height:19px;max-height:19px;padding:0px;border-image:url(:/ptz/record-stop);}"));
    // Start and stop share one place in the row; showRecording shows exactly one of them.
    m_recordStop->hide();

    m_list = new QTableWidget(this);
    m_list->setColumnCount(2);
    m_list->horizontalHeader()->hide();
    m_list->verticalHeader()->hide();
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->setStyleSheet(QStringLiteral(
        "QTableWidget{color:#343434;}QTableWidget::item:selected{background:#ecf5fb;color:#343434;}"));
    m_list->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical{width:8px;background:rgba(0,0,0,0%);}"
        "QScrollBar::handle:vertical{background:rgba(0,0,0,25%);border-radius:4px;min-height:20px;}"));

    m_buttonRow = new QHBoxLayout;
    m_buttonRow->addWidget(m_recordStart);
    m_buttonRow->addWidget(m_recordStop);
    m_buttonRow->addStretch();
    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(5);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addLayout(m_buttonRow);
    m_layout->addWidget(m_list);

    connect(m_recordStart, &QPushButton::clicked, this, &TrackLocusWidget::onSlotRecordStartFunc);
    connect(m_recordStop, &QPushButton::clicked, this, &TrackLocusWidget::onSlotRecordStopFunc);
    connect(m_list, &QTableWidget::itemChanged, this, &TrackLocusWidget::onSlotItemChangedFunc);
}

// Null when the row has no strip, so callers check the result.
LocusOperatorWidget *TrackLocusWidget::strip(int row) const
{
    return qobject_cast<LocusOperatorWidget *>(m_list->cellWidget(row, 1));
}

void TrackLocusWidget::showRecording(bool on)
{
    m_recordStart->setVisible(!on);
    m_recordStop->setVisible(on);
}

void TrackLocusWidget::setChannel(int device, int channel)
{
    // The book has to change camera first, because rebuildRows reads its tracks.
    m_book.setChannel(device, channel);
    showRecording(false);
    rebuildRows();
}

void TrackLocusWidget::rebuildRows()
{
    // Placing items makes the table emit itemChanged, which would otherwise run the rename code
    // for each new row.
    m_filling = true;
    // Going through zero drops the old items and strips, so none is carried over to the new
    // camera.
    m_list->setRowCount(0);
    m_list->setRowCount(m_book.tracks().size());
    for (int row = 0; row < m_book.tracks().size(); ++row)
        appendRow(row);
    m_filling = false;
}

void TrackLocusWidget::appendRow(int row)
{
    // The old value is put back at the end instead of false: rebuildRows calls this in a loop and
    // needs the guard to hold until its last row.
    const bool filling = m_filling;
    m_filling = true;
    const LocusDBInfo &track = m_book.tracks().at(row);
    // rebuildRows has already made the rows; a new recording has not. With 3 rows and row 3, the
    // table grows to 4.
    if (m_list->rowCount() <= row)
        m_list->setRowCount(row + 1);
    QTableWidgetItem *item = new QTableWidgetItem(TrackBook::rowText(track, row));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignCenter);
    m_list->setItem(row, 0, item);
    LocusOperatorWidget *s = new LocusOperatorWidget(track, row);
    connect(s, &LocusOperatorWidget::signalSelectRow, m_list, &QTableWidget::selectRow);
    connect(s, &LocusOperatorWidget::signalDeleteLocus, this, &TrackLocusWidget::onSlotRecordDeleteFunc);
    connect(s, &LocusOperatorWidget::runClicked, this, &TrackLocusWidget::onRunClicked);
    connect(s, &LocusOperatorWidget::stopClicked, this, &TrackLocusWidget::onStopClicked);
    // The table takes ownership of the strip, which is why it is created without a parent and
    // deleted with its row.
    m_list->setCellWidget(row, 1, s);
    m_filling = filling;
}

void TrackLocusWidget::onSlotRecordStartFunc()
{
    const int row = m_book.startRecording();
    // A negative row means no track was begun, so buttons and table stay as they are.
    if (row < 0)
        return;
    showRecording(true);
    appendRow(row);
}

void TrackLocusWidget::onSlotRecordStopFunc()
{
    if (!m_book.isRecording())
        return;
    const int row = m_book.recordingRow();
    QTableWidgetItem *item = m_list->item(row, 0);
    // The text goes to the book here because edits made during the recording are ignored by
    // onSlotItemChangedFunc. A missing item gives a null string.
    m_book.stopRecording(item ? item->text() : QString());
    showRecording(false);
}

void TrackLocusWidget::onSlotItemChangedFunc(QTableWidgetItem *item)
{
    // Only a user's edit of a name counts: not the filling of rows, not another column, and not an
    // edit during a recording, whose text is read when it stops.
    if (m_filling || !item || item->column() != 0 || m_book.isRecording())
        return;
    LocusOperatorWidget *s = strip(item->row());
    if (!s)
        return;
    // After an accepted rename the strip still holds the old track data, so it gets the new one.
    if (m_book.rename(item->row(), item->text()))
        s->setTrack(m_book.tracks().at(item->row()));
}

void TrackLocusWidget::onSlotRecordDeleteFunc(int row)
{
    if (m_book.isRecording() || row < 0)
        return;
    if (!m_book.remove(row))
        return;
    // The table row goes only after the book has removed its track, otherwise later rows would
    // point at the wrong tracks.
    m_list->removeRow(row);
    // Strips carry their own row number. After deleting row 1 of 4, the old rows 2 and 3 become 1
    // and 2 and must report those numbers.
    for (int r = 0; r < m_list->rowCount(); ++r)
        if (LocusOperatorWidget *s = strip(r))
            s->setRow(r);
}

void TrackLocusWidget::onRunClicked(int row)
{
    m_book.run(row);
}

void TrackLocusWidget::onStopClicked(int row)
{
    m_book.stopRun(row);
}

void TrackLocusWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The name column gets 60 percent and the stretched last column the rest; a list 201 wide
    // gives 120.
    m_list->setColumnWidth(0, int(0.6 * (m_list->width() - 1)));
}

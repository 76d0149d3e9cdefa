/*
 * Runs a device search from start to result and hands the ticked rows on for adding. refresh()
 * empties and disables the table and starts the session; device answers reach the session through
 * onDeviceAnswer(), and its finished signal lets onSearchFinished() rebuild the rows, enable the
 * table and tell the owner. The rows are also the data store of addSelected(), partly in
 * Qt::UserRole values that no cell shows. Row boxes and header box follow each other through two
 * slots.
 */
#include "OnlineDeviceTable.h"

#include "BusyWidget.h"
#include "CheckBox.h"
#include "CheckStateRules.h"
#include "OnlineDeviceAdder.h"
#include "ZHeaderView.h"
#include "ResourcePort.h"
#include "ZMessageBox.h"
#include "DeviceNoticeView.h"

#include <QHeaderView>

OnlineDeviceTable::OnlineDeviceTable(QWidget *parent) : QTableWidget(parent)
{
    m_header = new ZHeaderView(Qt::Horizontal, this);
    setHorizontalHeader(m_header);
    setColumnCount(5);
    setHorizontalHeaderLabels({tr("Index"), tr("IP"), tr("Style"), tr("Port"), tr("Serial number")});
    setRowCount(0);
    verticalHeader()->setDefaultSectionSize(35);
    verticalHeader()->setVisible(false);
    setAlternatingRowColors(true);
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideLeft);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_header->setSectionResizeMode(QHeaderView::Fixed);
    m_header->setStretchLastSection(true);
    m_header->setHighlightSections(false);
    m_header->setFixedHeight(35);
    m_header->setCheckable(0, true);

    m_busy = new BusyWidget(this);
    // Only the table waits for the search, not the window around it.
    m_busy->setWindowModality(Qt::NonModal);
    m_busy->hide();
    placeBusy();

    connect(ResourcePort::instance(), &ResourcePort::deviceAnswered, this, &OnlineDeviceTable::onDeviceAnswer);
    connect(m_header, &ZHeaderView::signalCheckBoxStateChange, this, &OnlineDeviceTable::selectAllItemSlot);
    connect(&m_session, &OnlineSearchSession::finished, this, &OnlineDeviceTable::onSearchFinished);
}

void OnlineDeviceTable::setDeviceType(int type)
{
    m_session.setDeviceType(type);
}

void OnlineDeviceTable::refresh()
{
    // onSearchFinished() enables the table again, so a started search has to end in the session's
    // finished signal.
    setEnabled(false);
    // With the rows gone, no row box is left to correct the header's tick.
    m_header->setCheckState(Qt::Unchecked, 0);
    clearContents();
    setRowCount(0);
    m_session.start();
    placeBusy();
    m_busy->start(1000);
}

void OnlineDeviceTable::onDeviceAnswer(const DeviceNoticeView &found)
{
    // Answers to other requests, and those arriving while no search runs, stop here.
    if (found.code() != LogicCode::SearchOnlineDevices || !m_session.isSearching())
        return;
    m_session.onNotice(found.result(), found.foundCount(), found.foundEntries());
}

void OnlineDeviceTable::onSearchFinished()
{
    m_busy->stop();
    setEnabled(true);
    clearContents();
    setRowCount(0);
    for (const OnlineDeviceInfo &d : m_session.rows()) {
        const int row = rowCount();
        insertRow(row);
        auto *index = new QTableWidgetItem;
        // The box covers this cell; its item has no text and carries the device kind for
        // addSelected().
        index->setData(Qt::UserRole, d.kind);
        index->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setItem(row, 0, index);
        auto *box = new CheckBox(QString::number(row));
        setCellWidget(row, 0, box);
        connect(box, &CheckBox::stateChanged, this, &OnlineDeviceTable::selectItemListSlot);
        const QStringList texts{d.address, d.type, QString::number(d.port), d.serial};
        for (int c = 1; c <= 4; ++c) {
            auto *item = new QTableWidgetItem(texts.at(c - 1));
            item->setTextAlignment(Qt::AlignCenter);
            setItem(row, c, item);
        }
        // The login style has no column of its own and rides on the serial number's item.
        item(row, 4)->setData(Qt::UserRole, d.loginStyle());
    }
    emit signalRefreshSuccessful();
}

CheckBox *OnlineDeviceTable::rowCheckBox(int row) const
{
    // Null for a row out of range or without a box, so callers test the result.
    return qobject_cast<CheckBox *>(cellWidget(row, 0));
}

void OnlineDeviceTable::checkAll(bool on)
{
    for (int r = 0; r < rowCount(); ++r) {
        if (CheckBox *box = rowCheckBox(r))
            box->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    // Set after the rows: their stateChanged slot recounts and writes the header too, and the last
    // write has to be the wanted state.
    m_header->setCheckState(on ? Qt::Checked : Qt::Unchecked, 0);
    m_header->viewport()->update();
}

void OnlineDeviceTable::selectItemListSlot(int, bool)
{
    // Counted afresh from the boxes, so neither argument is needed and no running total can drift.
    int checked = 0;
    for (int r = 0; r < rowCount(); ++r) {
        CheckBox *box = rowCheckBox(r);
        if (box && box->checkState() == Qt::Checked)
            ++checked;
    }
    m_header->setCheckState(CheckStateRules::aggregate(checked, rowCount()), 0);
    m_header->viewport()->update();
}

void OnlineDeviceTable::selectAllItemSlot(Qt::CheckState state, int)
{
    // A partly checked header counts as off and clears the rows.
    checkAll(state == Qt::Checked);
}

void OnlineDeviceTable::addSelected(const QString &user, const QString &password)
{
    QList<OnlineDeviceAdder::Row> ticked;
    for (int r = 0; r < rowCount(); ++r) {
        CheckBox *box = rowCheckBox(r);
        if (!box || box->checkState() != Qt::Checked)
            continue;
        OnlineDeviceAdder::Row row;
        row.kind = item(r, 0)->data(Qt::UserRole).toInt();
        row.address = item(r, 1)->text();
        row.type = item(r, 2)->text();
        // The cell's text is the data: 8000 was written as "8000" and is read back here, so a
        // changed display format would break the adding.
        row.port = item(r, 3)->text().toInt();
        row.serial = item(r, 4)->text();
        row.loginStyle = item(r, 4)->data(Qt::UserRole).toInt();
        ticked << row;
    }
    const QString message = OnlineDeviceAdder::addRows(rowCount(), ticked, user, password,
                                                       deviceType(), OnlineDeviceAdder::Port::defaults());
    if (!message.isEmpty())
        ZMessageBox::showMessage(message, ZMessageBox::Ok);
}

void OnlineDeviceTable::placeBusy()
{
    // The busy widget lies in no layout, so a new search and a resize both place it again.
    m_busy->placeCentred(this, QPoint(20, 20));
}

void OnlineDeviceTable::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    const int w = width();
    // One ninth and four times two ninths make up the width: 900 gives 100 + 4 * 200. At 750 the
    // whole-number division gives 83 + 4 * 166 = 747, and the stretched last section takes up the
    // rest.
    setColumnWidth(0, w / 9);
    for (int c = 1; c <= 4; ++c)
        setColumnWidth(c, (2 * w) / 9);
    placeBusy();
}

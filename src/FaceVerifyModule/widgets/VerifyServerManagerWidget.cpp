/*
 * Lists the stored face servers in a table and edits them through one shared dialog.
 * refreshServerTable rebuilds the rows from SqlVerifyServDatabase, and each row's check box
 * carries its full VerifyServerInfo, which serverOfRow reads back for modifying, deleting and
 * matching status reports. Both ways of deleting go through removeServerRow, then emit
 * signalSavedVerifyServer to tell the manager. The check boxes and operator buttons hold their own
 * row numbers, which must follow the table, so renumberRows runs after each removal. Check states
 * flow both ways between the rows and the header.
 */
#include "VerifyServerManagerWidget.h"

#include "AppLifecycle.h"
#include "CheckBox.h"
#include "CheckStateRules.h"
#include "FaceCompareDataManager.h"
#include "NewVerifyServerWidget.h"
#include "OperatorGroupButton.h"
#include "PageRegistry.h"
#include "SqlVerifyServDatabase.h"
#include "ZHeaderView.h"
#include "ZMessageBox.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const int kServerKey = 0;  // CheckBox data key of the row's record
const char kTopButtonStyle[] = "QPushButton, QPushButton:pressed{ border:1px solid #bbbbbb; }"
                               "QPushButton:hover{ border:1px solid #33b332; }";
const char kTableStyle[] = "QTableWidget{ border:none;color:#434343;alternate-background-color:#e1ffe1;"
                           "selection-color:#434343;selection-background-color:#dddddd; }"
                           "QHeaderView::section{ height:35px;border:none;border-bottom:1px solid #c7d5e0;"
                           "color:#5e809b;font-size:12px;font-family:\"微软雅黑\";background-color:#ecf5fb; }";

} // namespace

VerifyServerManagerWidget::VerifyServerManagerWidget(QWidget *parent, FaceCompareDataManager *manager)
    : QWidget(parent), m_manager(manager ? manager : FaceCompareDataManager::instance())
{
    setStyleSheet(QStringLiteral("QWidget{ color:#434343;font-size:12px;font-family:\"微软雅黑\"; }"));
    m_delete = new QPushButton(tr("delete selected"), this);
    m_add = new QPushButton(tr("add server"), this);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addStretch();
    for (QPushButton *b : {m_delete, m_add}) {
        b->setFixedSize(90, 24);
        b->setStyleSheet(QLatin1String(kTopButtonStyle));
        top->addWidget(b);
    }
    top->addSpacing(10);

    m_table = new QTableWidget(this);
    m_header = new ZHeaderView(Qt::Horizontal, m_table);
    m_table->setHorizontalHeader(m_header);
    m_table->setColumnCount(ColumnCount);
    m_table->setHorizontalHeaderLabels({tr("All"), tr("Name"), tr("Ip"), tr("Status"), tr("Mark"), tr("Operator")});
    m_header->setCheckable(CheckColumn, true);
    m_table->setShowGrid(false);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(40);
    m_table->setAlternatingRowColors(true);
    m_table->setStyleSheet(QLatin1String(kTableStyle));

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->addLayout(top);
    main->addWidget(m_table);

    // Created without a parent, so no QObject parent frees it; the destructor has to.
    m_dialog = new NewVerifyServerWidget(nullptr, m_manager);
    m_dialog->setAttribute(Qt::WA_ShowModal);

    connect(m_add, &QPushButton::clicked, this, &VerifyServerManagerWidget::onSlotAddVerifyServer);
    connect(m_delete, &QPushButton::clicked, this, &VerifyServerManagerWidget::onSlotDeleteVerifyServer);
    connect(m_header, &ZHeaderView::signalCheckBoxStateChange, this, &VerifyServerManagerWidget::checkAllRows);
    connect(m_dialog, &NewVerifyServerWidget::signalSavedVerifyServer, this,
            &VerifyServerManagerWidget::refreshServerTable);
    // A save in the dialog rebuilds this table and also goes on to the manager as its refresh
    // signal.
    connect(m_dialog, &NewVerifyServerWidget::signalSavedVerifyServer, m_manager,
            &FaceCompareDataManager::signalRefreshVerifyServer);
    // Used after deletions, where the table has already dropped its rows and only the manager
    // still has to hear of the change.
    connect(this, &VerifyServerManagerWidget::signalSavedVerifyServer, m_manager,
            &FaceCompareDataManager::signalRefreshVerifyServer);
    // Queued, so the table is updated from this widget's own event loop, whichever thread emits
    // the status and never in the middle of the emitting call.
    connect(m_manager, &FaceCompareDataManager::signalServerStatus, this,
            &VerifyServerManagerWidget::onSlotServerOnlineStatus, Qt::QueuedConnection);
    // The table is filled at once below and again when start-up has finished.
    connect(&PageRegistry::instance().lifecycle(), &AppLifecycle::initFinished, this,
            &VerifyServerManagerWidget::refreshServerTable);
    refreshServerTable();
}

VerifyServerManagerWidget::~VerifyServerManagerWidget()
{
    delete m_dialog;
}

void VerifyServerManagerWidget::refreshServerTable()
{
    // Dropping the rows also deletes their check boxes, so check marks do not survive a refresh.
    m_table->setRowCount(0);
    VerifyServerInfo *servers = nullptr;
    int count = 0;
    SqlVerifyServDatabase *store = SqlVerifyServDatabase::instance();
    store->queryVerifyServers(VerifyServerInfo(), &servers, &count);
    for (int i = 0; i < count; ++i)
        addServerRow(servers[i]);
    // The array goes back to the store only after addServerRow has copied each record into its
    // check box. If the query leaves count at 0, the table simply stays empty.
    store->freeVerifyServers(servers, count);
    updateHeaderCheck();
}

void VerifyServerManagerWidget::addServerRow(const VerifyServerInfo &server)
{
    // A record without an address or with a port below 1 gets no row. As the row number comes from
    // the table and not from the query, skipping one leaves no gap in the numbering.
    if (server.ip.isEmpty() || server.port < 1)
        return;
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    auto *box = new CheckBox(QString::number(row + 1), m_table);
    box->setRow(row);
    box->setData(kServerKey, QVariant::fromValue(server));
    // The box is asked for its row when it fires, not when it is built, because a removal above
    // shifts it: once row 1 is deleted, the box built for row 2 answers 1.
    connect(box, &CheckBox::stateChanged, this, [this, box](int, bool) {
        updateHeaderCheck();
        onSlotSelectedRow(box->row());
    });
    m_table->setCellWidget(row, CheckColumn, box);
    const bool online = m_manager->getServerStaus(server.ip, server.port);
    // The order must follow the Column enum from NameColumn to MarkColumn, since text c lands in
    // column NameColumn + c: the address, at 1, in IpColumn.
    const QStringList texts{server.name, server.ip, online ? tr("online") : tr("offline"), server.mark};
    for (int c = 0; c < texts.size(); ++c) {
        auto *item = new QTableWidgetItem(texts[c]);
        item->setTextAlignment(Qt::AlignCenter);
        m_table->setItem(row, NameColumn + c, item);
    }
    auto *buttons = new OperatorGroupButton(row, m_table);
    buttons->removeSettingButton();
    connect(buttons, &OperatorGroupButton::deleteClicked, this,
            &VerifyServerManagerWidget::onSlotOperatorDeleteButtonFunc);
    connect(buttons, &OperatorGroupButton::modifyClicked, this,
            &VerifyServerManagerWidget::onSlotOperatorModifyButtonFunc);
    m_table->setCellWidget(row, OperatorColumn, buttons);
}

CheckBox *VerifyServerManagerWidget::rowCheckBox(int row) const
{
    return qobject_cast<CheckBox *>(m_table->cellWidget(row, CheckColumn));
}

VerifyServerInfo VerifyServerManagerWidget::serverOfRow(int row) const
{
    CheckBox *box = rowCheckBox(row);
    // A row without a check box yields a default record rather than failing.
    return box ? box->data(kServerKey).value<VerifyServerInfo>() : VerifyServerInfo();
}

bool VerifyServerManagerWidget::removeServerRow(int row)
{
    if (row < 0 || row >= m_table->rowCount())
        return false;
    // Taken as a copy up front: removeRow deletes the check box that holds the record.
    const VerifyServerInfo server = serverOfRow(row);
    SqlVerifyServDatabase *store = SqlVerifyServDatabase::instance();
    // The server's own row goes first: when the store refuses, nothing else changes.
    if (!store->deleteVerifyServer(server)) {
        ZMessageBox::showMessage(tr("failed to delete server %1!").arg(server.name), ZMessageBox::Ok);
        return false;
    }
    // Only serverid is set, so the channel records are addressed by the server they belong to.
    VerifyChannelInfo bindings;
    bindings.serverid = server.id;
    store->deleteVerifyChannel(bindings);
    m_manager->logoutServer(server.ip, server.port);
    m_table->removeRow(row);
    // Rows below the removed one have moved up by one, and their widgets still hold the old
    // numbers.
    renumberRows();
    return true;
}

void VerifyServerManagerWidget::renumberRows()
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (CheckBox *box = rowCheckBox(row)) {
            box->setRow(row);
            box->setText(QString::number(row + 1));
        }
        if (auto *buttons = qobject_cast<OperatorGroupButton *>(m_table->cellWidget(row, OperatorColumn)))
            buttons->setRow(row);
    }
}

void VerifyServerManagerWidget::onSlotDeleteVerifyServer()
{
    // The header stands for all rows here, which relies on updateHeaderCheck running after every
    // change of a check box.
    if (m_header->checkState(CheckColumn) == Qt::Unchecked) {
        ZMessageBox::showMessage(tr("check a record,please!"), ZMessageBox::Ok);
        return;
    }
    if (ZMessageBox::showMessage(tr("to delete this record,really?"), ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return;
    // Runs from the last row up, because a removal shifts the rows below it. Going down, deleting
    // row 1 would move old row 2 to 1 and the loop would step over it. A row the store refuses to
    // delete stays, and the loop goes on with the next.
    for (int row = m_table->rowCount() - 1; row >= 0; --row) {
        CheckBox *box = rowCheckBox(row);
        if (box && box->checkState() == Qt::Checked)
            removeServerRow(row);
    }
    // The removed rows no longer count, so the header state is worked out again from those left.
    updateHeaderCheck();
    emit signalSavedVerifyServer();
}

void VerifyServerManagerWidget::onSlotOperatorDeleteButtonFunc(int row)
{
    if (ZMessageBox::showMessage(tr("to delete this record,really?"), ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return;
    removeServerRow(row);
    updateHeaderCheck();
    emit signalSavedVerifyServer();
}

void VerifyServerManagerWidget::onSlotAddVerifyServer()
{
    // An open dialog is left alone, so what is being typed in it is not replaced.
    if (m_dialog->isVisible())
        return;
    // The same dialog also serves modifying, so a new record is passed in to take the place of the
    // server edited last.
    VerifyServerInfo fresh;
    fresh.port = 8091;
    m_dialog->setServerInfo(fresh);
    m_dialog->setMode(NewVerifyServerWidget::AddMode);
    m_dialog->resize(600, 450);
    m_dialog->show();
}

void VerifyServerManagerWidget::onSlotOperatorModifyButtonFunc(int row)
{
    if (row < 0 || row >= m_table->rowCount())
        return;
    m_table->selectRow(row);
    // The record comes from the row's check box, not from the store, so it is as recent as the
    // last refresh.
    m_dialog->setServerInfo(serverOfRow(row));
    m_dialog->setMode(NewVerifyServerWidget::ModifyMode);
    m_dialog->resize(600, 450);
    m_dialog->show();
}

void VerifyServerManagerWidget::onSlotSelectedRow(int row)
{
    if (row >= 0 && row < m_table->rowCount())
        m_table->selectRow(row);
}

void VerifyServerManagerWidget::onSlotServerOnlineStatus(const QString &ip, int port, bool online)
{
    FaceServerStatusInfo status;
    m_manager->getServerStaus(ip, port, status);
    // The manager's lookup left the status without an address, so there is nothing to match rows
    // against.
    if (status.ip.isEmpty())
        return;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const VerifyServerInfo server = serverOfRow(row);
        // Address and port together identify a server. The loop does not stop at the first match,
        // so rows that share both are all updated.
        if (server.ip == status.ip && server.port == status.port && m_table->item(row, StatusColumn))
            m_table->item(row, StatusColumn)->setText(online ? tr("online") : tr("offline"));
    }
}

void VerifyServerManagerWidget::checkAllRows(Qt::CheckState state, int section)
{
    // Only a full check or uncheck is passed down to the rows. The partial state sums up mixed
    // rows, and pushing it back would overwrite their separate marks.
    if (section != CheckColumn || state == Qt::PartiallyChecked)
        return;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (CheckBox *box = rowCheckBox(row))
            box->setCheckState(state);
    }
}

void VerifyServerManagerWidget::updateHeaderCheck()
{
    int checked = 0;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        CheckBox *box = rowCheckBox(row);
        // A row without a check box counts as unchecked but still adds to the total passed on
        // below.
        checked += box && box->checkState() == Qt::Checked ? 1 : 0;
    }
    m_header->setCheckState(CheckStateRules::aggregate(checked, m_table->rowCount()), CheckColumn);
    m_header->viewport()->update();
}

void VerifyServerManagerWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    // The shares add up to 100. Each width is rounded down: at 805 pixels the columns get 80, 120,
    // 120, 80, 201 and 201, which is 802 and never more than the widget's width.
    const int percent[ColumnCount] = {10, 15, 15, 10, 25, 25};
    for (int c = 0; c < ColumnCount; ++c)
        m_table->setColumnWidth(c, w * percent[c] / 100);
}

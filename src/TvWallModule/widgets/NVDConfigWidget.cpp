/*
 * Lets the user link, unlink and edit the nodes of one master device, with one table for nodes
 * found online and one for managed nodes. Managed rows load from the database and are then
 * reconciled with the list the master returns. Requests go through TvWallBridge and their answers
 * arrive in onSlotReceiveNoticeFunc, which uses m_pending to tell whether a block is this dialog's
 * to read and free. Changing a linked node takes an unlink and then a new link, which waits in
 * m_relinkNode and m_relink. A positive master id must be set before a search or status update
 * does anything.
 */
#include "NVDConfigWidget.h"

#include "BusyWidget.h"
#include "CDevManager.h"
#include "DecoderNoticeView.h"
#include "GlobalDataCenter.h"
#include "LogicBlock.h"
#include "NVDEditWidget.h"
#include "NVDOperatorWidget.h"
#include "NvdDataManager.h"
#include "NvdNodeRules.h"
#include "SecretSeal.h"
#include "ShadowFramePainter.h"
#include "SqlDeviceDatabase.h"
#include "TvWallBridge.h"
#include "TvWallManage.h"
#include "WindowTranslucency.h"
#include "ZMessageBox.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstring>
#include <memory>

namespace {

// The link and unlink values travel with modifyDecoder and are compared with the operation in the
// answer, so both ends of the exchange depend on them.
enum { SearchAction = 200, LinkAction = 1, UnlinkAction = 2, TitleHeight = 50 };
// Nodes link with this user; the password is a setting.
const char LinkUser[] = "admin";

// Column 0 keeps a fixed 50 pixels for the row number while the others share the remaining width.
// The later per-column resize mode has to follow the general Stretch, which would otherwise
// override it.
QTableWidget *nodeTable(QWidget *parent, const QStringList &headers)
{
    auto *t = new QTableWidget(0, headers.size(), parent);
    t->setHorizontalHeaderLabels(headers);
    t->horizontalHeader()->setDefaultSectionSize(150);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    t->setColumnWidth(0, 50);
    t->horizontalHeader()->setSectionsClickable(false);
    t->horizontalHeader()->setFixedHeight(25);
    t->verticalHeader()->hide();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setAlternatingRowColors(true);
    t->setFocusPolicy(Qt::NoFocus);
    t->setShowGrid(false);
    t->setStyleSheet(QStringLiteral(
        "QTableView::Item{ alternate-background-color:#eeeff1;selection-background-color:#228833; }"
        "QHeaderView::section{ background-color:#ecf5fb;color:#3a6888;border:none;"
        "border-bottom:1px solid #c7d3df;height:25px; }"
        "QScrollBar:vertical{ width:8px;background:transparent; }QScrollBar::handle:vertical{ background:#c7d3df; }"
        "QScrollBar:horizontal{ height:8px;background:transparent; }"
        "QScrollBar::handle:horizontal{ background:#c7d3df; }"));
    return t;
}

QLabel *sectionLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFixedSize(100, 22);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral(
        "QLabel{ color:#373738;background-color:#c0e7ff;border:none;border-left:2px solid #0682ec; }"));
    return l;
}

QTableWidgetItem *centred(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// Either side may be null: the stretch stays, so a lone left widget keeps to the left, and a row
// with neither is just an empty strip with its margins.
QHBoxLayout *row(QWidget *left, QWidget *right = nullptr)
{
    auto *r = new QHBoxLayout;
    r->setContentsMargins(0, 5, 0, 5);
    if (left)
        r->addWidget(left);
    r->addStretch();
    if (right)
        r->addWidget(right);
    return r;
}

// Gives null when the cell has no widget or one of another type, as qobject_cast accepts both
// cases.
NVDEditWidget *editCell(QTableWidget *t, int row, int col)
{
    return qobject_cast<NVDEditWidget *>(t->cellWidget(row, col));
}

} // namespace

NVDConfigWidget::NVDConfigWidget(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowCloseButtonHint)
    , m_status(new DecoderNodeBuffer)
    , m_close(new QPushButton(this))
    , m_refresh(new QPushButton(tr("refresh"), this))
    , m_online(nodeTable(this, {tr("Id"), tr("IP"), tr("Type"), tr("Status"), tr("Operator")}))
    , m_managed(nodeTable(this, {tr("Id"), tr("IP"), tr("Port"), tr("User"), tr("Pass"), tr("Status"),
                                 tr("Operator")}))
    , m_busy(new BusyWidget(this))
    , m_shadow(QStringLiteral(":/background/shadow"))
{
    // Both are plain records that are read or copied as a whole, so they are cleared before a
    // timer or an answer can reach them.
    std::memset(m_status.get(), 0, sizeof *m_status);
    std::memset(&m_relink, 0, sizeof m_relink);
    WindowTranslucency::applyTo(this);
    auto *title = new QLabel(tr("device config"), this);
    title->setFixedHeight(30);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(
        QStringLiteral("QLabel{ background-color:#ecf5fb;border:none;border-bottom:1px solid #dce4eb; }"));
    m_close->setFixedSize(20, 20);
    m_close->setToolTip(tr("Close"));
    m_close->setStyleSheet(QStringLiteral(
        "QPushButton{ border:none;background:transparent;image:url(:/sysButton/exit); }QPushButton::hover{ "
        "image:url(:/sysButton/exit-hover); }QPushButton::pressed{ image:url(:/sysButton/exit-pressed); }"));
    m_refresh->setFixedSize(80, 22);
    m_refresh->setStyleSheet(QStringLiteral("QPushButton{ border:1px solid lightgray; }QPushButton:hover{ border:1px "
                                            "solid lightgreen; }QPushButton:pressed{ border:1px solid blue; }"));
    m_busy->hide();

    auto *inner = new QVBoxLayout;
    inner->setContentsMargins(10, 5, 10, 5);
    inner->addLayout(row(sectionLabel(tr("online"), this), m_refresh));
    inner->addWidget(m_online);
    inner->addLayout(row(sectionLabel(tr("managed"), this)));
    inner->addWidget(m_managed);
    inner->addLayout(row(nullptr));
    inner->addSpacing(15);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(5, 5, 5, 5);
    box->addWidget(title);
    box->addLayout(inner);
    // The button is created before the title and lies outside the layouts, so without the raise
    // the title label would cover it. resizeEvent gives it its position.
    m_close->raise();

    // Both timers fire once per start. Starting the status timer again while it runs restarts the
    // delay, so node lists arriving close together lead to one refresh, using the last list kept.
    m_statusTimer.setSingleShot(true);
    m_statusTimer.setInterval(StatusDelayMs);
    m_relinkTimer.setSingleShot(true);
    m_relinkTimer.setInterval(RelinkDelayMs);
    connect(&m_statusTimer, &QTimer::timeout, this, &NVDConfigWidget::onSlotRefreshNodeStatusFunc);
    connect(&m_relinkTimer, &QTimer::timeout, this, &NVDConfigWidget::sendPendingRelink);
    connect(m_refresh, &QPushButton::clicked, this, &NVDConfigWidget::onSlotRefreshOnlineFunc);
    connect(m_close, &QPushButton::clicked, this, &NVDConfigWidget::onSlotCloseConfigFunc);
    connect(m_busy, &BusyWidget::connectTimeout, this, &NVDConfigWidget::onSlotBusyTimeOutFunc);
    connect(m_managed, &QTableWidget::pressed, this, &NVDConfigWidget::onSlotRowChangedFunc);
    connect(TvWallBridge::instance(), &TvWallBridge::decoderAnswered, this, &NVDConfigWidget::onSlotReceiveNoticeFunc);
    // Mouse events of an item view go to its viewport, so a filter on the table itself would miss
    // the releases that end an edit.
    m_online->viewport()->installEventFilter(this);
    m_managed->viewport()->installEventFilter(this);
}

NVDConfigWidget::~NVDConfigWidget()
{
    // Blocks still out with the back end are freed by their answers.
    TvWallBridge *bridge = TvWallBridge::instance();
    // A block may still be in use by the back end, so it is freed here only when no answer can
    // come any more. Otherwise a small handler takes over the ownership this dialog had.
    for (void *block : qAsConst(m_pending)) {
        if (!bridge->answersCanArrive()) {
            LogicBlock::FreeBlock(block);
            continue;
        }
        // The handler needs its own connection to remove itself, but that exists only once connect
        // has returned, hence the shared holder. The bridge is the context object, so the handler
        // outlives this dialog.
        auto link = std::make_shared<QMetaObject::Connection>();
        *link = connect(bridge, &TvWallBridge::decoderAnswered, bridge, [block, link](const DecoderNoticeView &view) {
            if (view.payload() != block)
                return;
            LogicBlock::FreeBlock(block);
            QObject::disconnect(*link);
        });
    }
}

void NVDConfigWidget::setMasterDeviceId(int deviceId)
{
    m_master = deviceId;
    reloadNodes();
}

NVDOperatorWidget *NVDConfigWidget::managedOperator(int r) const
{
    return qobject_cast<NVDOperatorWidget *>(m_managed->cellWidget(r, MOperator));
}

NVDOperatorWidget *NVDConfigWidget::onlineOperator(int r) const
{
    return qobject_cast<NVDOperatorWidget *>(m_online->cellWidget(r, OOperator));
}

// Shows the stored nodes at once, then asks the master for its current list. The answer is handled
// later by onSlotReceiveNoticeFunc and onSlotRefreshNodeStatusFunc. With a master id below 1 both
// tables just end up empty.
void NVDConfigWidget::reloadNodes()
{
    m_online->setRowCount(0);
    m_managed->setRowCount(0);
    m_editedRow = -1;
    NvdNodeInfo filter;
    filter.master = m_master;
    NvdNodeInfo *nodes = nullptr;
    int count = 0;
    SqlDeviceDatabase *store = SqlDeviceDatabase::instance();
    if (m_master > 0)
        store->queryNvdNodes(filter, &nodes, &count);
    for (int i = 0; i < count; ++i)
        addManagedRow(nodes[i]);
    store->freeNvdNodes(nodes, count);
    if (m_master < 1)
        return;
    void *buffer = LogicBlock::AllocBlock(sizeof(DecoderNodeBuffer));
    if (!buffer)
        return;
    // The block is recorded before the call, so that an answer finds it in m_pending however soon
    // it arrives. The same order holds for the search and link requests.
    m_pending.insert(buffer);
    TvWallBridge::instance()->getDecoderNodes(buffer, QString::number(m_master), reinterpret_cast<intptr_t>(this), 0);
}

// Adds a row whose operator cell carries the data behind it: node() is the database record,
// entry() the form needed to put the node back in the online table after an unlink.
void NVDConfigWidget::addManagedRow(const NvdNodeInfo &node)
{
    const int r = m_managed->rowCount();
    m_managed->insertRow(r);
    m_managed->setItem(r, MId, centred(QString::number(r + 1)));
    const QString texts[] = {node.ip, QString::number(node.port), node.user, node.pass};
    // The loop relies on address, port, user and password being consecutive columns in the order
    // of texts. The flag passed to the cell is true for the password column alone.
    for (int c = MAddress; c <= MPass; ++c) {
        auto *cell = new NVDEditWidget(m_managed, c == MPass);
        cell->setText(texts[c - MAddress]);
        m_managed->setCellWidget(r, c, cell);
    }
    auto *status = new NVDEditWidget(m_managed);
    // A node stored without a status text is shown as online until the master's list or a link
    // answer replaces the text.
    status->setText(node.mark.isEmpty() ? NvdNodeRules::linkStateText(DecoderNodeRecord::Online) : node.mark);
    m_managed->setCellWidget(r, MStatus, status);
    auto *op = new NVDOperatorWidget(m_managed);
    op->showButton(NVDOperatorWidget::Modify);
    op->showButton(NVDOperatorWidget::Unlink);
    NvdOnlineNode &e = op->entry();
    NvdOnlineNode::put(e.mac, sizeof e.mac, node.mac.toUtf8());
    NvdOnlineNode::put(e.address, sizeof e.address, node.ip.toUtf8());
    e.port = node.port;
    e.webPort = node.webport;
    NvdOnlineNode::put(e.type, sizeof e.type, node.devtype.toUtf8());
    NvdOnlineNode::put(e.mark, sizeof e.mark, node.mark.toUtf8());
    op->node() = node;
    // The handlers capture the cell and not the row number, since rows move up when one above is
    // removed. rowOf finds the current row at the time of the click.
    connect(op, &NVDOperatorWidget::signalModify, this, [this, op] { clickedModify(op); });
    connect(op, &NVDOperatorWidget::signalUnlink, this, [this, op] { clickedUnlink(op); });
    m_managed->setCellWidget(r, MOperator, op);
}

void NVDConfigWidget::addOnlineRow(const NvdOnlineNode &entry)
{
    const int r = m_online->rowCount();
    m_online->insertRow(r);
    m_online->setItem(r, OId, centred(QString::number(r + 1)));
    m_online->setItem(r, OAddress, centred(QString::fromUtf8(entry.addressText())));
    m_online->setItem(r, OType, centred(QString::fromUtf8(entry.typeText())));
    m_online->setItem(r, OStatus, centred(tr("UnManaged")));
    auto *op = new NVDOperatorWidget(m_online);
    op->showButton(NVDOperatorWidget::Link);
    op->entry() = entry;
    connect(op, &NVDOperatorWidget::signalLink, this, [this, op] { clickedLink(op); });
    m_online->setCellWidget(r, OOperator, op);
}

void NVDConfigWidget::removeRow(QTableWidget *table, int r)
{
    // The cell widgets go later: a button of the row may be the caller.
    table->removeRow(r);
    renumber(table);
}

// Row numbers are shown as r + 1, so removing the second of four rows leaves 1, 3, 4 until this
// pass makes them 1, 2, 3. Replacing an item deletes the previous one.
void NVDConfigWidget::renumber(QTableWidget *table)
{
    for (int r = 0; r < table->rowCount(); ++r)
        table->setItem(r, 0, centred(QString::number(r + 1)));
}

void NVDConfigWidget::setStatus(int r, const QString &text)
{
    if (NVDEditWidget *cell = editCell(m_managed, r, MStatus))
        cell->setText(text);
}

// Gives -1 for a cell no longer in the table. The click handlers stop on that, which covers a
// button whose row has been removed but whose widget has not yet been deleted.
int NVDConfigWidget::rowOf(QTableWidget *table, const NVDOperatorWidget *cell) const
{
    const int col = table == m_managed ? int(MOperator) : int(OOperator);
    for (int r = 0; r < table->rowCount(); ++r) {
        if (table->cellWidget(r, col) == cell)
            return r;
    }
    return -1;
}

bool NVDConfigWidget::storeHasNode(const QString &address, int port, int master) const
{
    NvdNodeInfo filter;
    filter.ip = address;
    filter.port = port;
    filter.master = master;
    NvdNodeInfo *nodes = nullptr;
    int count = 0;
    SqlDeviceDatabase::instance()->queryNvdNodes(filter, &nodes, &count);
    SqlDeviceDatabase::instance()->freeNvdNodes(nodes, count);
    return count > 0;
}

// Replaces the online rows with the entries that can still be linked. An entry is left out if its
// type is not offered, or if its address and port belong to a managed row, a known device or a
// stored node.
void NVDConfigWidget::fillOnlineTable(const NvdOnlineNode *entries, int count)
{
    m_online->setRowCount(0);
    QList<QPair<QByteArray, int>> seen;
    for (int i = 0; i < count; ++i) {
        NvdOnlineNode e = entries[i];
        const QPair<QByteArray, int> at(e.addressText(), e.port);
        // Address and port together identify an entry: one address on ports 8000 and 8001 gives
        // two rows, while the same pair reported twice gives one.
        if (seen.contains(at))
            continue;
        seen.append(at);
        const QString address = QString::fromUtf8(at.first);
        bool managed = !NvdNodeRules::offered(e.typeText());
        for (int r = 0; r < m_managed->rowCount() && !managed; ++r) {
            const NvdOnlineNode &m = managedOperator(r)->entry();
            managed = m.addressText() == at.first && m.port == e.port;
        }
        DeviceDBInfo device;
        // The cheaper tests come first, and the short circuit spares the device lookup and the
        // database query once an entry is known to be managed.
        managed = managed || CDevManager::instance()->findDeviceByAddress(address, e.port, &device)
                  || storeHasNode(address, e.port, 0);
        if (managed)
            continue;
        // The type is rewritten in the local copy e after the offered test, which needs the type
        // as reported. The answer's buffer stays unchanged.
        NvdOnlineNode::put(e.type, sizeof e.type, NvdNodeRules::masterType(e.typeText(), int(sizeof e.type)));
        addOnlineRow(e);
    }
}

// Starts one search at a time. A running search also blocks closing, so each way out of it has to
// pass through endSearch.
void NVDConfigWidget::onSlotRefreshOnlineFunc()
{
    if (m_master < 1 || m_searching || m_busy->isRunning())
        return;
    // The block has room for BufferEntries entries, the same limit that onSlotReceiveNoticeFunc
    // applies to the count in the answer.
    void *buffer = LogicBlock::AllocBlock(sizeof(NvdOnlineNode) * NvdOnlineNode::BufferEntries);
    if (!buffer)
        return;
    m_pending.insert(buffer);
    TvWallBridge::instance()->refreshDecoderOnline(SearchAction, buffer, QString::number(m_master),
                                                   reinterpret_cast<intptr_t>(this), 0);
    m_busy->placeCentred(m_online);
    m_busy->start(1000);
    m_refresh->setEnabled(false);
    // Only a search sent is running.
    m_searching = true;
}

void NVDConfigWidget::endSearch()
{
    m_busy->stop();
    m_searching = false;
    m_refresh->setEnabled(true);
}

// The request's block stays in m_pending after a timeout, so a late answer can still fill the
// table and have its block freed.
void NVDConfigWidget::onSlotBusyTimeOutFunc()
{
    // Refresh comes back, so the operator can search again and close.
    endSearch();
}

void NVDConfigWidget::onSlotCloseConfigFunc()
{
    if (m_searching || m_busy->isRunning())
        return;
    // Closing the editors may commit a change and queue a new link, so this comes before
    // sendPendingRelink. Sending now keeps the link from depending on a timer that ends with the
    // dialog.
    closeEditors();
    sendPendingRelink();
    if (m_nodesChanged)
        NvdDataManager::instance()->requestDecoderInfo(0);
    endSearch();
    close();
}

// Makes the managed table and the database agree with the master's list. With rows A, B, C and a
// list of B and D, the rows C and A are removed, B gets its reported status and D is added.
void NVDConfigWidget::onSlotRefreshNodeStatusFunc()
{
    if (m_master < 1)
        return;
    const int kept = m_status->usedNodes();
    QVector<bool> matched(kept, false);
    SqlDeviceDatabase *store = SqlDeviceDatabase::instance();
    // Runs from the last row up, because removing a row shifts those below it. Going down, the row
    // after a removed one would be skipped.
    for (int r = m_managed->rowCount() - 1; r >= 0; --r) {
        NVDOperatorWidget *op = managedOperator(r);
        int found = -1;
        for (int k = 0; k < kept && found < 0; ++k) {
            const DecoderNodeRecord &rec = m_status->nodes[k];
            // The address and port serve as a second key, so a row that has no node id yet, or an
            // outdated one, is still recognised and takes over the reported id below.
            if (op->nodeId() == rec.nodeIdText()
                || (QString::fromUtf8(op->entry().addressText()) == rec.addressText() && op->entry().port == rec.port))
                found = k;
        }
        if (found < 0) {
            NvdNodeInfo gone;
            gone.id = op->node().id;
            gone.master = m_master;
            // A row without a positive database id has no record to delete, so only the row goes.
            if (gone.id > 0)
                store->deleteNvdNode(gone);
            removeRow(m_managed, r);
            continue;
        }
        matched[found] = true;
        const DecoderNodeRecord &rec = m_status->nodes[found];
        if (op->nodeId() != rec.nodeIdText()) {
            op->setNodeId(rec.nodeIdText());
            store->updateNvdNode(op->node());
        }
        setStatus(r, NvdNodeRules::linkStateText(rec.linkState));
    }
    // Records that no row matched are nodes the master has but this table lacks. They are stored
    // first, so that the new row carries the database id that later updates and deletes need.
    for (int k = 0; k < kept; ++k) {
        if (matched[k])
            continue;
        const DecoderNodeRecord &rec = m_status->nodes[k];
        NvdNodeInfo node;
        node.name = node.ip = rec.addressText();
        node.port = rec.port;
        node.webport = rec.webPort;
        node.nodeid = rec.nodeIdText();
        node.devtype = QStringLiteral("DCM2207");
        node.user = QLatin1String(LinkUser);
        node.pass = linkPassword();
        node.master = m_master;
        node.mark = NvdNodeRules::linkStateText(rec.linkState);
        if (store->addNvdNode(node))
            node.id = store->getLastNvdNodeId();
        addManagedRow(node);
    }
    updateDecoderCount();
}

// Moves a node from the online to the managed table and asks the master to link it. The managed
// row has to exist before the answer comes, since the answer is matched to a row by address and
// port.
void NVDConfigWidget::clickedLink(NVDOperatorWidget *cell)
{
    const int r = rowOf(m_online, cell);
    if (r < 0)
        return;
    // A copy is taken because the cell holding the entry goes away with its row at the end.
    const NvdOnlineNode e = cell->entry();
    NvdNodeInfo node;
    node.name = node.ip = QString::fromUtf8(e.addressText());
    node.port = e.port;
    node.webport = e.webPort;
    node.mac = QString::fromUtf8(e.macText());
    node.devtype = QString::fromUtf8(e.typeText());
    node.user = QLatin1String(LinkUser);
    node.pass = linkPassword();
    node.master = m_master;
    SqlDeviceDatabase *store = SqlDeviceDatabase::instance();
    if (!storeHasNode(node.ip, node.port, m_master) && store->addNvdNode(node))
        node.id = store->getLastNvdNodeId();
    addManagedRow(node);
    sendLink(linkInfo(node.ip, node.port, node.webport, node.user, node.pass));
    removeRow(m_online, r);
    m_nodesChanged = true;
}

// Removes the node from the database and the table at once, without waiting for the master's
// answer, and puts it back in the online table so it can be linked again without a new search.
void NVDConfigWidget::clickedUnlink(NVDOperatorWidget *cell)
{
    const int r = rowOf(m_managed, cell);
    if (r < 0)
        return;
    // Keeps m_editedRow on the same node: with row 4 in edit, removing row 2 makes it 3, and
    // removing row 4 itself makes it -1.
    if (r == m_editedRow)
        m_editedRow = -1;
    else if (m_editedRow > r)
        --m_editedRow;
    NvdNodeInfo gone;
    gone.id = cell->node().id;
    gone.master = m_master;
    if (gone.id > 0)
        SqlDeviceDatabase::instance()->deleteNvdNode(gone);
    // The id is read before the row is removed, since the cell that holds it is released with the
    // row.
    const QString nodeId = cell->nodeId();
    if (!cell->entry().addressText().isEmpty())
        addOnlineRow(cell->entry());
    removeRow(m_managed, r);
    sendUnlink(nodeId);
    m_nodesChanged = true;
}

// The same button opens and commits an edit: the first click turns the fields into editors, the
// second closes them and stores the values. Other rows in edit are committed first, so one row at
// most stays open.
void NVDConfigWidget::clickedModify(NVDOperatorWidget *cell)
{
    const int r = rowOf(m_managed, cell);
    if (r < 0)
        return;
    m_managed->selectRow(r);
    for (int other = 0; other < m_managed->rowCount(); ++other) {
        if (other != r && editCell(m_managed, other, MAddress)->isEditing()) {
            toggleEditors(other);
            commitRowEdit(other);
        }
    }
    toggleEditors(r);
    if (editCell(m_managed, r, MAddress)->isEditing()) {
        m_editedRow = r;
        return;
    }
    commitRowEdit(r);
    m_editedRow = -1;
}

// Flips the four editable cells together, so the address cell's state stands for the whole row in
// the tests elsewhere. Callers close the editors before they commit.
void NVDConfigWidget::toggleEditors(int r)
{
    for (int c = MAddress; c <= MPass; ++c) {
        if (NVDEditWidget *cell = editCell(m_managed, r, c))
            cell->setEditing(!cell->isEditing());
    }
}

// Pressing a cell in another row commits the open edit, while a press within the edited row leaves
// it open.
void NVDConfigWidget::onSlotRowChangedFunc(const QModelIndex &index)
{
    for (int r = 0; r < m_managed->rowCount(); ++r) {
        if (r != index.row() && editCell(m_managed, r, MAddress)->isEditing()) {
            toggleEditors(r);
            commitRowEdit(r);
            if (m_editedRow == r)
                m_editedRow = -1;
        }
    }
}

// Asks each row for its state and does not rely on m_editedRow, which is reset at the end in any
// case.
void NVDConfigWidget::closeEditors()
{
    for (int r = 0; r < m_managed->rowCount(); ++r) {
        if (editCell(m_managed, r, MAddress)->isEditing()) {
            toggleEditors(r);
            commitRowEdit(r);
        }
    }
    m_editedRow = -1;
}

// Checks and stores the edited fields, then relinks the node if one of them changed. It writes to
// the database even without a change, but sends nothing to the master in that case.
void NVDConfigWidget::commitRowEdit(int r)
{
    NVDOperatorWidget *op = managedOperator(r);
    if (!op)
        return;
    bool portOk = false;
    const QString address = editCell(m_managed, r, MAddress)->text().trimmed();
    const int port = editCell(m_managed, r, MPort)->text().trimmed().toInt(&portOk);
    const QString user = editCell(m_managed, r, MUser)->text();
    const QString pass = editCell(m_managed, r, MPass)->text();
    NvdNodeInfo &node = op->node();
    // Ports from 1 to 65535 are accepted, so "0", "70000" and "80a" are refused, the last because
    // toInt fails on it. An address of blanks counts as empty after trimming.
    if (!portOk || port < 1 || port > 65535 || address.isEmpty()) {
        // Bad input keeps the node as it was.
        editCell(m_managed, r, MAddress)->setText(node.ip);
        editCell(m_managed, r, MPort)->setText(QString::number(node.port));
        ZMessageBox::showMessage(tr("Invalid address or port!"), ZMessageBox::Ok);
        return;
    }
    // Has to be worked out before the assignments below, which overwrite the old values it
    // compares with.
    const bool changed = address != node.ip || port != node.port || user != node.user || pass != node.pass;
    node.ip = address;
    node.port = port;
    node.user = user;
    node.pass = pass;
    SqlDeviceDatabase::instance()->updateNvdNode(node);
    NVDOperatorWidget *cell = op;
    // The entry repeats the address and port of the node, and both must change together: the
    // status refresh and the online search compare the entry, while link answers are matched
    // against the node.
    NvdOnlineNode::put(cell->entry().address, sizeof cell->entry().address, address.toUtf8());
    cell->entry().port = port;
    if (!changed)
        return;
    const NvdLinkInfo info = linkInfo(address, port, node.webport, user, pass);
    // Without a node id there is no link to undo, so the new link can go straight away.
    if (node.nodeid.isEmpty()) {
        sendLink(info);
        return;
    }
    // The new link goes when the master has answered the unlink, or after
    // the delay: never from a nested event loop.
    sendPendingRelink();
    // There is room for one waiting link only, so the call above sends an earlier one before these
    // fields are overwritten.
    m_relinkNode = node.nodeid;
    m_relink = info;
    sendUnlink(node.nodeid);
    m_relinkTimer.start();
}

// Reached from the timer, the unlink answer, a further edit and the close button, whichever comes
// first. Clearing m_relinkNode makes the later calls return at once, so a link goes out once. The
// final memset also drops the password from the record.
void NVDConfigWidget::sendPendingRelink()
{
    if (m_relinkNode.isEmpty())
        return;
    m_relinkTimer.stop();
    m_relinkNode.clear();
    sendLink(m_relink);
    std::memset(&m_relink, 0, sizeof m_relink);
}

// Fills the fixed-size record sent with a link request. Zeroing it first leaves no stray bytes in
// the unused parts, as the whole record is copied.
NvdLinkInfo NVDConfigWidget::linkInfo(const QString &address, int port, int webPort, const QString &user,
                                      const QString &password) const
{
    NvdLinkInfo info;
    std::memset(&info, 0, sizeof info);
    // Text is put in the local 8-bit encoding here, and the answer handler converts the row's
    // address the same way before comparing. Changing one side alone would break the match for
    // characters outside ASCII.
    NvdOnlineNode::put(info.address, sizeof info.address, address.toLocal8Bit());
    info.port = port;
    info.webPort = webPort;
    NvdOnlineNode::put(info.user, sizeof info.user, user.toLocal8Bit());
    NvdOnlineNode::put(info.password, sizeof info.password, password.toLocal8Bit());
    return info;
}

QString NVDConfigWidget::linkPassword() const
{
    return SecretSeal::open(GlobalDataCenter::instance()->getNodeLinkPassword());
}

// Sends a copy on a block of its own, because the caller's record is gone before the answer comes.
// If no block can be had, no request is sent.
void NVDConfigWidget::sendLink(const NvdLinkInfo &info)
{
    void *record = LogicBlock::CopyBlock(&info, sizeof info);
    if (!record)
        return;
    m_pending.insert(record);
    TvWallBridge::instance()->modifyDecoder(LinkAction, record, QString(), QString::number(m_master),
                                            reinterpret_cast<intptr_t>(this), 0);
}

// An unlink carries no block, so its answer is recognised by the node id in its text and there is
// nothing to free.
void NVDConfigWidget::sendUnlink(const QString &nodeId)
{
    TvWallBridge::instance()->modifyDecoder(UnlinkAction, nullptr, nodeId, QString::number(m_master),
                                            reinterpret_cast<intptr_t>(this), 0);
}

// Sets the master's video output count to 1 plus the rows that have a node id: four rows of which
// three are linked give 4. The device is written only when the number differs.
void NVDConfigWidget::updateDecoderCount()
{
    DeviceDBInfo master;
    if (!CDevManager::instance()->getDevice(m_master, &master))
        return;
    int count = 1;
    for (int r = 0; r < m_managed->rowCount(); ++r) {
        if (!managedOperator(r)->nodeId().isEmpty())
            ++count;
    }
    if (master.videoOutNum == count)
        return;
    master.videoOutNum = count;
    CDevManager::instance()->modifyDevice(master);
}

void NVDConfigWidget::masterChanged(bool succeeded)
{
    // A master whose nodes changed lost its matrix, so its wall goes; a
    // refused change leaves it in place.
    if (!succeeded)
        return;
    // When no wall was deleted there is nothing to tell the user or the other listeners, so the
    // message and the announcement are left out.
    if (TvWallManage::instance()->deleteTvWallsOfMaster(m_master) < 1)
        return;
    ZMessageBox::showMessage(tr("The TV wall of this decoder was deleted: its nodes changed."), ZMessageBox::Ok);
    TvWallBridge::instance()->announceWallsChanged();
}

// Receives the bridge's answers, including those meant for other receivers, and acts on the ones
// addressed to this dialog. It breaks out of the switch instead of returning, so that the block is
// freed at the end in each case.
void NVDConfigWidget::onSlotReceiveNoticeFunc(const DecoderNoticeView &view)
{
    void *block = view.isFor(this) ? view.payload() : nullptr;
    // Taking the block out of m_pending settles ownership once: a second answer with the same
    // pointer would not count as ours, and so would neither be read nor freed.
    const bool ours = block && m_pending.remove(block);
    // An answer for a master that was selected earlier fails this test. Its content is dropped,
    // but its block is still freed below.
    const bool forMaster = view.isFor(this) && view.deviceId() == m_master;
    switch (view.code()) {
    case LogicCode::GetDecoderNodes:
        if (ours && forMaster) {
            // The list is copied into m_status because the block is freed before the timer fires.
            NvdNodeRules::keepNodes(*static_cast<const DecoderNodeBuffer *>(block), m_status.get());
            m_statusTimer.start();
        }
        break;
    case LogicCode::RefreshDecoderOnline:
        if (view.isFor(this)) {
            if (ours && forMaster && view.succeeded()) {
                // The count comes from the answer, so it is held to the capacity of the allocated
                // block: a negative count becomes 0, and one above BufferEntries is cut to it.
                const int count = qBound(0, view.count(), int(NvdOnlineNode::BufferEntries));
                if (count > 0)
                    fillOnlineTable(static_cast<const NvdOnlineNode *>(block), count);
            }
            // Any answer to the search ends it.
            endSearch();
        }
        break;
    case LogicCode::ModifyNVDecoder:
        if (!forMaster)
            break;
        if (view.operation() == LinkAction && ours) {
            const auto *info = static_cast<const NvdLinkInfo *>(block);
            // The row may have moved since the request, so it is looked up by the address and port
            // that were sent. If the user has changed either since then, the row no longer matches
            // and this answer leaves it alone.
            for (int r = 0; r < m_managed->rowCount(); ++r) {
                NVDOperatorWidget *op = managedOperator(r);
                if (op->node().ip.toLocal8Bit() != info->addressText() || op->node().port != info->port)
                    continue;
                if (view.succeeded()) {
                    op->setNodeId(view.text());
                    op->node().name = editCell(m_managed, r, MAddress)->text();
                    SqlDeviceDatabase::instance()->updateNvdNode(op->node());
                    setStatus(r, NvdNodeRules::linkStateText(DecoderNodeRecord::Online));
                } else {
                    // A refused link leaves the row in the table but clears its node id, so
                    // updateDecoderCount no longer counts it and the next edit links without an
                    // unlink.
                    op->setNodeId(QString());
                    setStatus(r, NvdNodeRules::linkResultText(view.result()));
                }
            }
        } else if (view.operation() == UnlinkAction && !m_relinkNode.isEmpty() && view.text() == m_relinkNode) {
            // The awaited unlink is done, so the new link goes now and the timer is stopped.
            // Answers to other unlinks have a different id and do not release it.
            sendPendingRelink();
        }
        // Comes after the rows were updated, since it counts the node ids set or cleared above.
        updateDecoderCount();
        masterChanged(view.succeeded());
        break;
    default:
        break;
    }
    // Stays last because the cases above read from the block through plain pointers.
    if (ours)
        LogicBlock::FreeBlock(block);
}

// Commits an open edit when the mouse is released elsewhere in the tables. The event is passed on
// in any case, so selection and scrolling in the tables work as usual.
bool NVDConfigWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && m_editedRow >= 0) {
        // A release on either table's free area, or on another row, ends the edit.
        const auto *me = static_cast<QMouseEvent *>(event);
        // The position is relative to the viewport, which is what itemAt and rowAt expect. The
        // watched test comes first because the same position in the online table would name an
        // unrelated row.
        const bool onEditedRow = watched == m_managed->viewport() && m_managed->itemAt(me->pos())
                                 && m_managed->rowAt(me->pos().y()) == m_editedRow;
        if (!onEditedRow)
            closeEditors();
    }
    return QDialog::eventFilter(watched, event);
}

// The close button's own call gets through this check, because onSlotCloseConfigFunc runs
// endSearch before close.
void NVDConfigWidget::closeEvent(QCloseEvent *event)
{
    // The window system's close (Alt+F4) waits for the search, as the close
    // button does: the dialog goes with the search still running otherwise.
    if (m_searching || m_busy->isRunning()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void NVDConfigWidget::keyPressEvent(QKeyEvent *event)
{
    // Escape, Return and Enter neither close the dialog nor reach a log.
    switch (event->key()) {
    // QDialog would reject on Escape and click the default button on Return or Enter, so these
    // keys are accepted before they reach it.
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// The frameless window has no title bar to drag, so a left press in the top 50 pixels starts a
// move. The press point is kept relative to the window.
void NVDConfigWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && event->pos().y() < TitleHeight) {
        m_dragging = true;
        m_pressAt = event->pos();
    }
    QDialog::mousePressEvent(event);
}

void NVDConfigWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Keeps the pressed point under the cursor: pressed at (30, 10) with the cursor now at (500,
    // 300) on the screen, the window goes to (470, 290).
    if (m_dragging)
        move(event->globalPos() - m_pressAt);
    QDialog::mouseMoveEvent(event);
}

// Ends a drag, and also an open edit when the release falls on the dialog's own area, which the
// filter on the two viewports does not see.
void NVDConfigWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = false;
        if (m_editedRow >= 0)
            closeEditors();
    }
    QDialog::mouseReleaseEvent(event);
}

// The shadow is drawn only if paintOpaqueFrame reports that it did not paint the frame. The white
// area is inset by 5 pixels, the same as the margins of the outer layout, so the border stays
// visible around the content.
void NVDConfigWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!WindowTranslucency::paintOpaqueFrame(p, this, Qt::white))
        ShadowFramePainter::drawShadow(p, m_shadow, width(), height());
    p.fillRect(rect().adjusted(5, 5, -5, -5), Qt::white);
}

void NVDConfigWidget::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The button is 20 pixels wide, so this leaves 9 to its right: in a window 800 wide it spans
    // 771 to 791.
    m_close->move(width() - 29, 5);
    m_close->raise();
    // The busy widget is in no layout either, so it has to be centred again over the online table
    // whenever the size changes.
    m_busy->placeCentred(m_online);
    m_busy->raise();
}

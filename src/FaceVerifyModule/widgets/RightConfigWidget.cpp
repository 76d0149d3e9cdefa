/*
 * Builds and runs the page that binds camera channels to one face server, and keeps four things in
 * step: the table, the device tree, the local database and the server. Choosing a server first
 * loads the stored bindings, then, if the server is online, asks it for its counters and channel
 * list; the replies come back later through one slot and fill in rows and libraries. Edits travel
 * the other way, from a cell widget's signal to the row it sits in, then to the server and the
 * database. The row list is the authority for check marks and bindings, and cell widgets are views
 * of it that may not exist yet. A row number is therefore good only until the next insertion or
 * removal.
 */
#include "RightConfigWidget.h"

#include "BusyWidget.h"
#include "CDevManager.h"
#include "CheckBoxItemWidget.h"
#include "CheckStateRules.h"
#include "DeviceTree.h"
#include "FaceCompareDataManager.h"
#include "FaceNoticeView.h"
#include "FaceServerPort.h"
#include "GroupChannelRecord.h"
#include "LinkedLibraryButton.h"
#include "SourceInTypeButton.h"
#include "SqlVerifyServDatabase.h"
#include "ZHeaderView.h"
#include "ZMessageBox.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const int kChannelKind = 1;  // video input
const char kTableStyle[] = "QTableWidget{ font-size:12px;border:1px solid #dcdadb; }"
                           "QHeaderView::section{ background-color:#ffffff;color:#333333;border:none;"
                           "border-bottom:1px solid #dcdadb; }"
                           "QCheckBox::indicator{ width:15px;height:15px; }"
                           "QCheckBox::indicator:unchecked{ image:url(:/common/checkbox); }"
                           "QCheckBox::indicator:checked{ image:url(:/common/checkbox_checked); }"
                           // The cells' own controls: one sheet for the table, none per row.
                           "QRadioButton{ font-size:12px; }QCheckBox{ font-size:12px; }";

// One base path yields all three pictures, because arg() replaces each %1:
// ":/resourceManage/right" also needs ":/resourceManage/right_hover" and
// ":/resourceManage/right_press" in the resources.
QPushButton *arrowButton(const QString &tip, const QString &picture, QWidget *parent)
{
    auto *b = new QPushButton(parent);
    b->setFixedSize(25, 20);
    b->setToolTip(tip);
    b->setStyleSheet(QStringLiteral("QPushButton{ border-image:url(%1); }QPushButton:hover{ border-image:url(%1_hover); }"
                                    "QPushButton:pressed{ border-image:url(%1_press); }")
                         .arg(picture));
    return b;
}

// Turns a server library into the form kept in a binding. qstrncpy ends the text with a zero even
// when it has to cut it, so the sizes must be those of the destination arrays.
VerifyLibraryInfo libraryInfo(const FaceServer_Groups &g)
{
    VerifyLibraryInfo l;
    qstrncpy(l.name, g.name, sizeof l.name);
    qstrncpy(l.id, g.id, sizeof l.id);
    l.value = g.value2;
    return l;
}

} // namespace

// Without a manager the shared instance is used. The signal connections come last, when the
// widgets that the slots touch exist.
RightConfigWidget::RightConfigWidget(QWidget *parent, FaceCompareDataManager *manager)
    : QWidget(parent), m_manager(manager ? manager : FaceCompareDataManager::instance())
{
    m_tree = new DeviceTree(this);
    m_tree->setFixedWidth(190);
    m_tree->setCheckOptions(true, false);
    m_tree->setTreeType(3);

    m_add = arrowButton(tr("Add"), QStringLiteral(":/resourceManage/right"), this);
    m_del = arrowButton(tr("Del"), QStringLiteral(":/resourceManage/left"), this);
    auto *middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(m_add);
    middle->addSpacing(100);
    middle->addWidget(m_del);
    middle->addStretch();

    m_analysis = new QLabel(this);
    m_analysis->setFixedHeight(30);
    m_analysis->setAlignment(Qt::AlignCenter);
    m_analysis->setStyleSheet(QStringLiteral("QLabel {border:none;}"));
    m_hint = new QLabel(tr("(config the libraries,please!)"), this);
    m_hint->setStyleSheet(QStringLiteral("QLabel {color:#ff0000;}"));
    auto *info = new QHBoxLayout;
    info->addStretch();
    info->addWidget(m_analysis);
    info->addSpacing(5);
    info->addWidget(m_hint);
    info->addStretch();

    m_table = new QTableWidget(this);
    m_header = new ZHeaderView(Qt::Horizontal, m_table);
    m_table->setHorizontalHeader(m_header);
    m_table->setColumnCount(ColumnCount);
    m_table->setHorizontalHeaderLabels({tr("Index"), tr("Name"), tr("Method"), tr("Library")});
    m_header->setCheckable(IndexColumn, true);
    m_header->setFixedHeight(38);
    m_header->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->setShowGrid(false);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setStyleSheet(QLatin1String(kTableStyle));
    auto *right = new QVBoxLayout;
    right->addLayout(info);
    right->addWidget(m_table);

    auto *main = new QHBoxLayout(this);
    main->setContentsMargins(35, 24, 21, 28);
    main->setSpacing(0);
    main->addWidget(m_tree);
    main->addSpacing(15);
    main->addLayout(middle);
    main->addSpacing(15);
    main->addLayout(right);

    setAnalyzeInfo(0, 0, 0);
    // Made after the other children, so it is stacked above them and can cover the table while
    // answers are due.
    m_busy = new BusyWidget(this);
    m_busy->hide();

    connect(m_header, &ZHeaderView::signalCheckBoxStateChange, this, &RightConfigWidget::onSlotSelectAllItemFunc);
    connect(m_add, &QPushButton::clicked, this, &RightConfigWidget::onSlotAddConfigFunc);
    connect(m_del, &QPushButton::clicked, this, &RightConfigWidget::onSlotDelConfigFunc);
    connect(m_busy, &BusyWidget::connectTimeout, this, &RightConfigWidget::onSlotWaitTimedOut);
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, &RightConfigWidget::scheduleShownRows);
    // Resize and show events of the visible area go to the viewport, not to the table, so the
    // filter has to sit there.
    m_table->viewport()->installEventFilter(this);
    // The port is shared, so answers to other requesters arrive here too; the handlers sort them
    // out by requester tag or server handle.
    connect(FaceServerPort::instance(), &FaceServerPort::answered, this, &RightConfigWidget::onAnswer);
    connect(CDevManager::instance(), &CDevManager::signalDeviceChange, this, &RightConfigWidget::onSlotDeleteDeviceFunc);
}

RightConfigWidget::~RightConfigWidget() = default;

int RightConfigWidget::rowCount() const
{
    return m_rows.size();
}

// Making the widgets does nothing for a row out of range, so the range test afterwards is what
// turns a bad row into null. The two getters below work the same way.
CheckBoxItemWidget *RightConfigWidget::rowItem(int row)
{
    makeRowWidgets(row);
    return row >= 0 && row < m_rows.size() ? m_rows[row].item.data() : nullptr;
}

SourceInTypeButton *RightConfigWidget::rowSource(int row)
{
    makeRowWidgets(row);
    return row >= 0 && row < m_rows.size() ? m_rows[row].source.data() : nullptr;
}

LinkedLibraryButton *RightConfigWidget::rowLibraries(int row)
{
    makeRowWidgets(row);
    return row >= 0 && row < m_rows.size() ? m_rows[row].libraries.data() : nullptr;
}

// The first cell's widget stands for the whole row, since makeRowWidgets makes all three together.
int RightConfigWidget::shownRowCount() const
{
    int shown = 0;
    for (const Row &r : m_rows)
        shown += r.item ? 1 : 0;
    return shown;
}

// A third value of -1 means the counters are unknown and shows question marks. The total comes
// first in the text although it is the last argument: (3, 8, 16) reads as total 16, free 3/8.
void RightConfigWidget::setAnalyzeInfo(int first, int second, int third)
{
    m_analyse[0] = first;
    m_analyse[1] = second;
    m_analyse[2] = third;
    const QString text = tr("total resource: %1 way     free: %2/%3 way");
    if (third == -1)
        m_analysis->setText(text.arg(QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?")));
    else
        m_analysis->setText(text.arg(third).arg(first).arg(second));
}

// Brings the page back to having no server. The table rows and m_rows are emptied together because
// they must match index for index. Buffers of requests still under way are not touched here, as
// their replies have yet to release them.
void RightConfigWidget::clearConfig()
{
    m_tree->setChannelChecked(0, 0, kChannelKind, false);
    m_server = VerifyServerInfo();
    m_loggedIn = false;
    setAnalyzeInfo(-1, -1, -1);
    m_table->setRowCount(0);
    m_rows.clear();
    m_header->setCheckState(Qt::Unchecked, IndexColumn);
    // Answers still due for the server left behind are freed when they come.
    m_waiting = false;
    m_busy->stop();
    m_table->setEnabled(true);
}

// Stored bindings are shown before the server is asked for its status, so an offline server still
// lists them. The server's own channels are merged into these rows when its reply comes.
void RightConfigWidget::setVerifyServer(const VerifyServerInfo &server)
{
    clearConfig();
    m_server = server;
    // A server without an address or port is still remembered as the current one, but gets no rows
    // and no requests.
    if (server.ip.isEmpty() || server.port <= 0)
        return;
    SqlVerifyServDatabase *store = SqlVerifyServDatabase::instance();
    VerifyChannelInfo filter;
    filter.serverid = server.id;
    VerifyChannelInfo *bindings = nullptr;
    int count = 0;
    // Only a server with a positive id is looked up; otherwise the count stays 0 and the loop
    // below adds nothing.
    if (server.id > 0)
        store->queryVerifyChannels(filter, &bindings, &count);
    for (int i = 0; i < count; ++i) {
        m_tree->setChannelChecked(bindings[i].device.toInt(), bindings[i].channel, kChannelKind, true);
        addChannelRow(bindings[i]);
    }
    store->freeVerifyChannels(bindings, count);

    FaceServerStatusInfo status;
    m_manager->getServerStaus(server.ip, server.port, status);
    if (!status.online || status.serverId < 0)
        return;
    // The handle must be in place before the first request, since the requests are sent with it
    // and replies are later compared against it.
    m_server.handle = status.serverId;
    m_loggedIn = true;
    FaceServerPort *port = FaceServerPort::instance();
    port->askAnalysisCounters(m_server.handle, requesterTag());
    // The reply is written into this block, so it must hold the full 64 entries asked for. If it
    // cannot be had, the list is not requested and no wait starts, though the counters are already
    // on their way.
    void *buffer = m_buffers.newBuffer(size_t(ChannelEntries) * sizeof(FaceServerDevice));
    if (!buffer)
        return;
    port->listServerChannels(ChannelEntries, buffer, m_server.handle, requesterTag());
    startWait();
}

// May be called again while a wait is running: the channel list starts one, and so does the
// library search of each channel added from it. A single endWaitIfAnswered with nothing pending
// ends them all.
void RightConfigWidget::startWait()
{
    m_waiting = true;
    m_busy->placeCentred(this);
    m_busy->start(1000);
    m_table->setEnabled(false);
}

// The wait lasts until the last reply buffer is released. A list of 3 managed channels starts 3
// library searches, so releasing the list's buffer still leaves 3 pending and the table opens
// after the third search reply. Callers must release their own buffer first, or it would keep the
// wait alive.
void RightConfigWidget::endWaitIfAnswered()
{
    if (m_buffers.pendingBuffers() > 0)
        return;
    m_waiting = false;
    m_busy->stop();
    m_table->setEnabled(true);
}

// The flag folds many calls into one request: if ten channels are stopped and their answers are
// handled in one turn of the event loop, the counters are asked for once.
void RightConfigWidget::scheduleCounters()
{
    if (m_countersDue)
        return;
    m_countersDue = true;
    QTimer::singleShot(0, this, &RightConfigWidget::askCounters);
}

// The flag is cleared first so that later changes can schedule a new reading. The login is tested
// again because the server may have been cleared since the timer was set; the handle used is the
// current one.
void RightConfigWidget::askCounters()
{
    m_countersDue = false;
    if (m_loggedIn)
        FaceServerPort::instance()->askAnalysisCounters(m_server.handle, requesterTag());
}

// Ignored when the wait has already ended. The page is made usable before the message is put up.
// The buffers stay held, so a late reply is still accepted and can still fill the rows.
void RightConfigWidget::onSlotWaitTimedOut()
{
    if (!m_waiting)
        return;
    m_waiting = false;
    m_busy->stop();
    m_table->setEnabled(true);
    ZMessageBox::showMessage(tr("The face server did not answer in time."), ZMessageBox::Ok);
}

// Table and m_rows grow at the same position, which keeps their indexes equal. Renumbering starts
// one below, because the new row has no widget yet and takes its number when it gets one.
void RightConfigWidget::insertRow(int position, const VerifyChannelInfo &binding, const FaceServerDevice &record)
{
    m_table->insertRow(position);
    Row row;
    row.binding = binding;
    row.record = record;
    m_rows.insert(position, row);
    auto *name = new QTableWidgetItem(binding.name);
    name->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->setItem(position, NameColumn, name);
    renumberFrom(position + 1);
    scheduleShownRows();
}

// Removes the row from both the table and m_rows. The rows below move up, so they need new
// numbers, and rows without widgets may have come into view.
void RightConfigWidget::takeRow(int row)
{
    m_table->removeRow(row);
    m_rows.remove(row);
    renumberFrom(row);
    scheduleShownRows();
}

// Rows without widgets are passed over; they take their number from their position when the
// widgets are made. Numbers shown start at 1, so row 0 shows 1.
void RightConfigWidget::renumberFrom(int row)
{
    for (int r = row; r < m_rows.size(); ++r) {
        if (m_rows[r].item)
            m_rows[r].item->setNumber(r + 1);
    }
}

// Does nothing for a row that already has its widgets, so it can be called freely. Stored state is
// put into each widget before its signals are connected, so that restoring a row is not taken for
// an edit by the operator and sent to the server.
void RightConfigWidget::makeRowWidgets(int row)
{
    if (row < 0 || row >= m_rows.size() || m_rows[row].item)
        return;
    Row &r = m_rows[row];
    auto *item = new CheckBoxItemWidget(row + 1, r.binding, r.record, m_table);
    item->setChecked(r.checked);
    // The lambdas capture the widget and not the row number, since rows move when others are added
    // or removed. The row is looked up when the signal comes.
    connect(item, &CheckBoxItemWidget::signalHeaderCheckState, this, [this, item](int state) {
        // The lookup gives -1 if the row has gone in the meantime; the check mark is then dropped,
        // but the header is still counted again.
        const int at = rowOf(item, IndexColumn);
        if (at >= 0)
            m_rows[at].checked = state == Qt::Checked;
        onSlotNotifyHeaderCheckStateFunc();
    });
    r.item = item;
    m_table->setCellWidget(row, IndexColumn, item);

    auto *source = new SourceInTypeButton(r.binding.srctype, m_table);
    connect(source, &SourceInTypeButton::signalSrcType, this,
            [this, source](int type) { configSource(rowOf(source, MethodColumn), type); });
    r.source = source;
    m_table->setCellWidget(row, MethodColumn, source);

    auto *libraries = new LinkedLibraryButton(m_table);
    QList<FaceServer_Groups> known;
    // The choice of libraries is read when the row's widgets are made, so a row first scrolled
    // into view later gets the list as it is then.
    m_manager->getAvailableLibraries(m_server.ip, m_server.port, known);
    libraries->setLibraries(known);
    for (const VerifyLibraryInfo &l : qAsConst(r.binding.libraries))
        libraries->checkLibrary(Utf8Text::read(l.id));
    connect(libraries, &LinkedLibraryButton::signalLibraryConfiged, this,
            [this, libraries](const FaceServer_Groups &library, bool add) {
                configLibrary(rowOf(libraries, LibraryColumn), library, add);
            });
    connect(libraries, &LinkedLibraryButton::signalLibrariesConfiged, this,
            [this, libraries](const QList<FaceServer_Groups> &ticked) {
                configLibraries(rowOf(libraries, LibraryColumn), ticked);
            });
    r.libraries = libraries;
    m_table->setCellWidget(row, LibraryColumn, libraries);
}

// Like the counters, many calls end in one pass: adding 100 rows in a loop sets one timer. The
// zero delay lets the loop finish before the visible range is worked out.
void RightConfigWidget::scheduleShownRows()
{
    if (m_shownRowsDue)
        return;
    m_shownRowsDue = true;
    QTimer::singleShot(0, this, &RightConfigWidget::makeShownRows);
}

// A hidden table is left alone, since the viewport's show event schedules a new pass.
void RightConfigWidget::makeShownRows()
{
    m_shownRowsDue = false;
    if (m_rows.isEmpty() || !m_table->isVisible())
        return;
    // rowAt gives -1 where there is no row. At the top that becomes 0; at the bottom it means the
    // rows end before the viewport does, so with 3 rows in a tall table the last one is row 2.
    const int first = qMax(0, m_table->rowAt(0));
    int last = m_table->rowAt(m_table->viewport()->height() - 1);
    if (last < 0)
        last = m_rows.size() - 1;
    for (int row = first; row <= last; ++row)
        makeRowWidgets(row);
}

// Both events can bring rows into view without the scroll bar moving. The event is only observed
// and goes on to the base class.
bool RightConfigWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_table->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        scheduleShownRows();
    return QWidget::eventFilter(watched, event);
}

// The caller must pass a valid row. Rows without widgets need nothing, as makeRowWidgets reads the
// binding later. The source button is not updated here, so a change of source has to come from
// that button.
void RightConfigWidget::showBinding(int row)
{
    Row &r = m_rows[row];
    if (r.item)
        r.item->binding() = r.binding;
    if (!r.libraries)
        return;
    r.libraries->checkLibrary(QString());
    for (const VerifyLibraryInfo &l : qAsConst(r.binding.libraries))
        r.libraries->checkLibrary(Utf8Text::read(l.id));
}

void RightConfigWidget::setRowChecked(int row, bool checked)
{
    Row &r = m_rows[row];
    r.checked = checked;
    if (r.item) {
        // Without the block, the cell's signal would make the header count all rows again for each
        // row changed; the caller does that once at the end.
        const QSignalBlocker quiet(r.item);
        r.item->setChecked(checked);
    }
}

// Finds the present row of a cell widget, or -1. Any column other than index and method is
// searched among the library buttons.
int RightConfigWidget::rowOf(const QWidget *cell, int column) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        const Row &r = m_rows[row];
        // The casts bring three unrelated widget types to one pointer type, which the conditional
        // expression requires.
        const QWidget *at = column == IndexColumn    ? static_cast<const QWidget *>(r.item.data())
                            : column == MethodColumn ? static_cast<const QWidget *>(r.source.data())
                                                     : static_cast<const QWidget *>(r.libraries.data());
        // The null test keeps a null cell from matching a row whose widgets have not been made.
        if (at && at == cell)
            return row;
    }
    return -1;
}

// Device and channel alone identify a row. The source type does not count, so one channel cannot
// stand in the list as a picture and as a video binding at once.
int RightConfigWidget::findRow(const QString &device, int channel) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        const VerifyChannelInfo &b = m_rows[row].binding;
        if (b.device == device && b.channel == channel)
            return row;
    }
    return -1;
}

// Adds the row only; ticking the tree and storing the binding are up to the caller.
void RightConfigWidget::addChannelRow(const VerifyChannelInfo &binding)
{
    DeviceDBInfo device;
    CDevManager::instance()->getDevice(binding.device.toInt(), &device);
    insertRow(m_rows.size(), binding, FaceServerDevice::fromDevice(device, binding.channel));
}

// Turns a channel reported by the server into a row, replacing the row the same channel may
// already have. The new binding starts without libraries, which follow with the reply to the
// search sent at the end.
void RightConfigWidget::addServerChannelRow(const FaceServerDevice &record, int sourceType)
{
    CDevManager *devices = CDevManager::instance();
    DeviceDBInfo device;
    // A channel of a device this client does not manage has no row.
    if (!devices->findDeviceByAddress(record.addressText(), record.port, &device))
        return;
    GroupChannelRecord channel;
    devices->getChannel(device.deviceId, record.channel, kChannelKind, &channel);
    VerifyChannelInfo binding;
    binding.device = QString::number(device.deviceId);
    binding.channel = record.channel;
    binding.serverid = m_server.id;
    binding.srctype = SourceInTypeButton::Video;
    // A channel without a name in the device list is shown by its code.
    binding.name = channel.name.isEmpty() ? record.codeText() : channel.name;

    // A known channel keeps its place: found in row 4, it is taken out and put back at 4. A new
    // one goes to the end.
    int position = findRow(binding.device, binding.channel);
    if (position >= 0)
        takeRow(position);
    else
        position = m_rows.size();
    m_tree->setChannelChecked(device.deviceId, record.channel, kChannelKind, true);
    SqlVerifyServDatabase *store = SqlVerifyServDatabase::instance();
    // The stored binding is deleted and added afresh, so it has no libraries until
    // onChannelLibraries writes them.
    store->deleteVerifyChannel(binding);
    store->addVerifyChannel(binding);
    binding.srctype = sourceType;
    insertRow(position, binding, record);

    // Which libraries the server compares this channel against.
    void *buffer = m_buffers.newBuffer(size_t(LibraryEntries) * sizeof(FaceServer_Groups));
    if (!buffer)
        return;
    // The channel's code is the search text, and the reply carries it back; that is how
    // onChannelLibraries finds the row, which may have moved by then.
    FaceServerPort::instance()->searchLibraries(0, LibraryEntries, buffer, record.codeText(), m_server.handle,
                                                requesterTag());
    startWait();
}

QString RightConfigWidget::bindingKey(const FaceServerDevice &record, int source)
{
    return source == SourceInTypeButton::Video ? record.codeText() : record.addressText();
}

// Takes the channel off the server, the table, the tree and the database without waiting for the
// server's answers. Callers recount the header afterwards, once for all rows they remove.
void RightConfigWidget::removeChannelRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // Copies, not references: takeRow destroys the list entry, and the binding is still needed for
    // the database after that.
    const VerifyChannelInfo binding = m_rows[row].binding;
    const FaceServerDevice record = m_rows[row].record;
    const int source = binding.srctype;
    m_tree->setChannelChecked(binding.device.toInt(), record.channel, kChannelKind, false);
    FaceServerPort *port = FaceServerPort::instance();
    // Only video bindings have analysis to stop, and that is asked for before the binding is
    // dropped.
    if (source == SourceInTypeButton::Video)
        port->stopAnalysis(record.codeText(), m_server.handle, requesterTag());
    port->unbindChannel(bindingKey(record, source), record.port, record.channel, source, QString(),
                        m_server.handle, requesterTag());
    takeRow(row);
    SqlVerifyServDatabase::instance()->deleteVerifyChannel(binding);
}

// Makes picture bindings from the channels ticked in the tree. They exist only locally at first;
// the server hears of one when a library is ticked in its row and configLibrary sends the binding.
void RightConfigWidget::onSlotAddConfigFunc()
{
    if (m_server.id < 1) {
        ZMessageBox::showMessage(tr("select a server,please!"), ZMessageBox::Ok);
        return;
    }
    QList<GroupChannelRecord> checked;
    m_tree->getCheckedChannels(checked, true);
    if (checked.isEmpty()) {
        ZMessageBox::showMessage(tr("select a channel,please!"), ZMessageBox::Ok);
        return;
    }
    SqlVerifyServDatabase *store = SqlVerifyServDatabase::instance();
    for (const GroupChannelRecord &c : qAsConst(checked)) {
        VerifyChannelInfo binding;
        binding.name = c.name;
        binding.device = QString::number(c.myDevice);
        binding.channel = c.waynum;
        binding.serverid = m_server.id;
        binding.srctype = SourceInTypeButton::Picture;
        // Ticked channels include those already in the table, whose rows must keep their source
        // and libraries.
        if (findRow(binding.device, binding.channel) >= 0)
            continue;
        // A row appears only if the database took the binding.
        if (store->addVerifyChannel(binding))
            addChannelRow(binding);
    }
    // New rows are unchecked, so a header that was fully checked may no longer be right.
    onSlotNotifyHeaderCheckStateFunc();
}

void RightConfigWidget::onSlotDelConfigFunc()
{
    // The header sums up the row check marks, so an unchecked header means that no row is
    // selected.
    if (m_header->checkState(IndexColumn) == Qt::Unchecked) {
        ZMessageBox::showMessage(tr("select an item,please!"), ZMessageBox::Ok);
        return;
    }
    if (ZMessageBox::showMessage(tr("to delete,realy?"), ZMessageBox::Yes | ZMessageBox::No) != ZMessageBox::Yes)
        return;
    // Runs from the end because each removal moves the later rows up. Going forward with rows 1
    // and 2 checked, removing 1 would move 2 into its place and the loop would step over it.
    for (int row = m_rows.size() - 1; row >= 0; --row) {
        if (m_rows[row].checked)
            removeChannelRow(row);
    }
    onSlotNotifyHeaderCheckStateFunc();
}

// Acts on mode 2 only and removes the rows of that device, on the server as well. It runs
// backwards for the same reason as the loop above.
void RightConfigWidget::onSlotDeleteDeviceFunc(int deviceId, int mode)
{
    if (mode != 2)
        return;
    const QString device = QString::number(deviceId);
    for (int row = m_rows.size() - 1; row >= 0; --row) {
        if (m_rows[row].binding.device == device)
            removeChannelRow(row);
    }
    onSlotNotifyHeaderCheckStateFunc();
}

// A partly checked header does not say which rows are meant, so it changes none. Rows without
// widgets are marked too, and show it when their widgets are made.
void RightConfigWidget::onSlotSelectAllItemFunc(Qt::CheckState state, int section)
{
    if (section != IndexColumn || state == Qt::PartiallyChecked)
        return;
    for (int row = 0; row < m_rows.size(); ++row)
        setRowChecked(row, state == Qt::Checked);
    onSlotNotifyHeaderCheckStateFunc();
}

// Counts the marks in m_rows and not in the cells, since rows out of view may have no cell widget.
void RightConfigWidget::onSlotNotifyHeaderCheckStateFunc()
{
    int checked = 0;
    for (const Row &r : qAsConst(m_rows))
        checked += r.checked ? 1 : 0;
    m_header->setCheckState(CheckStateRules::aggregate(checked, m_rows.size()), IndexColumn);
    m_header->viewport()->update();
}

// The server knows a channel by its code for video and by the device address for pictures, so a
// switch drops the binding under the source being left. The libraries belonged to that source and
// are cleared in the row, the widgets and the database.
void RightConfigWidget::configSource(int row, int source)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const FaceServerDevice &record = m_rows[row].record;
    FaceServerPort *port = FaceServerPort::instance();
    if (source == SourceInTypeButton::Picture) {
        port->unbindChannel(record.codeText(), record.port, record.channel, SourceInTypeButton::Video, QString(),
                            m_server.handle, requesterTag());
    } else if (source == SourceInTypeButton::Video) {
        port->unbindChannel(record.addressText(), record.port, record.channel, SourceInTypeButton::Picture,
                            QString(), m_server.handle, requesterTag());
        ZMessageBox::showMessage(tr("config the libraries,please!"), ZMessageBox::Ok, QString(), 3000);
    }
    VerifyChannelInfo &binding = m_rows[row].binding;
    binding.serverid = m_server.id;
    binding.srctype = source;
    binding.libraries.clear();
    showBinding(row);
    SqlVerifyServDatabase::instance()->modifyVerifyChannel(binding);
}

// Sends one ticked or unticked library to the server. The row's library list and the database are
// left to configLibraries, which receives the whole ticked list.
void RightConfigWidget::configLibrary(int row, const FaceServer_Groups &library, bool add)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const int source = m_rows[row].binding.srctype;
    const FaceServerDevice &record = m_rows[row].record;
    FaceServerPort *port = FaceServerPort::instance();
    if (add) {
        port->bindChannel(m_buffers.newRecord(record), source, library.idText(), m_server.handle, requesterTag());
    } else {
        port->unbindChannel(bindingKey(record, source), record.port, record.channel, source, library.idText(),
                            m_server.handle, requesterTag());
    }
}

// Replaces the row's libraries with the ticked ones and stores them. The library button is not
// refreshed, as the change came from it.
void RightConfigWidget::configLibraries(int row, const QList<FaceServer_Groups> &libraries)
{
    if (row < 0 || row >= m_rows.size())
        return;
    VerifyChannelInfo &binding = m_rows[row].binding;
    const int source = binding.srctype;
    binding.libraries.clear();
    for (const FaceServer_Groups &g : libraries)
        binding.libraries.append(libraryInfo(g));
    if (m_rows[row].item)
        m_rows[row].item->binding() = binding;
    // With no library left, the channel's binding for this source is dropped from the server; the
    // row and its stored binding remain.
    if (libraries.isEmpty()) {
        const FaceServerDevice &record = m_rows[row].record;
        FaceServerPort::instance()->unbindChannel(bindingKey(record, source), record.port, record.channel, source,
                                                  QString(), m_server.handle, requesterTag());
    }
    SqlVerifyServDatabase::instance()->modifyVerifyChannel(binding);
}

void RightConfigWidget::onAnswer(const FaceNoticeView &answer)
{
    switch (answer.code()) {
    case LogicCode::GetFaceServerAnalyzeInfo:
        if (answer.requester() == requesterTag() && answer.succeeded())
            setAnalyzeInfo(answer.analysisFirst(), answer.analysisSecond(), answer.analysisTotal());
        break;
    case LogicCode::GetDevsFromFaceServer:
        onServerChannels(answer);
        break;
    case LogicCode::SearchFaceServerGroups:
        onChannelLibraries(answer);
        break;
    case LogicCode::AddDevToFaceServer:
        onBindAnswer(answer);
        break;
    // A new binding is not among these cases because onBindAnswer follows it with a start request,
    // whose answer arrives here. The requester is not compared, so changes asked for elsewhere
    // count too.
    case LogicCode::StartFaceServerAnalyze:
    case LogicCode::StopFaceServerAnalyze:
    case LogicCode::DelDevFromFaceServer:
        // The server's free channels changed: the header follows.
        if (answer.succeeded() && m_loggedIn && answer.serverId() == m_server.handle)
            scheduleCounters();
        break;
    default:
        break;
    }
}

void RightConfigWidget::onServerChannels(const FaceNoticeView &answer)
{
    void *buffer = answer.replyBuffer();
    // The tag shows that the reply is for this page, and holds() that the buffer is still ours; a
    // buffer already released is neither read nor released again.
    if (answer.requester() != requesterTag() || !m_buffers.holds(buffer))
        return;
    // Answers about a server no longer shown change nothing here.
    if (answer.succeeded() && answer.serverId() == m_server.handle && m_server.id > 0) {
        // The reported count is held to the buffer's size: 70 becomes 64 and -1 becomes 0.
        const int entries = qBound(0, answer.entryCount(), int(ChannelEntries));
        const auto *records = static_cast<const FaceServerDevice *>(buffer);
        FaceServerPort *port = FaceServerPort::instance();
        // The channels' rows reach the disk together, not one sync each.
        StoreBatch &batch = SqlVerifyServDatabase::instance()->batch();
        const bool batched = batch.begin();
        for (int i = 0; i < entries; ++i) {
            port->startAnalysis(records[i].codeText(), answer.serverId(), requesterTag());
            addServerChannelRow(records[i], SourceInTypeButton::Video);
        }
        // Commits only if begin() succeeded here.
        if (batched)
            batch.commit();
    }
    // Reached for failed and outdated replies too, so that their buffers do not keep the wait
    // open. It has to follow the loop, because the records are read straight from the buffer.
    m_buffers.release(buffer);
    endWaitIfAnswered();
}

void RightConfigWidget::onChannelLibraries(const FaceNoticeView &answer)
{
    void *buffer = answer.replyBuffer();
    if (answer.requester() != requesterTag() || !m_buffers.holds(buffer))
        return;
    if (answer.succeeded() && answer.searchKind() == 0 && answer.serverId() == m_server.handle) {
        const int entries = qBound(0, answer.entryCount(), int(LibraryEntries));
        const auto *items = static_cast<const FaceServer_Groups *>(buffer);
        // Looks for the video row with the code that was searched for. If the row has been removed
        // or switched to pictures since the request, nothing matches and the libraries are
        // dropped.
        for (int row = 0; row < m_rows.size(); ++row) {
            VerifyChannelInfo &binding = m_rows[row].binding;
            if (binding.srctype != SourceInTypeButton::Video
                || m_rows[row].record.codeText() != answer.searchFilter())
                continue;
            binding.libraries.clear();
            for (int i = 0; i < entries; ++i)
                binding.libraries.append(libraryInfo(items[i]));
            showBinding(row);
            SqlVerifyServDatabase::instance()->modifyVerifyChannel(binding);
            break;
        }
    }
    m_buffers.release(buffer);
    endWaitIfAnswered();
}

// A channel bound successfully is put under analysis at once; otherwise the operator is told. The
// library ticked in the row is not taken back here.
void RightConfigWidget::onBindAnswer(const FaceNoticeView &answer)
{
    if (answer.requester() != requesterTag())
        return;
    if (m_buffers.takeBindAnswer(answer, requesterTag()))
        FaceServerPort::instance()->startAnalysis(answer.channelCode(), answer.serverId(), requesterTag());
    else
        ZMessageBox::showMessage(tr("failed to add device to server!"), ZMessageBox::Ok, QString(), 3000);
}

// Widths are shares of the table's width: at 600 pixels they are 90, 120 and 180, and the library
// column stretches over what is left.
void RightConfigWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const double x = m_table->width() / 10.0;
    m_table->setColumnWidth(IndexColumn, int(1.5 * x));
    m_table->setColumnWidth(NameColumn, int(2 * x));
    m_table->setColumnWidth(MethodColumn, int(3 * x));
}

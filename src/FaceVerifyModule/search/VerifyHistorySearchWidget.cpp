/*
 * Searches the comparison history of a chosen server and shows it page by page in a table. A
 * search or a step to an unseen page goes through requestPage(), which sends the query and starts
 * the wait box; onAnswer() then caches the records under the current page and inserts the rows a
 * little later. Pages already cached are shown without asking again. The current page, the page
 * count, the cache and the count of sent requests are shared by these steps, and no new search or
 * page step starts while a wait runs.
 */
#include "VerifyHistorySearchWidget.h"

#include "CDevManager.h"
#include "DateTimeField.h"
#include "FaceCompareDataManager.h"
#include "FaceNoticeView.h"
#include "FaceSearchNoticeView.h"
#include "FaceServerPort.h"
#include "GroupChannelRecord.h"
#include "MyPushButton.h"
#include "SearchServerCheck.h"
#include "SearchWaitBox.h"
#include "ServerSelector.h"
#include "SqlCompareDatabase.h"
#include "TranslateWidget.h"
#include "Utf8Text.h"
#include "VerifySearchDetailWidget.h"
#include "VerifyServerInfo.h"
#include "WidgetTools.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
// This order is also that of the header labels in translateLanguage() and of the width shares in
// resizeEvent(), so the three must change together.
enum Column { IndexColumn, PictureColumn, DeviceColumn, ChannelColumn, TimeColumn, ResultColumn, DetailColumn };
const int kInsertDelayMs = 100;
constexpr int FieldWidth = 160;
constexpr int FieldHeight = 24;

QTableWidgetItem *centred(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// A name the record left empty, from the comparison-target store alone:
// a table row asks the server nothing.
QString storedTargetName(const QString &targetId)
{
    FaceTargetInfo row;
    return SqlCompareDatabase::instance()->firstNamedCompareTarget(targetId, &row) ? Utf8Text::read(row.szName)
                                                                                   : QString();
}

} // namespace

VerifyHistorySearchWidget::VerifyHistorySearchWidget(QWidget *parent) : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    auto *top = new QHBoxLayout;
    auto *grid = new QGridLayout;
    // Captions are collected in the order of the calls, which translateLanguage() relies on when
    // it sets start, stop, keyword and device by index.
    auto addCaption = [this, grid](int row, int column) {
        auto *label = new QLabel(this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label, row, column);
        m_captions << label;
    };
    m_start = new DateTimeField(this);
    m_stop = new DateTimeField(this);
    m_keyword = new QLineEdit(this);
    m_servers = new QComboBox(this);
    // The time fields take the width of their whole value in the current font.
    for (QDateTimeEdit *edit : {m_start, m_stop}) {
        edit->setDisplayFormat(QLatin1String(kTimeFormat));
        edit->setFixedHeight(FieldHeight);
        edit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{m_keyword, m_servers})
        w->setFixedSize(FieldWidth, FieldHeight);
    addCaption(0, 0);
    grid->addWidget(m_start, 0, 1);
    addCaption(0, 2);
    grid->addWidget(m_stop, 0, 3);
    addCaption(0, 4);
    grid->addWidget(m_keyword, 0, 5);
    addCaption(1, 0);
    grid->addWidget(m_servers, 1, 1);
    top->addStretch();
    top->addLayout(grid);
    top->addSpacing(50);
    auto *search = new MyPushButton(this);
    search->setFixedSize(160, 70);
    search->setPicName(QStringLiteral(":/common/search"));
    m_search = search;
    top->addWidget(m_search);
    top->addStretch();
    outer->addLayout(top);

    m_table = new QTableWidget(0, ColumnCount, this);
    m_table->setShowGrid(false);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(RowHeight);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont bold = m_table->horizontalHeader()->font();
    bold.setWeight(75);
    m_table->horizontalHeader()->setFont(bold);
    m_table->setStyleSheet(QStringLiteral(
        "QTableWidget{ color:#434343; border:1px solid #dce4eb; }"
        "QTableWidget::item{ border:none; border-bottom:1px solid #dce4eb; }"
        "QTableWidget::item:selected{ background:#dcdcdc; }"
        "QHeaderView::section{ background:#ecf5fb; height:37px; color:#5e809b; border:none; }"
        "QScrollBar:vertical{ width:15px; background:transparent; }"));
    outer->addWidget(m_table, 1);

    auto *bar = new QHBoxLayout;
    m_total = new QLabel(this);
    m_currentLabel = new QLabel(this);
    m_previous = new QPushButton(this);
    m_next = new QPushButton(this);
    for (QPushButton *b : {m_previous, m_next})
        b->setStyleSheet(QStringLiteral("QPushButton{ width:100px;height:30px;border:1px solid #cdcdcd; }"));
    bar->addWidget(m_total);
    bar->addSpacing(10);
    bar->addWidget(m_currentLabel);
    bar->addStretch();
    bar->addWidget(m_previous);
    bar->addWidget(m_next);
    outer->addLayout(bar);

    // The widget is the timer's context object, so work still pending when the widget is destroyed
    // is not run.
    m_later = [this](int ms, std::function<void()> work) { QTimer::singleShot(ms, this, std::move(work)); };
    m_waitBox = new SearchWaitBox(this);
    m_waitBox->placeOnScreenUnderCursor();
    // Created without a parent so that it is a window of its own; the destructor therefore has to
    // delete it.
    m_detail = new VerifySearchDetailWidget;
    m_detail->hide();

    connect(m_search, &QPushButton::clicked, this, &VerifyHistorySearchWidget::onSlotSearchHistoryFunc);
    connect(m_previous, &QPushButton::clicked, this, &VerifyHistorySearchWidget::onSlotClickedPageup);
    connect(m_next, &QPushButton::clicked, this, &VerifyHistorySearchWidget::onSlotClickedPagedown);
    // The signal also brings notices that are not history answers; onAnswer() sorts them out.
    connect(FaceServerPort::instance(), &FaceServerPort::answered, this, &VerifyHistorySearchWidget::onAnswer);
    connect(this, &VerifyHistorySearchWidget::signalToCloseWait, m_waitBox, &SearchWaitBox::end);
    connect(FaceCompareDataManager::instance(), &FaceCompareDataManager::signalRefreshVerifyServer, this,
            &VerifyHistorySearchWidget::updateDeviceComobox);
    connect(FaceCompareDataManager::instance(), &FaceCompareDataManager::signalLibraryOk, this,
            &VerifyHistorySearchWidget::updateDeviceComobox);
    updatePageLabels(0, 0);
    const QDateTime now = m_now();
    m_start->setDateTime(now.addDays(-1));
    m_stop->setDateTime(now);
    // Connected after the initial value is set, so only a later change of the stop time ends its
    // following of the clock.
    connect(m_stop, &QDateTimeEdit::dateTimeChanged, this, [this] { m_stopFollowsSearch = false; });
    translateLanguage();
    updateDeviceComobox();
}

VerifyHistorySearchWidget::~VerifyHistorySearchWidget()
{
    delete m_detail;
}

void VerifyHistorySearchWidget::translateLanguage()
{
    const QStringList captions{tr("start time:"), tr("stop time:"), tr("keyword:"), tr("device:")};
    for (int i = 0; i < captions.size(); ++i)
        m_captions[i]->setText(captions[i]);
    m_search->setText(tr("search"));
    m_table->setHorizontalHeaderLabels(
        {tr("Index"), tr("Picture"), tr("Device"), tr("Channel"), tr("Time"), tr("Result"), QString()});
    m_previous->setText(tr("prev page"));
    m_next->setText(tr("next page"));
    // Only the "select" entry is reworded; server names stay. When the constructor calls this the
    // box is still empty, and nothing happens until updateDeviceComobox() fills it.
    ServerSelector::retranslate(m_servers);
    updatePageLabels(m_pages, m_current);
    m_detail->translateLanguage();
}

void VerifyHistorySearchWidget::updateDeviceComobox()
{
    // Refilling returns the box to "select", so a server chosen before either manager signal has
    // to be chosen again.
    ServerSelector::fill(m_servers);
}

bool VerifyHistorySearchWidget::checkTimeRange(const QDateTime &start, const QDateTime &stop)
{
    // Equal times pass, so a range of a single second can be searched.
    if (stop < start) {
        ZMessageBox::showMessage(tr("stop time should not less than start time!"), ZMessageBox::Ok);
        return false;
    }
    return true;
}

// Starts a fresh search at page 1. The rows shown and the cached pages are dropped only after a
// server is selected and the time range has passed its check.
void VerifyHistorySearchWidget::onSlotSearchHistoryFunc()
{
    if (m_waitBox->isWaiting())
        return;
    // onAnswer() works out the page count only while this is below 1, so it must be reset for the
    // new search to get its own.
    m_pages = 0;
    // Index 0 is the "select" entry and -1 an empty box; neither names a server.
    if (m_servers->currentIndex() <= 0) {
        ZMessageBox::showMessage(tr("select a server,please!"), ZMessageBox::Ok);
        return;
    }
    if (m_stopFollowsSearch) {
        // Without the blocker this update would count as a change by hand, clear
        // m_stopFollowsSearch and freeze the stop time after one search.
        const QSignalBlocker quiet(m_stop);
        m_stop->setDateTime(m_now());
    }
    if (!checkTimeRange(m_start->dateTime(), m_stop->dateTime()))
        return;
    clearTable();
    m_cache.clear();
    m_rowsShown = 0;
    m_current = 1;
    requestPage();
}

// Asks for page m_current with the values now in the fields, so the caller sets m_current first.
// The wait begins only once the port has accepted the query, which it reports with 0; on an
// earlier return no wait is left open.
void VerifyHistorySearchWidget::requestPage()
{
    const auto server = m_servers->currentData(Qt::UserRole).value<VerifyServerInfo>();
    int serverId = 0;
    const SearchServerCheck::Outcome outcome =
        SearchServerCheck::check(server, *FaceCompareDataManager::instance(), &serverId);
    // Only a missing login is explained to the operator here; any other outcome than Send ends the
    // request without a message.
    if (outcome == SearchServerCheck::NotLoggedIn)
        ZMessageBox::showMessage(SearchServerCheck::notLoggedInText(), ZMessageBox::Ok);
    if (outcome != SearchServerCheck::Send)
        return;
    const QString format = QLatin1String(kTimeFormat);
    if (FaceServerPort::instance()->queryHistory(QueryAlamrResult::FaceCompareKind, m_keyword->text(),
                                                 m_start->dateTime().toString(format),
                                                 m_stop->dateTime().toString(format), m_current, PageRecords,
                                                 serverId) != 0)
        return;
    // Counted only for accepted queries, the number tells insertRowsOfAnswer() whether its answer
    // still belongs to the latest request.
    ++m_requestsSent;
    m_waitBox->begin();
}

void VerifyHistorySearchWidget::onSlotTimeoutWaitFunc()
{
    // The signal is connected to the wait box's end(), so the box is closed only if it has really
    // given up.
    if (m_waitBox->giveUpIfExpired())
        emit signalToCloseWait();
}

// Takes the answer of the running wait, caches its records and schedules the table update. The
// kind of notice is tested before takeAnswer(), so a notice that is no history answer does not use
// up the wait.
void VerifyHistorySearchWidget::onAnswer(const FaceNoticeView &answer)
{
    const auto view = answer.as<FaceSearchNoticeView>();
    // Only the answer of the running wait is shown: one whose wait gave up
    // is dropped (the operator was told the server did not answer). The port
    // hands every record array back once this has run, shown or not.
    if (!view.isHistoryAnswer() || m_waitBox->takeAnswer() != SearchWait::Answer::Awaited)
        return;
    const int total = view.totalMatches();
    if (total < 1) {
        emit signalToCloseWait();
        if (view.historyKind() == QueryAlamrResult::FaceCompareKind)
            ZMessageBox::showMessage(tr("no result found!"), ZMessageBox::Ok);
    } else {
        const QVector<QueryAlamrResult> records =
            ComparePageCache::usedRecords(view.recordArray(), view.deviceText(), [](int deviceId) {
                // The device record itself is not needed here, only whether the lookup succeeds,
                // hence the null pointer.
                return CDevManager::instance()->getDevice(deviceId, nullptr);
            });
        if (!records.isEmpty()) {
            // The count is set by the first answer that brings usable records and then kept, so
            // later pages of the same search do not change it.
            if (m_pages < 1)
                m_pages = ComparePageCache::pagesFor(total);
            m_cache.store(m_current, records);
        }
        // Request and page are captured by value. If request 3 for page 2 is answered and a new
        // search goes out within the 100 ms, m_requestsSent is 4 when the timer fires and the old
        // insertion is dropped.
        m_later(kInsertDelayMs, [this, request = m_requestsSent, page = m_current] { insertRowsOfAnswer(request, page); });
        emit signalToCloseWait();
    }
    updatePageLabels(m_pages, m_current);
}

// Rebuilds the table from the cached records of m_current, skipping those that are not face
// comparisons.
void VerifyHistorySearchWidget::showCachedPage()
{
    clearTable();
    m_rowsShown = 0;
    const QVector<QueryAlamrResult> records = m_cache.page(m_current);
    for (int i = 0; i < records.size() && i < PageRecords; ++i) {
        if (!records[i].isFaceComparison())
            continue;
        insertResultRow(records[i]);
        // Holds the position after the last record shown, not the number of rows: if records 0 and
        // 2 are face comparisons, it ends at 3 with two rows in the table. Zero means that no row
        // was shown, which is what onSlotClickedPagedown() tests.
        m_rowsShown = i + 1;
    }
}

void VerifyHistorySearchWidget::onSlotInsertTableRowsFunc()
{
    // An answer without usable records was never cached, so the table is left as it is.
    if (m_cache.has(m_current))
        showCachedPage();
    emit signalToCloseWait();
}

void VerifyHistorySearchWidget::insertRowsOfAnswer(quint64 request, int page)
{
    // A search or page pressed in between has a wait of its own, which this
    // answer must not end, and rows that are not this answer's.
    if (request != m_requestsSent || page != m_current)
        return;
    onSlotInsertTableRowsFunc();
}

// Adds one record as the last row. The two cell widgets each keep their own copy of the record, so
// the row does not depend on the cache afterwards.
void VerifyHistorySearchWidget::insertResultRow(const QueryAlamrResult &record)
{
    // Appended: a page keeps the server's order, as its pages do.
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    m_table->setItem(row, IndexColumn, centred(QString()));
    m_table->setCellWidget(row, PictureColumn, new TranslateWidget(TranslateWidget::PictureCell, record, m_table));
    const int device = record.deviceText().toInt();
    DeviceDBInfo info;
    // A device that is no longer known leaves the device and channel cells blank instead of
    // dropping the row.
    const bool known = CDevManager::instance()->getDevice(device, &info);
    m_table->setItem(row, DeviceColumn, centred(known ? info.name : QString()));
    GroupChannelRecord channel;
    // The lookup is given nChannel + 1, so a record with nChannel 0 asks for channel 1. It is
    // skipped when the device is unknown.
    const bool channelKnown = known && CDevManager::instance()->getChannel(device, record.nChannel + 1, 1, &channel);
    m_table->setItem(row, ChannelColumn, centred(channelKnown ? channel.name : QString()));
    m_table->setItem(row, TimeColumn, centred(record.timeText()));
    m_table->setItem(row, ResultColumn, centred(record.targetNames(storedTargetName)));
    auto *detail = new TranslateWidget(TranslateWidget::DetailCell, record, m_table);
    connect(detail, &TranslateWidget::signalClickedRowDetail, this,
            &VerifyHistorySearchWidget::onSlotClickedToShowDetailInfo);
    m_table->setCellWidget(row, DetailColumn, detail);
    // Must come after the detail cell is in place, because the row index is handed to the widget
    // found in the table.
    renumberRows();
}

// Writes the numbers from 1 for the reader, while each detail cell gets the row from 0 that its
// signal reports back for selection.
void VerifyHistorySearchWidget::renumberRows()
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (QTableWidgetItem *item = m_table->item(row, IndexColumn))
            item->setText(QString::number(row + 1));
        if (auto *detail = qobject_cast<TranslateWidget *>(m_table->cellWidget(row, DetailColumn)))
            detail->setRowIndex(row);
    }
}

void VerifyHistorySearchWidget::clearTable()
{
    // Row 0 is removed each time because the remaining rows move up; the cell widgets are taken
    // out before their row goes.
    while (m_table->rowCount() > 0) {
        m_table->removeCellWidget(0, PictureColumn);
        m_table->removeCellWidget(0, DetailColumn);
        m_table->removeRow(0);
    }
    m_table->clearContents();
}

// While a page is asked for, the pages stay: its answer is stored as the
// current page, and a wait counts the answer of one request.
void VerifyHistorySearchWidget::onSlotClickedPagedown(bool)
{
    if (m_current >= m_pages || m_waitBox->isWaiting())
        return;
    m_rowsShown = 0;
    // The page moves on before the request, since requestPage() sends m_current and the answer is
    // cached under it.
    m_current = qMax(1, m_current + 1);
    clearTable();
    if (m_cache.has(m_current))
        showCachedPage();
    // Still 0 if the page is not cached or if its cached records held no face comparison; in both
    // cases the server is asked.
    if (m_rowsShown == 0) {
        if (!checkTimeRange(m_start->dateTime(), m_stop->dateTime()))
            return;
        requestPage();
    }
    updatePageLabels(m_pages, m_current);
}

void VerifyHistorySearchWidget::onSlotClickedPageup(bool)
{
    if (m_current <= 1 || m_waitBox->isWaiting())
        return;
    m_rowsShown = 0;
    m_current = qMax(1, m_current - 1);
    // No earlier page is asked for again; one whose answer never came (its
    // wait gave up) shows no rows, not those of the page just left.
    if (m_cache.has(m_current))
        showCachedPage();
    else
        clearTable();
    updatePageLabels(m_pages, m_current);
}

// With no pages both labels are hidden, so the zeros set at construction are not seen.
void VerifyHistorySearchWidget::updatePageLabels(int pages, int current)
{
    m_total->setText(tr("total %1").arg(pages));
    m_currentLabel->setText(tr("current %1").arg(current));
    m_total->setVisible(pages > 0);
    m_currentLabel->setVisible(pages > 0);
}

void VerifyHistorySearchWidget::onSlotSelectRowFunc(int rowIndex)
{
    m_table->selectRow(rowIndex);
}

void VerifyHistorySearchWidget::onSlotClickedToShowDetailInfo(const QueryAlamrResult *record, int row)
{
    if (!record || row < 0)
        return;
    m_table->selectRow(row);
    m_table->viewport()->update();
    // The record belongs to the clicked cell, whose targets were completed before the signal was
    // sent; the window is filled from it before it is shown.
    m_detail->setData(*record);
    // A window of its own: opened over the page's window, not where the desktop puts it.
    WidgetTools::CentreOver(m_detail, this);
    m_detail->show();
}

void VerifyHistorySearchWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = m_table->width();
    // Percentages of the table width that add up to 99. At 1000 pixels the columns take 990, and
    // rounding down in the division can only make them narrower, so they do not outgrow the table,
    // whose horizontal scroll bar is switched off.
    const int shares[ColumnCount] = {4, 15, 15, 15, 15, 25, 10};
    for (int c = 0; c < ColumnCount; ++c)
        m_table->setColumnWidth(c, w * shares[c] / 100);
}

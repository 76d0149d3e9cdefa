/*
 * Shows stored alarms page by page, each table row paired with the record at the same index in
 * m_rows. A search or the pinned view sets the mode, zeroes the counts, lets countCategories take
 * the count of each category and the newest id, and then fills page one; turning a page reuses
 * those counts. Rows go in through insertEventRow and are redrawn by refreshRow, while feed
 * changes and star clicks find their row by alarm id. m_mutex guards m_rows and is not recursive,
 * so a method that takes it must not be called while it is held.
 */
#include "LeftEventListWidget.h"

#include "AlarmPagePlan.h"
#include "AlarmTypeCatalogue.h"
#include "DealwithTabWidget.h"
#include "EventChangeFeed.h"
#include "EventGradeWidget.h"
#include "EventListTexts.h"
#include "EventNoticeRules.h"
#include "EventPagingBar.h"
#include "EventSheetExport.h"
#include "PageRegistry.h"
#include "SqlEventDatabase.h"
#include "ToggleButton.h"
#include "Utf8Text.h"
#include "WidgetTools.h"
#include "ZMessageBox.h"

#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScreen>
#include <QMutexLocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The order must match the header labels in buildTable. ColumnCount stays last, as it gives the
// table its number of columns.
enum Column { GradeColumn, TimeColumn, TypeColumn, LevelColumn, SourceColumn, DisposeColumn, OpinionColumn,
              StarColumn, ColumnCount };

// Used both to parse the end time of a search and to write a clipped one back, so the two texts
// have the same form.
const char *const kTimeFormat = "yyyy-MM-dd hh:mm:ss";

// N is deduced from the array itself, so the read is given the field's real size; a plain pointer
// would not compile here.
template <std::size_t N>
QString text(const char (&field)[N])
{
    return Utf8Text::read(field, N);
}

QTableWidgetItem *centred(const QString &s)
{
    auto *item = new QTableWidgetItem(s);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

LeftEventListWidget::LeftEventListWidget(QWidget *parent)
    : QWidget(parent)
    , m_openHandling([this](const EventDBInfo &event) { showHandlingPopup(event); })
    , m_clock([] { return QDateTime::currentDateTime(); })
    , m_stars{QIcon(QStringLiteral(":/common/pentagram-gray")), QIcon(QStringLiteral(":/common/pentagram"))}
{
    QFont f = font();
    f.setFamily(QStringLiteral("微软雅黑"));
    setFont(f);
    buildTable();
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_table);
    m_bar = new EventPagingBar(this);
    layout->addWidget(m_bar);
    connect(m_bar, &EventPagingBar::firstClicked, this, [this] { jumpTo(1); });
    connect(m_bar, &EventPagingBar::lastClicked, this, [this] {
        if (m_pageCount >= 1)
            jumpTo(m_pageCount);
    });
    // Next and previous go straight to showPage and keep the counts taken earlier. First, and a
    // typed page 1, go through jumpTo, which counts again; so does Last when there is a single
    // page.
    connect(m_bar, &EventPagingBar::nextClicked, this, [this] {
        if (m_currentPage < m_pageCount)
            showPage(m_currentPage + 1);
    });
    connect(m_bar, &EventPagingBar::prevClicked, this, [this] {
        if (m_currentPage > 1)
            showPage(m_currentPage - 1);
    });
    connect(m_bar, &EventPagingBar::pageEntered, this, &LeftEventListWidget::onPageEntered);
    connect(m_bar, &EventPagingBar::exportPageClicked, this, [this] { onClickedExportThisPage(false); });
    connect(m_bar, &EventPagingBar::exportAllClicked, this, [this] { onClickedExportThisPage(true); });
    if (EventChangeFeed *changes = PageRegistry::instance().eventChangeFeed())
        connect(changes, &EventChangeFeed::eventChanged, this, &LeftEventListWidget::onSlotEventChanged);
}

LeftEventListWidget::~LeftEventListWidget() = default;

void LeftEventListWidget::buildTable()
{
    m_table = new QTableWidget(0, ColumnCount, this);
    m_table->setHorizontalHeaderLabels({tr("No"), tr("Time"), tr("Type"), tr("Category"), tr("Channel"),
                                        tr("Dispose Status"), tr("Opinion"), tr("Favorite")});
    EventPagingBar::styleTable(m_table);
    // Mouse events of a table arrive at its viewport, not at the table, so the filter for double
    // clicks has to sit there.
    m_table->viewport()->installEventFilter(this);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, &LeftEventListWidget::onDoubleClickedTableItem);
    // The grade cells are widgets of their own and have to be told when their row is selected or
    // loses the selection.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &LeftEventListWidget::refreshGradeCells);
}

QString LeftEventListWidget::pageLabelText() const
{
    return m_bar->labelText();
}

// The lock covers the lookup alone. The pointer leads into m_rows and is good until that list next
// changes, so callers copy the record before they do anything that may alter the rows.
const EventDBInfo *LeftEventListWidget::rowEvent(int row) const
{
    QMutexLocker lock(&m_mutex);
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row).event : nullptr;
}

int LeftEventListWidget::rowOfEvent(int id) const
{
    QMutexLocker lock(&m_mutex);
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_rows.at(r).event.id == id)
            return r;
    }
    return -1;
}

void LeftEventListWidget::clearRows()
{
    {
        QMutexLocker lock(&m_mutex);
        m_rows.clear();
    }
    m_table->setRowCount(0);
}

// Returns to an empty pinned list without asking the store. TopFixedMarkedAlarm starts with it, so
// the mode is already Pinned when countCategories reads it.
void LeftEventListWidget::resetList()
{
    clearRows();
    m_total = 0;
    m_counts[Marked] = m_counts[Favoured] = m_counts[Other] = 0;
    m_pageCount = 0;
    m_currentPage = 0;
    m_newestId = 0;
    m_mode = Pinned;
    m_bar->showPage(1, EventListTexts::pageLabel(0, 0, 0));
}

// Builds the store condition for one category. The marked one ignores the search altogether; the
// other two ask for marked 0 and differ in the favourite flag, so an alarm falls into one category
// at most and is not listed twice.
EventDBInfo LeftEventListWidget::conditionRecord(Category category) const
{
    if (category == Marked)
        return EventDBInfo::flagsOnly(1, -1);
    EventDBInfo c = EventDBInfo::flagsOnly(0, category == Favoured ? 1 : 0);
    // 19 characters are the length of "yyyy-MM-dd hh:mm:ss"; anything after the seconds is cut
    // off.
    Utf8Text::copy(c.beginTime, m_condition.tmbegin.left(19));
    Utf8Text::copy(c.endTime, m_condition.tmend.left(19));
    // The two arrays run in parallel: the device and the channel at the same index belong
    // together.
    QVector<int> devs, chans;
    for (const auto &pair : m_condition.channels) {
        devs << pair.first;
        chans << pair.second;
    }
    c.setDeviceList(devs.constData(), chans.constData(), devs.size());
    c.alarmType = m_condition.alarmtype;
    c.dealResult = m_condition.dealtype;
    c.dealState = m_condition.dealstate;
    return c;
}

EventDBInfo LeftEventListWidget::pageCondition(Category category) const
{
    EventDBInfo c = conditionRecord(category);
    // Capping the id at the newest one counted keeps the pages still: an alarm stored while the
    // user is paging does not push rows from one page to the next.
    c.maxId = m_newestId;
    return c;
}

// Adds to m_total and m_newestId instead of setting them, so the caller has to zero both and the
// counts beforehand. With newest ids of 120, 300 and 280 in the three categories, m_newestId ends
// at 300.
void LeftEventListWidget::countCategories()
{
    SqlEventDatabase *store = SqlEventDatabase::instance();
    const Category categories[] = {Marked, Favoured, Other};
    for (Category c : categories) {
        // Marked comes first in the array, so the pinned mode leaves the loop after one count and
        // the other two stay at zero.
        if (c != Marked && m_mode == Pinned)
            break;
        int count = 0;
        int newest = 0;
        store->getAlarmCount(conditionRecord(c), &count, &newest);
        if (count > 0) {
            m_counts[c] = count;
            m_total += count;
            m_newestId = qMax(m_newestId, newest);
        }
    }
    // A page typed far from every page seen starts next to a place the store
    // walks to in the background meanwhile.
    QList<EventDBInfo> paged;
    // Needs a loop of its own: pageCondition uses m_newestId, which is final only when every
    // category has been counted.
    for (Category c : categories) {
        if (m_counts[c] > 0)
            paged << pageCondition(c);
    }
    store->keepPlaces(paged);
}

void LeftEventListWidget::onClickedSearchLog(SearchEventInfo &condition)
{
    // The mode has to be set before countCategories, which would otherwise stop after the marked
    // alarms.
    m_mode = Search;
    m_condition = condition;
    const QDateTime now = m_clock();
    const QDateTime end = QDateTime::fromString(m_condition.tmend, QLatin1String(kTimeFormat));
    // An end in the future is pulled back to now: at 10:00:00 a search until 23:59:59 the same day
    // runs until 10:00:00. An end that does not parse is passed on as it came.
    if (end.isValid() && end > now)
        m_condition.tmend = now.toString(QLatin1String(kTimeFormat));
    clearRows();
    m_total = 0;
    m_counts[Marked] = m_counts[Favoured] = m_counts[Other] = 0;
    m_pageCount = 0;
    m_currentPage = 0;
    m_newestId = 0;
    countCategories();
    m_currentPage = 1;
    m_pageCount = AlarmPagePlan::pageCount(m_total);
    fillPage(1);
    updatePagingTexts();
}

void LeftEventListWidget::TopFixedMarkedAlarm()
{
    resetList();
    countCategories();
    m_currentPage = 1;
    m_pageCount = AlarmPagePlan::pageCount(m_total);
    fillPage(1);
    updatePagingTexts();
}

// Empties the table first, which also drops rows handed over to the page shown before. The
// categories are then appended in list order, each told how many alarms stand ahead of it: with 30
// marked and 40 favoured, the favoured start after 30 and the others after 70.
void LeftEventListWidget::fillPage(int page)
{
    clearRows();
    fillCategory(Marked, page, 0, m_counts[Marked]);
    if (m_mode == Pinned)
        return;
    fillCategory(Favoured, page, m_counts[Marked], m_counts[Favoured]);
    fillCategory(Other, page, m_counts[Marked] + m_counts[Favoured], m_counts[Other]);
}

void LeftEventListWidget::fillCategory(Category category, int page, long long before, long long size)
{
    const AlarmPagePlan::Share share = AlarmPagePlan::share(page, before, size);
    // The page holds nothing of this category, so the store need not be asked.
    if (share.count < 1)
        return;
    const EventDBInfo query = pageCondition(category);
    SqlEventDatabase *store = SqlEventDatabase::instance();
    EventDBInfo *list = nullptr;
    int delivered = 0;
    int found = 0;
    store->queryAlarmsByPage(query, &list, &delivered, &found, share.offset, share.count);
    // The store hands the page over oldest first; it is listed newest first,
    // as the pages run. Never more rows than the page asked for.
    const int n = qMin(delivered, share.count);
    // With 3 delivered and 3 asked for, the indexes run 2, 1, 0; with 5 delivered they run 4, 3,
    // 2, which keeps the newest. With none delivered the loop does not start.
    for (int i = delivered - 1; i >= delivered - n; --i) {
        EventDBInfo copy = list[i];
        copy.chan += 1; // the store counts channels from 0
        insertEventRow(m_table->rowCount(), copy, category);
    }
    // Each row has been copied by now, so the list can go back to the store.
    store->freeAlarms(list, delivered);
}

void LeftEventListWidget::insertEventRow(int row, const EventDBInfo &event, Category category)
{
    if (row < 0)
        return;
    // A row past the end becomes an append, which keeps the index valid for m_rows as well as for
    // the table.
    row = qMin(row, m_table->rowCount());
    {
        // The lock has to end with this block, because refreshRow below takes the same mutex
        // again.
        QMutexLocker lock(&m_mutex);
        m_rows.insert(row, Row{event, category});
    }
    m_table->insertRow(row);
    auto *grade = new EventGradeWidget(m_table);
    m_table->setCellWidget(row, GradeColumn, grade);
    auto *star = new ToggleButton(m_table);
    star->setCursor(Qt::PointingHandCursor);
    star->setStyleSheet(QStringLiteral("QPushButton{ background:transparent; }"));
    star->setCheckable(true);
    // The star carries the alarm's id, not its row, since rows move when others are inserted or
    // removed; onClickedFavorateItem looks the row up from the id.
    star->setData(event.id);
    connect(star, &ToggleButton::onSignalFavorate, this, &LeftEventListWidget::onClickedFavorateItem);
    m_table->setCellWidget(row, StarColumn, star);
    refreshRow(row, event);
    refreshGradeCells();
}

// Writes the record into m_rows and then redraws the cells from it, so that both agree. The row's
// category and handedOver flag are left as they are.
void LeftEventListWidget::refreshRow(int row, const EventDBInfo &event)
{
    if (row < 0 || row >= m_table->rowCount())
        return;
    {
        QMutexLocker lock(&m_mutex);
        m_rows[row].event = event;
    }
    if (EventGradeWidget *grade = gradeCell(row)) {
        EventDBInfo copy = event;
        grade->setEventInfo(&copy);
        // The flag follows the alarm; the category only keeps the row's place.
        grade->setMarked(event.marked >= 1);
        grade->setGrade(event.alarmLevel);
    }
    m_table->setItem(row, TimeColumn, centred(text(event.alarmTime)));
    m_table->setItem(row, TypeColumn, centred(AlarmTypeCatalogue::name(event.alarmType)));
    m_table->setItem(row, LevelColumn, centred(EventListTexts::levelText(event.alarmLevel)));
    m_table->setItem(row, SourceColumn,
                     centred(AlarmTypeCatalogue::sourceName(event.dev, event.chan, event.alarmType)));
    m_table->setItem(row, DisposeColumn, centred(EventListTexts::disposeText(event.dealResult)));
    m_table->setItem(row, OpinionColumn, centred(text(event.dealView)));
    if (auto *star = qobject_cast<ToggleButton *>(m_table->cellWidget(row, StarColumn))) {
        // Setting the star from the record must not look like a click: with its signals blocked it
        // cannot reach onClickedFavorateItem and write to the store.
        const QSignalBlocker quiet(star);
        star->setChecked(event.favorite >= 1);
        star->setIcon(m_stars[event.favorite >= 1 ? 1 : 0]);
    }
}

EventGradeWidget *LeftEventListWidget::gradeCell(int row) const
{
    return qobject_cast<EventGradeWidget *>(m_table->cellWidget(row, GradeColumn));
}

// Numbers follow the position on the page and start at 1 on each page, so this has to run after
// rows are inserted or removed.
void LeftEventListWidget::refreshGradeCells()
{
    const QItemSelectionModel *selection = m_table->selectionModel();
    for (int r = 0; r < m_table->rowCount(); ++r) {
        if (EventGradeWidget *grade = gradeCell(r)) {
            grade->setSerial(r + 1);
            grade->setSelected(selection->isRowSelected(r, QModelIndex()));
        }
    }
}

void LeftEventListWidget::showHandlingPopup(const EventDBInfo &event)
{
    // Made on first use and reused afterwards; as a child of the list it is destroyed with it.
    if (!m_handling)
        m_handling = new DealwithTabWidget(this);
    EventDBInfo copy = event;
    m_handling->setEvent(&copy);
    // Screen centre minus the pop-up's own centre gives its top left corner: 800 by 600 on an
    // available 1920 by 1040 at the origin comes to (559, 219) plus the rounding of (399, 299)
    // against (959, 519), that is (560, 220).
    if (const QScreen *screen = this->screen())
        WidgetTools::MoveOnScreen(m_handling, screen->availableGeometry().center() - m_handling->rect().center(), this);
    m_handling->show();
}

void LeftEventListWidget::selectRow(int row)
{
    if (row >= 0 && row < m_table->rowCount())
        m_table->selectRow(row);
}

int LeftEventListWidget::appendHandedOver(const EventDBInfo &event)
{
    // A marked or favourite value other than 0 or 1 still gets a category:
    // the row always owns its record.
    const Category c = event.marked >= 1 ? Marked : event.favorite >= 1 ? Favoured : Other;
    // An alarm of another page is in the stored counts already.
    const bool counted = inStoredCounts(event.id);
    const int row = m_table->rowCount();
    insertEventRow(row, event, c);
    {
        QMutexLocker lock(&m_mutex);
        // insertEventRow leaves the flag false, so it is set afterwards. It is true just for an
        // alarm that m_total does not include.
        m_rows[row].handedOver = !counted;
    }
    updatePagingTexts();
    return row;
}

bool LeftEventListWidget::inStoredCounts(int id) const
{
    // Alarms stored after the count have higher ids than every alarm counted.
    if (id < 1 || id > m_newestId)
        return false;
    const Category categories[] = {Marked, Favoured, Other};
    for (Category c : categories) {
        // A category with no counted alarms cannot hold this one; in the pinned mode that rules
        // out favoured and other without a query.
        if (m_counts[c] < 1)
            continue;
        EventDBInfo one = conditionRecord(c);
        one.id = id;
        int count = 0;
        SqlEventDatabase::instance()->getAlarmCount(one, &count, nullptr);
        if (count > 0)
            return true;
    }
    return false;
}

void LeftEventListWidget::updatePagingTexts()
{
    // Rows handed over from the event centre count in the total the label
    // shows, so it never reads fewer alarms than the rows on the page; the
    // paging itself runs over the stored counts only.
    int handedOver = 0;
    {
        QMutexLocker lock(&m_mutex);
        for (const Row &r : qAsConst(m_rows))
            handedOver += r.handedOver ? 1 : 0;
    }
    int page = m_currentPage;
    int pages = m_pageCount;
    // With nothing stored and one row handed over, page 0 of 0 becomes page 1 of 1 with a total of
    // 1. m_currentPage and m_pageCount themselves stay 0, so paging is not affected.
    if (handedOver > 0) {
        page = qMax(page, 1);
        pages = qMax(pages, page);
    }
    m_bar->showPage(m_currentPage, EventListTexts::pageLabel(page, pages, m_total + handedOver));
}

void LeftEventListWidget::showPage(int page)
{
    // With no stored alarms m_pageCount limits this to nothing, and the rows on show stay.
    if (page < 1 || page > m_pageCount)
        return;
    m_currentPage = page;
    fillPage(page);
    updatePagingTexts();
}

void LeftEventListWidget::jumpTo(int page)
{
    if (page == 1) {
        // First takes the counts afresh.
        if (m_mode == Search) {
            // The slot takes a reference and overwrites m_condition from it, so it is given a copy
            // instead of the field itself.
            SearchEventInfo kept = m_condition;
            onClickedSearchLog(kept);
        } else {
            TopFixedMarkedAlarm();
        }
        return;
    }
    showPage(page);
}

void LeftEventListWidget::onPageEntered(int page, bool ok)
{
    // The range is checked here because jumpTo takes page 1 even for an empty list, where it
    // serves as a fresh count.
    if (!ok || page < 1 || page > m_pageCount)
        ZMessageBox::showMessage(tr("Invalid page number!"), ZMessageBox::Ok);
    else
        jumpTo(page);
}

bool LeftEventListWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_table->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const int row = m_table->rowAt(mouse->pos().y());
        if (mouse->button() == Qt::LeftButton && rowEvent(row)) {
            onDoubleClickedTableItem(row, 0);
            // Consumes the event. Passed on, it would let the table emit cellDoubleClicked as
            // well, which is connected to the same slot, and the alarm would be opened twice.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LeftEventListWidget::onClickedFavorateItem(int id, bool checked)
{
    const int row = rowOfEvent(id);
    if (row < 0)
        return;
    selectRow(row);
    // Copied because refreshRow writes to the very record the pointer leads to.
    EventDBInfo copy = *rowEvent(row);
    copy.favorite = checked ? 1 : 0;
    refreshRow(row, copy);
    // The store keeps channels from 0 but does not rewrite them on update.
    SqlEventDatabase::instance()->updateAlarm(copy, false);
}

void LeftEventListWidget::onDoubleClickedTableItem(int row, int column)
{
    Q_UNUSED(column);
    const EventDBInfo *e = rowEvent(row);
    if (!e || !m_openHandling)
        return;
    // The handler may change the list and drop this row while it runs, so it is given a copy and
    // not a reference into m_rows.
    const EventDBInfo copy = *e;
    m_openHandling(copy);
}

void LeftEventListWidget::onSlotEventChanged(EventDBInfo info)
{
    // A marked alarm may belong in the pinned list without being on the page yet, so the list is
    // counted and filled anew instead of searching for its row.
    if (info.marked >= 1 && m_mode == Pinned) {
        TopFixedMarkedAlarm();
        return;
    }
    const int row = rowOfEvent(info.id);
    if (row < 0)
        return;
    // An ignored alarm leaves the page: first its record, then the table row, so that the indexes
    // agree again before the numbers and the label are redone.
    if (info.dealResult == EventNoticeRules::Ignored) {
        {
            QMutexLocker lock(&m_mutex);
            m_rows.removeAt(row);
        }
        m_table->removeRow(row);
        refreshGradeCells();
        updatePagingTexts();
        return;
    }
    // The row keeps where it shows the alarm; the rest comes from the change.
    EventDBInfo updated = info;
    const EventDBInfo *shown = rowEvent(row);
    // The records in m_rows hold the channel as displayed, counted from 1, so device and channel
    // are taken from the row and not from the change.
    updated.dev = shown->dev;
    updated.chan = shown->chan;
    {
        QMutexLocker lock(&m_mutex);
        m_rows[row].category = info.marked >= 1 ? Marked : m_rows[row].category;
    }
    refreshRow(row, updated);
}

// The seven texts must stay in the order of the header in alarmSheet. The channel is expected as
// displayed, counted from 1.
QStringList LeftEventListWidget::sheetRow(int number, const EventDBInfo &e) const
{
    return {QString::number(number),
            text(e.alarmTime),
            AlarmTypeCatalogue::name(e.alarmType),
            EventListTexts::sheetLevelText(e.alarmLevel),
            AlarmTypeCatalogue::sourceName(e.dev, e.chan, e.alarmType),
            EventListTexts::disposeText(e.dealResult),
            text(e.dealView)};
}

namespace {

EventSheetExport::Sheet alarmSheet(double rowHeight, int expectedRows)
{
    EventSheetExport::Sheet s;
    // Counted from 0 along the header, 1 is the time and 4 the channel.
    s.columnWidths = {{1, 20}, {4, 20}};
    s.header = QStringList{LeftEventListWidget::tr("Order"), LeftEventListWidget::tr("Time"),
                           LeftEventListWidget::tr("Event"), LeftEventListWidget::tr("Level"),
                           LeftEventListWidget::tr("Channel"), LeftEventListWidget::tr("Status"),
                           LeftEventListWidget::tr("Mark")};
    s.rowHeight = rowHeight;
    s.expectedRows = expectedRows;
    return s;
}

} // namespace

void LeftEventListWidget::exportPage(const QString &fileName)
{
    if (m_table->rowCount() == 0)
        return;
    QList<EventDBInfo> rows;
    {
        // The records are copied under the lock, so that m_mutex is not held while the sheet is
        // written. Their channels already count from 1.
        QMutexLocker lock(&m_mutex);
        for (const Row &r : qAsConst(m_rows))
            rows << r.event;
    }
    EventSheetExport::write(this, fileName.isEmpty() ? EventSheetExport::defaultFileName("exportpage_%1.xlsx") : fileName,
                            alarmSheet(16, rows.size()), [&](const EventSheetExport::RowSink &add) {
                                for (int i = 0; i < rows.size(); ++i)
                                    add(sheetRow(i + 1, rows.at(i)));
                            });
}

void LeftEventListWidget::exportAll(const QString &fileName)
{
    if (m_table->rowCount() == 0)
        return;
    // Marked alarms whatever the condition; in the search mode the condition's
    // favoured and other alarms too. Streamed from the store newest first.
    QList<EventDBInfo> conditions{conditionRecord(Marked)};
    if (m_mode == Search)
        conditions << conditionRecord(Favoured) << conditionRecord(Other);
    // m_total is a long long while the sheet takes an int, hence the cap. The figure is an
    // expectation: the conditions carry no maxId, so alarms stored since the count can be streamed
    // too.
    const int expected = int(qMin<long long>(m_total, INT_MAX));
    EventSheetExport::write(this, fileName.isEmpty() ? EventSheetExport::defaultFileName("exportall_%1.xlsx") : fileName,
                            alarmSheet(20, expected), [&](const EventSheetExport::RowSink &add) {
                                // Declared outside the batch handler so the numbers run on: after
                                // a full first batch of 500 the next row is 501.
                                int number = 0;
                                SqlEventDatabase::instance()->streamAlarms(
                                    conditions, 500, [&](const QVector<EventDBInfo> &batch) {
                                        for (EventDBInfo e : batch) {
                                            // These records come straight from the store, where
                                            // channels count from 0, unlike those in m_rows.
                                            e.chan += 1;
                                            add(sheetRow(++number, e));
                                        }
                                        return true;
                                    });
                            });
}

void LeftEventListWidget::onClickedExportThisPage(bool all)
{
    if (m_table->rowCount() == 0)
        return;
    EventSheetExport::askThen(this, [this, all](const QString &file) { all ? exportAll(file) : exportPage(file); });
}

void LeftEventListWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    EventPagingBar::paintListFrame(this);
}

void LeftEventListWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Four columns of a sixth and four of a twelfth fill the width: 1200 gives 4 x 200 plus 4 x
    // 100. Integer division rounds down, so the sum does not exceed the table.
    const int w = m_table->width();
    for (int c : {GradeColumn, TimeColumn, TypeColumn, SourceColumn})
        m_table->setColumnWidth(c, w / 6);
    for (int c : {LevelColumn, DisposeColumn, OpinionColumn, StarColumn})
        m_table->setColumnWidth(c, w / 12);
}

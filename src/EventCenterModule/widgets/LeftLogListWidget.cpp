/*
 * Searches the stored log and shows the result a page at a time. searchLogs fixes the filter, the
 * highest record id and the total, and showPage reads within those limits, so paging does not
 * shift while new records are logged. m_shown remembers the first and last id on show, from which
 * LogPagePlan can work out where the next read starts. The number cells are made with the address
 * of their record in m_page, which ties the table to that vector: rows have to go before the
 * records are replaced. Exports take either the records behind the labels or a stream from the
 * store.
 */
#include "LeftLogListWidget.h"

#include "EventListTexts.h"
#include "EventPagingBar.h"
#include "EventSheetExport.h"
#include "LogItemLabel.h"
#include "SqlLogDatabase.h"
#include "Utf8Text.h"
#include "ZMessageBox.h"

#include <QDateTime>
#include <QMutexLocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The order matches the header labels set in the constructor; ColumnCount stays last, as it is the
// number of columns.
enum Column { NumberColumn, TimeColumn, TypeColumn, DetailColumn, ColumnCount };

// The array's size comes from its type, so each text field is read with its own length as the
// limit.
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

LeftLogListWidget::LeftLogListWidget(QWidget *parent)
    : QWidget(parent)
{
    QFont f = font();
    f.setFamily(QStringLiteral("微软雅黑"));
    setFont(f);
    m_table = new QTableWidget(0, ColumnCount, this);
    m_table->setHorizontalHeaderLabels({tr("No"), tr("Time"), tr("Type"), tr("Detail")});
    EventPagingBar::styleTable(m_table);
    connect(m_table, &QTableWidget::pressed, this, &LeftLogListWidget::onSlotTablePressed);
    m_bar = new EventPagingBar(this);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_table);
    layout->addWidget(m_bar);
    connect(m_bar, &EventPagingBar::firstClicked, this, [this] { showPage(1); });
    // Before a search m_pageCount is 0, and showPage turns page 0 away.
    connect(m_bar, &EventPagingBar::lastClicked, this, [this] { showPage(m_pageCount); });
    connect(m_bar, &EventPagingBar::nextClicked, this, [this] {
        if (m_currentPage < m_pageCount)
            showPage(m_currentPage + 1);
    });
    connect(m_bar, &EventPagingBar::prevClicked, this, [this] {
        if (m_currentPage > 1)
            showPage(m_currentPage - 1);
    });
    connect(m_bar, &EventPagingBar::pageEntered, this, [this](int page, bool ok) {
        if (!ok || page < 1 || page > m_pageCount)
            ZMessageBox::showMessage(tr("Invalid page number!"), ZMessageBox::Ok);
        else
            showPage(page);
    });
    connect(m_bar, &EventPagingBar::exportPageClicked, this, [this] { onClickedExportThisPage(false); });
    connect(m_bar, &EventPagingBar::exportAllClicked, this, [this] { onClickedExportThisPage(true); });
}

QString LeftLogListWidget::pageLabelText() const
{
    return m_bar->labelText();
}

// Table rows go before m_page, because their labels were given addresses of the records in it.
// Resetting m_shown matters too: ids of the old result would be a wrong starting place in the next
// one.
void LeftLogListWidget::clearLogs()
{
    m_table->setRowCount(0);
    {
        QMutexLocker lock(&m_mutex);
        m_page.clear();
    }
    m_shown = LogPagePlan::Shown();
    m_total = 0;
    m_upToId = 0;
    m_currentPage = 0;
    m_pageCount = 0;
    m_bar->showPage(1, EventListTexts::pageLabel(0, 0, 0));
}

void LeftLogListWidget::searchLogs(const SearchEventInfo &condition)
{
    clearLogs();
    m_condition = condition;
    m_filter = LogDBInfo();
    Utf8Text::copy(m_filter.beginTime, condition.tmbegin.left(31));
    Utf8Text::copy(m_filter.endTime, condition.tmend.left(31));
    // logtype wins when it is 1 or more, then logtype2, and otherwise the type is 0. With logtype
    // 0 and logtype2 3 the filter gets 3.
    m_filter.type = condition.logtype >= 1 ? condition.logtype : condition.logtype2 >= 1 ? condition.logtype2 : 0;
    SqlLogDatabase *store = SqlLogDatabase::instance();
    // Taken before counting, since the count and every later read are limited to this id. Records
    // logged afterwards stay out until the next search.
    m_upToId = store->getLastId(QStringLiteral("table_log"));
    // An empty log is not counted at all, and a negative count is treated as no records, so
    // m_total is never below 0 here.
    m_total = m_upToId >= 1 ? qMax(0, store->countLogs(m_filter, m_upToId)) : 0;
    m_pageCount = LogPagePlan::pageCount(m_total);
    m_currentPage = m_total > 0 ? 1 : 0;
    // Called for an empty result as well: showPage then clears the table and brings the label up
    // to date, while m_currentPage stays 0.
    showPage(1);
}

void LeftLogListWidget::showPage(int page)
{
    // With no pages at all, page 1 still passes, so an empty result can be drawn; otherwise the
    // page has to lie within 1 to m_pageCount.
    if (page < 1 || (page > m_pageCount && m_pageCount > 0))
        return;
    QVector<LogDBInfo> rows;
    if (m_pageCount > 0) {
        // Reads one page into rows and returns how many records the stretch asked for. What is
        // passed as shown decides where the read starts: the page on show gives a neighbour's
        // place, a default Shown gives none.
        const auto read = [this, page, &rows](const LogPagePlan::Shown &shown) {
            const SqlLogDatabase::LogStretch stretch = LogPagePlan::stretch(page, m_total, shown);
            // The reader may run twice for one page, so each run starts with an empty vector.
            rows.clear();
            rows.reserve(kPageSize);
            SqlLogDatabase::instance()->readLogs(m_filter, m_upToId, stretch, [&rows](const LogDBInfo &r) {
                rows.append(r);
                // Ends the read once the page is full.
                return rows.size() < kPageSize;
            });
            // A stretch read from the oldest end arrives in ascending order and is turned round,
            // so that each page lists newest first.
            if (stretch.fromOldest)
                std::reverse(rows.begin(), rows.end());
            return stretch.limit;
        };
        // A neighbour whose row has gone since (the log emptied by an
        // import) gives no place: the page is counted from an end then.
        if (read(m_shown) > rows.size() && m_shown.page >= 1)
            read(LogPagePlan::Shown());
        m_currentPage = page;
    }
    // The old labels leave the table while the records they were made from still exist; m_page is
    // replaced after that.
    m_table->setRowCount(0);
    QMutexLocker lock(&m_mutex);
    m_page = std::move(rows);
    // An empty page leaves the default, so the next read does not start from a neighbour that is
    // not there.
    m_shown = LogPagePlan::Shown();
    if (!m_page.isEmpty()) {
        m_shown.page = page;
        m_shown.first.id = m_page.first().id;
        m_shown.last.id = m_page.last().id;
    }
    // m_page must not grow or be replaced from here on while the rows stand, since each label
    // receives the address of its record.
    for (int i = 0; i < m_page.size(); ++i)
        insertLogRow(i, &m_page.at(i));
    lock.unlock();
    updatePagingTexts();
}

void LeftLogListWidget::insertLogRow(int row, const LogDBInfo *record)
{
    if (!record || row < 0)
        return;
    m_table->insertRow(row);
    // The label carries the record as well as the number; the star handler and the page export get
    // the record back from it.
    m_table->setCellWidget(row, NumberColumn, new LogItemLabel(QString::number(row + 1), m_table, record));
    m_table->setItem(row, TimeColumn, centred(text(record->alarmtime)));
    m_table->setItem(row, TypeColumn, centred(EventListTexts::logTypeText(record->type)));
    auto *detail = new QTableWidgetItem(text(record->log));
    detail->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->setItem(row, DetailColumn, detail);
    // Numbers the whole table again, so they stay right when a row is inserted ahead of others.
    for (int r = 0; r < m_table->rowCount(); ++r) {
        if (auto *label = qobject_cast<LogItemLabel *>(m_table->cellWidget(r, NumberColumn)))
            label->setText(QString::number(r + 1));
    }
}

void LeftLogListWidget::updatePagingTexts()
{
    m_bar->showPage(m_currentPage, EventListTexts::pageLabel(m_currentPage, m_pageCount, m_total));
}

// The row's record is reached through its label. A row without a label or record is ignored, and
// so is one outside the table, for which there is no cell widget.
void LeftLogListWidget::onClickedFavorateItem(int row, bool checked)
{
    if (row < 0 || row > kPageSize)
        return;
    auto *label = qobject_cast<LogItemLabel *>(m_table->cellWidget(row, NumberColumn));
    if (!label || !label->record())
        return;
    m_table->selectRow(row);
    LogDBInfo copy = *label->record();
    copy.favorite = checked ? 1 : 0;
    {
        QMutexLocker lock(&m_mutex);
        // The record is found by address, not by id. That relies on m_page not sharing its data
        // with another QVector: this non-const loop would then detach, and no address would match
        // any more.
        for (LogDBInfo &r : m_page) {
            if (&r == label->record())
                r.favorite = copy.favorite;
        }
    }
    // Done after the lock has been released, with a copy, so that m_mutex is not held during the
    // store's work.
    SqlLogDatabase::instance()->updateLogFavorite(copy);
}

void LeftLogListWidget::onSlotTablePressed(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // The number cells are widgets, which do not take on the table's selection colours; the
    // pressed row gets white text and every other row goes back to dark.
    for (int r = 0; r < m_table->rowCount(); ++r) {
        if (auto *label = qobject_cast<LogItemLabel *>(m_table->cellWidget(r, NumberColumn)))
            label->setStyleSheet(r == index.row() ? QStringLiteral("QLabel{ color:#ffffff; }")
                                                  : QStringLiteral("QLabel{ color:#343434; }"));
    }
}

// Five texts in the order of the header in logSheet. The user is added here, though the table has
// no column for it.
QStringList LeftLogListWidget::sheetRow(int number, const LogDBInfo &r) const
{
    return {QString::number(number), text(r.alarmtime), EventListTexts::logTypeText(r.type), text(r.log),
            text(r.user)};
}

namespace {

EventSheetExport::Sheet logSheet(int expectedRows)
{
    EventSheetExport::Sheet s;
    // Counted from 0 along the header: 1 is the time, 3 the detail and 4 the user.
    s.columnWidths = {{1, 20}, {3, 50}, {4, 20}};
    s.header = QStringList{LeftLogListWidget::tr("Order"), LeftLogListWidget::tr("Time"),
                           LeftLogListWidget::tr("Log"), LeftLogListWidget::tr("Log detail"),
                           LeftLogListWidget::tr("User")};
    s.rowHeight = 16;
    s.expectedRows = expectedRows;
    return s;
}

} // namespace

void LeftLogListWidget::exportPage(const QString &fileName)
{
    if (m_table->rowCount() == 0)
        return;
    // Gathered from the labels in table order, so the sheet lists the records as they are on
    // screen.
    QVector<LogDBInfo> rows;
    for (int r = 0; r < m_table->rowCount(); ++r) {
        auto *label = qobject_cast<LogItemLabel *>(m_table->cellWidget(r, NumberColumn));
        if (label && label->record())
            rows << *label->record();
    }
    EventSheetExport::write(this, fileName.isEmpty() ? EventSheetExport::defaultFileName("exportlog_%1.xlsx") : fileName, logSheet(rows.size()),
                            [&](const EventSheetExport::RowSink &add) {
                                for (int i = 0; i < rows.size(); ++i)
                                    add(sheetRow(i + 1, rows.at(i)));
                            });
}

void LeftLogListWidget::exportAll(const QString &fileName)
{
    if (m_total == 0)
        return;
    // The search's records streamed from the store newest first, never held together.
    EventSheetExport::write(this, fileName.isEmpty() ? EventSheetExport::defaultFileName("exportall_%1.xlsx") : fileName,
                            logSheet(m_total), [&](const EventSheetExport::RowSink &add) {
                                int number = 0;
                                // The same filter and id limit as the pages, with a default
                                // stretch in place of one page's. The handler returns true for
                                // each record, so it does not end the read early as the one in
                                // showPage does.
                                SqlLogDatabase::instance()->readLogs(m_filter, m_upToId, SqlLogDatabase::LogStretch(),
                                                                     [&](const LogDBInfo &r) {
                                                                         add(sheetRow(++number, r));
                                                                         return true;
                                                                     });
                            });
}

void LeftLogListWidget::onClickedExportThisPage(bool all)
{
    // Each export has its own test for emptiness: the whole result goes by m_total, the page by
    // the rows on show. The file name is not asked for when there is nothing to write.
    if (all ? m_total == 0 : m_table->rowCount() == 0)
        return;
    EventSheetExport::askThen(this, [this, all](const QString &file) { all ? exportAll(file) : exportPage(file); });
}

void LeftLogListWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    EventPagingBar::paintListFrame(this);
}

void LeftLogListWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = m_table->width();
    // The widths come to nine tenths of the table: at 1000 they are 100, 200, 200 and 400.
    m_table->setColumnWidth(NumberColumn, w / 10);
    m_table->setColumnWidth(TimeColumn, w / 5);
    m_table->setColumnWidth(TypeColumn, w / 5);
    m_table->setColumnWidth(DetailColumn, w * 2 / 5);
}

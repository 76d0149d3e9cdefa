/*
 * Searches the visit log by name, pass reason and time span, shows the result page by page and
 * exports one page or the whole result to a workbook. A search hands a filter to m_pages, which
 * keeps track of the current page; the paging buttons ask it to move, and showPage then refills
 * the table from it. Both exports give a row source to exportRows, which asks for a file name and
 * lets writeWorkbook draw the rows from that source. The stop time follows the clock until the
 * operator changes it.
 */
#include "VisitorLogingQueryWidget.h"

#include "DateTimeField.h"
#include "LayoutPushButton.h"
#include "LocalFileSaver.h"
#include "PushButton.h"
#include "ReasonBox.h"
#include "SheetExporter.h"
#include "SqlVisitorDatabase.h"
#include "WidgetTools.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QEvent>
#include <QtMath>

namespace {

// The order is shared by the header labels, the workbook's column widths and the table's width
// shares. NoColumn is column 0, the row number headed "No", not a marker for a missing column.
enum Column { NoColumn, NameColumn, TypeColumn, TimeColumn, DetailColumn, ColumnCount };
// Indexes m_pageButtons; the pictures and the tool tips are listed in the same order.
enum PageButton { FirstPage, PrevPage, NextPage, LastPage };

const char kTableStyle[] =
    "QHeaderView { min-height:33px;background:#f2f5fc; }QHeaderView::section{ border:none;border-right:1px solid "
    "#c8c9cd;border-bottom:1px solid #c8c9cd;background:#f2f5fc;color:#333333; }QHeaderView::section:first{ "
    "border-left:none; }QHeaderView::section:last{ border-right:none; }QTableView{ border:1px solid #d8dfe6; "
    "}QTableView::Item{ alternate-background-color:#eeeff1;selection-background-color:#228833;selection-color:"
    "#ffffff; }QScrollBar:vertical{ width:16px;background:#ffffff;margin:16px 0 16px 0; "
    "}QScrollBar::handle:vertical{ width:16px;background:#eeeff2; }QScrollBar::add-line:vertical{ "
    "height:16px;background:#dddddd;subcontrol-position:bottom;subcontrol-origin:margin; "
    "}QScrollBar::sub-line:vertical{ height:16px;background: #dddddd;subcontrol-position:top;subcontrol-origin:"
    "margin; }QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical{ background:none; }QScrollBar:up-arrow:"
    "vertical, QScrollBar:down-arrow:vertical{ width:6px;height:6px;background:#ffffff; }";
const char kComboStyle[] =
    "QComboBox {margin-right: 12px;min-width:70px;min-height:23px;border:1px solid #bbbbbb;border-top-left-radius:"
    "0px;border-bottom-left-radius:0px;border-right:none;padding-left:4px;padding-right:-10px;}QComboBox::drop-down"
    "{width:12px;border:1px solid #bbbbbb;border-top-right-radius:0px;border-bottom-right-radius:0px;border-left:"
    "none;subcontrol-origin:margin;}QComboBox::down-arrow {image:url(:/common/down-arrow_hover);}QComboBox::down-"
    "arrow:hover {image:url(:/common/down-arrow);}QComboBox::down-arrow:pressed {image:url(:/common/down-arrow);}";
const char kExportStyle[] =
    "QPushButton{ border:1px solid #c7d5e0; }QPushButton::hover{ border:1px solid #33b332; }";
const char kTimeFormat[] = "yyyy-MM-dd HH:mm:ss";

// A caption and its field side by side.
QWidget *pair(QLabel *caption, QWidget *field)
{
    // Has no parent yet. It gets one when the filter row becomes part of the widget's own layout.
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setSpacing(5);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(caption, 0, Qt::AlignRight);
    row->addWidget(field, 0, Qt::AlignLeft);
    return box;
}

QTableWidgetItem *cell(const QString &text, Qt::Alignment align = Qt::AlignCenter)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(int(align));
    return item;
}

} // namespace

// Without a store the shared SqlVisitorDatabase instance is used. The start and stop fields take
// their time from m_clock, whereas the proposed export name reads the system clock itself.
VisitorLogingQueryWidget::VisitorLogingQueryWidget(QWidget *parent, SqlVisitorDatabase *store)
    : QWidget(parent), m_store(store ? store : SqlVisitorDatabase::instance()),
      m_clock([] { return QDateTime::currentDateTime(); })
{
    // Captions 0 to 3 belong to the filters, 4 and 5 to the page bar. translateLanguage fills them
    // by the same indexes.
    for (int i = 0; i < 6; ++i)
        m_captions << new QLabel;
    m_title = new QLabel;
    m_title->setStyleSheet(QStringLiteral(
        "QLabel{ font-family:'微软雅黑';color:#373738;background-color:#c0e7ff;border-style:solid;"
        "border-left-width:2px; border-left-color:#0682ec; }"));
    m_title->setMinimumHeight(22);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setContentsMargins(10, 0, 10, 0);

    m_name = new QLineEdit;
    m_name->setFixedSize(120, 26);
    m_type = new ReasonBox;
    m_type->setFixedHeight(26);
    m_type->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_type->setStyleSheet(QLatin1String(kComboStyle));
    // The reason code 1 to 4 is kept as item data, and a search reads that rather than the text,
    // so a change of language does not alter the filter. The texts are filled in by
    // translateLanguage.
    for (int reason = 1; reason <= 4; ++reason)
        m_type->addItem(QString(), reason);
    m_start = new DateTimeField;
    m_stop = new DateTimeField;
    for (QDateTimeEdit *e : {m_start, m_stop}) {
        // 145 by 26 as designed; wider only where the whole date and time
        // would not fit in the current font (translateLanguage).
        e->setFixedHeight(26);
        e->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        e->setDisplayFormat(QLatin1String(kTimeFormat));
    }
    // The first search covers one day back from now unless the operator changes the times.
    m_start->setDateTime(m_clock().addDays(-1));
    setStopToNow();
    // A time the operator picks stays; until then the stop time is "now".
    connect(m_stop, &QDateTimeEdit::dateTimeChanged, this, [this] {
        // dateTimeChanged also fires when setStopToNow writes the field; the flag tells that
        // change from the operator's.
        if (!m_settingStop)
            m_stopFollowsClock = false;
    });
    m_search = new PushButton;
    m_search->setPicName(QStringLiteral(":/common/search"));

    auto *filters = new QHBoxLayout;
    filters->addWidget(pair(m_captions[0], m_name));
    filters->addWidget(pair(m_captions[1], m_type));
    filters->addWidget(pair(m_captions[2], m_start));
    filters->addWidget(pair(m_captions[3], m_stop));
    filters->addWidget(m_search);
    filters->addStretch();

    m_table = new QTableWidget(0, ColumnCount);
    m_table->setStyleSheet(QLatin1String(kTableStyle));
    m_table->verticalHeader()->hide();
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // The operator may drag the columns, but the next resize of the viewport sets the shares of
    // fitColumns again.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setAlternatingRowColors(true);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(false);

    m_pageEdit = new QLineEdit(QStringLiteral("1"));
    m_pageEdit->setFixedSize(32, 26);
    // The upper limit is the largest int, so a number that passes can be read by toInt without
    // overflow. Whether such a page exists is for goTo to decide.
    m_pageEdit->setValidator(new QIntValidator(1, 2147483647, m_pageEdit));
    m_goto = new PushButton;
    m_goto->setPicName(QStringLiteral(":/common/gotopage"));
    m_total = new QLabel(QStringLiteral("0"));
    const char *pictures[] = {":/common/first-page", ":/common/prev-page", ":/common/next-page",
                              ":/common/last-page"};
    auto *pageBar = new QHBoxLayout;
    pageBar->setSpacing(15);
    pageBar->setContentsMargins(20, 0, 20, 0);
    pageBar->addStretch();
    pageBar->addWidget(m_captions[4]);
    pageBar->addWidget(m_pageEdit);
    pageBar->addWidget(m_goto);
    pageBar->addWidget(m_captions[5]);
    pageBar->addWidget(m_total);
    for (int i = 0; i < 4; ++i) {
        m_pageButtons[i] = new LayoutPushButton;
        m_pageButtons[i]->setPixmaps(QStringLiteral(":/common/pageto"), QLatin1String(pictures[i]));
        m_pageButtons[i]->setCheckedState(true);
        pageBar->addWidget(m_pageButtons[i]);
    }
    pageBar->addStretch();
    m_export = new QPushButton;
    m_exportAll = new QPushButton;
    for (QPushButton *b : {m_export, m_exportAll}) {
        b->setFixedSize(74, 26);
        b->setStyleSheet(QLatin1String(kExportStyle));
        pageBar->addWidget(b);
    }

    auto *grid = new QGridLayout;
    // Title and filters sit in diagonal cells, so the filter row starts below the title and to the
    // right of it.
    grid->addWidget(m_title, 0, 0);
    grid->addLayout(filters, 1, 1);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(20);
    column->setContentsMargins(1, 1, 1, 1);
    column->addLayout(grid);
    column->addWidget(m_table);
    column->addLayout(pageBar);
    // Adds to the layout's own margin of 1: the contents start 18 + 1 = 19 pixels from the left
    // and 10 + 1 = 11 from the top.
    setContentsMargins(18, 10, 18, 10);
    // The viewport is watched rather than the table, because it also changes width when the
    // vertical scroll bar comes or goes.
    m_table->viewport()->installEventFilter(this);

    connect(m_search, &QPushButton::clicked, this, &VisitorLogingQueryWidget::onclickedSearchLoginInfo);
    connect(m_goto, &QPushButton::clicked, this, &VisitorLogingQueryWidget::onclickedGotoPage);
    connect(m_pageButtons[FirstPage], &QPushButton::clicked, this, &VisitorLogingQueryWidget::onclickedFirstPage);
    connect(m_pageButtons[PrevPage], &QPushButton::clicked, this, &VisitorLogingQueryWidget::onclickedPrevPage);
    connect(m_pageButtons[NextPage], &QPushButton::clicked, this, &VisitorLogingQueryWidget::onclickedNextPage);
    connect(m_pageButtons[LastPage], &QPushButton::clicked, this, &VisitorLogingQueryWidget::onclickedLastPage);
    connect(m_export, &QPushButton::clicked, this, &VisitorLogingQueryWidget::onclickedExportPage);
    connect(m_exportAll, &QPushButton::clicked, this, &VisitorLogingQueryWidget::onclickedExportAll);
    // Comes last, as it writes to the captions, list entries, buttons and table header made above.
    translateLanguage();
}

void VisitorLogingQueryWidget::translateLanguage()
{
    m_title->setText(tr("Record query:"));
    const QStringList captions{tr("Name:"), tr("Type:"), tr("Start time:"), tr("Stop time:"),
                               tr("Current page:"), tr("Total pages:")};
    // The list above needs an entry for each caption label, in the order the labels were created.
    for (int i = 0; i < m_captions.size(); ++i)
        m_captions[i]->setText(captions[i]);
    // Rewrites the entries in place from their codes, so the selection is kept. This has to happen
    // before the box is widened to its entries.
    for (int i = 0; i < m_type->count(); ++i)
        m_type->setItemText(i, VisitLogPages::tableReason(m_type->itemData(i).toInt()));
    // At least 120 wide and as wide as the longest reason in this language.
    WidgetTools::WidenToEntries(m_type, 120);
    // A minimum below the fields' own width would let a narrow window (1024
    // wide) squeeze the last digits of the time out of sight.
    for (QDateTimeEdit *e : {m_start, m_stop})
        e->setMinimumWidth(qMax(145, e->sizeHint().width()));
    m_search->setToolTip(tr("Query"));
    m_goto->setToolTip(tr("goto"));
    const QStringList tips{tr("First page"), tr("Prev page"), tr("Next page"), tr("Last page")};
    for (int i = 0; i < 4; ++i)
        m_pageButtons[i]->setToolTip(tips[i]);
    m_export->setText(tr("Export"));
    m_exportAll->setText(tr("Export all"));
    m_table->setHorizontalHeaderLabels({tr("No"), tr("Name"), tr("Type"), tr("Time"), tr("Detail")});
}

// Drops a stop time picked by the operator: the field shows the present time, and later searches
// move it along with the clock again.
void VisitorLogingQueryWidget::resetStopTime()
{
    setStopToNow();
    m_stopFollowsClock = true;
}

void VisitorLogingQueryWidget::setStopToNow()
{
    // setDateTime emits its signal before it returns, so the flag has to be up around the call and
    // down right after it. Left up, it would make the operator's next pick go unnoticed.
    m_settingStop = true;
    m_stop->setDateTime(m_clock());
    m_settingStop = false;
}

// Inserts one visit at the given row and reads the record's texts as UTF-8. The number cell must
// be in place before the loop at the end, which touches that cell in each row.
void VisitorLogingQueryWidget::insertRecordRow(int row, const VisitorLogDBInfo &record)
{
    m_table->insertRow(row);
    m_table->setItem(row, NameColumn, cell(QString::fromUtf8(record.name)));
    m_table->setItem(row, TypeColumn, cell(VisitLogPages::tableReason(record.passReason)));
    m_table->setItem(row, TimeColumn, cell(QString::fromUtf8(record.visitTime)));
    m_table->setItem(row, DetailColumn, cell(QString::fromUtf8(record.visitReason), Qt::AlignLeft | Qt::AlignVCenter));
    auto *number = cell(QString());
    // The record's id travels with the row; the number on screen is only its position.
    number->setData(Qt::UserRole, record.id);
    m_table->setItem(row, NoColumn, number);
    // An insertion shifts the rows below it, so all are numbered afresh. Inserting at row 0 of a
    // table with three rows gives the new one 1 and the others 2 to 4.
    for (int r = 0; r < m_table->rowCount(); ++r)
        m_table->item(r, NoColumn)->setText(QString::number(r + 1));
}

void VisitorLogingQueryWidget::onclickedSearchLoginInfo()
{
    // Visits up to the moment of the search, unless a stop time was picked.
    if (m_stopFollowsClock)
        setStopToNow();
    VisitLogPages::Filter f;
    f.name = m_name->text();
    // The reason code stored with the entry, not its position in the list.
    f.passReason = m_type->currentData().toInt();
    f.begin = m_start->dateTime();
    f.end = m_stop->dateTime();
    m_pages.search(*m_store, f);
    m_total->setText(QString::number(m_pages.totalPages()));
    // Refills the table even when nothing was found, so rows of the search before do not stay.
    showPage(true);
}

// Writes the current page number back in either case, which replaces a number typed but not
// reached. The table is refilled only when the page moved; otherwise its rows and selection stay.
void VisitorLogingQueryWidget::showPage(bool moved)
{
    m_pageEdit->setText(QString::number(m_pages.currentPage()));
    if (!moved)
        return;
    // Removes the old rows with their items. Numbering depends on the row count, so the "No"
    // column starts at 1 on each page.
    m_table->setRowCount(0);
    int row = 0;
    for (const VisitorLogDBInfo *r : m_pages.pageRows())
        insertRecordRow(row++, *r);
}

void VisitorLogingQueryWidget::onclickedGotoPage()
{
    // An empty field reads as 0. When goTo refuses the number, the message is shown and the field
    // goes back to the current page.
    if (!m_pages.goTo(m_pageEdit->text().toInt())) {
        ZMessageBox::showMessage(tr("Invalid page num!"), ZMessageBox::Ok);
        showPage(false);
        return;
    }
    showPage(true);
}

// Each of these four passes on whether m_pages moved, so a refused move leaves the table
// untouched.
void VisitorLogingQueryWidget::onclickedFirstPage() { showPage(m_pages.first()); }
void VisitorLogingQueryWidget::onclickedLastPage() { showPage(m_pages.last()); }
void VisitorLogingQueryWidget::onclickedNextPage() { showPage(m_pages.next()); }
void VisitorLogingQueryWidget::onclickedPrevPage() { showPage(m_pages.previous()); }
void VisitorLogingQueryWidget::onclickedExportPage()
{
    // Taken before the file name is asked for. The source may refer to this local list because
    // exportRows is done with it when it returns.
    const QList<QStringList> rows = m_pages.exportPage();
    exportRows([&rows](const RowTaker &take) {
        for (const QStringList &row : rows)
            take(row);
        return true;
    });
}

void VisitorLogingQueryWidget::onclickedExportAll()
{
    // Streamed from the store to the exporter, never held whole.
    exportRows([this](const RowTaker &take) { return m_pages.exportAll(take); });
}

// Asks for a file name, writes the workbook and reports the outcome. The source is not run if the
// operator gives no name.
void VisitorLogingQueryWidget::exportRows(const RowSource &rows)
{
    // Proposes a name made of date and time: 31 January 2024, 09:30:05 gives "./20240131093005".
    // The suffix is left to withXlsxSuffix below.
    const QString proposed = QStringLiteral("./%1").arg(QDateTime::currentDateTime().toString("yyyyMMddhhmmss"));
    const QString answer =
        LocalFileSaver::askName(this, tr("Save File"), proposed, tr("Save Excel Files (*.xlsx)"));
    // A cancelled or blank answer ends the export without a message.
    if (answer.trimmed().isEmpty())
        return;
    const QString fileName = SheetExporter::withXlsxSuffix(answer);
    QString note;
    // An empty error text means success. A note from the exporter is then added on a second line
    // of the message.
    const QString error = writeWorkbook(fileName, rows, &note);
    if (error.isEmpty())
        ZMessageBox::showMessage(note.isEmpty() ? tr("Succeed to export!") : tr("Succeed to export!") + QLatin1Char('\n') + note,
                                 ZMessageBox::Ok);
    else
        ZMessageBox::showMessage(tr("Could not write the workbook %1: %2").arg(fileName, error), ZMessageBox::Ok);
}

// Returns an empty string on success and otherwise a text to show the operator. The steps depend
// on their order: start the exporter, describe the columns, add the rows, finish.
QString VisitorLogingQueryWidget::writeWorkbook(const QString &fileName, const RowSource &rows,
                                                QString *note) const
{
    SheetExporter sheet;
    // Without a program set here, the exporter keeps its own choice.
    if (!m_exporter.isEmpty())
        sheet.setProgram(m_exporter);
    if (!sheet.start(fileName))
        return sheet.errorString();
    const double widths[ColumnCount] = {10, 20, 20, 40, 50};
    for (int c = 0; c < ColumnCount; ++c)
        sheet.setColumnWidth(c, widths[c]);
    sheet.setNumberColumn(NoColumn);
    // Rows go to the exporter one at a time as the source delivers them; the result says whether
    // the source could be read.
    const bool read = rows([&sheet](const QStringList &row) { sheet.addRow(row); });
    // Finish is called even after a failed read, so the exporter is not left open. The read error
    // is then reported ahead of a write error, as it came first.
    const bool written = sheet.finish();
    if (!read)
        return tr("The visit log could not be read.");
    if (!written)
        return sheet.errorString();
    // Filled in only on success; a caller that does not need it may pass null.
    if (note)
        *note = sheet.noteString();
    return QString();
}

// Refits the columns on a viewport resize and passes the event on, so the table still handles it
// itself.
bool VisitorLogingQueryWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_table->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    return QWidget::eventFilter(watched, event);
}

void VisitorLogingQueryWidget::fitColumns()
{
    // Shares of the table's own width, so the five fit without a scroll bar.
    const double shares[ColumnCount] = {0.1, 0.1, 0.1, 0.2, 0.5};
    const int room = m_table->viewport()->width();
    // The last column is left out because it stretches over what remains, so its share is not read
    // here. In a viewport 1013 wide the first four become 102, 102, 102 and 203, leaving 504 for
    // the last. Rounding up therefore costs the last column a few pixels and does not make the row
    // wider than the viewport.
    for (int c = 0; c < ColumnCount - 1; ++c)
        m_table->setColumnWidth(c, qCeil(room * shares[c]));
}

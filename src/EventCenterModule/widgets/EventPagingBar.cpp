/*
 * Builds a paging bar that turns button presses and Enter in the page field into signals, and
 * holds no paging logic of its own. The owning list answers a signal by loading a page and calling
 * showPage(), which records the page on show and refreshes the field and label. Two static helpers
 * give the lists a common table style and frame; the frame helper relies on the bar's fixed height
 * to place its dividing line.
 */
#include "EventPagingBar.h"

#include "LayoutPushButton.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>

namespace {

const char *const kTableStyle =
    "QTableWidget{ border:none; background:#ffffff; alternate-background-color:#eeeff1; }"
    "QTableWidget::item:selected{ background:#228833; color:#ffffff; }"
    "QHeaderView::section{ min-height:33px; background:#f2f5fc; color:#333333; border:1px solid #c8c9cd; }"
    "QScrollBar:vertical{ background:transparent; width:8px; }"
    "QScrollBar::handle:vertical{ background:rgba(0,0,0,60); border-radius:4px; min-height:20px; }"
    "QScrollBar::add-line, QScrollBar::sub-line{ height:0px; width:0px; }"
    "QScrollBar:horizontal{ background:transparent; height:8px; }"
    "QScrollBar::handle:horizontal{ background:rgba(0,0,0,60); border-radius:4px; min-width:20px; }";
const char *const kExportStyle =
    "QPushButton{ background:#ffffff; border:1px solid #c8c9cd;border-radius:3px;min-height:23px; }"
    "QPushButton::hover{ color:#ff0000; }";

} // namespace

EventPagingBar::EventPagingBar(QWidget *parent)
    : QWidget(parent)
{
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget{ background:#f2f5fc; }"));
    setFixedHeight(kHeight);
    LayoutPushButton *first = pageButton(QStringLiteral(":/common/first-page"), tr("First"));
    LayoutPushButton *prev = pageButton(QStringLiteral(":/common/prev-page"), tr("PrevPage"));
    LayoutPushButton *next = pageButton(QStringLiteral(":/common/next-page"), tr("NextPage"));
    LayoutPushButton *last = pageButton(QStringLiteral(":/common/last-page"), tr("Last"));
    m_pageEdit = new QLineEdit(QStringLiteral("1"), this);
    m_pageEdit->setFixedWidth(50);
    m_pageEdit->setAlignment(Qt::AlignCenter);
    // Key presses in the field pass through eventFilter() first, which picks out Enter.
    m_pageEdit->installEventFilter(this);
    m_pageLabel = new QLabel(this);
    m_exportPage = new QPushButton(tr("Export Page"), this);
    m_exportPage->setFixedWidth(86);
    m_exportAll = new QPushButton(tr("Export All"), this);
    m_exportAll->setFixedWidth(74);
    // The bar's own sheet uses a plain QWidget selector, which reaches its children too, so the
    // export buttons get a sheet of their own.
    for (QPushButton *b : {m_exportPage, m_exportAll})
        b->setStyleSheet(QLatin1String(kExportStyle));
    connect(first, &QPushButton::clicked, this, &EventPagingBar::firstClicked);
    connect(prev, &QPushButton::clicked, this, &EventPagingBar::prevClicked);
    connect(next, &QPushButton::clicked, this, &EventPagingBar::nextClicked);
    connect(last, &QPushButton::clicked, this, &EventPagingBar::lastClicked);
    connect(m_exportPage, &QPushButton::clicked, this, &EventPagingBar::exportPageClicked);
    connect(m_exportAll, &QPushButton::clicked, this, &EventPagingBar::exportAllClicked);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(5);
    // The list type is spelled out because the pointers have different classes, from which no
    // common element type could be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{first, prev, m_pageEdit, next, last, m_pageLabel})
        row->addWidget(w);
    row->addStretch();
    row->addWidget(m_exportPage);
    row->addWidget(m_exportAll);
}

LayoutPushButton *EventPagingBar::pageButton(const QString &icon, const QString &tip)
{
    auto *b = new LayoutPushButton(this);
    b->setPixmaps(QStringLiteral(":/common/pageto"), icon);
    b->setCheckedState(true);
    b->setToolTip(tip);
    return b;
}

void EventPagingBar::showPage(int page, const QString &label)
{
    // Pages count from 1, so a list with nothing to show may pass 0 and the field still reads 1.
    m_shownPage = qMax(1, page);
    m_pageEdit->setText(QString::number(m_shownPage));
    m_pageLabel->setText(label);
}

QString EventPagingBar::labelText() const
{
    return m_pageLabel->text();
}

bool EventPagingBar::eventFilter(QObject *watched, QEvent *event)
{
    // Handles both the main Enter key and the keypad's; other keys go on to the field as usual.
    if (watched == m_pageEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            bool ok = false;
            const int page = m_pageEdit->text().trimmed().toInt(&ok);
            // Emitted before the field is rewritten, so a directly connected list can call
            // showPage() first. With page 3 on show, entering 7 leaves 7 if the list accepts it
            // and puts 3 back if not. Text such as "abc" arrives as page 0 with ok false.
            emit pageEntered(page, ok);
            // A refused number does not stay: the field shows the page on show.
            m_pageEdit->setText(QString::number(m_shownPage));
            // Consumes the key, so the line edit does not process Enter as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void EventPagingBar::styleTable(QTableWidget *table)
{
    table->setFrameShape(QFrame::NoFrame);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->horizontalHeader()->setHighlightSections(false);
    // A caption longer than its narrow column goes on to a second line, which
    // the header has room for.
    QHeaderView *header = table->horizontalHeader();
    // Goes through int because TextWordWrap is a text flag, not an alignment flag, and the two
    // enums do not combine directly.
    header->setDefaultAlignment(Qt::Alignment(int(Qt::AlignCenter) | Qt::TextWordWrap));
    // Room for two lines of the header's font plus 4 pixels: a line spacing of 15 gives a minimum
    // of 34.
    header->setMinimumHeight(2 * header->fontMetrics().lineSpacing() + 4);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setAlternatingRowColors(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(false);
    table->setStyleSheet(QLatin1String(kTableStyle));
}

// Paints on the list itself, so it must be called from within that list's paintEvent().
void EventPagingBar::paintListFrame(QWidget *list)
{
    QPainter p(list);
    p.fillRect(list->rect(), Qt::white);
    p.setPen(QColor(QStringLiteral("#c8c9cd")));
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so both
    // shrink by 1 to keep the right and bottom edges visible.
    p.drawRect(list->rect().adjusted(0, 0, -1, -1));
    // Leaves kHeight rows below the line: in a list 400 high the line is at 363, with rows 364 to
    // 399 under it. The bar is expected at the list's bottom edge.
    const int barTop = list->height() - 1 - kHeight;
    p.drawLine(0, barTop, list->width() - 1, barTop);
}

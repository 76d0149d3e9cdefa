/*
 * Builds a table page with text columns, modify and delete buttons in each row, and an add button
 * laid over the header. The caller sets the headers, then clears and appends rows. The page knows
 * nothing of the records behind the rows: it only passes the buttons' requests on. The add button
 * is in no layout, so it is placed by hand at each resize.
 */
#include "AccountTablePage.h"

#include "OperatorGroupButton.h"
#include "WidgetStyles.h"
#include "WidgetTools.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

AccountTablePage::AccountTablePage(QWidget *parent, int columns) : QWidget(parent)
{
    resize(1012, 500);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_table = new QTableWidget(0, columns, this);
    layout->addWidget(m_table);
    m_table->setShowGrid(false);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(40);
    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionsClickable(false);
    header->setMinimumHeight(52);
    header->setSectionResizeMode(QHeaderView::Stretch);
    // Must follow the call above, which sets the mode of all sections. The last column keeps 150
    // pixels and the others share the rest.
    header->setSectionResizeMode(columns - 1, QHeaderView::Fixed);
    header->resizeSection(columns - 1, 150);
    WidgetTools::SetStyleSheet(m_table, QStringLiteral(
        "QTableWidget{border:none;background:white;}"
        "QHeaderView::section{min-height:52px;color:#3d688a;font-size:14px;background:white;border:none;"
        "border-bottom:1px solid #c7d5e0;}"
        "QTableWidget::item{color:#333333;border-bottom:1px solid #c8c9cd;}"
        "QTableWidget::item:selected{background:#ECF5FB;color:#333333;}")
        + WidgetStyles::thinVerticalScrollBar());

    m_add = new QPushButton(header);
    m_add->setFixedSize(72, 24);
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setStyleSheet(QStringLiteral(
        "QPushButton{font-size:12px;border:1px solid #84bf96;color:#3d688a;background:white;}"
        "QPushButton:hover{border-color:#22af4b;}QPushButton:pressed{border-color:#c8c9cd;}"));
    // Queued, so the slot runs after the table has finished changing its current cell.
    connect(m_table, &QTableWidget::currentCellChanged, this, &AccountTablePage::onSelectedItem,
            Qt::QueuedConnection);
}

void AccountTablePage::setHeaders(const QStringList &headers, const QString &addText)
{
    m_table->setHorizontalHeaderLabels(headers);
    m_add->setText(addText);
}

void AccountTablePage::clearRows()
{
    // The headers stay, while the items and button widgets go with their rows.
    m_table->clearContents();
    m_table->setRowCount(0);
}

void AccountTablePage::appendRow(const QStringList &texts)
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    for (int column = 0; column < texts.size(); ++column) {
        auto *item = new QTableWidgetItem(texts.at(column));
        item->setToolTip(texts.at(column));
        item->setTextAlignment(Qt::AlignCenter);
        m_table->setItem(row, column, item);
    }
    // The buttons go in the column after the last text: four texts fill columns 0 to 3 and the
    // buttons column 4, which the table must have.
    const int operate = texts.size();
    auto *cell = new QTableWidgetItem;
    cell->setTextAlignment(Qt::AlignCenter);
    m_table->setItem(row, operate, cell);
    // The row index serves as the buttons' id and is given once, so taking out a single row would
    // leave later buttons with old numbers. Rebuild through clearRows() instead.
    auto *buttons = new OperatorGroupButton(row);
    buttons->removeSettingButton();
    // Queued, so that a receiver that clears the table does not remove the buttons while their
    // click is still being handled.
    connect(buttons, &OperatorGroupButton::modifyClicked, this, &AccountTablePage::modifyRequested,
            Qt::QueuedConnection);
    connect(buttons, &OperatorGroupButton::deleteClicked, this, &AccountTablePage::deleteRequested,
            Qt::QueuedConnection);
    m_table->setCellWidget(row, operate, buttons);
}

void AccountTablePage::onSelectedItem(int currentRow, int, int previousRow, int)
{
    const int operate = m_table->columnCount() - 2;
    // Either row can be -1 when there is no such cell; cellWidget() then returns null, the cast
    // gives null as well and the row is skipped.
    for (int row : {currentRow, previousRow}) {
        if (auto *buttons = qobject_cast<OperatorGroupButton *>(m_table->cellWidget(row, operate)))
            buttons->setTextColor(QStringLiteral("#333333"));
    }
}

void AccountTablePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeAddButton();
}

void AccountTablePage::placeAddButton()
{
    QHeaderView *header = m_table->horizontalHeader();
    const int section = header->sectionSize(m_table->columnCount() - 1);
    // Centres the button on the last section, measured from the right edge. With a table width of
    // 1012, a section of 150 and a header 52 high, x = 1012 - 75 - 36 = 901 and y = 26 - 12 = 14.
    m_add->move(m_table->width() - section / 2 - m_add->width() / 2, header->height() / 2 - m_add->height() / 2);
}

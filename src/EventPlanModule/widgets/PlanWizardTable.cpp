/*
 * Configures a read-only table once, in its constructor: the header texts decide the number of
 * columns, clicks select whole rows, and column widths are left to code.
 */
#include "PlanWizardTable.h"

#include "WidgetStyles.h"

#include <QHeaderView>
#include <QScrollBar>

PlanWizardTable::PlanWizardTable(const QStringList &headers, QWidget *parent) : QTableWidget(parent)
{
    QFont f(WidgetStyles::uiFontFamily());
    f.setPixelSize(12);
    setFont(f);
    setColumnCount(headers.size());
    setHorizontalHeaderLabels(headers);
    setAlternatingRowColors(true);
    // Long texts lose their beginning, not their end, so the last part of a name stays readable.
    setTextElideMode(Qt::ElideLeft);
    verticalHeader()->setDefaultSectionSize(35);
    verticalHeader()->setVisible(false);
    QHeaderView *header = horizontalHeader();
    header->setStretchLastSection(true);
    // Fixed sections cannot be dragged by the user, so a subclass has to set the widths itself, as
    // PointTable does on resize; the last section still stretches over what is left.
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setHighlightSections(false);
    header->setCascadingSectionResizes(true);
    header->setFixedHeight(35);
    header->setStyleSheet(QStringLiteral(
        "QHeaderView::section{background-color:white;color:#3a6888;padding-left:4px;border-style:hidden;"
        "border-bottom-style:solid;border-bottom-width:1px;border-bottom-color:#c7d3df;height:35px;}"));
    setShowGrid(false);
    setFocusPolicy(Qt::NoFocus);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    verticalScrollBar()->setStyleSheet(WidgetStyles::thinVerticalScrollBar());
}

/*
 * Gives the wizard table its four headings and spreads the column widths again on each resize.
 */
#include "PointTable.h"

#include <QResizeEvent>

PointTable::PointTable(QWidget *parent)
    : PlanWizardTable({tr("No."), tr("Channel"), tr("Event Type"), tr("Operation")}, parent)
{
    setStyleSheet(QStringLiteral("QTableView::Item{alternate-background-color:#eeeff1;"
                                 "selection-background-color:#228833;}"));
}

void PointTable::resizeEvent(QResizeEvent *event)
{
    const int w = width();   // the table's own width; the viewport reports its resizes here too
    // At a width of 600 the first three columns get 100, 150 and 120 pixels.
    setColumnWidth(0, w / 6);
    setColumnWidth(1, w / 4);
    setColumnWidth(2, w / 5);
    setColumnWidth(3, w / 5);
    PlanWizardTable::resizeEvent(event);
}

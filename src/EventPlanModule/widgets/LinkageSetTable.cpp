/*
 * Styles a four-column table and shares its width among the columns in proportion at each resize.
 */
#include "LinkageSetTable.h"

#include <QResizeEvent>

LinkageSetTable::LinkageSetTable(QWidget *parent)
    : PlanWizardTable({tr("LinkChannel"), tr("Live"), tr("Record"), tr("Operation")}, parent)
{
    // These two headers line up with the left-aligned check boxes in their cells.
    for (int c : {1, 2})
        horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setStyleSheet(QStringLiteral(
        "QTableView{background-color:#ffffff;border-style:solid;border-width:1px;border-color:lightgray;}"
        "QTableView::Item{alternate-background-color:#eeeff1;selection-background-color:#228833;}"));
}

void LinkageSetTable::resizeEvent(QResizeEvent *event)
{
    const int w = width();   // the table's own width; the viewport reports its resizes here too
    const int live = w * 20 / 100;
    setColumnWidth(0, w * 30 / 100);
    setColumnWidth(1, live);
    setColumnWidth(2, live);
    // The last column takes the rounding remainder: 333 pixels split into 99, 66, 66 and 102.
    setColumnWidth(3, w - w * 30 / 100 - 2 * live);
    PlanWizardTable::resizeEvent(event);
}

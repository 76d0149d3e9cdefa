#include "TvWallListTable.h"

TvWallListTable::TvWallListTable(QWidget *parent) : PushTargetTable({tr("TvName"), tr("TimeElaspe")}, parent)
{
    setColumnWidth(0, 150);
    setColumnWidth(1, 150);
    setColumnWidth(2, 130);
    // The wall list's own spelling of the push tables' look.
    setStyleSheet(QStringLiteral("QTableView{ background-color:#ffffff;border:1px solid lightgray; }"
                                 "QTableView::Item{ alternate-background-color:#eeeff1;"
                                 "selection-background-color:#228833; }"));
}

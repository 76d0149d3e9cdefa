#include "TvWallListTable.h"

TvWallListTable::TvWallListTable(QWidget *parent) : PushTargetTable({tr("TvName"), tr("TimeElaspe")}, parent)
{
    setColumnWidth(0, 150);
    setColumnWidth(1, 150);
    setColumnWidth(2, 130);
}

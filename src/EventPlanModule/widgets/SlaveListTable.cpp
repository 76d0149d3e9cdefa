/*
 * Sizes the sub-station table so that its two 170-pixel columns add up to its 340-pixel width.
 */
#include "SlaveListTable.h"

SlaveListTable::SlaveListTable(QWidget *parent) : PushTargetTable({tr("SlaveName")}, parent)
{
    setFixedSize(340, 158);
    setColumnWidth(0, 170);
    setColumnWidth(1, 170);
}

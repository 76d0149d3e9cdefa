#ifndef WNDSPLIT_H
#define WNDSPLIT_H

#include "WndSplitCell.h"

#include <QList>
#include <QMetaType>

// One custom window split (a table_wndsplit row with its cells).
struct WndSplit
{
    int id = 0;
    int pid = 0;   // the split's own number, shared with its cells
    int row = 0;
    int col = 0;
    int count = 0; // windows the split shows
    QList<WndSplitCell> cells;
};

Q_DECLARE_METATYPE(WndSplit)

#endif

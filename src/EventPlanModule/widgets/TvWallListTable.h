#ifndef TVWALLLISTTABLE_H
#define TVWALLLISTTABLE_H

#include "PushTargetTable.h"

// The decoders a source channel is pushed to, each with its dwell time.
class TvWallListTable : public PushTargetTable
{
    Q_OBJECT
public:
    explicit TvWallListTable(QWidget *parent = nullptr);

    bool add(const QString &name, int dwellSeconds, int id)
    {
        return addTarget(id, {name, QString::number(dwellSeconds)}, {dwellSeconds});
    }
    QList<int> dwellTimes() const { return columnData(1); }
};

#endif

#ifndef SLAVELISTTABLE_H
#define SLAVELISTTABLE_H

#include "PushTargetTable.h"

// The sub-stations a source channel is pushed to.
class SlaveListTable : public PushTargetTable
{
    Q_OBJECT
public:
    explicit SlaveListTable(QWidget *parent = nullptr);

    bool add(const QString &name, int id) { return addTarget(id, {name}); }
};

#endif

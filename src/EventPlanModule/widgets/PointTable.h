#ifndef POINTTABLE_H
#define POINTTABLE_H

#include "PlanWizardTable.h"

// The alarm sources chosen for a plan.
class PointTable : public PlanWizardTable
{
    Q_OBJECT
public:
    explicit PointTable(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
};

#endif

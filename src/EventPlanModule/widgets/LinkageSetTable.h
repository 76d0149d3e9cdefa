#ifndef LINKAGESETTABLE_H
#define LINKAGESETTABLE_H

#include "PlanWizardTable.h"

// The channels a fired plan shows live or records.
class LinkageSetTable : public PlanWizardTable
{
    Q_OBJECT
public:
    explicit LinkageSetTable(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
};

#endif

#ifndef PLANWIZARDTABLE_H
#define PLANWIZARDTABLE_H

#include <QTableWidget>

// The look of the event-plan wizard's four-column tables (chosen sources,
// linked channels); their owners fill the rows.
class PlanWizardTable : public QTableWidget
{
    Q_OBJECT
public:
    PlanWizardTable(const QStringList &headers, QWidget *parent = nullptr);
};

#endif

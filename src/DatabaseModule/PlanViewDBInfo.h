#ifndef PLANVIEWDBINFO_H
#define PLANVIEWDBINFO_H

#include <QMetaType>
#include <QString>

// One saved view (a PlanViewTable row).
struct PlanViewDBInfo
{
    int id = -1;
    int planviewId = -1;
    QString name;
    int wndNum = -1;
    int switchFlag = -1; // column "switch": 0 listed in the view tree, 1 hidden
    QString demo;
    int cuspid = 0;
    int tvSN = 0;
};

Q_DECLARE_METATYPE(PlanViewDBInfo)

#endif

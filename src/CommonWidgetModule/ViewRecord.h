#pragma once

#include <QString>

// What the view tree reads of a saved view.
struct ViewRecord
{
    int planviewId = -1;
    QString name;
    int viewSwitch = -1; // 0 listed, 1 unticked by the operator
    int tvSN = 0;        // the TV wall the view belongs to, 0 for none
};

#pragma once

#include <Qt>

// The check-box rules shared by the check-all header and the device tree.
class CheckStateRules
{
public:
    // A click: checked becomes unchecked; unchecked and partly checked become checked.
    static Qt::CheckState toggled(Qt::CheckState state);
    // A parent over its children: none fully checked (or no children) is
    // unchecked, all of them checked, anything between partly checked.
    static Qt::CheckState aggregate(int fullyChecked, int total);
};

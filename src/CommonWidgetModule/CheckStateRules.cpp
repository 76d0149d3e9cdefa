/*
 * Computes check states from its arguments alone, keeping nothing between calls: 2 fully checked
 * of 3 gives partly checked.
 */
#include "CheckStateRules.h"

Qt::CheckState CheckStateRules::toggled(Qt::CheckState state)
{
    return state == Qt::Checked ? Qt::Unchecked : Qt::Checked;
}

Qt::CheckState CheckStateRules::aggregate(int fullyChecked, int total)
{
    if (total <= 0 || fullyChecked <= 0)
        return Qt::Unchecked;
    return fullyChecked >= total ? Qt::Checked : Qt::PartiallyChecked;
}

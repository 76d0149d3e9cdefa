/*
 * Hands out one shared read-only default scheme, built on first use.
 */
#include "TaskPanelScheme.h"

const TaskPanelScheme *TaskPanelScheme::defaultScheme()
{
    static const TaskPanelScheme scheme;
    return &scheme;
}

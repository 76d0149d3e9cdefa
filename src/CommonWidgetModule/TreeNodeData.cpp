/*
 * Must run before a queued connection carries either type, because Qt looks up queued argument
 * types by name.
 */
#include "TreeNodeData.h"

void TreeNodeData::registerMetaTypes()
{
    qRegisterMetaType<TreeNodeData>("TreeNodeData");
    qRegisterMetaType<QList<TreeNodeData>>("QList<TreeNodeData>");
}

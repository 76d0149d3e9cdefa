#ifndef WIZARDCHANNELS_H
#define WIZARDCHANNELS_H

#include "TreeNodeData.h"

#include <QList>

class CSearchTree;

// The channels of the plan pages' trees as keys (device * 10000 + channel
// * 10 + kind) and the other way round.
class WizardChannels
{
public:
    static int keyOf(const TreeNodeData &node);
    // The channel of a key in the device directory; false when it is gone.
    static bool find(int key, TreeNodeData *out);
    // The ticked channels, in tree order.
    static QList<TreeNodeData> checked(const CSearchTree *tree);
    // The ticked channels a key can name, in tree order; the others (numbered
    // 1000 or above) are unticked, quietly, and counted in *leftOut.
    static QList<TreeNodeData> checkedNameable(CSearchTree *tree, int *leftOut);
    static void setChecked(CSearchTree *tree, int key, bool on);
};

#endif

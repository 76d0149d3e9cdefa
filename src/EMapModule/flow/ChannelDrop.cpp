/*
 * Parses the dropped text and returns the first refusal that applies, or Place; text that does not
 * parse keeps the default Malformed.
 */
#include "ChannelDrop.h"

#include "DragText.h"
#include "TreeNodeData.h"

ChannelDrop::Result ChannelDrop::read(const QByteArray &dragText, const ChannelName &directory)
{
    Result r;
    TreeNodeData node;
    if (!DragText::parse(dragText, &node))
        return r;
    r.deviceId = node.deviceId;
    r.channel = node.channel;
    if (node.nodeType == TreeNodeData::Group) {
        r.outcome = Group;
        return r;
    }
    if (node.nodeType != TreeNodeData::VideoChannel) {
        r.outcome = NotAVideoChannel;
        return r;
    }
    // The order matters: calling an empty std::function would throw, so directory is tested before
    // its call.
    if (node.deviceId < 1 || node.channel < 1 || !directory || !directory(node.deviceId, node.channel, &r.name)) {
        r.outcome = UnknownChannel;
        return r;
    }
    r.outcome = Place;
    return r;
}

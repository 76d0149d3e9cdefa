#pragma once

#include "TreeNodeData.h"

#include <QByteArray>

class QMimeData;

// The "Drag-text" format of a device-tree node: 19 decimal digits, group id,
// device id and channel in six digits each, then the node type in one.
class DragText
{
public:
    static const char *mimeType() { return "Drag-text"; }
    enum { Length = 19 };

    // Empty when a field does not fit its digits (negative, or too large):
    // such a node is not dragged rather than sent misread.
    static QByteArray format(const TreeNodeData &node);
    // Accepts exactly 19 decimal digits; name is left empty.
    static bool parse(const QByteArray &text, TreeNodeData *node);
    // Mime data of a drag: the format above plus the shown text; null when
    // the node cannot be written.
    static QMimeData *makeMimeData(const TreeNodeData &node, const QString &shownText);
    // Reads a drop; false when the data carries no valid "Drag-text".
    static bool fromMimeData(const QMimeData *data, TreeNodeData *node);
};

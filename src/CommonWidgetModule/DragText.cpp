/*
 * Turns a tree node into fixed-width digits for a drag and back again on a drop. Dragging goes
 * through makeMimeData and format, dropping through fromMimeData and parse.
 */
#include "DragText.h"

#include "DigitField.h"

#include <QMimeData>

QByteArray DragText::format(const TreeNodeData &node)
{
    QByteArray out;
    // The first field that does not fit ends the chain, and the digits already written are
    // dropped. Group 3, device 12, channel 1, type 1 gives 0000030000120000011.
    if (!DigitField::append(out, node.groupId, 6) || !DigitField::append(out, node.deviceId, 6)
        || !DigitField::append(out, node.channel, 6) || !DigitField::append(out, node.nodeType, 1))
        return QByteArray();
    return out;
}

bool DragText::parse(const QByteArray &text, TreeNodeData *node)
{
    // Both checks must come before the reads, because DigitField::read tests no characters. A null
    // node only validates the text.
    if (text.size() != Length || !DigitField::allDigits(text))
        return false;
    if (node) {
        *node = TreeNodeData();
        node->groupId = DigitField::read(text, 0, 6);
        node->deviceId = DigitField::read(text, 6, 6);
        node->channel = DigitField::read(text, 12, 6);
        node->nodeType = DigitField::read(text, 18, 1);
    }
    return true;
}

QMimeData *DragText::makeMimeData(const TreeNodeData &node, const QString &shownText)
{
    const QByteArray text = format(node);
    if (text.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(mimeType()), text);
    data->setText(shownText);
    return data;
}

bool DragText::fromMimeData(const QMimeData *data, TreeNodeData *node)
{
    if (!data || !data->hasFormat(QString::fromLatin1(mimeType())))
        return false;
    return parse(data->data(QString::fromLatin1(mimeType())), node);
}

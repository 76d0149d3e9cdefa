/*
 * Turns the fixed-size character fields of the reply records into Qt strings.
 */
#include "DecoderReplyBuffers.h"

#include "Utf8Text.h"

QString DecoderNodeRecord::nodeIdText() const
{
    return Utf8Text::read(nodeId);
}

QString DecoderNodeRecord::addressText() const
{
    return Utf8Text::read(address);
}

QByteArray DecoderOutputEntry::outputIdText() const
{
    // An id that fills all 48 bytes has no closing zero; the bound ends the read there.
    return QByteArray(outputId, int(qstrnlen(outputId, sizeof outputId)));
}

QString DecoderOutputEntry::nameText() const
{
    return Utf8Text::read(name);
}

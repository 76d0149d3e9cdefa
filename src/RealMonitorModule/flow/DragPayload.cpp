/*
 * Splits fixed-width digits into four numbers; checking every character first keeps signs and
 * spaces, which toInt would accept, out of the fields.
 */
#include "DragPayload.h"

DragPayload DragPayload::parse(const QString &text)
{
    DragPayload p;
    if (text.size() != 19)
        return p;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return p;
    }
    p.group = text.mid(0, 6).toInt();
    p.device = text.mid(6, 6).toInt();
    p.channel = text.mid(12, 6).toInt();
    p.kind = text.mid(18, 1).toInt();
    p.valid = true;
    return p;
}

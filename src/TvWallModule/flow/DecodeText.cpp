/*
 * Writes and strictly reads back the drag text of a decoder or output. The three builders share
 * compose(), and parse() fills its result only after all checks have passed.
 */
#include "DecodeText.h"

namespace {

bool allDigits(const QByteArray &s)
{
    if (s.isEmpty())
        return false;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

} // namespace

QByteArray DecodeText::compose(int deviceId, const QByteArray &middle, Kind kind)
{
    // Id 42, middle "Hall" and kind 0 give "000042_Hall_0". Padding never shortens a longer id.
    QByteArray text = QByteArray::number(deviceId).rightJustified(6, '0') + '_' + middle + '_'
                      + QByteArray::number(int(kind));
    return text.left(MaxBytes);
}

QByteArray DecodeText::decoder(int deviceId, const QByteArray &name)
{
    return compose(deviceId, name, DecoderItem);
}

QByteArray DecodeText::namedOutput(int deviceId, const QByteArray &outputId)
{
    return compose(deviceId, outputId, NamedOutput);
}

QByteArray DecodeText::numberedOutput(int deviceId, int number)
{
    return compose(deviceId, QByteArray::number(number).rightJustified(6, '0'), NumberedOutput);
}

bool DecodeText::parse(const QByteArray &text, Parsed *out)
{
    const int first = text.indexOf('_');
    const int last = text.lastIndexOf('_');
    // A missing underscore gives -1 and an empty id gives 0; a single underscore makes both
    // positions equal. Using the outermost two lets a name contain underscores.
    if (first <= 0 || last <= first || text.size() > MaxBytes)
        return false;
    const QByteArray id = text.left(first);
    const QByteArray kind = text.mid(last + 1);
    // Nine digits reach at most 999999999, which fits an int, so toInt() cannot overflow.
    if (!allDigits(id) || id.size() > 9 || kind.size() != 1)
        return false;
    Parsed p;
    p.deviceId = id.toInt();
    p.middle = text.mid(first + 1, last - first - 1);
    if (p.deviceId <= 0)
        return false;
    switch (kind.at(0)) {
    case '0':
        p.kind = DecoderItem;
        break;
    case '1':
        p.kind = NamedOutput;
        if (p.middle.isEmpty() || p.middle.size() > MaxOutputIdBytes)
            return false;
        break;
    case '2':
        p.kind = NumberedOutput;
        if (p.middle.size() != 6 || !allDigits(p.middle))
            return false;
        // "000003" becomes 3, while "000000" is refused because outputs count from 1.
        p.outputNumber = p.middle.toInt();
        if (p.outputNumber < 1)
            return false;
        break;
    default:
        return false;
    }
    *out = p;
    return true;
}

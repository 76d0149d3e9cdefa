/*
 * Trims the text, takes one to four plain digits and then checks the range, so 0020 gives 20 while
 * +5 and 3601 give -1.
 */
#include "PushTargetRules.h"

#include <QRegularExpression>

int PushTargetRules::dwellSeconds(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    const QString t = text.trimmed();
    if (!digits.match(t).hasMatch())
        return -1;
    const int v = t.toInt();
    return v >= DwellMin && v <= DwellMax ? v : -1;
}

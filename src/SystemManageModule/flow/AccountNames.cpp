/*
 * Tests a name against a fixed set: "ops@east" is refused, "ops-east" and empty text pass.
 */
#include "AccountNames.h"

bool AccountNames::hasSpecialCharacters(const QString &text)
{
    static const QString special = QStringLiteral("':;\"\\/*?<>|!@#$%^&()");
    for (const QChar c : text) {
        if (special.contains(c))
            return true;
    }
    return false;
}

#ifndef RECORDTEXT_H
#define RECORDTEXT_H

#include "Utf8Text.h"

#include <QString>
#include <cstddef>

// Texts of fixed record fields as statement values.
class RecordText
{
public:
    // The field's text, never a null string (which would bind as NULL).
    template <std::size_t N>
    static QString of(const char (&field)[N])
    {
        const QString s = Utf8Text::read(field, N);
        return s.isNull() ? QStringLiteral("") : s;
    }
    // A filter's text field takes part when it is not empty.
    template <std::size_t N>
    static bool isSet(const char (&field)[N]) { return field[0] != '\0'; }
    // Columns declared "not null" take an empty text for a null one.
    static QString notNull(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }
};

#endif

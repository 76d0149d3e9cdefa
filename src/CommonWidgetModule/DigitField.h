#pragma once

#include <QByteArray>

// Fixed-width, zero-padded decimal fields of the drag formats.
class DigitField
{
public:
    // Appends value in exactly width digits; false when it does not fit.
    static bool append(QByteArray &out, int value, int width);
    static bool allDigits(const QByteArray &text);
    // Reads width digits at pos; the caller has checked they are digits.
    static int read(const QByteArray &text, int pos, int width);
};

/*
 * Writes and reads zero-padded decimal fields; value 42 in width 6 becomes 000042.
 */
#include "DigitField.h"

bool DigitField::append(QByteArray &out, int value, int width)
{
    // Nine digits is the widest field whose limit, 1000000000, still fits a 32-bit int.
    if (value < 0 || width <= 0 || width > 9)
        return false;
    int limit = 1;
    for (int i = 0; i < width; ++i)
        limit *= 10;
    if (value >= limit)
        return false;
    out += QByteArray::number(value).rightJustified(width, '0');
    return true;
}

bool DigitField::allDigits(const QByteArray &text)
{
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Stops early at the end of the text.
int DigitField::read(const QByteArray &text, int pos, int width)
{
    int value = 0;
    for (int i = pos; i < pos + width && i < text.size(); ++i)
        value = value * 10 + (text.at(i) - '0');
    return value;
}

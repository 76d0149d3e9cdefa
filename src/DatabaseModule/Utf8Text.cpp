#include "Utf8Text.h"

#include <cstring>

QByteArray Utf8Text::cut(const QByteArray &utf8, std::size_t maxBytes)
{
    if (static_cast<std::size_t>(utf8.size()) <= maxBytes)
        return utf8;
    std::size_t end = maxBytes;
    // Step back over continuation bytes to the lead byte of the last character.
    std::size_t lead = end;
    while (lead > 0 && (static_cast<unsigned char>(utf8.at(int(lead))) & 0xC0) == 0x80)
        --lead;
    // The byte at 'end' starts the first character that does not fit when it is
    // not a continuation byte; otherwise the character at 'lead' is split.
    if ((static_cast<unsigned char>(utf8.at(int(end))) & 0xC0) == 0x80)
        end = lead;
    return utf8.left(int(end));
}

std::size_t Utf8Text::copy(char *dst, std::size_t capacity, const QByteArray &utf8)
{
    if (!dst || capacity == 0)
        return 0;
    const QByteArray part = cut(utf8, capacity - 1);
    const std::size_t n = static_cast<std::size_t>(part.size());
    std::memcpy(dst, part.constData(), n);
    std::memset(dst + n, 0, capacity - n);
    return n;
}

std::size_t Utf8Text::copy(char *dst, std::size_t capacity, const QString &text)
{
    return copy(dst, capacity, text.toUtf8());
}

std::size_t Utf8Text::copy(char *dst, std::size_t capacity, const char *utf8)
{
    return copy(dst, capacity, QByteArray(utf8 ? utf8 : ""));
}

QString Utf8Text::read(const char *src, std::size_t capacity)
{
    if (!src)
        return QString();
    std::size_t n = 0;
    while (n < capacity && src[n] != '\0')
        ++n;
    return QString::fromUtf8(src, int(n));
}

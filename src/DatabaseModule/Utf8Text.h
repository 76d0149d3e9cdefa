#ifndef UTF8TEXT_H
#define UTF8TEXT_H

#include <QByteArray>
#include <QString>
#include <cstddef>

// UTF-8 texts of the fixed-size record fields: copies are cut at the byte
// bound of the field without splitting a character, and always terminated.
class Utf8Text
{
public:
    // Copies text into dst (capacity bytes, terminator included). Returns the
    // number of bytes written before the terminator.
    static std::size_t copy(char *dst, std::size_t capacity, const QString &text);
    static std::size_t copy(char *dst, std::size_t capacity, const QByteArray &utf8);
    static std::size_t copy(char *dst, std::size_t capacity, const char *utf8);

    // The longest prefix of utf8 no longer than maxBytes that ends on a
    // character boundary.
    static QByteArray cut(const QByteArray &utf8, std::size_t maxBytes);

    // Reads a field that may lack its terminator (at most capacity bytes).
    static QString read(const char *src, std::size_t capacity);

    template <std::size_t N>
    static std::size_t copy(char (&dst)[N], const QString &text) { return copy(dst, N, text); }
    template <std::size_t N>
    static std::size_t copy(char (&dst)[N], const QByteArray &utf8) { return copy(dst, N, utf8); }
    template <std::size_t N>
    static QString read(const char (&src)[N]) { return read(src, N); }
};

#endif

// Moving values between records and notices: texts end at their first zero
// byte and never run past their field; numbers are taken as they are, and
// sums that would not fit an int are refused.
#pragma once

#include <QString>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

class AnswerFields
{
public:
    template <size_t N>
    static QString text(const char (&field)[N])
    {
        return QString::fromUtf8(field, int(strnlen(field, N)));
    }

    // value + 1 (results made 1-based, channels counted from 1); 0 when the
    // sum does not fit, which no answer means.
    static int plusOne(int value) { return value == INT_MAX ? 0 : value + 1; }

    // value - 1 (channels the caller counts from 1 made 0-based); INT_MIN
    // stays the invalid value it was instead of wrapping round.
    static int minusOne(int value) { return value == INT_MIN ? INT_MIN : value - 1; }

    // The low 32 bits of a 64-bit field (counts and sizes some answers carry).
    static int low32(int64_t wide) { return int(uint32_t(uint64_t(wide))); }

    static int readInt(const void *block, size_t offset)
    {
        int v = 0;
        std::memcpy(&v, static_cast<const unsigned char *>(block) + offset, sizeof v);
        return v;
    }

    static void writeInt(void *block, size_t offset, int v)
    {
        std::memcpy(static_cast<unsigned char *>(block) + offset, &v, sizeof v);
    }

    // Adds one to the int at offset, leaving INT_MAX as it is.
    static void incrementInt(void *block, size_t offset)
    {
        const int v = readInt(block, offset);
        if (v != INT_MAX)
            writeInt(block, offset, v + 1);
    }

    // count × size when count is 1 to maxCount, else 0: the bytes of a copy
    // whose count comes from the back end.
    static size_t boundedBytes(int count, int maxCount, size_t size)
    {
        if (count <= 0 || count > maxCount)
            return 0;
        return size_t(count) * size;
    }
};

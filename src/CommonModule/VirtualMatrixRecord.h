// The virtual matrix of a master decoder (544,772 bytes): the wall's virtual
// screens, where each lies on the wall, and which decoder outputs cover which
// part of it. Sent with request 1010, asked for with 1011 (into a zeroed
// buffer of this layout). Positions in 1/8192 of the wall's width (x) and
// height (y). Packed little-endian, zero-filled before it is written.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the virtual matrix is little-endian");

#pragma pack(push, 1)

struct VirtualMatrixRecord
{
    // One decoder output placed on a virtual screen (128 bytes).
    struct OutputSlot
    {
        char outputId[48];  // the binding's decodeid
        int32_t x1;
        int32_t y1;
        int32_t x2;
        int32_t y2;
        char reserved[64];
    };

    // One virtual screen (17,016 bytes).
    struct Entry
    {
        enum { MaxSlots = 129 };

        char screenId[48];
        char name[128];
        int32_t left;
        int32_t top;
        int32_t right;
        int32_t bottom;
        char reserved[308];
        int32_t slotCount;
        OutputSlot outputs[MaxSlots];

        int usedSlots() const { return qBound(0, int(slotCount), int(MaxSlots)); }
        QByteArray screenIdText() const { return QByteArray(screenId, int(qstrnlen(screenId, sizeof screenId))); }
        // Appends a slot; false (nothing written) when the entry is full.
        bool appendSlot(const QByteArray &outputId, int x1, int y1, int x2, int y2);
    };

    enum { MaxEntries = 32, Units = 8192 };

    char wallName[128];
    char reserved[128];
    int32_t entryCount;
    Entry entries[MaxEntries];

    int usedEntries() const { return qBound(0, int(entryCount), int(MaxEntries)); }
    // Appends an entry (texts cut to their fields without splitting a
    // character); null when the record is full.
    Entry *appendEntry(const QByteArray &screenId, const QString &name, int left, int top, int right, int bottom);
    // The used entry with that screen id; null when none.
    const Entry *findEntry(const QByteArray &screenId) const;

    // The rectangle of the screen at (row, col) of a rows x cols wall, in
    // wall units, computed in single precision and truncated.
    static void cellRect(int row, int col, int rows, int cols, int *x1, int *y1, int *x2, int *y2);
    // The same for a block of rowSpan x colSpan screens from (row, col).
    static void blockRect(int row, int col, int rowSpan, int colSpan, int rows, int cols, int *x1, int *y1, int *x2,
                          int *y2);
};

#pragma pack(pop)

static_assert(sizeof(VirtualMatrixRecord::OutputSlot) == 128, "matrix slot");
static_assert(offsetof(VirtualMatrixRecord::OutputSlot, x1) == 48, "matrix slot");
static_assert(offsetof(VirtualMatrixRecord::OutputSlot, reserved) == 64, "matrix slot");
static_assert(sizeof(VirtualMatrixRecord::Entry) == 17016, "matrix entry");
static_assert(offsetof(VirtualMatrixRecord::Entry, name) == 48, "matrix entry");
static_assert(offsetof(VirtualMatrixRecord::Entry, left) == 176, "matrix entry");
static_assert(offsetof(VirtualMatrixRecord::Entry, reserved) == 192, "matrix entry");
static_assert(offsetof(VirtualMatrixRecord::Entry, slotCount) == 500, "matrix entry");
static_assert(offsetof(VirtualMatrixRecord::Entry, outputs) == 504, "matrix entry");
static_assert(sizeof(VirtualMatrixRecord) == 544772, "virtual matrix");
static_assert(offsetof(VirtualMatrixRecord, entryCount) == 256, "virtual matrix");
static_assert(offsetof(VirtualMatrixRecord, entries) == 260, "virtual matrix");

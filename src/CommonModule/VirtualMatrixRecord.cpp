/*
 * Fills and searches a fixed-size record of screen entries, each with its own output slots, and
 * computes cell rectangles as shares of Units. Appending writes at the current count and raises it
 * last; a full array refuses and changes nothing.
 */
#include "VirtualMatrixRecord.h"

#include "Utf8Text.h"

#include <cstring>

bool VirtualMatrixRecord::Entry::appendSlot(const QByteArray &outputId, int x1, int y1, int x2, int y2)
{
    const int n = usedSlots();
    if (n >= MaxSlots)
        return false;
    OutputSlot &s = outputs[n];
    std::memset(&s, 0, sizeof s);
    Utf8Text::copy(s.outputId, outputId);
    s.x1 = x1;
    s.y1 = y1;
    s.x2 = x2;
    s.y2 = y2;
    slotCount = n + 1;
    return true;
}

// The returned pointer refers into this record's own array. A screenId already present is not
// refused; findEntry then returns the earlier entry.
VirtualMatrixRecord::Entry *VirtualMatrixRecord::appendEntry(const QByteArray &screenId, const QString &name,
                                                             int left, int top, int right, int bottom)
{
    const int n = usedEntries();
    if (n >= MaxEntries)
        return nullptr;
    Entry &e = entries[n];
    std::memset(&e, 0, sizeof e);
    Utf8Text::copy(e.screenId, screenId);
    Utf8Text::copy(e.name, name);
    e.left = left;
    e.top = top;
    e.right = right;
    e.bottom = bottom;
    entryCount = n + 1;
    return &e;
}

const VirtualMatrixRecord::Entry *VirtualMatrixRecord::findEntry(const QByteArray &screenId) const
{
    for (int i = 0; i < usedEntries(); ++i) {
        if (entries[i].screenIdText() == screenId)
            return &entries[i];
    }
    return nullptr;
}

void VirtualMatrixRecord::cellRect(int row, int col, int rows, int cols, int *x1, int *y1, int *x2, int *y2)
{
    blockRect(row, col, 1, 1, rows, cols, x1, y1, x2, y2);
}

// Each edge is a share of Units cut to a whole number: over 4 columns, column 1 with span 2 runs
// from one quarter to three quarters. A right edge uses the same formula as the next block's left
// edge, so neighbours meet without a gap.
void VirtualMatrixRecord::blockRect(int row, int col, int rowSpan, int colSpan, int rows, int cols, int *x1, int *y1,
                                    int *x2, int *y2)
{
    if (rows < 1 || cols < 1) {
        *x1 = *y1 = *x2 = *y2 = 0;
        return;
    }
    const float units = float(Units);
    *x1 = int(float(col) / float(cols) * units);
    *y1 = int(float(row) / float(rows) * units);
    *x2 = int(float(col + colSpan) / float(cols) * units);
    *y2 = int(float(row + rowSpan) / float(rows) * units);
}

/*
 * Compares the stored virtual screens and their bound outputs with the matrices of a master
 * decoder. For each stored screen it counts the matrix entries with the same id and edges, then
 * looks up the outputs bound to that screen and tests their position. One output out of bounds
 * settles the verdict at once; otherwise the count decides at the end.
 */
#include "TvWallStructureCheck.h"

#include <cstring>

namespace {

bool sameText(const char *a, size_t aSize, const char *b, size_t bSize)
{
    // Stops at a terminator or at the size of the shorter field, so fields filled to the last byte
    // are not read past their end.
    return qstrncmp(a, b, uint(qMin(aSize, bSize))) == 0;
}

bool sameEdges(const VirtualMatrixRecord::Entry &e, const VirtualScreenRecord &v)
{
    return e.left == v.left && e.top == v.top && e.right == v.right && e.bottom == v.bottom;
}

} // namespace

TvWallStructureCheck::Verdict TvWallStructureCheck::verdict(const QList<const VirtualMatrixRecord *> &matrices,
                                                            const QList<VirtualScreenRecord> &stored,
                                                            const QList<DecodingRecord> &decodings)
{
    if (matrices.isEmpty())
        return Unknown;
    int sameScreens = 0;
    bool inside = false;
    for (const VirtualScreenRecord &v : stored) {
        for (const VirtualMatrixRecord *m : matrices) {
            // The test of m skips null matrices in the list.
            for (int i = 0; m && i < m->usedEntries(); ++i) {
                const VirtualMatrixRecord::Entry &e = m->entries[i];
                if (sameText(e.screenId, sizeof e.screenId, v.screenID, sizeof v.screenID) && sameEdges(e, v))
                    ++sameScreens;
            }
        }
        for (const DecodingRecord &d : decodings) {
            if (!sameText(d.screenID, sizeof d.screenID, v.screenID, sizeof v.screenID))
                continue;
            for (const VirtualMatrixRecord *m : matrices) {
                const VirtualMatrixRecord::Entry *e = m ? m->findEntry(QByteArray(v.screenID, int(qstrnlen(v.screenID, sizeof v.screenID)))) : nullptr;
                if (!e)
                    continue;
                for (int s = 0; s < e->usedSlots(); ++s) {
                    const VirtualMatrixRecord::OutputSlot &slot = e->outputs[s];
                    if (!sameText(slot.outputId, sizeof slot.outputId, d.decodeid, sizeof d.decodeid))
                        continue;
                    // An output partly outside its virtual screen ends the check.
                    if (slot.x1 < v.left || slot.y1 < v.top || slot.x2 > v.right || slot.y2 > v.bottom)
                        return Differs;
                    inside = true;
                    // Ends only the slot loop; the same output is still looked up in the other
                    // matrices.
                    break;
                }
            }
        }
    }
    // At least one output must have been found inside, so a wall without bound outputs differs as
    // well. With two stored screens of which one has moved, the count is 1 against 2 and the
    // result is Differs.
    return inside && sameScreens == stored.size() ? Matches : Differs;
}

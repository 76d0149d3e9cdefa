#pragma once

#include "TvWallRecords.h"
#include "VirtualMatrixRecord.h"

#include <QList>

// Whether the virtual matrix a master decoder holds still matches the wall
// as stored: every stored virtual screen is in the matrix with the same
// edges, and every bound output lies inside its virtual screen. A wall
// without virtual screens does not match. Without the master's matrix
// (offline, or its answer still due) nothing can be said: that is no
// mismatch.
class TvWallStructureCheck
{
public:
    enum Verdict { Matches, Differs, Unknown };

    static Verdict verdict(const QList<const VirtualMatrixRecord *> &matrices, const QList<VirtualScreenRecord> &stored,
                           const QList<DecodingRecord> &decodings);
};

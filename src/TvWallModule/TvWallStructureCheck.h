#pragma once

#include "TvWallRecords.h"
#include "VirtualMatrixRecord.h"

#include <QList>

// Whether the virtual matrix a master decoder holds still matches the wall
// as stored: every stored virtual screen is in the matrix with the same
// edges, and every bound output lies inside its virtual screen. A missing
// matrix or a wall without virtual screens does not match.
class TvWallStructureCheck
{
public:
    static bool matches(const QList<const VirtualMatrixRecord *> &matrices, const QList<VirtualScreenRecord> &stored,
                        const QList<DecodingRecord> &decodings);
};

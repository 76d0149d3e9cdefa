#pragma once

#include "DeviceDBInfo.h"
#include "TvWallRecords.h"

#include <QByteArray>

class TvWallManage;

// Whether a "Decode-text" dropped on a screen cell binds that output to the
// cell, checked against the wall under edit; the cell widget only shows the
// outcome.
class WallDropRule
{
public:
    enum Outcome { Bound, InvalidOperator, DifferentMaster, RepeatBind };

    struct Cell
    {
        int wallId = -1;
        int screen = 0; // counted from 1
        int row = 0;
        int col = 0;
    };

    struct Result
    {
        Outcome outcome = InvalidOperator;
        DecodingRecord binding;
        DeviceDBInfo decoder;
    };

    // hasText: the drop carries the "Decode-text" format at all. decoder:
    // the record of the id the text names (cleared when unknown). On Bound
    // the edit state holds the binding, and for a decoder of this
    // installation (id below the sub-station range) the edit family flag and
    // master follow its family.
    static Result drop(TvWallManage *store, bool hasText, const QByteArray &text, const Cell &cell,
                       const DeviceDBInfo &decoder);
};

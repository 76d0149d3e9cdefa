#pragma once

#include "TvWallRecords.h"

#include <QList>
#include <QString>

#include <memory>

class TvWallManage;
class WallFinishPort;
struct VirtualMatrixRecord;

// Finishing the wizard: every check first, then the wall with its grid
// cells in one transaction, and only after that the task plans of a changed
// layout go and the matrix is sent. A refusal or a failed save leaves the
// stored wall, its cells, its task plans and the decoder as they were.
class WallFinish
{
public:
    enum Outcome { Finished, NameEmpty, TextTooLong, NameUsed, WallTooLarge, SaveFailed };
    enum { MaxTextBytes = 254 };

    struct Input
    {
        QString name;
        QString note;
        bool active = true;
        int rows = 1;
        int cols = 1;
        bool layoutChanged = false;
        QList<GridItemRecord> cells; // the committed grid (empty for a KQ_DCM_5514 wall)
    };

    static Outcome finish(TvWallManage *store, WallFinishPort &port, const Input &input);

    // The virtual matrix of a wall: one entry per virtual screen, holding
    // every binding with that screen id at its cell's place. Null when the
    // wall does not fit the record.
    static std::unique_ptr<VirtualMatrixRecord> buildMatrix(const TvWallRecord &wall,
                                                            const QList<VirtualScreenRecord> &screens,
                                                            const QList<DecodingRecord> &decodings);
};

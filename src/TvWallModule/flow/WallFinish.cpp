/*
 * Checks the wizard's input, saves the edited wall and then brings task plans, decoder and pages
 * into line with it. finish puts the grid into the edit state before it reads the wall back,
 * because buildMatrix places cells by the wall's row and col. The port is called only after a
 * successful save.
 */
#include "WallFinish.h"

#include "TvWallManage.h"
#include "Utf8Text.h"
#include "VirtualMatrixRecord.h"
#include "WallFinishPort.h"

#include <cstring>

std::unique_ptr<VirtualMatrixRecord> WallFinish::buildMatrix(const TvWallRecord &wall,
                                                             const QList<VirtualScreenRecord> &screens,
                                                             const QList<DecodingRecord> &decodings)
{
    if (screens.size() > VirtualMatrixRecord::MaxEntries)
        return nullptr;
    std::unique_ptr<VirtualMatrixRecord> m(new VirtualMatrixRecord);
    // Zeroed first, so entries and slots that stay unfilled read as zero.
    std::memset(m.get(), 0, sizeof *m);
    // qstrnlen stops at the array's end, so a name that fills it without a terminating zero is
    // read no further.
    Utf8Text::copy(m->wallName, QByteArray(wall.name, int(qstrnlen(wall.name, sizeof wall.name))));
    for (const VirtualScreenRecord &s : screens) {
        const QByteArray id(s.screenID, int(qstrnlen(s.screenID, sizeof s.screenID)));
        VirtualMatrixRecord::Entry *e =
            m->appendEntry(id, Utf8Text::read(s.name), s.left, s.top, s.right, s.bottom);
        for (const DecodingRecord &d : decodings) {
            if (QByteArray(d.screenID, int(qstrnlen(d.screenID, sizeof d.screenID))) != id)
                continue;
            int x1, y1, x2, y2;
            VirtualMatrixRecord::cellRect(d.row, d.col, wall.row, wall.col, &x1, &y1, &x2, &y2);
            // One binding that finds no room voids the whole matrix; finish then reports
            // WallTooLarge.
            if (!e->appendSlot(QByteArray(d.decodeid, int(qstrnlen(d.decodeid, sizeof d.decodeid))), x1, y1, x2, y2))
                return nullptr;
        }
    }
    return m;
}

WallFinish::Outcome WallFinish::finish(TvWallManage *store, WallFinishPort &port, const Input &input)
{
    if (input.name.isEmpty())
        return NameEmpty;
    // The limit counts UTF-8 bytes, not characters: 84 three-byte characters take 252 and pass, 85
    // take 255 and are refused.
    if (input.name.toUtf8().size() > MaxTextBytes || input.note.toUtf8().size() > MaxTextBytes)
        return TextTooLong;
    // The screen count is the wall's size: the TV-wall page lists walls by it.
    store->setEditGrid(input.rows * input.cols, input.rows, input.cols);
    TvWallRecord wall;
    store->getEditTvWall(wall);
    const int mode = store->editMode();
    if ((mode == TvWallManage::EditNewWall || mode == TvWallManage::EditStoredWall)
        && store->isTvWallNameUsed(input.name, wall.id))
        return NameUsed;

    const bool sendsMatrix = store->editFamilyFlag() == 0;
    // The matrix is built before anything is written, so a wall the record
    // cannot hold is refused with everything as it was.
    std::unique_ptr<VirtualMatrixRecord> matrix;
    if (sendsMatrix) {
        QList<VirtualScreenRecord> screens;
        QList<DecodingRecord> decodings;
        store->getEditVirtualScreens(screens);
        store->getEditDecodings(decodings);
        // The store gets the new name only further down, so the copy used for the matrix is given
        // it here.
        Utf8Text::copy(wall.name, input.name);
        matrix = buildMatrix(wall, screens, decodings);
        if (!matrix)
            return WallTooLarge;
    }

    store->setEditActive(input.active);
    store->setEditNameNote(input.name, input.note);
    const int master = wall.master;
    const int wallId = mode == TvWallManage::EditNewWall ? store->maxTvWallId() + 1 : wall.id;
    if (store->saveEditTvWall(&input.cells) != 0)
        return SaveFailed;

    if (mode == TvWallManage::EditStoredWall && input.layoutChanged) {
        // The plans go before reloadViews, so the caches are read again without them.
        TaskPlanRecord filter;
        filter.tvSN = wallId;
        store->deleteTaskPlans(filter);
        port.reloadViews();
        port.clearPushTasks();
    }
    if (matrix)
        port.sendMatrix(master, std::move(matrix));
    // The edit is closed before wallsChanged, so pages that reload find no wall under edit.
    store->setEditMode(TvWallManage::EditNone);
    store->setEditFamilyFlag(0);
    port.wallsChanged();
    return Finished;
}

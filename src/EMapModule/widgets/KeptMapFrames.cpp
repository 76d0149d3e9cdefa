/*
 * Keeps one drawn frame per map, newest first, with the look it was drawn from; frame() hands it
 * back only while lookOfNow reproduces that look byte for byte, and otherwise returns a null
 * image.
 */
#include "KeptMapFrames.h"

#include <cstring>

void KeptMapFrames::keep(int mapId, const LookOfNow &lookOfNow, const QImage &drawn, const QRect &part)
{
    Kept kept{mapId, FrameLook(), QImage()};
    lookOfNow(kept.look);
    for (int i = 0; i < m_kept.size(); ++i) {
        if (m_kept.at(i).mapId == mapId) {
            // The old entry leaves the list, but its image is written over again if size and
            // format still match.
            kept.frame = m_kept.takeAt(i).frame;
            break;
        }
    }
    if (kept.frame.size() != part.size() || kept.frame.format() != drawn.format())
        kept.frame = QImage(part.size(), drawn.format());
    const int lineBytes = part.width() * drawn.depth() / 8;
    // Bytes to skip in each line: x 10 at 32 bits per pixel gives 40.
    const int left = part.x() * drawn.depth() / 8;
    for (int y = 0; y < part.height(); ++y)
        std::memcpy(kept.frame.scanLine(y), drawn.constScanLine(part.y() + y) + left, size_t(lineBytes));
    kept.frame.setDevicePixelRatio(drawn.devicePixelRatioF());
    m_kept.prepend(kept);
    // Drops the map kept longest ago; frame() does not renew an entry's place.
    while (m_kept.size() > MapsKept)
        m_kept.removeLast();
}

void KeptMapFrames::forget(int mapId)
{
    for (int i = 0; i < m_kept.size(); ++i) {
        if (m_kept.at(i).mapId == mapId) {
            m_kept.removeAt(i);
            return;
        }
    }
}

QImage KeptMapFrames::frame(int mapId, const LookOfNow &lookOfNow) const
{
    for (const Kept &kept : m_kept) {
        if (kept.mapId != mapId)
            continue;
        FrameLook now = FrameLook::checking(kept.look);
        lookOfNow(now);
        return now.isKept() ? kept.frame : QImage();
    }
    return QImage();
}

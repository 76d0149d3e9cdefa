#ifndef KEPTMAPFRAMES_H
#define KEPTMAPFRAMES_H

#include "FrameLook.h"

#include <QImage>
#include <QList>

#include <functional>

// The last whole frame drawn of each of the few maps shown last, with the
// look it was drawn from: a map shown again as it was is painted from it
// instead of drawing each of its thousands of icons again.
class KeptMapFrames
{
public:
    // Maps of fewer items draw in a few milliseconds: their frames are not
    // worth the memory.
    enum { MapsKept = 3, FromItems = 500 };

    // Adds what a frame of the map shown now is drawn from.
    using LookOfNow = std::function<void(FrameLook &look)>;

    // Keeps that part of the picture as the map's frame, with the look of
    // now, in place of the one kept before (into its memory when the sizes
    // agree: new memory is slow to touch); the map kept longest ago goes
    // when more would be kept.
    void keep(int mapId, const LookOfNow &lookOfNow, const QImage &drawn, const QRect &part);
    // The map's frame when it was drawn from exactly the look of now; null
    // otherwise.
    QImage frame(int mapId, const LookOfNow &lookOfNow) const;
    void forget(int mapId);
    int count() const { return m_kept.size(); }

private:
    struct Kept
    {
        int mapId;
        FrameLook look;
        QImage frame;
    };
    QList<Kept> m_kept;  // the last kept first
};

#endif

#ifndef FRAMELOOK_H
#define FRAMELOOK_H

#include <QByteArray>
#include <QPixmap>
#include <QString>

#include <type_traits>

class QGraphicsItem;

// All that a frame of the map view is drawn from, as bytes: two frames of
// equal looks have the same pixels. The view adds its transform, size and
// palette; each item its place, extent, stacking and selection, and what its
// own drawing depends on. Kept pictures count by their cache key: a picture
// made anew counts as another even when its pixels are the same.
// A look made to check a kept one keeps no bytes: it only compares what is
// added with the kept look as it goes.
class FrameLook
{
public:
    FrameLook() = default;
    static FrameLook checking(const FrameLook &kept);

    template <class Plain>
    void add(const Plain &value)
    {
        static_assert(std::is_arithmetic<Plain>::value || std::is_enum<Plain>::value, "numbers only: no padding");
        addBytes(&value, int(sizeof value));
    }
    void add(const QString &text);
    void add(const QPixmap &picture) { add(picture.cacheKey()); }
    // What every item's drawing depends on: its kind, place, extent, turn,
    // scale, stacking, opacity, visibility and selection.
    void addItem(const QGraphicsItem *item);

    // Checking: something added differs from the kept look (adding more
    // changes nothing then).
    bool differs() const { return m_differs; }
    // Checking: everything added so far is the kept look, whole.
    bool isKept() const { return m_kept && !m_differs && m_at == m_kept->size(); }

private:
    void addBytes(const void *bytes, int size);

    QByteArray m_bytes;
    const QByteArray *m_kept = nullptr;  // checking against it
    int m_at = 0;                        // bytes of it checked
    bool m_differs = false;
};

#endif

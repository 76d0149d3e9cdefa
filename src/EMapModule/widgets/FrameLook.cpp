/*
 * Records a look by appending each value's bytes, or checks one by comparing them at a running
 * position in the kept bytes, so both passes must add values in the same order.
 */
#include "FrameLook.h"

#include <QGraphicsItem>

#include <cstring>

FrameLook FrameLook::checking(const FrameLook &kept)
{
    FrameLook look;
    // Only a pointer is held: kept must outlive the returned look.
    look.m_kept = &kept.m_bytes;
    return look;
}

void FrameLook::addBytes(const void *bytes, int size)
{
    if (!m_kept) {
        m_bytes.append(static_cast<const char *>(bytes), size);
        return;
    }
    if (m_differs)
        return;
    // The length test keeps memcmp inside the kept bytes: with 10 kept and 8 checked, 4 more make
    // 12 and differ.
    m_differs = m_at + size > m_kept->size() || std::memcmp(m_kept->constData() + m_at, bytes, size_t(size)) != 0;
    m_at += size;
}

void FrameLook::add(const QString &text)
{
    // The length goes first so that "ab", "c" and "a", "bc" give different bytes.
    add(text.size());
    addBytes(text.constData(), text.size() * int(sizeof(QChar)));
}

void FrameLook::addItem(const QGraphicsItem *item)
{
    add(item->type());
    const QPointF at = item->pos();
    const QRectF extent = item->boundingRect();
    for (const qreal v : {at.x(), at.y(), extent.x(), extent.y(), extent.width(), extent.height(), item->zValue(),
                          item->rotation(), item->scale(), item->opacity()})
        add(v);
    add(item->transform().isIdentity());
    add(item->isVisible());
    add(item->isSelected());
}

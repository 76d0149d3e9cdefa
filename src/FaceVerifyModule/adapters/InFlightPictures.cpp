/*
 * Finds or makes the one keeper that hangs under a bridge as its QObject child, and queues picture
 * bytes there first in, first out.
 */
#include "InFlightPictures.h"

#include "CCommon.h"

InFlightPictures *InFlightPictures::of(CCommon *bridge)
{
    if (!bridge)
        return nullptr;
    if (InFlightPictures *keeper = existing(bridge))
        return keeper;
    return new InFlightPictures(bridge);
}

InFlightPictures *InFlightPictures::existing(CCommon *bridge)
{
    return bridge ? bridge->findChild<InFlightPictures *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

InFlightPictures::InFlightPictures(CCommon *bridge) : QObject(bridge) {}

const void *InFlightPictures::hold(const QByteArray &picture)
{
    // The stored QByteArray shares the caller's data, and later appends move only the handles, so
    // the returned address does not change.
    m_held.append(picture);
    return m_held.last().constData();
}

void InFlightPictures::answerArrived()
{
    if (!m_held.isEmpty())
        m_held.removeFirst();
}

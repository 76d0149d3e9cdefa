/*
 * Keeps sent pictures' bytes alive in a queue: hold() appends one, and a picture-search answer
 * drops the oldest, so answers are taken to come in the order of the requests.
 */
#include "InFlightPictures.h"

#include "CCommon.h"
#include "DEVICENOTICE.h"
#include "FaceSearchNoticeView.h"

InFlightPictures *InFlightPictures::of(CCommon *bridge)
{
    if (!bridge)
        return nullptr;
    if (auto *keeper = bridge->findChild<InFlightPictures *>(QString(), Qt::FindDirectChildrenOnly))
        return keeper;
    // As the bridge's direct child the keeper is found by the next call and dies with the bridge.
    return new InFlightPictures(bridge);
}

InFlightPictures::InFlightPictures(CCommon *bridge) : QObject(bridge)
{
    connect(bridge, &CCommon::signalDeviceNotice, this, &InFlightPictures::onSlotReceiveMessage);
}

const void *InFlightPictures::hold(const QByteArray &picture)
{
    m_held.append(picture);
    return m_held.last().constData();
}

void InFlightPictures::onSlotReceiveMessage(void *notice)
{
    auto *n = static_cast<DEVICENOTICE *>(notice);
    if (!n)
        return;
    n->AddRef();
    if (FaceSearchNoticeView(*n).isPictureSearchAnswer() && !m_held.isEmpty())
        m_held.removeFirst();
    n->Release();
}

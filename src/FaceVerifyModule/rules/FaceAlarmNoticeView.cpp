#include "FaceAlarmNoticeView.h"

#include <cstring>

QList<FaceTargetInfo> FaceAlarmNoticeView::targets() const
{
    QList<FaceTargetInfo> out;
    if (!m_n.items1080)
        return out;
    // The count came from the back end: never past the array the notice owns.
    const int count = qBound(0, m_n.itemCount, int(MaxItems));
    const auto *items = static_cast<const unsigned char *>(m_n.items1080);
    for (int i = 0; i < count; ++i) {
        FaceTargetInfo t;
        std::memcpy(&t, items + size_t(i) * sizeof(FaceTargetInfo), sizeof t);
        out << t;
    }
    return out;
}

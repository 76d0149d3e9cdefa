#include "FaceAlarmNoticeView.h"

#include <cstring>

QList<FaceTargetInfo> FaceAlarmNoticeView::targets() const
{
    return targetsOf(m_n.items1080, m_n.itemCount);
}

QList<FaceTargetInfo> FaceAlarmNoticeView::targetsOf(const void *block, int claimed)
{
    QList<FaceTargetInfo> out;
    if (!block)
        return out;
    // The count came from the back end: never past the array the notice owns.
    const int count = qBound(0, claimed, int(MaxItems));
    const auto *items = static_cast<const unsigned char *>(block);
    for (int i = 0; i < count; ++i) {
        FaceTargetInfo t;
        std::memcpy(static_cast<void *>(&t), items + size_t(i) * sizeof(FaceTargetInfo), sizeof t);
        out << t;
    }
    return out;
}

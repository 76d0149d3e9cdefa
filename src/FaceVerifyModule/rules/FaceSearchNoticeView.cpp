#include "FaceSearchNoticeView.h"

#include "FaceAlarmNoticeView.h"

QList<FaceTargetInfo> FaceSearchNoticeView::targets() const
{
    // The notice's own copy holds itemCount items.
    return FaceAlarmNoticeView::targetsOf(m_n.items1080, qMin(m_n.itemCount, m_n.count));
}

// A face report on the alarm road: a captured face (151) or a comparison
// with hits (153), both of kind 3, with the captured picture's path and, for
// a comparison, its 1,080-byte hits.
#pragma once

#include "AlarmNoticeView.h"
#include "FaceTargetInfo.h"

#include <QList>

class FaceAlarmNoticeView : public AlarmNoticeView
{
public:
    using AlarmNoticeView::AlarmNoticeView;

    enum { FaceReportKind = 3, MaxItems = 256 };

    bool isFaceMatchReport() const
    {
        return result() == FaceReportKind
               && (alarmType() == AlarmType::FaceCapture || alarmType() == AlarmType::FaceCompare);
    }
    QString picturePath() const { return m_n.extraText; }
    // The hits as the notice carries them; none without an item array.
    QList<FaceTargetInfo> targets() const;
    // Copies of count 1,080-byte items (at most MaxItems); none without items.
    static QList<FaceTargetInfo> targetsOf(const void *items, int count);
};

// The answers of the face searches: by picture (906) and by text (907) with
// the library faces found, and a page of the comparison history (806) with
// the total count and the back end's array of records.
#pragma once

#include "FaceTargetInfo.h"
#include "NoticeView.h"

#include <QList>

class FaceSearchNoticeView : public NoticeView
{
public:
    using NoticeView::NoticeView;

    bool isPictureSearchAnswer() const { return code() == LogicCode::ManuIntelCompare; }
    bool isTextSearchAnswer() const { return code() == LogicCode::ManuIntelCompareText; }
    bool isHistoryAnswer() const { return code() == LogicCode::QueryIntelCompare; }

    // 906/907: the number of faces the answer claims, and the faces the
    // notice holds (never more than its own copy).
    int claimedItems() const { return m_n.count; }
    QList<FaceTargetInfo> targets() const;

    // 806: the matches on the server in all, the kind asked for, and the
    // record array (the back end's until handed back).
    int totalMatches() const { return m_n.count; }
    int historyKind() const { return m_n.param3; }
    void *recordArray() const { return m_n.data; }
};

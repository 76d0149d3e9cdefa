#ifndef VISITORMATCHVIEW_H
#define VISITORMATCHVIEW_H

#include "NoticeView.h"

// A face-match answer (905): the device that captured the face, the
// candidates the back end claims, and the three blocks it hands over (the
// request's feature, the candidate ids and their similarities in percent),
// which the receiver frees. The count is read as sent; the desk bounds it.
class VisitorMatchView : public NoticeView
{
public:
    using NoticeView::NoticeView;

    bool isMatchAnswer() const { return code() == LogicCode::AddVisitorPerson; }
    int captureDevice() const { return m_n.param3; }
    int claimedCount() const { return m_n.param4; }
    void *feature() const { return m_n.data; }
    void *personIds() const { return m_n.data2; }
    void *similarities() const { return m_n.data3; }
};

#endif

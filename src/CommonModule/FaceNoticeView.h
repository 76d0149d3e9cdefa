// A notice of the face-server family: logins, library searches, channel
// bindings and analysis.
#pragma once

#include "AnswerFields.h"
#include "NoticeView.h"

#include <cstdint>

class FaceNoticeView : public NoticeView
{
public:
    using NoticeView::NoticeView;

    intptr_t requester() const { return m_n.requester; }
    // The back end's id of the server the answer is about.
    int serverId() const { return m_n.text.trimmed().toInt(); }
    QString serverIdText() const { return m_n.text; }

    // Login (908): the server's address, port and user; never its password;
    // the back end's own result code (0 logged in, a negative reason).
    QString serverAddress() const { return m_n.deviceId; }
    int loginCode() const { return AnswerFields::minusOne(m_n.result); }
    int serverPort() const { return m_n.channel; }
    QString serverUser() const { return m_n.timeText; }

    // Searches (911) and the server's channels (917): the caller's reply
    // buffer and the entries the back end claims to have written to it.
    int entryCount() const { return m_n.count; }
    void *replyBuffer() const { return m_n.data; }
    // Library search: the kind asked for and the channel code it was made for.
    int searchKind() const { return m_n.param3; }
    QString searchFilter() const { return m_n.auxText; }

    // Binding (914): the caller's channel record, the channel's code on the
    // server and the library it was bound to.
    void *channelRecord() const { return m_n.data; }
    QString channelCode() const { return m_n.deviceId; }
    QString libraryId() const { return m_n.auxText; }

    // A person added to the face library (903): the feature copy the
    // request carried, handed back for its sender to free.
    void *featureCopy() const { return m_n.data; }

    // Analysis counters (920).
    int analysisTotal() const { return m_n.count; }
    int analysisFirst() const { return m_n.param3; }
    int analysisSecond() const { return m_n.param4; }
};

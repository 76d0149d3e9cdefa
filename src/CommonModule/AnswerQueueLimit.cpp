/*
 * Chooses what happens to an arriving answer from the queue's length and the answer's code. It
 * only reads the queue; the caller carries out the decision and must do so before the queue
 * changes, or a Replace index may point at another record.
 */
#include "AnswerQueueLimit.h"

#include "LogicMdlCodes.h"

#include <cstring>

namespace {

// The same download: requester, handle, channel and device.
bool sameDownload(const LogicMessage &a, const LogicMessage &b)
{
    // The length limit keeps the comparison inside the field even when the text fills it without a
    // zero byte.
    return a.code == b.code && a.requester == b.requester && a.value1 == b.value1 && a.value2 == b.value2
        && std::strncmp(a.text1, b.text1, sizeof a.text1) == 0;
}

} // namespace

AnswerQueueLimit::Decision AnswerQueueLimit::decide(const std::deque<LogicMessage *> &queue,
                                                    const LogicMessage &incoming)
{
    Decision d;
    if (queue.size() < std::size_t(Bound))
        return d;
    switch (incoming.code) {
    case LogicCode::PtzReport:
        d.action = Drop;
        break;
    case LogicCode::DownloadProgress:
        // The newest queued one of the download is nearest the end.
        for (std::size_t i = queue.size(); i-- > 0;) {
            if (sameDownload(*queue[i], incoming)) {
                d.action = Replace;
                d.index = i;
                break;
            }
        }
        // Without a queued match the decision stays Append, so a download's first progress gets in
        // even at the bound.
        break;
    default:
        break;
    }
    return d;
}

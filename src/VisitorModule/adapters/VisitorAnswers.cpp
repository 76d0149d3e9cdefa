/*
 * Turns the bridge's raw notices into the answered signal. Connecting to that signal runs
 * connectNotify, which asks m_links for the bridge; its notices then reach onNotice.
 */
#include "VisitorAnswers.h"

#include "CCommon.h"
#include "DEVICENOTICE.h"
#include "HeldNotice.h"
#include "LateMatchAnswers.h"
#include "NoticeView.h"

#include <QMetaMethod>

VisitorAnswers *VisitorAnswers::instance()
{
    static VisitorAnswers *answers = new VisitorAnswers;
    return answers;
}

VisitorAnswers::VisitorAnswers()
    : m_links([this](CCommon *c) { connect(c, &CCommon::signalDeviceNotice, this, &VisitorAnswers::onNotice); })
{
}

void VisitorAnswers::connectNotify(const QMetaMethod &signal)
{
    QObject::connectNotify(signal);
    // Watching for this object's destruction needs no bridge, so such a connection does not ask
    // for one.
    if (signal != QMetaMethod::fromSignal(&QObject::destroyed))
        m_links.bridge();
}

void VisitorAnswers::onNotice(void *notice)
{
    readHeldNotice(notice, [this](DEVICENOTICE &n) {
        // Listeners run first: the release afterwards may free blocks that the view points to.
        emit answered(NoticeView(n));
        // Also once the desk that asked has gone.
        LateMatchAnswers::releaseAnswered(NoticeView(n));
    });
}

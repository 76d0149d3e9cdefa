#include "VisitorAnswers.h"

#include "CCommon.h"
#include "DEVICENOTICE.h"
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
    if (signal != QMetaMethod::fromSignal(&QObject::destroyed))
        m_links.bridge();
}

void VisitorAnswers::onNotice(void *notice)
{
    auto *n = static_cast<DEVICENOTICE *>(notice);
    if (!n)
        return;
    // Held while the pages read it: one of them may drop the bridge's own.
    n->AddRef();
    emit answered(NoticeView(*n));
    n->Release();
}

// The visitor pages' one listener of the bridge's notices: every broadcast
// answer comes back through answered, a view valid while the signal runs
// (this object holds the notice meanwhile). It follows the bridge that exists
// when a page starts listening, so a bridge made again is followed too.
#pragma once

#include "BridgeLinks.h"

#include <QObject>

class NoticeView;

class VisitorAnswers : public QObject
{
    Q_OBJECT
public:
    // Lives as long as the process.
    static VisitorAnswers *instance();

signals:
    void answered(const NoticeView &view);

protected:
    // A page starts listening: the bridge is made if it is not there yet,
    // as the pages did when they connected to it themselves.
    void connectNotify(const QMetaMethod &signal) override;

private:
    VisitorAnswers();
    void onNotice(void *notice);

    BridgeLinks m_links;
};

#ifndef PLAYBACKPAGECONTRACT_H
#define PLAYBACKPAGECONTRACT_H

#include "IDetachablePage.h"

#include <QPointer>

class QueryRecordWidget;

// Lets the main window embed, detach, return and close the playback page: a
// closed page stops every playback and search and forgets its results; a
// returned page starts with its progress slider at 0.
class PlaybackPageContract : public IDetachablePage
{
public:
    explicit PlaybackPageContract(QueryRecordWidget *page);

    void attachToMainWindow() override;
    void detachFromMainWindow() override;
    bool isDetached() const override;
    void pageClosing() override;
    void connectButtons(std::function<void()> onReturn, std::function<void()> onClose) override;
    QueryRecordWidget *page() const { return m_page; }

private:
    QPointer<QueryRecordWidget> m_page;
};

#endif

/*
 * Forwards the page contract to a QueryRecordWidget; a null page counts as attached and makes the
 * calls do nothing.
 */
#include "PlaybackPageContract.h"

#ifdef VMS_HAS_PLAYBACKMODULE
#include "QueryRecordWidget.h"

PlaybackPageContract::PlaybackPageContract(QueryRecordWidget *page) : m_page(page)
{
}

void PlaybackPageContract::attachToMainWindow()
{
    if (!m_page)
        return;
    m_page->attachToMainWindow();
    // The control bar is reset only once the page has been attached again.
    m_page->resetRealControlBar();
}

void PlaybackPageContract::detachFromMainWindow()
{
    if (m_page)
        m_page->detachFromMainWindow();
}

bool PlaybackPageContract::isDetached() const
{
    return m_page && m_page->isDetached();
}

void PlaybackPageContract::pageClosing()
{
    if (m_page)
        m_page->stopAndResetPlayback(true);
}

#endif

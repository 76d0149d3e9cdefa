/*
 * Passes the main window's calls on to the playback page. The page is held by a QPointer, which
 * turns null when the page is deleted, so later calls do nothing.
 */
#include "PlaybackPageContract.h"

#include "QueryRecordWidget.h"

PlaybackPageContract::PlaybackPageContract(QueryRecordWidget *page) : m_page(page)
{
}

void PlaybackPageContract::attachToMainWindow()
{
    if (!m_page)
        return;
    m_page->attachToMainWindow();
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

void PlaybackPageContract::connectButtons(std::function<void()> onReturn, std::function<void()> onClose)
{
    if (!m_page)
        return;
    // The page is also the context object, so both connections end with it. A second call would
    // add a second pair.
    QObject::connect(m_page, &QueryRecordWidget::returnToWidget, m_page, std::move(onReturn));
    QObject::connect(m_page, &QueryRecordWidget::closeWindow, m_page, std::move(onClose));
}

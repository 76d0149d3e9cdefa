/*
 * Passes the main window's embedding calls on to the sub-station page through a guarded pointer,
 * so once the page is deleted they do nothing and it counts as not detached.
 */
#include "SlavePageContract.h"

#include "SlaveUi.h"

SlavePageContract::SlavePageContract(SlaveUi *page) : m_page(page)
{
    if (m_page)
        m_page->attachToMainWindow();
}

void SlavePageContract::attachToMainWindow()
{
    if (m_page)
        m_page->attachToMainWindow();
}

void SlavePageContract::detachFromMainWindow()
{
    if (m_page)
        m_page->detachFromMainWindow();
}

bool SlavePageContract::isDetached() const
{
    return m_page && m_page->isDetached();
}

void SlavePageContract::connectButtons(std::function<void()> onReturn, std::function<void()> onClose)
{
    if (!m_page)
        return;
    // The page is sender and context: both callbacks end with it.
    QObject::connect(m_page, &SlaveUi::returnToWidget, m_page, std::move(onReturn));
    QObject::connect(m_page, &SlaveUi::closeWindow, m_page, std::move(onClose));
}

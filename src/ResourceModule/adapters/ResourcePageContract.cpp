/*
 * Carries the main window's embed, detach and close steps over to the resource page. The page is
 * held weakly, so each method first checks that it still exists. The title bar doubles as the
 * detached state: no separate flag is kept.
 */
#include "ResourcePageContract.h"

#include "DeviceManage.h"
#include "ResourceManege.h"

ResourcePageContract::ResourcePageContract(ResourceManege *page) : m_page(page)
{
    if (m_page)
        m_page->hideTitleBar();
}

void ResourcePageContract::attachToMainWindow()
{
    if (m_page)
        m_page->hideTitleBar();
}

void ResourcePageContract::detachFromMainWindow()
{
    if (m_page)
        m_page->showTitleBar();
}

bool ResourcePageContract::isDetached() const
{
    return m_page && m_page->isTitleBarVisible();
}

void ResourcePageContract::pageClosing()
{
    if (!m_page)
        return;
    m_page->checkAllOnlineDevices(false);
    if (DeviceManage *devices = m_page->deviceManage())
        devices->unfoldOnlinePanes();
}

void ResourcePageContract::connectButtons(std::function<void()> onReturn, std::function<void()> onClose)
{
    if (!m_page)
        return;
    // The page is also the context object, so both callbacks are dropped when it is destroyed.
    QObject::connect(m_page, &ResourceManege::returnToWidget, m_page, std::move(onReturn));
    QObject::connect(m_page, &ResourceManege::closeWindow, m_page, std::move(onClose));
}

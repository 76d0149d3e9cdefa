/*
 * Maps the page contract onto the title bar of a ResourceManege: hidden while embedded, shown
 * while detached.
 */
#include "ResourcePageContract.h"

#ifdef VMS_HAS_RESOURCEMODULE
#include "DeviceManage.h"
#include "ResourceManege.h"

ResourcePageContract::ResourcePageContract(ResourceManege *page) : m_page(page)
{
    // A page starts out embedded.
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
    // The bar's visibility is itself the detached state; no separate flag has to be kept in step.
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

#endif

#ifndef RESOURCEPAGECONTRACT_H
#define RESOURCEPAGECONTRACT_H

#include "IDetachablePage.h"

#include <QPointer>

class ResourceManege;

// Lets the main window embed, detach, return and close the resource page:
// its own title bar goes with detaching, and a closed page stops searching
// the network and leaves its panes unfolded for the next opening.
class ResourcePageContract : public IDetachablePage
{
public:
    explicit ResourcePageContract(ResourceManege *page);

    void attachToMainWindow() override;
    void detachFromMainWindow() override;
    bool isDetached() const override;
    void pageClosing() override;
    void connectButtons(std::function<void()> onReturn, std::function<void()> onClose) override;
    ResourceManege *page() const { return m_page; }

private:
    QPointer<ResourceManege> m_page;
};

#endif

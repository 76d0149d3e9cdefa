#pragma once

#include "IDetachablePage.h"

#include <QPointer>

class SlaveUi;

// Lets the main window embed, detach, return and close the sub-station page.
class SlavePageContract : public IDetachablePage
{
public:
    explicit SlavePageContract(SlaveUi *page);

    void attachToMainWindow() override;
    void detachFromMainWindow() override;
    bool isDetached() const override;
    void connectButtons(std::function<void()> onReturn, std::function<void()> onClose) override;

private:
    QPointer<SlaveUi> m_page;
};

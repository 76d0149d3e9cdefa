#pragma once

#include "DetachableFrame.h"

class NewRealtimeVerifyWidgetEx;

// The "Face Match" window: a page of the main window or a window of its own,
// built once at start-up whatever the layout.
class VerifyRealtimeWidget : public DetachableFrame
{
    Q_OBJECT
public:
    explicit VerifyRealtimeWidget(QWidget *parent = nullptr);

    NewRealtimeVerifyWidgetEx *content() const { return m_content; }
    void translateLanguage();

private:
    NewRealtimeVerifyWidgetEx *m_content = nullptr;
};

// The face search page: the picture and history tabs, embedded in the main
// window or in a window of its own.
#pragma once

#include "DetachableFrame.h"

class VerificationTabDialog;

class VerifySystemWidget : public DetachableFrame
{
    Q_OBJECT
public:
    explicit VerifySystemWidget(QWidget *parent = nullptr);

    VerificationTabDialog *tabDialog() const { return m_tabs; }
    void translateLanguage();

private:
    VerificationTabDialog *m_tabs = nullptr;
};

/*
 * Puts the tab dialog inside the detachable frame; the tabs must exist before translateLanguage()
 * runs, as it passes the call on to them.
 */
#include "VerifySystemWidget.h"

#include "VerificationTabDialog.h"

VerifySystemWidget::VerifySystemWidget(QWidget *parent)
    : DetachableFrame(parent, QStringLiteral(":/toolWidget/yuan_verify"), 110)
{
    setMinimumSize(352, 288);
    m_tabs = new VerificationTabDialog(this);
    setContent(m_tabs);
    setContentMargin(5);
    translateLanguage();
}

void VerifySystemWidget::translateLanguage()
{
    setTitleText(tr("Face Match Search"));
    m_tabs->translateLanguage();
}

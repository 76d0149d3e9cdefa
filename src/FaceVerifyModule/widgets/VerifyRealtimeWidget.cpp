/*
 * Wraps NewRealtimeVerifyWidgetEx in a DetachableFrame and translates both together.
 */
#include "VerifyRealtimeWidget.h"

#include "NewRealtimeVerifyWidgetEx.h"

VerifyRealtimeWidget::VerifyRealtimeWidget(QWidget *parent)
    : DetachableFrame(parent, QStringLiteral(":/toolWidget/yuan_visitor"), 110)
{
    setMinimumSize(352, 288);
    m_content = new NewRealtimeVerifyWidgetEx(this);
    setContent(m_content);
    setContentMargin(5);
    // Comes after m_content is created, since translateLanguage calls into it.
    translateLanguage();
}

void VerifyRealtimeWidget::translateLanguage()
{
    setTitleText(tr("Face Match"));
    m_content->translateLanguage();
}

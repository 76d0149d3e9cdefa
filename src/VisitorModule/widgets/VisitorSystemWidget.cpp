/*
 * Puts the registration page and the visit log in one stack under a tab bar. A tab's signal only
 * changes the stack's index; the stack's own signal then updates the tab bar and the log. A page
 * change made directly on the stack is therefore followed as well.
 */
#include "VisitorSystemWidget.h"

#include "VisitorCtrlBar.h"
#include "VisitorLogingQueryWidget.h"
#include "VisitorRegisterWidget.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// These are stack indexes, so they must keep the order of the addWidget calls in the constructor.
enum Page { RegisterPage, LogPage };
} // namespace

VisitorSystemWidget::VisitorSystemWidget(QWidget *parent, const AlarmBarFactory &alarmBar)
    : DetachableFrame(parent, QStringLiteral(":/toolWidget/yuan_visitor"), 110)
{
    setMinimumSize(352, 288);
    auto *content = new QWidget(this);
    m_tabs = new VisitorCtrlBar(content);
    m_stack = new QStackedWidget(content);
    m_stack->setContentsMargins(5, 0, 5, 0);
    m_register = new VisitorRegisterWidget(m_stack);
    m_log = new VisitorLogingQueryWidget(m_stack);
    m_stack->addWidget(m_register);
    m_stack->addWidget(m_log);
    auto *column = new QVBoxLayout(content);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_tabs);
    column->addWidget(m_stack);
    // The bar is optional: with no factory, or one that returns null, m_bar stays null and the
    // column ends with the stack.
    if (alarmBar)
        m_bar = alarmBar(content);
    if (m_bar)
        column->addWidget(m_bar);
    setContent(content);
    setContentMargin(5);
    // Its band is a blue of its own, not the theme colour.
    setPainting(Painting::framed().withBand(QColor(7, 130, 237)));
    // Connected after the pages are added, so the change to index 0 caused by the first addWidget
    // does not reach the slot.
    connect(m_stack, &QStackedWidget::currentChanged, this, &VisitorSystemWidget::changeCurrentTimeSlot);
    connect(m_tabs, &VisitorCtrlBar::showRegisterInOutPageSignal, this,
            &VisitorSystemWidget::showRegisterInOutPageSlot);
    connect(m_tabs, &VisitorCtrlBar::showRecordInOutPageSignal, this, &VisitorSystemWidget::showRecordInOutPageSlot);
    translateLanguage();
}

void VisitorSystemWidget::translateLanguage()
{
    setTitleText(tr("Visitor"));
    m_tabs->translateLanguage();
    m_register->translateLanguage();
    m_log->translateLanguage();
}

void VisitorSystemWidget::showRegisterInOutPageSlot() { m_stack->setCurrentIndex(RegisterPage); }
void VisitorSystemWidget::showRecordInOutPageSlot() { m_stack->setCurrentIndex(LogPage); }

void VisitorSystemWidget::changeCurrentTimeSlot(int index)
{
    m_tabs->setCurrentPage(index);
    // Opening the log drops a stop time picked earlier. Pressing its tab while it is already shown
    // changes no index, so the picked time stays.
    if (index == LogPage)
        m_log->resetStopTime();
}

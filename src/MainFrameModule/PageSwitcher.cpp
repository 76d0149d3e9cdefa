/*
 * Carries out page switches in the main window: PageStateModel decides a request, then the
 * widgets, the stack and the title bar's tabs are moved to match. Requests come from title bar
 * signals, from the pages' own return and close buttons and from direct calls. A page's widget has
 * to be set before placeInStack can find it. Where a page has no widget, the model and the tab
 * still change and the widget steps are skipped. isConsistent checks that model, title bar and
 * stack agree.
 */
#include "PageSwitcher.h"

#include "IDetachablePage.h"
#include "ShellBridge.h"
#include "TitleTabButton.h"
#include "TitleWidget.h"
#include "WidgetTools.h"
#include "ZMessageBox.h"

#include <QPointer>
#include <QStackedWidget>

#include <algorithm>
#include <QWidget>

PageSwitcher::PageSwitcher(QWidget *window, TitleWidget *title, QStackedWidget *stack, QObject *parent)
    : QObject(parent),
      m_window(window),
      m_title(title),
      m_stack(stack),
      m_widgets(PageStateModel::PageCount, nullptr),
      m_contracts(PageStateModel::PageCount, nullptr),
      m_rights(&ShellBridge::userRight)
{
}

void PageSwitcher::setPage(Page page, QWidget *widget, IDetachablePage *contract)
{
    m_widgets[page] = widget;
    m_contracts[page] = contract;
    // Home and the map have no return or close to wire, and neither has a page without a widget or
    // contract.
    if (!widget || !contract || !PageStateModel::isDetachable(page))
        return;
    // The page may outlive the switcher while the window goes down.
    QPointer<PageSwitcher> self(this);
    contract->connectButtons([self, page] { if (self) self->returnPage(page); },
                             [self, page] { if (self) self->closePage(page); });
}

void PageSwitcher::placeInStack(Page page)
{
    QWidget *w = m_widgets.value(page);
    if (!w)
        return;
    m_stack->addWidget(w);
    m_model.placeInStack(page);
}

void PageSwitcher::connectTitle()
{
    connect(m_title, &TitleWidget::pageTurned, this, [this](int page) {
        // Home and the map are not detachable, so the model would ignore returnPage for them; they
        // need calls of their own.
        if (page == PageStateModel::Home)
            showHome();
        else if (page == PageStateModel::Emap)
            showEmap();
        else
            returnPage(page);
    });
    connect(m_title, &TitleWidget::pageClosed, this, &PageSwitcher::closePage);
    connect(m_title, &TitleWidget::pageDraggedOut, this, &PageSwitcher::dragOut);
}

int PageSwitcher::rightWord() const
{
    // Asked at each request rather than stored, so a changed right counts from the next one.
    // Without a source the word is 0, which leaves just the pages that need no right.
    return m_rights ? m_rights() : 0;
}

void PageSwitcher::noRight(Page page)
{
    if (page == PageStateModel::Emap)
        ZMessageBox::showMessage(tr("No Right Emap!"), ZMessageBox::Ok);
    else
        ZMessageBox::showMessage(tr("Has no enough right!"), ZMessageBox::Ok);
}

// Without toEnd, a widget already in the stack keeps its place; with it, the widget is taken out
// and appended. Taking out the current widget makes the stack pick another, so callers set the
// current one afterwards.
void PageSwitcher::putInStack(QWidget *w, bool toEnd)
{
    const int at = m_stack->indexOf(w);
    if (at >= 0 && !toEnd)
        return;
    if (at >= 0)
        m_stack->removeWidget(w);
    m_stack->addWidget(w);
}

void PageSwitcher::showOnlyPage(QWidget *w)
{
    if (!w)
        return;
    // Switching a QStackedWidget hides just the page it leaves, so any other page still visible is
    // hidden here.
    for (int i = 0; i < m_stack->count(); ++i) {
        if (m_stack->widget(i) != w)
            m_stack->widget(i)->hide();
    }
    w->show();
}

void PageSwitcher::embedWidget(Page page)
{
    QWidget *w = m_widgets.value(page);
    m_title->openTab(page);
    if (w) {
        // setCurrentWidget needs a widget that is already in the stack.
        putInStack(w, false);
        m_stack->setCurrentWidget(w);
        w->show();
    }
    if (IDetachablePage *contract = m_contracts.value(page))
        contract->pageShown();
}

void PageSwitcher::openPage(int p)
{
    const Page page = Page(p);
    const PageStateModel::Step step = m_model.open(page, rightWord());
    if (step.outcome == PageStateModel::NoRight)
        noRight(page);
    // A page in its own window gives Ignored: no message, and no tab or widget changes.
    if (step.outcome == PageStateModel::Applied)
        embedWidget(page);
}

void PageSwitcher::openMonitor()
{
    // The model picks the page: with 1 and 3 open and 2 closed it is 2; with none closed it is the
    // one opened last, ignored if that is detached.
    const PageStateModel::Step step = m_model.openMonitor(rightWord());
    if (step.outcome == PageStateModel::NoRight)
        noRight(step.page);
    if (step.outcome != PageStateModel::Applied)
        return;
    // A newly opened monitor page goes to the end of the stack.
    if (step.newlyOpened && m_widgets.value(step.page))
        putInStack(m_widgets.value(step.page), true);
    embedWidget(step.page);
    emit monitorShown(PageStateModel::monitorNumber(step.page));
}

void PageSwitcher::showHome()
{
    m_model.showHome();
    QWidget *home = m_widgets.value(PageStateModel::Home);
    if (home) {
        m_stack->setCurrentWidget(home);
        showOnlyPage(home);
    }
    m_title->selectHomeTab();
}

void PageSwitcher::showEmap()
{
    const PageStateModel::Step step = m_model.showEmap(rightWord());
    if (step.outcome == PageStateModel::NoRight) {
        noRight(PageStateModel::Emap);
        // Puts the title bar back in line with the model, which selected Home; the stack is not
        // touched.
        m_title->selectHomeTab();
        return;
    }
    QWidget *map = m_widgets.value(PageStateModel::Emap);
    if (map) {
        putInStack(map, false);
        m_stack->setCurrentWidget(map);
        showOnlyPage(map);
    }
}

void PageSwitcher::showEventLevel(int level)
{
    const PageStateModel::Step step = m_model.showEventLevels(rightWord());
    if (step.outcome == PageStateModel::NoRight) {
        noRight(PageStateModel::EventCenter);
        return;
    }
    // A detached event centre keeps its window and has no tab to open; the level is still sent to
    // it below.
    if (!step.wasDetached)
        embedWidget(PageStateModel::EventCenter);
    emit eventLevelRequested(level);
}

void PageSwitcher::dragOut(int p)
{
    const Page page = Page(p);
    const bool eventCentre = page == PageStateModel::EventCenter;
    // Sent before the model decides, and answered by true at the end even if the drag is refused,
    // so the two signals stay paired.
    if (eventCentre)
        emit fullStatusNow(false);
    const PageStateModel::Step step = m_model.dragOut(page);
    QWidget *w = m_widgets.value(page);
    if (step.outcome == PageStateModel::Applied) {
        m_title->removeTab(page);
        if (w) {
            // This neither deletes the widget nor changes its parent; the window flags set below
            // are what make it a window of its own.
            m_stack->removeWidget(w);
            if (IDetachablePage *contract = m_contracts.value(page))
                contract->detachFromMainWindow();
            // Monitor page 1 stays a dialog of the main window and takes drops.
            if (page == PageStateModel::Real1) {
                w->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
                w->setAcceptDrops(true);
            } else {
                w->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
            }
            const QSize size = PageStateModel::dragOutSize(page);
            if (size.isValid())
                w->resize(size);
            if (PageStateModel::isMonitor(page))
                WidgetTools::MoveToScreenCentre(w);
            // setWindowFlags hides a widget, so it has to be shown again.
            w->showNormal();
            if (!PageStateModel::isMonitor(page))
                WidgetTools::MoveToScreenCentre(w);
        }
        // The model already made Home current in its dragOut; this brings the stack and the title
        // bar along.
        showHome();
    }
    if (eventCentre)
        emit fullStatusNow(true);
}

void PageSwitcher::returnPage(int p)
{
    const Page page = Page(p);
    const PageStateModel::Step step = m_model.returnPage(page);
    // Home, the map and closed pages end here.
    if (step.outcome != PageStateModel::Applied)
        return;
    QWidget *w = m_widgets.value(page);
    if (step.wasDetached) {
        // A widget that keeps its window flag stays a window even with a parent, so the flag goes
        // before the page is stacked again.
        if (w)
            w->setWindowFlags(Qt::Widget);
        if (IDetachablePage *contract = m_contracts.value(page))
            contract->attachToMainWindow();
        embedWidget(page);
        if (w)
            w->showNormal();
    } else if (w) {
        // The page is already docked and has its tab, so it is only selected and brought forward.
        m_title->selectTab(page);
        m_stack->setCurrentWidget(w);
        if (IDetachablePage *contract = m_contracts.value(page))
            contract->pageShown();
    }
    // For these two pages the visibility of the others is left alone; the steps above have already
    // made them the current widget.
    if (w && page != PageStateModel::Profile && page != PageStateModel::VistorSys)
        showOnlyPage(w);
    if (PageStateModel::isMonitor(page))
        emit monitorShown(PageStateModel::monitorNumber(page));
}

void PageSwitcher::closePage(int p)
{
    const Page page = Page(p);
    const PageStateModel::Step step = m_model.close(page);
    if (step.outcome != PageStateModel::Applied)
        return;
    QWidget *w = m_widgets.value(page);
    IDetachablePage *contract = m_contracts.value(page);
    // A page in its own window is docked first, so pageClosing finds the page attached in either
    // case.
    if (step.wasDetached) {
        if (w)
            w->setWindowFlags(Qt::Widget);
        if (contract)
            contract->attachToMainWindow();
    }
    m_title->removeTab(page);
    if (contract)
        contract->pageClosing();
    if (PageStateModel::isMonitor(page))
        emit monitorClosed(PageStateModel::monitorNumber(page));
    if (w) {
        w->hide();
        // The model keeps a docked monitor page in the stack after closing, so that one is only
        // hidden. A page that was detached is not in the stack, hence the index test.
        if (!m_model.inStack(page) && m_stack->indexOf(w) >= 0)
            m_stack->removeWidget(w);
    }
    showHome();
}

bool PageSwitcher::isConsistent(QString *why) const
{
    auto fail = [why](const QString &text) {
        if (why)
            *why = text;
        return false;
    };
    // The model's own rules come first; on failure it has already filled in why.
    if (!m_model.isConsistent(why))
        return false;
    // The title bar owns the order (its overflow menu reorders); the set must match.
    QList<int> shown = m_title->openTabs();
    QList<int> expected = m_model.tabs();
    // Sorting drops the order from the comparison: tabs 0, 1, 5, 3 in the title bar match 0, 1, 3,
    // 5 in the model.
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    if (shown != expected)
        return fail(QStringLiteral("the title bar's tabs differ from the model's"));
    for (int p = 0; p < PageStateModel::PageCount; ++p) {
        const Page page = Page(p);
        // tabButton must return a button for every page id, open or closed, as the result is used
        // untested.
        if (m_title->tabButton(page)->isSelected() != (m_model.selectedTab() == page))
            return fail(PageStateModel::key(page) + QStringLiteral(": tab selection differs"));
        QWidget *w = m_widgets.value(page);
        // Home, the map and pages without a widget have no docking state to compare.
        if (!w || !PageStateModel::isDetachable(page))
            continue;
        const bool stacked = m_stack->indexOf(w) >= 0;
        switch (m_model.state(page)) {
        case PageStateModel::Embedded:
            if (!stacked || w->isWindow())
                return fail(PageStateModel::key(page) + QStringLiteral(": embedded but not in the stack"));
            break;
        case PageStateModel::Detached:
            if (stacked || !w->isWindow() || !w->isVisible())
                return fail(PageStateModel::key(page) + QStringLiteral(": detached but not a window of its own"));
            break;
        case PageStateModel::Closed:
            // Stack membership is not tested here, because a closed monitor page may rightly
            // remain in the stack.
            if (w->isVisible())
                return fail(PageStateModel::key(page) + QStringLiteral(": closed but visible"));
            break;
        }
    }
    QWidget *current = m_widgets.value(m_model.current());
    if (current && m_stack->currentWidget() != current)
        return fail(PageStateModel::key(m_model.current()) + QStringLiteral(": not the stack's current page"));
    return true;
}

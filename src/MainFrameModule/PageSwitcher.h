#ifndef PAGESWITCHER_H
#define PAGESWITCHER_H

#include "PageStateModel.h"

#include <QObject>
#include <QVector>

#include <functional>

class IDetachablePage;
class QStackedWidget;
class QWidget;
class TitleWidget;

// Carries the page model's decisions out on the widgets: the page stack, the
// title bar's tabs and the pages' own windows after a drag-out.
class PageSwitcher : public QObject
{
    Q_OBJECT
public:
    using Page = PageStateModel::Page;

    // window: the main window, which keeps owning detached pages.
    PageSwitcher(QWidget *window, TitleWidget *title, QStackedWidget *stack, QObject *parent = nullptr);

    // A page widget; contract is null for home and the map. The contract's
    // return and close buttons get connected.
    void setPage(Page page, QWidget *widget, IDetachablePage *contract = nullptr);
    QWidget *widget(Page page) const { return m_widgets.value(page); }
    // The stack as built at start: adds the page, hidden behind home.
    void placeInStack(Page page);
    // The title bar's turn, close and drag-out requests.
    void connectTitle();
    // The right word checked on every request (the current user's by default).
    void setRightSource(std::function<int()> source) { m_rights = std::move(source); }

    const PageStateModel &model() const { return m_model; }
    // The model, the title bar and the stack agree.
    bool isConsistent(QString *why = nullptr) const;

signals:
    // Monitor page n came into view, or was closed.
    void monitorShown(int n);
    void monitorClosed(int n);
    // An alarm-level shortcut for the event centre (level 0 to 4).
    void eventLevelRequested(int level);
    // Around the event centre's drag-out.
    void fullStatusNow(bool on);

public slots:
    void openPage(int page);
    void openMonitor();
    void showHome();
    void showEmap();
    void showEventLevel(int level);
    void dragOut(int page);
    void returnPage(int page);
    void closePage(int page);

private:
    int rightWord() const;
    void noRight(Page page);
    void putInStack(QWidget *w, bool toEnd);
    void embedWidget(Page page);
    void showOnlyPage(QWidget *w);

    QWidget *m_window;
    TitleWidget *m_title;
    QStackedWidget *m_stack;
    PageStateModel m_model;
    QVector<QWidget *> m_widgets;
    QVector<IDetachablePage *> m_contracts;
    std::function<int()> m_rights;
};

#endif

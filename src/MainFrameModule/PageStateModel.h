#ifndef PAGESTATEMODEL_H
#define PAGESTATEMODEL_H

#include "PageId.h"
#include "TitleTabLayout.h"

#include <QSize>
#include <QString>
#include <QVector>

// The main window's pages as a state machine. Each detachable page is closed
// (no tab), embedded (a tab and a place in the page stack) or detached (a
// window of its own, no tab). The model decides every request and keeps the
// tab row, the stack membership and the current page it implies; the window
// carries the widgets along.
class PageStateModel : public PageId
{
public:
    enum State { Closed, Embedded, Detached };

    // Bits of the user's right word (right value - 4).
    enum Right {
        NoRightNeeded = 0,
        RightPreview = 0x1,
        RightPlayback = 0x2,
        RightAlarmManage = 0x4,
        RightLogSearch = 0x8,
        RightEmap = 0x20,
        RightDeviceConfig = 0x100,
        RightPlanConfig = 0x400,
        RightUserManage = 0x800
    };

    enum Outcome {
        Applied,  // the state changed or the page was made current
        NoRight,  // the user lacks the page's right; nothing changed
        Ignored   // the request does not apply in the page's state
    };

    struct Step {
        Outcome outcome = Ignored;
        Page page = Home;
        bool wasDetached = false; // return and close: the page came back from its own window
        bool newlyOpened = false; // opening: the page was closed before
    };

    PageStateModel();

    static bool isDetachable(Page page) { return page >= Real1 && page < PageCount; }
    static bool isMonitor(Page page) { return page >= Real1 && page <= Real4; }
    static int monitorNumber(Page page) { return isMonitor(page) ? page - Real1 + 1 : 0; }
    static Page monitorPage(int number) { return Page(Real1 + number - 1); }
    static int requiredRight(Page page);
    static bool hasRight(Page page, int rightWord);
    // Size of the page's own window after a drag-out; invalid keeps its size.
    static QSize dragOutSize(Page page);
    // The title bar's key of the page ("Home", "Real1", ...).
    static QString key(Page page);

    State state(Page page) const { return m_state.at(page); }
    bool inStack(Page page) const { return m_inStack.at(page); }
    Page current() const { return m_current; }
    Page selectedTab() const { return m_selected; }
    int lastMonitor() const { return m_lastMonitor; }
    bool monitorOpen(int number) const { return state(monitorPage(number)) != Closed; }
    const QList<int> &tabs() const { return m_tabs.tabs(); }

    // The page stack as built at start: every page in it, hidden, Home current.
    void placeInStack(Page page) { m_inStack[page] = true; }

    // Home's opening requests for every page but the monitors.
    Step open(Page page, int rightWord);
    // The next monitor page: the first closed one, else the one opened last.
    Step openMonitor(int rightWord);
    Step showHome();
    // Without the map right the Home tab is selected and the page shown stays.
    Step showEmap(int rightWord);
    // An alarm-level shortcut of the home page or a status bar.
    Step showEventLevels(int rightWord);
    Step dragOut(Page page);
    // The page's return button, or a click on its tab.
    Step returnPage(Page page);
    Step close(Page page);

    // Every page in exactly one state and the tab row matching the stack:
    // the open tabs are the embedded pages, detached pages are out of the
    // stack, and the current page is home, the map or an embedded page.
    bool isConsistent(QString *why = nullptr) const;

private:
    void embed(Page page);

    QVector<State> m_state;
    QVector<bool> m_inStack;
    TitleTabLayout m_tabs;
    Page m_current = Home;
    Page m_selected = Home;
    int m_lastMonitor = 0;
};

#endif

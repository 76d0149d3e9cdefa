#include "PageStateModel.h"

#include <QSet>

PageStateModel::PageStateModel()
    : m_state(PageCount, Closed), m_inStack(PageCount, false), m_tabs(Home, Emap)
{
    m_inStack[Home] = true;
}

int PageStateModel::requiredRight(Page page)
{
    switch (page) {
    case Real1:
    case Real2:
    case Real3:
    case Real4:
        return RightPreview;
    // Live face matches arrive as alarms; the face search reads the face
    // servers' comparison history, a log. Both show persons' faces. The
    // visitor desk acts on face-capture alarms and opens the door.
    case EventCenter:
    case VerifyRealtime:
    case VistorSys:
        return RightAlarmManage;
    case PlayBack:
        return RightPlayback;
    case EventPro:
    case VerifySystem:
        return RightLogSearch;
    case ConfigSet:
        return RightPlanConfig;
    // The person library fills the back end's face library, which the
    // face-server pages of the device management bind to the cameras.
    case ResManage:
    case Profile:
        return RightDeviceConfig;
    case Emap:
        return RightEmap;
    // The set-up page exports and imports the configuration with the user
    // table, and sub-stations reach other installations: both are user
    // management as much as the user page itself.
    case UserManage:
    case BasicManage:
    case SlaveManage:
        return RightUserManage;
    default:
        return NoRightNeeded;
    }
}

bool PageStateModel::hasRight(Page page, int rightWord)
{
    const int needed = requiredRight(page);
    return needed == NoRightNeeded || (rightWord & needed) == needed;
}

QSize PageStateModel::dragOutSize(Page page)
{
    switch (page) {
    case ConfigSet:
        return QSize(1024, 670);
    case Profile:
    case VistorSys:
        return QSize(1220, 768);
    case VerifyRealtime:
    case VerifySystem:
        return QSize();
    default:
        return QSize(1024, 768);
    }
}

QString PageStateModel::key(Page page)
{
    static const char *const keys[PageCount] = {
        "Home",       "Emap",        "Real1",         "Real2",        "Real3",       "Real4",
        "EventCenter", "PlayBack",   "EventPro",      "ConfigSet",    "ResManage",   "UserManage",
        "BasicManage", "SlaveManage", "VersionManage", "Profile",     "VistorSys",   "VerifyRealtime",
        "VerifySystem"};
    return page >= 0 && page < PageCount ? QLatin1String(keys[page]) : QString();
}

void PageStateModel::embed(Page page)
{
    m_state[page] = Embedded;
    m_tabs.open(page);
    m_inStack[page] = true;
    m_current = page;
    m_selected = page;
}

PageStateModel::Step PageStateModel::open(Page page, int rightWord)
{
    Step step;
    step.page = page;
    if (!isDetachable(page) || isMonitor(page))
        return step;
    if (!hasRight(page, rightWord)) {
        step.outcome = NoRight;
        return step;
    }
    // A page in a window of its own stays there; it is neither raised nor given a tab.
    if (state(page) == Detached)
        return step;
    step.newlyOpened = state(page) == Closed;
    embed(page);
    step.outcome = Applied;
    return step;
}

PageStateModel::Step PageStateModel::openMonitor(int rightWord)
{
    Step step;
    step.page = Real1;
    if (!hasRight(Real1, rightWord)) {
        step.outcome = NoRight;
        return step;
    }
    for (int n = 1; n <= 4; ++n) {
        if (state(monitorPage(n)) == Closed) {
            m_lastMonitor = n;
            step.newlyOpened = true;
            break;
        }
    }
    // All four open or detached: the page opened last comes forward again,
    // unless it lives in its own window.
    if (m_lastMonitor == 0)
        return step;
    const Page last = monitorPage(m_lastMonitor);
    step.page = last;
    if (state(last) == Detached)
        return step;
    embed(last);
    step.outcome = Applied;
    return step;
}

PageStateModel::Step PageStateModel::showHome()
{
    Step step;
    m_current = Home;
    m_selected = Home;
    step.outcome = Applied;
    return step;
}

PageStateModel::Step PageStateModel::showEmap(int rightWord)
{
    Step step;
    step.page = Emap;
    if (!hasRight(Emap, rightWord)) {
        m_selected = Home;
        step.outcome = NoRight;
        return step;
    }
    m_inStack[Emap] = true;
    m_current = Emap;
    m_selected = Emap;
    step.outcome = Applied;
    return step;
}

PageStateModel::Step PageStateModel::showEventLevels(int rightWord)
{
    Step step;
    step.page = EventCenter;
    if (!hasRight(EventCenter, rightWord)) {
        step.outcome = NoRight;
        return step;
    }
    step.wasDetached = state(EventCenter) == Detached;
    if (!step.wasDetached) {
        step.newlyOpened = state(EventCenter) == Closed;
        embed(EventCenter);
    }
    step.outcome = Applied;
    return step;
}

PageStateModel::Step PageStateModel::dragOut(Page page)
{
    Step step;
    step.page = page;
    if (!isDetachable(page) || state(page) != Embedded)
        return step;
    m_state[page] = Detached;
    m_tabs.remove(page);
    m_inStack[page] = false;
    m_current = Home;
    m_selected = Home;
    step.outcome = Applied;
    return step;
}

PageStateModel::Step PageStateModel::returnPage(Page page)
{
    Step step;
    step.page = page;
    if (!isDetachable(page) || state(page) == Closed)
        return step;
    step.wasDetached = state(page) == Detached;
    if (step.wasDetached) {
        embed(page);
    } else {
        m_current = page;
        m_selected = page;
    }
    step.outcome = Applied;
    return step;
}

PageStateModel::Step PageStateModel::close(Page page)
{
    Step step;
    step.page = page;
    if (!isDetachable(page) || state(page) == Closed)
        return step;
    step.wasDetached = state(page) == Detached;
    m_state[page] = Closed;
    m_tabs.remove(page);
    // A closed monitor page stays in the stack, hidden; one that comes back
    // from its own window is only put in again by the next opening.
    if (!isMonitor(page) || step.wasDetached)
        m_inStack[page] = false;
    m_current = Home;
    m_selected = Home;
    step.outcome = Applied;
    return step;
}

bool PageStateModel::isConsistent(QString *why) const
{
    auto fail = [why](const QString &text) {
        if (why)
            *why = text;
        return false;
    };
    const QList<int> &row = m_tabs.tabs();
    if (row.size() < 2 || row.at(0) != Home || row.at(1) != Emap)
        return fail(QStringLiteral("Home and Emap are not the first two tabs"));
    if (QSet<int>(row.begin(), row.end()).size() != row.size())
        return fail(QStringLiteral("a tab is open twice"));
    for (int p = Real1; p < PageCount; ++p) {
        const Page page = Page(p);
        const bool tab = row.contains(p);
        if ((state(page) == Embedded) != tab)
            return fail(key(page) + QStringLiteral(": tab does not match the state"));
        if (state(page) == Embedded && !inStack(page))
            return fail(key(page) + QStringLiteral(": embedded but not in the stack"));
        if (state(page) == Detached && inStack(page))
            return fail(key(page) + QStringLiteral(": detached but still in the stack"));
    }
    if (m_current != Home && m_current != Emap && state(m_current) != Embedded)
        return fail(key(m_current) + QStringLiteral(": current but not embedded"));
    if (!inStack(m_current))
        return fail(key(m_current) + QStringLiteral(": current but not in the stack"));
    return true;
}

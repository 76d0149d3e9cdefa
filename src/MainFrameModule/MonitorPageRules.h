#ifndef MONITORPAGERULES_H
#define MONITORPAGERULES_H

#include <QString>

class IMonitorPage;
class IMonitorViewHost;

// Starting, polling, stopping and restarting views on the four monitor pages.
class MonitorPageRules
{
public:
    enum { MonitorCount = 4 };
    enum DeviceChange { DeviceAdded = 0, DeviceChanged = 1, DeviceDeleted = 2 };

    explicit MonitorPageRules(IMonitorViewHost *host);

    // Page n is 1 to 4; a page not set is skipped everywhere.
    void setPage(int n, IMonitorPage *page);
    IMonitorPage *page(int n) const;

    // The view id of a view drag text (six digits and the kind digit 3),
    // or 0 for any other text.
    static int viewIdFromDragText(const QString &text);

    // A view double-clicked in page n's tree, or dropped on one of its windows.
    void playView(int n, const QString &dragText);
    // Page n's polling button.
    void setPolling(int n, bool on);
    void viewDeleted(int viewId);
    void viewModified(int viewId);
    void viewCheckState(int viewId, int state);
    void deviceChanged(int deviceId, int mode);
    // Page n was closed: its view stops and it goes back to four windows.
    void pageClosed(int n);

private:
    void layOut(IMonitorPage *page, int viewId);
    void startView(int n, IMonitorPage *page, int viewId);

    IMonitorViewHost *m_host;
    IMonitorPage *m_pages[MonitorCount] = {nullptr, nullptr, nullptr, nullptr};
};

#endif

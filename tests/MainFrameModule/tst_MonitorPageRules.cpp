/*
 * Tests MonitorPageRules, which decides when views start and stop on four monitor pages, without a
 * window or a device. A fake host and four fake pages take its calls, write them to one shared log
 * and keep the resulting state. Rig wires them together, and runView() puts a page into a running
 * state without logging. A test then calls one rule and compares the log lines, their order and
 * the page fields. Pages are numbered from 1, but the host gets an index from 0, so "@1" in the
 * log means page 2.
 */
#include "IMonitorPage.h"
#include "IMonitorViewHost.h"
#include "MonitorPageRules.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <QtTest>

namespace {

// Records every call in one shared log, so the order across pages and host shows.
struct Log {
    QStringList lines;
    void add(const QString &line) { lines << line; }
    bool has(const QString &line) const { return lines.contains(line); }
    int count(const QString &line) const { return lines.count(line); }
};

// Keeps just enough state to answer the rules: which view runs on which monitor, and which devices
// it binds. Polling changes and the missing selection are only logged.
class FakeHost : public IMonitorViewHost
{
public:
    explicit FakeHost(Log *log) : m_log(log) {}
    void playPlanView(int viewId, int index) override
    {
        m_log->add(QString("play %1 @%2").arg(viewId).arg(index));
        // The index counts from 0 and the map from 1, so index 1 is stored as monitor 2.
        running[index + 1] = viewId;
    }
    void stopPlanView(int viewId, int index) override
    {
        m_log->add(QString("stop %1 @%2").arg(viewId).arg(index));
        running.remove(index + 1);
    }
    void setWindowPolling(int monitor, int window, int paused) override
    {
        m_log->add(QString("polling m%1 w%2 %3").arg(monitor).arg(window).arg(paused));
    }
    // A monitor without an entry yields an empty set and so counts as empty.
    bool isMonitorBindingEmpty(int monitor) override { return devices.value(monitor).isEmpty(); }
    bool monitorBindsDevice(int monitor, int device) override { return devices.value(monitor).contains(device); }
    // Takes the device out of each monitor's set. A monitor that bound nothing else is left with
    // an empty set, which the rules then see through isMonitorBindingEmpty().
    void removeDeviceFromMonitors(int device) override
    {
        m_log->add(QString("remove device %1").arg(device));
        for (auto it = devices.begin(); it != devices.end(); ++it)
            it->remove(device);
    }
    // Returns false for a view that is not stored and leaves both outputs untouched, so the caller
    // must not use them then.
    bool viewLayout(int viewId, int *windows, int *split) override
    {
        if (!layouts.contains(viewId))
            return false;
        *windows = layouts.value(viewId).first;
        *split = layouts.value(viewId).second;
        return true;
    }
    void showNoSelectedView() override { m_log->add("no selected view"); }

    QMap<int, QSet<int>> devices;              // monitor -> devices its running view binds
    QMap<int, QPair<int, int>> layouts;        // view -> windows, custom split
    QMap<int, int> running;                    // monitor -> view
private:
    Log *m_log;
};

// Stands in for a monitor page. It keeps the last value it was given, and calls back into the
// rules as closeAllVideo() describes.
class FakePage : public IMonitorPage
{
public:
    FakePage(int n, Log *log, MonitorPageRules *rules) : m_n(n), m_log(log), m_rules(rules) {}
    int currentViewId() const override { return current; }
    void setCurrentViewId(int v) override { current = v; }
    int selectedViewId() const override { return selected; }
    bool isViewRunning() const override { return viewRunning; }
    void setViewRunning(bool on) override { viewRunning = on; }
    void setPollingStatus(bool on) override { polling = on; }
    void closeAllVideo() override
    {
        m_log->add(QString("close all p%1").arg(m_n));
        // The page reports polling off when its video goes.
        if (polling) {
            // Cleared before the call, because setPolling() may lead back to closeAllVideo().
            // Still set, the flag would send the two round in circles.
            polling = false;
            m_rules->setPolling(m_n, false);
        }
    }
    int windowCount() const override { return windows; }
    void setWindowRotationEnabled(int w, bool on) override
    {
        m_log->add(QString("rotation p%1 w%2 %3").arg(m_n).arg(w).arg(on));
    }
    void splitScreen(int n) override { windows = n; }
    void applyCustomSplit(int id) override { customSplit = id; }
    void setSelectedWindow(int w) override { selectedWindow = w; }
    void reapplyImageRatio() override { m_log->add(QString("ratio p%1").arg(m_n)); }
    bool isTvWallPageVisible() const override { return tvWall; }
    void runViewOnTvWall(int v) override { m_log->add(QString("tv wall %1").arg(v)); }
    void dropChannelText(const QString &, const QPoint &) override {}
    void connectRequests(std::function<void(const QString &)>, std::function<void(bool)>) override {}

    // A page running view v as the rules would leave it.
    void running(int v)
    {
        current = v;
        viewRunning = true;
        polling = true;
    }

    int current = 0;
    int selected = 0;
    bool viewRunning = false;
    bool polling = false;
    int windows = 4;
    int customSplit = 0;
    int selectedWindow = 0;
    bool tvWall = false;

private:
    int m_n;
    Log *m_log;
    MonitorPageRules *m_rules;
};

// The order of the members matters, as C++ initialises them as declared: the log before the host
// and pages that write to it, the host before the rules, the rules before the pages that call
// them.
struct Rig {
    Log log;
    FakeHost host{&log};
    MonitorPageRules rules{&host};
    FakePage p1{1, &log, &rules}, p2{2, &log, &rules}, p3{3, &log, &rules}, p4{4, &log, &rules};
    // Indexed from 0, so page n is pages[n - 1].
    FakePage *pages[4] = {&p1, &p2, &p3, &p4};
    Rig()
    {
        for (int n = 1; n <= 4; ++n)
            rules.setPage(n, pages[n - 1]);
        // Each pair is window count and custom split. View 5 has 9 windows, view 7 has 16, and
        // view 8 has 6 with custom split 3.
        host.layouts[5] = qMakePair(9, 0);
        host.layouts[7] = qMakePair(16, 0);
        host.layouts[8] = qMakePair(6, 3);
    }
    // Sets the page, the host's running view and its devices together, so that they agree. It logs
    // nothing and leaves the window count alone, so later changes to either come from the rules.
    void runView(int n, int v, QSet<int> devices)
    {
        pages[n - 1]->running(v);
        host.running[n] = v;
        host.devices[n] = devices;
    }
};

// Idle takes all three: no view, not running, not polling. A page with one of them left over is
// only half stopped.
bool isIdle(const FakePage &p)
{
    return p.current == 0 && !p.viewRunning && !p.polling;
}

} // namespace

// The view slots of the main window against fake monitor pages.
class tst_MonitorPageRules : public QObject
{
    Q_OBJECT
private slots:
    void dragText_data();
    void dragText();
    void playReplacesRunningView();
    void playOnTvWall();
    void playIgnoresOtherKinds();
    void pollingOnWithoutSelection();
    void pollingOnAndOff();
    void deleteStopsOnlyThatView();
    void modifyRestartsOnlyThatView();
    void uncheck();
    void deviceChangeRestartsOnlyBindingViews();
    void deviceDeletedClearsPageLeftEmpty();
    void deviceAddedDoesNothing();
    void closingAPageStopsItsView();
};

// The text must be seven digits: six for the id and a last one for the kind, where 3 means a view.
// "0000123" splits into 000012 and 3, giving view 12. Any other text in the table gives 0, meaning
// no view.
void tst_MonitorPageRules::dragText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("view");
    QTest::newRow("view") << "0000123" << 12;
    QTest::newRow("big id") << "9999993" << 999999;
    QTest::newRow("channel kind") << "0000121" << 0;
    QTest::newRow("group kind") << "0000122" << 0;
    QTest::newRow("too short") << "123" << 0;
    QTest::newRow("too long") << "00000123" << 0;
    QTest::newRow("letters") << "00a0123" << 0;
    // Seven characters long and ending in 3, but a plain number conversion would read "-00012" as
    // -12. The sign has to be refused.
    QTest::newRow("sign") << "-000123" << 0;
    QTest::newRow("empty") << "" << 0;
}

void tst_MonitorPageRules::dragText()
{
    QFETCH(QString, text);
    QFETCH(int, view);
    QCOMPARE(MonitorPageRules::viewIdFromDragText(text), view);
}

void tst_MonitorPageRules::playReplacesRunningView()
{
    Rig rig;
    rig.runView(2, 7, {1});
    // Three windows, unlike the 16 of view 7, to show that the page's real window count decides
    // how many are released.
    rig.p2.windows = 3;
    rig.rules.playView(2, "0000053");

    // Paused windows are released, the old view stops before the video closes.
    for (int w = 1; w <= 3; ++w) {
        QVERIFY(rig.log.has(QString("rotation p2 w%1 1").arg(w)));
        QVERIFY(rig.log.has(QString("polling m2 w%1 0").arg(w)));
    }
    const int stop = rig.log.lines.indexOf("stop 7 @1");
    const int close = rig.log.lines.indexOf("close all p2");
    const int play = rig.log.lines.indexOf("play 5 @1");
    // indexOf() gives -1 for a missing line. With stop at 0 or more and each later position
    // greater than the one before, all three calls were made, in this order.
    QVERIFY(stop >= 0 && close > stop && play > close);
    QCOMPARE(rig.p2.current, 5);
    QVERIFY(rig.p2.viewRunning);
    QVERIFY(rig.p2.polling);
    // The count stored for view 5 replaces the 3 windows the page had.
    QCOMPARE(rig.p2.windows, 9);
    QCOMPARE(rig.host.running.value(2), 5);

    // A view with a custom split uses the split; one not stored keeps the grid.
    rig.rules.playView(3, "0000083");
    QCOMPARE(rig.p3.customSplit, 3);
    rig.rules.playView(4, "0000443");
    // View 44 has no layout, so the page keeps the 4 windows it started with, and the view is
    // still played.
    QCOMPARE(rig.p4.windows, 4);
    QVERIFY(rig.log.has("play 44 @3"));
}

void tst_MonitorPageRules::playOnTvWall()
{
    Rig rig;
    rig.p1.tvWall = true;
    rig.p2.tvWall = true;
    rig.runView(1, 7, {1});
    rig.rules.playView(1, "0000053");
    // The single log line shows that view 7 was neither stopped nor closed on the page when view 5
    // went to the wall.
    QCOMPARE(rig.log.lines, QStringList{"tv wall 5"});
    QCOMPARE(rig.p1.current, 7);
    // Only page 1 hands views to the wall.
    rig.rules.playView(2, "0000053");
    QCOMPARE(rig.p2.current, 5);
}

void tst_MonitorPageRules::playIgnoresOtherKinds()
{
    Rig rig;
    rig.runView(1, 7, {1});
    // The last digit is 1, so this is no view. The next two calls name a view but use page numbers
    // just outside 1 to 4.
    rig.rules.playView(1, "0000051");
    rig.rules.playView(0, "0000053");
    rig.rules.playView(5, "0000053");
    QVERIFY(rig.log.lines.isEmpty());
    QCOMPARE(rig.p1.current, 7);
}

void tst_MonitorPageRules::pollingOnWithoutSelection()
{
    Rig rig;
    // The page has already switched itself to polling when it tells the rules. With nothing
    // selected they must switch it back, besides showing the notice.
    rig.p3.polling = true;
    rig.rules.setPolling(3, true);
    QVERIFY(rig.log.has("no selected view"));
    QVERIFY(!rig.p3.polling);
    QVERIFY(rig.host.running.isEmpty());
}

void tst_MonitorPageRules::pollingOnAndOff()
{
    Rig rig;
    // Off with nothing running does nothing.
    rig.rules.setPolling(2, false);
    QVERIFY(rig.log.lines.isEmpty());

    rig.runView(2, 7, {1});
    // The selected view differs from the running one, so turning polling on has to swap 7 for 5.
    rig.p2.selected = 5;
    rig.rules.setPolling(2, true);
    // Closing the video ran the off path, which stopped view 7 once.
    QCOMPARE(rig.log.count("stop 7 @1"), 1);
    // The stop of view 7 comes from the nested off call that closeAllVideo() makes, and it must be
    // over before view 5 starts. Otherwise the off path would stop the new view.
    QVERIFY(rig.log.lines.indexOf("stop 7 @1") < rig.log.lines.indexOf("play 5 @1"));
    QCOMPARE(rig.p2.current, 5);
    QVERIFY(rig.p2.viewRunning && rig.p2.polling);
    QCOMPARE(rig.p2.windows, 9);

    rig.rules.setPolling(2, false);
    QVERIFY(rig.log.has("stop 5 @1"));
    QCOMPARE(rig.p2.current, 0);
    QVERIFY(!rig.p2.viewRunning);
}

void tst_MonitorPageRules::deleteStopsOnlyThatView()
{
    Rig rig;
    rig.runView(1, 5, {1});
    rig.runView(2, 7, {1});
    // Two pages run the deleted view on different devices, and page 2 shares device 1 with page 1.
    // So the view id has to decide which pages stop, not the device.
    rig.runView(4, 5, {2});
    rig.rules.viewDeleted(5);
    QVERIFY(isIdle(rig.p1));
    QVERIFY(isIdle(rig.p4));
    QVERIFY(rig.log.has("stop 5 @0"));
    QVERIFY(rig.log.has("stop 5 @3"));
    QCOMPARE(rig.p2.current, 7);
    QVERIFY(rig.p2.viewRunning && rig.p2.polling);
    QVERIFY(!rig.log.has("close all p2"));
    QCOMPARE(rig.host.running.value(2), 7);

    // A view that runs nowhere: nothing happens.
    rig.log.lines.clear();
    rig.rules.viewDeleted(9);
    QVERIFY(rig.log.lines.isEmpty());
}

void tst_MonitorPageRules::modifyRestartsOnlyThatView()
{
    Rig rig;
    rig.runView(1, 5, {1});
    rig.runView(3, 5, {1});
    rig.runView(2, 7, {1});
    rig.rules.viewModified(5);
    QVERIFY(rig.log.has("play 5 @0"));
    QVERIFY(rig.log.has("play 5 @2"));
    QVERIFY(!rig.log.has("stop 7 @1"));
    for (FakePage *p : {&rig.p1, &rig.p3}) {
        QCOMPARE(p->current, 5);
        QVERIFY(p->viewRunning && p->polling);
        // The pages started with 4 windows, so 9 shows that the restart read the layout again and
        // did not just replay the view.
        QCOMPARE(p->windows, 9);
    }
    QCOMPARE(rig.p2.current, 7);
}

void tst_MonitorPageRules::uncheck()
{
    Rig rig;
    rig.runView(1, 5, {1});
    rig.runView(2, 7, {1});
    // State 1 leaves the view running; state 0 below is the one that stops it.
    rig.rules.viewCheckState(5, 1);
    QVERIFY(rig.log.lines.isEmpty());
    rig.rules.viewCheckState(5, 0);
    QVERIFY(isIdle(rig.p1));
    QVERIFY(rig.log.has("stop 5 @0"));
    QCOMPARE(rig.p2.current, 7);
}

void tst_MonitorPageRules::deviceChangeRestartsOnlyBindingViews()
{
    Rig rig;
    rig.runView(1, 5, {3, 4});
    rig.runView(2, 7, {4});
    rig.runView(3, 8, {3});
    // Page 1 binds devices 3 and 4, page 2 only 4, page 3 only 3. Which pages are affected has to
    // be known before the device is removed, because afterwards no monitor binds it.
    rig.rules.deviceChanged(3, MonitorPageRules::DeviceChanged);

    // Page 1 and 3 bind device 3: they restart. Page 2 is left running.
    QVERIFY(rig.log.has("remove device 3"));
    QVERIFY(rig.log.lines.indexOf("stop 5 @0") < rig.log.lines.indexOf("play 5 @0"));
    // Removing device 3 leaves page 1 with device 4, so there is still something to show and the
    // view starts again.
    QCOMPARE(rig.p1.current, 5);
    QVERIFY(rig.p1.viewRunning && rig.p1.polling);
    QVERIFY(!rig.log.has("stop 7 @1"));
    QVERIFY(!rig.log.has("close all p2"));
    QCOMPARE(rig.p2.current, 7);
    // Page 3 had only device 3: the page is cleared, not restarted.
    QVERIFY(isIdle(rig.p3));
    QVERIFY(!rig.log.has("play 8 @2"));
    // A page without a view is not touched.
    QVERIFY(!rig.log.has("stop 0 @3"));
    QVERIFY(!rig.log.has("play 0 @3"));
}

void tst_MonitorPageRules::deviceDeletedClearsPageLeftEmpty()
{
    Rig rig;
    rig.runView(4, 7, {9});
    // Device 9 is the only one on page 4. Its set is empty after the removal, so the view is
    // stopped and not started again.
    rig.rules.deviceChanged(9, MonitorPageRules::DeviceDeleted);
    QVERIFY(isIdle(rig.p4));
    QVERIFY(rig.log.has("stop 7 @3"));
    QVERIFY(!rig.log.has("play 7 @3"));
    QVERIFY(!rig.host.running.contains(4));
}

void tst_MonitorPageRules::deviceAddedDoesNothing()
{
    Rig rig;
    rig.runView(1, 5, {3});
    // The page does bind device 3, so the kind of change alone keeps the rules from acting.
    rig.rules.deviceChanged(3, MonitorPageRules::DeviceAdded);
    QVERIFY(rig.log.lines.isEmpty());
    QCOMPARE(rig.p1.current, 5);
}

void tst_MonitorPageRules::closingAPageStopsItsView()
{
    Rig rig;
    rig.runView(2, 7, {1});
    // Set away from 4, so that the return to the 4-window grid below can be seen.
    rig.p2.windows = 16;
    rig.rules.pageClosed(2);
    QVERIFY(isIdle(rig.p2));
    QVERIFY(rig.log.has("stop 7 @1"));
    QVERIFY(!rig.host.running.contains(2));
    QCOMPARE(rig.p2.windows, 4);
    QCOMPARE(rig.p2.selectedWindow, 1);
    QVERIFY(rig.log.has("ratio p2"));

    // Without a view only the grid is reset.
    rig.log.lines.clear();
    rig.rules.pageClosed(3);
    // The filter matches part of a line, so this rules out a stop for any view on any page.
    QVERIFY(!rig.log.lines.filter("stop").size());
    QCOMPARE(rig.p3.windows, 4);
}

// Runs without a GUI application, which is enough because the fakes create no widgets. A test that
// does would need QTEST_MAIN.
QTEST_GUILESS_MAIN(tst_MonitorPageRules)
#include "tst_MonitorPageRules.moc"

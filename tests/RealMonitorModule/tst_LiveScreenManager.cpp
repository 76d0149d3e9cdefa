/*
 * Checks which windows LiveScreenManager opens again when a device logs in, and which
 * registrations it keeps or drops on the way. A test registers fake windows with a manager, sends
 * a login notice, and then reads the recorded start requests, the state of the fakes and
 * playingList(). The fakes and the list of starts are shared by all tests and reset by init(),
 * while each manager is local to its test.
 */
#include "DEVICENOTICE.h"
#include "LogicMdlCodes.h"
#include "LiveScreenManager.h"

#include <QtTest>

namespace {
// Carries just enough state for the manager to judge a window: its handle, its state, whether it
// plays, and the channel it was last given. Tests set the fields directly to put a window into a
// situation.
class FakeWindow : public QObject, public ILiveReopenWindow
{
public:
    explicit FakeWindow(int hwnd) : hwnd(hwnd) {}
    int videoHandle() const override { return hwnd; }
    int videoState() const override { return state; }
    bool isPlaying() const override { return playing; }
    void prepareReopen(const PLAYDATA &d) override
    {
        // Leaves the window as a pending open does: state 1 with the playing flag already on. The
        // tests read state and data to see that the manager got here.
        state = 1;
        playing = true;
        data = d;
    }
    bool shows(const PLAYDATA &d) const override
    {
        // Handle and group are left out of the comparison, but the stream counts: the same channel
        // on the other stream is not a match.
        return data.deviceId == d.deviceId && data.channel == d.channel && data.streamType == d.streamType;
    }
    int hwnd;
    int state = 0;
    bool playing = false;
    PLAYDATA data;
};

class FakePage : public ILiveMonitorPage
{
public:
    bool isClosed() const override { return closed; }
    bool closed = false;
};

void login(LiveScreenManager &m, const QString &device, int result)
{
    auto *n = new DEVICENOTICE;
    // The helper holds its own reference over the call and gives it back afterwards, so the notice
    // stays valid until the slot has returned. The device id travels as text here, while
    // registrations hold it as a number.
    n->AddRef();
    n->code = LogicCode::LoginDevice;
    n->result = result;
    n->deviceId = device;
    m.onSlotRecevieMsg(n);
    n->Release();
}
}

class TestLiveScreenManager : public QObject
{
    Q_OBJECT
    QList<PLAYDATA> starts;
    // These fakes are members, so they outlive the managers that are given pointers to them.
    FakePage page2;
    FakeWindow a{11}, b{12}, c{13};

    // Builds the common starting point: three idle windows on monitor 2, two registered for device
    // 7 and one for device 8 as a control that a login of 7 must not touch.
    void setUpMonitor2(LiveScreenManager &m)
    {
        // The starter records each request and returns 0, which counts as accepted.
        m.setStarter([this](const PLAYDATA &d) { starts << d; return 0; });
        m.setCurrentMonitor(2, nullptr);
        m.setCurrentMonitor(2, &page2);
        // Windows are added to the current monitor, so setCurrentMonitor() has to come first.
        m.addWindow(&a);
        m.addWindow(&b);
        m.addWindow(&c);
        // Both windows of device 7 were closed by its offline alarm, keeping
        // their registrations.
        m.addPlayingWindow(11, 1, 0, 7, 100);
        // The arguments are handle, channel, stream, device and group.
        m.addPlayingWindow(12, 3, 1, 7, 101);
        m.addPlayingWindow(13, 2, 0, 8, 102);
    }

private slots:
    // Qt Test calls this before each test function; one test also calls it by hand to start over
    // halfway through.
    void init()
    {
        starts.clear();
        page2.closed = false;
        for (FakeWindow *w : {&a, &b, &c}) {
            w->state = 0;
            w->playing = false;
            w->data = PLAYDATA();
        }
    }

    void loginReopensIdleWindowsOfDevice()
    {
        LiveScreenManager m;
        setUpMonitor2(m);
        login(m, QStringLiteral("7"), 1);
        // Windows 11 and 12 are started in the order of registration; window 13 belongs to device
        // 8 and stays out.
        QCOMPARE(starts.size(), 2);
        QCOMPARE(starts.at(0).hwnd, 11);
        QCOMPARE(starts.at(0).channel, 1);
        QCOMPARE(starts.at(1).streamType, 1);
        QCOMPARE(starts.at(1).groupId, 101);
        QCOMPARE(a.state, 1);
        QCOMPARE(b.data.channel, 3);
        QCOMPARE(m.playingList().size(), 3);  // registrations stay
        // Another result or another device changes nothing.
        starts.clear();
        a.playing = b.playing = false;
        login(m, QStringLiteral("7"), 0);
        login(m, QStringLiteral("9"), 1);
        QVERIFY(starts.isEmpty());
    }

    void closedPageOrBusyWindowDropsRegistration()
    {
        LiveScreenManager m;
        setUpMonitor2(m);
        // The window plays, and its data does not match the registered channel 3 of device 7, so
        // the registration is out of date.
        b.playing = true;  // the operator dropped another channel on it
        b.state = 2;
        login(m, QStringLiteral("7"), 1);
        QCOMPARE(starts.size(), 1);
        QCOMPARE(starts.at(0).hwnd, 11);
        // The registration of window 12 is gone; those of 11 and 13 remain.
        QCOMPARE(m.playingList().size(), 2);

        LiveScreenManager m2;
        starts.clear();
        init();
        setUpMonitor2(m2);
        // With its page closed, neither window of device 7 can be reopened, and both registrations
        // go. Device 8 did not log in, so its entry is left alone.
        page2.closed = true;
        login(m2, QStringLiteral("7"), 1);
        QVERIFY(starts.isEmpty());
        QCOMPARE(m2.playingList().size(), 1);
        QCOMPARE(m2.playingList().at(0).deviceId, 8);
    }

    void pendingWindowIsSkippedAndKept()
    {
        LiveScreenManager m;
        setUpMonitor2(m);
        // State 1 means an open is already on its way; a second start would double it. The
        // registration stays, so all three are still listed.
        a.state = 1;
        login(m, QStringLiteral("7"), 1);
        QCOMPARE(starts.size(), 1);
        QCOMPARE(starts.at(0).hwnd, 12);
        QCOMPARE(m.playingList().size(), 3);
    }

    // A login of a device that never went away (its settings changed): the
    // windows that still show its channels keep their registrations.
    void windowShowingItsChannelIsKept()
    {
        LiveScreenManager m;
        setUpMonitor2(m);
        for (FakeWindow *w : {&a, &b}) {
            w->state = 2;
            w->playing = true;
        }
        a.data.deviceId = 7;
        a.data.channel = 1;
        a.data.streamType = 0;
        b.data.deviceId = 7;
        b.data.channel = 3;
        // The window shows stream 0 but is registered with stream 1, so shows() says no and the
        // entry is dropped, unlike that of window 11.
        b.data.streamType = 0;  // registered with the sub stream
        login(m, QStringLiteral("7"), 1);
        QVERIFY(starts.isEmpty());
        QCOMPARE(m.playingList().size(), 2);
        QCOMPARE(m.playingList().at(0).hwnd, 11);
        QCOMPARE(m.playingList().at(1).hwnd, 13);
    }

    void foreignOrDeletedWindowDropsRegistration()
    {
        LiveScreenManager m;
        setUpMonitor2(m);
        m.addPlayingWindow(99, 1, 0, 7, 0);  // a window of the alarm pop-up
        {
            FakeWindow gone(55);
            // Switching to monitor 3 puts the short-lived window there, apart from the three on
            // monitor 2. It is destroyed at the end of the block while the manager still lives, so
            // its handle 55 no longer leads to a window.
            m.setCurrentMonitor(3, nullptr);
            m.addWindow(&gone);
        }
        m.addPlayingWindow(55, 1, 0, 7, 0);
        login(m, QStringLiteral("7"), 1);
        // Four registrations name device 7, but handle 99 was never added and 55 is gone, so just
        // 11 and 12 are started.
        QCOMPARE(starts.size(), 2);
        for (const PLAYDATA &p : m.playingList())
            QVERIFY(p.hwnd != 99 && p.hwnd != 55);
    }

    void registrationRules()
    {
        LiveScreenManager m;
        m.setStarter([this](const PLAYDATA &d) { starts << d; return 0; });
        m.addPlayingWindow(5, 1, 0, 7, 3);
        m.addPlayingWindow(6, 1, 0, 7, 3);
        // A window asked for another channel keeps one registration, the newest.
        m.addPlayingWindow(5, 2, 1, 8, 4);
        // The newer request for handle 5 replaces the old one in its place at the front, ahead of
        // handle 6.
        QCOMPARE(m.playingList().size(), 2);
        QCOMPARE(m.playingList().at(0).hwnd, 5);
        QCOMPARE(m.playingList().at(0).channel, 2);
        QCOMPARE(m.playingList().at(0).deviceId, 8);
        QCOMPARE(m.playingList().at(0).groupId, 4);
        m.removePlayingWindow(6);
        // Removing a handle that is no longer registered changes nothing.
        m.removePlayingWindow(6);
        QCOMPARE(m.playingList().size(), 1);
        m.removePlayingWindow(5);
        QVERIFY(m.playingList().isEmpty());
        // Windows of monitors outside 1 to 4 are not kept.
        m.setCurrentMonitor(0, nullptr);
        m.addWindow(&a);
        // The registration itself is accepted, but monitor 0 did not keep the window, so the login
        // finds none for handle 11 and drops the entry.
        m.addPlayingWindow(11, 1, 0, 7, 0);
        login(m, QStringLiteral("7"), 1);
        QVERIFY(starts.isEmpty());
        QVERIFY(m.playingList().isEmpty());
    }
};

// Handles are plain numbers here and no real window is created, so a main without a GUI is enough.
QTEST_GUILESS_MAIN(TestLiveScreenManager)
#include "tst_LiveScreenManager.moc"

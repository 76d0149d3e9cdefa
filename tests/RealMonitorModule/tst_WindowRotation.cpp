/*
 * Checks when a WindowRotation moves a window to its next bound channel, using a clock that the
 * tests advance by hand. runUntil() steps the clock, calls tick() and copies what it returns into
 * shown and playing, which the following tick and some of the open callbacks read back. The tests
 * then compare the list of sent orders with the times at which switches are due. All tests share
 * one object, so init() resets clock, window and list before each of them.
 */
#include "WindowRotation.h"

#include <QtTest>

namespace {
// playTime is the wait before this binding may appear, counted from the last switch, not the time
// it stays on screen.
ChannelBindRecord bind(int device, int channel, int playTime, int stream = 0)
{
    ChannelBindRecord b;
    b.wndIndex = 2;
    b.deviceId = device;
    b.waynum = channel;
    b.frameType = stream;
    b.playTime = playTime;
    b.groupid = 9;
    return b;
}
}

class TestWindowRotation : public QObject
{
    Q_OBJECT
    qint64 now = 1000000;
    PLAYDATA shown;
    bool playing = false;
    QList<PLAYDATA> sent;

    // Runs one tick a second up to 'until'; the window shows what it sent at once.
    void runUntil(WindowRotation &r, qint64 until, const WindowRotation::ChannelOpen &open)
    {
        // until is a copy, so a caller's now + 1 stays fixed while now moves and yields exactly
        // one tick.
        while (now < until) {
            ++now;
            PLAYDATA d;
            if (r.tick(shown, playing, 44, open, &d)) {
                d.windowIndex = 2;
                sent << d;
                shown = d;
                playing = true;
            }
        }
    }

private slots:
    void init()
    {
        now = 1000000;
        shown = PLAYDATA();
        playing = false;
        sent.clear();
    }

    void tenAndThirtySecondBindings()
    {
        WindowRotation r([this] { return now; });
        r.setBindings({bind(1, 1, 10), bind(1, 2, 30)});
        auto open = [this](int d, int c, int s) {
            return playing && shown.deviceId == d && shown.channel == c && shown.streamType == s;
        };
        // Steps back one second so that the first tick falls on 1000000 itself.
        --now;
        runUntil(r, now + 1, open);
        QCOMPARE(sent.size(), 1);  // A at the first tick
        QCOMPARE(sent.at(0).channel, 1);
        QCOMPARE(sent.at(0).hwnd, 44);
        QCOMPARE(sent.at(0).groupId, 9);
        const qint64 t0 = now;
        // B's own 30 s count here, not A's 10: were A's used, B would already show at t0 + 10.
        runUntil(r, t0 + 29, open);
        QCOMPARE(sent.size(), 1);
        runUntil(r, t0 + 30, open);
        QCOMPARE(sent.size(), 2);  // B 30 s later
        QCOMPARE(sent.at(1).channel, 2);
        runUntil(r, t0 + 39, open);
        QCOMPARE(sent.size(), 2);
        runUntil(r, t0 + 40, open);
        QCOMPARE(sent.size(), 3);  // A again 10 s after B
        QCOMPARE(sent.at(2).channel, 1);
    }

    void pausedWindowKeepsItsPlace()
    {
        WindowRotation r([this] { return now; });
        r.setBindings({bind(1, 1, 10), bind(1, 2, 10)});
        auto open = [](int, int, int) { return true; };
        runUntil(r, now + 1, open);
        QCOMPARE(sent.size(), 1);
        r.setEnabled(false);
        runUntil(r, now + 100, open);
        QCOMPARE(sent.size(), 1);
        // A sent binding goes to the back of the list, so channel 2 is now the head and the pause
        // leaves it there.
        QCOMPARE(r.bindings().first().waynum, 2);
        // Switched on again: the head follows at once, its dwell is long over.
        r.setEnabled(true);
        runUntil(r, now + 1, open);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(1).channel, 2);
        // A binding held from outside does not advance either.
        QList<ChannelBindRecord> held{bind(1, 1, 0)};
        held[0].hold = 1;
        r.setBindings(held);
        runUntil(r, now + 5, open);
        QCOMPARE(sent.size(), 2);
    }

    void repeatedChannelIsSkipped()
    {
        WindowRotation r([this] { return now; });
        r.setBindings({bind(1, 1, 10), bind(1, 1, 10), bind(1, 3, 15)});
        auto open = [this](int d, int c, int s) {
            return playing && shown.deviceId == d && shown.channel == c && shown.streamType == s;
        };
        runUntil(r, now + 1, open);
        const qint64 t0 = now;
        QCOMPARE(sent.size(), 1);
        // Skipping sends nothing and does not restart the dwell. The third binding is therefore
        // due at t0 + 15, not at t0 + 10 + 15.
        runUntil(r, t0 + 10, open);  // the second binding is already showing
        QCOMPARE(sent.size(), 1);
        runUntil(r, t0 + 14, open);
        QCOMPARE(sent.size(), 1);
        runUntil(r, t0 + 15, open);  // the third follows its own dwell after the first switch
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(1).channel, 3);
    }

    void singleBindingReopensWhenClosed()
    {
        WindowRotation r([this] { return now; });
        r.setBindings({bind(1, 1, 5)});
        bool backEndOpen = true;
        auto open = [&backEndOpen](int, int, int) { return backEndOpen; };
        runUntil(r, now + 1, open);
        // Twenty seconds are four dwells of 5 s, yet nothing is sent again while the callback
        // reports the channel as open.
        runUntil(r, now + 20, open);
        QCOMPARE(sent.size(), 1);
        backEndOpen = false;  // the device went away
        // The dwell is long over, so one tick is enough to send the same binding again.
        runUntil(r, now + 1, open);
        QCOMPARE(sent.size(), 2);
        r.stop();
        QVERIFY(r.isEmpty());
        QCOMPARE(r.lastSwitch(), qint64(0));
    }
};

QTEST_GUILESS_MAIN(TestWindowRotation)
#include "tst_WindowRotation.moc"

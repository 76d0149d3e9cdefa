#include "AspectLayout.h"
#include "DragPayload.h"
#include "FluxWatchdog.h"
#include "HoverBarState.h"
#include "InstantReplayWatch.h"
#include "PointerBands.h"
#include "StreamRule.h"

#include <QtTest>

class TestLiveLogic : public QObject
{
    Q_OBJECT
private slots:
    void watchdogDataAtTickThree()
    {
        FluxWatchdog w;
        w.start();
        int calls = 0;
        auto data = [&calls]() { return ++calls >= 3; };  // data from the third question on
        QCOMPARE(w.tick(true, data), FluxWatchdog::KeepWaiting);
        QCOMPARE(w.tick(true, data), FluxWatchdog::KeepWaiting);
        QCOMPARE(w.tick(true, data), FluxWatchdog::DataArrived);
        QVERIFY(!w.isRunning());
        QCOMPARE(w.ticks(), 0);
        // A stopped watchdog ignores further ticks.
        QCOMPARE(w.tick(true, data), FluxWatchdog::KeepWaiting);
    }

    void watchdogNeverData()
    {
        FluxWatchdog w;
        w.start();
        auto none = []() { return false; };
        for (int i = 1; i < FluxWatchdog::TickLimit; ++i)
            QCOMPARE(w.tick(true, none), FluxWatchdog::KeepWaiting);
        QCOMPARE(w.tick(true, none), FluxWatchdog::StopVideo);
        QVERIFY(!w.isRunning());
    }

    void watchdogDataAtTheLastQuestion()
    {
        FluxWatchdog w;
        w.start();
        int calls = 0;
        // Tick 10 asks twice; the second answer has data.
        auto lateData = [&calls]() { return ++calls == 11; };
        for (int i = 1; i < FluxWatchdog::TickLimit; ++i)
            QCOMPARE(w.tick(true, lateData), FluxWatchdog::KeepWaiting);
        QCOMPARE(w.tick(true, lateData), FluxWatchdog::GaveUp);
    }

    void watchdogReopenAtTickSixGetsFullTen()
    {
        FluxWatchdog w;
        auto none = []() { return false; };
        w.start();
        for (int i = 0; i < 6; ++i)
            w.tick(true, none);
        QCOMPARE(w.ticks(), 6);
        w.start();  // the operator opens the window again
        QCOMPARE(w.ticks(), 0);
        for (int i = 1; i < FluxWatchdog::TickLimit; ++i)
            QCOMPARE(w.tick(true, none), FluxWatchdog::KeepWaiting);
        QCOMPARE(w.tick(true, none), FluxWatchdog::StopVideo);
    }

    void watchdogNotPlayingDoesNotAsk()
    {
        FluxWatchdog w;
        w.start();
        int calls = 0;
        auto probe = [&calls]() { ++calls; return true; };
        for (int i = 1; i < FluxWatchdog::TickLimit; ++i)
            w.tick(false, probe);
        QCOMPARE(w.tick(false, probe), FluxWatchdog::GaveUp);
        QCOMPARE(calls, 0);
    }

    void streamRule_data()
    {
        QTest::addColumn<bool>("maximise");
        QTest::addColumn<bool>("live");
        QTest::addColumn<bool>("view");
        QTest::addColumn<bool>("playback");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("stream");
        QTest::addColumn<int>("profile");
        QTest::addColumn<int>("expected");
        QTest::newRow("max sub -> main") << true << true << false << false << 16 << 1 << 0 << 0;
        QTest::newRow("max main stays") << true << true << false << false << 16 << 0 << 0 << -1;
        QTest::newRow("max in view") << true << true << true << false << 16 << 1 << 0 << -1;
        QTest::newRow("max playback") << true << true << false << true << 16 << 1 << 0 << -1;
        QTest::newRow("max not live") << true << false << false << false << 16 << 1 << 0 << -1;
        QTest::newRow("restore in 16 -> sub") << false << true << false << false << 16 << 0 << 0 << 1;
        QTest::newRow("restore in 5 -> sub") << false << true << false << false << 5 << 0 << 0 << 1;
        QTest::newRow("restore in 4, differs") << false << true << false << false << 4 << 0 << 1 << 1;
        QTest::newRow("restore in 4, same") << false << true << false << false << 4 << 0 << 0 << -1;
        QTest::newRow("restore in view") << false << true << true << false << 16 << 0 << 0 << -1;
    }
    void streamRule()
    {
        QFETCH(bool, maximise);
        QFETCH(bool, live);
        QFETCH(bool, view);
        QFETCH(bool, playback);
        QFETCH(int, count);
        QFETCH(int, stream);
        QFETCH(int, profile);
        QFETCH(int, expected);
        const int got = maximise ? StreamRule::onMaximise(live, view, playback, stream)
                                 : StreamRule::onRestore(live, view, playback, count, stream, profile);
        QCOMPARE(got, expected);
    }

    void pointerBands()
    {
        const int w = 200, h = 100;
        QVERIFY(!PointerBands::evaluate(w, h, 50, h - 23, true).hoverBand);
        QVERIFY(PointerBands::evaluate(w, h, 50, h - 22, true).hoverBand);
        QVERIFY(!PointerBands::evaluate(w, h, 50, h - 22, false).hoverBand);
        QVERIFY(PointerBands::evaluate(w, h, w - 55, 3, true).closeMaxArea);
        QVERIFY(!PointerBands::evaluate(w, h, w - 2, 3, true).closeMaxArea);
        QVERIFY(!PointerBands::evaluate(w, h, w - 30, 2, true).closeMaxArea);
        QCOMPARE(PointerBands::evaluate(w, h, 10, 25, true).flux, 1);
        QCOMPARE(PointerBands::evaluate(w, h, 10, 30, true).flux, -1);
        QCOMPARE(PointerBands::evaluate(w, h, 10, 36, true).flux, 0);
        QCOMPARE(PointerBands::evaluate(w, h, 10, 10, false).flux, -1);
    }

    void hoverBarHoldOff()
    {
        qint64 now = 10000;
        HoverBarState s([&now]() { return now; });
        QVERIFY(s.pointerMoved(false));          // hidden at 10000
        QVERIFY(!s.pointerMoved(false));         // already hidden: no second "hide"
        now += 100;
        QVERIFY(!s.pointerMoved(true));
        QVERIFY(s.needsTicks());
        for (int tick = 2; tick <= 4; ++tick) {
            now += 100;
            QVERIFY2(!s.tick(), qPrintable(QString::number(tick)));
        }
        now += 100;  // the fifth 100 ms tick since hiding
        QVERIFY(s.tick());
        QCOMPARE(s.state(), HoverBarState::Idle);
        QVERIFY(!s.needsTicks());
        QVERIFY(!s.tick());
    }

    void instantReplayWatch()
    {
        InstantReplayWatch stalled;
        QVERIFY(!stalled.tick(100));
        for (int i = 1; i < InstantReplayWatch::StallTicks; ++i)
            QVERIFY(!stalled.tick(100));
        QVERIFY(stalled.tick(100));

        InstantReplayWatch running;
        QVERIFY(!running.tick(0));  // no time yet
        QVERIFY(!running.tick(1000));
        QVERIFY(!running.tick(1015));
        QVERIFY(!running.tick(1030));
        QVERIFY(running.tick(1031));
    }

    // A window replays again after a replay ended or was stopped: the watch
    // starts afresh, and the second replay ends only on its own stall or span.
    void instantReplayAfterAnother_data()
    {
        QTest::addColumn<QList<qint64>>("first");
        QTest::addColumn<QList<qint64>>("second");
        QTest::addColumn<int>("endsAtTick");  // of the second, from 0; -1: runs on
        const QList<qint64> ranItsSpan{1000, 1015, 1030, 1031};
        QTest::newRow("later, after a full replay") << ranItsSpan << QList<qint64>{4600, 4615, 4630, 4631} << 3;
        QTest::newRow("later, after a stop") << QList<qint64>{1000, 1010} << QList<qint64>{4600, 4630, 4631} << 2;
        QTest::newRow("an earlier minute") << QList<qint64>{5000, 5010} << QList<qint64>{2000, 2020, 2030, 2031} << 3;
        QTest::newRow("starting where the first stalled")
            << QList<qint64>{1000, 1000, 1000, 1000, 1000, 1000} << QList<qint64>{1000, 1010, 1020} << -1;
    }
    void instantReplayAfterAnother()
    {
        QFETCH(QList<qint64>, first);
        QFETCH(QList<qint64>, second);
        QFETCH(int, endsAtTick);
        InstantReplayWatch watch;
        for (qint64 t : first) {
            if (watch.tick(t))
                break;
        }
        watch.reset();
        int ended = -1;
        for (int i = 0; i < second.size() && ended < 0; ++i) {
            if (watch.tick(second.at(i)))
                ended = i;
        }
        QCOMPARE(ended, endsAtTick);
    }

    void dragPayload_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("kind");
        QTest::newRow("channel") << "0000120000340000021" << true << 1;
        QTest::newRow("group") << "0000120000340000020" << true << 0;
        QTest::newRow("kind 2") << "0000120000340000022" << true << 2;
        QTest::newRow("18 chars") << "000012000034000002" << false << -1;
        QTest::newRow("20 chars") << "00001200003400000211" << false << -1;
        QTest::newRow("not digits") << "00001200003400000x1" << false << -1;
        QTest::newRow("sign") << "-00012000034000002 " << false << -1;
    }
    void dragPayload()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, kind);
        const DragPayload p = DragPayload::parse(text);
        QCOMPARE(p.valid, valid);
        QCOMPARE(p.kind, kind);
        if (valid) {
            QCOMPARE(p.group, 12);
            QCOMPARE(p.device, 34);
            QCOMPARE(p.channel, 2);
        }
    }

    void aspect()
    {
        QCOMPARE(AspectLayout::surfaceSize(400, 400, 16, 9), QSizeF(398, 223.875));
        QCOMPARE(AspectLayout::surfaceSize(400, 300, 1, 1), QSizeF(398, 298));
        // Too tall for the window: the height decides.
        QCOMPARE(AspectLayout::surfaceSize(400, 100, 4, 3), QSizeF(4.0 * 98 / 3, 98));
        // An unknown picture size fills the window instead of dividing by 0.
        QCOMPARE(AspectLayout::surfaceSize(400, 300, 0, 0), QSizeF(398, 298));
        QCOMPARE(AspectLayout::surfaceSize(400, 300, 0, 9), QSizeF(398, 298));
    }
};

QTEST_GUILESS_MAIN(TestLiveLogic)
#include "tst_LiveLogic.moc"

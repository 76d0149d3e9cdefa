// The event centre's small video pane and what the detail pane does with it:
// start roads, the force question, the watch, snapshots and downloads.
#include "AlarmVideoRange.h"
#include "DEVICENOTICE.h"
#include "EventDetailWidget.h"
#include "EventPlayWidget.h"
#include "EventTestRecords.h"
#include "EventVideoControl.h"
#include "FakeAlarmVideoPort.h"
#include "LogicMdlCodes.h"
#include "Utf8Text.h"
#include "VmsResources.h"
#include "ZMessageBox.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace EventTestRecords;

namespace {

// Stands for the handle of the pane's window. The fake port writes it into its request strings, so
// "start503 41 8/2" means handle 41, device 8, channel 2.
const int kHandle = 41;

// Sets up one control with a fake port and a stored alarm of device 8, channel 2. A test drives
// the slots of control, then reads what the control asked for in port.requests and what it told
// the operator in messages.
struct Control
{
    // Declared before control, which holds a pointer to it: members are built in this order and
    // destroyed in reverse, so the port outlives the control.
    FakeAlarmVideoPort port;
    EventVideoControl control{&port};
    QStringList messages;
    int answer = ZMessageBox::Yes;
    EventDBInfo event = makeEvent(12, 2, 8);

    explicit Control(bool keptByDevice = false)
    {
        // The hook is static and captures this object, so the destructor has to clear it; a
        // message box raised later would otherwise call into a dead fixture. It reads answer at
        // the time of the call, so a test may change answer after construction.
        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            messages.append(text);
            return answer;
        });
        if (keptByDevice)
            port.keepingDevices.insert(8);
        // The ranges expected below are counted from this time, 12:00:10.
        Utf8Text::copy(event.alarmTime, QStringLiteral("2020-01-01 12:00:10"));
        event.chan = 2;
        control.setHandle(kHandle);
        control.setEvent(event);
    }
    ~Control() { ZMessageBox::setAnswerHook(nullptr); }
    // Gives the fake's own state for handle 41 by reference. Tests write open, paused and speed
    // into it, because a start request is only recorded by the port and opens nothing by itself.
    AlarmVideoPort::State &state() { return port.stateOf(AlarmVideoPort::DevicePlayback, kHandle); }
    // Plays a download notice of the back end into the port. The range is the minute on each side
    // of the alarm; beginShift moves only its begin, which makes it the range of another alarm,
    // and percent travels in param4.
    void download(int code, int result, int device, int channel, qint64 beginShift = 0, int percent = 0)
    {
        RecordAttribute range;
        // A failing QVERIFY returns from this helper only. The test is marked as failed, but its
        // remaining lines still run without the notice.
        QVERIFY(AlarmVideoRange::around(QStringLiteral("2020-01-01 12:00:10"), 60, 60, &range));
        range = RecordAttribute::forRange(range.begin + beginShift, range.end);
        auto *n = new DEVICENOTICE;
        n->code = code;
        n->result = result;
        n->deviceId = QString::number(device);
        n->channel = channel - 1;  // the back end counts from 0 here
        n->param4 = percent;
        n->ownedBlock = new unsigned char[RecordAttribute::Size];
        n->data = n->ownedBlock;
        n->count = 1;
        std::memcpy(n->data, &range, RecordAttribute::Size);
        // The reference is held across answer() and given back afterwards, so the notice and its
        // block stay valid while the control reads them.
        n->AddRef();
        port.answer(n);
        n->Release();
    }
};

// Expected times go through the parser of AlarmVideoRange and become epoch seconds, the unit in
// which RecordAttribute keeps begin and end.
qint64 secs(const char *text)
{
    return AlarmVideoRange::alarmTime(QString::fromLatin1(text)).toSecsSinceEpoch();
}

}  // namespace

class tst_EventVideoControl : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initResources(); }

    void startTakesTheRoadOfTheDevice_data();
    void startTakesTheRoadOfTheDevice();
    void startOfAnUnstoredEventOnlyShowsThePicture();
    void startRefusedWhileTheWindowIsBusy();
    void startRefusesAnUnparseableTime();
    void forceQuestion_data();
    void forceQuestion();
    void watch_data();
    void watch();
    void stopEndsDownloadAndPlayback();
    void snapshotOnlyOfARunningPlayback();
    void downloadNoticesOfThisAlarmOnly_data();
    void downloadNoticesOfThisAlarmOnly();
    void downloadRunsToItsEnd();
    void stopDownloadOnlyWhileItRuns();

    void paneButtonsAndGuard();
    void detailPaneIgnoresAnotherDevicesDisconnect();
};

void tst_EventVideoControl::startTakesTheRoadOfTheDevice_data()
{
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("begin");
    // With the alarm at 12:00:10, device playback begins 7 seconds before it and a kept recording
    // 5 seconds before it. Both end 10 seconds after it, at 12:00:20.
    QTest::newRow("device playback") << false << "start503" << "2020-01-01 12:00:03";
    QTest::newRow("kept alarm recording") << true << "start809" << "2020-01-01 12:00:05";
}

void tst_EventVideoControl::startTakesTheRoadOfTheDevice()
{
    QFETCH(bool, kept);
    QFETCH(QString, request);
    QFETCH(QString, begin);
    Control c(kept);
    c.control.onClickedPlayVideo();
    QCOMPARE(c.port.requests, QStringList{QStringLiteral("%1 %2 8/2").arg(request).arg(kHandle)});
    QCOMPARE(c.port.lastRange.begin, secs(begin.toLatin1()));
    QCOMPARE(c.port.lastRange.end, secs("2020-01-01 12:00:20"));
    QCOMPARE(c.port.lastRange.kind, qint32(RecordAttribute::RangeKind));
    QVERIFY(c.control.playTimer()->isActive());
}

void tst_EventVideoControl::startOfAnUnstoredEventOnlyShowsThePicture()
{
    Control c;
    c.event.id = 0;
    c.control.setEvent(c.event);
    // Created after setEvent, so that the one signal counted is the one the click raises.
    QSignalSpy idle(&c.control, &EventVideoControl::paneIdle);
    c.control.onClickedPlayVideo();
    QVERIFY(c.port.requests.isEmpty());
    QCOMPARE(idle.count(), 1);
    QCOMPARE(idle.first().first().toBool(), true);
}

void tst_EventVideoControl::startRefusedWhileTheWindowIsBusy()
{
    Control c;
    // Only paused is set and nothing is opened; that alone has to count as busy.
    c.state().paused = 1;
    c.control.onClickedPlayVideo();
    QVERIFY(c.port.requests.isEmpty());
    QVERIFY(!c.control.playTimer()->isActive());
}

void tst_EventVideoControl::startRefusesAnUnparseableTime()
{
    Control c;
    Utf8Text::copy(c.event.alarmTime, QStringLiteral("yesterday noon"));
    c.control.setEvent(c.event);
    c.control.onClickedPlayVideo();
    // Play and save each check the time for themselves, hence two messages. The save must not
    // leave a pending download behind either.
    c.control.onSlotSavePlayback();
    QVERIFY(!c.control.hasPendingDownload());
    QVERIFY(c.port.requests.isEmpty());
    QCOMPARE(c.messages.size(), 2);
}

void tst_EventVideoControl::forceQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("requests");
    // The forced stop goes out before the start and differs from the stop of the pane's own
    // playback: it carries handle 0 and a final 1, where the own stop carries 41 and 0.
    QTest::newRow("yes") << int(ZMessageBox::Yes)
                         << QStringList{QStringLiteral("stop505 0 8/2 1"), QStringLiteral("start503 41 8/2")};
    QTest::newRow("no") << int(ZMessageBox::No) << QStringList();
    QTest::newRow("closed") << int(ZMessageBox::NoAnswer) << QStringList();
}

void tst_EventVideoControl::forceQuestion()
{
    QFETCH(int, answer);
    QFETCH(QStringList, requests);
    Control c;
    c.answer = answer;
    c.port.otherPlaybackRuns = true;
    c.control.onClickedPlayVideo();
    QCOMPARE(c.messages, QStringList{QStringLiteral("Playing at the other places, Force to start?")});
    QCOMPARE(c.port.requests, requests);
}

void tst_EventVideoControl::watch_data()
{
    QTest::addColumn<QList<int>>("times");
    QTest::addColumn<int>("paused");
    QTest::addColumn<int>("speed");
    QTest::addColumn<bool>("stopped");

    // The first 501 is still progress after 500; the five that follow are the stuck ticks. The
    // leading zeros come before any play time and do not count.
    const QList<int> stuck{0, 0, 500, 501, 501, 501, 501, 501, 501};
    QTest::newRow("five stuck ticks while playing") << stuck << 0 << 25 << true;
    QTest::newRow("five stuck ticks while paused") << stuck << 1 << 25 << false;
    QTest::newRow("five stuck ticks while slowed") << stuck << 0 << 12 << false;
    // Runs from 500 to 534 in 18 ticks, so the play time passes 30 while the tick count stays
    // under 20. Only the limit on play time can stop it.
    QList<int> longRun;
    for (int t = 0; t < 18; ++t)
        longRun << 500 + 2 * t;
    QTest::newRow("past 30") << longRun << 0 << 25 << true;
    // Here the time moves by 1 on each of 21 ticks and covers just 20, below the limit of 30, and
    // it never sticks. Only the tick count can stop it, and the row with 20 ticks shows that the
    // limit itself is still allowed.
    QList<int> ticks;
    for (int t = 0; t < 21; ++t)
        ticks << 500 + t;
    QTest::newRow("past 20 ticks") << ticks << 0 << 25 << true;
    QTest::newRow("20 ticks") << ticks.mid(0, 20) << 0 << 25 << false;
    // Eight equal readings would be stuck if zero counted as a play time.
    QTest::newRow("no play time yet") << QList<int>{0, 0, 0, 0, 0, 0, 0, 0} << 0 << 25 << false;
}

void tst_EventVideoControl::watch()
{
    QFETCH(QList<int>, times);
    QFETCH(int, paused);
    QFETCH(int, speed);
    QFETCH(bool, stopped);
    Control c;
    c.control.onClickedPlayVideo();
    c.state().open = 1;
    c.state().paused = paused;
    c.state().speed = speed;
    c.port.requests.clear();
    // The slot is called by hand, one reading a tick, so the result does not depend on the timer's
    // interval or on an event loop.
    for (int t : times) {
        c.port.time = t;
        c.control.playTimeCalcSlot();
    }
    QCOMPARE(c.port.calls(QStringLiteral("stop505 41")).size(), stopped ? 1 : 0);
    QCOMPARE(c.control.playTimer()->isActive(), !stopped);
}

void tst_EventVideoControl::stopEndsDownloadAndPlayback()
{
    Control c;
    c.control.onClickedPlayVideo();
    c.state().open = 1;
    c.control.onSlotSavePlayback();
    c.control.runPendingDownload();
    c.port.requests.clear();
    QSignalSpy idle(&c.control, &EventVideoControl::paneIdle);
    c.control.onSlotStopCurrentPlayback();
    // The order matters: first the download, then the playback, then the connection both use. The
    // download has been requested but no start notice has come yet, and it is stopped all the
    // same.
    QCOMPARE(c.port.requests, QStringList({QStringLiteral("stopDownload511 8/2"), QStringLiteral("stop505 41 8/2 0"),
                                           QStringLiteral("close502 8/2")}));
    QVERIFY(!c.control.playTimer()->isActive());
    QCOMPARE(idle.count(), 1);
}

void tst_EventVideoControl::snapshotOnlyOfARunningPlayback()
{
    Control c;
    QSignalSpy flash(&c.control, &EventVideoControl::captureFlashShown);
    c.control.onSlotCapturePlayback();
    QVERIFY(c.port.requests.isEmpty());
    c.state().open = 1;
    c.control.onSlotCapturePlayback();
    QCOMPARE(c.port.requests, QStringList{QStringLiteral("capture517 41 8/2 /captures")});
    QCOMPARE(flash.count(), 1);
    QVERIFY(flash.first().first().toBool());
    // Called directly in place of waiting for the flash to end; it has to send the signal again
    // with false.
    c.control.captureShotFlash();
    QCOMPARE(flash.last().first().toBool(), false);
}

void tst_EventVideoControl::downloadNoticesOfThisAlarmOnly_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("shift");
    QTest::addColumn<bool>("shown");
    // Each further row differs from this one in a single value, so a match on device, channel and
    // begin time is needed; one second of shift is enough to be another alarm.
    QTest::newRow("this alarm") << 8 << 2 << 0 << true;
    QTest::newRow("another channel") << 8 << 3 << 0 << false;
    QTest::newRow("another device") << 9 << 2 << 0 << false;
    QTest::newRow("another time") << 8 << 2 << 1 << false;
}

void tst_EventVideoControl::downloadNoticesOfThisAlarmOnly()
{
    QFETCH(int, device);
    QFETCH(int, channel);
    QFETCH(int, shift);
    QFETCH(bool, shown);
    Control c;
    c.control.onSlotSavePlayback();
    QVERIFY(c.control.hasPendingDownload());
    // Saving only marks the download as pending; the request goes out here. Without this call the
    // port would have seen nothing.
    c.control.runPendingDownload();
    QCOMPARE(c.port.requests, QStringList{QStringLiteral("download510 8/2 /videos")});
    QCOMPARE(c.port.lastRange.begin, secs("2020-01-01 12:00:10") - 60);
    QSignalSpy saving(&c.control, &EventVideoControl::savingShown);
    c.download(LogicCode::StartDownload, 1, device, channel, shift);
    QCOMPARE(saving.count(), shown ? 1 : 0);
    // 100 percent makes the control stop the download, so a stop after a foreign notice would show
    // that the notice was taken for its own.
    c.download(LogicCode::DownloadProgress, 1, device, channel, shift, 100);
    QCOMPARE(c.port.calls(QStringLiteral("stopDownload511")).size(), shown ? 1 : 0);
}

void tst_EventVideoControl::downloadRunsToItsEnd()
{
    Control c;
    c.control.onSlotSavePlayback();
    c.control.runPendingDownload();
    c.download(LogicCode::StartDownload, 1, 8, 2);
    QVERIFY(c.control.isDownloading());
    c.download(LogicCode::DownloadProgress, 1, 8, 2, 0, 50);
    QVERIFY(c.port.calls(QStringLiteral("stopDownload511")).isEmpty());
    c.download(LogicCode::DownloadProgress, 1, 8, 2, 0, 100);
    QCOMPARE(c.port.calls(QStringLiteral("stopDownload511")).size(), 1);
    QVERIFY(!c.control.isDownloading());
    // A failed start leaves nothing running.
    c.control.onSlotSavePlayback();
    c.control.runPendingDownload();
    c.download(LogicCode::StartDownload, -1, 8, 2);
    QVERIFY(!c.control.isDownloading());
}

void tst_EventVideoControl::stopDownloadOnlyWhileItRuns()
{
    Control c;
    c.control.onSlotStopSavePlayback();
    QVERIFY(c.port.requests.isEmpty());
    // Another alarm's pane downloads the same minute; this one never started.
    c.download(LogicCode::StartDownload, 1, 8, 3);
    c.control.onSlotStopSavePlayback();
    QVERIFY(c.port.requests.isEmpty());
}

void tst_EventVideoControl::paneButtonsAndGuard()
{
    // The pane is never shown, so isVisible() would be false for each of its buttons. The checks
    // use isHidden(), which tells whether a widget was hidden explicitly.
    EventPlayWidget pane;
    QSignalSpy start(&pane, &EventPlayWidget::signalStartPlayback);
    QSignalSpy save(&pane, &EventPlayWidget::signalEventSave);
    QSignalSpy stopSave(&pane, &EventPlayWidget::signalEventStopSave);
    pane.playButton()->click();
    pane.playButton()->click();
    QCOMPARE(start.count(), 1);  // one start a second
    // Called by hand to lift the guard, without waiting out the second.
    pane.timeoutSlot();
    pane.playButton()->click();
    QCOMPARE(start.count(), 2);
    pane.saveButton()->click();
    QVERIFY(!pane.recIndicator()->isHidden());
    pane.saveButton()->click();
    QVERIFY(pane.recIndicator()->isHidden());
    QCOMPARE(save.count(), 1);
    QCOMPARE(stopSave.count(), 1);
    pane.setControlsEnabled(false);
    QVERIFY(pane.captureButton()->isHidden());
    QVERIFY(pane.saveButton()->isHidden());
    QVERIFY(pane.videoWindowHandle() > 0);
}

void tst_EventVideoControl::detailPaneIgnoresAnotherDevicesDisconnect()
{
    FakeAlarmVideoPort port;
    EventDetailWidget detail(nullptr, &port);
    EventDBInfo e = makeEvent(30, 2, 8);
    detail.displayEvent(e);
    const int handle = detail.playWidget()->videoWindowHandle();
    // Marks the playback under the pane's real window handle as open; otherwise the disconnect of
    // device 8 would find nothing to stop.
    port.stateOf(AlarmVideoPort::DevicePlayback, handle).open = 1;
    port.requests.clear();
    detail.onSlotHandleDisconnect(9);
    QVERIFY(port.requests.isEmpty());
    detail.onSlotHandleDisconnect(8);
    QCOMPARE(port.calls(QStringLiteral("stop505")).size(), 1);
    // Selecting the shown event again neither stops nor restarts it.
    port.requests.clear();
    detail.displayEvent(e);
    QVERIFY(port.requests.isEmpty());
}

// Supplies main() with a QApplication, which the widgets need. The class is declared in this
// source file, so its generated moc code has to be included after it.
QTEST_MAIN(tst_EventVideoControl)
#include "tst_EventVideoControl.moc"

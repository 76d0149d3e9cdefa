// The operator's road to a downloaded recording, headless, over the
// simulated back end the program loads: two channels ticked on the
// playback page's "Device record" tab and searched over a day, a bar played
// by a double click, a range of it cut into a download, which queues,
// starts, reaches 100 % and shows on the finished list; the file plays in
// the pop-up player and holds exactly what the stand-in recorded. Then the
// device drops while a window plays back: the found recordings stay, the
// rows say the device is offline, and the search runs again by itself once
// the device is back.
#include "LoginTestSupport.h"

#include "CDevManager.h"
#include "ChannelWindowWidget.h"
#include "DeviceTree.h"
#include "DeviceVideoWidget.h"
#include "DownOperatorWidget.h"
#include "DownloadDetailWidget.h"
#include "DownloadFinishedWidget.h"
#include "DownloadListTable.h"
#include "FinishedOperatorWidget.h"
#include "GlobalDataCenter.h"
#include "KQTimeLineWidget.h"
#include "LocalInfoWidget.h"
#include "LocalRecordPanel.h"
#include "LocalTableWidget.h"
#include "LocalVideoWidget.h"
#include "MainWindow.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "PageStateModel.h"
#include "PlayFileVideoWidget.h"
#include "PlayTimeAxisWidget.h"
#include "PlaybackWidget.h"
#include "PushButton.h"
#include "QueryRecordWidget.h"
#include "RealCtrlBar.h"
#include "RealTimeMonitor.h"
#include "SimControl.h"
#include "SimDownloads.h"
#include "SimRecordedHistory.h"
#include "SimVideoRenderer.h"
#include "SingleScreen.h"
#include "SurfaceCorner.h"
#include "TimeScale.h"
#include "VideoDisplayWidget.h"
#include "VideoDownloadWidget.h"
#include "VmsResources.h"
#include "WindowLogInfoWidget.h"

#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <cmath>

namespace {

const int kWait = kBackEndWaitMs;
const int kDevice = 1;

// A day the stand-in recorded, with the day before it.
QDate recordedDay()
{
    QDate day = QDate::currentDate().addDays(-2);
    while (!SimRecordedHistory::dayRecords(day) || !SimRecordedHistory::dayRecords(day.addDays(-1)))
        day = day.addDays(-1);
    return day;
}

// The time line zoomed to minutes with a time in view, and the point of
// that time in a row.
QPoint timeLinePoint(KQTimeLineWidget *line, const QTime &t, int row)
{
    while (line->ruler()->level() < 60)
        line->zoom_in();
    line->scrollBarToValue(QDateTime(QDate::currentDate(), t.addSecs(-600)));
    const double x = TimeScale::timeToX(line->rows()->width(), t);
    return QPoint(int(std::ceil(x)), (row - 1) * TimeScale::RowPitch + 15);
}

// A recorded half hour of a channel on that day.
QTime recordedHalfHour(int channel, const QDate &day)
{
    const qint64 dayStart = QDateTime(day, QTime(0, 0)).toSecsSinceEpoch();
    for (const auto &s : SimRecordedHistory::segments(4, channel - 1, dayStart, dayStart + 86399, 0)) {
        const QDateTime from = QDateTime::fromSecsSinceEpoch(qMax(s.begin, dayStart));
        if (from.date() == day && s.end - from.toSecsSinceEpoch() > 1800 && from.time().hour() < 22)
            return from.time().addSecs(300);
    }
    return QTime();
}

// Channels 1 and 2 ticked on the "Device record" tab and searched over a day.
void searchChannelsOneAndTwo(DeviceVideoWidget *tab, const QDate &day)
{
    for (int channel : {1, 2})
        tab->orgTree()->setChannelChecked(kDevice, channel, TreeNodeData::VideoChannel, true);
    tab->startEdit()->setDateTime(QDateTime(day, QTime(0, 0)));
    tab->endEdit()->setDateTime(QDateTime(day, QTime(23, 59, 59)));
    tab->searchButton()->click();
}

} // namespace

class tst_DownloadEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cutRangeIsDownloadedAndPlays();
    void aDroppedDeviceKeepsTheSearchAndSearchesAgain();

private:
    std::unique_ptr<LoginFixture> m_fx;
    QPointer<MainWindow> m_window;
};

void tst_DownloadEndToEnd::initTestCase()
{
    initResources();
    PageModules::registerAll(PageRegistry::instance());
    m_fx.reset(new LoginFixture);
    QVERIFY(m_fx->dir.isValid());
    LoginFixture::useBackEndBesideTest();
    m_fx->writeSimulatedSite("option timeout=300ms\n"
                             "device gate encoder ip=192.168.10.10 port=37777 password=pw1 channels=4 latency=20ms\n");
    QVERIFY(m_fx->addUser(QStringLiteral("admin"), QStringLiteral("Adm1n-pass")) > 0);
}

void tst_DownloadEndToEnd::cleanupTestCase()
{
    delete m_window.data();
    QVERIFY(!CCommon::existingInstance());
    m_fx.reset();
}

void tst_DownloadEndToEnd::cutRangeIsDownloadedAndPlays()
{
    m_window = LoginFixture::showLoggedIn();
    QVERIFY(m_window);
    const DeviceDBInfo d = LoginFixture::siteEncoder(kDevice, QStringLiteral("gate"), QStringLiteral("192.168.10.10"), 4,
                                                     QStringLiteral("pw1"));
    QVERIFY(LoginFixture::addLoggedIn(d, kWait));
    SimControl *sim = SimControl::latest();
    QVERIFY(sim);

    // Channels 1 and 2 ticked and searched over a recorded day.
    m_window->showPlayback();
    auto *frame = qobject_cast<QueryRecordWidget *>(m_window->page(PageStateModel::PlayBack));
    QVERIFY(frame);
    QTRY_VERIFY_WITH_TIMEOUT(frame->isVisible(), kWait);
    PlaybackWidget *page = frame->page();
    auto *tab = dynamic_cast<DeviceVideoWidget *>(page->deviceTab());
    QVERIFY2(tab, "the Device record tab is still a placeholder");
    const QDate day = recordedDay();
    const QTime played = recordedHalfHour(2, day);
    QVERIFY(played.isValid());
    searchChannelsOneAndTwo(tab, day);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isBusy(), kWait);
    QCOMPARE(m_fx->messages, QStringList());
    auto *line = dynamic_cast<KQTimeLineWidget *>(page->timeLine());
    QVERIFY(line);
    QCOMPARE(line->currentDate(), day);
    QVERIFY(page->session().segmentCount(2) > 0);

    // Window 2 picked and played by a double click on its bar.
    QTest::mouseClick(line->block()->labels(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 31 + 15));
    QCOMPARE(page->panel()->selectedWindowIndex(), 2);
    ChannelWindowWidget *rows = line->rows();
    QTest::mouseDClick(rows, Qt::LeftButton, Qt::NoModifier, timeLinePoint(line, played, 2));
    SingleScreen *w = static_cast<RealTimeMonitor *>(page->panel())->windowAt(2);
    QTRY_VERIFY_WITH_TIMEOUT(w->isReplaying(), kWait);

    // The rate label counts speed steps from normal speed: 0 at the start
    // and after a pause and resume; two steps faster play 4x and show 2.
    RealCtrlBar *bar = static_cast<RealTimeMonitor *>(page->panel())->ctrlBar();
    QCOMPARE(bar->rateLabel()->text(), QStringLiteral("0"));
    const int handle = w->videoHandle();
    // What the back end plays: paused, and its rate code (75 is 4x).
    auto playInfo = [handle](int *rateOut) {
        int playing = 0, isPaused = 0, stepping = 0, rate = 0, sound = 0, stream = 0;
        CCommon::instance()->GetPlayInfo(1, handle, &playing, &isPaused, &stepping, &rate, &sound, &stream);
        if (rateOut)
            *rateOut = rate;
        return isPaused > 0;
    };
    auto paused = [&playInfo] { return playInfo(nullptr); };
    auto rate = [&playInfo] {
        int r = 0;
        playInfo(&r);
        return r;
    };
    bar->pauseButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(paused(), kWait);
    bar->playButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!paused(), kWait);
    QCOMPARE(bar->rateLabel()->text(), QStringLiteral("0"));
    bar->fasterButton()->click();
    bar->fasterButton()->click();
    QCOMPARE(bar->rateLabel()->text(), QStringLiteral("2"));
    // The commands reach the back end on its own thread: a loaded machine may
    // still be carrying them when the clock is stopped.
    QTRY_COMPARE_WITH_TIMEOUT(rate(), 75, kWait);
    QCOMPARE(w->videoHandle(), handle);
    QTRY_VERIFY_WITH_TIMEOUT(CCommon::instance()->GetPlayTimeOf(handle) > 0, kWait);
    sim->setManualClock(true);
    QVERIFY(sim->waitIdle());
    const qint64 before = CCommon::instance()->GetPlayTimeOf(handle);
    // The clock moves on in small steps until the next report: one second of
    // the back end's time plays four.
    QTRY_VERIFY2_WITH_TIMEOUT((sim->advanceClock(100), sim->waitIdle(),
                               CCommon::instance()->GetPlayTimeOf(handle) != before),
                              qPrintable(QStringLiteral("play time %1, rate %2, paused %3")
                                             .arg(CCommon::instance()->GetPlayTimeOf(handle))
                                             .arg(rate())
                                             .arg(paused())),
                              kWait);
    QCOMPARE(CCommon::instance()->GetPlayTimeOf(handle), before + 4);
    sim->setManualClock(false);
    page->onSlotPlaybackNormal();
    QCOMPARE(bar->rateLabel()->text(), QStringLiteral("0"));

    // "Cut", a range from the played time on, "CutOk": a task in the queue.
    tab->cutButton()->click();
    QVERIFY(rows->cutMode());
    const QTime start = rows->cutRange().start();
    const QPoint to = timeLinePoint(line, played.addSecs(240), 2);
    QTest::mousePress(rows, Qt::LeftButton, Qt::NoModifier, to);
    QTest::mouseRelease(rows, Qt::LeftButton, Qt::NoModifier, to);
    tab->cutButton()->click();
    // "CutOk" stopped the window: the bar no longer shows it playing.
    QVERIFY(!w->isReplaying());
    QVERIFY(!bar->playState().isPlaying());
    QList<TaskDownInfo> tasks;
    tab->getDownloadTasks(tasks);
    QCOMPARE(tasks.size(), 1);
    const TaskDownInfo task = tasks.first();
    QCOMPARE(task.devId, kDevice);
    QCOMPARE(task.channel, 2);
    QCOMPARE(task.start, QDateTime(day, start));
    QVERIFY(task.start < task.stop);

    // "Down" shows the window; "start all" starts the download; progress on
    // the back end's clock.
    tab->downButton()->click();
    VideoDownloadWidget *window = tab->downloadWindow();
    QVERIFY(window->isVisible());
    sim->setManualClock(true);
    window->detailPage()->startAllButton()->click();
    QCOMPARE(window->detailPage()->table()->rowCount(), 1);
    QVERIFY(window->detailPage()->strip(0)->showsPause());
    // The back end takes the start in on its own thread: the clock moves once
    // it has, then one report a second, the tenth at 100 %.
    QTRY_COMPARE_WITH_TIMEOUT(sim->runningDownloads(), 1, kWait);
    for (int percent = 0; percent < 100; percent += SimDownloads::DefaultStepPercent) {
        sim->advanceClock(SimDownloads::DefaultStepMs);
        QVERIFY(sim->waitIdle());
        QTest::qWait(1);
    }
    sim->setManualClock(false);
    QTRY_COMPARE_WITH_TIMEOUT(window->detailPage()->table()->rowCount(), 0, kWait);
    DownloadFinishedWidget *finished = window->finishedPage();
    QCOMPARE(finished->table()->rowCount(), 1);
    QCOMPARE(qobject_cast<QLabel *>(finished->table()->cellWidget(0, 3))->text(), QStringLiteral("Downloaded"));

    // The file holds the stand-in's bytes and plays in the pop-up.
    const QString file = QDir(GlobalDataCenter::instance()->getDownloadDir())
                             .filePath(SimDownloads::fileName("1", 1, task.start.toSecsSinceEpoch(),
                                                              task.stop.toSecsSinceEpoch()));
    QFile f(file);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(file));
    QCOMPARE(f.readAll(), SimDownloads::recordingBytes("1", 1, task.start.toSecsSinceEpoch(),
                                                       task.stop.toSecsSinceEpoch()));
    window->hide();
    finished->strip(0)->playButton()->click();
    VideoDisplayWidget *player = finished->player();
    QTRY_VERIFY_WITH_TIMEOUT(player->isVisible(), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(player->localFilePage()->file(), file, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(surfaceCornerColour(player->localFilePage()->surface()),
                              SimVideoRenderer::colourFor(kDevice, 2, 0), kWait);
    player->onSlotExitDialog();
    QCOMPARE(m_fx->messages, QStringList());

    // The clip of that earlier day was written today: the "Local record"
    // tab lists it among today's videos of channel 2.
    page->setCurrentTab(PlaybackWidget::LocalTab);
    auto *local = dynamic_cast<LocalRecordPanel *>(page->localPanel());
    QVERIFY2(local, "the local tab is still a placeholder");
    LocalVideoWidget *localTab = local->tab();
    localTab->orgTree()->setCurrentChannel(d.myGroup, kDevice, 2, TreeNodeData::VideoChannel);
    const QDate today = QDate::currentDate();
    localTab->beginEdit()->setDateTime(QDateTime(today, QTime(0, 0)));
    localTab->endEdit()->setDateTime(QDateTime(today, QTime(23, 59, 59)));
    localTab->searchButton()->click();
    LocalInfoWidget *list = local->list();
    QTRY_VERIFY_WITH_TIMEOUT(!list->isFilling(), kWait);
    QCOMPARE(m_fx->messages, QStringList());
    QCOMPARE(list->table()->rowCount(), 1);
    list->table()->setCurrentCell(0, 0);
    QCOMPARE(QFileInfo(list->selectedFilePath()).canonicalFilePath(), QFileInfo(file).canonicalFilePath());
}

void tst_DownloadEndToEnd::aDroppedDeviceKeepsTheSearchAndSearchesAgain()
{
    QVERIFY(m_window);
    auto *frame = qobject_cast<QueryRecordWidget *>(m_window->page(PageStateModel::PlayBack));
    QVERIFY(frame);
    PlaybackWidget *page = frame->page();
    page->setCurrentTab(PlaybackWidget::DeviceTab);
    auto *tab = dynamic_cast<DeviceVideoWidget *>(page->deviceTab());
    QVERIFY(tab);
    SimControl *sim = SimControl::latest();
    QVERIFY(sim);
    // The back end's own clock, whatever the case before left.
    sim->setManualClock(false);
    const QDate day = recordedDay();
    searchChannelsOneAndTwo(tab, day);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isBusy(), kWait);
    auto *line = dynamic_cast<KQTimeLineWidget *>(page->timeLine());
    QVERIFY(line);
    ChannelWindowWidget *rows = line->rows();
    const int found = rows->rows().segments(2).size();
    QVERIFY(found > 0);
    QTest::mouseClick(line->block()->labels(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 31 + 15));
    page->onSlotStartPlayback();
    SingleScreen *w = static_cast<RealTimeMonitor *>(page->panel())->windowAt(2);
    QTRY_VERIFY_WITH_TIMEOUT(w->isReplaying(), kWait);

    // The device drops: the bars stay, the rows say why nothing plays.
    QVERIFY(sim->dropDevice(QStringLiteral("gate")));
    QTRY_COMPARE_WITH_TIMEOUT(rows->rowNote(2), IPlaybackTimeLine::DeviceOfflineNote, kWait);
    QCOMPARE(rows->rowNote(1), IPlaybackTimeLine::DeviceOfflineNote);
    QCOMPARE(rows->rows().segments(2).size(), found);
    QTRY_VERIFY_WITH_TIMEOUT(!w->isReplaying(), kWait);

    // Back: the device logs in again and the windows are searched again.
    QVERIFY(sim->restoreDevice(QStringLiteral("gate")));
    QTRY_VERIFY_WITH_TIMEOUT(rows->rowNote(2) == IPlaybackTimeLine::NoNote && page->session().binding(2).answered,
                             kWait);
    QCOMPARE(rows->rows().segments(2).size(), found);
    QCOMPARE(line->currentDate(), day);
    QVERIFY(!page->isBusy());
    QCOMPARE(m_fx->messages, QStringList());
}

QTEST_MAIN(tst_DownloadEndToEnd)
#include "tst_DownloadEndToEnd.moc"

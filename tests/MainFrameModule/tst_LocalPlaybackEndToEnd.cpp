// The operator's road through local recordings, headless, over the
// simulated back end the program loads: ten seconds of a channel recorded on
// the first live monitor, found on the playback page's "Local record" tab,
// played in a playback window and in the pop-up video dialog (the surface
// shows that channel's colour), then saved elsewhere, where a search of that
// channel finds the copy by its prefix.
#include "LoginTestSupport.h"

#include "CDevManager.h"
#include "DeviceTree.h"
#include "DownloadProgressDialog.h"
#include "LiveBridge.h"
#include "LocalFileSaver.h"
#include "LocalFileSearch.h"
#include "LocalInfoWidget.h"
#include "LocalMediaFile.h"
#include "LocalRecordPanel.h"
#include "LocalTableWidget.h"
#include "LocalVideoWidget.h"
#include "MainWindow.h"
#include "MonitorWidget.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "PageStateModel.h"
#include "PlayControlSlider.h"
#include "PlayFileVideoWidget.h"
#include "PlaybackWidget.h"
#include "PushButton.h"
#include "QueryRecordWidget.h"
#include "RealMonitorWidget.h"
#include "RealTimeMonitor.h"
#include "RealTimeScreen.h"
#include "SimControl.h"
#include "SimLocalPlayback.h"
#include "SimVideoRenderer.h"
#include "SingleScreen.h"
#include "SurfaceCorner.h"
#include "VideoDisplayWidget.h"
#include "VideoSurfaceRegistry.h"
#include "VmsResources.h"
#include "WorkThread.h"

#include <QPointer>
#include <QPushButton>

namespace {

const int kWait = kBackEndWaitMs;
const int kDevice = 1;
const int kChannel = 2;

} // namespace

class tst_LocalPlaybackEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void recordedChannelIsFoundPlayedAndSaved();

private:
    std::unique_ptr<LoginFixture> m_fx;
    QPointer<MainWindow> m_window;
};

void tst_LocalPlaybackEndToEnd::initTestCase()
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

void tst_LocalPlaybackEndToEnd::cleanupTestCase()
{
    LocalFileSaver::setAskHook(nullptr);
    delete m_window.data();
    QVERIFY(!CCommon::existingInstance());
    m_fx.reset();
}

void tst_LocalPlaybackEndToEnd::recordedChannelIsFoundPlayedAndSaved()
{
    m_window = LoginFixture::showLoggedIn();
    QVERIFY(m_window);
    const DeviceDBInfo d = LoginFixture::siteEncoder(kDevice, QStringLiteral("gate"), QStringLiteral("192.168.10.10"), 4,
                                                     QStringLiteral("pw1"));
    QVERIFY(LoginFixture::addLoggedIn(d, kWait));
    SimControl *sim = SimControl::latest();
    QVERIFY(sim);

    // Ten seconds of channel 2 recorded from window 1 of the first monitor,
    // on the back end's clock.
    m_window->showReal();
    auto *monitor = qobject_cast<RealMonitorWidget *>(m_window->page(PageStateModel::monitorPage(1)));
    QVERIFY(monitor);
    RealTimeMonitor *grid = monitor->body()->panel();
    PLAYDATA play;
    play.deviceId = kDevice;
    play.channel = kChannel;
    play.windowIndex = 1;
    grid->screen()->playAndRecord(play, true);
    SingleScreen *live = grid->windowAt(1);
    QTRY_VERIFY_WITH_TIMEOUT(live->isLivePlaying(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(LiveBridge::instance()->channelState(kDevice, kChannel, 0).recording, kWait);
    sim->setManualClock(true);
    sim->advanceClock(10000);
    QVERIFY(sim->waitIdle());
    LiveBridge::instance()->stopLocalRecord(kChannel, 0, kDevice);
    sim->advanceClock(100);
    QVERIFY(sim->waitIdle());
    sim->setManualClock(false);
    QTRY_VERIFY_WITH_TIMEOUT(!LiveBridge::instance()->channelState(kDevice, kChannel, 0).recording, kWait);

    // The "Local record" tab finds it for today.
    m_window->showPlayback();
    auto *frame = qobject_cast<QueryRecordWidget *>(m_window->page(PageStateModel::PlayBack));
    QVERIFY(frame);
    PlaybackWidget *page = frame->page();
    page->setCurrentTab(PlaybackWidget::LocalTab);
    auto *local = dynamic_cast<LocalRecordPanel *>(page->localPanel());
    QVERIFY2(local, "the local tab is still a placeholder");
    LocalVideoWidget *tab = local->tab();
    tab->orgTree()->setCurrentChannel(d.myGroup, kDevice, kChannel, TreeNodeData::VideoChannel);
    QCOMPARE(tab->orgTree()->currentNodeData().channel, kChannel);
    tab->searchButton()->click();
    LocalInfoWidget *list = local->list();
    QTRY_VERIFY_WITH_TIMEOUT(!list->isFilling(), kWait);
    QCOMPARE(m_fx->messages, QStringList());
    QCOMPARE(list->table()->rowCount(), 1);
    QVERIFY(list->table()->text(0, LocalTableWidget::NameColumn).startsWith(QStringLiteral("1_1_")));
    QCOMPARE(list->table()->text(0, LocalTableWidget::TypeColumn), QStringLiteral("Video"));
    list->table()->setCurrentCell(0, 0);
    const QString recording = list->selectedFilePath();
    QVERIFY(QFileInfo(recording).size() > 10 * 64);

    // Played in the selected playback window: the channel's picture.
    emit list->table()->cellDoubleClicked(0, 0);
    SingleScreen *window = static_cast<RealTimeMonitor *>(page->panel())->windowAt(1);
    QWidget *windowSurface = VideoSurfaceRegistry::instance().surface(window->videoHandle());
    QTRY_COMPARE_WITH_TIMEOUT(surfaceCornerColour(windowSurface), SimVideoRenderer::colourFor(kDevice, kChannel, 0), kWait);
    // Its times: the left label what has played, the right one the length.
    SimLocalPlayback::Recording made;
    QVERIFY(SimLocalPlayback::readRecording(recording, &made));
    const QString length = PlayControlSlider::timeText(int((made.endMs - made.startMs) / 1000));
    page->onSlotPlayTimeUpdate();
    PlayControlSlider *times = static_cast<RealTimeMonitor *>(page->panel())->progressSlider();
    QCOMPARE(times->totalTimeText(), length);
    QVERIFY2(times->currentTimeText() < length, qPrintable(times->currentTimeText()));
    page->onSlotStopPlayback();

    // And in the pop-up video dialog.
    VideoDisplayWidget dialog;
    dialog.resize(640, 480);
    dialog.setDisplayType(VideoDisplayWidget::LocalFilePage);
    dialog.playLocalFile(recording);
    dialog.show();
    QWidget *popupSurface = dialog.localFilePage()->surface();
    QTRY_COMPARE_WITH_TIMEOUT(surfaceCornerColour(popupSurface), SimVideoRenderer::colourFor(kDevice, kChannel, 0), kWait);
    dialog.onSlotExitDialog();
    QVERIFY(!dialog.isVisible());

    // Saved elsewhere under a name of the operator's: the copy keeps the
    // channel's prefix, so a search of that channel finds it there.
    const QString elsewhere = m_fx->dir.filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    LocalFileSaver::setAskHook([&](QWidget *, const QString &, const QString &, const QString &) {
        return QDir(elsewhere).filePath(QStringLiteral("gate-evening.dav"));
    });
    list->saveDialog()->thread()->setBlockPause(0);
    tab->saveButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!list->saveDialog()->isCopying(), kWait);
    const QStringList found = LocalFileSearch::listFolder(
        elsewhere, LocalMediaFile::channelPrefix(kDevice, kChannel), LocalFileSearch::Videos,
        QDateTime(QDate(2000, 1, 1), QTime(0, 0)), QDateTime::currentDateTime().addDays(1));
    QCOMPARE(found, QStringList{QDir(elsewhere).filePath(QStringLiteral("1_1_gate-evening.dav"))});
    QCOMPARE(QFileInfo(found.first()).size(), QFileInfo(recording).size());
    QCOMPARE(m_fx->messages, QStringList());
}

QTEST_MAIN(tst_LocalPlaybackEndToEnd)
#include "tst_LocalPlaybackEndToEnd.moc"

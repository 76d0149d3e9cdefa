#include "LoginTestSupport.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "EventCenterWidget.h"
#include "EventDetailWidget.h"
#include "EventPlayWidget.h"
#include "EventVideoControl.h"
#include "GlobalDataCenter.h"
#include "IrRegularButton.h"
#include "LogicMdlCodes.h"
#include "MainWindow.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "PageSwitcher.h"
#include "SimControl.h"
#include "SimVideoRenderer.h"
#include "SqlEventDatabase.h"
#include "SurfaceCorner.h"
#include "Utf8Text.h"
#include "VmsResources.h"

#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <cstring>
#include <memory>

namespace {

const int kWait = kBackEndWaitMs;
const int kGate = 1;     // encoder, 4 channels
const int kChannel = 3;  // counted from 1

qint64 beginOf(const SimLogEntry &request)
{
    qint64 begin = 0;
    std::memcpy(&begin, request.message.text3 + 16, sizeof begin);
    return begin;
}

}  // namespace

// The event centre's video road over the simulated back end the program
// loads: the operator selects a stored alarm of a camera channel, plays its
// recording in the detail pane (that channel's recorded picture from 7 s
// before the alarm), takes a snapshot (a file in the capture folder),
// downloads it with the mark shown until the download ends, and stops.
class tst_AlarmVideoEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void aStoredAlarmsRecordingPlaysSnapsAndDownloads();

private:
    EventCenterWidget *centre() const
    {
        return qobject_cast<EventCenterWidget *>(m_window->page(PageStateModel::EventCenter));
    }

    std::unique_ptr<LoginFixture> m_fx;
    QPointer<MainWindow> m_window;
    SimControl *m_sim = nullptr;
};

void tst_AlarmVideoEndToEnd::initTestCase()
{
    initResources();
    PageModules::registerAll(PageRegistry::instance());
    m_fx.reset(new LoginFixture);
    QVERIFY(m_fx->dir.isValid());
    m_window = m_fx->openAsAdmin("option timeout=300ms\n"
                                 "device gate encoder ip=192.168.10.21 port=8000 password=pw1 channels=4 latency=20ms\n");
    QVERIFY(m_window);
    m_sim = SimControl::latest();
    QVERIFY(m_sim);
    QVERIFY(centre());
    QVERIFY(LoginFixture::addLoggedIn(LoginFixture::gateEncoder(kGate), kWait));
}

void tst_AlarmVideoEndToEnd::cleanupTestCase()
{
    delete m_window.data();
    QVERIFY(!CCommon::existingInstance());
    m_fx.reset();
}

void tst_AlarmVideoEndToEnd::aStoredAlarmsRecordingPlaysSnapsAndDownloads()
{
    m_window->pageSwitcher()->showEventLevel(0);
    // A stored motion alarm of the gate's third camera, an hour ago.
    const QDateTime alarmAt = QDateTime::currentDateTime().addSecs(-3600);
    EventDBInfo alarm;
    alarm.alarmType = AlarmType::MotionDetect;
    alarm.alarmSubType = AlarmType::MotionDetect;
    alarm.alarmLevel = 2;
    alarm.dev = kGate;
    alarm.chan = kChannel;
    Utf8Text::copy(alarm.alarmTime, alarmAt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    QVERIFY(SqlEventDatabase::instance()->addAlarm(alarm));
    QVERIFY(alarm.id > 0);

    EventDetailWidget *detail = centre()->detail();
    centre()->onSlotEventSelectd(alarm);
    QCOMPARE(detail->current().id, alarm.id);
    EventPlayWidget *pane = detail->playWidget();
    QWidget *surface = pane->videoLabel();
    m_sim->clearLog();

    // Play: the channel's recorded picture, from 7 s before the alarm.
    pane->playButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_sim->requests(LogicCode::StartPlayback).size(), 1, kWait);
    const SimLogEntry start = m_sim->requests(LogicCode::StartPlayback).first();
    QCOMPARE(beginOf(start), alarmAt.toSecsSinceEpoch() - 7);
    QCOMPARE(start.message.value3, pane->videoWindowHandle());
    QTRY_COMPARE_WITH_TIMEOUT(surfaceCornerColour(surface), SimVideoRenderer::colourFor(kGate, kChannel, 0), kWait);
    QVERIFY(detail->videoControl()->playTimer()->isActive());

    // Snapshot: a file appears in the capture folder.
    const QDir captures(GlobalDataCenter::instance()->getCaptureDir());
    const int picturesBefore = captures.entryList(QDir::Files).size();
    pane->captureButton()->click();
    QVERIFY(!pane->captureFlash()->isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(captures.entryList(QDir::Files).size(), picturesBefore + 1, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(pane->captureFlash()->isHidden(), kWait);

    // Download: the mark shows from the start answer until the file is complete.
    m_sim->setDownloadPace(100, 25);
    pane->saveButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_sim->requests(LogicCode::StartDownload).size(), 1, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(detail->videoControl()->isDownloading(), kWait);
    QVERIFY(!pane->recIndicator()->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(!detail->videoControl()->isDownloading(), kWait);
    QVERIFY(pane->recIndicator()->isHidden());
    QCOMPARE(m_sim->requests(LogicCode::StopDownload).size(), 1);

    // Stop: the playback ends and the pane shows the alarm's picture again.
    pane->closeButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_sim->requests(LogicCode::StopPlayback).size(), 1, kWait);
    QVERIFY(!detail->videoControl()->playTimer()->isActive());
    QVERIFY(!pane->isPlaying());
    QCOMPARE(m_fx->messages, QStringList());
}

QTEST_MAIN(tst_AlarmVideoEndToEnd)
#include "tst_AlarmVideoEndToEnd.moc"

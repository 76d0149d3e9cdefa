#include "LoginTestSupport.h"

#include "AlarmSubscribeManage.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "DisarmSetBar.h"
#include "DisarmSetBarBack.h"
#include "DisarmSetWidget.h"
#include "AlarmPlanSupport.h"
#include "EventPlanManage.h"
#include "MainWindow.h"
#include "MessageCenter.h"
#include "MessageDispatcher.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "PlanAlarmPopup.h"
#include "SimControl.h"
#include "TvWallManage.h"
#include "TvWallRecords.h"
#include "TvWallWindowRecords.h"
#include "Utf8Text.h"
#include "VmsResources.h"
#include "WeeklySchedule.h"

#include <QDate>
#include <QPointer>

#include <cstring>
#include <memory>

namespace {

const int kWait = kBackEndWaitMs;
const int kGate = 1;      // encoder, 4 channels
const int kHall = 2;      // KQ_DCM_5514 decoder
const int kWall = 3;      // DCM2207 master of the lobby wall
const int kWallDwell = 120;  // longer than the legs before take
const int kChannel = 2;   // the subscribed channel, counted from 1

struct PopupShown
{
    int planId;
    QString time;
};
QList<PopupShown> g_popups;

class RecordingPopup : public PlanAlarmPopup
{
public:
    void showPlanAlarm(int planId, const QString &timeText, int, const QString &) override
    {
        g_popups.append({planId, timeText});
    }
};

// Hears every alarm the centre dispatches, as the pages do.
class AlarmEar : public MessageDispatcher
{
public:
    void dispatchMessage(void *notice) override
    {
        const auto *n = static_cast<const DEVICENOTICE *>(notice);
        heard.append(QStringLiteral("%1/%2/%3").arg(n->deviceId).arg(n->channel).arg(n->timeText));
    }
    QStringList heard;
};

QString todayAt(const char *time)
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd ")) + QLatin1String(time);
}

DeviceDBInfo device(int id, const QString &ip, int devclass, const QString &style, int channels)
{
    DeviceDBInfo d;
    d.deviceId = id;
    d.name = style;
    d.ip = ip;
    d.port = 8000;
    d.user = QStringLiteral("admin");
    d.passwd = QStringLiteral("pw1");
    d.manufactory = 1;
    d.addingMode = 1;
    d.devclass = devclass;
    d.devstyle = style;
    d.videoInNum = channels;
    return d;
}

} // namespace

// The alarm-linkage road over the simulated back end the program loads: a
// subscription stored through its manager, a plan whose schedule is drawn on
// the wizard's day bars and saved through the event-plan store; a simulated alarm on
// the subscribed channel inside the plan's schedule fires the plan (its
// pop-up, the KQ decoder it pushes to polls the channel, the DCM2207 wall
// shows it in its first quadrant for the dwell); outside the
// schedule it reaches the listeners but fires nothing; an unsubscribed
// channel's alarm reaches no listener.
class tst_AlarmLinkageEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void anAlarmInsideTheScheduleFiresThePlan();
    void anAlarmBeforeTheScheduleFiresNothing();
    void anUnsubscribedChannelReachesNoListener();
    void theWallShowsTheChannelInItsFirstQuadrantForTheDwell();

private:
    // The first window record the hall decoder polls, empty when none.
    QByteArray hallWindow() const;
    SimAlarm alarmOn(int channel, const char *time) const;
    static void drawTodayFromEightToTwelve(EventPlanManage *plans);

    std::unique_ptr<LoginFixture> m_fx;
    QPointer<MainWindow> m_window;
    SimControl *m_sim = nullptr;
    AlarmEar m_ear;
    int m_planId = -1;
};

QByteArray tst_AlarmLinkageEndToEnd::hallWindow() const
{
    return m_sim->decoderWindows(QStringLiteral("hall")).value(0);
}

SimAlarm tst_AlarmLinkageEndToEnd::alarmOn(int channel, const char *time) const
{
    SimAlarm a;
    a.device = QStringLiteral("gate");
    a.type = AlarmType::MotionDetect;
    a.channel = channel - 1;
    a.timeText = todayAt(time);
    return a;
}

// As the operator draws it on the wizard's day bars: today's row, armed all
// day when new, cleared from 00:00 to 08:00 and from 12:00 to midnight by
// two drags and a click; stored into the plan's edit state.
void tst_AlarmLinkageEndToEnd::drawTodayFromEightToTwelve(EventPlanManage *plans)
{
    DisarmSetWidget week(plans);
    DisarmSetBarBack *bar = week.bar(WeeklySchedule::today())->cellBar();
    bar->resize(96 * 4 + 2, 25);
    const auto at = [](int cell) { return QPoint(cell * 4 + 1, 15); };
    const auto drag = [bar, at](int from, int to) {
        QTest::mousePress(bar, Qt::LeftButton, {}, at(from));
        QMouseEvent move(QEvent::MouseMove, at(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, at(to));
    };
    drag(0, 32);    // clears quarters 0 to 31
    drag(48, 95);   // clears 48 to 94
    drag(95, 95);   // and the last
    week.storeSchedule();
}

void tst_AlarmLinkageEndToEnd::initTestCase()
{
    initResources();
    PageModules::registerAll(PageRegistry::instance());
    EventPlanManage::setPopupFactory([] { return new RecordingPopup; });
    m_fx.reset(new LoginFixture);
    QVERIFY(m_fx->dir.isValid());
    m_window = m_fx->openAsAdmin("option timeout=300ms\n"
                                 "device gate encoder ip=192.168.10.21 port=8000 password=pw1 channels=4 latency=20ms\n"
                                 "device hall decoder ip=192.168.10.51 port=8000 model=KQ_DCM_5514_NVD outputs=4 "
                                 "password=pw1 latency=20ms\n"
                                 "device lobby decoder ip=192.168.10.52 port=8000 model=DCM2207-NVD outputs=4 "
                                 "password=pw1 latency=20ms\n");
    QVERIFY2(m_window, qPrintable(m_fx->messages.join('|')));
    m_sim = SimControl::latest();
    QVERIFY(m_sim);
    DeviceDBInfo gate = device(kGate, QStringLiteral("192.168.10.21"), 1, QStringLiteral("gate"), 4);
    gate.myGroup = CDevManager::existingInstance()->newGroupId();
    DeviceDBInfo hall = device(kHall, QStringLiteral("192.168.10.51"), 2, QStringLiteral("KQ_DCM_5514_NVD"), 0);
    DeviceDBInfo lobby = device(kWall, QStringLiteral("192.168.10.52"), 2, QStringLiteral("DCM2207-NVD"), 0);
    QVERIFY(LoginFixture::addLoggedIn({gate, hall, lobby}, kWait));

    // The lobby wall: one virtual screen "1" of 0..1920 x 0..1080, driven by its master.
    TvWallManage *walls = TvWallManage::instance();
    walls->setEditMode(TvWallManage::EditNewWall);
    QVERIFY(walls->setEditNameNote(QStringLiteral("Lobby"), QString()));
    walls->setEditActive(true);
    walls->setEditGrid(1, 1, 1);
    walls->setEditMaster(kWall);
    DecodingRecord output;
    output.deviceid = kWall;
    output.channel = 1;
    output.screen = 1;
    Utf8Text::copy(output.screenID, QByteArray("1"));
    walls->updateEditDecoding(output);
    VirtualScreenRecord screen;
    Utf8Text::copy(screen.name, QByteArray("lobby"));
    Utf8Text::copy(screen.screenID, QByteArray("1"));
    screen.right = 1920;
    screen.bottom = 1080;
    walls->setEditVirtualScreens({screen});
    QCOMPARE(walls->saveEditTvWall(), 0);

    // Motion on channel 2 subscribed all week; channels 1, 3 and 4 are not.
    const AlarmParameterRecord motion{AlarmType::MotionDetect, WeeklySchedule::allArmed()};
    QVERIFY(AlarmSubscribeManage::instance()->setSubscription(1, kGate, kChannel, 1, 1,
                                                               {{AlarmType::MotionDetect, motion}}));

    // The plan: motion on channel 2, today from 08:00 to 12:00, pushed to the
    // hall decoder and showing channel 2 in its pop-up.
    EventPlanManage *plans = EventPlanManage::existingInstance();
    QVERIFY(plans);
    plans->resetEditState();
    m_planId = plans->getEditPlanId();
    EventPlanRecord p;
    plans->getEditPlan(p);
    Utf8Text::copy(p.Name, QStringLiteral("Gate motion"));
    p.Level = 2;
    p.Active = 1;
    p.AlarmType = AlarmType::MotionDetect;
    plans->setEditPlan(p);
    drawTodayFromEightToTwelve(plans);
    QCOMPARE(plans->getEditSchedule().mid((WeeklySchedule::today() - 1) * 96, 96),
             QByteArray(32, '\0') + QByteArray(16, char(WeeklySchedule::Armed)) + QByteArray(48, '\0'));
    const int key = stageSourceAndLinkedChannel(plans, m_planId, kGate, kChannel, AlarmType::MotionDetect);
    plans->setEditTvTargets(key, {kHall, kWall}, {20, kWallDwell});
    // Dwell times run on the back end's clock.
    SimControl *sim = m_sim;
    plans->setTvWallPushClock([sim] { return sim->clockMs() / 1000; });
    QVERIFY(plans->addPlan());
    MessageCenter::instance()->addListener(&m_ear);
}

void tst_AlarmLinkageEndToEnd::cleanupTestCase()
{
    if (EventPlanManage *plans = EventPlanManage::existingInstance())
        plans->setTvWallPushClock(nullptr);
    if (MessageCenter *centre = MessageCenter::existingInstance())
        centre->removeListener(&m_ear);
    delete m_window.data();
    QVERIFY(!CCommon::existingInstance());
    QVERIFY(!EventPlanManage::existingInstance());
    EventPlanManage::setPopupFactory(nullptr);
    m_fx.reset();
}

void tst_AlarmLinkageEndToEnd::anAlarmInsideTheScheduleFiresThePlan()
{
    QVERIFY(hallWindow().isEmpty());
    QVERIFY(m_sim->raiseAlarm(alarmOn(kChannel, "08:15:00")));
    QTRY_COMPARE_WITH_TIMEOUT(g_popups.size(), 1, kWait);
    QCOMPARE(g_popups[0].planId, m_planId);
    QCOMPARE(g_popups[0].time, todayAt("08:15:00"));

    // The decoder got one window and polls the alarm's channel in it (the
    // split comes first and gives an empty window).
    const auto polled = [this] {
        TvWallWindowInfo w;
        if (hallWindow().size() != int(sizeof w))
            return 0;
        std::memcpy(&w, hallWindow().constData(), sizeof w);
        return w.usedSources();
    };
    QTRY_VERIFY_WITH_TIMEOUT(polled() > 0, kWait);
    QCOMPARE(m_sim->decoderSplit(QStringLiteral("hall")), 1);
    TvWallWindowInfo window;
    QCOMPARE(hallWindow().size(), int(sizeof window));
    std::memcpy(&window, hallWindow().constData(), sizeof window);
    QCOMPARE(window.usedSources(), 1);
    QCOMPARE(window.sources[0].channel, kChannel - 1);
    QCOMPARE(QByteArray(window.sources[0].address), QByteArray("192.168.10.21"));
    QCOMPARE(window.sources[0].port, 8000);
    QVERIFY(m_fx->messages.isEmpty());
}

void tst_AlarmLinkageEndToEnd::anAlarmBeforeTheScheduleFiresNothing()
{
    m_ear.heard.clear();
    g_popups.clear();
    m_sim->clearLog();
    QVERIFY(m_sim->raiseAlarm(alarmOn(kChannel, "07:59:00")));
    // Subscribed all week: the listeners hear it ...
    QTRY_COMPARE_WITH_TIMEOUT(m_ear.heard.size(), 1, kWait);
    QCOMPARE(m_ear.heard[0], QStringLiteral("%1/%2/%3").arg(kGate).arg(kChannel).arg(todayAt("07:59:00")));
    // ... but the plan is armed from 08:00 only.
    QVERIFY(g_popups.isEmpty());
    QVERIFY(m_sim->requests(LogicCode::DecodePolling).isEmpty());
    QVERIFY(m_sim->requests(LogicCode::DecoderWindows).isEmpty());

    // The same alarm at 08:15 of the same day fires it again.
    QVERIFY(m_sim->raiseAlarm(alarmOn(kChannel, "08:15:00")));
    QTRY_COMPARE_WITH_TIMEOUT(g_popups.size(), 1, kWait);
}

void tst_AlarmLinkageEndToEnd::anUnsubscribedChannelReachesNoListener()
{
    m_ear.heard.clear();
    g_popups.clear();
    QVERIFY(m_sim->raiseAlarm(alarmOn(3, "09:00:00")));
    // An alarm raised after it on the subscribed channel marks when the first
    // would have been heard: both travel the same road in order.
    QVERIFY(m_sim->raiseAlarm(alarmOn(kChannel, "09:00:01")));
    QTRY_COMPARE_WITH_TIMEOUT(m_ear.heard.size(), 1, kWait);
    QCOMPARE(m_ear.heard[0], QStringLiteral("%1/%2/%3").arg(kGate).arg(kChannel).arg(todayAt("09:00:01")));
    QTRY_COMPARE_WITH_TIMEOUT(g_popups.size(), 1, kWait);
}

// The lobby wall, pushed to with the hall decoder by the same plan: the
// channel opens in a window over the screen's first quadrant, plays there,
// and the window closes once the dwell has passed on the back end's clock.
void tst_AlarmLinkageEndToEnd::theWallShowsTheChannelInItsFirstQuadrantForTheDwell()
{
    const QString lobby = QStringLiteral("lobby");
    const auto showing = [this, lobby] {
        return m_sim->decoderWindowsShown(lobby).filter(QStringLiteral("gate:2")).size();
    };
    // A scene is 1.9 MB: kept on the heap.
    const auto sceneOf = [this, lobby] {
        auto scene = std::make_unique<TvWallScene>();
        std::memset(scene.get(), 0, sizeof(TvWallScene));
        const QByteArray raw = m_sim->decoderScene(lobby, QStringLiteral("1"));
        if (raw.size() == int(sizeof(TvWallScene)))
            std::memcpy(scene.get(), raw.constData(), sizeof(TvWallScene));
        return scene;
    };
    // The alarms of the legs before pushed already.
    QTRY_VERIFY_WITH_TIMEOUT(showing() >= 1, kWait);
    const std::unique_ptr<TvWallScene> scene = sceneOf();
    const TvWallSceneWindow &first = scene->windows[0];
    QVERIFY(first.id > 1023);
    QCOMPARE(first.freeWindow, 1);
    QCOMPARE(QList<int>({first.left, first.top, first.right, first.bottom}), QList<int>({0, 0, 960, 540}));
    // Within the dwell the window stays; past it every window closes.
    m_sim->setManualClock(true);
    m_sim->advanceClock(kWallDwell * 1000 / 2);
    QTest::qWait(600);  // passes of the linkage thread
    QVERIFY(showing() >= 1);
    QTRY_VERIFY_WITH_TIMEOUT((m_sim->advanceClock(1000), sceneOf()->usedWindows() == 0), kWait);
    QCOMPARE(showing(), 0);
    m_sim->setManualClock(false);
}

QTEST_MAIN(tst_AlarmLinkageEndToEnd)
#include "tst_AlarmLinkageEndToEnd.moc"

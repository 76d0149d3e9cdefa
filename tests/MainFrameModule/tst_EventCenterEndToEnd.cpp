#include "LoginTestSupport.h"

#include "AlarmLevelCounter.h"
#include "AlarmSubscribeManage.h"
#include "BottomWidget.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "EventCenterWidget.h"
#include "EventListWidget.h"
#include "AlarmPlanSupport.h"
#include "EventPlanManage.h"
#include "EventViewWidget.h"
#include "LayoutLabel.h"
#include "MainWindow.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "PageSwitcher.h"
#include "PreviewEventWidget.h"
#include "PushVideoWindow.h"
#include "RWBellaPrivate.h"
#include "RWBellaWidget.h"
#include "SimControl.h"
#include "SqlEventDatabase.h"
#include "Utf8Text.h"
#include "VmsResources.h"
#include "WeeklySchedule.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

#include <memory>

namespace {

const int kWait = kBackEndWaitMs;
const int kGate = 1;     // encoder, 4 channels
const int kChannel = 2;  // counted from 1

// The stored alarms, newest first.
QList<EventDBInfo> storedAlarms()
{
    EventDBInfo any;
    any.dealResult = -1;
    any.marked = -1;
    any.favorite = -1;
    EventDBInfo *rows = nullptr;
    int count = 0;
    SqlEventDatabase::instance()->queryAlarms(any, &rows, &count);
    QList<EventDBInfo> out;
    for (int i = 0; i < count; ++i)
        out.append(rows[i]);
    SqlEventDatabase::instance()->freeAlarms(rows, count);
    return out;
}

}  // namespace

// The event centre's road over the simulated back end the program loads: a
// simulated alarm with a picture on a channel that fires a plan becomes a
// stored event with the plan's level, a card in "Total" and in its level's
// tab, a raised counter on the centre's alarm bar and the pop-up playing the
// plan's linked channel; the operator ignores it and its card leaves the
// lists while the stored row keeps the result "Ignored".
class tst_EventCenterEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void anAlarmBecomesAnEventAndIsIgnored();

private:
    EventCenterWidget *centre() const
    {
        return qobject_cast<EventCenterWidget *>(m_window->page(PageStateModel::EventCenter));
    }
    QList<PreviewEventWidget *> cards(int tab) const
    {
        return centre()->view()->list(tab)->cardList()->panel()->cards();
    }

    std::unique_ptr<LoginFixture> m_fx;
    QPointer<MainWindow> m_window;
    SimControl *m_sim = nullptr;
    int m_planId = -1;
};

void tst_EventCenterEndToEnd::initTestCase()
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

    const AlarmParameterRecord motion{AlarmType::MotionDetect, WeeklySchedule::allArmed()};
    QVERIFY(AlarmSubscribeManage::instance()->setSubscription(1, kGate, kChannel, 1, 1,
                                                               {{AlarmType::MotionDetect, motion}}));
    // A plan of level 0 (the most urgent) armed all week, showing the channel.
    EventPlanManage *plans = EventPlanManage::existingInstance();
    plans->resetEditState();
    m_planId = plans->getEditPlanId();
    EventPlanRecord p;
    plans->getEditPlan(p);
    Utf8Text::copy(p.Name, QStringLiteral("Gate motion"));
    p.Level = 0;
    p.Active = 1;
    p.AlarmType = AlarmType::MotionDetect;
    const QByteArray armed = WeeklySchedule::allArmed();
    std::memcpy(p.Time, armed.constData(), qMin(int(sizeof p.Time), armed.size()));
    plans->setEditPlan(p);
    stageSourceAndLinkedChannel(plans, m_planId, kGate, kChannel, AlarmType::MotionDetect);
    QVERIFY(plans->addPlan());
}

void tst_EventCenterEndToEnd::cleanupTestCase()
{
    delete m_window.data();
    QVERIFY(!CCommon::existingInstance());
    m_fx.reset();
}

void tst_EventCenterEndToEnd::anAlarmBecomesAnEventAndIsIgnored()
{
    m_window->pageSwitcher()->showEventLevel(0);
    auto *bar = centre()->findChild<BottomWidget *>();
    QVERIFY(bar);
    const int alarmsCounted = bar->counters().count(AlarmLevelCounter::Alarm);
    m_sim->clearLog();

    SimAlarm alarm;
    alarm.device = QStringLiteral("gate");
    alarm.type = AlarmType::MotionDetect;
    alarm.channel = kChannel - 1;
    alarm.withPicture = true;
    QVERIFY(m_sim->raiseAlarm(alarm));

    // A stored event with its plan's level, carrying the device's picture.
    QTRY_COMPARE_WITH_TIMEOUT(storedAlarms().size(), 1, kWait);
    const EventDBInfo stored = storedAlarms().first();
    QCOMPARE(stored.alarmLevel, 4);
    QCOMPARE(stored.dev, kGate);
    QCOMPARE(stored.alarmType, int(AlarmType::MotionDetect));

    // A card in "Total" and in "Alarm", showing the picture file.
    QTRY_COMPARE_WITH_TIMEOUT(cards(0).size(), 1, kWait);
    QCOMPARE(cards(1).size(), 1);
    PreviewEventWidget *card = cards(0).first();
    QCOMPARE(card->eventId(), stored.id);
    QVERIFY(QFileInfo::exists(card->picture()->picturePath()));
    QCOMPARE(bar->counters().count(AlarmLevelCounter::Alarm), alarmsCounted + 1);

    // The pop-up plays the plan's linked channel.
    PushVideoWindow *popup = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *p = qobject_cast<PushVideoWindow *>(w))
            popup = p;
    }
    QVERIFY(popup);
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), kWait);
    // Above the main window, whichever window the window manager activates.
    QVERIFY(popup->windowHandle());
    QCOMPARE(popup->windowHandle()->transientParent(), m_window->windowHandle());
    QCOMPARE(popup->flow().shownPlan().ID, m_planId);
    QCOMPARE(popup->flow().linkedChannels().size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!m_sim->requests(LogicCode::StartRealPlay).isEmpty(), kWait);

    // The operator ignores it: the card leaves every list, the row keeps 1002,
    // and the alarm bar counts it no more.
    card->button(PreviewEventWidget::IgnoreButton)->click();
    QTRY_VERIFY_WITH_TIMEOUT(cards(0).isEmpty(), kWait);
    QVERIFY(cards(1).isEmpty());
    QCOMPARE(storedAlarms().first().dealResult, 1002);
    QCOMPARE(bar->counters().count(AlarmLevelCounter::Alarm), alarmsCounted);
    popup->closeClicked();
}

QTEST_MAIN(tst_EventCenterEndToEnd)
#include "tst_EventCenterEndToEnd.moc"

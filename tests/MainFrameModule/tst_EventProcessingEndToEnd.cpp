/*
 * Drives one alarm from its event card to an exported workbook row through the real main window,
 * with a simulated encoder as the source. The setup opens the window, logs the encoder in,
 * subscribes its second channel to motion alarms and adds a matching event plan; the test slot
 * relies on all of that being in place. The event id read from the card then ties together the
 * pop-up, the table row and the database record. Message boxes and the export's file question are
 * answered by hooks, so nothing waits for a user. The window is destroyed before the fixture that
 * opened it.
 */
#include "LoginTestSupport.h"

#include "AlarmPlanSupport.h"
#include "AlarmSubscribeManage.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "DealwithTabWidget.h"
#include "DeviceTree.h"
#include "EventCenterWidget.h"
#include "EventDealwithMainWidget.h"
#include "EventDealwithWidget.h"
#include "EventListWidget.h"
#include "EventPlanManage.h"
#include "EventSheetExport.h"
#include "EventViewWidget.h"
#include "LeftEventListWidget.h"
#include "MainWindow.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "PageSwitcher.h"
#include "PreviewEventWidget.h"
#include "RWBellaPrivate.h"
#include "RWBellaWidget.h"
#include "RightEventTypeWidget.h"
#include "SimControl.h"
#include "SqlEventDatabase.h"
#include "Utf8Text.h"
#include "VmsResources.h"
#include "WeeklySchedule.h"
#include "XlsxReadBack.h"
#include "ZMessageBox.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>

#include <memory>

namespace {

const int kWait = kBackEndWaitMs;
const int kGate = 1;    // encoder, 4 channels
const int kChannel = 2; // counted from 1

} // namespace

// The event-processing road over the simulated back end the program loads:
// a simulated alarm's card is handed on with "handle"; the event-processing
// window opens with it in its handling pop-up; the operator saves the form as
// "Disposed"; a search over that channel and day finds it with its opinion;
// "Export Page" writes a workbook whose rows read back as the table shows them.
class tst_EventProcessingEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void aHandedOnAlarmIsDisposedFoundAndExported();

private:
    // Gives null when the registered page is of another class; initTestCase checks this and
    // processing() once, and later calls use the result unchecked.
    EventCenterWidget *centre() const
    {
        return qobject_cast<EventCenterWidget *>(m_window->page(PageStateModel::EventCenter));
    }
    EventDealwithMainWidget *processing() const
    {
        return qobject_cast<EventDealwithMainWidget *>(m_window->page(PageStateModel::EventPro));
    }
    // Collected anew on each call, so a polling check sees cards that arrive while it waits.
    QList<PreviewEventWidget *> cards() const
    {
        return centre()->view()->list(0)->cardList()->panel()->cards();
    }

    std::unique_ptr<LoginFixture> m_fx;
    // Becomes null by itself when the window is destroyed, so the delete in cleanupTestCase also
    // holds if no window was opened.
    QPointer<MainWindow> m_window;
    SimControl *m_sim = nullptr;
    // Texts of the message boxes shown since the last clear, in order; they also serve as the
    // explanation when a check fails.
    QStringList m_messages;
};

void tst_EventProcessingEndToEnd::initTestCase()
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
    QVERIFY(processing());
    QVERIFY(LoginFixture::addLoggedIn(LoginFixture::gateEncoder(kGate), kWait));

    // Motion alarms of the second channel are subscribed for the whole week, so the result does
    // not depend on the hour the test runs.
    const AlarmParameterRecord motion{AlarmType::MotionDetect, WeeklySchedule::allArmed()};
    QVERIFY(AlarmSubscribeManage::instance()->setSubscription(1, kGate, kChannel, 1, 1,
                                                               {{AlarmType::MotionDetect, motion}}));
    EventPlanManage *plans = EventPlanManage::existingInstance();
    // The plan is built in the manager's edit state: reset it, take its id and record, change the
    // record and set it back, stage source and linked channel under that id, and only then add the
    // plan.
    plans->resetEditState();
    const int planId = plans->getEditPlanId();
    EventPlanRecord p;
    plans->getEditPlan(p);
    Utf8Text::copy(p.Name, QStringLiteral("Gate motion"));
    p.Level = 0;
    p.Active = 1;
    p.AlarmType = AlarmType::MotionDetect;
    const QByteArray armed = WeeklySchedule::allArmed();
    // Copies no more than the smaller of the two sizes, so neither the record's field nor the byte
    // array is overrun.
    std::memcpy(p.Time, armed.constData(), qMin(int(sizeof p.Time), armed.size()));
    plans->setEditPlan(p);
    stageSourceAndLinkedChannel(plans, planId, kGate, kChannel, AlarmType::MotionDetect);
    QVERIFY(plans->addPlan());
}

void tst_EventProcessingEndToEnd::cleanupTestCase()
{
    // The hooks refer to this object and to the test slot's locals, so they are removed before the
    // window is torn down.
    EventSheetExport::setAskHook(nullptr);
    ZMessageBox::setAnswerHook(nullptr);
    delete m_window.data();
    QVERIFY(!CCommon::existingInstance());
    m_fx.reset();
}

void tst_EventProcessingEndToEnd::aHandedOnAlarmIsDisposedFoundAndExported()
{
    ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
        m_messages << text;
        return int(ZMessageBox::Ok);
    });
    m_window->pageSwitcher()->showEventLevel(0);
    SimAlarm alarm;
    alarm.device = QStringLiteral("gate");
    alarm.type = AlarmType::MotionDetect;
    // The simulator counts channels from 0, the client from 1: channel 2 is raised as 1.
    alarm.channel = kChannel - 1;
    alarm.withPicture = true;
    QVERIFY(m_sim->raiseAlarm(alarm));
    // Waits for exactly one card, which also makes the first() calls below valid.
    QTRY_COMPARE_WITH_TIMEOUT(cards().size(), 1, kWait);
    const int eventId = cards().first()->eventId();

    // "handle" hands the card on: the window opens with it in its pop-up.
    cards().first()->button(PreviewEventWidget::HandleButton)->click();
    LeftEventListWidget *list = processing()->eventList();
    QTRY_VERIFY_WITH_TIMEOUT(list->handlingPopup() && list->handlingPopup()->isVisible(), kWait);
    QCOMPARE(m_window->pageStack()->currentWidget(), processing());
    QCOMPARE(list->handlingPopup()->event().id, eventId);
    const int row = list->rowOfEvent(eventId);
    QVERIFY(row >= 0);
    QCOMPARE(list->table()->currentRow(), row);

    // The operator saves the form as "Disposed" with an opinion.
    EventDealwithWidget *form = list->handlingPopup()->dealwithWidget();
    form->personEdit()->setText(QStringLiteral("Operator"));
    form->contactEdit()->setText(QStringLiteral("8001"));
    form->disposeButton(1001)->click();
    form->opinionEdit()->setPlainText(QStringLiteral("Checked on site"));
    form->okButton()->click();
    // The answer hook records each box, so an empty list means that saving raised no message.
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('|'))));
    list->handlingPopup()->hide();

    // A search over that channel and the alarm's day finds it with its opinion.
    EventDBInfo *stored = nullptr;
    int n = 0;
    EventDBInfo byId;
    byId.id = eventId;
    // With -1 these fields do not narrow the query: the record is found although it holds 1001, 0
    // and 0 there. The id alone selects it.
    byId.dealResult = -1;
    byId.marked = -1;
    byId.favorite = -1;
    SqlEventDatabase::instance()->queryAlarms(byId, &stored, &n);
    QCOMPARE(n, 1);
    // The day comes from the stored alarm, not from the clock, so a run that passes midnight still
    // searches the right date.
    const QDate day = QDateTime::fromString(Utf8Text::read(stored[0].alarmTime), QStringLiteral("yyyy-MM-dd hh:mm:ss")).date();
    // Every field the handling writes reads back from the store.
    QCOMPARE(stored[0].dealResult, 1001);
    QCOMPARE(stored[0].dealState, 100);
    QCOMPARE(stored[0].marked, 0);
    QCOMPARE(stored[0].favorite, 0);
    QCOMPARE(stored[0].alarmLevel, 4); // the plan's level 0
    QCOMPARE(Utf8Text::read(stored[0].dealMan), QStringLiteral("Operator"));
    QCOMPARE(Utf8Text::read(stored[0].linkInfo), QStringLiteral("8001"));
    QCOMPARE(Utf8Text::read(stored[0].dealView), QStringLiteral("Checked on site"));
    // The query hands over the array, which goes back through the same database object; everything
    // needed from it has been read by now.
    SqlEventDatabase::instance()->freeAlarms(stored, n);
    RightEventTypeWidget *pane = processing()->conditions();
    pane->deviceTree()->setChannelChecked(kGate, kChannel, 1, true);
    pane->beginEdit()->setDateTime(QDateTime(day, QTime(0, 0, 0)));
    pane->endEdit()->setDateTime(QDateTime(day, QTime(23, 59, 59)));
    // The results are checked straight after the click, without waiting, so the search has to
    // finish within it.
    pane->searchButton()->click();
    QCOMPARE(list->mode(), LeftEventListWidget::Search);
    const int found = list->rowOfEvent(eventId);
    QVERIFY2(found >= 0, qPrintable(m_messages.join(QLatin1Char('|'))));
    QCOMPARE(list->table()->item(found, 5)->text(), QStringLiteral("Disposed"));
    QCOMPARE(list->table()->item(found, 6)->text(), QStringLiteral("Checked on site"));

    // "Export Page" writes the rows as the table shows them.
    const QString file = m_fx->dir.filePath(QStringLiteral("page"));
    // The hook returns the path without an extension; the workbook is read back below with ".xlsx"
    // added.
    EventSheetExport::setAskHook([&](QWidget *, const QString &, const QString &, const QString &) { return file; });
    // Leaves only the export's own message for the comparison below.
    m_messages.clear();
    // The button is found by its caption. With no match the message list stays empty, and with two
    // it would hold two entries; either fails the comparison.
    for (QPushButton *b : list->findChildren<QPushButton *>()) {
        if (b->text() == QStringLiteral("Export Page"))
            b->click();
    }
    QCOMPARE(m_messages, QStringList{QStringLiteral("Succeed to export!")});
    const XlsxSheet sheet = readXlsxSheet(file + QStringLiteral(".xlsx"));
    QVERIFY(sheet.readable);
    // The sheet has one heading row more than the table, so table row 0 is sheet row 1 and carries
    // the running number 1.
    QCOMPARE(sheet.rows.size(), list->table()->rowCount() + 1);
    for (int r = 0; r < list->table()->rowCount(); ++r) {
        const QStringList &cells = sheet.rows.at(r + 1);
        QCOMPARE(cells.at(0), QString::number(r + 1));
        // Column 3, the level, is left out here and checked separately below. value() yields an
        // empty text for a missing cell, so a short row fails the comparison instead of stopping
        // the program.
        for (int c : {1, 2, 4, 5, 6})
            QCOMPARE(cells.value(c), list->table()->item(r, c)->text());
    }
    // The handled alarm's level reads as the sheet names it.
    QCOMPARE(sheet.rows.at(found + 1).value(3), QStringLiteral("alarm level"));
}

QTEST_MAIN(tst_EventProcessingEndToEnd)
#include "tst_EventProcessingEndToEnd.moc"

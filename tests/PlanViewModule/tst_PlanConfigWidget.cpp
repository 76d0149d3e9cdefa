// The plan configuration window: opening views in the editor, saving and
// its failures, removed devices, and the event-plan tab with a wizard.
#include "CCommon.h"
#include "FakePlanViewPort.h"
#include "PageRegistry.h"
#include "PlanConfigCtrlBar.h"
#include "PlanConfigTabs.h"
#include "PlanConfigWidget.h"
#include "PlanEditingFlags.h"
#include "PlanViewBar.h"
#include "PlanViewCardWidget.h"
#include "PlanViewIcon.h"
#include "PlanViewSetLeft.h"
#include "PlanViewSetRight.h"
#include "PlanViewSetWidget.h"
#include "PlanViewTable.h"
#include "RealMonitorPages.h"
#include "RealTimeMonitor.h"
#include "SingleScreen.h"
#include "ViewChanges.h"
#include "ViewEditBindings.h"
#include "ZMessageBox.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <functional>
#include <memory>

// Each test starts from one stored view, number 41, and drives the window through its buttons and
// signals. Message boxes are answered by a hook that records their texts and titles, so no test
// waits for a person.
class tst_PlanConfigWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newViewIsProposedAfterTheLargestId();
    void goneViewIsReportedNotEdited();
    void modifiedViewOpensAndSavesUnchanged();
    void refusedSaveKeepsTheEditorOpen();
    void everyRefusalHasItsCaption_data();
    void everyRefusalHasItsCaption();
    void removedDeviceLeavesTheEditor_data();
    void removedDeviceLeavesTheEditor();
    void previewRotatesTheEditedView();
    void wizardKeepsItsTabWithoutActions();
    void leavingForViewOrSubscriptionsAbandonsTheEventEdit_data();
    void leavingForViewOrSubscriptionsAbandonsTheEventEdit();
    void tabChangeAsksBeforeThrowingWorkAway_data();
    void tabChangeAsksBeforeThrowingWorkAway();
    void closedWindowDropsTheWizardWithoutAsking();
    void missingTabsSaySo();

private:
    // Separate from init() so that a test can register tab pages, wizards and leave checks before
    // the window is constructed.
    void build();

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
    // Created in init() and handed to the window in build(). From then on this is only a borrowed
    // pointer, which must not be used after the window is destroyed.
    FakePlanViewPort *m_port = nullptr;
    std::unique_ptr<PlanConfigWidget> m_window;
    // Text and title of each message box, in the order shown; both lists grow together.
    QStringList m_messages;
    QStringList m_captions;
};

// Runs once for the whole class, because the registry is a process-wide singleton and keeps its
// pages between tests.
void tst_PlanConfigWidget::initTestCase()
{
    RealMonitorPages::registerWith(PageRegistry::instance());
}

// The order matters: the current directory has to be the temporary one before the port opens its
// store.
void tst_PlanConfigWidget::init()
{
    m_oldCwd = QDir::currentPath();
    m_dir.reset(new QTemporaryDir);
    QVERIFY(QDir::setCurrent(m_dir->path()));
    m_port = new FakePlanViewPort;
    m_messages.clear();
    m_captions.clear();
    // Answers Ok at once and keeps the text and title. The hook captures this object, so cleanup()
    // takes it out again.
    ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &title, int) {
        m_messages << text;
        m_captions << title;
        return int(ZMessageBox::Ok);
    });
    // Four windows, of which only 1 and 2 get bindings. Window 1 has two channels of device 10 at
    // 30 s, window 2 has one channel of device 11 at 25 s. The expected numbers in the tests below
    // come from this view.
    PlanViewDBInfo lobby = makeView(41, QStringLiteral("Lobby"), 4);
    lobby.demo = QStringLiteral("front door");
    m_port->storeView(lobby, {makeBind(1, 10, 1, 30), makeBind(1, 10, 2, 30), makeBind(2, 11, 1, 25)});
}

// Call it once per test: the window becomes the owner of the port, and a second call would give
// the same pointer to another owner.
void tst_PlanConfigWidget::build()
{
    m_window.reset(new PlanConfigWidget(nullptr, std::unique_ptr<PlanViewPort>(m_port)));
    m_window->resize(1024, 670);
}

// The window goes first and takes the port and its store along, before the folder is left and
// deleted. The bindings, tab registrations and answer hook are process-wide and would otherwise
// carry over into the next test.
void tst_PlanConfigWidget::cleanup()
{
    m_window.reset();
    ViewEditBindings::instance()->clear();
    PlanConfigTabs::clear();
    ZMessageBox::setAnswerHook(nullptr);
    QDir::setCurrent(m_oldCwd);
    m_dir.reset();
}

// The largest stored id is 41, so the proposal is 42, written with five digits in the name as
// 00042. Nothing is saved here; the test ends by cancelling, which must also clear the editing
// flag.
void tst_PlanConfigWidget::newViewIsProposedAfterTheLargestId()
{
    build();
    emit m_window->cardPage()->addNewPlanView();
    QCOMPARE(m_window->stack()->currentWidget(), m_window->editor());
    QCOMPARE(m_window->editor()->left()->bar()->nameEdit()->text(), QStringLiteral("View Plan_00042"));
    QVERIFY(PlanEditingFlags::shared()->viewPlanEditing());
    // The shared bindings have to follow the proposed id too, not only the name field.
    QCOMPARE(ViewEditBindings::instance()->viewId(), 42);
    // Another tab and back: the half-made view is shown again.
    m_window->ctrlBar()->tvwallTaskSlot();
    m_window->ctrlBar()->planViewSlot();
    QCOMPARE(m_window->stack()->currentWidget(), m_window->editor());
    // Cancelling ends the edit for good, so this time the cards come back instead of the editor.
    m_window->editor()->right()->cancelButton()->click();
    QCOMPARE(m_window->stack()->currentWidget(), m_window->cardPage());
    QVERIFY(!PlanEditingFlags::shared()->viewPlanEditing());
}

// Id 99 is not in the store. The window must show one message, stay on the cards and leave neither
// the editor nor the editing flag in use.
void tst_PlanConfigWidget::goneViewIsReportedNotEdited()
{
    build();
    emit m_window->cardPage()->modifyPlanViewSignal(99);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_window->stack()->currentWidget(), m_window->cardPage());
    QVERIFY(m_window->editor()->isIdle());
    QVERIFY(!PlanEditingFlags::shared()->viewPlanEditing());
}

// Opens the view and saves it without touching anything. What the editor loaded has to come back
// out of the store with the same rows and times.
void tst_PlanConfigWidget::modifiedViewOpensAndSavesUnchanged()
{
    build();
    m_window->cardPage()->cardOf(41)->modifyButton()->click();
    PlanViewSetWidget *editor = m_window->editor();
    QCOMPARE(m_window->stack()->currentWidget(), editor);
    QCOMPARE(editor->left()->bar()->nameEdit()->text(), QStringLiteral("Lobby"));
    QCOMPARE(editor->right()->memo(), QStringLiteral("front door"));
    PlanViewTable *table = editor->left()->table();
    // Windows 1 and 2 take the times of their bindings, 30 and 25. Windows 3 and 4 have none and
    // show 20.
    QCOMPARE(table->getIntervals(), QList<int>({30, 25, 20, 20}));
    QCOMPARE(editor->left()->getBindingMap().value(1).size(), 2);

    // The spy must exist before the click, since it records only signals sent after its
    // construction.
    QSignalSpy changed(PageRegistry::instance().viewChanges(), &ViewChanges::viewModified);
    editor->right()->saveButton()->click();
    // On failure the joined texts tell which message box stopped the save.
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('|')));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(m_window->stack()->currentWidget(), m_window->cardPage());
    QList<ChannelBindDBInfo> rows;
    // Reads the rows from the store itself, so the check does not depend on what the editor or the
    // cache holds. Rows 0 and 1 belong to window 1, row 2 to window 2.
    m_port->store.getChannelBindList(41, rows);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).playTime, 30);
    QCOMPARE(rows.at(2).playTime, 25);
    QCOMPARE(m_port->logs.size(), 1);
}

// A failed write must lose nothing: the typed name stays in the open editor, while the cache, the
// log and the change signal behave as if no save had been tried.
void tst_PlanConfigWidget::refusedSaveKeepsTheEditorOpen()
{
    build();
    m_window->cardPage()->cardOf(41)->modifyButton()->click();
    PlanViewSetWidget *editor = m_window->editor();
    editor->left()->bar()->nameEdit()->setText(QStringLiteral("Renamed"));
    // Only the write methods look at this switch, so reading the view goes on working.
    m_port->refuseWrites = true;
    QSignalSpy changed(PageRegistry::instance().viewChanges(), &ViewChanges::viewModified);
    editor->right()->saveButton()->click();
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(m_window->stack()->currentWidget(), editor);
    QVERIFY(!editor->isIdle());
    QCOMPARE(editor->left()->bar()->nameEdit()->text(), QStringLiteral("Renamed"));
    // The cache may take the new name only after the store has accepted it.
    QCOMPARE(m_port->cache.first().name, QStringLiteral("Lobby"));
    QVERIFY(m_port->logs.isEmpty());
    // The edit is still going on, so other parts asking this flag must still be told so.
    QVERIFY(PlanEditingFlags::shared()->viewPlanEditing());
}

// Each row breaks one rule of saving and names the one message expected for it.
void tst_PlanConfigWidget::everyRefusalHasItsCaption_data()
{
    QTest::addColumn<bool>("openLobby"); // else a new view
    QTest::addColumn<bool>("saveAsNew");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty name") << true << false << QString() << "Empty planview name"
                                << "The planview name is empty,\n please input again !";
    // This new view has no bindings either, yet the name is what gets reported: the name check has
    // to come before the check for empty bindings.
    QTest::newRow("name of another view") << false << true << "Lobby" << "Repeat planview name"
                                          << "The planview name already exists,\n please input again !";
    QTest::newRow("nothing bound") << false << true << "Hall" << "Empty bind data"
                                   << "The planview does not bind any data !";
    // The name is free here, so only the bindings, equal to those of Lobby, can cause the refusal.
    QTest::newRow("same bindings as a stored view") << true << true << "Lobby again" << "Planview repeat"
                                                    << "This planview is repeated !";
}

// Leads the editor into one refused save per row and checks both the title and the text of the
// message.
void tst_PlanConfigWidget::everyRefusalHasItsCaption()
{
    QFETCH(bool, openLobby);
    QFETCH(bool, saveAsNew);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    build();
    if (openLobby)
        m_window->cardPage()->cardOf(41)->modifyButton()->click();
    else
        emit m_window->cardPage()->addNewPlanView();
    // Both ways of opening end in the same editor, so the steps below serve either kind of row.
    PlanViewSetWidget *editor = m_window->editor();
    // Lobby's own bindings saved as a new view repeat Lobby.
    if (saveAsNew)
        editor->setSaveMode(0);
    editor->left()->bar()->nameEdit()->setText(name);
    editor->right()->saveButton()->click();
    // Compares the whole lists, so a second message box would fail the test as well as a wrong
    // one.
    QCOMPARE(m_messages, QStringList{text});
    QCOMPARE(m_captions, QStringList{caption});
    QCOMPARE(m_window->stack()->currentWidget(), editor);
}

// Device 10 holds both channels of window 1. Mode 1 keeps all 3 bindings; mode 2 takes those two
// away and leaves 3 - 2 = 1, the channel of device 11 in window 2.
void tst_PlanConfigWidget::removedDeviceLeavesTheEditor_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("bindingsLeft");
    QTest::newRow("device changed") << 1 << 3;
    QTest::newRow("device removed") << 2 << 1;
}

// The bindings live twice during an edit, in the shared ViewEditBindings and in the editor's
// table. A device change has to reach both, so both are counted.
void tst_PlanConfigWidget::removedDeviceLeavesTheEditor()
{
    QFETCH(int, mode);
    QFETCH(int, bindingsLeft);
    build();
    m_window->cardPage()->cardOf(41)->modifyButton()->click();
    m_window->deviceChangeSlot(10, mode);
    int left = 0;
    for (const QList<ChannelBindDBInfo> &list : ViewEditBindings::instance()->bindings())
        left += list.size();
    QCOMPARE(left, bindingsLeft);
    // The same count again, this time from what the left side of the editor would hand over.
    int shown = 0;
    for (const QList<PLAYDATA> &list : m_window->editor()->left()->getBindingMap())
        shown += list.size();
    QCOMPARE(shown, bindingsLeft);
    // Window 1 had only channels of device 10, so its text becomes empty exactly when that device
    // is removed.
    QCOMPARE(m_window->editor()->left()->table()->bindingText(1).isEmpty(), mode == 2);
}

// Steps the preview by hand under a fake clock, so a dwell of 30 s passes without waiting.
void tst_PlanConfigWidget::previewRotatesTheEditedView()
{
    qint64 now = 1000;
    CCommon *common = CCommon::instance();
    // The clock reads the local variable by reference: raising now is enough to move time on. The
    // last line of the test puts the normal clock back.
    common->SetNoticeClock([&now] { return now; });
    build();
    m_window->cardPage()->cardOf(41)->modifyButton()->click();
    // The cast is unchecked and relies on the monitor registered in initTestCase() being a
    // RealTimeMonitor.
    auto *monitor = static_cast<RealTimeMonitor *>(m_window->editor()->left()->monitor());
    // The first step shows the first binding of each window: channel 1 in window 1, device 11 in
    // window 2.
    ViewEditBindings::instance()->previewStep();
    QCOMPARE(monitor->windowAt(1)->playData().channel, 1);
    QCOMPARE(monitor->windowAt(2)->playData().deviceId, 11);
    now += 29; // window 1 dwells 30 s
    ViewEditBindings::instance()->previewStep();
    QCOMPARE(monitor->windowAt(1)->playData().channel, 1);
    // Now 1030, a full 30 s after the first step at 1000, so window 1 moves on to channel 2. One
    // second earlier it still had to stay.
    now += 1;
    ViewEditBindings::instance()->previewStep();
    QCOMPARE(monitor->windowAt(1)->playData().channel, 2);
    // The editor takes its panel away when it goes.
    m_window.reset();
    // The shared bindings outlive the window. Loading and stepping them again must not reach for
    // the destroyed panel; getting through these calls is the check, as no comparison follows.
    now += 100;
    ViewEditBindings::instance()->load(41, 1);
    ViewEditBindings::instance()->previewStep();
    common->SetNoticeClock(nullptr);
}

// Follows one wizard through leaving, returning and finishing, then a second one that is dropped
// by the view tab.
void tst_PlanConfigWidget::wizardKeepsItsTabWithoutActions()
{
    int built = 0;
    std::function<void(bool)> done;
    PlanConfigTabs::setPage(PlanConfigTabs::EventPlans, [](QWidget *parent) { return new QLabel(parent); });
    // The factory counts its calls, to show whether a wizard was kept or built anew, and keeps the
    // finish callback so that the test can end the wizard itself.
    PlanConfigTabs::setEventWizard([&built, &done](QWidget *parent, std::function<void(bool)> finished) {
        ++built;
        done = std::move(finished);
        return new QLabel(parent);
    });
    build();
    // The isVisible() checks below need a window that is really shown; a child of a hidden window
    // is never visible.
    m_window->show();
    PlanConfigCtrlBar *bar = m_window->ctrlBar();
    bar->planEventButton()->click();
    QVERIFY(bar->newPlanButton()->isVisible());
    bar->newPlanButton()->click();
    // A guarded pointer turns null when the widget is deleted, which lets the test see the end of
    // the wizard without touching freed memory.
    QPointer<QWidget> wizard = m_window->wizard();
    QVERIFY(wizard);
    QCOMPARE(m_window->stack()->currentWidget(), wizard.data());
    QVERIFY(PlanEditingFlags::shared()->eventPlanEditing());

    // Over the task tab and back: the same wizard, still without actions.
    bar->tvwallTaskButton()->click();
    bar->planEventButton()->click();
    QCOMPARE(m_window->stack()->currentWidget(), wizard.data());
    QVERIFY(!bar->newPlanButton()->isVisible());
    QVERIFY(!bar->deleteButton()->isVisible());
    // Still one call of the factory: coming back showed the old wizard and did not make a new one.
    QCOMPARE(built, 1);

    // Finished: the table with its actions; the editing flag is cleared.
    done(true);
    QCOMPARE(m_window->stack()->currentWidget(), m_window->pageWidget(PlanConfigPageState::EventTablePage));
    QVERIFY(bar->newPlanButton()->isVisible());
    QVERIFY(!PlanEditingFlags::shared()->eventPlanEditing());
    // The widget may be deleted only once control is back in the event loop, so this waits for it
    // instead of checking at once.
    QTRY_VERIFY(wizard.isNull());

    // The view tab drops an open wizard.
    bar->newPlanButton()->click();
    wizard = m_window->wizard();
    bar->planViewButton()->click();
    // The window forgets the wizard immediately, even though the widget itself may live a little
    // longer.
    QVERIFY(!m_window->wizard());
    QVERIFY(!PlanEditingFlags::shared()->eventPlanEditing());
    QTRY_VERIFY(wizard.isNull());
    // The second click on the new-plan button had to build a fresh wizard, as the first one was
    // finished.
    QCOMPARE(built, 2);
}

// The view and subscription tabs give the event edit up; the task tab only covers it.
void tst_PlanConfigWidget::leavingForViewOrSubscriptionsAbandonsTheEventEdit_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<bool>("abandoned");
    QTest::newRow("View Plan") << QStringLiteral("view") << true;
    QTest::newRow("AlarmSubscribe") << QStringLiteral("subscribe") << true;
    QTest::newRow("TvWall Task keeps the wizard") << QStringLiteral("task") << false;
}

// A plan opened for modification and left over another tab: the next
// "New Plan" must not open on it.
void tst_PlanConfigWidget::leavingForViewOrSubscriptionsAbandonsTheEventEdit()
{
    QFETCH(QString, tab);
    QFETCH(bool, abandoned);
    QList<QWidget *> abandonedPages;
    PlanConfigTabs::setPage(PlanConfigTabs::EventPlans, [](QWidget *parent) { return new QLabel(parent); });
    PlanConfigTabs::setEventWizard([](QWidget *parent, std::function<void(bool)>) { return new QLabel(parent); });
    // Collects the page passed with each notice, so both the number of notices and their target
    // can be checked.
    PlanConfigTabs::setEditAbandoned([&abandonedPages](QWidget *page) { abandonedPages << page; });
    build();
    m_window->show();
    PlanConfigCtrlBar *bar = m_window->ctrlBar();
    bar->planEventButton()->click();
    bar->newPlanButton()->click();
    QVERIFY(m_window->wizard());
    // Any value other than the first two names means the task tab.
    QPushButton *leave = tab == QLatin1String("view")        ? bar->planViewButton()
                         : tab == QLatin1String("subscribe") ? bar->alarmSubscribeButton()
                                                             : bar->tvwallTaskButton();
    leave->click();
    // Empty exactly when the row expects no notice.
    QCOMPARE(abandonedPages.isEmpty(), !abandoned);
    if (abandoned) {
        // One notice only, and it carries the event table page rather than the wizard, because the
        // table is what remembers the plan being modified.
        QCOMPARE(abandonedPages, QList<QWidget *>{m_window->pageWidget(PlanConfigPageState::EventTablePage)});
        QVERIFY(!m_window->wizard());
    } else {
        // Behind the task page the wizard is still open, so nothing was given up.
        QVERIFY(m_window->wizard());
    }
}

// The answer is what the leave check returns. It has an effect only in rows where a page is asked
// at all.
void tst_PlanConfigWidget::tabChangeAsksBeforeThrowingWorkAway_data()
{
    QTest::addColumn<bool>("fromWizard"); // else from the subscription page
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("asked"); // which page was asked, empty when none
    QTest::addColumn<bool>("changed");
    QTest::newRow("wizard to View Plan, No") << true << "view" << false << "wizard" << false;
    QTest::newRow("wizard to View Plan, Yes") << true << "view" << true << "wizard" << true;
    QTest::newRow("wizard to AlarmSubscribe, No") << true << "subscribe" << false << "wizard" << false;
    // The task tab throws nothing away, so the answer false is never requested and the change goes
    // through.
    QTest::newRow("wizard kept over TvWall Task") << true << "task" << false << "" << true;
    QTest::newRow("subscriptions to Event Plan, No") << false << "event" << false << "subscriptions" << false;
    QTest::newRow("subscriptions to View Plan, Yes") << false << "view" << true << "subscriptions" << true;
    // A click on the tab already open asks nothing. It counts as changed, but the page stays the
    // same, which the test treats separately.
    QTest::newRow("subscriptions clicked again") << false << "subscribe" << false << "" << true;
}

// An operator's click on a tab that would drop the open event-plan wizard,
// or leave the subscription page, asks that page first; "No" keeps the
// page and the bar as they were.
void tst_PlanConfigWidget::tabChangeAsksBeforeThrowingWorkAway()
{
    QFETCH(bool, fromWizard);
    QFETCH(QString, to);
    QFETCH(bool, answer);
    QFETCH(QString, asked);
    QFETCH(bool, changed);
    QStringList asks;
    // The leave check below captures this by reference. It is filled after the wizard is opened,
    // and so is set by the time the check runs.
    QPointer<QWidget> wizard;
    PlanConfigTabs::setPage(PlanConfigTabs::EventPlans, [](QWidget *parent) { return new QLabel(parent); });
    PlanConfigTabs::setPage(PlanConfigTabs::AlarmSubscriptions, [](QWidget *parent) { return new QLabel(parent); });
    PlanConfigTabs::setEventWizard([](QWidget *parent, std::function<void(bool)>) { return new QLabel(parent); });
    // Records which page was passed in, not just that a question came, so a check called with the
    // wrong page shows up in the list.
    PlanConfigTabs::setLeaveCheck(PlanConfigTabs::EventPlans, [&](QWidget *page) {
        asks << (page == wizard.data() ? QStringLiteral("wizard") : QStringLiteral("another page"));
        return answer;
    });
    PlanConfigTabs::setLeaveCheck(PlanConfigTabs::AlarmSubscriptions, [&](QWidget *page) {
        asks << (page == m_window->pageWidget(PlanConfigPageState::SubscribePage) ? QStringLiteral("subscriptions")
                                                                                   : QStringLiteral("another page"));
        return answer;
    });
    build();
    m_window->show();
    PlanConfigCtrlBar *bar = m_window->ctrlBar();
    QPushButton *from = fromWizard ? bar->planEventButton() : bar->alarmSubscribeButton();
    from->click();
    if (fromWizard) {
        bar->newPlanButton()->click();
        wizard = m_window->wizard();
        QVERIFY(wizard);
    }
    // Page and button look are noted before the click as the state that a "No" has to preserve.
    QWidget *shown = m_window->stack()->currentWidget();
    const QString selectedLook = from->styleSheet();
    QPushButton *target = to == QLatin1String("view")    ? bar->planViewButton()
                          : to == QLatin1String("event") ? bar->planEventButton()
                          : to == QLatin1String("task")  ? bar->tvwallTaskButton()
                                                         : bar->alarmSubscribeButton();
    target->click();

    // At most one question per click, and none where the row leaves the name empty.
    QCOMPARE(asks, asked.isEmpty() ? QStringList() : QStringList{asked});
    if (!changed) {
        QCOMPARE(m_window->stack()->currentWidget(), shown);
        QCOMPARE(from->styleSheet(), selectedLook);
        // The clicked button must not look selected after a "No", or the bar would disagree with
        // the page shown.
        QVERIFY(target->styleSheet() != selectedLook);
        QCOMPARE(m_window->state().tab(),
                 fromWizard ? PlanConfigPageState::EventTab : PlanConfigPageState::SubscribeTab);
    } else if (target != from) {
        QVERIFY(m_window->stack()->currentWidget() != shown);
    }
    if (fromWizard) {
        // Kept unless the operator let it go.
        const bool dropped = changed && to != QLatin1String("task");
        // With the task tab, changed is true but the wizard stays; with view or subscriptions it
        // goes only after a "Yes".
        QCOMPARE(bool(m_window->wizard()), !dropped);
        // The editing flag has to match the existence of the wizard in each outcome.
        QCOMPARE(PlanEditingFlags::shared()->eventPlanEditing(), bool(m_window->wizard()));
    }
}

// Closing the window is no tab change: the wizard goes without a question.
void tst_PlanConfigWidget::closedWindowDropsTheWizardWithoutAsking()
{
    // The check would answer "No", so a window that did ask would show up both in the count and in
    // a wizard that is still open.
    int asked = 0;
    PlanConfigTabs::setPage(PlanConfigTabs::EventPlans, [](QWidget *parent) { return new QLabel(parent); });
    PlanConfigTabs::setEventWizard([](QWidget *parent, std::function<void(bool)>) { return new QLabel(parent); });
    PlanConfigTabs::setLeaveCheck(PlanConfigTabs::EventPlans, [&asked](QWidget *) {
        ++asked;
        return false;
    });
    build();
    m_window->ctrlBar()->planEventButton()->click();
    m_window->ctrlBar()->newPlanButton()->click();
    QVERIFY(m_window->wizard());
    // Called directly, as the notice that the page is being closed, with the wizard still open.
    m_window->pageClosing();
    QCOMPARE(asked, 0);
    QVERIFY(!m_window->wizard());
    QVERIFY(!PlanEditingFlags::shared()->eventPlanEditing());
}

// No tab pages are registered here, and cleanup() removed those of earlier tests. The window must
// then put a label with a notice in each place instead of a null page.
void tst_PlanConfigWidget::missingTabsSaySo()
{
    build();
    for (PlanConfigPageState::Page page : {PlanConfigPageState::EventTablePage, PlanConfigPageState::TaskPage,
                                           PlanConfigPageState::SubscribePage}) {
        auto *notice = qobject_cast<QLabel *>(m_window->pageWidget(page));
        QVERIFY(notice);
        QVERIFY(notice->text().contains(QStringLiteral("not available")));
    }
    m_window->ctrlBar()->planEventButton()->click();
    // The window is never shown in this test, so isVisible() would be false in any case.
    // isVisibleTo() tells whether the button would appear if the window were shown.
    QVERIFY(!m_window->ctrlBar()->newPlanButton()->isVisibleTo(m_window.get()));
}

// The tests create widgets, so they need a full application object rather than a core one.
QTEST_MAIN(tst_PlanConfigWidget)
#include "tst_PlanConfigWidget.moc"

/*
 * Drives a PlanConfigTable over the plan store of a WizardFixture and compares what the operator
 * sees with what the store holds. Plans are stored first, because the table fills itself when it
 * is built and shows later plans only after a reload. Switches, ticks, deletions and modifications
 * then go through the table's own widgets and slots. The fixture collects the messages shown and
 * the log lines written, and supplies the answer to each question, so the tests can check all
 * three against the stored plans.
 */
#include "CCommon.h"
#include "CheckBox.h"
#include "OperatorGroupButton.h"
#include "PlanConfigTable.h"
#include "SwitchButton.h"
#include "WizardFixture.h"
#include "ZHeaderView.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Alarm type of the plans stored here; no check in these tests depends on its value.
const int Motion = 3;

// Fetches the cell's widget anew at each call, so a check after a click reads the switch that is
// in the row then, even if the row was rebuilt.
SwitchButton *switchOf(PlanConfigTable &table, int row)
{
    return qobject_cast<SwitchButton *>(table.cellWidget(row, PlanConfigTable::SwitchColumn));
}

// Loads the plan by its id into a fresh record, so the result is independent of what the table
// shows.
int storedActive(EventPlanManage *plans, int id)
{
    EventPlanRecord p;
    p.ID = id;
    plans->loadPlanFromDb(p);
    return p.Active;
}

} // namespace

class PlanConfigTableTest : public QObject
{
    Q_OBJECT

private:
    // Replaced before and dropped after every test and data row, so stored plans, messages and
    // logs start empty. The tables are locals of the tests and are gone before cleanup() takes
    // away the manager they point to.
    std::unique_ptr<WizardFixture> m_fx;

    EventPlanManage *plans() { return m_fx->plans.get(); }
    QList<int> storedIds()
    {
        QList<EventPlanRecord> list;
        plans()->getPlans(list);
        QList<int> ids;
        for (const EventPlanRecord &p : list)
            ids << p.ID;
        return ids;
    }

private slots:
    void init() { m_fx.reset(new WizardFixture); }
    void cleanup() { m_fx.reset(); }

    void levelTexts_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << QStringLiteral("Alarm");
        QTest::newRow("1") << 1 << QStringLiteral("Important");
        QTest::newRow("2") << 2 << QStringLiteral("Normal");
        QTest::newRow("3") << 3 << QStringLiteral("Notification");
        // Levels outside 0 to 3, on either side, show the literal text NULL instead of failing or
        // leaving the cell empty.
        QTest::newRow("unset") << -1 << QStringLiteral("NULL");
        QTest::newRow("out of range") << 7 << QStringLiteral("NULL");
    }

    void levelTexts()
    {
        QFETCH(int, level);
        QFETCH(QString, text);
        m_fx->storePlan(QStringLiteral("Gate"), Motion, {1}, {}, level);
        PlanConfigTable table(plans(), nullptr, m_fx->logWriter(), WizardFixture::userName());
        QCOMPARE(table.rowCount(), 1);
        QCOMPARE(table.item(0, PlanConfigTable::LevelColumn)->text(), text);
        QCOMPARE(table.item(0, PlanConfigTable::NameColumn)->text(), QStringLiteral("Gate"));
    }

    void switchWritesActive()
    {
        const int id = m_fx->storePlan(QStringLiteral("Gate"), Motion, {1});
        PlanConfigTable table(plans(), nullptr, m_fx->logWriter(), WizardFixture::userName());
        // A plan stored by the fixture starts inactive, so the first click must write 1 and the
        // second 0.
        QVERIFY(!switchOf(table, 0)->isOn());
        switchOf(table, 0)->button()->click();
        QCOMPARE(storedActive(plans(), id), 1);
        QVERIFY(switchOf(table, 0)->isOn());
        switchOf(table, 0)->button()->click();
        QCOMPARE(storedActive(plans(), id), 0);
        QVERIFY(m_fx->messages.isEmpty());
    }

    // The store refuses the write: the switch goes back to what it holds.
    void failedSwitchShowsTheStoredState()
    {
        const int id = m_fx->storePlan(QStringLiteral("Gate"), Motion, {1});
        PlanConfigTable table(plans(), nullptr, m_fx->logWriter(), WizardFixture::userName());
        // The trigger makes SQLite abort every update of EventPlan. It is created after the plan
        // is stored and the table built, so the click is the write that meets it.
        QVERIFY(m_fx->files->raw(QStringLiteral("create trigger refuse before update on EventPlan "
                                                "begin select raise(abort, 'locked'); end")));
        switchOf(table, 0)->button()->click();
        QCOMPARE(m_fx->messages.size(), 1);
        QVERIFY(!switchOf(table, 0)->isOn());
        QCOMPARE(storedActive(plans(), id), 0);
    }

    void rowDeleteAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("Yes") << int(ZMessageBox::Yes) << true;
        QTest::newRow("No") << int(ZMessageBox::No) << false;
        // A box closed without an answer counts as a No: nothing is deleted.
        QTest::newRow("closed") << int(ZMessageBox::NoAnswer) << false;
    }

    void rowDeleteAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, deleted);
        const int id = m_fx->storePlan(QStringLiteral("Gate"), Motion, {1});
        PlanConfigTable table(plans(), nullptr, m_fx->logWriter(), WizardFixture::userName());
        // The answer has to be in place before the call, because the question is asked and
        // answered inside deleteSelectRow.
        m_fx->answer = answer;
        table.deleteSelectRow(id);
        QCOMPARE(storedIds().isEmpty(), deleted);
        QCOMPARE(table.rowCount(), deleted ? 0 : 1);
        // Only a deletion that took place is logged.
        QCOMPARE(m_fx->logs.size(), deleted ? 1 : 0);
    }

    void deleteSelectedLogsInRowOrder()
    {
        const int a = m_fx->storePlan(QStringLiteral("A"), Motion, {1});
        const int b = m_fx->storePlan(QStringLiteral("B"), Motion, {2});
        const int c = m_fx->storePlan(QStringLiteral("C"), Motion, {3});
        PlanConfigTable table(plans(), nullptr, m_fx->logWriter(), WizardFixture::userName());
        // Row 2 is ticked before row 0, yet the log below names A and then C: the deletion follows
        // the rows, not the order of the ticks.
        table.rowBox(2)->box()->click();
        table.rowBox(0)->box()->click();
        // Two of three rows are ticked, so the header shows neither all nor none.
        QCOMPARE(table.header()->checkState(0), Qt::PartiallyChecked);
        table.deleteCheckedPlans();
        QCOMPARE(m_fx->messages, QStringList{QStringLiteral("Are you sure to delete the selected plan?")});
        QCOMPARE(storedIds(), QList<int>{b});
        const QString user = WizardFixture::user();
        QCOMPARE(m_fx->logs, (QStringList{QStringLiteral("User %1 delete the eventplanconfig(A)!").arg(user),
                                          QStringLiteral("User %1 delete the eventplanconfig(C)!").arg(user)}));
        QCOMPARE(table.rowCount(), 1);
        Q_UNUSED(a)
        Q_UNUSED(c)
    }

    void deleteSelectedWithoutTicks()
    {
        m_fx->storePlan(QStringLiteral("A"), Motion, {1});
        PlanConfigTable table(plans(), nullptr, m_fx->logWriter(), WizardFixture::userName());
        table.deleteCheckedPlans();
        QCOMPARE(m_fx->messages, QStringList{QStringLiteral("Please select an event plan first!")});
        QCOMPARE(storedIds().size(), 1);
    }

    // After the header ticked every row, a rebuild ticks none: a plan the
    // operator did not tick is never deleted.
    void rebuildTicksNothing()
    {
        const int a = m_fx->storePlan(QStringLiteral("A"), Motion, {1});
        m_fx->storePlan(QStringLiteral("B"), Motion, {2});
        PlanConfigTable table(plans(), nullptr, m_fx->logWriter(), WizardFixture::userName());
        // Sets the header's state and emits its signal by hand, in place of a click on the header;
        // the signal is what the table hears.
        table.header()->setCheckState(Qt::Checked, 0);
        emit table.header()->signalCheckBoxStateChange(Qt::Checked, 0);
        QCOMPARE(table.rowBox(0)->checkState(), Qt::Checked);
        QCOMPARE(table.rowBox(1)->checkState(), Qt::Checked);
        table.deleteSelectRow(a);
        // With A deleted and C added there are two rows again, as when all were ticked, so a tick
        // remembered by row number would show up here.
        m_fx->storePlan(QStringLiteral("C"), Motion, {3});
        table.loadPlans();
        QCOMPARE(table.rowCount(), 2);
        QCOMPARE(table.rowBox(0)->checkState(), Qt::Unchecked);
        QCOMPARE(table.rowBox(1)->checkState(), Qt::Unchecked);
        QCOMPARE(table.header()->checkState(0), Qt::Unchecked);
        // Drops the question asked for the deletion of A, so the list below holds only what
        // deleteCheckedPlans says.
        m_fx->messages.clear();
        table.deleteCheckedPlans();
        QCOMPARE(m_fx->messages, QStringList{QStringLiteral("Please select an event plan first!")});
        QCOMPARE(storedIds().size(), 2);
    }

    void failedDeleteIsReported()
    {
        const int id = m_fx->storePlan(QStringLiteral("Gate"), Motion, {1});
        // Only deletions are refused; the plan itself is already stored.
        QVERIFY(m_fx->files->raw(QStringLiteral("create trigger refuse before delete on EventPlan "
                                                "begin select raise(abort, 'locked'); end")));
        PlanConfigTable table(plans(), nullptr, m_fx->logWriter(), WizardFixture::userName());
        table.deleteSelectRow(id);
        // The first message is the question, which the fixture answers with Yes, and the second
        // reports the failure.
        QCOMPARE(m_fx->messages.size(), 2);
        QCOMPARE(storedIds(), QList<int>{id});
        QVERIFY(m_fx->logs.isEmpty());
        QCOMPARE(table.rowCount(), 1);
    }

    void modifyLoadsThePlanForEditing()
    {
        const int id = m_fx->storePlan(QStringLiteral("Gate"), Motion, {1, 2});
        PlanConfigTable table(plans(), nullptr, m_fx->logWriter(), WizardFixture::userName());
        QSignalSpy modify(&table, &PlanConfigTable::signalModify);
        table.rowButtons(0)->modifyClicked(id);
        QCOMPARE(modify.count(), 1);
        QCOMPARE(plans()->editMode(), int(EventPlanManage::EditModifying));
        // Both channels of the stored plan must now be in the edit state, from which the wizard's
        // pages are filled.
        QList<EPChannelRecord> sources;
        plans()->getEditSources(sources);
        QCOMPARE(sources.size(), 2);
    }

    // Left over another tab, the plan opened for modification is forgotten:
    // the next wizard starts a new plan and finishing adds it.
    void abandonedModifyLeavesTheNextPlanNew()
    {
        const int id = m_fx->storePlan(QStringLiteral("Gate"), Motion, {1, 2});
        PlanConfigTable table(plans(), nullptr, m_fx->logWriter(), WizardFixture::userName());
        // Ticks the row so that the last check has something to clear: abandoning the edit also
        // resets the ticks.
        table.rowBox(0)->box()->click();
        table.rowButtons(0)->modifyClicked(id);
        table.abandonEdit();
        QCOMPARE(plans()->editMode(), int(EventPlanManage::EditSaved));
        // With no plan open the id is -1, so a later finish has no stored plan to overwrite.
        QCOMPARE(plans()->currentEditPlanId(), -1);
        QList<EPChannelRecord> sources;
        plans()->getEditSources(sources);
        QVERIFY(sources.isEmpty());
        QCOMPARE(table.header()->checkState(0), Qt::Unchecked);
    }

    // The table's saver names the given user and never starts the back end.
    void deletingDoesNotStartTheBackEnd()
    {
        const int id = m_fx->storePlan(QStringLiteral("Gate"), Motion, {1});
        {
            // The inner scope destroys the table before the back end is looked for, so its
            // destructor is covered as well.
            PlanConfigTable table(plans(), nullptr, m_fx->logWriter(), WizardFixture::userName());
            table.deleteSelectRow(id);
        }
        QCOMPARE(m_fx->logs, QStringList{QStringLiteral("User operator1 delete the eventplanconfig(Gate)!")});
        QVERIFY(!CCommon::existingInstance());
    }
};

QTEST_MAIN(PlanConfigTableTest)
#include "tst_PlanConfigTable.moc"

// Which page the plan configuration window shows, with and without an open
// event-plan wizard or view edit.
#include "PlanConfigPageState.h"

#include <QtTest>

// Each data row replays a string of one-letter steps on a fresh state object, then compares the
// final page and flags.
class tst_PlanConfigPageState : public QObject
{
    Q_OBJECT
private slots:
    void pages_data();
    void pages();
};

void tst_PlanConfigPageState::pages_data()
{
    // Steps: V view tab, E event tab, T task tab, S subscription tab,
    // N new event plan, F wizard finished, O view opened, C view saved/cancelled.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("actions");
    QTest::addColumn<bool>("wizardOpen");
    QTest::addColumn<bool>("wizardDropped");

    // No steps at all: a new state starts on the card page.
    QTest::newRow("start") << "" << int(PlanConfigPageState::CardPage) << false << false << false;
    QTest::newRow("event table") << "E" << int(PlanConfigPageState::EventTablePage) << true << false << false;
    QTest::newRow("wizard") << "EN" << int(PlanConfigPageState::WizardPage) << false << true << false;
    // N opens the wizard, T leaves it waiting behind the task page, and the second E shows it
    // again instead of the event table.
    QTest::newRow("wizard over task tab and back") << "ENTE" << int(PlanConfigPageState::WizardPage) << false << true << false;
    // Unlike the task tab, the subscription tab ends the wizard, so none is open afterwards.
    QTest::newRow("wizard over subscriptions") << "ENS" << int(PlanConfigPageState::SubscribePage) << false << false << true;
    // V drops the wizard in the third step, so the final E finds the plain table with its actions.
    QTest::newRow("view tab drops wizard") << "ENVE" << int(PlanConfigPageState::EventTablePage) << true << false << true;
    // Finishing counts as a drop too: the flag says that the wizard is gone, not that work was
    // lost.
    QTest::newRow("wizard finished") << "ENF" << int(PlanConfigPageState::EventTablePage) << true << false << true;
    QTest::newRow("task tab") << "ET" << int(PlanConfigPageState::TaskPage) << false << false << false;
    // An open view edit survives the event tab, and V returns to the editor rather than to the
    // cards.
    QTest::newRow("view edit kept over tabs") << "OEV" << int(PlanConfigPageState::EditorPage) << false << false << false;
    QTest::newRow("view edit ended") << "OCEV" << int(PlanConfigPageState::CardPage) << false << false << false;
    QTest::newRow("view tab without wizard") << "EV" << int(PlanConfigPageState::CardPage) << false << false << false;
}

void tst_PlanConfigPageState::pages()
{
    QFETCH(QString, steps);
    QFETCH(int, page);
    QFETCH(bool, actions);
    QFETCH(bool, wizardOpen);
    QFETCH(bool, wizardDropped);

    PlanConfigPageState state;
    // Gathers the drops of all steps, since the wizard may go in the middle of the string.
    bool dropped = false;
    for (QChar step : steps) {
        switch (step.toLatin1()) {
        case 'V': state.selectTab(PlanConfigPageState::ViewTab); break;
        case 'E': state.selectTab(PlanConfigPageState::EventTab); break;
        case 'T': state.selectTab(PlanConfigPageState::TaskTab); break;
        case 'S': state.selectTab(PlanConfigPageState::SubscribeTab); break;
        case 'N': state.openWizard(); break;
        case 'F': state.closeWizard(); break;
        case 'O': state.openEditor(); break;
        case 'C': state.closeEditor(); break;
        }
        // The call stands left of the || so that it runs after every step, even once dropped is
        // true. In ENVE the drop comes at V and must still be known after the last E.
        dropped = state.takeWizardDropped() || dropped;
    }
    QCOMPARE(int(state.page()), page);
    QCOMPARE(state.actionsVisible(), actions);
    QCOMPARE(state.wizardOpen(), wizardOpen);
    QCOMPARE(dropped, wizardDropped);
}

// The state class is tested without widgets, so a core application is enough.
QTEST_GUILESS_MAIN(tst_PlanConfigPageState)
#include "tst_PlanConfigPageState.moc"

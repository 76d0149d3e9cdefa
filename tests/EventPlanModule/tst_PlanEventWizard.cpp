/*
 * Works the event plan wizard as an operator would, page by page and in one whole walk, and
 * compares its widgets with the edit state, the store, the messages and the logs. The pages share
 * one EventPlanManage: they fill themselves from its edit state when built, and pressing Next
 * writes the choices back. Finishing turns that state into a stored plan. Each test therefore
 * prepares the state first, by a reset, by opening a stored plan or by staging one, and builds its
 * page afterwards.
 */
#include "AlarmSubscribeManage.h"
#include "AlarmSubscribeSet.h"
#include "AlarmSubscribeTable.h"
#include "ApplicationLook.h"
#include "CCommon.h"
#include "EnableRatingWidget.h"
#include "HaveChosenPointTable.h"
#include "LinkageSetTable.h"
#include "LinkageSetTableWidget.h"
#include "LinkageSetWidget.h"
#include "OperateButton.h"
#include "OperatorGroupButton.h"
#include "PlanEventNavigation.h"
#include "PlanEventSelectWidget.h"
#include "PlanEventWidget.h"
#include "PlanNavigationWidget.h"
#include "PointTable.h"
#include "PushChannelTable.h"
#include "PushTargetDialog.h"
#include "RadioGroup.h"
#include "StepBarLooks.h"
#include "UnderWindowManager.h"
#include "VmsResources.h"
#include "WeeklySchedule.h"
#include "WizardFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Alarm types as the type box holds them in its item data; chooseType() finds them by this value,
// not by their position.
const int Motion = 3;
const int VideoLoss = 2;
const int OutAlarm = 5;

// Chooses a type in the page's two boxes, as the operator does.
void chooseType(PlanEventSelectWidget &page, int family, int type)
{
    // The family comes first, because the types on offer depend on it. findData gives -1 for a
    // value that is not listed, which would leave the box without a choice.
    page.familyBox()->setCurrentIndex(page.familyBox()->findData(family));
    page.typeBox()->setCurrentIndex(page.typeBox()->findData(type));
}

void deleteRow(QTableWidget *table, int row)
{
    // The last column holds the row's buttons.
    auto *operate = qobject_cast<OperatorGroupButton *>(table->cellWidget(row, table->columnCount() - 1));
    QVERIFY(operate && operate->deleteButton());
    operate->deleteSlot();
    // Deferred deletions normally wait for the event loop, which does not run here. Sending them
    // now removes the row's old widgets before the caller looks at the table again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The program's font and style sheet for as long as it lives: captions are
// sized for the program's font.
class ProgramStyleSheet
{
public:
    // The font is copied while the members are initialised, before the body changes it, so the
    // destructor can put the earlier one back.
    ProgramStyleSheet() : m_font(QApplication::font())
    {
        initResources();
        ApplicationLook::apply();
    }
    ~ProgramStyleSheet()
    {
        // The style sheet and the font belong to the whole application, so without this the tests
        // that run later would get the program's look too.
        qApp->setStyleSheet(QString());
        QApplication::setFont(m_font);
    }
    // Without a style sheet the checks of colours and sizes would compare the wrong look, so the
    // tests ask this first.
    bool loaded() const { return !qApp->styleSheet().isEmpty(); }

private:
    const QFont m_font;
};

// Keeps the order of the edit state, so the tests that compare the result check the order as well.
QList<int> sourceKeys(EventPlanManage *plans)
{
    QList<EPChannelRecord> list;
    plans->getEditSources(list);
    QList<int> keys;
    for (const EPChannelRecord &s : list)
        keys << s.ChannelId;
    return keys;
}

} // namespace

class PlanEventWizardTest : public QObject
{
    Q_OBJECT

private:
    // New for every test and data row. Pages and editors keep a pointer to its manager, so they
    // must not outlive the test that made them.
    std::unique_ptr<WizardFixture> m_fx;

    EventPlanManage *plans() { return m_fx->plans.get(); }

    // The edit state of a small new plan: one source, no links.
    void stageNewPlan()
    {
        // The reset comes first, because the plan id read for the source is that of the plan being
        // edited after it. The state is written straight into the manager, so a test can finish a
        // plan without visiting the pages.
        plans()->resetEditState();
        plans()->setEditMode(EventPlanManage::EditSaved);
        EPChannelRecord s;
        s.parentSN = plans()->getEditPlanId();
        s.ChannelId = WizardFixture::key(1);
        s.DeviceId = WizardFixture::Device;
        s.Num = 1;
        s.AlarmType = Motion;
        plans()->setEditSources({s});
        plans()->setEditAlarmType(Motion);
        plans()->setEditLevel(3);
    }

private slots:
    void init() { m_fx.reset(new WizardFixture); }
    void cleanup() { m_fx.reset(); }
    // Nothing in the wizard starts the back end: a unit test has none to stop.
    void cleanupTestCase() { QVERIFY(!CCommon::existingInstance()); }

    // ---- The frame ------------------------------------------------------------------

    void newPlanIsOfferedANumberedName()
    {
        plans()->resetEditState();
        PlanEventWidget editor(plans(), false, nullptr, m_fx->logWriter(), WizardFixture::userName());
        // The store is empty here. The whole walk at the end starts the same way and finds its
        // plan stored under this very name.
        QCOMPARE(editor.nameEdit()->text(), QStringLiteral("Null Name-50000"));
        QCOMPARE(editor.wizard()->stepBar()->currentStep(), 0);
    }

    // The step bar marks the page the wizard is on; its captions only show
    // where the wizard stands, a click on one turns no page.
    void stepBarFollowsThePages_data()
    {
        QTest::addColumn<QList<int>>("pages");
        QTest::addColumn<int>("current");
        // Each list holds the turns made after the wizard is built, and the last turn decides the
        // step that must be marked. With no turn it is the first.
        QTest::newRow("built") << QList<int>() << 0;
        QTest::newRow("linkage") << QList<int>{1} << 1;
        QTest::newRow("schedule and level") << QList<int>{1, 2} << 2;
        QTest::newRow("back to linkage") << QList<int>{1, 2, 1} << 1;
        QTest::newRow("back to sources") << QList<int>{1, 0} << 0;
    }

    void stepBarFollowsThePages()
    {
        QFETCH(QList<int>, pages);
        QFETCH(int, current);
        // Made before the editor and so destroyed after it: the program's look stays in force for
        // as long as the editor exists.
        const ProgramStyleSheet sheet;
        QVERIFY(sheet.loaded());
        plans()->resetEditState();
        PlanEventWidget editor(plans(), false, nullptr, m_fx->logWriter(), WizardFixture::userName());
        editor.resize(1000, 700);
        editor.show();
        // The captions are clicked and the frame is compared as pixels below, so the window has to
        // be on the screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        PlanNavigationWidget *wizard = editor.wizard();
        for (int page : pages) {
            // The slots turn the page directly and skip the checks behind the Next button. That is
            // why the later pages can be reached here with no type and no channel chosen.
            if (page == 0)
                wizard->turnEventSelectPageSlot();
            else if (page == 1)
                wizard->turnLinkageSetPageSlot();
            else
                wizard->turnEnableRatingPageSlot();
        }
        QCOMPARE(wizard->stack()->currentIndex(), current);
        PlanEventNavigation *bar = wizard->stepBar();
        const QStringList captions{QStringLiteral("Alarm Sources"), QStringLiteral("Alarm Link"),
                                   QStringLiteral("Schedule&Ratings")};
        StepBarLooks::check(bar, captions, current);
        // A failed check inside a helper function leaves only that function, so the test has to
        // ask for the result and stop itself.
        if (QTest::currentTestFailed())
            return;
        // The caption of the current step is clicked as well, and after each click both the page
        // and the mark must be where they were.
        for (int i = 0; i < PlanEventNavigation::StepCount; ++i) {
            QTest::mouseClick(bar->caption(i), Qt::LeftButton);
            QCOMPARE(wizard->stack()->currentIndex(), current);
            QCOMPARE(bar->currentStep(), current);
        }
        // The wizard's frame, one pixel on each edge.
        const QImage frame = wizard->grab().toImage();
        const QColor line(0xC7, 0xD3, 0xDF);
        // Taken from the image and not from the widget, so the edge points are right even where
        // one unit of the widget covers several pixels.
        const int w = frame.width();
        const int h = frame.height();
        // The middle of each side and two opposite corners.
        for (const QPoint &at : {QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, 0), QPoint(w / 2, h - 1),
                                 QPoint(0, 0), QPoint(w - 1, h - 1)})
            QVERIFY2(frame.pixelColor(at) == line, qPrintable(QStringLiteral("at %1,%2: %3")
                                                                 .arg(at.x()).arg(at.y())
                                                                 .arg(frame.pixelColor(at).name())));
    }

    // What a wizard of fewer steps makes of the bar: every caption hidden,
    // then its own; indexes past the three change nothing.
    void stepBarOfFewerSteps_data()
    {
        QTest::addColumn<bool>("hide");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("indexes");
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("captions");
        const QStringList own{QStringLiteral("Alarm Sources"), QStringLiteral("Alarm Link"),
                              QStringLiteral("Schedule&Ratings")};
        const QStringList two{QStringLiteral("decoding bind"), QStringLiteral("tvwall combine")};
        // With -1 the test marks no step at all, and with every caption hidden the expected list
        // is empty.
        QTest::newRow("hidden") << true << QStringList() << QList<int>() << -1 << QStringList();
        // Texts and indexes belong together by position. Setting a text also brings its hidden
        // caption back, so two texts give a bar of two steps.
        QTest::newRow("two steps, first") << true << two << QList<int>{0, 1} << 0 << two;
        QTest::newRow("two steps, second") << true << two << QList<int>{0, 1} << 1 << two;
        // -1 and 3 lie just outside the valid indexes 0 to 2, so the three captions keep their own
        // texts.
        QTest::newRow("outside the three")
            << false << QStringList{QStringLiteral("x"), QStringLiteral("y")} << QList<int>{-1, 3} << 0 << own;
        QTest::newRow("a caption renamed") << false << QStringList{QStringLiteral("Level")} << QList<int>{2} << 2
                                           << QStringList{own.at(0), own.at(1), QStringLiteral("Level")};
    }

    void stepBarOfFewerSteps()
    {
        QFETCH(bool, hide);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, indexes);
        QFETCH(int, current);
        QFETCH(QStringList, captions);
        const ProgramStyleSheet sheet;
        QVERIFY(sheet.loaded());
        // The bar stands alone here, without a wizard to set its step.
        PlanEventNavigation bar;
        bar.resize(144, 300);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // Hiding has to come before the texts, since each text set afterwards shows its caption
        // again.
        if (hide)
            bar.hideSteps();
        for (int i = 0; i < indexes.size(); ++i)
            bar.setStepText(indexes.at(i), texts.at(i));
        // A current of -1 matches no branch and leaves the bar unmarked.
        if (current == 0)
            bar.setStep1Current();
        else if (current == 1)
            bar.setStep2Current();
        else if (current == 2)
            bar.setStep3Current();
        StepBarLooks::check(&bar, captions, current);
    }

    void finishingChecksTheName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("message");   // empty: stored
        // This character takes two bytes in UTF-8, so 127 of them make 254 bytes and still fit,
        // while 128 make 256 and do not. The limit counts bytes, not characters.
        const QString twoByteChar = QString(QChar(0x00e9));
        QTest::newRow("empty") << QString() << QString()
                               << QStringLiteral("The Event Plan name is empty,\n please input again !");
        // Blanks are not trimmed before the name is tested, and they are stored as typed.
        QTest::newRow("blanks only are a name") << QStringLiteral("  ") << QString() << QString();
        QTest::newRow("taken") << QStringLiteral("Gate") << QString() << QStringLiteral("Event Plan name already exists!");
        // Names are compared with regard to case, so GATE is free although Gate is stored.
        QTest::newRow("taken in another case is free") << QStringLiteral("GATE") << QString() << QString();
        QTest::newRow("254 bytes fit") << twoByteChar.repeated(127) << QString() << QString();
        QTest::newRow("name over 254 bytes") << twoByteChar.repeated(128) << QString()
                                             << PlanEventSaver::message(PlanEventSaver::NameTooLong);
        // The name itself is valid, which leaves the description as the only reason to refuse.
        QTest::newRow("description over 254 bytes") << QStringLiteral("Door") << twoByteChar.repeated(128)
                                                    << PlanEventSaver::message(PlanEventSaver::DescriptionTooLong);
    }

    void finishingChecksTheName()
    {
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, message);
        // Provides the taken name. Its type and channel differ from those of the staged plan, so
        // the name is all the two could clash over.
        QVERIFY(m_fx->storePlan(QStringLiteral("Gate"), VideoLoss, {9}) > 0);
        stageNewPlan();
        PlanEventWidget editor(plans(), false, nullptr, m_fx->logWriter(), WizardFixture::userName());
        QSignalSpy finished(&editor, &PlanEventWidget::finishNavigation);
        editor.nameEdit()->setText(name);
        editor.descriptionEdit()->setText(description);
        // Finishes without walking the pages: the staged edit state stands in for what they would
        // have written.
        editor.finishNavigationSlot();
        QList<EventPlanRecord> stored;
        plans()->getPlans(stored);
        if (message.isEmpty()) {
            QCOMPARE(finished.count(), 1);
            // The plan stored beforehand and the new one, which comes last in the list.
            QCOMPARE(stored.size(), 2);
            QCOMPARE(Utf8Text::read(stored.last().Name), name);
            QCOMPARE(m_fx->logs, QStringList{QStringLiteral("User %1 add new eventplanconfig(%2)!")
                                                 .arg(WizardFixture::user(), name)});
        } else {
            // Exactly one message is shown, so a refused name is not followed by a second
            // complaint.
            QCOMPARE(m_fx->messages, QStringList{message});
            QCOMPARE(finished.count(), 0);
            QCOMPARE(stored.size(), 1);
            QVERIFY(m_fx->logs.isEmpty());
            // The operator's sources wait for the next try.
            QCOMPARE(sourceKeys(plans()), QList<int>{WizardFixture::key(1)});
        }
    }

    void modifiedPlanKeepsItsName()
    {
        const int id = m_fx->storePlan(QStringLiteral("Gate"), Motion, {1});
        // The plan is opened before the editor is built, because the editor takes the name it
        // shows from the edit state.
        plans()->startModify(id);
        PlanEventWidget editor(plans(), false, nullptr, m_fx->logWriter(), WizardFixture::userName());
        QCOMPARE(editor.nameEdit()->text(), QStringLiteral("Gate"));
        editor.descriptionEdit()->setText(QStringLiteral("north side"));
        QSignalSpy finished(&editor, &PlanEventWidget::finishNavigation);
        // The name Gate is already in the store, but it belongs to the plan being modified and
        // must not be refused as taken.
        editor.finishNavigationSlot();
        QCOMPARE(finished.count(), 1);
        QVERIFY(m_fx->messages.isEmpty());
        EventPlanRecord p;
        p.ID = id;
        plans()->loadPlanFromDb(p);
        QCOMPARE(Utf8Text::read(p.Description), QStringLiteral("north side"));
        QCOMPARE(m_fx->logs.size(), 1);
        QVERIFY(m_fx->logs.first().contains(QStringLiteral("modify the eventplan config(Gate)")));
        // Finishing ends the modification; the mode is again the one stageNewPlan() sets for a new
        // plan.
        QCOMPARE(plans()->editMode(), int(EventPlanManage::EditSaved));
    }

    // The store refuses the plan: reported, nothing logged, the editor stays.
    void failedStoreIsReported()
    {
        // The trigger makes SQLite abort every insert into EventPlan, so the name passes its
        // checks and only the write fails.
        QVERIFY(m_fx->files->raw(QStringLiteral("create trigger refuse before insert on EventPlan "
                                                "begin select raise(abort, 'full'); end")));
        stageNewPlan();
        PlanEventWidget editor(plans(), false, nullptr, m_fx->logWriter(), WizardFixture::userName());
        QSignalSpy finished(&editor, &PlanEventWidget::finishNavigation);
        editor.finishNavigationSlot();
        QCOMPARE(m_fx->messages, QStringList{PlanEventSaver::message(PlanEventSaver::StoreFailed)});
        QCOMPARE(finished.count(), 0);
        QVERIFY(m_fx->logs.isEmpty());
        // The staged source is still there, so the operator can finish again without choosing it
        // anew.
        QCOMPARE(sourceKeys(plans()), QList<int>{WizardFixture::key(1)});
    }

    void cancelAsksFirst_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("cancelled");
        // Three pages with three answers each give nine rows. Closing the question counts as a No.
        for (int page = 0; page < 3; ++page) {
            const QByteArray p = QByteArray::number(page);
            QTest::newRow("page " + p + ": Yes") << page << int(ZMessageBox::Yes) << true;
            QTest::newRow("page " + p + ": No") << page << int(ZMessageBox::No) << false;
            QTest::newRow("page " + p + ": closed") << page << int(ZMessageBox::NoAnswer) << false;
        }
    }

    void cancelAsksFirst()
    {
        QFETCH(int, page);
        QFETCH(int, answer);
        QFETCH(bool, cancelled);
        stageNewPlan();
        PlanEventWidget editor(plans(), false, nullptr, m_fx->logWriter(), WizardFixture::userName());
        QSignalSpy cancel(&editor, &PlanEventWidget::cancelNavigation);
        m_fx->answer = answer;
        // The wizard stays on its first page throughout. click() on a button works without the
        // button being visible, so the other pages need not be turned to.
        QPushButton *button = page == 0   ? editor.wizard()->sourcePage()->cancelButton()
                              : page == 1 ? editor.wizard()->linkagePage()->cancelButton()
                                          : editor.wizard()->ratingPage()->cancelButton();
        button->click();
        // Handles whatever the click has posted before the counts are read.
        QCoreApplication::processEvents();
        QCOMPARE(m_fx->messages, QStringList{QStringLiteral("Are you sure to cancel?")});
        QCOMPARE(cancel.count(), cancelled ? 1 : 0);
        // Yes empties the edit state, while any other answer leaves the staged source in it.
        QCOMPARE(sourceKeys(plans()).size(), cancelled ? 0 : 1);
    }

    // ---- Sources --------------------------------------------------------------------

    void familiesFollowSmartAnalysis_data()
    {
        QTest::addColumn<bool>("smart");
        QTest::addColumn<int>("families");
        // The setting changes only the number of families; the second family and its eight types
        // must be the same in both rows.
        QTest::newRow("off") << false << 2;
        QTest::newRow("on") << true << 8;
    }

    void familiesFollowSmartAnalysis()
    {
        QFETCH(bool, smart);
        QFETCH(int, families);
        plans()->resetEditState();
        PlanEventSelectWidget page(plans(), smart);
        QCOMPARE(page.familyBox()->count(), families);
        page.familyBox()->setCurrentIndex(1);
        QCOMPARE(page.typeBox()->count(), 8);
        // In this family the motion type sits at index 3.
        QCOMPARE(page.typeBox()->itemData(3).toInt(), Motion);
    }

    void thirteenthTickUntickesTheLastInTreeOrder()
    {
        plans()->resetEditState();
        PlanEventSelectWidget page(plans(), false);
        chooseType(page, 1, Motion);
        // Channels 2 to 13 are twelve ticks, exactly the limit, so nothing is said yet.
        for (int c = 2; c <= 13; ++c)
            WizardFixture::click(page.tree(), c);
        QVERIFY(m_fx->messages.isEmpty());
        // Channel 1 is ticked last but comes first in the tree. Channel 13 loses its tick, being
        // the last there, so 1 to 12 remain.
        WizardFixture::click(page.tree(), 1);
        QCOMPARE(m_fx->messages, QStringList{QStringLiteral("More than 12!")});
        QList<int> expected;
        for (int c = 1; c <= 12; ++c)
            expected << c;
        QCOMPARE(WizardFixture::ticked(page.tree()), expected);
        QCOMPARE(page.chosen()->table()->rowCount(), 12);
    }

    // Device 1's channel 1001 would have device 2's channel 1 as its key: a
    // tick on it is taken back and told; channel 999 is as any other.
    void channelNumbered1000OrAboveIsLeftOut_data()
    {
        QTest::addColumn<int>("subPage");  // -1 the plan's sources
        QTest::newRow("sources") << -1;
        QTest::newRow("Link Channel") << int(LinkageSetWidget::LinkPage);
        QTest::newRow("Push Slave") << int(LinkageSetWidget::SlavePage);
        QTest::newRow("LinkTvwall") << int(LinkageSetWidget::TvWallPage);
    }
    void channelNumbered1000OrAboveIsLeftOut()
    {
        QFETCH(int, subPage);
        // The group is added before the pages are built, so that their trees list its two
        // channels.
        m_fx->directory.addGroup(2, QStringLiteral("Yard"),
                                 {FakeDirectory::channel(WizardFixture::Device, 999, QStringLiteral("Cam 999")),
                                  FakeDirectory::channel(WizardFixture::Device, 1001, QStringLiteral("Cam 1001"))});
        plans()->resetEditState();
        PlanEventSelectWidget sources(plans(), false);
        chooseType(sources, 1, Motion);
        LinkageSetWidget links(plans());
        // -1 stands for the source page and any other value for a part of the linkage page.
        CSearchTree *tree = subPage < 0 ? sources.tree() : links.tree(subPage);
        // The tables are of different classes. The one cast gives the whole expression the common
        // base type, to which the others then convert.
        QTableWidget *table = subPage < 0 ? sources.chosen()->table()
                              : subPage == LinkageSetWidget::LinkPage ? links.linkTable()->table()
                              : subPage == LinkageSetWidget::SlavePage ? static_cast<QTableWidget *>(links.slaveTable())
                                                                        : links.tvWallTable();
        // Channel 999 has to pass silently, so the single message counted below can only come from
        // 1001.
        WizardFixture::click(tree, 999);
        WizardFixture::click(tree, 1001);
        QCOMPARE(m_fx->messages.size(), 1);
        QVERIFY2(m_fx->messages.first().startsWith(QStringLiteral("1 channels numbered 1000 or above")),
                 qPrintable(m_fx->messages.first()));
        QCOMPARE(WizardFixture::item(tree, 999)->checkState(0), Qt::Checked);
        QCOMPARE(WizardFixture::item(tree, 1001)->checkState(0), Qt::Unchecked);
        // The tables do not all hold the channel name in the same column, so every cell is
        // searched for the names given above.
        QStringList shown;
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c)
                if (table->item(r, c) && table->item(r, c)->text().startsWith(QStringLiteral("Cam")))
                    shown << table->item(r, c)->text();
        QCOMPARE(shown, QStringList{QStringLiteral("Cam 999")});
    }

    void duplicateSources_data()
    {
        QTest::addColumn<bool>("modifying");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("refused");
        // Plan "Gate" uses channel 3 for motion; the modified plan "Door"
        // uses channel 4 for motion.
        QTest::newRow("new: used with the same type") << false << Motion << 3 << true;
        // A source is taken only as channel and type together: channel 3 is in use for motion but
        // free for video loss.
        QTest::newRow("new: used with another type") << false << VideoLoss << 3 << false;
        QTest::newRow("new: free") << false << Motion << 5 << false;
        QTest::newRow("modified: another plan's source") << true << Motion << 3 << true;
        QTest::newRow("modified: free") << true << Motion << 5 << false;
    }

    void duplicateSources()
    {
        QFETCH(bool, modifying);
        QFETCH(int, type);
        QFETCH(int, channel);
        QFETCH(bool, refused);
        m_fx->storePlan(QStringLiteral("Gate"), Motion, {3});
        // The plans are stored before the page is built, and the id of the second is kept to open
        // it for modification.
        const int door = m_fx->storePlan(QStringLiteral("Door"), Motion, {4});
        if (modifying)
            plans()->startModify(door);
        else
            plans()->resetEditState();
        PlanEventSelectWidget page(plans(), false);
        if (modifying) {
            // Its own source is listed without a word.
            QVERIFY(m_fx->messages.isEmpty());
            QCOMPARE(page.chosen()->keys(), QList<int>{WizardFixture::key(4)});
        } else {
            // Only a new plan needs a type. A modified one brings its own, and choosing another
            // would clear the sources it came with.
            chooseType(page, 1, type);
        }
        WizardFixture::click(page.tree(), channel);
        QCOMPARE(m_fx->messages, refused ? QStringList{QStringLiteral("Channel already exists!")} : QStringList());
        // A refused tick must disappear from both places: the list of chosen channels and the
        // tree.
        QCOMPARE(page.chosen()->keys().contains(WizardFixture::key(channel)), !refused);
        QCOMPARE(WizardFixture::ticked(page.tree()).contains(channel), !refused);
    }

    void typeChangeClearsTheSources()
    {
        plans()->resetEditState();
        PlanEventSelectWidget page(plans(), false);
        chooseType(page, 1, Motion);
        WizardFixture::click(page.tree(), 1);
        WizardFixture::click(page.tree(), 2);
        QCOMPARE(page.chosen()->table()->rowCount(), 2);
        // Only the type changes while the family stays, and that is enough to drop the sources,
        // since they were chosen for the former type.
        page.typeBox()->setCurrentIndex(page.typeBox()->findData(VideoLoss));
        QCOMPARE(page.chosen()->table()->rowCount(), 0);
        QVERIFY(WizardFixture::ticked(page.tree()).isEmpty());
    }

    // A row's delete button unticks its channel; the other rows keep their
    // numbers until the next rebuild.
    void deletingRowsByTheirButtons()
    {
        plans()->resetEditState();
        PlanEventSelectWidget page(plans(), false);
        chooseType(page, 1, Motion);
        for (int c = 1; c <= 3; ++c)
            WizardFixture::click(page.tree(), c);
        PointTable *table = page.chosen()->table();
        // Row 1 is the second row, that of channel 2.
        deleteRow(table, 1);
        QCOMPARE(page.chosen()->keys(), (QList<int>{WizardFixture::key(1), WizardFixture::key(3)}));
        // Channel 3 has moved up to row 1 but still shows the number 3, because deleting a row
        // does not number the others anew.
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("3"));
        QCOMPARE(WizardFixture::ticked(page.tree()), (QList<int>{1, 3}));

        LinkageSetWidget linkage(plans());
        for (int c = 1; c <= 3; ++c)
            WizardFixture::click(linkage.tree(0), c);
        LinkageSetTable *links = linkage.linkTable()->table();
        deleteRow(links, 0);
        // Once row 0 is gone, Cam 2 is in row 0 and Cam 3 in row 1, so this removes Cam 3 and
        // leaves Cam 2.
        deleteRow(links, 1);
        QCOMPARE(links->rowCount(), 1);
        QCOMPARE(links->item(0, 0)->text(), QStringLiteral("Cam 2"));
        QCOMPARE(WizardFixture::ticked(linkage.tree(0)), QList<int>{2});
    }

    void outAlarmListsAlarmInputs()
    {
        plans()->resetEditState();
        PlanEventSelectWidget page(plans(), false);
        chooseType(page, 1, OutAlarm);
        // For this type the tree lists alarm inputs in place of video channels: number 1 is found
        // as an input and not as a channel.
        QVERIFY(WizardFixture::item(page.tree(), 1, TreeNodeData::AlarmInput));
        QVERIFY(!WizardFixture::item(page.tree(), 1));
        WizardFixture::click(page.tree(), 2, TreeNodeData::AlarmInput);
        page.nextStepSlot();
        // The key is formed with the kind, so the stored source still names an alarm input and not
        // the video channel numbered 2.
        QCOMPARE(sourceKeys(plans()), QList<int>{WizardFixture::key(2, TreeNodeData::AlarmInput)});
        QCOMPARE(plans()->getEditAlarmType(), OutAlarm);
        chooseType(page, 1, Motion);
        // Choosing another type brings the video channels back.
        QVERIFY(WizardFixture::item(page.tree(), 1));
    }

    void nextNeedsTypeAndChannel()
    {
        plans()->resetEditState();
        PlanEventSelectWidget page(plans(), false);
        QSignalSpy next(&page, &PlanEventSelectWidget::nextStep);
        // The type is asked for before the channels, so the first press complains about the type
        // and the second, with a type set, about the missing channel. Neither may leave the page.
        page.nextStepSlot();
        chooseType(page, 1, Motion);
        page.nextStepSlot();
        QCOMPARE(m_fx->messages, (QStringList{QStringLiteral("Please set an event type first!"),
                                              QStringLiteral("Please select some channel!")}));
        QCOMPARE(next.count(), 0);
    }

    // A stored source whose channel was removed: listed as missing, never a
    // reason to tick other channels; kept until the operator deletes it.
    void removedSourceChannelIsListedAsMissing()
    {
        const int id = m_fx->storePlan(QStringLiteral("Gate"), Motion, {1, 2});
        QList<EPChannelRecord> sources;
        plans()->getPlanChannels(id, sources);
        // Rewrites the first source to a key that no channel in the tree has, as if its channel
        // had been removed after the plan was stored.
        QVERIFY(m_fx->files->raw(QStringLiteral("update EPChannel set ChannelId=? where ChannelId=?"),
                                 {90011, WizardFixture::key(1)}));
        // A second manager on the same file, opened after the update, reads the changed row for
        // itself.
        EventPlanManage reloaded(m_fx->files->path(), EventPlanLinks());
        reloaded.startModify(id);
        PlanEventSelectWidget page(&reloaded, false);
        QCOMPARE(page.chosen()->keys(), (QList<int>{90011, WizardFixture::key(2)}));
        // The name can no longer be looked up, so the row shows the numbers 9 and 1 for the key
        // 90011.
        QCOMPARE(page.chosen()->table()->item(0, 1)->text(), QStringLiteral("Missing channel 9-1"));
        QCOMPARE(WizardFixture::ticked(page.tree()), QList<int>{2});
        // A new tick changes the list, and the missing source has to survive that although the
        // tree has no item for it.
        WizardFixture::click(page.tree(), 5);
        QCOMPARE(WizardFixture::ticked(page.tree()), (QList<int>{2, 5}));
        QCOMPARE(page.chosen()->keys(), (QList<int>{90011, WizardFixture::key(2), WizardFixture::key(5)}));
        page.nextStepSlot();
        // Next writes the missing source back along with the ticked ones, in the order shown.
        QCOMPARE(sourceKeys(&reloaded), (QList<int>{90011, WizardFixture::key(2), WizardFixture::key(5)}));
    }

    // ---- Linkage --------------------------------------------------------------------

    void seventeenthTickUntickesTheLast_data()
    {
        QTest::addColumn<int>("subPage");
        QTest::newRow("Link Channel") << int(LinkageSetWidget::LinkPage);
        QTest::newRow("Push Slave") << int(LinkageSetWidget::SlavePage);
        QTest::newRow("LinkTvwall") << int(LinkageSetWidget::TvWallPage);
    }

    void seventeenthTickUntickesTheLast()
    {
        QFETCH(int, subPage);
        plans()->resetEditState();
        LinkageSetWidget page(plans());
        // Channels 2 to 17 are sixteen ticks, the limit for each kind of link.
        for (int c = 2; c <= 17; ++c)
            WizardFixture::click(page.tree(subPage), c);
        // The seventeenth tick is channel 1. As on the source page, the last channel in the tree
        // gives way, here 17, and not the newest tick.
        WizardFixture::click(page.tree(subPage), 1);
        QCOMPARE(m_fx->messages, QStringList{QStringLiteral("More than 16!")});
        QCOMPARE(WizardFixture::ticked(page.tree(subPage)).size(), 16);
        QVERIFY(!WizardFixture::ticked(page.tree(subPage)).contains(17));
        // Each part of the page has its own table, which must shrink together with its tree.
        const int rows = subPage == LinkageSetWidget::LinkPage ? page.linkTable()->table()->rowCount()
                         : subPage == LinkageSetWidget::SlavePage ? page.slaveTable()->rowCount()
                                                                  : page.tvWallTable()->rowCount();
        QCOMPARE(rows, 16);
    }

    void linkFlagsRoundTrip()
    {
        plans()->resetEditState();
        {
            // The page is destroyed at the end of the scope, so the links read afterwards come
            // from the edit state alone.
            LinkageSetWidget page(plans());
            WizardFixture::click(page.tree(0), 1);
            WizardFixture::click(page.tree(0), 2);
            LinkageSetTable *table = page.linkTable()->table();
            // "Enable Live" cannot be cleared.
            QVERIFY(!(table->item(0, 1)->flags() & (Qt::ItemIsUserCheckable | Qt::ItemIsEnabled)));
            // Ticks the second option for the second channel only.
            table->item(1, 2)->setCheckState(Qt::Checked);
            page.nextStepSlot();
        }
        QList<EPLinkChannelRecord> links;
        plans()->getEditLinkChannels(links);
        QCOMPARE(links.size(), 2);
        // The options are stored as bits: 1 for the live view that cannot be cleared, plus 2 for
        // the option in column 2. The first row therefore gives 1 and the second 1 + 2 = 3.
        QCOMPARE(links.at(0).Link, 1);
        QCOMPARE(links.at(1).Link, 3);
        QCOMPARE(links.at(1).ChannelId, WizardFixture::key(2));
        QCOMPARE(links.at(1).Num, 2);
    }

    // Modified: the stored channels are ticked, so another tick keeps them.
    void modifiedPlanKeepsItsLinkedChannels()
    {
        const int id = m_fx->storePlan(QStringLiteral("Gate"), Motion, {1}, {2, 3});
        plans()->startModify(id);
        QList<EPLinkChannelRecord> links;
        plans()->getEditLinkChannels(links);
        // Gives channel 3, the second link, its second option. This is done in the edit state
        // before the page is built, so the page has to show it.
        links[1].Link = 3;
        plans()->setEditLinkChannels(links);
        LinkageSetWidget page(plans());
        QCOMPARE(WizardFixture::ticked(page.tree(0)), (QList<int>{2, 3}));
        QCOMPARE(page.linkTable()->table()->item(1, 2)->checkState(), Qt::Checked);
        // The new tick adds a third row, and the option of channel 3 in row 1 has to outlast the
        // change.
        WizardFixture::click(page.tree(0), 5);
        QCOMPARE(page.linkTable()->table()->rowCount(), 3);
        QCOMPARE(page.linkTable()->table()->item(1, 2)->checkState(), Qt::Checked);
        page.nextStepSlot();
        // Emptied before it is filled again, so the size below counts only what the page wrote
        // back.
        links.clear();
        plans()->getEditLinkChannels(links);
        QCOMPARE(links.size(), 3);
        QCOMPARE(links.at(1).Link, 3);
    }

    void untickingAPushRemovesItsTargets()
    {
        const int id = m_fx->storePlan(QStringLiteral("Gate"), Motion, {1});
        plans()->startModify(id);
        // One target set for the TV wall on channel 4 and one for a sub-station on channel 6. The
        // page has to show both channels as chosen without a click.
        plans()->setEditTvTargets(WizardFixture::key(4), {12}, {30});
        plans()->setEditSlaveTargets(WizardFixture::key(6), {5});
        LinkageSetWidget page(plans());
        QCOMPARE(WizardFixture::ticked(page.tree(LinkageSetWidget::TvWallPage)), QList<int>{4});
        QCOMPARE(page.slaveTable()->keys(), QList<int>{WizardFixture::key(6)});
        // The channel is already ticked, so this click unticks it. Its targets leave the edit
        // state at once, with no press on Next.
        WizardFixture::click(page.tree(LinkageSetWidget::TvWallPage), 4);
        QList<EPLinkTvRecord> tvs;
        plans()->getEditTvList(tvs);
        QVERIFY(tvs.isEmpty());
        QList<EPLinkSlaveRecord> slaves;
        plans()->getEditSlaveList(slaves);
        // The sub-station target belongs to another list and stays.
        QCOMPARE(slaves.size(), 1);
    }

    void targetDialogsCloseWithTheWizard()
    {
        plans()->resetEditState();
        // Made on the heap so that the test can delete the page while its dialog is still open.
        auto *page = new LinkageSetWidget(plans());
        WizardFixture::click(page->tree(LinkageSetWidget::TvWallPage), 1);
        page->tvWallTable()->optSlot(WizardFixture::key(1));
        // The guarded pointer turns null once the dialog is destroyed, which lets the checks below
        // tell a hidden dialog from a deleted one.
        QPointer<PushTargetDialog> dialog = page->tvWallTable()->openDialog();
        QVERIFY(dialog && dialog->isVisible());
        delete page;
        // Right after the page is gone the dialog may still wait for its deferred deletion, but it
        // must no longer be visible.
        QVERIFY(!dialog || !dialog->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dialog);
    }

    void dialogsOpenOverTheirWindowWithoutAWindowManager_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QRect>("host");
        // The offscreen screen is 800 x 600.
        for (const QString &dialog : {QStringLiteral("subscription parameters"),
                                      QStringLiteral("sub-station push target"),
                                      QStringLiteral("TV-wall push target")}) {
            // The centre of this window is near (240, 180), well away from the screen's centre at
            // (400, 300), so a dialog placed by the screen is told apart.
            QTest::newRow(qPrintable(dialog + QStringLiteral(", window in the top-left corner")))
                << dialog << QRect(0, 0, 480, 360);
            // From 400 down to 800, this window reaches 200 pixels below the screen and has its
            // centre on the screen's lower edge.
            QTest::newRow(qPrintable(dialog + QStringLiteral(", window past the bottom")))
                << dialog << QRect(150, 400, 500, 400);
        }
    }

    // The module's dialogs made without a parent open over the window of
    // the table they were asked from, the second time too: with no window
    // manager no window is active, and they opened at the screen's centre.
    // The subscription table opens its parameter dialog from Subscribe;
    // each push table opens the target dialog of its kind from a row's
    // setting button.
    void dialogsOpenOverTheirWindowWithoutAWindowManager()
    {
        QFETCH(QString, dialog);
        QFETCH(QRect, host);
        plans()->resetEditState();
        // The subscriptions get a store of their own, in the same directory as the fixture's plan
        // store.
        AlarmSubscribeManage subscriptions(
            QFileInfo(m_fx->files->path()).dir().filePath(QStringLiteral("db_subscribe.db")));
        // Without a frame the outer and inner geometry are the same, so the window can be compared
        // directly with the rectangle it is given.
        QWidget window(nullptr, Qt::FramelessWindowHint); // as the main window
        auto *layout = new QVBoxLayout(&window);
        // Each kind of dialog fills in these three: the table it is asked from, a way to open it
        // and a way to close it. The measurement at the end is then the same for all.
        QWidget *table = nullptr;
        std::function<QWidget *()> open;
        std::function<void(QWidget *)> shut;
        if (dialog == QLatin1String("subscription parameters")) {
            auto *rows = new AlarmSubscribeTable(&subscriptions, false);
            TreeNodeData channel;
            channel.nodeType = TreeNodeData::VideoChannel;
            channel.groupId = WizardFixture::Group;
            channel.deviceId = WizardFixture::Device;
            channel.channel = 1;
            channel.name = QStringLiteral("Cam 1");
            // Hands the channel over directly, as no tree is part of this test.
            rows->slotItemChecked({channel});
            layout->addWidget(rows);
            table = rows;
            // Nothing is stored for the channel: Subscribe asks for the parameters.
            open = [rows]() -> QWidget * {
                rows->radioGroup(0)->button(AlarmSubscribeTable::Subscribe)->click();
                return rows->openDialog();
            };
            shut = [](QWidget *d) { static_cast<AlarmSubscribeSet *>(d)->cancelButton()->click(); };
        } else {
            const int subPage = dialog == QLatin1String("sub-station push target") ? LinkageSetWidget::SlavePage
                                                                                    : LinkageSetWidget::TvWallPage;
            auto *page = new LinkageSetWidget(plans());
            WizardFixture::click(page->tree(subPage), 1);
            // Brings the part of the page with the wanted table to the front, since its setting
            // button is clicked with the mouse.
            page->switchPage(subPage);
            layout->addWidget(page);
            PushChannelTable *pushes =
                subPage == LinkageSetWidget::SlavePage ? page->slaveTable() : page->tvWallTable();
            table = pushes;
            open = [pushes]() -> QWidget * {
                // The setting button sits in the last column but one, beside the delete button in
                // the last.
                auto *setting =
                    qobject_cast<OperatorGroupButton *>(pushes->cellWidget(0, pushes->columnCount() - 2));
                if (!setting)
                    return nullptr;
                QTest::mouseClick(setting->settingButton()->iconButton(), Qt::LeftButton);
                // The button tells of its click once the event loop turns.
                QTest::qWaitFor(
                    [pushes] { return pushes->openDialog() && pushes->openDialog()->isVisible(); }, 30000);
                return pushes->openDialog();
            };
            // Cancel asks first; the fixture answers yes.
            shut = [](QWidget *d) { static_cast<PushTargetDialog *>(d)->cancelButton()->click(); };
        }
        window.setGeometry(host);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // If the window were not exactly where it was put, the distances measured from it would
        // mean nothing.
        QCOMPARE(window.frameGeometry(), host);
        // Gives back a text about any opening that was off centre, and an empty one if none was.
        const QString off = offCentreEachOpening(table, open, shut);
        QVERIFY2(off.isEmpty(), qPrintable(off));
    }

    // ---- Level and schedule ---------------------------------------------------------

    void newPlanIsStoredDisabledAtNotificationArmedAllWeek()
    {
        plans()->resetEditState();
        EnableRatingWidget page(plans());
        QSignalSpy finish(&page, &EnableRatingWidget::finish);
        // Confirms without touching a control, so the values checked below are the page's defaults
        // for a new plan.
        page.confirmButton()->click();
        QCOMPARE(finish.count(), 1);
        QCOMPARE(plans()->getEditLevel(), 3);
        QCOMPARE(plans()->getEditActive(), false);
        QCOMPARE(plans()->getEditSchedule(), WeeklySchedule::allArmed());
    }

    void modifiedPlanShowsItsLevelAndSwitch()
    {
        const int id = m_fx->storePlan(QStringLiteral("Gate"), Motion, {1}, {}, 1);
        // The fixture stores plans switched off, so this one is switched on first. It has to
        // happen before startModify, which copies the plan into the edit state.
        plans()->setPlanActive(id, true);
        plans()->startModify(id);
        EnableRatingWidget page(plans());
        // The position in the box is the level itself, so level 1 is the entry at index 1.
        QCOMPARE(page.levelBox()->currentIndex(), 1);
        QVERIFY(page.enableBox()->isChecked());
    }

    // A whole walk: the pages in turn, then the plan in the store.
    void walkThroughTheWizard()
    {
        plans()->resetEditState();
        PlanEventWidget editor(plans(), false, nullptr, m_fx->logWriter(), WizardFixture::userName());
        PlanNavigationWidget *wizard = editor.wizard();
        chooseType(*wizard->sourcePage(), 1, Motion);
        WizardFixture::click(wizard->sourcePage()->tree(), 1);
        // Uses the real button, so the checks for a type and a channel run, unlike with the slots
        // that turn pages directly.
        wizard->sourcePage()->nextButton()->click();
        // Lets the events of the click be handled before the page and the step are compared.
        QCoreApplication::processEvents();
        QCOMPARE(wizard->stack()->currentIndex(), 1);
        QCOMPARE(wizard->stepBar()->currentStep(), 1);
        WizardFixture::click(wizard->linkagePage()->tree(0), 2);
        wizard->linkagePage()->nextButton()->click();
        QCoreApplication::processEvents();
        QCOMPARE(wizard->stack()->currentIndex(), 2);
        // Differs from the default of 3, so the stored level proves that the operator's choice was
        // taken over.
        wizard->ratingPage()->levelBox()->setCurrentIndex(1);
        wizard->ratingPage()->enableBox()->setChecked(true);
        QSignalSpy finished(&editor, &PlanEventWidget::finishNavigation);
        wizard->ratingPage()->confirmButton()->click();
        QCOMPARE(finished.count(), 1);
        // After finishing, the wizard stands on its first page again, ready for the next plan.
        QCOMPARE(wizard->stack()->currentIndex(), 0);
        QList<EventPlanRecord> stored;
        plans()->getPlans(stored);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().Level, 1);
        QCOMPARE(stored.first().Active, 1);
        // No name was typed, so the one offered at the start is stored.
        QCOMPARE(Utf8Text::read(stored.first().Name), QStringLiteral("Null Name-50000"));
        QList<EPLinkChannelRecord> links;
        // The call returns the number of links, here the single channel ticked on the second page.
        QCOMPARE(plans()->getLinkChannels(stored.first().ID, links), 1);
    }
};

// The pages are widgets, so these tests need a full application object.
QTEST_MAIN(PlanEventWizardTest)
#include "tst_PlanEventWizard.moc"

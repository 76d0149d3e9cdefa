/*
 * Drives the plan wizard's step header, its tables and its two push target dialogs with real
 * clicks, and checks what ends up on screen and in the plan's edit state. A dialog gets its
 * choices and names from a fake site and its saved targets from an EventPlanManage on a fixture
 * database file. A test clicks Add, Delete, Save or Cancel, then reads the record back by the same
 * channel key. Message boxes are answered by a hook, so a test can count the messages and choose
 * the reply. The plans, the site and the hook are set up afresh around each test.
 */
#include "EventPlanManage.h"
#include "LinkageSetTable.h"
#include "OperateButton.h"
#include "OperatorGroupButton.h"
#include "PointTable.h"
#include "PushTargetRules.h"
#include "SlaveListTable.h"
#include "SlaveSelectWidget.h"
#include "StoreFileFixture.h"
#include "TopStep.h"
#include "TvWallListTable.h"
#include "TvWallSelectWidget.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

const int kKey = 70021;   // device 7, channel 2, video

// Sub-stations 5 "North" and 6 "South", decoders 12 "Hall" and 15 "Lobby";
// a name of the deleted list is no longer found.
struct Site
{
    // Ids whose name lookup fails from now on. The choice lists still offer them, so only the
    // lookup tells a dialog that a saved target is gone.
    QList<int> deleted;

    PushTargetSources sources()
    {
        PushTargetSources s;
        const QList<QPair<int, QString>> slaves{{5, QStringLiteral("North")}, {6, QStringLiteral("South")}};
        const QList<QPair<int, QString>> decoders{{12, QStringLiteral("Hall")}, {15, QStringLiteral("Lobby")}};
        // Captures this and reads the deleted list at each call, so a test may change it after the
        // sources were handed out. The Site has to outlive the dialogs that hold these functions.
        auto lookup = [this](const QList<QPair<int, QString>> &list) {
            return [this, list](int id, QString *name) {
                for (const auto &c : list) {
                    // The name is written only on success; for a deleted or unknown id the
                    // caller's string stays as it was.
                    if (c.first == id && !deleted.contains(id)) {
                        *name = c.second;
                        return true;
                    }
                }
                return false;
            };
        };
        s.subStations = [slaves] { return slaves; };
        s.subStationName = lookup(slaves);
        s.decoders = [decoders] { return decoders; };
        s.decoderName = lookup(decoders);
        return s;
    }
};

void clickDelete(PushTargetTable *table, int row)
{
    // The operate buttons sit in the last column whatever the table's column count, which lets one
    // helper serve both the slave and the decoder table.
    auto *operate = qobject_cast<OperatorGroupButton *>(table->cellWidget(row, table->columnCount() - 1));
    // A failure here leaves only this helper, not the calling test, which then fails on its own
    // row count check.
    QVERIFY(operate && operate->deleteButton());
    QTest::mouseClick(operate->deleteButton()->iconButton(), Qt::LeftButton);
}

} // namespace

class PlanWizardWidgetsTest : public QObject
{
    Q_OBJECT

private:
    QStringList m_messages;
    // Read by the hook at the moment a box is asked, so a test can switch between No and Yes from
    // one click to the next.
    int m_answer = ZMessageBox::Yes;
    std::unique_ptr<StoreFileFixture> m_files;
    std::unique_ptr<EventPlanManage> m_plans;
    Site m_site;

    // Gives an unparented dialog that the caller deletes, unless Save or Cancel closes it. The
    // channel is set after construction because the saved targets are looked up by that key.
    template <typename Dialog>
    Dialog *openFor(int key)
    {
        auto *d = new Dialog(m_plans.get(), m_site.sources());
        d->setChannel(key);
        return d;
    }

private slots:
    void init()
    {
        m_files.reset(new StoreFileFixture(QStringLiteral("db_eventplan.db")));
        // Opens the fixture's file, so the fixture comes first here and goes last in cleanup.
        m_plans.reset(new EventPlanManage(m_files->path(), EventPlanLinks()));
        m_plans->resetEditState();
        m_site = Site();
        m_answer = ZMessageBox::Yes;
        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            m_messages << text;
            return m_answer;
        });
    }
    void cleanup()
    {
        ZMessageBox::setAnswerHook(nullptr);
        m_messages.clear();
        // Dropped before the file it works on. A dialog holds this manager as a plain pointer and
        // must not use it afterwards.
        m_plans.reset();
        m_files.reset();
    }

    // ---- The step header ---------------------------------------------------------

    void topStepHitTesting_data()
    {
        QTest::addColumn<bool>("resized");
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<int>("emitted");   // -1 none
        // 400 wide, three steps: 35 px cells before the first resize (55-90,
        // 90-125, 125-160), 96 px after it (55-151, 151-247, 247-343).
        QTest::newRow("before resize: second step") << false << QPoint(100, 30) << QPoint(100, 30) << 1;
        // 300 is past 160, the end of the narrow cells, but inside 247-343 once the header has
        // been resized, so the same point gives nothing here and 2 below.
        QTest::newRow("before resize: where the third lies later") << false << QPoint(300, 30) << QPoint(300, 30)
                                                                   << -1;
        QTest::newRow("after resize: third step") << true << QPoint(300, 30) << QPoint(300, 30) << 2;
        QTest::newRow("press and release on different steps") << true << QPoint(100, 30) << QPoint(200, 30) << -1;
        // Both points lie in 55-151, yet one pixel of movement is enough to make it no click.
        QTest::newRow("moved within one step") << true << QPoint(100, 30) << QPoint(101, 30) << -1;
        QTest::newRow("left of the steps") << true << QPoint(20, 30) << QPoint(20, 30) << -1;
        // The cells are 40 high from y 10, so they end at 49 and 55 misses them.
        QTest::newRow("below the steps") << true << QPoint(100, 55) << QPoint(100, 55) << -1;
        QTest::newRow("the current step again") << true << QPoint(60, 30) << QPoint(60, 30) << 0;
    }

    void topStepHitTesting()
    {
        QFETCH(bool, resized);
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        QFETCH(int, emitted);
        TopStep header;
        header.resize(400, 60);
        header.setSteps({QStringLiteral("Link Channel"), QStringLiteral("Push Slave"), QStringLiteral("LinkTvwall")});
        if (resized) {
            // Qt holds back the resize event of a widget that is not shown, so resize() alone
            // leaves the narrow cells in place. The event is sent by hand, and after setSteps, to
            // lay out the wide ones.
            QResizeEvent e(QSize(400, 60), QSize(400, 60));
            QApplication::sendEvent(&header, &e);
        }
        QSignalSpy clicks(&header, &TopStep::click);
        QTest::mousePress(&header, Qt::LeftButton, {}, press);
        QTest::mouseRelease(&header, Qt::LeftButton, {}, release);
        QCOMPARE(clicks.count(), emitted < 0 ? 0 : 1);
        if (emitted >= 0) {
            QCOMPARE(clicks[0][0].toInt(), emitted);
            // The click also moves the current step, not just the signal.
            QCOMPARE(header.layoutOfSteps().current(), emitted);
        }
    }

    // Resized before it has steps: nothing to divide by, nothing to hit.
    void topStepResizedWithoutSteps()
    {
        TopStep header;
        header.resize(300, 60);
        header.show();
        QVERIFY(QTest::qWaitForWindowExposed(&header));
        // A second resize, now delivered at once because the window is showing, again with zero
        // steps.
        header.resize(500, 60);
        QCoreApplication::processEvents();
        QSignalSpy clicks(&header, &TopStep::click);
        QTest::mouseClick(&header, Qt::LeftButton, {}, QPoint(60, 30));
        QCOMPARE(clicks.count(), 0);
        header.setSteps({QStringLiteral("A")});
        // Steps set after a resize start with the 35 px cell until the next one. value(0) gives a
        // null rectangle for an empty list, so a failure shows as a mismatch and not a crash.
        QCOMPARE(header.layoutOfSteps().rects().value(0), QRect(55, 10, 35, 40));
    }

    // ---- Tables -------------------------------------------------------------------

    void tableColumns()
    {
        PointTable points;
        points.resize(600, 200);
        points.show();
        // Widths are read once the window is exposed, when the resize events held back while
        // hidden have been delivered.
        QVERIFY(QTest::qWaitForWindowExposed(&points));
        QCOMPARE(points.columnWidth(0), 100);
        QCOMPARE(points.columnWidth(1), 150);
        QCOMPARE(points.horizontalHeaderItem(2)->text(), QStringLiteral("Event Type"));
        LinkageSetTable links;
        links.resize(500, 200);
        links.show();
        QVERIFY(QTest::qWaitForWindowExposed(&links));
        QCOMPARE(links.columnWidth(0), 150);
        QCOMPARE(links.columnWidth(1), 100);
        QCOMPARE(links.columnWidth(2), 100);
    }

    // ---- Push target dialogs ------------------------------------------------------

    void addingTwiceSaysExisted()
    {
        QPointer<SlaveSelectWidget> d = openFor<SlaveSelectWidget>(kKey);
        d->addButton()->click();
        // The choice has not moved from the first entry, station 5, so this is the same target
        // again: one message and still one row.
        d->addButton()->click();
        QCOMPARE(m_messages, QStringList{QStringLiteral("existed!")});
        QCOMPARE(d->table()->ids(), QList<int>{5});
        // Deleted, then added again.
        clickDelete(d->table(), 0);
        // Polled, so the test holds whether the row goes during the click or from the event loop.
        QTRY_COMPARE(d->table()->rowCount(), 0);
        d->addButton()->click();
        QCOMPARE(d->table()->ids(), QList<int>{5});
        delete d.data();
    }

    void savedOrderComesBackAndDeletedTargetsDrop()
    {
        SlaveSelectWidget *d = openFor<SlaveSelectWidget>(kKey);
        // South (6) is added before North (5), the reverse of the choice list, so a saved order of
        // 6, 5 can only come from the order of adding.
        d->choices()->setCurrentIndex(1);
        d->addButton()->click();
        d->choices()->setCurrentIndex(0);
        d->addButton()->click();
        QPointer<SlaveSelectWidget> alive(d);
        d->saveButton()->click();
        // Saving closes and destroys the dialog, so d must not be touched from here until it is
        // assigned again.
        QTRY_VERIFY(!alive);
        EPLinkSlaveRecord saved;
        QVERIFY(m_plans->getEditSlave(kKey, saved));
        QCOMPARE(saved.SlaveId[0], 6);
        QCOMPARE(saved.SlaveId[1], 5);

        d = openFor<SlaveSelectWidget>(kKey);
        QCOMPARE(d->table()->ids(), (QList<int>{6, 5}));
        // Closed without saving, which leaves the record 6, 5 for the next part.
        delete d;

        m_site.deleted = {6};
        d = openFor<SlaveSelectWidget>(kKey);
        QCOMPARE(d->table()->ids(), QList<int>{5});
        d->saveButton()->click();
        QVERIFY(m_plans->getEditSlave(kKey, saved));
        QCOMPARE(saved.SlaveId[0], 5);
        // With 6 dropped, 5 moves up to slot 0 and the freed slot is written as 0, so the old
        // second entry does not linger.
        QCOMPARE(saved.SlaveId[1], 0);
    }

    void anEmptySaveClearsTheTargets()
    {
        m_plans->setEditTvTargets(kKey, {12, 15}, {30, 40});
        TvWallSelectWidget *d = openFor<TvWallSelectWidget>(kKey);
        QCOMPARE(d->table()->ids(), (QList<int>{12, 15}));
        QCOMPARE(d->table()->dwellTimes(), (QList<int>{30, 40}));
        // From the bottom up, since removing row 0 first would shift the other row to index 0.
        for (int row : {1, 0})
            clickDelete(d->table(), row);
        QTRY_COMPARE(d->table()->rowCount(), 0);
        d->saveButton()->click();
        EPLinkTvRecord saved;
        // No record and a record whose first id is 0 both count as no targets; the record is
        // looked at only if it was found.
        QVERIFY(!m_plans->getEditTv(kKey, saved) || saved.TvId[0] == 0);
    }

    void deletedDecodersDrop()
    {
        m_plans->setEditTvTargets(kKey, {12, 15}, {30, 40});
        m_site.deleted = {12};
        TvWallSelectWidget *d = openFor<TvWallSelectWidget>(kKey);
        QCOMPARE(d->table()->ids(), QList<int>{15});
        // The dwell time goes with its decoder: 12 takes its 30 along, and 15 keeps 40 instead of
        // sliding to the first time.
        QCOMPARE(d->table()->dwellTimes(), QList<int>{40});
        delete d;
    }

    void dwellCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("seconds");   // -1 refused
        // Whole seconds from 1 to 3600 are taken, with blanks around them ignored. A fraction is
        // refused, not rounded, and the huge value does not fit a 32-bit int, so it must fail and
        // not wrap into the range.
        QTest::newRow("preset") << "20" << 20;
        QTest::newRow("one second") << "1" << 1;
        QTest::newRow("an hour") << "3600" << 3600;
        QTest::newRow("spaces") << " 45 " << 45;
        QTest::newRow("zero") << "0" << -1;
        QTest::newRow("over an hour") << "3601" << -1;
        QTest::newRow("letters") << "abc" << -1;
        QTest::newRow("negative") << "-5" << -1;
        QTest::newRow("fraction") << "2.5" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("huge") << "99999999999" << -1;
    }

    void dwellCheck()
    {
        QFETCH(QString, text);
        QFETCH(int, seconds);
        // The rule is checked on its own and then through the dialog, where a refused text must
        // add no row and give exactly one message.
        QCOMPARE(PushTargetRules::dwellSeconds(text), seconds);
        TvWallSelectWidget *d = openFor<TvWallSelectWidget>(kKey);
        d->dwellEdit()->setText(text);
        d->addButton()->click();
        QCOMPARE(d->table()->rowCount(), seconds < 0 ? 0 : 1);
        QCOMPARE(m_messages.size(), seconds < 0 ? 1 : 0);
        if (seconds > 0)
            QCOMPARE(d->table()->dwellTimes(), QList<int>{seconds});
        delete d;
    }

    void cancelAsksFirst()
    {
        SlaveSelectWidget *d = openFor<SlaveSelectWidget>(kKey);
        QPointer<SlaveSelectWidget> alive(d);
        // Shown because isVisible() is checked after the No; a dialog never shown would fail
        // there.
        d->show();
        d->addButton()->click();
        m_answer = ZMessageBox::No;
        d->cancelButton()->click();
        QCOMPARE(m_messages, QStringList{QStringLiteral("Cancel?")});
        QVERIFY(alive && d->isVisible());
        m_answer = ZMessageBox::Yes;
        d->cancelButton()->click();
        QTRY_VERIFY(!alive);
        EPLinkSlaveRecord saved;
        // The target added before the cancel never reached the edit state, as only Save writes it.
        QVERIFY(!m_plans->getEditSlave(kKey, saved));
    }

    void noChoicesAddNothing()
    {
        // None of the lists or lookups is set, so the dialog has to cope without them and with a
        // combo box that has no current entry.
        PushTargetSources none;
        auto *d = new TvWallSelectWidget(m_plans.get(), none);
        d->setChannel(kKey);
        QCOMPARE(d->choices()->count(), 0);
        d->addButton()->click();
        QCOMPARE(d->table()->rowCount(), 0);
        delete d;
    }
};

// Makes the QApplication that widgets need and runs the private slots, with init and cleanup
// around each test row.
QTEST_MAIN(PlanWizardWidgetsTest)
#include "tst_PlanWizardWidgets.moc"

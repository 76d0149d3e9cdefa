/*
 * Exercises the alarm subscription page, its table and the per-channel dialog against a store
 * file, a fake device directory and a hook that answers message boxes. init() rebuilds all of
 * these for each test function and data row, and cleanup() detaches them again. A typical test
 * seeds the store, hands channels to the table or opens a dialog, then works the buttons. The
 * outcome is read back from the store as well as from the widgets, so both sides have to agree.
 * Slots ending in _data supply the rows for the test of the same name.
 */
#include "AlarmParameterList.h"
#include "AlarmSubscribeManage.h"
#include "AlarmSubscribeSet.h"
#include "AlarmSubscribeTable.h"
#include "AlarmSubscribeUI.h"
#include "CSearchTree.h"
#include "DeviceTreeChecks.h"
#include "FakeSources.h"
#include "OperatorGroupButton.h"
#include "ParameterRowRules.h"
#include "RadioGroup.h"
#include "SelectTimeWidget.h"
#include "SingleParameter.h"
#include "StoreFileFixture.h"
#include "WeeklySchedule.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidgetItem>
#include <QtTest>

#include <memory>

namespace {

// Alarm type codes as the store and the type box use them: they are the keys of the parameter maps
// and the item data of the box. The first three are listed under family 1 in typeLists(),
// FaceUnknown is not.
const int Motion = 3;
const int VideoLoss = 2;
const int OutAlarm = 5;
const int FaceUnknown = 151;

// The name is made from the channel number alone, so channel 2 becomes "Cam 2" and an alarm input
// built here is called "Cam 1" too. Group and device are given as ids only; their names have to
// come from the directory.
TreeNodeData node(int group, int device, int channel, int kind = TreeNodeData::VideoChannel)
{
    TreeNodeData n;
    n.nodeType = kind;
    n.name = QStringLiteral("Cam %1").arg(channel);
    n.groupId = group;
    n.deviceId = device;
    n.channel = channel;
    return n;
}

// The map key repeats the type inside the record, which is why tests can check what was stored by
// looking at the keys.
QMap<int, AlarmParameterRecord> motionAllWeek()
{
    return {{Motion, AlarmParameterRecord{Motion, WeeklySchedule::allArmed()}}};
}

} // namespace

class AlarmSubscribePageTest : public QObject
{
    Q_OBJECT

private:
    // Holds the path m_store works on. Being declared first, it is also destroyed after the store.
    std::unique_ptr<StoreFileFixture> m_files;
    std::unique_ptr<AlarmSubscribeManage> m_store;
    std::unique_ptr<FakeDirectory> m_directory;
    QStringList m_messages;
    // The hook reads this when a box is asked, not when the hook is set, so a test can change the
    // answer at any point before the action that asks.
    int m_answer = ZMessageBox::Yes;

    // The tests expect -1 when nothing is stored for the channel, 0 for an undone subscription and
    // 1 for an active one.
    int state(const TreeNodeData &n) const
    {
        return m_store->subscriptionState(n.groupId, n.deviceId, n.channel, n.nodeType);
    }
    // Returns an empty map when the store finds nothing, so a comparison of keys fails cleanly
    // instead of reading a missing record.
    QMap<int, AlarmParameterRecord> parameters(const TreeNodeData &n) const
    {
        QList<AlarmSubscribeRecord> list;
        m_store->findSubscriptions(list, n.groupId, n.deviceId, n.channel, n.nodeType);
        return list.isEmpty() ? QMap<int, AlarmParameterRecord>() : list.first().parameters;
    }
    // A dialog of the channel as the table opens it.
    AlarmSubscribeSet *dialogFor(const TreeNodeData &n, bool smart = false)
    {
        // Created without an owner. Tests that only look at the dialog wrap it in a unique_ptr;
        // those that save successfully no longer touch the pointer afterwards.
        auto *d = new AlarmSubscribeSet(m_store.get(), smart);
        d->setChannel(0, n);
        return d;
    }
    // Rows are collected anew on each call, so an index always means the current order after rows
    // were added or deleted. An index past the end gives a null pointer.
    static SingleParameter *row(AlarmSubscribeSet *d, int i) { return d->list()->collectRows().value(i); }
    static void choose(SingleParameter *r, int family, int type)
    {
        // The family has to be set first, because the type box lists the types of the chosen
        // family. findData() gives -1 for an unknown code, which leaves the box with no selection.
        r->familyBox()->setCurrentIndex(r->familyBox()->findData(family));
        r->typeBox()->setCurrentIndex(r->typeBox()->findData(type));
    }

private slots:
    // Qt Test calls this before every test function and every data row, so nothing stored by one
    // row is seen by the next.
    void init()
    {
        // The fixture comes before the store because the store is opened on its path.
        m_files.reset(new StoreFileFixture(QStringLiteral("db_subscribe.db")));
        m_store.reset(new AlarmSubscribeManage(m_files->path()));
        m_directory.reset(new FakeDirectory);
        // Device 1 spans the groups "Hall" (channels 1 to 3, input 1) and
        // "Yard" (channel 4); device 2 sits in "Yard" alone.
        m_directory->addDevice(1, QStringLiteral("Dev1"), 4, 0, 1);
        m_directory->addDevice(2, QStringLiteral("Dev2"), 1, 0, 0);
        m_directory->addGroup(1, QStringLiteral("Hall"),
                             {FakeDirectory::channel(1, 1, QStringLiteral("Cam 1")),
                              FakeDirectory::channel(1, 2, QStringLiteral("Cam 2")),
                              FakeDirectory::channel(1, 3, QStringLiteral("Cam 3")),
                              FakeDirectory::channel(1, 1, QStringLiteral("Input 1"), TreeNodeData::AlarmInput)});
        m_directory->addGroup(2, QStringLiteral("Yard"),
                             {FakeDirectory::channel(1, 4, QStringLiteral("Cam 4")),
                              FakeDirectory::channel(2, 1, QStringLiteral("Gate"))});
        // Tables and trees built from here on find their group, device and channel names in this
        // directory, so it is filled before any widget exists.
        DeviceDirectorySource::setInstance(m_directory.get());
        m_messages.clear();
        m_answer = ZMessageBox::Yes;
        // Collects each text and returns the prepared answer, so a test can count the questions
        // asked as well as compare their wording.
        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            m_messages << text;
            return m_answer;
        });
    }
    void cleanup()
    {
        // The hook captures this object and the source points at m_directory, so both are detached
        // here. The store is released before the fixture that owns its file.
        ZMessageBox::setAnswerHook(nullptr);
        DeviceDirectorySource::setInstance(nullptr);
        m_store.reset();
        m_files.reset();
    }

    // ---- The page -------------------------------------------------------------------

    void pageStartsWithNothingTicked()
    {
        // Nothing was stored, so the table stays empty, while the tree already shows both groups,
        // "Hall" and "Yard", as its top-level items.
        AlarmSubscribeUI page(m_store.get(), false);
        QCOMPARE(page.table()->rowCount(), 0);
        QCOMPARE(page.tree()->tree()->topLevelItemCount(), 2);
    }

    // Restarted over the same data folder: new store and page over the file
    // the last run wrote. The page shows what is stored, once its tree has
    // the channels, also when the directory was read after the page was built.
    void restartedPageShowsTheStoredSubscriptions_data()
    {
        QTest::addColumn<bool>("directoryLate");
        QTest::newRow("directory ready") << false;
        QTest::newRow("directory read after the page was built") << true;
    }

    void restartedPageShowsTheStoredSubscriptions()
    {
        QFETCH(bool, directoryLate);
        // The three entries differ in group, state and kind: subscribed, undone, and an alarm
        // input. Input 1 shares its channel number with Cam 1, which is not stored and must not
        // show up.
        QVERIFY(m_store->setSubscription(1, 1, 2, TreeNodeData::VideoChannel, 1, motionAllWeek()));
        QVERIFY(m_store->setSubscription(2, 1, 4, TreeNodeData::VideoChannel, 0, motionAllWeek()));
        const QMap<int, AlarmParameterRecord> input{{OutAlarm, AlarmParameterRecord{OutAlarm, WeeklySchedule::allArmed()}}};
        QVERIFY(m_store->setSubscription(1, 1, 1, TreeNodeData::AlarmInput, 1, input));
        // The old store is released in a step of its own. With reset(new ...) alone the new one
        // would be constructed while the old one was still open on the same file.
        m_store.reset();
        m_store.reset(new AlarmSubscribeManage(m_files->path()));

        // Declared ahead of the page, so it is still alive when the page is destroyed.
        FakeDirectory empty;
        if (directoryLate)
            DeviceDirectorySource::setInstance(&empty);
        AlarmSubscribeUI page(m_store.get(), false);
        page.show();
        if (directoryLate) {
            QCOMPARE(page.table()->rowCount(), 0);
            // The directory is read; the tree follows it; the operator comes back to the tab.
            empty.addDevice(1, QStringLiteral("Dev1"), 4, 0, 1);
            empty.addGroup(1, QStringLiteral("Hall"),
                           {FakeDirectory::channel(1, 1, QStringLiteral("Cam 1")),
                            FakeDirectory::channel(1, 2, QStringLiteral("Cam 2")),
                            FakeDirectory::channel(1, 1, QStringLiteral("Input 1"), TreeNodeData::AlarmInput)});
            empty.addGroup(2, QStringLiteral("Yard"), {FakeDirectory::channel(1, 4, QStringLiteral("Cam 4"))});
            // The test announces the new groups itself, and the hide and show that follow stand
            // for the operator leaving the tab and coming back.
            emit empty.signalGroupChange(1, 0);
            emit empty.signalGroupChange(2, 0);
            page.hide();
            page.show();
        }
        AlarmSubscribeTable *table = page.table();
        QCOMPARE(table->rowCount(), 3);
        // Keyed by group and channel name, for example "Hall/Cam 2", so the order of the rows does
        // not matter. The row count is checked beforehand because two rows with the same key would
        // fall together in the map.
        QMap<QString, int> shown;
        for (int r = 0; r < table->rowCount(); ++r)
            shown.insert(table->item(r, AlarmSubscribeTable::GroupColumn)->text() + QLatin1Char('/')
                             + table->item(r, AlarmSubscribeTable::ChannelColumn)->text(),
                         table->radioGroup(r)->checkedIndex());
        QCOMPARE(shown, (QMap<QString, int>{{QStringLiteral("Hall/Cam 2"), AlarmSubscribeTable::Subscribe},
                                            {QStringLiteral("Hall/Input 1"), AlarmSubscribeTable::Subscribe},
                                            {QStringLiteral("Yard/Cam 4"), AlarmSubscribeTable::Undo}}));
        QCOMPARE(DeviceTreeChecks::checkedNodes(page.tree()->tree()).size(), 3);

        // Unticked by the operator, a channel stays unticked when the page comes back.
        QTreeWidget *tree = page.tree()->tree();
        // Found by channel number instead of position. Within "Hall" only Cam 2 has number 2,
        // since the input has number 1.
        QTreeWidgetItem *cam2 = nullptr;
        for (int c = 0; c < tree->topLevelItem(0)->childCount(); ++c)
            if (DeviceTreeChecks::nodeOf(tree->topLevelItem(0)->child(c)).channel == 2)
                cam2 = tree->topLevelItem(0)->child(c);
        QVERIFY(cam2);
        cam2->setCheckState(0, Qt::Unchecked);
        // setCheckState() changes the box but does not emit itemClicked as a mouse click would, so
        // the signal is sent by hand.
        emit tree->itemClicked(cam2, 0);
        QCOMPARE(table->rowCount(), 2);
        page.hide();
        page.show();
        QCOMPARE(table->rowCount(), 2);
        // The source is switched back before the local directory goes out of scope.
        if (directoryLate)
            DeviceDirectorySource::setInstance(m_directory.get());
    }

    void rowsShowTheStoredState_data()
    {
        QTest::addColumn<int>("stored");   // -1 none
        QTest::addColumn<int>("checked");
        // A checked index of -1 means that neither Subscribe nor Undo is selected.
        QTest::newRow("none") << -1 << -1;
        QTest::newRow("undone") << 0 << int(AlarmSubscribeTable::Undo);
        QTest::newRow("subscribed") << 1 << int(AlarmSubscribeTable::Subscribe);
    }

    void rowsShowTheStoredState()
    {
        QFETCH(int, stored);
        QFETCH(int, checked);
        const TreeNodeData n = node(1, 1, 2);
        if (stored >= 0)
            QVERIFY(m_store->setSubscription(1, 1, 2, 1, stored, motionAllWeek()));
        AlarmSubscribeTable table(m_store.get(), false);
        // The channel under test is the second of two, so its row is 1. A table that read the
        // state or the node of the wrong row would be noticed.
        table.slotItemChecked({node(1, 1, 1), n});
        QCOMPARE(table.rowCount(), 2);
        QCOMPARE(table.item(1, AlarmSubscribeTable::GroupColumn)->text(), QStringLiteral("Hall"));
        QCOMPARE(table.item(1, AlarmSubscribeTable::DeviceColumn)->text(), QStringLiteral("Dev1"));
        QCOMPARE(table.item(1, AlarmSubscribeTable::ChannelColumn)->text(), QStringLiteral("Cam 2"));
        QCOMPARE(table.radioGroup(1)->checkedIndex(), checked);
        QCOMPARE(table.findNodeByRowId(1), n);
    }

    // Device 1's channel 1001 would have device 2's channel 1 as its key: it
    // is not listed, and the table says how many it left out.
    void channelNumbered1000OrAboveIsNotListed_data()
    {
        QTest::addColumn<int>("ch");
        QTest::addColumn<int>("rows");
        // With keys 1000 apart per device, channel 999 of device 1 gives 1999, which is free,
        // while channel 1001 gives 2001, the same as channel 1 of device 2.
        QTest::newRow("channel 999") << 999 << 2;
        QTest::newRow("channel 1001") << 1001 << 1;
    }
    void channelNumbered1000OrAboveIsNotListed()
    {
        QFETCH(int, ch);
        QFETCH(int, rows);
        // Device 2's channel 1 is stored as subscribed, so a key clash would show as a checked
        // button in row 0, where -1 is expected below.
        QVERIFY(m_store->setSubscription(2, 2, 1, 1, 1, motionAllWeek()));
        AlarmSubscribeTable table(m_store.get(), false);
        table.slotItemChecked({node(2, 1, ch), node(1, 1, 1)});
        QCOMPARE(table.rowCount(), rows);
        QCOMPARE(table.item(rows - 1, AlarmSubscribeTable::ChannelColumn)->text(), QStringLiteral("Cam 1"));
        QCOMPARE(table.radioGroup(0)->checkedIndex(), -1);
        // Two rows listed means no message, and one row listed means one message for the channel
        // left out.
        QCOMPARE(m_messages.size(), 2 - rows);
        if (!m_messages.isEmpty())
            QVERIFY2(m_messages.first().startsWith(QStringLiteral("1 channels numbered 1000 or above")),
                     qPrintable(m_messages.first()));
    }

    // Rows ticked but never subscribed are not kept over a restart: leaving
    // the page says so first; stored rows, undone ones too, need no word.
    void leavingWithUnsubscribedRowsAsks_data()
    {
        QTest::addColumn<bool>("unsubscribedRow");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("leaves");
        // The answer is set to No on purpose: leaving still succeeds, which shows that the
        // question was never put.
        QTest::newRow("stored rows only") << false << int(ZMessageBox::No) << false << true;
        QTest::newRow("unsubscribed row, Yes") << true << int(ZMessageBox::Yes) << true << true;
        QTest::newRow("unsubscribed row, No") << true << int(ZMessageBox::No) << true << false;
        // Closing the box without an answer counts as No, and the operator stays on the page.
        QTest::newRow("unsubscribed row, box closed") << true << int(ZMessageBox::NoAnswer) << true << false;
    }

    void leavingWithUnsubscribedRowsAsks()
    {
        QFETCH(bool, unsubscribedRow);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, leaves);
        QVERIFY(m_store->setSubscription(1, 1, 1, 1, 1, motionAllWeek()));
        QVERIFY(m_store->setSubscription(1, 1, 2, 1, 0, motionAllWeek()));
        AlarmSubscribeUI page(m_store.get(), false);
        QList<TreeNodeData> ticked{node(1, 1, 1), node(1, 1, 2)};
        if (unsubscribedRow)
            ticked << node(1, 1, 3);
        page.table()->slotItemChecked(ticked);
        m_answer = answer;
        // Channels 1 and 2 are stored, one subscribed and one undone, so only channel 3 can cause
        // the question and the message speaks of one channel.
        QCOMPARE(page.mayLeave(), leaves);
        QCOMPARE(m_messages.size(), asked ? 1 : 0);
        if (asked)
            QVERIFY2(m_messages.first().startsWith(QStringLiteral("1 listed channel")), qPrintable(m_messages.first()));
        // Asking must not alter the list, whichever answer is given: there are still two or three
        // rows.
        QCOMPARE(page.table()->rowCount(), ticked.size());
    }

    void subscribeAndUndoSwitchAStoredSubscription()
    {
        const TreeNodeData n = node(1, 1, 1);
        QVERIFY(m_store->setSubscription(1, 1, 1, 1, 0, motionAllWeek()));
        AlarmSubscribeTable table(m_store.get(), false);
        table.slotItemChecked({n});
        // Parameters are already stored, so the click changes the state from 0 to 1 directly,
        // without a dialog.
        table.radioGroup(0)->button(AlarmSubscribeTable::Subscribe)->click();
        QCOMPARE(state(n), 1);
        QVERIFY(!table.openDialog());
        table.radioGroup(0)->button(AlarmSubscribeTable::Undo)->click();
        QCOMPARE(state(n), 0);
        // Undo switches only the state. The parameters stay, which is what lets a later Subscribe
        // do without the dialog.
        QCOMPARE(parameters(n).keys(), QList<int>{Motion});
    }

    void subscribeWithNothingStoredOpensTheDialog_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("checked");
        QTest::newRow("Save") << QStringLiteral("save") << 1 << int(AlarmSubscribeTable::Subscribe);
        QTest::newRow("Cancel") << QStringLiteral("cancel") << -1 << -1;
        QTest::newRow("title-bar close") << QStringLiteral("close") << -1 << -1;
        QTest::newRow("Esc") << QStringLiteral("escape") << -1 << -1;
    }

    void subscribeWithNothingStoredOpensTheDialog()
    {
        QFETCH(QString, action);
        QFETCH(int, stored);
        QFETCH(int, checked);
        const TreeNodeData n = node(1, 1, 1);
        AlarmSubscribeTable table(m_store.get(), false);
        table.slotItemChecked({n});
        table.radioGroup(0)->button(AlarmSubscribeTable::Subscribe)->click();
        // A QPointer, because the dialog may be deleted when it closes. The check after the action
        // accepts either a deleted dialog or a hidden one.
        QPointer<AlarmSubscribeSet> dialog = table.openDialog();
        QVERIFY(dialog && dialog->isVisible());
        // Opening the dialog writes nothing; a subscription appears only once it is saved.
        QCOMPARE(state(n), -1);
        if (action == QLatin1String("save")) {
            // A type has to be chosen before saving, since a row without one is refused.
            choose(row(dialog, 0), 1, Motion);
            dialog->saveButton()->click();
        } else if (action == QLatin1String("cancel")) {
            dialog->cancelButton()->click();
        } else if (action == QLatin1String("escape")) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            emit dialog->signalClose();
            dialog->close();
        }
        QVERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(state(n), stored);
        // After any way of backing out, the Subscribe button that was clicked must not stay
        // checked, because nothing was stored.
        QCOMPARE(table.radioGroup(0)->checkedIndex(), checked);
    }

    void undoOrModifyWithNothingStored()
    {
        AlarmSubscribeTable table(m_store.get(), false);
        table.slotItemChecked({node(1, 1, 1)});
        // The click is turned down: the message appears and the selection goes back to none.
        table.radioGroup(0)->button(AlarmSubscribeTable::Undo)->click();
        QCOMPARE(m_messages, QStringList{QStringLiteral("Please subscribe first!")});
        QCOMPARE(table.radioGroup(0)->checkedIndex(), -1);
        // The slot is called directly on the widget in the operation column. It adds a second
        // message and must not open a dialog for a channel without parameters.
        qobject_cast<OperatorGroupButton *>(table.cellWidget(0, AlarmSubscribeTable::OperationColumn))->modifySlot();
        QCOMPARE(m_messages.size(), 2);
        QVERIFY(!table.openDialog());
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("Yes") << int(ZMessageBox::Yes) << true;
        QTest::newRow("No") << int(ZMessageBox::No) << false;
        QTest::newRow("closed") << int(ZMessageBox::NoAnswer) << false;
    }

    void deleteAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, deleted);
        const TreeNodeData n = node(1, 1, 2);
        QVERIFY(m_store->setSubscription(1, 1, 2, 1, 1, motionAllWeek()));
        // The whole page is used here, not the table alone, because deleting a row must also clear
        // the tick in the tree.
        AlarmSubscribeUI page(m_store.get(), false);
        // The second child of "Hall" is Cam 2, the channel stored above, following the order in
        // which init() lists the group.
        QTreeWidgetItem *item = page.tree()->tree()->topLevelItem(0)->child(1);
        item->setCheckState(0, Qt::Checked);
        emit page.tree()->tree()->itemClicked(item, 0);
        QCOMPARE(page.table()->rowCount(), 1);
        m_answer = answer;
        qobject_cast<OperatorGroupButton *>(page.table()->cellWidget(0, AlarmSubscribeTable::OperationColumn))
            ->deleteSlot();
        QCOMPARE(m_messages, QStringList{QStringLiteral("Delete?")});
        QCOMPARE(state(n), deleted ? -1 : 1);
        QCOMPARE(page.table()->rowCount(), deleted ? 0 : 1);
        QCOMPARE(item->checkState(0), deleted ? Qt::Unchecked : Qt::Checked);
    }

    // The store refuses the write: reported, the buttons show what it holds.
    void failedStateWriteShowsTheStoredState()
    {
        const TreeNodeData n = node(1, 1, 1);
        QVERIFY(m_store->setSubscription(1, 1, 1, 1, 1, motionAllWeek()));
        // Created after the subscription is stored, so only the Undo write meets it. The abort
        // cancels that update and the row keeps state 1.
        QVERIFY(m_files->raw(QStringLiteral("create trigger refuse before update on AlarmSubscribe "
                                            "begin select raise(abort, 'locked'); end")));
        AlarmSubscribeTable table(m_store.get(), false);
        table.slotItemChecked({n});
        table.radioGroup(0)->button(AlarmSubscribeTable::Undo)->click();
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(state(n), 1);
        // Undo was clicked, yet the buttons must return to Subscribe, or the table would show a
        // state the store does not hold.
        QCOMPARE(table.radioGroup(0)->checkedIndex(), int(AlarmSubscribeTable::Subscribe));
    }

    // ---- The dialog -----------------------------------------------------------------

    void dialogDefaults_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("boxesEnabled");
        QTest::newRow("video channel") << int(TreeNodeData::VideoChannel) << -1 << true;
        // An alarm input has a single possible type, so it is preset and the boxes are locked; a
        // video channel starts with no type chosen.
        QTest::newRow("alarm input") << int(TreeNodeData::AlarmInput) << OutAlarm << false;
    }

    void dialogDefaults()
    {
        QFETCH(int, kind);
        QFETCH(int, type);
        QFETCH(bool, boxesEnabled);
        std::unique_ptr<AlarmSubscribeSet> d(dialogFor(node(1, 1, 1, kind)));
        QCOMPARE(d->list()->rowCount(), 1);
        QCOMPARE(row(d.get(), 0)->alarmType(), type);
        QCOMPARE(row(d.get(), 0)->familyBox()->isEnabled(), boxesEnabled);
        QCOMPARE(row(d.get(), 0)->times(), WeeklySchedule::allArmed());
        // The dialog is never shown in this test, so isVisible() would be false for any child.
        // isVisibleTo() tells whether the button would appear along with the dialog.
        QVERIFY(row(d.get(), 0)->addButton()->isVisibleTo(d.get()));
    }

    void typeLists_data()
    {
        QTest::addColumn<bool>("smart");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("families");
        QTest::addColumn<QList<int>>("general");
        // Kind 1 is a video channel and kind 2 an alarm input. The number of families includes the
        // entry at index 0, where nothing is chosen yet.
        QTest::newRow("smart off") << false << 1 << 2 << QList<int>{1, VideoLoss, 4, Motion};
        QTest::newRow("smart on") << true << 1 << 8 << QList<int>{1, VideoLoss, 4, Motion};
        QTest::newRow("alarm input") << false << 2 << 2 << QList<int>{1, VideoLoss, 4, Motion, OutAlarm};
    }

    void typeLists()
    {
        QFETCH(bool, smart);
        QFETCH(int, kind);
        QFETCH(int, families);
        QFETCH(QList<int>, general);
        std::unique_ptr<AlarmSubscribeSet> d(dialogFor(node(1, 1, 1, kind), smart));
        SingleParameter *r = row(d.get(), 0);
        QCOMPARE(r->familyBox()->count(), families);
        // Index 1 is the family with code 1. Setting it from code also works for the alarm input,
        // whose boxes are disabled only for the operator.
        r->familyBox()->setCurrentIndex(1);
        QList<int> codes;
        for (int i = 0; i < r->typeBox()->count(); ++i)
            codes << r->typeBox()->itemData(i).toInt();
        QCOMPARE(codes, general);
        QCOMPARE(r->typeBox()->itemText(0), QStringLiteral("All"));
    }

    void allStoresTheFamilyCode()
    {
        const TreeNodeData n = node(1, 1, 1);
        AlarmSubscribeSet *d = dialogFor(n);
        // Only the family is chosen. The type box stays at its first entry, "All", which carries
        // the family code 1, and that code becomes the stored key.
        row(d, 0)->familyBox()->setCurrentIndex(1);
        d->save();
        QCOMPARE(parameters(n).keys(), QList<int>{1});
        QCOMPARE(state(n), 1);
    }

    void scopes_data()
    {
        QTest::addColumn<int>("kind");            // of the channel subscribed
        QTest::addColumn<int>("scope");
        QTest::addColumn<QList<int>>("stored");   // group * 100 + device * 10 + channel, of that kind
        const int video = TreeNodeData::VideoChannel;
        const int input = TreeNodeData::AlarmInput;
        // 111 is group 1, device 1, channel 1. In the device scope, 214 is channel 4 stored under
        // its own group 2, while device 2's channel in that group, 221, stays out.
        QTest::newRow("this channel") << video << int(AlarmSubscribeSet::ThisChannel) << QList<int>{111};
        QTest::newRow("same group") << video << int(AlarmSubscribeSet::SameGroup) << QList<int>{111, 112, 113};
        QTest::newRow("same device, two groups") << video << int(AlarmSubscribeSet::SameDevice)
                                                 << QList<int>{111, 112, 113, 214};
        // The group's and the device's video channels are not alarm inputs.
        QTest::newRow("alarm input, same group") << input << int(AlarmSubscribeSet::SameGroup) << QList<int>{111};
        QTest::newRow("alarm input, same device") << input << int(AlarmSubscribeSet::SameDevice) << QList<int>{111};
    }

    void scopes()
    {
        QFETCH(int, kind);
        QFETCH(int, scope);
        QFETCH(QList<int>, stored);
        AlarmSubscribeSet *d = dialogFor(node(1, 1, 1, kind));
        // An alarm input comes with its type preset, so only the video channel needs a choice
        // before it can be saved.
        if (kind == TreeNodeData::VideoChannel)
            choose(row(d, 0), 1, Motion);
        // The scope values serve directly as indexes of the box, so the two orders have to match.
        d->scopeBox()->setCurrentIndex(scope);
        d->save();
        QList<int> found;
        // The loops cover all groups, devices and channel numbers of the directory in ascending
        // order, so the list can be compared directly and an extra channel would show.
        for (int g = 1; g <= 2; ++g)
            for (int dev = 1; dev <= 2; ++dev)
                for (int c = 1; c <= 4; ++c)
                    if (m_store->subscriptionState(g, dev, c, kind) == 1)
                        found << g * 100 + dev * 10 + c;
        QCOMPARE(found, stored);
        // The channel of the other kind under the same number is never covered.
        const int other = kind == TreeNodeData::VideoChannel ? TreeNodeData::AlarmInput : TreeNodeData::VideoChannel;
        QCOMPARE(m_store->subscriptionState(1, 1, 1, other), -1);
    }

    void weeklyBytesOfMondayAndWednesday()
    {
        const TreeNodeData n = node(1, 1, 1);
        AlarmSubscribeSet *d = dialogFor(n);
        SingleParameter *r = row(d, 0);
        choose(r, 1, Motion);
        r->setButton()->click();
        QPointer<SelectTimeWidget> times = r->timeDialog();
        QVERIFY(times);
        // One byte per day, with Monday at 0 and Wednesday at 2.
        QByteArray week(7, '\0');
        week[0] = char(WeeklySchedule::Armed);
        week[2] = char(WeeklySchedule::Armed);
        QByteArray day(96, '\0');
        // The day has 96 quarter hours, so 32 to 35 cover 08:00 to 09:00: 32 * 15 = 480 minutes
        // after midnight.
        for (int q = 32; q < 36; ++q)
            day[q] = char(WeeklySchedule::Armed);
        // Sent in place of the operator picking times. The row has to keep the schedule after the
        // time dialog is closed, until the save.
        emit times->signalSelectWeekTime(week, day);
        times->close();
        d->save();
        const QByteArray stored = parameters(n).value(Motion).Times;
        QCOMPARE(stored.size(), int(WeeklySchedule::Bytes));
        QList<int> armed;
        // Plain char may be signed, so the byte is widened as unsigned; otherwise a value above
        // 127 would compare as negative.
        for (int i = 0; i < stored.size(); ++i)
            if (static_cast<unsigned char>(stored.at(i)) == WeeklySchedule::Armed)
                armed << i;
        // Each day takes 96 bytes, so Wednesday begins at 2 * 96 = 192 and its 08:00 lies at 192 +
        // 32 = 224. Monday keeps 32 to 35.
        QCOMPARE(armed, (QList<int>{32, 33, 34, 35, 224, 225, 226, 227}));
    }

    void saveRefusesBadRows_data()
    {
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QString>("message");
        // Each entry is the type of one row, and -1 leaves the row unchosen. Messages count rows
        // from 1, so index 1 is reported as row 2.
        QTest::newRow("row left at Please select") << QList<int>{Motion, -1}
                                                   << QStringLiteral("Please choose an alarm type in row 2!");
        QTest::newRow("two rows of one type") << QList<int>{Motion, VideoLoss, Motion}
                                              << QStringLiteral("Rows 1, 3 choose the same alarm type, keep only one of them!");
    }

    void saveRefusesBadRows()
    {
        QFETCH(QList<int>, types);
        QFETCH(QString, message);
        const TreeNodeData n = node(1, 1, 1);
        QPointer<AlarmSubscribeSet> d = dialogFor(n);
        d->show();
        for (int i = 0; i < types.size(); ++i) {
            // A new row is added from the last one, as only the last row offers the add button.
            if (i > 0)
                row(d, i - 1)->addButton()->click();
            if (types.at(i) > 0)
                choose(row(d, i), 1, types.at(i));
        }
        QCOMPARE(d->list()->rowCount(), types.size());
        d->save();
        QCOMPARE(m_messages, QStringList{message});
        // The dialog must give the same text as the rule function does for the same list of types.
        QCOMPARE(ParameterRowRules::refusal(types), message);
        QCOMPARE(state(n), -1);
        // A refused save leaves the dialog open with its rows for correction, so the test has to
        // delete it itself.
        QVERIFY(d && d->isVisible());
        delete d;
    }

    void deletingRowsRenumbers()
    {
        std::unique_ptr<AlarmSubscribeSet> d(dialogFor(node(1, 1, 1)));
        row(d.get(), 0)->addButton()->click();
        row(d.get(), 1)->addButton()->click();
        choose(row(d.get(), 0), 1, Motion);
        // Removes the middle of three rows. The former row 3 moves up, takes number 2 and, being
        // last, is the one that shows the add button.
        row(d.get(), 1)->deleteButton()->click();
        QCOMPARE(d->list()->rowCount(), 2);
        QCOMPARE(row(d.get(), 1)->number(), 2);
        QVERIFY(row(d.get(), 1)->addButton()->isVisibleTo(d.get()));
        QVERIFY(!row(d.get(), 0)->addButton()->isVisibleTo(d.get()));
        // The first of one row is reset, never removed.
        row(d.get(), 1)->deleteButton()->click();
        // Only the row set to Motion is left. Deleting it keeps the row and puts its type back to
        // -1.
        row(d.get(), 0)->deleteButton()->click();
        QCOMPARE(d->list()->rowCount(), 1);
        QCOMPARE(row(d.get(), 0)->alarmType(), -1);
    }

    // Smart analysis switched off since: the stored type is shown and kept.
    void storedSmartParameterIsKept()
    {
        const TreeNodeData n = node(1, 1, 1);
        // QMap sorts by key, so Motion (3) comes before FaceUnknown (151) whatever the order
        // written here. That is why the smart type is expected in row 1.
        QVERIFY(m_store->setSubscription(1, 1, 1, 1, 1,
                                         {{FaceUnknown, AlarmParameterRecord{FaceUnknown, WeeklySchedule::allArmed()}},
                                          {Motion, AlarmParameterRecord{Motion, WeeklySchedule::allArmed()}}}));
        AlarmSubscribeSet *d = dialogFor(n, false);
        QCOMPARE(d->list()->rowCount(), 2);
        QCOMPARE(row(d, 1)->alarmType(), FaceUnknown);
        QCOMPARE(row(d, 1)->typeBox()->currentText(), QStringLiteral("Face Unknown"));
        // Saved without any change. Both keys must survive, although the dialog was opened with
        // smart analysis off.
        d->save();
        QCOMPARE(parameters(n).keys(), (QList<int>{Motion, FaceUnknown}));
    }
};

// QTEST_MAIN supplies the application object the widgets need and runs the private slots. As the
// Q_OBJECT class is defined in a source file, its .moc file has to be included below.
QTEST_MAIN(AlarmSubscribePageTest)
#include "tst_AlarmSubscribePage.moc"

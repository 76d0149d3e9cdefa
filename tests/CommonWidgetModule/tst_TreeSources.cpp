// The device and view trees over the real directory, bridge and view table.
#include "../CommonModule/BridgeTestSupport.h"
#include "LogicMdlCodes.h"

#include "CDevManager.h"
#include "CSearchTree.h"
#include "CommonViewSource.h"
#include "DEVICENOTICE.h"
#include "DevManagerDirectorySource.h"
#include "DeviceTree.h"
#include "GlobalDataCenter.h"
#include "MessageCenter.h"
#include "PageRegistry.h"
#include "PlanViewCache.h"
#include "PlanViewDatabase.h"
#include "SearchButton.h"
#include "TreeNodeData.h"
#include "TreeSources.h"
#include "ViewChanges.h"
#include "ViewWidget.h"
#include "ZMessageBox.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Runs the device tree, the view tree and the search tree over the real directory, view cache and
// view table, with a fake in place of the logic back end. Helpers build records and turn trees
// into lists of texts and pictures that can be compared by value. A test changes the data first,
// through the directory, the cache or the table, lets a notice or a ViewChanges signal announce
// it, and then looks at what the tree shows. Much of the state lives in singletons, so init() and
// cleanup() rebuild and remove it around each test in a fixed order.
DeviceDBInfo makeDevice(int id, const QString &name, int video, int alarm, int group = 0)
{
    DeviceDBInfo d;
    d.deviceId = id;
    d.name = name;
    // The id becomes the last part of the address, so devices with different ids also have
    // different addresses.
    d.ip = QStringLiteral("10.0.0.%1").arg(id);
    d.port = 37777;
    d.user = QStringLiteral("admin");
    d.passwd = QStringLiteral("secret");
    d.manufactory = 1;
    d.addingMode = 1;
    d.devclass = 1;
    d.videoInNum = video;
    d.alarmInNum = alarm;
    d.myGroup = group;
    return d;
}

// viewSwitch is the reverse of a tick: 0 lists the view and 1 hides it. A tvSN other than 0 gives
// the view to a TV wall, which hides it too.
PlanViewDBInfo makeView(int id, const QString &name, int viewSwitch, int tvSN = 0)
{
    PlanViewDBInfo v;
    v.planviewId = id;
    v.name = name;
    v.wndNum = 4;
    v.switchFlag = viewSwitch;
    v.tvSN = tvSN;
    return v;
}

// Draws the picture at 16 x 16 in one fixed pixel format, so that it can be compared with iconOf()
// pixel by pixel. QIcon has no equality operator, so icons can't be compared directly.
QImage picture(const QString &path)
{
    return QIcon(path).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Size and format must stay the same as in picture(), or equal icons would compare as different.
QImage iconOf(const QTreeWidgetItem *item)
{
    return item->icon(0).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Lists hidden items too. Together with visibleTexts() this shows whether an entry was removed
// from the tree or only hidden.
QStringList topTexts(const QTreeWidget &tree)
{
    QStringList out;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        out << tree.topLevelItem(i)->text(0);
    return out;
}

QStringList childTexts(const QTreeWidgetItem *item)
{
    QStringList out;
    for (int i = 0; i < item->childCount(); ++i)
        out << item->child(i)->text(0);
    return out;
}

QStringList visibleTexts(const QTreeWidget &tree)
{
    QStringList out;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        if (!tree.topLevelItem(i)->isHidden())
            out << tree.topLevelItem(i)->text(0);
    return out;
}

} // namespace

// Each test starts with a new bridge, owner object and message list, and cleanup() deletes the
// singletons, so devices and views of one test can't show up in the next.
class tst_TreeSources : public QObject
{
    Q_OBJECT

    std::unique_ptr<BridgeUnderTest> m_bridge;
    QObject *m_owner = nullptr;
    // Text and button mask of each message box asked for, written by the answer hook that init()
    // sets.
    QList<QPair<QString, int>> m_messages;

    // Looked up at each call and not stored, because cleanup() and deviceTreeFollowsDirectory()
    // delete the instance and a kept pointer would dangle.
    CDevManager *directory() { return CDevManager::instance(); }

    // The directory's own notice road, as the bridge delivers answers.
    void notify(int code, int deviceId, int result, int channel = 0)
    {
        // The notice is reference counted: AddRef() holds it while the slot runs and Release()
        // gives it back. The slot is called directly, not through the event loop, so a test can
        // check the tree right after notify() returns.
        auto *n = new DEVICENOTICE;
        n->AddRef();
        n->code = code;
        n->deviceId = QString::number(deviceId);
        n->result = result;
        n->channel = channel;
        directory()->SlotDeviceNotify(n);
        n->Release();
    }

    // A failed check leaves this helper only; the calling test carries on and is marked as failed.
    void addDevice(DeviceDBInfo d) { QVERIFY(directory()->addDevice(d, true)); }

    // Views written to the view table, then loaded into the bridge's cache.
    void storeViews(const QList<PlanViewDBInfo> &views)
    {
        PlanViewDatabase db;
        QVERIFY(db.open());
        QVERIFY(db.createTables());
        for (const PlanViewDBInfo &v : views)
            QVERIFY(db.addPlanView(v));
        // The table is complete and closed before the cache loads it.
        db.close();
        QVERIFY(PlanViewCache::instance()->load());
    }

    // Reads the table and not the cache, so a test can tell whether a change was really written.
    // If the table can't be opened, the record comes back with its default values.
    PlanViewDBInfo storedView(int id)
    {
        PlanViewDBInfo v;
        PlanViewDatabase db;
        if (db.open()) {
            db.getPlanView(v, id);
            db.close();
        }
        return v;
    }

private slots:
    void init()
    {
        m_bridge.reset(new BridgeUnderTest);
        // The directory is deleted after every test, so a wait at shutdown would be added to each
        // of them.
        CDevManager::instance()->setShutdownWaitMs(0);
        m_owner = new QObject;
        TreeSources::installDefaults(m_owner);
        m_messages.clear();
        // Answers Ok in place of a box on screen, which would wait for a user, and keeps the text
        // and buttons for the test to compare.
        ZMessageBox::setAnswerHook([this](const QString &text, int buttons, const QString &, int) {
            m_messages.append(qMakePair(text, buttons));
            return int(ZMessageBox::Ok);
        });
    }

    void cleanup()
    {
        // The order runs from the users to what they use: the owner given to the sources, then the
        // hooks, then the singletons and the bridge at the end.
        delete m_owner;
        m_owner = nullptr;
        CSearchTree::setMessageHook(nullptr);
        // The hook captures this object and writes to m_messages, so it is taken out before the
        // next init() sets a new one.
        ZMessageBox::setAnswerHook(nullptr);
        CDevManager::deleteInstance();
        MessageCenter::deleteInstance();
        GlobalDataCenter::deleteInstance();
        // Released last, so that the singletons deleted above still have the bridge while they
        // shut down.
        m_bridge.reset();
    }

    void deviceTreeFollowsDirectory()
    {
        addDevice(makeDevice(1, QStringLiteral("Cam"), 2, 1, 5));
        addDevice(makeDevice(2, QStringLiteral("Door"), 1, 0));

        DeviceTree tree;
        tree.setTreeType(1);
        QCOMPARE(topTexts(tree), (QStringList{"Cam", "Door"}));
        QTreeWidgetItem *cam = tree.topLevelItem(0);
        // One child for each input: two video inputs give Cam-1 and Cam-2, one alarm input gives
        // Cam-alarm1.
        QCOMPARE(childTexts(cam), (QStringList{"Cam-1", "Cam-2", "Cam-alarm1"}));
        const TreeNodeData camNode = cam->data(0, Qt::UserRole).value<TreeNodeData>();
        QCOMPARE(camNode.groupId, 5);   // the device's own group
        QCOMPARE(camNode.deviceId, 1);
        QCOMPARE(iconOf(cam->child(0)), picture(":/deviceTree/channel_offline"));

        // A login answer rebuilds the device in place with online channels.
        notify(LogicCode::LoginDevice, 1, 1);
        QCOMPARE(topTexts(tree), (QStringList{"Cam", "Door"}));
        // The item is fetched from the tree again, since the rebuild may have replaced the one
        // that cam points to. buildChildren() makes sure its channels exist before the first one
        // is read.
        tree.buildChildren(tree.topLevelItem(0));
        QCOMPARE(iconOf(tree.topLevelItem(0)->child(0)), picture(":/deviceTree/channel"));

        // Added devices go to the end, deleted ones leave and select a neighbour.
        addDevice(makeDevice(3, QStringLiteral("Gate"), 1, 0));
        QCOMPARE(topTexts(tree), (QStringList{"Cam", "Door", "Gate"}));
        QSignalSpy selected(&tree, &DeviceTree::signalItemSeleted);
        directory()->deleteDevice(1, false);
        QCOMPARE(topTexts(tree), (QStringList{"Door", "Gate"}));
        // With the first device gone the selection moves to Door, id 2, and is reported once.
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.at(0).at(0).value<TreeNodeData>().deviceId, 2);

        // Once the directory is gone the source reads as empty.
        CDevManager::deleteInstance();
        DeviceTreeDevice d;
        // The tree and its source are still alive here, so the source has to answer without a
        // directory: an empty list, and false for a single device.
        QVERIFY(DeviceDirectorySource::instance()->allDevices().isEmpty());
        QVERIFY(!DeviceDirectorySource::instance()->device(2, &d));
    }

    void groupTreeAsksTheBackEndForChannelStates()
    {
        addDevice(makeDevice(1, QStringLiteral("Cam"), 4, 0, 5));
        addDevice(makeDevice(2, QStringLiteral("Door"), 1, 0, 6));
        // Logs in device 1 alone; Door stays offline and serves as the counter-example below.
        notify(LogicCode::LoginDevice, 1, 1);
        FakeLogicMdl *fake = m_bridge->fake;
        // Back-end channels count from 0; stream 0 is the main stream.
        fake->setChannelState(1, 0, 0, 1, 0, 1, 0);  // playing and recording
        fake->setChannelState(1, 1, 0, 0, 0, 1, 1);  // recording and talking
        fake->setChannelState(1, 2, 0, 0, 0, 0, 1);  // talking
        // A sub stream that plays does not count as playing, so this channel is expected to show
        // the plain online icon.
        fake->setChannelState(1, 3, 1, 1, 0, 0, 0);  // playing on the sub stream only
        // Forgets the calls made so far, so that the count below covers those made for the tree.
        fake->clearCalls();

        DeviceTree tree;
        tree.setTreeType(3);
        // The top items of tree type 3 are groups, here 5 and 6; they show the device names until
        // group 6 is renamed at the end.
        QCOMPARE(topTexts(tree), (QStringList{"Cam", "Door"}));
        QTreeWidgetItem *cam = tree.topLevelItem(0);
        QCOMPARE(childTexts(cam), (QStringList{"Cam-1", "Cam-2", "Cam-3", "Cam-4"}));
        // A channel in several states gets one icon: playing goes before recording, and recording
        // before talking.
        QCOMPARE(iconOf(cam->child(0)), picture(":/deviceTree/play"));
        QCOMPARE(iconOf(cam->child(1)), picture(":/deviceTree/record"));
        QCOMPARE(iconOf(cam->child(2)), picture(":/deviceTree/istalk"));
        QCOMPARE(iconOf(cam->child(3)), picture(":/deviceTree/channel"));
        // The device that is not logged in is not asked about.
        tree.buildChildren(tree.topLevelItem(1));
        QCOMPARE(iconOf(tree.topLevelItem(1)->child(0)), picture(":/deviceTree/channel_offline"));
        const QList<FakeLogicMdl::Call> calls = fake->callsNamed(QStringLiteral("getChannelState"));
        // One call for each of the four channels of Cam. The channel argument runs from 0 to 3
        // while the names run from Cam-1 to Cam-4.
        QCOMPARE(calls.size(), 4);
        for (int i = 0; i < calls.size(); ++i) {
            QCOMPARE(calls.at(i).args.value(0).toByteArray(), QByteArray("1"));
            QCOMPARE(calls.at(i).args.value(1).toInt(), i);
            QCOMPARE(calls.at(i).args.value(2).toInt(), 0);
        }

        // Channel-state announcements of the directory reach the tree.
        notify(LogicCode::StartLocalRecord, 1, 1, 4);
        // The notice counts channels from 1, so its channel 4 is child 3, which had the plain
        // online icon before.
        QCOMPARE(iconOf(tree.topLevelItem(0)->child(3)), picture(":/deviceTree/record"));
        // So do group changes: a renamed group is rebuilt in place.
        DeviceGroupRecord g;
        // The stored record is read first and only its name changed, so the other fields go back
        // as they were.
        QVERIFY(directory()->getGroup(6, &g));
        g.name = QStringLiteral("Back door");
        QVERIFY(directory()->modifyGroup(g));
        QCOMPARE(topTexts(tree), (QStringList{"Cam", "Back door"}));
    }

    void viewWidgetListsTheCache()
    {
        storeViews({makeView(1, QStringLiteral("Lobby"), 0), makeView(2, QStringLiteral("Gate"), 1),
                    makeView(3, QStringLiteral("Wall"), 0, 7), makeView(4, QStringLiteral("Hall"), 0)});

        ViewWidget w;
        // All four views have an item; the check after this one asks which of them are hidden.
        QCOMPARE(topTexts(w), (QStringList{"Lobby", "Gate", "Wall", "Hall"}));
        // Unticked views and views of a TV wall are not listed.
        QCOMPARE(visibleTexts(w), (QStringList{"Lobby", "Hall"}));

        // The announced view changes reach the list.
        ViewChanges *changes = PageRegistry::instance().viewChanges();
        // The cache is changed before the signal, because the signal carries just the id and the
        // tree fetches the record by it. In the other order the tree would find no view 5.
        PlanViewCache::instance()->add(makeView(5, QStringLiteral("Yard"), 0));
        emit changes->viewAdded(5);
        QCOMPARE(visibleTexts(w), (QStringList{"Lobby", "Hall", "Yard"}));

        PlanViewDBInfo renamed = makeView(4, QStringLiteral("Main hall"), 0);
        PlanViewCache::instance()->update(4, renamed);
        emit changes->viewModified(4);
        QCOMPARE(visibleTexts(w), (QStringList{"Lobby", "Main hall", "Yard"}));

        PlanViewCache::instance()->remove(1);
        emit changes->viewDeleted(1);
        // Lobby's item is removed, while Gate and Wall stay in the tree as hidden items.
        QCOMPARE(topTexts(w), (QStringList{"Gate", "Wall", "Main hall", "Yard"}));

        PlanViewCache::instance()->add(makeView(6, QStringLiteral("Dock"), 0));
        // No id comes with this signal, so the list is read afresh; Dock appears although no
        // viewAdded was sent for it.
        emit changes->wallsChanged();
        QCOMPARE(visibleTexts(w), (QStringList{"Main hall", "Yard", "Dock"}));
    }

    void tickingWritesCacheAndTable()
    {
        storeViews({makeView(1, QStringLiteral("Lobby"), 0), makeView(2, QStringLiteral("Gate"), 1)});
        ViewWidget w;
        QSignalSpy current(&w, &ViewWidget::currentSelectPlanviewId);
        ViewChanges *changes = PageRegistry::instance().viewChanges();

        // State 1 ticks the view, and since the flag is the reverse of the tick, switchFlag goes
        // from 1 to 0 in both the cache and the table.
        emit changes->viewChecked(2, 1);
        QCOMPARE(visibleTexts(w), (QStringList{"Lobby", "Gate"}));
        PlanViewDBInfo cached;
        PlanViewCache::instance()->get(2, &cached);
        QCOMPARE(cached.switchFlag, 0);
        QCOMPARE(storedView(2).switchFlag, 0);
        // Only the flag may change in the stored row; the name shows that the rest is kept.
        QCOMPARE(storedView(2).name, QStringLiteral("Gate"));

        // Drops what the tick above reported, so that the count below belongs to the untick alone.
        current.clear();
        emit changes->viewChecked(1, 0);
        QCOMPARE(visibleTexts(w), (QStringList{"Gate"}));
        PlanViewCache::instance()->get(1, &cached);
        QCOMPARE(cached.switchFlag, 1);
        QCOMPARE(storedView(1).switchFlag, 1);
        QCOMPARE(current.count(), 1);
        // With Lobby hidden the first visible view is Gate, so id 2 is reported.
        QCOMPARE(current.at(0).at(0).toInt(), 2);
    }

    void uncachedViewIsNotWritten()
    {
        storeViews({makeView(1, QStringLiteral("Lobby"), 0)});
        // A view stored after the cache was loaded: the cache does not know it.
        PlanViewDatabase db;
        QVERIFY(db.open());
        QVERIFY(db.addPlanView(makeView(9, QStringLiteral("Late"), 0)));
        db.close();

        ViewSource *source = ViewSource::instance();
        ViewRecord r;
        QVERIFY(!source->view(9, &r));
        // The cache has no record to take the other fields from, so the row must be left alone;
        // writing a default record would lose the name and the window count checked below.
        source->storeViewSwitch(9, 1);
        const PlanViewDBInfo late = storedView(9);
        QCOMPARE(late.name, QStringLiteral("Late"));
        QCOMPARE(late.switchFlag, 0);
        QCOMPARE(late.wndNum, 4);
        QCOMPARE(storedView(1).switchFlag, 0);
    }

    void emptySearchKeyUsesMessageBox()
    {
        CSearchTree search;
        search.setTreeType(1);
        // Calls the slot behind the button directly, with the key field left empty.
        search.searchButton()->clickedslot();
        // No message hook is set on CSearchTree here, so the text arrives through the ZMessageBox
        // hook from init().
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages.at(0).first, QStringLiteral("The key can't be NULL!"));
        QCOMPARE(m_messages.at(0).second, int(ZMessageBox::Ok));
    }
};

QTEST_MAIN(tst_TreeSources)
#include "tst_TreeSources.moc"

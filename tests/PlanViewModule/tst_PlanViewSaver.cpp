// Saving, changing and deleting views: the checks, the store transaction
// and what follows only a write that landed.
#include "FakePlanViewPort.h"
#include "PlanViewSaver.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// "1:10/1,10/2;3:11/1": window 1 binds channels 1 and 2 of device 10, ...
PlanViewSaveRules::PlayMap playMap(const QString &text)
{
    // Windows are split at ';' with empty pieces skipped, so an empty text gives an empty map; the
    // rows without bindings rely on that. A piece that is there needs its ':', since the part
    // after it is read without a check.
    PlanViewSaveRules::PlayMap map;
    for (const QString &window : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = window.split(QLatin1Char(':'));
        const int k = parts.at(0).toInt();
        // The subscript creates the window's list on first use, so a window written twice in the
        // text collects the channels of both pieces instead of losing the first.
        QList<PLAYDATA> &list = map[k];
        for (const QString &ch : parts.at(1).split(QLatin1Char(','))) {
            PLAYDATA p;
            // For "10/2" section 0 gives device 10 and section 1 gives channel 2. The window
            // number goes into the entry as well as into the map key, and the two must agree.
            p.deviceId = ch.section(QLatin1Char('/'), 0, 0).toInt();
            p.channel = ch.section(QLatin1Char('/'), 1, 1).toInt();
            p.windowIndex = k;
            list.append(p);
        }
    }
    return map;
}

QList<int> intervals(const QString &text)
{
    // The position stands for the window: "20,30" means 20 s for window 1 and 30 s for window 2.
    // An empty text gives an empty list, which is how a row leaves the intervals out.
    QList<int> list;
    for (const QString &s : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        list.append(s.toInt());
    return list;
}

} // namespace

// Tests run against a fake port that init() fills with the views Lobby and Gate, and the saving
// and deleting ones drive a PlanViewSaver through it. They then compare the port's write counter,
// its cache, its store and its log lines. The counter tells two refusals apart: a save stopped by
// the checks leaves it at 0, one turned down by the store leaves it at 1. In both cases no log
// line may appear.
class tst_PlanViewSaver : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void saveChecks_data();
    void saveChecks();
    void proposedIdAndName_data();
    void proposedIdAndName();
    void refusedStoreChangesNothing_data();
    void refusedStoreChangesNothing();
    void tvWallViewKeepsScreensAndChannels();
    void removeWritesLogAfterStore();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
    std::unique_ptr<FakePlanViewPort> m_port;
};

void tst_PlanViewSaver::init()
{
    // The old directory has to be read before the switch below, because cleanup() returns to it.
    // From then on relative paths resolve inside a temporary directory that belongs to this one
    // test.
    m_oldCwd = QDir::currentPath();
    m_dir.reset(new QTemporaryDir);
    QVERIFY(QDir::setCurrent(m_dir->path()));
    m_port.reset(new FakePlanViewPort);
    // View 1: four windows, window 1 channel 10/1 at 20 s, window 2 10/2 at 30 s.
    PlanViewDBInfo lobby = makeView(1, QStringLiteral("Lobby"), 4);
    m_port->storeView(lobby, {makeBind(1, 10, 1, 20), makeBind(2, 10, 2, 30)});
    // Gate has two jobs: its id 41 makes 42 the next id although just two views exist, and its
    // nine windows give the cache a view of that count for the "repeat across counts" row.
    m_port->storeView(makeView(41, QStringLiteral("Gate"), 9), {makeBind(1, 11, 1)});
}

void tst_PlanViewSaver::cleanup()
{
    // The order matters: the port goes first, while its working directory still exists, then the
    // process leaves that directory, and only then is it deleted. Some platforms refuse to remove
    // a directory that is still current.
    m_port.reset();
    QDir::setCurrent(m_oldCwd);
    m_dir.reset();
}

void tst_PlanViewSaver::saveChecks_data()
{
    QTest::addColumn<bool>("modify");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("windows");
    QTest::addColumn<QString>("bindings");
    QTest::addColumn<QString>("intervals");
    // The result is carried as an int, so the enum values below are cast and no metatype for the
    // enum is needed.
    QTest::addColumn<int>("result");

    const QString lobbyBinds = QStringLiteral("1:10/1;2:10/2");
    // This row also repeats Lobby's bindings and intervals, so it shows that the missing name is
    // reported ahead of the repeated content.
    QTest::newRow("empty name") << false << QString() << 4 << lobbyBinds << "20,30,20,20" << int(PlanViewSaver::EmptyName);
    QTest::newRow("blanks are a name") << false << "  " << 4 << "1:12/1" << "" << int(PlanViewSaver::Saved);
    QTest::newRow("duplicate name") << false << "Lobby" << 4 << "1:12/1" << "" << int(PlanViewSaver::RepeatName);
    QTest::newRow("name differing by case") << false << "lobby" << 4 << "1:12/1" << "" << int(PlanViewSaver::Saved);
    // A view bound in one window only, on either side of the window count.
    QTest::newRow("bound only in the first window") << false << "New" << 4 << "1:12/1" << "" << int(PlanViewSaver::Saved);
    QTest::newRow("bound only in the last window") << false << "New" << 4 << "4:12/1" << "" << int(PlanViewSaver::Saved);
    QTest::newRow("bound only in the last of 64") << false << "New" << 64 << "64:12/1" << "" << int(PlanViewSaver::Saved);
    // Windows count from 1, so 0 lies just before the range and 5 just after it for a count of 4.
    // Bindings out there do not count as bindings, and the save is refused as if the map were
    // empty.
    QTest::newRow("bindings only before the windows") << false << "New" << 4 << "0:12/1" << "" << int(PlanViewSaver::EmptyBind);
    QTest::newRow("bindings only beyond the windows") << false << "New" << 4 << "5:12/1" << "" << int(PlanViewSaver::EmptyBind);
    QTest::newRow("bindings only beyond the last of 64") << false << "New" << 64 << "65:12/1" << "" << int(PlanViewSaver::EmptyBind);
    QTest::newRow("no bindings") << false << "New" << 4 << "" << "" << int(PlanViewSaver::EmptyBind);
    // Same channels in the same windows with the same intervals as Lobby: 10/1 at 20 s, 10/2 at 30
    // s and 20 s for the two empty windows. The new name does not help, as the content is what is
    // compared.
    QTest::newRow("repeated view") << false << "New" << 4 << lobbyBinds << "20,30,20,20" << int(PlanViewSaver::Repeated);
    QTest::newRow("other interval") << false << "New" << 4 << lobbyBinds << "20,25,20,20" << int(PlanViewSaver::Saved);
    // Window 3 has no channel, yet its 25 differs from the 20 that Lobby's empty window counts as.
    // Intervals of empty windows therefore take part in the comparison.
    QTest::newRow("empty window stands for 20") << false << "New" << 4 << lobbyBinds << "20,30,25,20" << int(PlanViewSaver::Saved);
    QTest::newRow("other channel order") << false << "New" << 4 << "1:10/2;2:10/1" << "20,30,20,20" << int(PlanViewSaver::Saved);
    // Neither Lobby with 4 windows nor Gate with 9 has six, and the row expects the save to go
    // through although the bindings equal Lobby's.
    QTest::newRow("no cached view of that count") << false << "New" << 6 << lobbyBinds << "20,30,20,20,20,20" << int(PlanViewSaver::Saved);
    // Gate supplies a cached view with nine windows, but the content that matches is Lobby's:
    // windows 3 to 9 are empty at 20 s, just as they would be for the smaller view.
    QTest::newRow("repeat across counts") << false << "New" << 9 << lobbyBinds << "20,30,20,20,20,20,20,20,20" << int(PlanViewSaver::Repeated);
    // The edit equals the stored view 1 in name and content, so a modification must not be held up
    // by a clash with the view it replaces.
    QTest::newRow("modification keeps its name") << true << "Lobby" << 4 << lobbyBinds << "20,30,20,20" << int(PlanViewSaver::Saved);
    QTest::newRow("modification to another name") << true << "Gate" << 4 << lobbyBinds << "" << int(PlanViewSaver::RepeatName);
    QTest::newRow("modification without bindings") << true << "Lobby" << 4 << "" << "" << int(PlanViewSaver::EmptyBind);
    QTest::newRow("modification bound only in its last window") << true << "Lobby" << 4 << "4:12/1" << "" << int(PlanViewSaver::Saved);
}

void tst_PlanViewSaver::saveChecks()
{
    QFETCH(bool, modify);
    QFETCH(QString, name);
    QFETCH(int, windows);
    QFETCH(QString, bindings);
    QFETCH(QString, intervals);
    QFETCH(int, result);

    PlanViewSaver saver(m_port.get());
    PlanViewSaver::Edit edit;
    edit.name = name;
    edit.initialName = QStringLiteral("Lobby");
    edit.windowCount = windows;
    edit.bindings = playMap(bindings);
    // The fetched variable of the same name hides the helper function here, so the call has to be
    // qualified with the global scope.
    edit.intervals = ::intervals(intervals);
    const int viewsBefore = m_port->cache.size();
    int newId = -1;
    // Modifications go to view 1, which is why initialName is Lobby above. newId starts at -1 so
    // that an id the saver failed to hand back could not pass for 42.
    const PlanViewSaver::Result got = modify ? saver.saveModified(1, edit) : saver.saveNew(edit, &newId);
    QCOMPARE(int(got), result);
    // A refusal has to come before the store is touched, hence no write and no log line, and it
    // must have a text to show the user.
    if (got != PlanViewSaver::Saved) {
        QCOMPARE(m_port->writes, 0);
        QVERIFY(m_port->logs.isEmpty());
        QVERIFY(!PlanViewSaver::message(got).isEmpty());
        return;
    }
    QCOMPARE(m_port->logs.size(), 1);
    if (modify) {
        // A modification replaces its view in the cache, so the number of views stays at two.
        QCOMPARE(m_port->cache.size(), viewsBefore);
        return;
    }
    // One more than the largest id in the cache, 41 from init(), and not the number of views plus
    // one, which would be 3.
    QCOMPARE(newId, 42);
    QCOMPARE(m_port->cache.size(), viewsBefore + 1);
    PlanViewDBInfo stored;
    QVERIFY(m_port->store.getPlanView(stored, 42));
    QCOMPARE(stored.name, name);
    QCOMPARE(stored.wndNum, windows);
    // Stored windows stay within the window count, each with its row's
    // interval, and every window of the view keeps its channels.
    const PlanViewSaveRules::BindingMap rows = m_port->storedBindings(42);
    for (const QList<ChannelBindDBInfo> &list : rows) {
        for (const ChannelBindDBInfo &b : list) {
            QVERIFY(b.wndIndex >= 1 && b.wndIndex <= windows);
            // The expected value comes from the same rule the editor's interval list is read by,
            // so rows that leave the intervals out are covered as well.
            QCOMPARE(b.playTime, PlanViewSaveRules::intervalOf(edit.intervals, b.wndIndex));
        }
    }
    // The loop above sees the stored rows alone and would miss a window whose channels were lost.
    // This one walks the windows from 1 up and compares counts, with 0 on both sides for an empty
    // window.
    for (int k = 1; k <= windows; ++k)
        QCOMPARE(rows.value(k).size(), edit.bindings.value(k).size());
}

void tst_PlanViewSaver::proposedIdAndName_data()
{
    QTest::addColumn<bool>("emptyCache");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("suffix");
    // The suffix is the id padded with zeros to five digits, so 42 becomes "00042".
    QTest::newRow("largest 41") << false << 42 << "00042";
    QTest::newRow("empty cache") << true << 1 << "00001";
}

void tst_PlanViewSaver::proposedIdAndName()
{
    QFETCH(bool, emptyCache);
    QFETCH(int, id);
    QFETCH(QString, suffix);
    // init() has already stored two views, so the empty case has to be made by hand; the first id
    // is then 1.
    if (emptyCache)
        m_port->cache.clear();
    QCOMPARE(PlanViewSaveRules::nextViewId(m_port->cache), id);
    QCOMPARE(PlanViewSaveRules::nameSuffix(id), suffix);
}

void tst_PlanViewSaver::refusedStoreChangesNothing_data()
{
    QTest::addColumn<int>("operation"); // 0 new, 1 modify, 2 delete
    QTest::newRow("new") << 0;
    QTest::newRow("modify") << 1;
    QTest::newRow("delete") << 2;
}

void tst_PlanViewSaver::refusedStoreChangesNothing()
{
    QFETCH(int, operation);
    // Set after init() has stored its views, since from here on the port turns writes down.
    m_port->refuseWrites = true;
    const QList<PlanViewDBInfo> before = m_port->cache;
    PlanViewSaver saver(m_port.get());
    PlanViewSaver::Edit edit;
    edit.name = QStringLiteral("Renamed");
    edit.initialName = QStringLiteral("Lobby");
    edit.windowCount = 4;
    // Channel 12/1 and the name "Renamed" occur in neither stored view, so the edit passes the
    // checks and the failure can come from the store alone.
    edit.bindings = playMap(QStringLiteral("1:12/1"));
    if (operation == 0) {
        int id = 0;
        QCOMPARE(saver.saveNew(edit, &id), PlanViewSaver::StoreFailed);
    } else if (operation == 1) {
        QCOMPARE(saver.saveModified(1, edit), PlanViewSaver::StoreFailed);
    } else {
        QVERIFY(!saver.remove(1));
    }
    // The refused attempt is counted too. A count of 0 would mean that the checks stopped the edit
    // and the store was never asked.
    QCOMPARE(m_port->writes, 1);
    QCOMPARE(m_port->cache.size(), before.size());
    // Equal sizes would not reveal a renamed entry, so the name is compared in the cache and,
    // below, in the store.
    QCOMPARE(m_port->cache.first().name, QStringLiteral("Lobby"));
    QVERIFY(m_port->logs.isEmpty());
    PlanViewDBInfo stored;
    QVERIFY(m_port->store.getPlanView(stored, 1));
    QCOMPARE(stored.name, QStringLiteral("Lobby"));
}

void tst_PlanViewSaver::tvWallViewKeepsScreensAndChannels()
{
    // View 7 on wall 3: screen 1 shows four windows, screen 2 nine; channels
    // are stored counted from 0.
    PlanViewDBInfo wallView = makeView(7, QStringLiteral("Wall"), 4, 3);
    QList<ChannelBindDBInfo> binds{makeBind(1, 10, 0, 20, 1), makeBind(2, 10, 1, 20, 1), makeBind(1, 20, 4, 15, 2)};
    // The wall number is set on the rows afterwards, matching the 3 given to the view, because the
    // layouts and the final checks go by it.
    for (ChannelBindDBInfo &b : binds)
        b.tvSN = 3;
    m_port->storeView(wallView, binds);
    PlanViewScreenDBInfo layout;
    layout.planViewId = 7;
    layout.tvSN = 3;
    layout.vscreenId = 1;
    layout.wndNum = 4;
    layout.row = layout.col = 2;
    QVERIFY(m_port->store.addPlanViewTvScreen(layout));
    // The layout object is reused: view 7 and wall 3 stay as set, and just the screen, its window
    // count and its grid change, 2 by 2 for four windows and 3 by 3 for nine.
    layout.vscreenId = 2;
    layout.wndNum = 9;
    layout.row = layout.col = 3;
    QVERIFY(m_port->store.addPlanViewTvScreen(layout));

    PlanViewSaver saver(m_port.get());
    // Three rounds expose a drift that a single save could hide. If one direction of the channel
    // conversion were missing, channel 0 would move by one with each save.
    for (int cycle = 0; cycle < 3; ++cycle) {
        // Open on screen 1, as the editor shows it, and save unchanged.
        PlanViewDBInfo view;
        QList<ChannelBindDBInfo> stored;
        QVERIFY(m_port->readView(7, &view, &stored));
        QList<ChannelBindDBInfo> screenOne;
        // Both screens have a window 1, so the rows must be filtered by screen before they are
        // keyed by window; otherwise channel 4 of device 20 would land in screen 1's first window.
        for (const ChannelBindDBInfo &b : stored)
            if (b.screenId == 1)
                screenOne.append(b);
        const PlanViewSaveRules::BindingMap shown = PlanViewSaveRules::toEdit(screenOne, view.tvSN);
        // The stored channel 0 is shown as 1: the editor counts a wall view's channels from 1, and
        // saving has to take that one off again.
        QCOMPARE(shown.value(1).first().waynum, 1);
        PlanViewSaver::Edit edit;
        edit.name = view.name;
        edit.initialName = view.name;
        edit.windowCount = 4;
        edit.bindings = PlanViewSaveRules::toPlay(shown);
        edit.intervals = {20, 20, 20, 20};
        // This limits the save to screen 1, and the rows of screen 2 must come through untouched.
        edit.screenId = 1;
        QCOMPARE(saver.saveModified(7, edit), PlanViewSaver::Saved);
    }
    QList<ChannelBindDBInfo> rows;
    m_port->store.getChannelBindList(7, rows);
    // Two rows of screen 1 and one of screen 2. Fewer would mean that the other screen was wiped,
    // more that old rows were kept beside the new ones.
    QCOMPARE(rows.size(), 3);
    QMap<int, QList<int>> channelsByScreen;
    for (const ChannelBindDBInfo &b : rows) {
        channelsByScreen[b.screenId].append(b.waynum);
        QCOMPARE(b.tvSN, 3);
    }
    QCOMPARE(channelsByScreen.value(1), QList<int>({0, 1}));
    QCOMPARE(channelsByScreen.value(2), QList<int>({4}));
    PlanViewScreenDBInfo two;
    // The key is view 7, wall 3, screen 2. Its nine windows in three rows must survive saves made
    // with a window count of 4.
    QVERIFY(m_port->store.getPlanViewTvScreenByKey(two, 7, 3, 2));
    QCOMPARE(two.wndNum, 9);
    QCOMPARE(two.row, 3);
}

void tst_PlanViewSaver::removeWritesLogAfterStore()
{
    PlanViewSaver saver(m_port.get());
    QVERIFY(saver.remove(1));
    PlanViewDBInfo stored;
    QVERIFY(!m_port->store.getPlanView(stored, 1));
    QCOMPARE(m_port->cache.size(), 1);
    // The line names the deleted view, which by now is gone from the store, so the name has to be
    // known before the delete. Comparing the whole list also proves that exactly one line was
    // written.
    QCOMPARE(m_port->logs, QStringList{QStringLiteral("User admin delete the planview config(Lobby)!")});
}

QTEST_GUILESS_MAIN(tst_PlanViewSaver)
#include "tst_PlanViewSaver.moc"

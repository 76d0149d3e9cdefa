/*
 * Checks the block of weekly wall tasks that TvWallTaskBlock makes from views, bindings, layouts
 * and devices. A test fills a Site with in-memory tables, hands its lookup functions, some task
 * items and the wall's current scene to build(), then reads the resulting entries through a Block,
 * which releases them at the end. The expected values fix the conversions on that path: weekday
 * and time to seconds, view to window rectangles, binding to source. Tests share no state, so they
 * can run in any order.
 */
#include "TvWallTaskBlock.h"

#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// The first three are view ids and Wall is a tvSN. No test adds Missing to a Site, so looking it
// up yields a default-constructed view.
enum { Ordinary = 11, WallView = 12, Missing = 13, Wall = 3 };

DeviceDBInfo device(int id, int maker, const QString &ip = QStringLiteral("10.0.0.7"),
                    const QString &user = QStringLiteral("admin"), const QString &password = QStringLiteral("secret"))
{
    DeviceDBInfo d;
    d.deviceId = id;
    d.name = QStringLiteral("camera %1").arg(id);
    d.manufactory = maker;
    d.ip = ip;
    // The port depends on the id, so a source shows which device it came from: device 1 must
    // appear as port 8001.
    d.port = 8000 + id;
    d.user = user;
    d.passwd = password;
    return d;
}

// window and waynum count as stored in the binding, window from 1. playTime comes out as the
// source's dwellSeconds, and tvSN stays 0 for a view that belongs to no wall.
ChannelBindDBInfo bind(int window, int deviceId, int waynum, int playTime = 20, int tvSN = 0)
{
    ChannelBindDBInfo b;
    b.wndIndex = window;
    b.deviceId = deviceId;
    b.waynum = waynum;
    b.playTime = playTime;
    b.tvSN = tvSN;
    return b;
}

// Views, bindings, layouts and devices the builder reads, kept in tables the
// test functions fill.
struct Site
{
    QHash<int, PlanViewDBInfo> views;
    QHash<int, QList<ChannelBindDBInfo>> bindings;
    QList<PlanViewScreenDBInfo> layouts;
    QHash<int, DeviceDBInfo> devices;

    void addView(int id, int windows, int tvSN = 0)
    {
        PlanViewDBInfo v;
        v.id = id;
        v.planviewId = id;
        // The name carries the id, so a refusal can be matched to its view: id 12 is "view 12".
        v.name = QStringLiteral("view %1").arg(id);
        v.wndNum = windows;
        v.tvSN = tvSN;
        views.insert(id, v);
    }
    // Each call adds one more layout to the same wall view, and each layout becomes a scene of its
    // own in the built entry.
    void addLayout(int rows, int cols, int windows)
    {
        PlanViewScreenDBInfo l;
        l.planViewId = WallView;
        l.tvSN = Wall;
        l.row = rows;
        l.col = cols;
        l.wndNum = windows;
        layouts.append(l);
    }

    // The default screen of 3000 divides evenly by 2 and 3, so expected edges are whole numbers
    // such as 1500 and 1000. The lookups capture this Site by pointer, so it must outlive the
    // returned Sources.
    TvWallTaskBlock::Sources sources(const TvWallSceneRules::Screen &screen = {0, 0, 3000, 3000}) const
    {
        TvWallTaskBlock::Sources s;
        // An unknown id gives a default record instead of an error; the missing-view test relies
        // on this.
        s.view = [this](int id) { return views.value(id); };
        s.bindings = [this](int id) { return bindings.value(id); };
        // The view asked for is ignored: whatever addLayout() collected is returned, so a Site can
        // serve only one wall view with layouts.
        s.wallLayouts = [this](const PlanViewDBInfo &) { return layouts; };
        s.device = [this](int id) { return devices.value(id); };
        s.screen = screen;
        return s;
    }
};

TvWallTaskBlock::Item item(int week, int view, const QString &start = QStringLiteral("08:00:00"),
                           const QString &stop = QStringLiteral("09:00:00"))
{
    TvWallTaskBlock::Item i;
    i.week = week;
    i.viewId = view;
    i.start = start;
    i.stop = stop;
    return i;
}

// A built block, released when the test ends.
struct Block
{
    explicit Block(const TvWallTaskBlock::Built &b) : built(b) {}
    // The entry count goes back with the pointer, so both must stay as build() returned them. The
    // block belongs to this object and must not be released elsewhere.
    ~Block() { TvWallTaskBlock::release(built.block, built.entries); }
    const WallTaskEntry &entry(int i) const { return built.block[i]; }
    TvWallTaskBlock::Built built;
};

std::unique_ptr<TvWallScene> currentScene()
{
    std::unique_ptr<TvWallScene> scene(new TvWallScene);
    // Zeroing first gives every byte a known value, which the bytewise comparison of the closing
    // entry needs.
    std::memset(scene.get(), 0, sizeof(TvWallScene));
    scene->format = 20;
    scene->windowCount = 2;
    scene->windows[0].id = 1;
    // An id outside the 1, 2, 3 numbering of built windows, so a closing scene that was renumbered
    // instead of carried over would fail the comparison.
    scene->windows[1].id = 1024;
    return scene;
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name and _data, and init of the
// tables happens inside the test, so every row starts from a fresh Site.
class tst_TvWallTaskBlock : public QObject
{
    Q_OBJECT
private slots:
    void weekSeconds_data();
    void weekSeconds();
    void itemsFollowRowsAndTasks();
    void ordinaryViewLayouts_data();
    void ordinaryViewLayouts();
    void sourcesOfOrdinaryView();
    void protocolByMaker_data();
    void protocolByMaker();
    void wallViewScenesAndChannels();
    void closingEntryCarriesTheScene();
    void clearingBlockHasOneEntryWithoutScene();
    void limitsAreRefusedNamingTheView_data();
    void limitsAreRefusedNamingTheView();
    void missingViewCoversTheScreen();
};

// Seconds count from Sunday 00:00, so week 7 wraps to day 0 while Monday is day 1: 1 * 86400 +
// 28800 = 115200. Text that is no time counts as midnight of its day.
void tst_TvWallTaskBlock::weekSeconds_data()
{
    QTest::addColumn<int>("week");
    QTest::addColumn<QString>("time");
    QTest::addColumn<qint64>("seconds");
    QTest::newRow("sunday start") << 7 << "08:00:00" << qint64(28800);
    QTest::newRow("sunday stop") << 7 << "09:00:00" << qint64(32400);
    QTest::newRow("monday start") << 1 << "08:00:00" << qint64(115200);
    QTest::newRow("monday stop") << 1 << "09:00:00" << qint64(118800);
    QTest::newRow("saturday end") << 6 << "23:59:59" << qint64(6 * 86400 + 86399);
    QTest::newRow("empty time") << 3 << "" << qint64(3 * 86400);
    QTest::newRow("unreadable time") << 2 << "8 o'clock" << qint64(2 * 86400);
}

void tst_TvWallTaskBlock::weekSeconds()
{
    QFETCH(int, week);
    QFETCH(QString, time);
    QFETCH(qint64, seconds);
    QCOMPARE(TvWallTaskBlock::weekSeconds(week, time), seconds);
}

// Items come out in row order, then slot order within a row, not sorted by weekday: Monday's slots
// 0 and 2 precede Sunday's slot 3. Slots without a view give no item.
void tst_TvWallTaskBlock::itemsFollowRowsAndTasks()
{
    TaskPlanRecord monday;
    monday.week = 1;
    monday.task[0].view = 5;
    std::strcpy(monday.task[0].timestart, "08:00:00");
    // No times are set here, yet the view alone is enough to make an item.
    monday.task[2].view = 6;
    TaskPlanRecord sunday;
    sunday.week = 7;
    sunday.task[3].view = 7;
    std::strcpy(sunday.task[3].timestop, "10:00:00");
    const QList<TvWallTaskBlock::Item> items = TvWallTaskBlock::itemsOf({monday, sunday});
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0].viewId, 5);
    QCOMPARE(items[0].start, QStringLiteral("08:00:00"));
    QCOMPARE(items[1].viewId, 6);
    QCOMPARE(items[2].week, 7);
    QCOMPARE(items[2].stop, QStringLiteral("10:00:00"));
}

void tst_TvWallTaskBlock::ordinaryViewLayouts_data()
{
    QTest::addColumn<int>("windows");
    QTest::addColumn<QList<QRect>>("rects");  // left, top, right, bottom as QRect(x=l, y=t, w=r, h=b)
    QTest::newRow("one") << 1 << QList<QRect>{QRect(0, 0, 3000, 3000)};
    // Six windows lie on a 3 by 3 grid of 1000-unit cells. The first takes 2 by 2 cells, and the
    // other five fill the right column and the bottom row.
    QTest::newRow("six") << 6
                         << QList<QRect>{QRect(0, 0, 2000, 2000), QRect(2000, 0, 3000, 1000),
                                         QRect(2000, 1000, 3000, 2000), QRect(0, 2000, 1000, 3000),
                                         QRect(1000, 2000, 2000, 3000), QRect(2000, 2000, 3000, 3000)};
    QTest::newRow("four") << 4
                          << QList<QRect>{QRect(0, 0, 1500, 1500), QRect(1500, 0, 3000, 1500),
                                          QRect(0, 1500, 1500, 3000), QRect(1500, 1500, 3000, 3000)};
    // A count without a grid of its own falls back to one window over the whole screen.
    QTest::newRow("twelve is one window") << 12 << QList<QRect>{QRect(0, 0, 3000, 3000)};
}

void tst_TvWallTaskBlock::ordinaryViewLayouts()
{
    QFETCH(int, windows);
    QFETCH(QList<QRect>, rects);
    Site site;
    site.addView(Ordinary, windows);
    // The sources and the current scene are temporaries of this statement, so the block must not
    // refer back to them once it is built.
    Block b(TvWallTaskBlock::build({item(1, Ordinary)}, site.sources(), *currentScene()));
    QVERIFY(b.built.block);
    const TvWallScene &scene = b.entry(0).scenes[0];
    QCOMPARE(b.entry(0).sceneCount, 1);
    QCOMPARE(scene.format, 20);
    QCOMPARE(scene.windowCount, rects.size());
    for (int w = 0; w < rects.size(); ++w) {
        const TvWallSceneWindow &win = scene.windows[w];
        QCOMPARE(win.id, w + 1);
        // Both sides use QRect merely as four numbers, with the right and bottom edges in the
        // width and height places. Do not read a size from it.
        QCOMPARE(QRect(win.left, win.top, win.right, win.bottom), rects[w]);
    }
}

void tst_TvWallTaskBlock::sourcesOfOrdinaryView()
{
    Site site;
    site.addView(Ordinary, 12);
    site.devices.insert(1, device(1, 2));
    site.devices.insert(2, device(2, 6, QStringLiteral("10.0.0.8")));
    // A rotation list on window 1, a source of window 12 beyond the one laid-out window.
    site.bindings.insert(Ordinary, {bind(1, 1, 3, 15), bind(1, 2, 1, 30), bind(12, 1, 2)});
    Block b(TvWallTaskBlock::build({item(7, Ordinary)}, site.sources(), *currentScene()));
    QVERIFY(b.built.block);
    QCOMPARE(b.entry(0).type, 2);
    QCOMPARE(qint64(b.entry(0).start), qint64(28800)); // packed fields: compare copies
    QCOMPARE(qint64(b.entry(0).stop), qint64(32400));
    const TvWallScene &scene = b.entry(0).scenes[0];
    QCOMPARE(scene.windowCount, 1);
    const TvWallSourceList &first = scene.windows[0].sources;
    QCOMPARE(first.count, 2);
    QCOMPARE(QByteArray(first.sources[0].address), QByteArray("10.0.0.7"));
    QCOMPARE(first.sources[0].port, 8001);
    QCOMPARE(QByteArray(first.sources[0].user), QByteArray("admin"));
    QCOMPARE(QByteArray(first.sources[0].password), QByteArray("secret"));
    // Ordinary views count channels from 1 and the block from 0, so waynum 3 becomes 2.
    QCOMPARE(first.sources[0].channel, 2);
    QCOMPARE(first.sources[0].dwellSeconds, 15);
    QCOMPARE(first.sources[1].channel, 0);
    QCOMPARE(first.sources[1].dwellSeconds, 30);
    QCOMPARE(QByteArray(first.sources[1].address), QByteArray("10.0.0.8"));
    // The source is kept at index 11 although windowCount is 1: sources are placed by window
    // number, whatever the layout shows.
    QCOMPARE(scene.windows[11].sources.count, 1);
    QCOMPARE(scene.windows[11].sources.sources[0].channel, 1);
}

// Maps the manufactory number of a device to the protocol number of its source.
void tst_TvWallTaskBlock::protocolByMaker_data()
{
    QTest::addColumn<int>("maker");
    QTest::addColumn<int>("protocol");
    QTest::newRow("maker 2") << 2 << 1;
    QTest::newRow("onvif") << 6 << 2;
    QTest::newRow("maker 3") << 3 << 0;
}

void tst_TvWallTaskBlock::protocolByMaker()
{
    QFETCH(int, maker);
    QFETCH(int, protocol);
    Site site;
    site.addView(Ordinary, 1);
    site.devices.insert(1, device(1, maker));
    site.bindings.insert(Ordinary, {bind(1, 1, 1)});
    Block b(TvWallTaskBlock::build({item(1, Ordinary)}, site.sources(), *currentScene()));
    QVERIFY(b.built.block);
    QCOMPARE(b.entry(0).scenes[0].windows[0].sources.sources[0].protocol, protocol);
}

void tst_TvWallTaskBlock::wallViewScenesAndChannels()
{
    Site site;
    site.addView(WallView, 4, Wall);
    site.addLayout(2, 2, 4);
    site.addLayout(3, 3, 6);
    site.devices.insert(1, device(1, 2));
    // A TV-wall view keeps channels counted from 0; windows match in every scene.
    site.bindings.insert(WallView, {bind(2, 1, 3, 20, Wall)});
    Block b(TvWallTaskBlock::build({item(2, WallView)}, site.sources({0, 0, 3000, 3000}), *currentScene()));
    QVERIFY(b.built.block);
    // Scenes follow the two layouts in order, and their window counts come from the layouts, not
    // from the view's own 4.
    QCOMPARE(b.entry(0).sceneCount, 2);
    QCOMPARE(b.entry(0).scenes[0].windowCount, 4);
    QCOMPARE(b.entry(0).scenes[1].windowCount, 6);
    const TvWallSceneWindow &big = b.entry(0).scenes[1].windows[0];
    QCOMPARE(QRect(big.left, big.top, big.right, big.bottom), QRect(0, 0, 2000, 2000));
    for (int s = 0; s < 2; ++s) {
        QCOMPARE(b.entry(0).scenes[s].windows[1].sources.count, 1);
        QCOMPARE(b.entry(0).scenes[s].windows[1].sources.sources[0].channel, 3);
    }
}

void tst_TvWallTaskBlock::closingEntryCarriesTheScene()
{
    Site site;
    site.addView(Ordinary, 1);
    const std::unique_ptr<TvWallScene> current = currentScene();
    Block b(TvWallTaskBlock::build({item(1, Ordinary), item(3, Ordinary)}, site.sources(), *current));
    // Two items give two entries, and the closing one is appended last.
    QCOMPARE(b.built.entries, 3);
    const WallTaskEntry &closing = b.entry(2);
    QCOMPARE(closing.type, 0);
    QCOMPARE(qint64(closing.start), qint64(0));
    QCOMPARE(qint64(closing.stop), qint64(0));
    QCOMPARE(closing.sceneCount, 1);
    QVERIFY(std::memcmp(&closing.scenes[0], current.get(), sizeof(TvWallScene)) == 0);
    // Everything past the scene stays zero.
    const auto *tail = reinterpret_cast<const char *>(&closing.scenes[1]);
    // The scene in use is index 0, so the range covers the next seven scenes and the 64 bytes
    // after them.
    QVERIFY(std::all_of(tail, tail + 7 * sizeof(TvWallScene) + 64, [](char c) { return c == 0; }));
}

void tst_TvWallTaskBlock::clearingBlockHasOneEntryWithoutScene()
{
    Block b(TvWallTaskBlock::clearing());
    QCOMPARE(b.built.entries, 1);
    QCOMPARE(b.entry(0).type, 0);
    QCOMPARE(b.entry(0).sceneCount, 0);
}

// Each row goes past one limit and leaves the other values acceptable, so the refusal can have
// only that cause.
void tst_TvWallTaskBlock::limitsAreRefusedNamingTheView_data()
{
    QTest::addColumn<QString>("limit");
    QTest::newRow("nine layouts") << "layouts";
    QTest::newRow("49 sources in a window") << "sources";
    QTest::newRow("scene of 144 windows") << "windows";
    QTest::newRow("address of 128 bytes") << "address";
    QTest::newRow("user of 16 bytes") << "user";
    QTest::newRow("password of 16 bytes") << "password";
}

void tst_TvWallTaskBlock::limitsAreRefusedNamingTheView()
{
    QFETCH(QString, limit);
    Site site;
    site.addView(Ordinary, 1);
    site.addView(WallView, 4, Wall);
    int view = Ordinary;
    site.devices.insert(1, device(1, 2, limit == "address" ? QString(128, 'a') : QStringLiteral("10.0.0.7"),
                                  limit == "user" ? QString(16, 'u') : QStringLiteral("admin"),
                                  limit == "password" ? QString(16, 'p') : QStringLiteral("secret")));
    site.bindings.insert(Ordinary, {bind(1, 1, 1)});
    if (limit == "layouts") {
        view = WallView;
        for (int i = 0; i < 9; ++i)
            site.addLayout(1, 1, 1);
    } else if (limit == "sources") {
        // With the binding inserted above, these 48 make 49 sources in window 1.
        for (int i = 0; i < 48; ++i)
            site.bindings[Ordinary].append(bind(1, 1, 2));
    } else if (limit == "windows") {
        view = WallView;
        site.addLayout(12, 12, 144);
    }
    // In the layouts and windows rows the first item is valid and only the second fails. Still no
    // partial block comes back, and the error must name the second item's view.
    const TvWallTaskBlock::Built built = TvWallTaskBlock::build({item(1, Ordinary), item(2, view)}, site.sources(),
                                                                *currentScene());
    QVERIFY(!built.block);
    QCOMPARE(built.entries, 0);
    QVERIFY2(built.error.contains(QStringLiteral("view %1").arg(view)), qPrintable(built.error));
    // Error text may be shown or logged, so the default password must not appear in it.
    QVERIFY(!built.error.contains(QStringLiteral("secret")));
}

void tst_TvWallTaskBlock::missingViewCoversTheScreen()
{
    Site site;
    // The screen starts away from 0, 0, which shows that the window takes the screen's own left
    // and top and not just its size.
    Block b(TvWallTaskBlock::build({item(1, Missing)}, site.sources({100, 200, 900, 800}), *currentScene()));
    QVERIFY(b.built.block);
    const TvWallScene &scene = b.entry(0).scenes[0];
    QCOMPARE(scene.windowCount, 1);
    QCOMPARE(QRect(scene.windows[0].left, scene.windows[0].top, scene.windows[0].right, scene.windows[0].bottom),
             QRect(100, 200, 900, 800));
    QCOMPARE(scene.windows[0].sources.count, 0);
}

// No test opens a window, so a core application without a display is enough.
QTEST_GUILESS_MAIN(tst_TvWallTaskBlock)
#include "tst_TvWallTaskBlock.moc"

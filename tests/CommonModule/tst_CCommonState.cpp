// Client state kept by the bridge: the current user, helpers, the view,
// binding and preset caches, views running on the monitors and the preview.
#include "BridgeTestSupport.h"

#include "ChannelBindCache.h"
#include "ChannelKey.h"
#include "IPlanViewPanel.h"
#include "IViewStoreSource.h"
#include "MediaFiles.h"
#include "MonitorViews.h"
#include "PlanViewCache.h"
#include "PresetCache.h"
#include "StoreViewSource.h"
#include "ViewEditBindings.h"
#include "ViewWindowBindings.h"
#include "WidgetTools.h"
#include "ZMessageBox.h"

#include <QApplication>
#include <QFont>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <atomic>
#include <thread>

namespace {

// Builds one channel binding for the store. The group number is derived as 40 + window, so window
// 1 gets 41, and a test can recognise the value again in what a window was told to play.
ChannelBindRecord bind(int view, int window, int device, int channel, int playTime = 5,
                       int stream = 0)
{
    ChannelBindRecord b;
    b.planViewId = view;
    b.wndIndex = window;
    b.deviceId = device;
    b.waynum = channel;
    b.playTime = playTime;
    b.frameType = stream;
    b.groupid = 40 + window;
    return b;
}

// The id and planviewId fields get the same number, so a lookup finds the view whichever of the
// two it compares.
PlanViewDBInfo view(int id, const QString &name, int windows, int tvSN = 0)
{
    PlanViewDBInfo v;
    v.id = id;
    v.planviewId = id;
    v.name = name;
    v.wndNum = windows;
    v.tvSN = tvSN;
    return v;
}

// Stands in for the database behind StoreViewSource. Tests fill the public lists directly, and the
// queries hand out copies in list order. That order matters: tests with duplicate ids tell the
// first match from the last. For views() and bindings(), an id of 0 selects every record.
class MemoryStore : public IViewStoreSource
{
public:
    QList<PlanViewDBInfo> allViews;
    QList<ChannelBindRecord> allBindings;
    QList<PresetPointDBInfo> allPresets;
    QList<PlanViewDBInfo> views(int id) override
    {
        QList<PlanViewDBInfo> out;
        for (const auto &v : allViews)
            if (id == 0 || v.planviewId == id)
                out << v;
        return out;
    }
    // Copies the first view with this id. Without a match it returns false and leaves *out as it
    // was.
    bool view(int id, PlanViewDBInfo *out) override
    {
        for (const auto &v : allViews)
            if (v.planviewId == id) {
                *out = v;
                return true;
            }
        return false;
    }
    QList<ChannelBindRecord> bindings(int id) override
    {
        QList<ChannelBindRecord> out;
        for (const auto &b : allBindings)
            if (id == 0 || b.planViewId == id)
                out << b;
        return out;
    }
    QList<PresetPointDBInfo> presets() override { return allPresets; }
};

// Records what the code under test asks of a window instead of playing anything. Tests read the
// counters and lists, and set playing by hand, because no call here ever turns it on.
class FakeWindow : public IPlanViewWindow
{
public:
    int handle = 0;
    QList<ChannelBindRecord> given;
    int starts = 0, stops = 0;
    bool live = false, playing = false;
    int target[4] = {0, 0, 0, 0};  // hwnd, stream, channel, device
    QStringList prepared;

    void setPlanViewBindings(const QList<ChannelBindRecord> &b) override { given = b; }
    void startPlanViewTimer() override { ++starts; }
    void stopPlanView() override { ++stops; }
    int videoHandle() const override { return handle; }
    bool isLivePlaying() const override { return live; }
    bool isPlaying() const override { return playing; }
    // Reports the target of the last preparePlay, or four zeros before the first one, so a caller
    // can learn which channel the window holds.
    void playTarget(int *h, int *s, int *c, int *d) const override
    {
        *h = target[0]; *s = target[1]; *c = target[2]; *d = target[3];
    }
    void preparePlay(int h, int s, int c, int d, int w, int g) override
    {
        // One string holds all six arguments in call order, so a single comparison checks a whole
        // request: "101 0 1 5 1 41" is handle 101, stream 0, channel 1, device 5, window 1, group
        // 41.
        prepared << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(h).arg(s).arg(c).arg(d).arg(w).arg(g);
        target[0] = h; target[1] = s; target[2] = c; target[3] = d;
        // The window counts as live from here on, though not as playing. The two flags stay
        // separate so a test can have a window that was started but shows no picture yet.
        live = true;
    }
};

// Owns its windows and deletes them with itself, so pointers from at() or windowAt() are valid
// only as long as the panel. Windows are numbered from 1, and window i has handle 100 + i, which
// makes handles tell windows apart in recorded requests.
class FakePanel : public IPlanViewPanel
{
public:
    explicit FakePanel(int windows)
    {
        for (int i = 1; i <= windows; ++i) {
            auto *w = new FakeWindow;
            w->handle = 100 + i;
            m_windows.insert(i, w);
        }
    }
    ~FakePanel() override { qDeleteAll(m_windows); }
    // An index the panel does not have gives null, which callers must expect when a view binds
    // more windows than the split shows.
    IPlanViewWindow *windowAt(int index) override { return m_windows.value(index, nullptr); }
    FakeWindow *at(int index) { return m_windows.value(index); }

private:
    QMap<int, FakeWindow *> m_windows;
};

} // namespace

// Most of the state tested here lives in process-wide instances and installed hooks, so every test
// relies on init() and cleanup() to start from an empty session. Slots ending in _data supply the
// rows for the slot of the same name.
class TestCCommonState : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void currentUserLimitsCountBytes_data();
    void currentUserLimitsCountBytes();
    void passwordIsNotKept();
    void rightsFollowOnlyTheSameUser();
    void channelKey();
    void channelKeyNamesOnlyItsOwnChannel_data();
    void channelKeyNamesOnlyItsOwnChannel();
    void mediaFilesAndSkinFiles();
    void elideAndCentre();
    void placedWindowStaysOnItsScreen_data();
    void placedWindowStaysOnItsScreen();
    void besideTheCursorLeavesItClear_data();
    void besideTheCursorLeavesItClear();

    void viewCacheLookups();
    void presetCacheLookups();
    void cachesUnderConcurrentReaders();
    void editingViewBindings();

    void playPlanViewOnAMonitor();
    void bridgeShutdownEndsViewsAndCaches();
    void emptyViewAndBadMonitorsChangeNothing();
    void missingWindowIsSkipped();
    void pauseAndRemoveDevice();
    void previewStepRotatesByDwellTime();

private:
    // Held by pointer so that a test can end the bridge and start another in mid-test, as
    // bridgeShutdownEndsViewsAndCaches() does.
    std::unique_ptr<BridgeUnderTest> m_t;
    MemoryStore m_store;
    QStringList m_boxes;
};

// Qt Test runs this before each test and before each data row, so no row sees the user or the
// caches of the one before.
void TestCCommonState::init()
{
    // Assigning an empty store clears the lists but keeps the object's address, which is the
    // address handed to install(). The store is in place before the bridge is created.
    m_store = MemoryStore();
    StoreViewSource::install(&m_store);
    m_boxes.clear();
    // Answers every message box with Ok and keeps its text. Without the hook a box would wait for
    // a click and stall the run; with it, tests can check which messages appeared.
    ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
        m_boxes << text;
        return int(ZMessageBox::Ok);
    });
    m_t.reset(new BridgeUnderTest);
    // Devices 5 and 6 are the ones the bindings in these tests refer to, so requests for their
    // channels meet a logged-in device.
    m_t->fake->setLoggedIn(5, true);
    m_t->fake->setLoggedIn(6, true);
}

// Ends the bridge first, then withdraws what the tests installed. The panels are local objects of
// single tests, so their addresses must not stay registered for the next one.
void TestCCommonState::cleanup()
{
    m_t.reset();
    // setPanel() counts monitors from 1, as do viewId(), isEmpty(), bindings() and poll().
    // MonitorViews::play() and stop() count from 0, so play(6, 1) runs on the monitor that
    // setPanel(2, ...) equipped.
    for (int m = 1; m <= 4; ++m)
        MonitorViews::setPanel(m, nullptr);
    ViewEditBindings::setPreviewPanel(nullptr);
    StoreViewSource::install(nullptr);
    ZMessageBox::setAnswerHook(nullptr);
}

// The limits are 32 bytes for the name and 64 for the password, measured in UTF-8. The rows sit on
// either side of each limit.
void TestCCommonState::currentUserLimitsCountBytes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("32 ascii") << QString(32, 'a') << "pw" << true;
    QTest::newRow("33 ascii") << QString(33, 'a') << "pw" << false;
    // An empty name is refused, whereas the rows below show that an empty password is accepted.
    QTest::newRow("empty") << QString() << "pw" << false;
    QTest::newRow("10 chinese, 30 bytes") << QString(10, QChar(0x7528)) << "" << true;
    // Each of these characters takes three bytes in UTF-8, so 11 of them make 33 bytes. A check
    // that counted characters would see 11 and let the name through.
    QTest::newRow("11 chinese, 33 bytes") << QString(11, QChar(0x7528)) << "" << false;
    QTest::newRow("64-byte password") << "op" << QString(64, 'p') << true;
    QTest::newRow("22 chinese password, 66 bytes") << "op" << QString(22, QChar(0x5BC6)) << false;
}

void TestCCommonState::currentUserLimitsCountBytes()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    CCommon *c = m_t->bridge;
    // Sets a known user first, so that a refused call can be seen to leave both the old name and
    // the old right 3 in place, with no half-changed state.
    QVERIFY(c->SetCurrentUser("before", "x", 3));
    QCOMPARE(c->SetCurrentUser(name, password, 9), accepted);
    QCOMPARE(c->GetUserName(), accepted ? name : QString("before"));
    QCOMPARE(c->GetUserRight(), accepted ? 9 : 3);
}

void TestCCommonState::passwordIsNotKept()
{
    CCommon *c = m_t->bridge;
    QVERIFY(c->SetCurrentUser(QString::fromUtf8("操作员"), "secret", 1));
    // The password starts out non-empty on purpose: GetUserAccount() has to clear it, and a
    // version that merely left it alone would fail the last check.
    QString name, password = "stale";
    QVERIFY(c->GetUserAccount(&name, &password));
    QCOMPARE(name, QString::fromUtf8("操作员"));
    QVERIFY(password.isEmpty());
}

// UpdateCurrentUserRight() acts only when the name given is the current user's. It replaces the
// right instead of adding bits: 0x20 becomes 0x2000, not 0x2020.
void TestCCommonState::rightsFollowOnlyTheSameUser()
{
    CCommon *c = m_t->bridge;
    c->SetCurrentUser("ann", "", 0x20);
    c->UpdateCurrentUserRight("bob", 0x2000);
    QCOMPARE(c->GetUserRight(), 0x20);
    c->UpdateCurrentUserRight("ann", 0x2000);
    QCOMPARE(c->GetUserRight(), 0x2000);
}

void TestCCommonState::channelKey()
{
    // The key is device * 10000 + channel * 10 + kind: 120000 + 30 + 1. That leaves three digits
    // for the channel and one for the kind.
    QCOMPARE(ChannelKey::MakeChannelKey(12, 3, 1), 120031);
    int d = 0, ch = 0, k = 0;
    ChannelKey::SplitChannelKey(120031, &d, &ch, &k);
    QCOMPARE(d, 12);
    QCOMPARE(ch, 3);
    QCOMPARE(k, 1);
    // 70000 + 9990 + 2 gives 79992, the largest channel that still fits its three digits without
    // carrying into the device.
    ChannelKey::SplitChannelKey(ChannelKey::MakeChannelKey(7, 999, 2), &d, &ch, &k);
    QCOMPARE(ch, 999);
    QCOMPARE(k, 2);
}

// canName() must refuse any combination whose key would also be the key of something else, or
// would not fit an int.
void TestCCommonState::channelKeyNamesOnlyItsOwnChannel_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("named");
    QTest::newRow("channel 999") << 1 << 999 << 1 << true;
    QTest::newRow("alarm input 999") << 7 << 999 << 2 << true;
    // Device 1 channel 1000 and device 2 channel 0 share key 20001.
    QTest::newRow("channel 1000") << 1 << 1000 << 1 << false;
    // 70000 + 12000 + 2 is 82002, which is also device 8, channel 200, kind 2.
    QTest::newRow("alarm input 1200") << 7 << 1200 << 2 << false;
    // A two-digit kind carries into the channel: 10000 + 10 + 10 is 10020, the key of channel 2
    // with kind 0.
    QTest::newRow("kind 10") << 1 << 1 << 10 << false;
    // 300000 * 10000 is 3000000000, above the int limit of 2147483647.
    QTest::newRow("past an int") << 300000 << 1 << 1 << false;
    // 30000 - 10 + 1 is 29991, which already belongs to device 2, channel 999, kind 1.
    QTest::newRow("negative channel") << 3 << -1 << 1 << false;
}

void TestCCommonState::channelKeyNamesOnlyItsOwnChannel()
{
    QFETCH(int, device);
    QFETCH(int, channel);
    QFETCH(int, kind);
    QFETCH(bool, named);
    QCOMPARE(ChannelKey::canName(device, channel, kind), named);
}

// ListMediaFiles() filters by name prefix and by a type, where 2 gives pictures and 1 gives
// recordings. CheckSkinFile() answers 0 for BMP, 1 for JPEG, 2 for PNG and 3 for everything else,
// including an empty or missing path.
void TestCCommonState::mediaFilesAndSkinFiles()
{
    QTemporaryDir dir;
    auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    };
    // The upper-case extension checks that extensions are matched without regard to case.
    write("12_1_a.JPG", "\xFF\xD8\xFF\xE0");
    write("12_1_b.png", QByteArray("\x89PNG\r\n\x1A\n", 8) + "rest");
    write("12_1_c.dav", "x");
    write("13_1_d.jpg", "x");
    write("12_1_e.bmp", "BM....");
    write("notes.txt", "hello");
    // A directory and a link, both with a picture's name and the right prefix. Neither may be
    // listed, since only regular files count.
    QDir(dir.path()).mkdir("12_1_f.jpg");
    QFile::link(dir.filePath("12_1_a.JPG"), dir.filePath("12_1_link.jpg"));
    QStringList pictures = MediaFiles::ListMediaFiles(dir.path(), "12_", 2);
    // Sorted because the test does not depend on the order in which the files are listed.
    pictures.sort();
    QCOMPARE(pictures, QStringList({dir.filePath("12_1_a.JPG"), dir.filePath("12_1_b.png"),
                                    dir.filePath("12_1_e.bmp")}));
    QCOMPARE(MediaFiles::ListMediaFiles(dir.path(), "12_", 1), QStringList({dir.filePath("12_1_c.dav")}));
    QVERIFY(MediaFiles::ListMediaFiles(dir.filePath("missing"), "", 2).isEmpty());

    QCOMPARE(MediaFiles::CheckSkinFile(dir.filePath("12_1_e.bmp")), 0);
    QCOMPARE(MediaFiles::CheckSkinFile(dir.filePath("12_1_a.JPG")), 1);
    QCOMPARE(MediaFiles::CheckSkinFile(dir.filePath("12_1_b.png")), 2);
    QCOMPARE(MediaFiles::CheckSkinFile(dir.filePath("notes.txt")), 3);
    QCOMPARE(MediaFiles::CheckSkinFile(QString()), 3);
    QCOMPARE(MediaFiles::CheckSkinFile(dir.filePath("missing.png")), 3);
}

// Text that fits comes back unchanged, and text that does not is cut until it measures no more
// than the width, ellipsis included. The null call to MoveToScreenCentre() only has to return.
void TestCCommonState::elideAndCentre()
{
    QFont font;
    const QString text = "A rather long channel name";
    QCOMPARE(WidgetTools::ElideText(font, text, 10000), text);
    const QString cut = WidgetTools::ElideText(font, text, 40);
    QVERIFY(cut != text);
    QVERIFY(QFontMetrics(font).horizontalAdvance(cut) <= 40);
    QWidget w;
    w.resize(200, 100);
    WidgetTools::MoveToScreenCentre(&w);
    WidgetTools::MoveToScreenCentre(nullptr);
    QScreen *s = QGuiApplication::primaryScreen();
    QVERIFY(s->geometry().contains(w.frameGeometry().center()));
}

// The expected position is the host's centre minus half the dialog, then moved onto the screen. In
// the first row that is 100 + (600 - 200) / 2 = 300 and 50 + (400 - 100) / 2 = 200, which needs no
// move.
void TestCCommonState::placedWindowStaysOnItsScreen_data()
{
    QTest::addColumn<QRect>("host");
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("placed");
    // The offscreen screen: 800 x 600 at 0, 0.
    QTest::newRow("fits: centred over its host") << QRect(100, 50, 600, 400) << false << QSize(200, 100) << QPoint(300, 200);
    // Centring gives x = -500 + 200 = -300, which is raised to 0. Only the axis that leaves the
    // screen is corrected, so y stays at 250.
    QTest::newRow("host past the left edge") << QRect(-500, 100, 600, 400) << false << QSize(200, 100) << QPoint(0, 250);
    // Centring gives x = 800, just past the screen, so x becomes 800 - 200 = 600.
    QTest::newRow("host past the right edge") << QRect(600, 100, 600, 400) << false << QSize(200, 100) << QPoint(600, 250);
    QTest::newRow("host past the top") << QRect(100, -300, 600, 400) << false << QSize(200, 100) << QPoint(300, 0);
    QTest::newRow("host past the bottom") << QRect(100, 400, 600, 400) << false << QSize(200, 100) << QPoint(300, 500);
    // Its title, then as much of the rest as fits.
    QTest::newRow("larger than the screen: its top-left corner on it")
        << QRect(300, 250, 600, 400) << false << QSize(1000, 700) << QPoint(0, 0);
    QTest::newRow("minimised host past the right edge: where it would be")
        << QRect(600, 100, 600, 400) << true << QSize(200, 100) << QPoint(600, 250);
}

// A window placed over its host stays wholly on the host's screen, over the
// host as far as that allows; centred over a host dragged past an edge, it
// went off the screen with it.
void TestCCommonState::placedWindowStaysOnItsScreen()
{
    QFETCH(QRect, host);
    QFETCH(bool, minimised);
    QFETCH(QSize, size);
    QFETCH(QPoint, placed);
    // Every expected position assumes this screen. On another platform plugin or screen size the
    // test stops here, before reporting misleading positions.
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 600));
    // Without a frame, pos() and the geometry agree, so no window decoration shifts the numbers.
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(host);
    if (minimised)
        window.showMinimized();
    else
        window.show();
    QWidget dialog(nullptr, Qt::FramelessWindowHint);
    dialog.resize(size);
    WidgetTools::CentreOver(&dialog, &window);
    QCOMPARE(dialog.pos(), placed);
}

// The sign of the gap chooses the preferred side on each axis, and its size is kept when the
// window has to change sides.
void TestCCommonState::besideTheCursorLeavesItClear_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QPoint>("gap");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("placed");
    // A 1600 x 1000 screen whose bottom 40 pixels a desktop panel keeps.
    const QRect area(0, 0, 1600, 960);
    const QSize size(200, 100);
    const QPoint gap(10, 5);
    QTest::newRow("room everywhere: at the cursor + gap")
        << size << QPoint(400, 300) << gap << area << QPoint(410, 305);
    // 1500 + 10 + 200 passes 1600, so x moves in to 1400. That spans the cursor's column, but the
    // window starts at 305, below the cursor at 300, so one clear axis is enough.
    QTest::newRow("near the right edge: moved in, below the cursor")
        << size << QPoint(1500, 300) << gap << area << QPoint(1400, 305);
    // With no vertical gap, moving in would cover the cursor. The window goes to the other side
    // instead: 1500 - 12 - 200 = 1288.
    QTest::newRow("level with the cursor, near the right edge: left of it")
        << size << QPoint(1500, 300) << QPoint(12, 0) << area << QPoint(1288, 300);
    // Moved up to fit, it still stands right of the cursor.
    QTest::newRow("near the panel: moved up, right of the cursor")
        << size << QPoint(400, 880) << gap << area << QPoint(410, 860);
    // Neither axis has room here, and moving in on both would cover the cursor, so both change
    // sides: 1590 - 10 - 200 = 1380 and 955 - 5 - 100 = 850.
    QTest::newRow("near the bottom-right corner: left of and above it")
        << size << QPoint(1590, 955) << gap << area << QPoint(1380, 850);
    QTest::newRow("level with the cursor, near the bottom: moved up, right of it")
        << size << QPoint(400, 900) << QPoint(12, 0) << area << QPoint(412, 860);
    // Moved in on the axis without room, beside the cursor on the other.
    QTest::newRow("too wide for either side: moved in, below the cursor")
        << QSize(1000, 100) << QPoint(800, 300) << gap << area << QPoint(600, 305);
    // Its top-left corner on the area, as every placing keeps it.
    QTest::newRow("taller than the area: its top on it, right of the cursor")
        << QSize(200, 1200) << QPoint(400, 300) << gap << area << QPoint(410, 0);
    // The window ends 20 pixels left of the cursor: 500 - 20 - 288 = 192.
    QTest::newRow("a negative gap: left of the cursor, level with it")
        << QSize(288, 220) << QPoint(500, 300) << QPoint(-20, 0) << area << QPoint(192, 300);
    // 100 - 20 - 288 is negative, so the window goes right of the cursor with the same distance:
    // 100 + 20 = 120.
    QTest::newRow("a negative gap near the left edge: right of the cursor")
        << QSize(288, 220) << QPoint(100, 300) << QPoint(-20, 0) << area << QPoint(120, 300);
    // The area starts at x = 1600, so the edges must be taken from the area and not from 0: its
    // right edge is at 2880, and the window moves to 2870 - 10 - 200 = 2660.
    QTest::newRow("a second screen's corner")
        << size << QPoint(2870, 1020) << gap << QRect(1600, 0, 1280, 1024) << QPoint(2660, 915);
}

// A window placed at the cursor never covers it: one without room near the
// right or bottom edge goes to the cursor's other side (moved in just far
// enough to fit, it stood under the pointer). It stays wholly on the area,
// or with its top-left corner on it when larger.
void TestCCommonState::besideTheCursorLeavesItClear()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, cursor);
    QFETCH(QPoint, gap);
    QFETCH(QRect, area);
    QFETCH(QPoint, placed);
    // BesideCursor() returns only the top-left corner; the size is added back to get the rectangle
    // that the checks need.
    const QRect frame(WidgetTools::BesideCursor(size, cursor, gap, area), size);
    const QString where = QStringLiteral("at %1, %2, %3 x %4").arg(frame.x()).arg(frame.y()).arg(frame.width())
                              .arg(frame.height());
    QVERIFY2(!frame.contains(cursor), qPrintable(where));
    if (size.width() <= area.width() && size.height() <= area.height())
        QVERIFY2(area.contains(frame), qPrintable(where));
    else
        QVERIFY2(area.contains(frame.topLeft()), qPrintable(where));
    QCOMPARE(frame.topLeft(), placed);
}

void TestCCommonState::viewCacheLookups()
{
    QCOMPARE(PlanViewCache::instance()->maxId(), 0);
    // Id 3 appears twice, with different names and window counts, to pin down which of the
    // duplicates each lookup uses. The two spellings of "lobby" show that names are compared with
    // regard to case.
    m_store.allViews = {view(3, "Lobby", 4), view(8, "lobby", 9), view(3, "Lobby copy", 16)};
    QVERIFY(PlanViewCache::instance()->load());
    QCOMPARE(PlanViewCache::instance()->maxId(), 8);
    PlanViewDBInfo out;
    QVERIFY(PlanViewCache::instance()->findByName("lobby", &out));
    QCOMPARE(out.planviewId, 8);
    QVERIFY(!PlanViewCache::instance()->findByName("LOBBY", &out));
    PlanViewCache::instance()->get(3, &out);
    QCOMPARE(out.name, QString("Lobby copy"));  // the last match
    QCOMPARE(PlanViewCache::instance()->split(3), 4);         // the first match
    QCOMPARE(PlanViewCache::instance()->split(99), -1);
    QCOMPARE(PlanViewCache::instance()->name(99), QString());
    QVERIFY(PlanViewCache::instance()->hasWindowCount(9));
    QVERIFY(!PlanViewCache::instance()->hasWindowCount(25));
    PlanViewCache::instance()->update(8, view(8, "Hall", 25));
    QCOMPARE(PlanViewCache::instance()->name(8), QString("Hall"));
    // Removes every view with the id: both copies of 3 go, and only view 8 remains.
    PlanViewCache::instance()->remove(3);
    QList<PlanViewDBInfo> all;
    PlanViewCache::instance()->all(&all);
    QCOMPARE(all.size(), 1);
    PlanViewCache::instance()->add(view(10, "New", 1));
    QCOMPARE(PlanViewCache::instance()->maxId(), 10);

    m_store.allBindings = {bind(8, 1, 5, 1), bind(8, 2, 5, 2), bind(10, 1, 6, 1)};
    // The store holds a pause flag that load() must not take over into the cache.
    m_store.allBindings[0].hold = 1;
    QVERIFY(ChannelBindCache::instance()->load());
    QList<ChannelBindRecord> b;
    ChannelBindCache::instance()->ofView(8, &b);
    QCOMPARE(b.size(), 2);
    QCOMPARE(b[0].hold, 0);  // run-time values start at 0
}

void TestCCommonState::presetCacheLookups()
{
    QCOMPARE(PresetCache::instance()->maxId(), 0);
    auto preset = [](int id, const QString &name, int dev, int ch) {
        PresetPointDBInfo p;
        p.presetPointId = id;
        p.name = name;
        p.myDevice = dev;
        p.waynum = ch;
        return p;
    };
    // Preset 1 exists on two devices. get() returns the last match, so "Gate2" wins over "Gate".
    m_store.allPresets = {preset(1, "Gate", 5, 1), preset(2, "Door", 5, 1), preset(1, "Gate2", 6, 2)};
    QVERIFY(PresetCache::instance()->load());
    QCOMPARE(PresetCache::instance()->maxId(), 2);
    PresetPointDBInfo out;
    PresetCache::instance()->get(&out, 1);
    QCOMPARE(out.name, QString("Gate2"));
    out.name = "untouched";
    // An unknown id leaves the caller's record untouched, so callers cannot tell a miss from a hit
    // by the call alone.
    PresetCache::instance()->get(&out, 9);
    QCOMPARE(out.name, QString("untouched"));
    QList<PresetPointDBInfo> list;
    PresetCache::instance()->ofChannel(&list, 5, 1);
    QCOMPARE(list.size(), 2);
    QVERIFY(PresetCache::instance()->nameExists("Door", 2));
    QVERIFY(!PresetCache::instance()->nameExists("door", 2));
    // Unlike PlanViewCache::remove(), this takes out a single entry, and the duplicate on device 6
    // can still be found.
    PresetCache::instance()->remove(1);  // only the first
    PresetCache::instance()->get(&out, 1);
    QCOMPARE(out.name, QString("Gate2"));
    PresetCache::instance()->add(preset(7, "Roof", 6, 1));
    QCOMPARE(PresetCache::instance()->maxId(), 7);
}

// Three threads read while this one keeps reloading, adding and removing. The readers only count
// bad results, and the count is compared after they have ended.
void TestCCommonState::cachesUnderConcurrentReaders()
{
    for (int i = 1; i <= 50; ++i) {
        m_store.allViews << view(i, QString("v%1").arg(i), 4);
        m_store.allBindings << bind(i, 1, 5, 1);
    }
    PlanViewCache::instance()->load();
    ChannelBindCache::instance()->load();
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r)
        readers.emplace_back([&] {
            while (!stop) {
                const int max = PlanViewCache::instance()->maxId();
                // A reader may meet an empty cache (0), the 50 loaded views, or those plus the
                // added view 60. Any other maximum would mean a half-filled list was visible.
                if (max != 0 && max != 50 && max != 60)
                    ++bad;
                QList<ChannelBindRecord> b;
                ChannelBindCache::instance()->ofView(7, &b);
                // View 7 has one binding, so two would mean that a reload was seen mixed with the
                // list it replaces.
                if (b.size() > 1)
                    ++bad;
                PlanViewDBInfo v;
                PlanViewCache::instance()->findByName("v7", &v);
            }
        });
    for (int k = 0; k < 200; ++k) {
        PlanViewCache::instance()->load();
        ChannelBindCache::instance()->load();
        PlanViewCache::instance()->add(view(60, "x", 1));
        PlanViewCache::instance()->remove(60);
    }
    // The readers use stop and bad by reference, so they must be joined before these go out of
    // scope. No check that can return early may stand between starting and joining them, because
    // destroying a running std::thread ends the program.
    stop = true;
    for (auto &t : readers)
        t.join();
    QCOMPARE(bad.load(), 0);
}

// Follows one edit from load to clear. Bindings are grouped by window in store order, and the
// changes stay in ViewEditBindings: at the end the store still gives both original bindings of
// window 2.
void TestCCommonState::editingViewBindings()
{
    m_store.allViews = {view(4, "Wall", 4, 2)};
    m_store.allBindings = {bind(4, 2, 5, 3), bind(4, 1, 5, 1), bind(4, 2, 6, 1)};
    ViewEditBindings::instance()->clear();
    ViewEditBindings::instance()->load(4, 1);
    QCOMPARE(ViewEditBindings::instance()->viewId(), 4);
    ViewWindowBindings map = ViewEditBindings::instance()->bindings();
    QCOMPARE(map.keys(), QList<int>({1, 2}));
    QCOMPARE(map[2].size(), 2);
    QCOMPARE(map[2][0].waynum, 4);  // a TV-wall view counts from one more
    // Stream and dwell time apply to every binding of the window, so the second entry is the one
    // checked, and window 1 keeps its 5.
    ViewEditBindings::instance()->setStream(2, 1);
    ViewEditBindings::instance()->setPlayTime(2, 30);
    map = ViewEditBindings::instance()->bindings();
    QCOMPARE(map[2][1].frameType, 1);
    QCOMPARE(map[2][1].playTime, 30);
    QCOMPARE(map[1][0].playTime, 5);
    ViewEditBindings::instance()->removeDevice(6);
    QCOMPARE(ViewEditBindings::instance()->bindings()[2].size(), 1);
    // Window 0 stands for all windows. Their lists are emptied, but the keys 1 and 2 stay in the
    // map.
    ViewEditBindings::instance()->removeWindow(0);
    map = ViewEditBindings::instance()->bindings();
    QCOMPARE(map.keys(), QList<int>({1, 2}));
    QVERIFY(map[1].isEmpty() && map[2].isEmpty());
    ViewEditBindings::instance()->add(3, bind(4, 3, 5, 1));
    QCOMPARE(ViewEditBindings::instance()->bindings()[3].size(), 1);
    ViewEditBindings::instance()->clear();
    QCOMPARE(ViewEditBindings::instance()->viewId(), -1);
    QCOMPARE(ViewEditBindings::instance()->view().wndNum, 4);
    QCOMPARE(ViewEditBindings::instance()->view().tvSN, 2);  // kept
    ViewWindowBindings loaded;
    // Reads the view as stored, so channel 3 comes back as 3, without the extra one that the
    // editor adds for a TV-wall view.
    QVERIFY(ChannelBindCache::readView(4, &loaded));
    QCOMPARE(loaded[2].size(), 2);
    QCOMPARE(loaded[2][0].waynum, 3);
}

// Playing hands each bound window its complete list of bindings and starts its timer once. Window
// 2 gets two bindings but one start, and window 3, which has none, is left alone.
void TestCCommonState::playPlanViewOnAMonitor()
{
    FakePanel panel(4);
    MonitorViews::setPanel(2, &panel);
    m_store.allViews = {view(6, "Six", 4)};
    m_store.allBindings = {bind(6, 2, 5, 1), bind(6, 1, 5, 2), bind(6, 2, 6, 3)};
    MonitorViews::instance()->poll(2, true);  // no view yet
    QCOMPARE(panel.at(1)->starts, 0);
    MonitorViews::instance()->play(6, 1);
    QCOMPARE(MonitorViews::instance()->viewId(2), 6);
    QVERIFY(!MonitorViews::instance()->isEmpty(2));
    QVERIFY(MonitorViews::instance()->isEmpty(1));
    QCOMPARE(panel.at(1)->starts, 1);
    QCOMPARE(panel.at(2)->given.size(), 2);
    QCOMPARE(panel.at(3)->starts, 0);
    MonitorViews::instance()->stop(6, 1);
    QCOMPARE(panel.at(2)->stops, 1);
    QCOMPARE(MonitorViews::instance()->viewId(2), -1);
    QVERIFY(MonitorViews::instance()->isEmpty(2));
}

// A session's cached views, bindings and presets, the view in edit and the
// monitors' running views end with the bridge: the next session starts empty.
void TestCCommonState::bridgeShutdownEndsViewsAndCaches()
{
    m_store.allViews = {view(6, "Six", 4)};
    m_store.allBindings = {bind(6, 1, 5, 1)};
    PresetPointDBInfo preset;
    preset.presetPointId = 3;
    m_store.allPresets = {preset};
    QVERIFY(PlanViewCache::instance()->load());
    QVERIFY(ChannelBindCache::instance()->load());
    QVERIFY(PresetCache::instance()->load());
    ViewEditBindings::instance()->load(6, 1);
    MonitorViews::instance()->play(6, 0);
    QCOMPARE(MonitorViews::instance()->viewId(1), 6);

    // Two steps, because reset(new ...) alone would create the second bridge before ending the
    // first, and the first one's shutdown would then run into the new session.
    m_t.reset();
    m_t.reset(new BridgeUnderTest);
    // The store still holds its view, binding and preset, so empty answers from here on show that
    // the caches themselves were cleared.
    QCOMPARE(PlanViewCache::instance()->maxId(), 0);
    QList<ChannelBindRecord> bindings;
    ChannelBindCache::instance()->ofView(6, &bindings);
    QVERIFY(bindings.isEmpty());
    QCOMPARE(PresetCache::instance()->maxId(), 0);
    QCOMPARE(ViewEditBindings::instance()->viewId(), -1);
    QVERIFY(ViewEditBindings::instance()->bindings().isEmpty());
    QCOMPARE(MonitorViews::instance()->viewId(1), -1);
}

void TestCCommonState::emptyViewAndBadMonitorsChangeNothing()
{
    m_store.allViews = {view(6, "Six", 4), view(7, "Empty", 4)};
    m_store.allBindings = {bind(6, 1, 5, 1)};
    // play() takes monitors 0 to 3. Numbers on either side are ignored without a message.
    MonitorViews::instance()->play(6, 4);
    MonitorViews::instance()->play(6, -1);
    QVERIFY(m_boxes.isEmpty());
    MonitorViews::instance()->play(6, 0);
    // A view without bindings brings up one message and does not replace the view already running
    // on that monitor.
    MonitorViews::instance()->play(7, 0);
    QCOMPARE(m_boxes, QStringList({"View Plan is empty!"}));
    QCOMPARE(MonitorViews::instance()->viewId(1), 6);
    QCOMPARE(MonitorViews::instance()->bindings(1)[1].size(), 1);
    MonitorViews::instance()->stop(0, 4);
    // The return value is 0 for a monitor that does not exist, the same as for a successful call
    // in pauseAndRemoveDevice(), so it does not report the failure.
    QCOMPARE(MonitorViews::instance()->setWindowPolling(5, 1, 1), 0);
    QVERIFY(MonitorViews::instance()->isEmpty(0));
    QVERIFY(MonitorViews::instance()->isEmpty(5));
}

void TestCCommonState::missingWindowIsSkipped()
{
    FakePanel panel(1);  // a split with one window
    MonitorViews::setPanel(3, &panel);
    m_store.allViews = {view(6, "Six", 4)};
    // Window 4 is bound but the panel has only window 1. The missing window must not keep window 1
    // from starting, nor upset the stop that follows.
    m_store.allBindings = {bind(6, 1, 5, 1), bind(6, 4, 5, 2)};
    MonitorViews::instance()->play(6, 2);
    QCOMPARE(panel.at(1)->starts, 1);
    MonitorViews::instance()->stop(6, 2);
    // No panel installed at all: nothing to drive, nothing breaks.
    MonitorViews::instance()->play(6, 3);
    QCOMPARE(MonitorViews::instance()->viewId(4), 6);
}

void TestCCommonState::pauseAndRemoveDevice()
{
    m_store.allViews = {view(6, "Six", 4)};
    m_store.allBindings = {bind(6, 5, 5, 1), bind(6, 5, 6, 1), bind(6, 4, 5, 2), bind(6, 5, 5, 3)};
    MonitorViews::instance()->play(6, 1);
    // Sets hold on all three bindings of window 5, whatever their device, and leaves window 4
    // running.
    QCOMPARE(MonitorViews::instance()->setWindowPolling(2, 5, 1), 0);
    ViewWindowBindings map = MonitorViews::instance()->bindings(2);
    for (const ChannelBindRecord &b : map[5])
        QCOMPARE(b.hold, 1);
    QCOMPARE(map[4][0].hold, 0);
    // Puts a binding of device 5 into the view being edited as well, because
    // MonitorViews::removeDevice() must reach that view besides the running ones.
    ViewEditBindings::instance()->add(1, bind(9, 1, 5, 1));
    MonitorViews::instance()->removeDevice(5);
    map = MonitorViews::instance()->bindings(2);
    QCOMPARE(map[5].size(), 1);
    QCOMPARE(map[5][0].deviceId, 6);
    // operator[] also gives an empty list for a missing key, so this holds whether the window's
    // entry is kept or dropped.
    QVERIFY(map[4].isEmpty());
    QVERIFY(ViewEditBindings::instance()->bindings()[1].isEmpty());
}

// Each step moves a window to its next binding once its dwell time is over. The test drives the
// clock by hand, in the same unit as playTime, and calls the steps itself, so nothing depends on
// real time.
void TestCCommonState::previewStepRotatesByDwellTime()
{
    CCommon *c = m_t->bridge;
    qint64 now = 10000;
    c->SetNoticeClock([&] { return now; });
    FakePanel panel(3);
    ViewEditBindings::setPreviewPanel(&panel);
    m_store.allViews = {view(6, "Six", 4)};
    m_store.allBindings = {bind(6, 1, 5, 1, 20), bind(6, 1, 6, 2, 20), bind(6, 2, 5, 3, 5),
                           bind(6, 3, 5, 4, 5)};
    // ViewEditBindings::load() keeps this stored flag, whereas ChannelBindCache::load() resets it
    // to 0. That is why window 3 is never prepared below.
    m_store.allBindings[3].hold = 1;  // window 3 is paused
    ViewEditBindings::instance()->previewStep();  // no editing view: nothing
    QVERIFY(panel.at(1)->prepared.isEmpty());
    ViewEditBindings::instance()->load(6, 1);

    ViewEditBindings::instance()->previewStep();
    QCOMPARE(panel.at(1)->prepared, QStringList({"101 0 1 5 1 41"}));
    QCOMPARE(panel.at(2)->prepared.size(), 1);
    QVERIFY(panel.at(3)->prepared.isEmpty());
    QCOMPARE(m_t->fake->requestsWithCode(LogicCode::StartRealPlay).size(), 2);

    now += 19;  // within the dwell of window 1
    ViewEditBindings::instance()->previewStep();
    QCOMPARE(panel.at(1)->prepared.size(), 1);
    // The clock is now 20 past the first step, exactly the dwell of window 1, which is enough to
    // switch. Window 2, with a dwell of 5 and nothing playing, had its turn again at 19, which
    // accounts for the second stop request.
    now += 1;
    ViewEditBindings::instance()->previewStep();
    QCOMPARE(panel.at(1)->prepared.size(), 2);
    QCOMPARE(panel.at(1)->prepared.last(), QString("101 0 2 6 1 41"));
    QCOMPARE(m_t->fake->requestsWithCode(LogicCode::StopRealPlay).size(), 2);  // windows 1 and 2 stopped first

    // Window 2 shows its only binding and plays: not restarted, list moved on.
    FakeWindow *w2 = panel.at(2);
    // A window that already plays its only binding must not be interrupted, even when its dwell is
    // long over.
    w2->playing = true;
    m_t->fake->setChannelState(5, 2, 0, 1, 0, 0, 0);
    const int before = m_t->fake->requestsWithCode(LogicCode::StartRealPlay).size();
    now += 100;
    // Empties the request log so that the count below covers this step alone.
    m_t->fake->clearRequests();
    ViewEditBindings::instance()->previewStep();
    QCOMPARE(w2->prepared.size(), 3 - 1);  // unchanged since the last switch
    const QList<FakeLogicMdl::Request> starts = m_t->fake->requestsWithCode(LogicCode::StartRealPlay);
    QCOMPARE(starts.size(), 1);  // only window 1 switched
    // Window 1 has gone through both its bindings and wraps round to the first, on device 5.
    // Window 2 uses device 5 too, but its unchanged list above rules it out.
    QCOMPARE(QByteArray(starts[0].msg.text1), QByteArray("5"));
    Q_UNUSED(before);
    // A step without a panel must simply do nothing, even with a view still loaded for editing.
    // Clearing it here also drops the pointer before the local panel is destroyed.
    ViewEditBindings::setPreviewPanel(nullptr);
    ViewEditBindings::instance()->previewStep();
}

// Supplies main() with an application object, which the widget, font and screen tests need. The
// .moc include after it is required because the Q_OBJECT class is defined in a source file and not
// in a header.
QTEST_MAIN(TestCCommonState)
#include "tst_CCommonState.moc"

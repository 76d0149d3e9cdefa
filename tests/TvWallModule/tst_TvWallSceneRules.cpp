/*
 * Checks the rules that split and edit scenes, turn view bindings into scenes or polling data and
 * back, and compare stored screens with the master's matrix. Inputs are built in memory by small
 * helpers, and device() is handed to the rules as their lookup from device id to address and
 * login. View bindings number windows from 1, while scenes and polling data number them from 0, so
 * many expected values differ by one from their inputs. Each case creates its own zero-filled
 * records, so none depends on another.
 */
#include "TvWallSceneRules.h"
#include "TvWallStructureCheck.h"

#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// Pairs with the raw ::operator new in zeroed(): no constructor ran, so only the storage is
// released and no destructor is called.
struct SceneDeleter
{
    void operator()(void *p) const { ::operator delete(p); }
};
// Gives a heap record with all bytes zero, so counts start at 0 and strings are empty. Suits only
// plain types for which all-zero bytes are a valid state.
template <typename T>
std::unique_ptr<T, SceneDeleter> zeroed()
{
    void *p = ::operator new(sizeof(T));
    std::memset(p, 0, sizeof(T));
    return std::unique_ptr<T, SceneDeleter>(static_cast<T *>(p));
}

// Appends at the current count and then raises it, so the window must have been zeroed and have
// room left. strncpy may fill all but the last byte of the address, and that byte is still zero
// and ends the string.
void addSceneSource(TvWallSceneWindow &w, const char *address, int channel)
{
    TvWallSceneSource &s = w.sources.sources[w.sources.count++];
    std::strncpy(s.address, address, sizeof s.address - 1);
    s.port = 8000;
    s.channel = channel;
    s.dwellSeconds = 20;
}

// Window and channel count from 1 here. tvSN also matters to the polling rules: with 0 they take
// one off the channel, as viewPollingChannels shows.
ChannelBindDBInfo binding(int window, int device, int channel, int tvSN = 0)
{
    ChannelBindDBInfo b;
    b.wndIndex = window;
    b.deviceId = device;
    b.waynum = channel;
    b.playTime = 15;
    b.tvSN = tvSN;
    return b;
}

// The id is also the last part of the address, so a test can tell from an address which device was
// looked up.
DeviceDBInfo device(int id)
{
    DeviceDBInfo d;
    d.deviceId = id;
    d.ip = QStringLiteral("10.0.0.%1").arg(id);
    d.port = 8000;
    d.user = QStringLiteral("admin");
    d.passwd = QStringLiteral("pw");
    return d;
}

} // namespace

class tst_TvWallSceneRules : public QObject
{
    Q_OBJECT
private slots:
    void splitKeepsSourcesAndFreeWindow();
    void splitKeepsFreeWindowsOnlyWhileThereIsRoom();
    void splitRefusesImpossibleSplits();
    void closingAFreeWindowMovesTheLaterOnesUp();
    void appendingStopsWhenFull();
    void viewPolling_data();
    void viewPolling();
    void viewPollingChannels();
    void restoringKeptWindows();
    void viewDroppedOnAMasterScreen();
    void viewDroppedOnADirectDecoderPollsWindowsUpTo32();
    void savingWindowsAsViewBindings();
    void structureCheck_data();
    void structureCheck();
};

void tst_TvWallSceneRules::splitKeepsSourcesAndFreeWindow()
{
    auto old = zeroed<TvWallScene>();
    // Each window's channel equals its index, so the checks after the split can tell whether a
    // source stayed with its window.
    for (int i = 0; i < 4; ++i) {
        old->windows[i].id = i;
        addSceneSource(old->windows[i], "10.0.0.1", i);
    }
    old->windows[4].id = 1024;
    old->windows[4].freeWindow = 1;
    addSceneSource(old->windows[4], "10.0.0.2", 7);
    old->windowCount = 5;
    auto out = zeroed<TvWallScene>();
    // The screen is given by its edges; divided 3 x 3 it yields cells 300 wide and 200 high.
    TvWallSceneRules::Screen screen{0, 0, 900, 600};
    QVERIFY(TvWallSceneRules::splitScene(*old, screen, 3, 3, *out));
    // Nine grid windows plus the one free window, which follows the grid at index 9 and keeps both
    // its id and its source.
    QCOMPARE(out->windowCount, 10);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(out->windows[i].sources.sources[0].channel, i);
    for (int i = 4; i < 9; ++i)
        QCOMPARE(out->windows[i].sources.count, 0);
    // Window 4 is row 1, column 1.
    QCOMPARE(out->windows[4].left, 300);
    QCOMPARE(out->windows[4].top, 200);
    QCOMPARE(out->windows[4].right, 600);
    QCOMPARE(out->windows[4].bottom, 400);
    QCOMPARE(out->windows[9].id, 1024);
    QCOMPARE(out->windows[9].sources.sources[0].channel, 7);
}

void tst_TvWallSceneRules::splitKeepsFreeWindowsOnlyWhileThereIsRoom()
{
    auto old = zeroed<TvWallScene>();
    // The freeWindow flag stays 0 here, so the windows count as free by their ids from 1024 up.
    for (int i = 0; i < TvWallScene::MaxWindows; ++i)
        old->windows[i].id = 1024 + i;
    old->windowCount = 5000; // a count beyond the array, as a bad answer may carry
    auto out = zeroed<TvWallScene>();
    QVERIFY(TvWallSceneRules::splitScene(*old, {0, 0, 800, 800}, 8, 8, *out));
    QCOMPARE(out->windowCount, int(TvWallScene::MaxWindows));
    // The 8 x 8 grid takes indexes 0 to 63 and the free windows follow in their old order, so
    // index 127 holds 1024 + 63 = 1087.
    QCOMPARE(out->windows[64].id, 1024);
    QCOMPARE(out->windows[127].id, 1024 + 63);
}

void tst_TvWallSceneRules::splitRefusesImpossibleSplits()
{
    auto old = zeroed<TvWallScene>();
    auto out = zeroed<TvWallScene>();
    // No rows, then 12 x 12 = 144 windows: both are refused, and the output scene keeps its count
    // of 0.
    QVERIFY(!TvWallSceneRules::splitScene(*old, {}, 0, 3, *out));
    QVERIFY(!TvWallSceneRules::splitScene(*old, {}, 12, 12, *out));
    QCOMPARE(out->windowCount, 0);
}

void tst_TvWallSceneRules::closingAFreeWindowMovesTheLaterOnesUp()
{
    auto scene = zeroed<TvWallScene>();
    const int ids[] = {0, 1, 1024, 1025, 1026};
    for (int id : ids) {
        TvWallSceneWindow w{};
        w.id = id;
        QVERIFY(TvWallSceneRules::appendWindow(*scene, w));
    }
    // Removal is by id, not by index. The window behind the gap moves from index 4 to 3, and the
    // slot it leaves is cleared, so no stale copy remains past the new count.
    QVERIFY(TvWallSceneRules::removeWindow(*scene, 1025));
    QCOMPARE(scene->windowCount, 4);
    QCOMPARE(scene->windows[2].id, 1024);
    QCOMPARE(scene->windows[3].id, 1026);
    QCOMPARE(scene->windows[4].id, 0);
    // An id that is no longer there gives false and leaves the scene as it was.
    QVERIFY(!TvWallSceneRules::removeWindow(*scene, 1025));
    QCOMPARE(scene->windowCount, 4);
}

void tst_TvWallSceneRules::appendingStopsWhenFull()
{
    auto scene = zeroed<TvWallScene>();
    // Only the count is set and the windows stay empty, so the refusal must come from the count
    // alone.
    scene->windowCount = TvWallScene::MaxWindows;
    TvWallSceneWindow w{};
    w.id = 1024;
    QVERIFY(!TvWallSceneRules::appendWindow(*scene, w));
    QCOMPARE(scene->windowCount, int(TvWallScene::MaxWindows));
}

using Counts = QVector<int>;

void tst_TvWallSceneRules::viewPolling_data()
{
    QTest::addColumn<int>("windows");
    QTest::addColumn<QList<ChannelBindDBInfo>>("bindings");
    QTest::addColumn<int>("count");
    QTest::addColumn<Counts>("sources");   // per window of the result
    QTest::addColumn<Counts>("numbers");   // window numbers of the result

    // Window 1 of the view becomes index 0 and gets both of its sources, window 3 becomes index 2,
    // and windows without a binding stay in the result with none.
    QTest::newRow("bindings on 1, 1, 3 of four")
        << 4 << QList<ChannelBindDBInfo>{binding(1, 1, 1), binding(1, 2, 1), binding(3, 3, 1)} << 4
        << Counts{2, 0, 1, 0} << Counts{0, 1, 2, 3};
    QList<ChannelBindDBInfo> seventeen;
    for (int i = 0; i < 17; ++i)
        seventeen << binding(1, 1, i + 1);
    // A window holds at most 16 sources; the seventeenth is dropped and the call still succeeds.
    QTest::newRow("17 bindings keep 16") << 1 << seventeen << 1 << Counts{16} << Counts{0};
    // Valid window numbers run from 1 to the count, here 2, so 0 and 3 are both ignored and only
    // the binding on window 2 is left.
    QTest::newRow("window 0 and beyond the count skipped")
        << 2 << QList<ChannelBindDBInfo>{binding(0, 1, 1), binding(3, 1, 1), binding(2, 1, 1)} << 2
        << Counts{0, 1} << Counts{0, 1};
    QList<ChannelBindDBInfo> forty;
    for (int i = 1; i <= 40; ++i)
        forty << binding(i, 1, 1);
    // The bindings on windows 37 to 40 fall away with the windows themselves, which leaves one
    // source in each of the 36.
    Counts ones(36, 1);
    Counts numbers;
    for (int i = 0; i < 36; ++i)
        numbers << i;
    QTest::newRow("40-window view capped at 36") << 40 << forty << 36 << ones << numbers;
    QTest::newRow("no windows") << 0 << QList<ChannelBindDBInfo>{binding(1, 1, 1)} << 0 << Counts{} << Counts{};
}

void tst_TvWallSceneRules::viewPolling()
{
    QFETCH(int, windows);
    QFETCH(QList<ChannelBindDBInfo>, bindings);
    QFETCH(int, count);
    QFETCH(Counts, sources);
    QFETCH(Counts, numbers);
    auto data = zeroed<DecodePollingData>();
    // The return value and the stored windowCount have to agree, since the loop below reads as
    // many windows as expected.
    QCOMPARE(TvWallSceneRules::viewPollingData(windows, bindings, device, *data), count);
    QCOMPARE(data->windowCount, count);
    Counts gotSources, gotNumbers;
    for (int w = 0; w < count; ++w) {
        gotSources << data->windows[w].sourceCount;
        gotNumbers << data->windows[w].window;
    }
    QCOMPARE(gotSources, sources);
    QCOMPARE(gotNumbers, numbers);
}

void tst_TvWallSceneRules::viewPollingChannels()
{
    auto data = zeroed<DecodePollingData>();
    // Both bindings name device 4 and channel 3 and differ only in tvSN: 5 passes the channel on
    // as 3, while 0 turns it into 2.
    TvWallSceneRules::viewPollingData(2, {binding(1, 4, 3, 5), binding(2, 4, 3, 0)}, device, *data);
    QCOMPARE(data->windows[0].sources[0].channel, 3);
    QCOMPARE(data->windows[1].sources[0].channel, 2);
    QCOMPARE(QByteArray(data->windows[1].sources[0].address), QByteArray("10.0.0.4"));
    QCOMPARE(data->windows[1].sources[0].port, 8000);
    QCOMPARE(data->windows[1].sources[0].dwellSeconds, 15);
    // A device the directory does not hold still adds a source, empty.
    TvWallSceneRules::viewPollingData(1, {binding(1, 9, 1)}, [](int) { return DeviceDBInfo(); }, *data);
    QCOMPARE(data->windows[0].sourceCount, 1);
    // The record is reused from the call above, where this port was 8000, so 0 also shows that old
    // contents don't survive a new call.
    QCOMPARE(data->windows[0].sources[0].port, 0);
}

void tst_TvWallSceneRules::restoringKeptWindows()
{
    auto kept = zeroed<TvWallScene>();
    // Window 40 is left out although it has a source, and window 3 because it has none, so only 0
    // and 5 come back.
    const int ids[] = {0, 5, 40, 3};
    for (int i = 0; i < 4; ++i) {
        kept->windows[i].id = ids[i];
        if (ids[i] != 3)
            addSceneSource(kept->windows[i], "10.0.0.1", i);
    }
    kept->windowCount = 4;
    const QVector<TvWallWindowInfo> out = TvWallSceneRules::windowsToRestore(*kept);
    QCOMPARE(out.size(), 2);
    QCOMPARE(out[0].window, 0);
    QCOMPARE(out[1].window, 5);
    QCOMPARE(out[1].sourceCount, 1);
    // The source was added with its loop index as channel, and id 5 sits at index 1. Restoring
    // keeps the channel unchanged.
    QCOMPARE(out[1].sources[0].channel, 1);
}

void tst_TvWallSceneRules::viewDroppedOnAMasterScreen()
{
    auto scene = zeroed<TvWallScene>();
    const TvWallSceneRules::Screen screen{0, 0, 1919, 1079};
    // Window 1 is bound twice, window 2 not at all, and window 7 lies outside the four windows
    // asked for.
    const QList<ChannelBindDBInfo> bindings{binding(1, 3, 2), binding(1, 4, 1), binding(3, 3, 4), binding(7, 3, 1)};
    QVERIFY(TvWallSceneRules::viewScene(4, bindings, screen, device, *scene));
    QCOMPARE(scene->format, 20);
    QCOMPARE(scene->windowCount, 4);
    // Window 0: two sources, channels counted from 0, the binding's dwell.
    QCOMPARE(scene->windows[0].sources.count, 2);
    // The binding has channel 2, and the scene holds it as 1.
    QCOMPARE(scene->windows[0].sources.sources[0].channel, 1);
    QCOMPARE(scene->windows[0].sources.sources[0].dwellSeconds, 15);
    QCOMPARE(QByteArray(scene->windows[0].sources.sources[1].address), QByteArray("10.0.0.4"));
    QCOMPARE(scene->windows[1].sources.count, 0);
    QCOMPARE(scene->windows[2].id, 2);
    QCOMPARE(scene->windows[2].sources.count, 1);
    // 2 x 2 over the screen; a binding outside the view's windows is left out.
    QCOMPARE(scene->windows[3].left, 959);
    // The cell size is cut to whole units: 1919 / 2 = 959 and 1079 / 2 = 539. Right and bottom are
    // twice that, 1918 and 1078, so the last cell ends one short of the screen's edge.
    QCOMPARE(scene->windows[3].top, 539);
    QCOMPARE(scene->windows[3].right, 1918);
    QCOMPARE(scene->windows[3].bottom, 1078);
    // A view of no windows and one of 65, just past an 8 x 8 grid, are both refused.
    QVERIFY(!TvWallSceneRules::viewScene(0, bindings, screen, device, *scene));
    QVERIFY(!TvWallSceneRules::viewScene(65, bindings, screen, device, *scene));
}

void tst_TvWallSceneRules::viewDroppedOnADirectDecoderPollsWindowsUpTo32()
{
    QList<ChannelBindDBInfo> bindings;
    for (int w = 1; w <= 49; ++w)
        bindings << binding(w, 3, 1);
    // Bindings are filtered by window number; with one binding per window, 1 to 49, those for 1 to
    // 32 remain.
    const QList<ChannelBindDBInfo> polled = TvWallSceneRules::polledViewBindings(bindings);
    QCOMPARE(polled.size(), 32);
    QCOMPARE(polled.last().wndIndex, 32);
    auto data = zeroed<DecodePollingData>();
    // Two limits meet here: the layout keeps 36 windows, but only the first 32 can have a source.
    // Index 31 is view window 32 and is filled, while 32 to 35 are present and empty.
    QCOMPARE(TvWallSceneRules::viewPollingData(qMin(49, 36), polled, device, *data), 36);
    QCOMPARE(data->windows[31].sourceCount, 1);
    QCOMPARE(data->windows[32].sourceCount, 0);
    QCOMPARE(data->windows[35].window, 35);
}

void tst_TvWallSceneRules::savingWindowsAsViewBindings()
{
    QVector<TvWallWindowInfo> windows(2);
    // Clears the sourceCount of both windows, which the loop below uses as the index for the next
    // source.
    std::memset(windows.data(), 0, sizeof(TvWallWindowInfo) * 2);
    windows[0].window = 1;
    windows[1].window = 2;
    const char *addresses[] = {"10.0.0.3", "10.0.0.99", "10.0.0.4"};
    for (int i = 0; i < 3; ++i) {
        // The first two sources go to window 1 and the third to window 2, so window 1 holds one
        // known device and one unknown.
        TvWallWindowInfo &w = windows[i == 2 ? 1 : 0];
        TvWallWindowSource &s = w.sources[w.sourceCount++];
        std::strcpy(s.address, addresses[i]);
        s.port = 8000;
        s.channel = i;
        s.dwellSeconds = 20;
        s.streamType = 1;
    }
    // The numbers 12, 5 and 9 come back in each binding as planViewId, tvSN and screenId.
    const QList<ChannelBindDBInfo> out = TvWallSceneRules::viewBindings(
        windows, 12, 5, 9, [](const QString &address, int port, DeviceDBInfo *d) {
            if (port != 8000 || address == QLatin1String("10.0.0.99"))
                return false;
            *d = device(address.section(QLatin1Char('.'), 3).toInt());
            // Set after the assignment above, which would overwrite it; the value comes back as
            // groupid.
            d->myGroup = 40;
            return true;
        });
    // The source of a device the directory does not hold is skipped.
    QCOMPARE(out.size(), 2);
    QCOMPARE(out[0].wndIndex, 1);
    QCOMPARE(out[0].deviceId, 3);
    // Channels go back to counting from 1: source channel 0 becomes 1 here, and channel 2 becomes
    // 3 below.
    QCOMPARE(out[0].waynum, 1);
    QCOMPARE(out[0].frameType, 1);
    QCOMPARE(out[0].playTime, 20);
    QCOMPARE(out[0].groupid, 40);
    QCOMPARE(out[1].wndIndex, 2);
    QCOMPARE(out[1].deviceId, 4);
    QCOMPARE(out[1].waynum, 3);
    for (const ChannelBindDBInfo &b : out) {
        QCOMPARE(b.planViewId, 12);
        QCOMPARE(b.tvSN, 5);
        QCOMPARE(b.screenId, 9);
    }
}

// The stored screen "1" covers the left half of the wall (0..4096 x 0..8192);
// the master's matrix holds it with the edges given and output "A" where given.
void tst_TvWallSceneRules::structureCheck_data()
{
    QTest::addColumn<bool>("held");              // the master's matrix is known
    QTest::addColumn<QList<int>>("matrixEdges"); // left, top, right, bottom; empty: the matrix holds no screen
    QTest::addColumn<QList<int>>("output");      // x1, y1, x2, y2; empty: not in the matrix
    QTest::addColumn<int>("verdict");
    const QList<int> same{0, 0, 4096, 8192};
    const int matches = TvWallStructureCheck::Matches;
    const int differs = TvWallStructureCheck::Differs;
    // Edges are inclusive: an output ending exactly on 4096 or 8192 matches, while one unit more,
    // 4097 or 8193, differs.
    QTest::newRow("output filling the screen") << true << same << QList<int>{0, 0, 4096, 8192} << matches;
    QTest::newRow("output on the right edge") << true << same << QList<int>{2048, 0, 4096, 4096} << matches;
    QTest::newRow("output on the bottom edge") << true << same << QList<int>{0, 4096, 2048, 8192} << matches;
    QTest::newRow("output past the right edge") << true << same << QList<int>{2048, 0, 4097, 4096} << differs;
    QTest::newRow("output past the bottom edge") << true << same << QList<int>{0, 4096, 2048, 8193} << differs;
    // The output lies within both rectangles, so the verdict comes from the screen's right edge,
    // 8192 in the matrix against 4096 stored.
    QTest::newRow("screen with other edges") << true << QList<int>{0, 0, 8192, 8192} << QList<int>{0, 0, 4096, 8192}
                                             << differs;
    QTest::newRow("bound output not in the matrix") << true << same << QList<int>() << differs;
    QTest::newRow("matrix without screens") << true << QList<int>() << QList<int>() << differs;
    // With no matrix at all nothing can be compared, so the verdict is Unknown, whereas a known
    // matrix without screens counts as a difference.
    QTest::newRow("matrix not known") << false << QList<int>() << QList<int>() << int(TvWallStructureCheck::Unknown);
}

void tst_TvWallSceneRules::structureCheck()
{
    QFETCH(bool, held);
    QFETCH(QList<int>, matrixEdges);
    QFETCH(QList<int>, output);
    QFETCH(int, verdict);
    auto matrix = zeroed<VirtualMatrixRecord>();
    // An output belongs to a screen entry, so it is added inside this branch; without matrix edges
    // the output column has no effect.
    if (!matrixEdges.isEmpty()) {
        VirtualMatrixRecord::Entry *e =
            matrix->appendEntry("1", QStringLiteral("left"), matrixEdges[0], matrixEdges[1], matrixEdges[2], matrixEdges[3]);
        // appendEntry hands back a pointer, which must not be null before a slot is added through
        // it.
        QVERIFY(e);
        if (!output.isEmpty())
            QVERIFY(e->appendSlot("A", output[0], output[1], output[2], output[3]));
    }
    // Left and top keep their defaults, which must be 0 for the matching rows to hold.
    VirtualScreenRecord screen;
    std::strcpy(screen.screenID, "1");
    screen.right = 4096;
    screen.bottom = 8192;
    // Ties output "A" to screen "1" in each row, even where the matrix lacks that output; that
    // makes the missing output a difference.
    DecodingRecord bound;
    std::strcpy(bound.screenID, "1");
    std::strcpy(bound.decodeid, "A");
    QList<const VirtualMatrixRecord *> matrices;
    // The list holds plain pointers and owns nothing; the matrix stays alive until the end of the
    // function. An empty list stands for a matrix that isn't known.
    if (held)
        matrices << matrix.get();
    QCOMPARE(int(TvWallStructureCheck::verdict(matrices, {screen}, {bound})), verdict);
}

// Runs without an application object, as these rules work on plain records and need no event loop.
QTEST_APPLESS_MAIN(tst_TvWallSceneRules)
#include "tst_TvWallSceneRules.moc"

// Handles of video surfaces: looked up both ways, never reused, and never
// given to a widget that merely took the address of a destroyed surface.
#include "VideoSurfaceRegistry.h"

#include <QtTest>

// The registry is a single shared instance, so handles handed out in one test still count in the
// next. The tests therefore compare handles with one another instead of with fixed numbers, and
// each takes its surfaces out again or lets their destruction do it.
class TestVideoSurfaceRegistry : public QObject
{
    Q_OBJECT
private slots:
    void handlesAreFoundBothWays();
    void unregisteringForgetsBothWays_data();
    void unregisteringForgetsBothWays();
    void aDestroyedSurfaceHasNoHandle();
    void aNewSurfaceAtAnOldAddressGetsANewHandle();
};

static VideoSurfaceRegistry &reg()
{
    return VideoSurfaceRegistry::instance();
}

void TestVideoSurfaceRegistry::handlesAreFoundBothWays()
{
    QWidget a, b;
    const int ha = reg().registerSurface(&a);
    const int hb = reg().registerSurface(&b);
    QVERIFY(ha > 0 && hb > 0 && ha != hb);
    // Registering the same surface twice hands back the handle it already has, so the mapping
    // stays one to one.
    QCOMPARE(reg().registerSurface(&a), ha);
    QCOMPARE(reg().handleOf(&a), ha);
    QCOMPARE(reg().handleOf(&b), hb);
    QCOMPARE(reg().surface(hb), &b);
    // 0 means "no handle". A null surface gets it from both calls, and valid handles start above
    // it.
    QCOMPARE(reg().handleOf(nullptr), 0);
    QCOMPARE(reg().registerSurface(nullptr), 0);
    reg().unregisterSurface(&a);
    reg().unregisterSurface(&b);
}

void TestVideoSurfaceRegistry::unregisteringForgetsBothWays_data()
{
    QTest::addColumn<bool>("byHandle");
    QTest::newRow("by handle") << true;
    QTest::newRow("by surface") << false;
}

void TestVideoSurfaceRegistry::unregisteringForgetsBothWays()
{
    QFETCH(bool, byHandle);
    QWidget w;
    const int h = reg().registerSurface(&w);
    if (byHandle)
        reg().unregisterSurface(h);
    else
        reg().unregisterSurface(&w);
    QCOMPARE(reg().handleOf(&w), 0);
    QVERIFY(!reg().surface(h));
    QVERIFY(!reg().handles().contains(h));
    // Registered again, it gets a handle never seen before.
    const int again = reg().registerSurface(&w);
    // Greater, not just different: handles only grow, so an old h kept by a caller cannot come to
    // name a later surface.
    QVERIFY(again > h);
    reg().unregisterSurface(again);
}

void TestVideoSurfaceRegistry::aDestroyedSurfaceHasNoHandle()
{
    auto *w = new QWidget;
    const int h = reg().registerSurface(w);
    delete w;  // without unregistering
    QVERIFY(!reg().surface(h));
    QCOMPARE(reg().handleOf(w), 0);
}

void TestVideoSurfaceRegistry::aNewSurfaceAtAnOldAddressGetsANewHandle()
{
    // Placement into the same storage stands for the allocator reusing an
    // address.
    alignas(QWidget) unsigned char storage[sizeof(QWidget)];
    auto *first = new (storage) QWidget;
    const int h1 = reg().registerSurface(first);
    first->~QWidget();
    auto *second = new (storage) QWidget;
    // The address was registered a moment ago, but this widget was not, so a lookup by address
    // alone would wrongly find h1.
    QCOMPARE(reg().handleOf(second), 0);
    const int h2 = reg().registerSurface(second);
    QVERIFY(h2 > h1);
    QCOMPARE(reg().handleOf(second), h2);
    QVERIFY(!reg().surface(h1));
    reg().unregisterSurface(h2);
    // The widget lives in the local array, so its destructor is called by hand; delete would try
    // to free stack memory.
    second->~QWidget();
}

QTEST_MAIN(TestVideoSurfaceRegistry)
#include "tst_VideoSurfaceRegistry.moc"

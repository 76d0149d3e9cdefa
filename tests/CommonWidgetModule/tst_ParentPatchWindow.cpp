// A part of a widget shown in a window of its own on X: which windows take
// the widget's pixels as a plain image, and, off X, that refreshing the part
// repaints that part of the parent, and only it.
#include "ParentPatchWindow.h"
#include "X11ImagePut.h"

#include <QPaintEvent>
#include <QSysInfo>
#include <QtTest>

namespace {

// Records the regions it is asked to paint.
class Painted : public QWidget
{
public:
    QList<QRegion> regions;

protected:
    void paintEvent(QPaintEvent *event) override { regions << event->region(); }
};

} // namespace

class TestParentPatchWindow : public QObject
{
    Q_OBJECT

private slots:
    void pixelLayouts_data();
    void pixelLayouts();
    void offXTheParentRepaintsThePart();
};

void TestParentPatchWindow::pixelLayouts_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("bitsPerPixel");
    QTest::addColumn<bool>("hostByteOrder");
    QTest::addColumn<quint32>("redMask");
    QTest::addColumn<quint32>("blueMask");
    QTest::addColumn<int>("format");
    const quint32 red = 0xff0000, blue = 0xff;
    QTest::newRow("true colour") << 24 << 32 << true << red << blue << int(QImage::Format_RGB32);
    QTest::newRow("with alpha") << 32 << 32 << true << red << blue << int(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("blue and red swapped") << 24 << 32 << true << blue << red << int(QImage::Format_Invalid);
    QTest::newRow("the other byte order") << 24 << 32 << false << red << blue << int(QImage::Format_Invalid);
    QTest::newRow("three bytes a pixel") << 24 << 24 << true << red << blue << int(QImage::Format_Invalid);
    QTest::newRow("16 bits") << 16 << 16 << true << quint32(0xf800) << quint32(0x1f) << int(QImage::Format_Invalid);
    QTest::newRow("30 bits") << 30 << 32 << true << quint32(0x3ff00000) << quint32(0x3ff)
                             << int(QImage::Format_Invalid);
}

// Only a window whose pixels are QImage's own words takes the image as it is.
void TestParentPatchWindow::pixelLayouts()
{
    QFETCH(int, depth);
    QFETCH(int, bitsPerPixel);
    QFETCH(bool, hostByteOrder);
    QFETCH(quint32, redMask);
    QFETCH(quint32, blueMask);
    QFETCH(int, format);
    X11ImagePut::PixelLayout layout;
    layout.depth = depth;
    layout.bitsPerPixel = bitsPerPixel;
    const bool hostLeastFirst = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    layout.leastSignificantFirst = hostByteOrder ? hostLeastFirst : !hostLeastFirst;
    layout.redMask = redMask;
    layout.greenMask = depth == 16 ? 0x7e0 : depth == 30 ? 0xffc00 : 0xff00;
    layout.blueMask = blueMask;
    QCOMPARE(int(X11ImagePut::formatFor(layout)), format);
}

// Off X the part has no window of its own: the parent paints it, and a
// refresh repaints that part alone, so a clock there still ticks.
void TestParentPatchWindow::offXTheParentRepaintsThePart()
{
    Painted parent;
    parent.resize(200, 100);
    auto *patch = new ParentPatchWindow(&parent, [](QPainter &) {});
    patch->setGeometry(40, 7, 47, 17);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QVERIFY(!patch->isDirect());
    QVERIFY(!patch->isVisible());
    QVERIFY(!patch->internalWinId());
    QTRY_VERIFY(!parent.regions.isEmpty());
    parent.regions.clear();

    patch->refresh();
    QTRY_COMPARE(parent.regions.size(), 1);
    QCOMPARE(parent.regions.first(), QRegion(40, 7, 47, 17));
}

QTEST_MAIN(TestParentPatchWindow)
#include "tst_ParentPatchWindow.moc"

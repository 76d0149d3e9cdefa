/*
 * Feeds the map's rules with plain values and compares what they decide. Rows from a _data slot
 * hold input and expected result, and the slot of the same name fetches them and calls the rule.
 * Where a rule needs outside knowledge, such as which channels, maps or names exist, the test
 * passes in a lambda with fixed answers. The picture copy tests at the end have no table and work
 * on real files in temporary folders.
 */
#include "ChannelDrop.h"
#include "CompassZones.h"
#include "FrameLook.h"
#include "MapAlarmJump.h"
#include "MapEntryCheck.h"
#include "MapPictureCopy.h"
#include "MapZoom.h"
#include "OverviewGeometry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

// The map's decisions without a window: what a drop places, zoom factors,
// the compass and overview geometry, where an alarm goes, the editor's
// checks, where map pictures are copied and when a kept frame is the map now.
class tst_EMapRules : public QObject
{
    Q_OBJECT
private slots:
    void dragText_data();
    void dragText();
    void zoomFactors_data();
    void zoomFactors();
    void wheelSteps_data();
    void wheelSteps();
    void compassZones_data();
    void compassZones();
    void thumbnailPlaces_data();
    void thumbnailPlaces();
    void frameRatios_data();
    void frameRatios();
    void alarmDecisions_data();
    void alarmDecisions();
    void editorChecks_data();
    void editorChecks();
    void keptFrameOnlyForTheWholeLook_data();
    void keptFrameOnlyForTheWholeLook();
    void pictureCopiesNeverReplaceEachOther();
    void pictureCopyPickedFromTheFolderItself();
    void noCopyThroughAFolderLinkingOut();
};

void tst_EMapRules::dragText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("channel");
    // The 19 characters read as three fields of six digits and a closing digit: 000001, 000012,
    // 000003 and 1 give device 12, channel 3, with 1 for a video channel.
    QTest::newRow("video channel") << QByteArray("0000010000120000031") << int(ChannelDrop::Place) << 12 << 3;
    QTest::newRow("group") << QByteArray("0000010000000000000") << int(ChannelDrop::Group) << 0 << 0;
    // The first row with a closing 2: nothing is placed, yet device and channel are still
    // reported.
    QTest::newRow("alarm input") << QByteArray("0000010000120000032") << int(ChannelDrop::NotAVideoChannel) << 12 << 3;
    // One character short. The zeros for device and channel are fillers that dragText doesn't
    // compare, as in the group row.
    QTest::newRow("short") << QByteArray("000001000012000003") << int(ChannelDrop::Malformed) << 0 << 0;
    QTest::newRow("not numeric") << QByteArray("000001abcdefghijkl1") << int(ChannelDrop::Malformed) << 0 << 0;
    QTest::newRow("unknown channel") << QByteArray("0000010000120000091") << int(ChannelDrop::UnknownChannel) << 12 << 9;
    // Refused although the directory in dragText answers for device 0, so read can't leave this
    // case to the directory.
    QTest::newRow("device 0") << QByteArray("0000010000000000011") << int(ChannelDrop::UnknownChannel) << 0 << 1;
    QTest::newRow("channel 999") << QByteArray("0000010000120009991") << int(ChannelDrop::Place) << 12 << 999;
    // Its key would name device 13's channel 0, yet the icon goes by device
    // and channel: placed like any other.
    QTest::newRow("channel 1000") << QByteArray("0000010000120010001") << int(ChannelDrop::Place) << 12 << 1000;
}

void tst_EMapRules::dragText()
{
    QFETCH(QByteArray, text);
    QFETCH(int, outcome);
    QFETCH(int, device);
    QFETCH(int, channel);
    // The directory knows channels 1 to 4, 999 and 1000 of device 12 (and
    // "device 0" would be found by a directory that answers anything).
    const auto directory = [](int dev, int chan, QString *name) {
        // Device 0 is let through on purpose: its row then comes out as unknown only if read
        // itself turns it away.
        if (dev != 12 && dev != 0)
            return false;
        if ((chan < 1 || chan > 4) && chan != 999 && chan != 1000)
            return false;
        *name = QStringLiteral("Gate %1").arg(chan);
        return true;
    };
    const ChannelDrop::Result r = ChannelDrop::read(text, directory);
    QCOMPARE(int(r.outcome), outcome);
    if (r.outcome != ChannelDrop::Malformed && r.outcome != ChannelDrop::Group) {
        QCOMPARE(r.deviceId, device);
        QCOMPARE(r.channel, channel);
    }
    // The name is the one the directory wrote, so channel 3 gives Gate 3.
    if (r.outcome == ChannelDrop::Place)
        QCOMPARE(r.name, QStringLiteral("Gate %1").arg(channel));
}

void tst_EMapRules::zoomFactors_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("factor");
    // Each unit multiplies the scale by 1.01, so 20 units give 1.01 to the power 20, about 1.2202.
    QTest::newRow("101 to 121") << 101.0 << 121.0 << std::pow(1.01, 20);
    // The reciprocal, about 0.8195, so going there and back leaves the scale as it was.
    QTest::newRow("121 back to 101") << 121.0 << 101.0 << std::pow(1 / 1.01, 20);
    QTest::newRow("first change after construction starts from 0") << 0.0 << 21.0 << std::pow(1.01, 21);
    QTest::newRow("no move") << 50.0 << 50.0 << 1.0;
}

void tst_EMapRules::zoomFactors()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, factor);
    QVERIFY(qAbs(MapZoom::factor(from, to) - factor) < 1e-9);
    // The table is written in powers; this number, rounded to four places, checks the result
    // without them.
    QVERIFY(qAbs(MapZoom::factor(101, 121) - 1.2202) < 1e-4);
}

void tst_EMapRules::wheelSteps_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("after");
    // A wheel turn moves the value by 10 and the result is held within 1 and 200: 195 + 10 is 205,
    // cut to 200.
    QTest::newRow("forward from 195 stops at 200") << 195 << 120 << 200;
    QTest::newRow("backward from 5 stops at 1") << 5 << -120 << 1;
    // Only a delta above 0 counts as forward, so 0 goes the other way: 50 - 10 is 40.
    QTest::newRow("no vertical turn zooms out") << 50 << 0 << 40;
    // A small delta still moves the value by the full 10.
    QTest::newRow("forward") << 50 << 15 << 60;
}

void tst_EMapRules::wheelSteps()
{
    QFETCH(int, value);
    QFETCH(int, delta);
    QFETCH(int, after);
    QCOMPARE(MapZoom::afterWheel(value, delta), after);
    QCOMPARE(int(MapZoom::AlarmValue), 134);
}

void tst_EMapRules::compassZones_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<int>("direction");
    // The side zones end at 26 or begin at 55 along their axis, and 46 lies between, so the centre
    // belongs to none.
    QTest::newRow("centre") << QPoint(46, 46) << int(CompassZones::None);
    QTest::newRow("left") << QPoint(10, 40) << int(CompassZones::Left);
    QTest::newRow("right") << QPoint(80, 40) << int(CompassZones::Right);
    QTest::newRow("up") << QPoint(40, 10) << int(CompassZones::Up);
    QTest::newRow("down") << QPoint(40, 80) << int(CompassZones::Down);
    // The left zone begins at y 27 and the upper one at x 27, so this corner is in neither.
    QTest::newRow("corner") << QPoint(2, 2) << int(CompassZones::None);
}

void tst_EMapRules::compassZones()
{
    QFETCH(QPoint, press);
    QFETCH(int, direction);
    // The zones below are given as x, y, width and height: one that starts at 55 and is 27 wide
    // covers 55 to 81.
    const CompassZones zones(QSize(93, 93));
    QCOMPARE(zones.zone(CompassZones::Left), QRect(0, 27, 27, 27));
    QCOMPARE(zones.zone(CompassZones::Right), QRect(55, 27, 27, 27));
    QCOMPARE(zones.zone(CompassZones::Up), QRect(27, 0, 27, 27));
    QCOMPARE(zones.zone(CompassZones::Down), QRect(27, 55, 27, 27));
    QCOMPARE(zones.directionAt(press), direction);
}

void tst_EMapRules::thumbnailPlaces_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("thumb");
    // A margin of 2 on each side of the 100 by 100 box leaves 96 for the longer side. The other
    // keeps the proportion, 96 * 900 / 1600 = 54, and is centred at (100 - 54) / 2 = 23.
    QTest::newRow("wide") << QSize(1600, 900) << QRect(2, 23, 96, 54);
    QTest::newRow("tall") << QSize(900, 1600) << QRect(23, 2, 54, 96);
    QTest::newRow("square") << QSize(1000, 1000) << QRect(2, 2, 96, 96);
    // A default QSize is empty and has no proportion to keep, so an empty rectangle comes back.
    QTest::newRow("empty") << QSize() << QRect();
}

void tst_EMapRules::thumbnailPlaces()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, thumb);
    QCOMPARE(OverviewGeometry::thumbnailRect(QSize(100, 100), picture), thumb);
    // What the picture scaler itself gives agrees.
    if (!picture.isEmpty()) {
        // Only the size counts, so the pixels stay unset. The longer side is scaled to 96, and
        // QImage's rounding of the other has to agree with thumbnailRect.
        QImage image(picture, QImage::Format_RGB32);
        const QImage scaled = picture.width() < picture.height() ? image.scaledToHeight(96) : image.scaledToWidth(96);
        QCOMPARE(scaled.size(), thumb.size());
    }
}

void tst_EMapRules::frameRatios_data()
{
    QTest::addColumn<QRectF>("frame");
    QTest::addColumn<QPointF>("ratio");
    const QRect thumb(2, 23, 96, 54);
    // A ratio is the way the frame has moved divided by the way it can move on that axis; at the
    // thumbnail's corner both are 0.
    QTest::newRow("left edge") << QRectF(2, 23, 48, 27) << QPointF(0, 0);
    // (50 - 2) / (96 - 48) and (50 - 23) / (54 - 27) are both 1.
    QTest::newRow("far corner") << QRectF(50, 50, 48, 27) << QPointF(1, 1);
    // There is no room to move sideways, and 96 - 96 would divide by zero, so x is 0 by rule; y is
    // (30 - 23) / (54 - 27).
    QTest::newRow("as wide as the thumbnail") << QRectF(2, 30, 96, 27) << QPointF(0, 7.0 / 27);
    QTest::newRow("as high as the thumbnail") << QRectF(26, 23, 48, 54) << QPointF(0.5, 0);
}

void tst_EMapRules::frameRatios()
{
    QFETCH(QRectF, frame);
    QFETCH(QPointF, ratio);
    // The expected ratios hold only for this rectangle, the thumbnail of the wide picture above.
    const QRect thumb(2, 23, 96, 54);
    const QPointF got = OverviewGeometry::scrollRatio(thumb, frame);
    QVERIFY2(qAbs(got.x() - ratio.x()) < 1e-9 && qAbs(got.y() - ratio.y()) < 1e-9,
             qPrintable(QStringLiteral("%1,%2").arg(got.x()).arg(got.y())));
    QVERIFY(std::isfinite(got.x()) && std::isfinite(got.y()));
    // The other direction, with fractions of the thumbnail added to its corner: x is 2 + 0.5 * 96
    // = 50, y is 23 + 0.5 * 54 = 50, and the size is 0.25 * 96 by 0.5 * 54.
    QCOMPARE(OverviewGeometry::frameFor(thumb, 0.5, 0.5, 0.25, 0.5), QRectF(50, 50, 24, 27));
}

void tst_EMapRules::alarmDecisions_data()
{
    QTest::addColumn<QList<int>>("maps");
    QTest::addColumn<bool>("onShown");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("mapId");
    // The shown map is 1; map 9 no longer exists.
    QTest::newRow("on the shown map") << QList<int>{1, 2} << true << false << false << int(MapAlarmJump::HighlightHere) << 1;
    // Of maps 3 and 2 the lower id is expected, not the one written first.
    QTest::newRow("on another map") << QList<int>{3, 2} << false << false << false << int(MapAlarmJump::Jump) << 2;
    QTest::newRow("on none") << QList<int>{} << false << false << false << int(MapAlarmJump::Ignore) << 0;
    QTest::newRow("on a deleted map") << QList<int>{9} << false << false << false << int(MapAlarmJump::Ignore) << 0;
    // Map 9 is passed over because mapExists denies it, which leaves 3.
    QTest::newRow("deleted and another") << QList<int>{9, 3} << false << false << false << int(MapAlarmJump::Jump) << 3;
    // Being busy only puts the jump off; its target is already settled.
    QTest::newRow("during a dialog") << QList<int>{2} << false << true << false << int(MapAlarmJump::WaitThenJump) << 2;
    // Highlighting needs no change of map, so busy doesn't hold it back.
    QTest::newRow("shown map while busy") << QList<int>{1} << true << true << false << int(MapAlarmJump::HighlightHere) << 1;
    // While the operator edits, the view stays where it is and nothing under
    // the pointer changes.
    QTest::newRow("editing, on the shown map") << QList<int>{1} << true << false << true << int(MapAlarmJump::Ignore) << 0;
    QTest::newRow("editing, on another map") << QList<int>{2} << false << false << true << int(MapAlarmJump::Ignore) << 0;
    // The stored row names map 1 but no icon is there to highlight, and the shown map is no target
    // for a jump, so nothing is done.
    QTest::newRow("row of the shown map, icon gone") << QList<int>{1} << false << false << false << int(MapAlarmJump::Ignore) << 0;
}

void tst_EMapRules::alarmDecisions()
{
    QFETCH(QList<int>, maps);
    QFETCH(bool, onShown);
    QFETCH(bool, busy);
    QFETCH(bool, editing);
    QFETCH(int, action);
    QFETCH(int, mapId);
    MapAlarmJump::Facts facts;
    // A set drops the order of the list, so the decision can't rest on how a row was written.
    facts.mapsOfChannel = QSet<int>(maps.begin(), maps.end());
    // A fact of its own, since the shown map can be in the set without having an icon, as in the
    // last row.
    facts.onShownMap = onShown;
    facts.shownMap = 1;
    facts.mapExists = [](int id) { return id != 9; };
    facts.busy = busy;
    facts.editing = editing;
    const MapAlarmJump::Decision d = MapAlarmJump::decide(facts);
    QCOMPARE(int(d.action), action);
    // Ignore names no map, so the 0 in those rows is a filler.
    if (action != MapAlarmJump::Ignore)
        QCOMPARE(d.mapId, mapId);
    // These hold for any row. With 802 left out, isMapAlarm can't be a plain range from 801 to
    // 804.
    QVERIFY(MapAlarmJump::isMapAlarm(801));
    QVERIFY(MapAlarmJump::isMapAlarm(804));
    QVERIFY(!MapAlarmJump::isMapAlarm(802));
}

void tst_EMapRules::editorChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("addMode");
    QTest::addColumn<int>("problem");
    const QString ok = QStringLiteral("ok.png");
    const QString three = QString(QChar(0x4e2d));  // three UTF-8 bytes
    // Both missing has an answer of its own, so it has to be told apart before the name or the
    // picture is checked alone.
    QTest::newRow("both empty") << QString() << QString() << true << int(MapEntryCheck::NothingGiven);
    QTest::newRow("path empty") << QStringLiteral("A") << QString() << true << int(MapEntryCheck::NoPicture);
    QTest::newRow("name empty") << QString() << ok << true << int(MapEntryCheck::NoName);
    // 21 characters of three bytes make 63, the longest name that fits; the limit counts bytes, so
    // 22 of them, 66 bytes, are too many.
    QTest::newRow("63 bytes") << three.repeated(21) << ok << true << int(MapEntryCheck::Fine);
    QTest::newRow("66 bytes") << three.repeated(22) << ok << true << int(MapEntryCheck::NameTooLong);
    QTest::newRow("64 ascii bytes") << QString(64, QLatin1Char('a')) << ok << true << int(MapEntryCheck::NameTooLong);
    QTest::newRow("text file as png") << QStringLiteral("A") << QStringLiteral("text.png") << true
                                      << int(MapEntryCheck::NotAPicture);
    QTest::newRow("name of an existing map") << QStringLiteral("Taken") << ok << true << int(MapEntryCheck::NameTaken);
    // The name that was refused when adding passes here: a taken name is a problem in add mode
    // only.
    QTest::newRow("edit to another map's name") << QStringLiteral("Taken") << ok << false << int(MapEntryCheck::Fine);
}

void tst_EMapRules::editorChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, picture);
    QFETCH(bool, addMode);
    QFETCH(int, problem);
    // These two answer for the disk and the map store, so no file or map has to exist; loads
    // accepts ok.png alone, whatever the suffix of another file.
    const auto loads = [](const QString &p) { return p == QStringLiteral("ok.png"); };
    const auto taken = [](const QString &n) { return n == QStringLiteral("Taken"); };
    QCOMPARE(int(MapEntryCheck::check({name, picture, addMode}, loads, taken)), problem);
    // The path has its own limit: 511 characters fit and 512 don't.
    QVERIFY(MapEntryCheck::pathFits(QString(511, QLatin1Char('p'))));
    QVERIFY(!MapEntryCheck::pathFits(QString(512, QLatin1Char('p'))));
}

void tst_EMapRules::keptFrameOnlyForTheWholeLook_data()
{
    QTest::addColumn<QList<int>>("kept");
    QTest::addColumn<QList<int>>("now");
    QTest::addColumn<bool>("isKept");
    QTest::newRow("the same") << QList<int>{7, 1, 2, 3} << QList<int>{7, 1, 2, 3} << true;
    // The value after the differing one matches again, which must not make up for the difference.
    QTest::newRow("one other") << QList<int>{7, 1, 2, 3} << QList<int>{7, 1, 5, 3} << false;
    // Each value given matches, but the kept look has one more, so the lengths have to agree too.
    QTest::newRow("only the start of the kept") << QList<int>{7, 1, 2, 3} << QList<int>{7, 1, 2} << false;
    // The fourth value has no counterpart, and running past the end counts as a difference.
    QTest::newRow("more than the kept") << QList<int>{7, 1, 2} << QList<int>{7, 1, 2, 3} << false;
}

// The look of now is checked against the kept one as it is added: a frame
// is painted from the kept picture only when the two are the same whole.
void tst_EMapRules::keptFrameOnlyForTheWholeLook()
{
    QFETCH(QList<int>, kept);
    QFETCH(QList<int>, now);
    QFETCH(bool, isKept);
    FrameLook keptLook;
    for (int v : kept)
        keptLook.add(v);
    // From here add compares each value with the kept one at the same place, so the order of the
    // calls matters.
    FrameLook checked = FrameLook::checking(keptLook);
    for (int v : now)
        checked.add(v);
    QCOMPARE(checked.isKept(), isKept);
}

void tst_EMapRules::pictureCopiesNeverReplaceEachOther()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Neither data nor mapimg exists yet, so copyInto has to make both levels.
    const QString folder = dir.path() + QStringLiteral("/data/mapimg");
    QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/a")));
    QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/b")));
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    // Both pictures are called floor.png, so a copy simply named after its source would overwrite
    // the earlier one.
    QVERIFY(red.save(dir.path() + QStringLiteral("/a/floor.png")));
    QVERIFY(blue.save(dir.path() + QStringLiteral("/b/floor.png")));

    const QString first = MapPictureCopy::copyInto(folder, dir.path() + QStringLiteral("/a/floor.png"));
    const QString second = MapPictureCopy::copyInto(folder, dir.path() + QStringLiteral("/b/floor.png"));
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    QVERIFY(first != second);
    QVERIFY(first.endsWith(QStringLiteral(".png")));
    QCOMPARE(QFileInfo(first).absolutePath(), QFileInfo(folder).absoluteFilePath());
    // Read after both copies are made, so a second copy written over the first would show up as
    // blue.
    QCOMPARE(QImage(first).pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(QImage(second).pixelColor(0, 0), QColor(Qt::blue));
    // The folder was made for the owner only.
    QCOMPARE(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
             QFileDevice::Permissions());
    // A missing source gives an empty string in place of a path.
    QVERIFY(MapPictureCopy::copyInto(folder, dir.path() + QStringLiteral("/missing.png")).isEmpty());
}

void tst_EMapRules::pictureCopyPickedFromTheFolderItself()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path() + QStringLiteral("/mapimg");
    QVERIFY(QDir().mkpath(folder));
    QImage green(8, 8, QImage::Format_RGB32);
    green.fill(Qt::green);
    // The source already lies in the target folder, so its own name is taken there.
    const QString inside = folder + QStringLiteral("/in.png");
    QVERIFY(green.save(inside));
    const QString copy = MapPictureCopy::copyInto(folder, inside);
    QVERIFY(!copy.isEmpty());
    QVERIFY(copy != inside);
    // The original is read again to show that copying a file into its own folder neither replaced
    // nor emptied it.
    QCOMPARE(QImage(inside).pixelColor(0, 0), QColor(Qt::green));
    QCOMPARE(QImage(copy).pixelColor(0, 0), QColor(Qt::green));
}

void tst_EMapRules::noCopyThroughAFolderLinkingOut()
{
    // Two separate folders, so a link from one to the other really leads out of the data folder.
    QTemporaryDir data, outside;
    QVERIFY(data.isValid() && outside.isValid());
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString chosen = data.path() + QStringLiteral("/floor.png");
    QVERIFY(red.save(chosen));
    QVERIFY(QDir().mkpath(data.path() + QStringLiteral("/inner")));
    // QFile::link takes the target first and the link's name second: mapimg leads outside, while
    // within leads to inner beside it.
    QVERIFY(QFile::link(outside.path(), data.path() + QStringLiteral("/mapimg")));
    QVERIFY(QFile::link(data.path() + QStringLiteral("/inner"), data.path() + QStringLiteral("/within")));

    QVERIFY(MapPictureCopy::copyInto(data.path() + QStringLiteral("/mapimg"), chosen).isEmpty());
    // An empty result could still hide a file already written, so the folder behind the link is
    // looked at as well.
    QVERIFY(QDir(outside.path()).entryList(QDir::Files).isEmpty());
    // A link that stays inside the data folder is only another name for it.
    const QString copy = MapPictureCopy::copyInto(data.path() + QStringLiteral("/within"), chosen);
    QVERIFY(!copy.isEmpty());
    // The copy turns up in inner, the real folder behind the link.
    QCOMPARE(QDir(data.path() + QStringLiteral("/inner")).entryList(QDir::Files).size(), 1);
}

QTEST_MAIN(tst_EMapRules)
#include "tst_EMapRules.moc"

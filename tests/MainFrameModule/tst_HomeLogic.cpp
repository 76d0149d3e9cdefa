/*
 * Checks the rules behind the home page with fixed inputs: statistic periods, alarm counts per
 * key, histogram scale and hit testing, level counters, button grids and skin picture files. Most
 * tests call a static function or a small value object directly, and the table-driven ones take
 * their rows from the slot of the same name ending in _data. The skin tests work in temporary
 * folders, where write() places small files that begin with a picture signature. The hooks set on
 * AlarmStatisticsSource outlive a test, so cleanup() empties them after each one.
 */
#include "AlarmLevelCounter.h"
#include "AlarmStatisticsSource.h"
#include "HistogramRules.h"
#include "HomeButtonLayout.h"
#include "SkinFileCheck.h"
#include "SkinLibrary.h"
#include "StatisticPeriod.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The home page's decisions, driven without a window.
class tst_HomeLogic : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void periods_data();
    void periods();
    void statisticsCollectsEveryKeyAndFloorsNegatives();
    void valueAxis_data();
    void valueAxis();
    void tallestBarAlwaysFits();
    void barsByKey();
    void barUnderPointer_data();
    void barUnderPointer();
    void labelPlacement();
    void levelMapping_data();
    void levelMapping();
    void countersFlooredAndTotalFollows();
    void counterTexts();
    void buttonSets_data();
    void buttonSets();
    void iconsFollowSkin();
    void signatures_data();
    void signatures();
    void ownSkinsListedFromOneFolder();
    void addingRefusesCollisionAndMismatch();
    void removeStaysInsideSkinFolder();
    void savedSkinRoundTrip();

private:
    static void write(const QString &path, const QByteArray &bytes);
    // The length of 8 takes in the whole PNG signature; the signature test also uses its first
    // four bytes alone, which must not pass as a PNG.
    static QByteArray png() { return QByteArray("\x89PNG\r\n\x1a\n", 8) + "rest"; }
    static QByteArray jpeg() { return QByteArray("\xFF\xD8\xFF\xE0", 4) + "rest"; }
    static QByteArray bmp() { return QByteArray("BM") + "rest"; }
};

// Creates the parent folders first, because QFile does not make them. A failing QVERIFY returns
// from this helper only, and the calling test goes on with the failure recorded. The file is
// closed, and so flushed, when f goes out of scope, which lets the caller read it straight away.
void tst_HomeLogic::write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void tst_HomeLogic::cleanup()
{
    // The count query set by a test captures that test's local list by reference, so it must not
    // stay installed once the test has returned.
    AlarmStatisticsSource::setCountQuery({});
    AlarmStatisticsSource::setImportFlag({});
}

void tst_HomeLogic::periods_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    // 2024-03-10 is a Sunday, 2024-03-11 a Monday.
    QTest::newRow("today") << QDate(2024, 3, 10) << 0 << "2024-03-10 00:00:00" << "2024-03-10 23:59:59";
    // Weeks run from Monday to Sunday, so a Sunday closes the week that began six days earlier, on
    // the 4th.
    QTest::newRow("week from a Sunday") << QDate(2024, 3, 10) << 1 << "2024-03-04 00:00:00"
                                        << "2024-03-10 23:59:59";
    // One day later the range moves on a whole week: a Monday is the first day of its own week.
    QTest::newRow("week from a Monday") << QDate(2024, 3, 11) << 1 << "2024-03-11 00:00:00"
                                        << "2024-03-17 23:59:59";
    // 2024-12-31 is a Tuesday, so the week starts on the 30th and ends six days later, in the next
    // year.
    QTest::newRow("week across a year end") << QDate(2024, 12, 31) << 1 << "2024-12-30 00:00:00"
                                            << "2025-01-05 23:59:59";
    QTest::newRow("March") << QDate(2024, 3, 15) << 2 << "2024-03-01 00:00:00" << "2024-03-31 23:59:59";
    QTest::newRow("February of a leap year") << QDate(2024, 2, 10) << 2 << "2024-02-01 00:00:00"
                                             << "2024-02-29 23:59:59";
    QTest::newRow("February of a common year") << QDate(2023, 2, 28) << 2 << "2023-02-01 00:00:00"
                                               << "2023-02-28 23:59:59";
    QTest::newRow("December") << QDate(2024, 12, 31) << 2 << "2024-12-01 00:00:00" << "2024-12-31 23:59:59";
    // A choice outside the known ones falls back to the single day and does not give an empty
    // range.
    QTest::newRow("unknown choice is today") << QDate(2024, 3, 10) << 7 << "2024-03-10 00:00:00"
                                             << "2024-03-10 23:59:59";
}

void tst_HomeLogic::periods()
{
    QFETCH(QDate, today);
    QFETCH(int, choice);
    const StatisticPeriod p = StatisticPeriod::forChoice(choice, today);
    QTEST(p.start(), "start");
    QTEST(p.end(), "end");
}

void tst_HomeLogic::statisticsCollectsEveryKeyAndFloorsNegatives()
{
    QList<int> asked;
    // The bounds must arrive unchanged. With others the query answers -99, which is floored to 0,
    // and the check for 3.0 under key 3 fails.
    AlarmStatisticsSource::setCountQuery([&](int key, const QString &b, const QString &e) {
        asked << key;
        if (b != QLatin1String("B") || e != QLatin1String("E"))
            return -99;
        return key == 5 ? -1 : key;
    });
    const QMap<int, double> m = AlarmStatisticsSource::collect("B", "E");
    // Fixes the order of the queries as well as the set of keys.
    QCOMPARE(asked, (QList<int>{3, 2, 4, 5, 300}));
    QCOMPARE(m.value(3), 3.0);
    QCOMPARE(m.value(300), 300.0);
    QCOMPARE(m.value(5), 0.0);
    // value(5) would give 0.0 for a missing key too; the size of 5 proves that the floored entry
    // was really stored.
    QCOMPARE(m.size(), 5);
    QVERIFY(!AlarmStatisticsSource::isConfigImported());
    AlarmStatisticsSource::setImportFlag([] { return true; });
    QVERIFY(AlarmStatisticsSource::isConfigImported());
}

void tst_HomeLogic::valueAxis_data()
{
    QTest::addColumn<double>("largest");
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("step");
    // Without alarms the axis takes a fixed scale to 99, where the usual rule would give an end of
    // 9.
    QTest::newRow("no alarms") << 0.0 << 99.0 << 10.0;
    QTest::newRow("7") << 7.0 << 9.0 << 1.0;
    QTest::newRow("9") << 9.0 << 9.0 << 1.0;
    // The axis ends at 10 * step - 1. Step 1 would end at 9, below the bar, so step 2 and an end
    // of 19 are needed.
    QTest::newRow("10 still fits") << 10.0 << 19.0 << 2.0;
    QTest::newRow("37") << 37.0 << 39.0 << 4.0;
    // Step 20 would end at 199, one short of the bar, so the step becomes 21 and the end 209.
    QTest::newRow("200") << 200.0 << 209.0 << 21.0;
    // The fraction is dropped before the step is chosen; 9.7 counts as 9 and keeps step 1.
    QTest::newRow("fraction truncated") << 9.7 << 9.0 << 1.0;
}

void tst_HomeLogic::valueAxis()
{
    QFETCH(double, largest);
    const HistogramRules::AxisScale s = HistogramRules::valueAxis(largest);
    QCOMPARE(s.lower, 0.0);
    QTEST(s.upper, "upper");
    QTEST(s.step, "step");
}

void tst_HomeLogic::tallestBarAlwaysFits()
{
    // Starts at 1 because 0 has its own scale, which would fail the headroom check: 10 * 9 - 1 is
    // 89, not below 0.
    for (int m = 1; m <= 1000; ++m) {
        const HistogramRules::AxisScale s = HistogramRules::valueAxis(m);
        QVERIFY2(s.upper >= m, qPrintable(QString::number(m)));
        QCOMPARE(s.upper, 10 * s.step - 1);
        // no needless headroom: one step less would not reach the bar
        QVERIFY2(10 * (s.step - 1) - 1 < m, qPrintable(QString::number(m)));
    }
}

void tst_HomeLogic::barsByKey()
{
    // Bars do not follow the numeric order of the keys: 4 comes before 3. A key without a bar
    // gives -1, which callers must not use as an index.
    QCOMPARE(HistogramRules::barForKey(2), 0);
    QCOMPARE(HistogramRules::barForKey(4), 1);
    QCOMPARE(HistogramRules::barForKey(3), 2);
    QCOMPARE(HistogramRules::barForKey(5), 3);
    QCOMPARE(HistogramRules::barForKey(300), 4);
    QCOMPARE(HistogramRules::barForKey(50), -1);
    QCOMPARE(HistogramRules::colourForBar(0), QString("DodgerBlue"));
    QCOMPARE(HistogramRules::colourForBar(4), QString("#2999d9"));
}

void tst_HomeLogic::barUnderPointer_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("bar");
    // width 260, five bars, spacing 10: w = (260 - 60) / 5 = 40
    QTest::newRow("left margin") << 9 << -1;
    QTest::newRow("first bar start") << 10 << 0;
    // Both edges belong to the bar: the first covers 10 to 50 inclusive, and the gap lasts until
    // the next begins at 60.
    QTest::newRow("first bar end") << 50 << 0;
    QTest::newRow("between") << 55 << -1;
    QTest::newRow("second bar start") << 60 << 1;
    // Bar i starts at 10 + i * 50, so the last one covers 210 to 250.
    QTest::newRow("last bar end") << 250 << 4;
    QTest::newRow("right margin") << 251 << -1;
}

void tst_HomeLogic::barUnderPointer()
{
    QFETCH(int, x);
    QTEST(HistogramRules::barAt(x, 260, 5), "bar");
    // With no bars the width formula would divide by zero, so this case has to be answered with -1
    // beforehand.
    QCOMPARE(HistogramRules::barAt(10, 260, 0), -1);
}

void tst_HomeLogic::labelPlacement()
{
    // a small bar next to a tall one: number above it; the tall one inside
    QVERIFY(HistogramRules::labelAbove(209, 14, 3));
    QVERIFY(!HistogramRules::labelAbove(209, 14, 200));
    QVERIFY(!HistogramRules::labelAbove(0, 14, 0));
    // Six significant digits are kept, so large counts switch to exponent form while small ones
    // print as plain integers.
    QCOMPARE(HistogramRules::valueText(1234567), QString("1.23457e+06"));
    QCOMPARE(HistogramRules::valueText(37), QString("37"));
}

void tst_HomeLogic::levelMapping_data()
{
    QTest::addColumn<int>("planLevel");
    QTest::addColumn<int>("level");
    QTest::newRow("0 alarm") << 0 << 4;
    QTest::newRow("1 important") << 1 << 3;
    // Plan levels 0 to 2 map to 4 minus the plan level, so a lower number is more severe; anything
    // else, negative values included, becomes level 1.
    QTest::newRow("2 normal") << 2 << 2;
    QTest::newRow("no plan notice") << -1 << 1;
    QTest::newRow("other notice") << 7 << 1;
}

void tst_HomeLogic::levelMapping()
{
    QFETCH(int, planLevel);
    QTEST(AlarmLevelCounter::levelForPlanLevel(planLevel), "level");
    AlarmLevelCounter c;
    QFETCH(int, level);
    // countAlarm() returns the level it counted under, so a caller need not work out the mapping
    // again.
    QCOMPARE(c.countAlarm(planLevel), level);
    QCOMPARE(c.count(level), 1);
    QCOMPARE(c.total(), 1);
    QVERIFY(!AlarmLevelCounter::counts(3));
    QVERIFY(AlarmLevelCounter::counts(0));
}

void tst_HomeLogic::countersFlooredAndTotalFollows()
{
    AlarmLevelCounter c;
    c.applyChange(4, -1);
    QCOMPARE(c.count(4), 0);
    QCOMPARE(c.total(), 0);
    c.countAlarm(0);
    c.countAlarm(0);
    c.countAlarm(2);
    QCOMPARE(c.total(), 3);
    // Two alarms are held, so -5 stops at 0. The total is the sum of the floored counters, 0 + 1,
    // and not 3 - 5.
    c.applyChange(4, -5);
    QCOMPARE(c.count(4), 0);
    QCOMPARE(c.total(), 1);
    // A change of level takes two calls, one for each counter; the total is back at 1 only after
    // both.
    c.applyChange(3, +1); // raised from normal to important
    c.applyChange(2, -1);
    QCOMPARE(c.count(3), 1);
    QCOMPARE(c.count(2), 0);
    QCOMPARE(c.total(), 1);
    c.applyChange(9, 100); // unknown level: total is re-summed only
    QCOMPARE(c.total(), 1);
    // The second addition must stop at INT_MAX. The total then adds the one level 3 alarm on top,
    // and must not wrap to a negative number.
    c.applyChange(1, INT_MAX);
    c.applyChange(1, INT_MAX);
    QCOMPARE(c.count(1), INT_MAX);
    QVERIFY(c.total() >= 0);
}

void tst_HomeLogic::counterTexts()
{
    // The last argument only decides whether a blank stands between the caption and the number.
    QCOMPARE(AlarmLevelCounter::text("Total:", 0, true), QString("Total: 0"));
    QCOMPARE(AlarmLevelCounter::text("Total:", 1, false), QString("Total:1"));
}

void tst_HomeLogic::buttonSets_data()
{
    using L = HomeButtonLayout;
    QTest::addColumn<int>("layout");
    QTest::addColumn<QList<int>>("buttons");
    QTest::addColumn<bool>("separator");
    const QList<int> common{L::Monitor, L::EventCenter, L::Playback, L::EventHandle, L::Plans, L::Resources};
    QTest::newRow("standard") << 0 << common << false;
    QTest::newRow("visitor desk") << 1 << (common + QList<int>{L::Visitors, L::Profiles}) << true;
    QTest::newRow("face verification") << 2 << (common + QList<int>{L::FaceMatch, L::FaceSearch}) << true;
    // An unknown layout number yields an empty grid without a separator, so the loops below have
    // no cells to visit.
    QTest::newRow("unknown") << 3 << QList<int>{} << false;
    QTest::newRow("negative") << -1 << QList<int>{} << false;
}

void tst_HomeLogic::buttonSets()
{
    QFETCH(int, layout);
    QFETCH(QList<int>, buttons);
    const HomeButtonLayout::Grid g = HomeButtonLayout::forLayout(layout);
    QCOMPARE(g.buttonCount(), buttons.size());
    // Walks through all button ids, so a button that does not belong is caught as well as a
    // missing one; the count above catches duplicates.
    for (int b = 0; b < HomeButtonLayout::ButtonCount; ++b)
        QCOMPARE(g.hasButton(b), buttons.contains(b));
    QTEST(g.hasSeparator(), "separator");
    // no two cells share a grid position
    QSet<QPair<int, int>> used;
    // Each position a cell spans is checked and then recorded, so a later cell that touches any
    // part of an earlier one fails, not just one with the same top left corner.
    for (const HomeButtonLayout::Cell &c : g.cells) {
        for (int r = c.row; r < c.row + c.rowSpan; ++r)
            for (int col = c.column; col < c.column + c.columnSpan; ++col)
                QVERIFY(!used.contains({r, col}));
        for (int r = c.row; r < c.row + c.rowSpan; ++r)
            for (int col = c.column; col < c.column + c.columnSpan; ++col)
                used.insert({r, col});
    }
    if (layout == 0) {
        // three rows of two
        QSet<int> rows;
        for (const auto &c : g.cells)
            rows << c.row;
        QCOMPARE(rows.size(), 3);
        QVERIFY(g.rowStretch.isEmpty());
    }
}

void tst_HomeLogic::iconsFollowSkin()
{
    QCOMPARE(HomeButtonLayout::icon(HomeButtonLayout::EventCenter, true), QString(":/toolWidget/center"));
    QCOMPARE(HomeButtonLayout::icon(HomeButtonLayout::EventCenter, false), QString(":/skin_toolWidget/evtcenter"));
    // Each button needs two different picture paths, one for each value of the flag. ButtonCount
    // itself lies one past the last id and must give an empty path.
    for (int b = 0; b < HomeButtonLayout::ButtonCount; ++b)
        QVERIFY(HomeButtonLayout::icon(b, true) != HomeButtonLayout::icon(b, false));
    QVERIFY(HomeButtonLayout::icon(HomeButtonLayout::ButtonCount, true).isEmpty());
}

void tst_HomeLogic::signatures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("png") << "a.png" << png() << 2 << true;
    QTest::newRow("PNG upper suffix") << "a.PNG" << png() << 2 << true;
    QTest::newRow("jpeg as JPG") << "photo.JPG" << jpeg() << 1 << true;
    // The content is recognised as JPEG, yet the suffix is refused: type and acceptance are
    // separate answers, and of the two spellings only jpg is taken.
    QTest::newRow("jpeg as jpeg") << "photo.jpeg" << jpeg() << 1 << false;
    QTest::newRow("jpeg as png") << "photo.png" << jpeg() << 1 << false;
    QTest::newRow("bmp") << "b.bmp" << bmp() << 0 << true;
    QTest::newRow("text") << "t.png" << QByteArray("hello") << 3 << false;
    QTest::newRow("empty") << "e.bmp" << QByteArray() << 3 << false;
    // Four bytes of the signature are not enough; a truncated head counts as type 3, like any
    // unknown content.
    QTest::newRow("short png head") << "s.png" << QByteArray("\x89PNG", 4) << 3 << false;
}

void tst_HomeLogic::signatures()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    write(path, content);
    QTEST(SkinFileCheck::pictureType(path), "type");
    QTEST(SkinFileCheck::matchesSuffix(path), "accepted");
    // An empty path and a missing file also give 3, so callers need no existence check of their
    // own.
    QCOMPARE(SkinFileCheck::pictureType(QString()), 3);
    QCOMPARE(SkinFileCheck::pictureType(dir.filePath("missing.png")), 3);
}

void tst_HomeLogic::ownSkinsListedFromOneFolder()
{
    QTemporaryDir dir;
    SkinLibrary lib(dir.path());
    // The skin folder does not exist yet; listing it gives an empty list and no error.
    QVERIFY(lib.ownSkins().isEmpty());
    write(dir.filePath("skin/B.jpg"), jpeg());
    write(dir.filePath("skin/a.png"), png());
    write(dir.filePath("skin/c.gif"), "GIF89a");
    write(dir.filePath("skin/d.BMP"), bmp());
    QDir().mkpath(dir.filePath("skin/e.png")); // a folder is not a picture
    // The link points to a valid picture inside the folder, and the listing must still leave it
    // out.
    QVERIFY(QFile::link(dir.filePath("skin/a.png"), dir.filePath("skin/link.png")));
    // Sorted without regard to case: a, B, d. A plain character comparison would put B first. The
    // suffix may be in upper case too.
    QCOMPARE(lib.ownSkins(), (QStringList{dir.filePath("skin/a.png"), dir.filePath("skin/B.jpg"),
                                          dir.filePath("skin/d.BMP")}));

    // what is added is listed by the same library
    QTemporaryDir src;
    write(src.filePath("new.png"), png());
    QString stored;
    // The picture is copied into the skin folder under its own file name, and the new path is
    // handed back through the second argument.
    QCOMPARE(lib.addOwnSkin(src.filePath("new.png"), &stored), SkinLibrary::Added);
    QCOMPARE(stored, dir.filePath("skin/new.png"));
    QVERIFY(lib.ownSkins().contains(stored));
}

void tst_HomeLogic::addingRefusesCollisionAndMismatch()
{
    QTemporaryDir dir;
    QTemporaryDir src;
    SkinLibrary lib(dir.path());
    // Both files are valid pictures and differ only in their tails, so only the name can cause the
    // refusal, and the tail shows which file survived.
    write(dir.filePath("skin/same.png"), png() + "old");
    write(src.filePath("same.png"), png() + "new");
    // A marker value: a refused call must leave the output argument as it was.
    QString stored = "untouched";
    QCOMPARE(lib.addOwnSkin(src.filePath("same.png"), &stored), SkinLibrary::NameTaken);
    QCOMPARE(stored, QString("untouched"));
    QFile kept(dir.filePath("skin/same.png"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QVERIFY(kept.readAll().endsWith("old"));

    write(src.filePath("photo.jpeg"), jpeg());
    QCOMPARE(lib.addOwnSkin(src.filePath("photo.jpeg"), &stored), SkinLibrary::NotAPicture);
    QVERIFY(!QFile::exists(dir.filePath("skin/photo.jpeg")));

    // a skin folder that cannot be made: the copy fails and nothing is added
    QTemporaryDir blocked;
    // A plain file occupies the folder's name, so the folder cannot be created.
    write(blocked.filePath("skin"), "a file where the folder should be");
    write(src.filePath("ok.png"), png());
    QCOMPARE(SkinLibrary(blocked.path()).addOwnSkin(src.filePath("ok.png"), &stored), SkinLibrary::CopyFailed);
}

void tst_HomeLogic::removeStaysInsideSkinFolder()
{
    QTemporaryDir dir;
    SkinLibrary lib(dir.path());
    write(dir.filePath("skin/a.png"), png());
    // A valid picture outside the skin folder, so its location is the only reason for refusing to
    // remove it.
    write(dir.filePath("config.png"), png());
    QVERIFY(!lib.removeOwnSkin(dir.filePath("config.png")));
    // This path begins with the skin folder but leads out of it; comparing the raw text prefix
    // alone would let it through.
    QVERIFY(!lib.removeOwnSkin(dir.filePath("skin/../config.png")));
    QVERIFY(QFile::exists(dir.filePath("config.png")));
    QVERIFY(!lib.removeOwnSkin(QString()));
    QVERIFY(lib.removeOwnSkin(dir.filePath("skin/a.png")));
    QVERIFY(!QFile::exists(dir.filePath("skin/a.png")));
    // The file is already gone, so a second removal reports false.
    QVERIFY(!lib.removeOwnSkin(dir.filePath("skin/a.png")));
}

void tst_HomeLogic::savedSkinRoundTrip()
{
    QTemporaryDir dir;
    SkinLibrary lib(dir.path());
    QCOMPARE(lib.savedSkin(), QString(":/skin/skin_1"));
    QVERIFY(lib.saveSkin(":/skin/skin_3"));
    // Read through a second object on the same folder, so the value has to come from disk and not
    // from the memory of the first.
    QCOMPARE(SkinLibrary(dir.path()).savedSkin(), QString(":/skin/skin_3"));
    QVERIFY(SkinLibrary::samePath(":/SKIN/skin_3", ":/skin/skin_3"));

    // a config.ini that cannot be written: nothing is stored
    QTemporaryDir blocked;
    // A folder takes the place of the settings file, which makes writing fail.
    QVERIFY(QDir().mkpath(blocked.filePath("config.ini")));
    SkinLibrary locked(blocked.path());
    QVERIFY(!locked.saveSkin(":/skin/skin_4"));
    // After the failed save the default comes back; the refused path must not linger in the
    // object.
    QCOMPARE(locked.savedSkin(), QString(":/skin/skin_1"));
}

// Runs on a QCoreApplication, so no display is needed and tests added here must not create
// widgets.
QTEST_GUILESS_MAIN(tst_HomeLogic)
#include "tst_HomeLogic.moc"

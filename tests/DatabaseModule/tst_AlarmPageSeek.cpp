// Where a page of the alarm search starts reading: next to the nearest place
// known, forward below an id or backward above it, or from the oldest row
// once the number of rows is known.
#include "AlarmPageSeek.h"

#include <QtTest>

namespace {

struct Page
{
    long long offset;
    int newestId;
    int oldestId;
    int delivered;
};

} // namespace

Q_DECLARE_METATYPE(QList<Page>)

class tst_AlarmPageSeek : public QObject
{
    Q_OBJECT
private slots:
    void plan_data();
    void plan();
    void keptPlaces_data();
    void keptPlaces();
    void clearForgetsPlacesAndTotal();
    void finerStartsBetweenSpans();
};

void tst_AlarmPageSeek::plan_data()
{
    QTest::addColumn<QList<Page>>("delivered");
    QTest::addColumn<long long>("total"); // -1: unknown
    QTest::addColumn<long long>("offset");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("fromOldest");
    QTest::addColumn<int>("boundId");
    QTest::addColumn<long long>("skip");
    QTest::addColumn<int>("rows");

    // Rows 0-49 hold ids 1000 down to 951, rows 50-99 ids 940 down to 891.
    const QList<Page> two{{0, 1000, 951, 50}, {50, 940, 891, 50}};
    QTest::newRow("nothing known: skip from the newest") << QList<Page>() << -1LL << 500LL << 50 << false << 0 << 500LL << 50;
    QTest::newRow("the next page starts below the last id") << two << -1LL << 100LL << 50 << false << 891 << 0LL << 50;
    QTest::newRow("a later page skips from the nearest place") << two << -1LL << 130LL << 50 << false << 891 << 30LL << 50;
    QTest::newRow("the previous page reads upward from its first id") << QList<Page>{{100, 890, 841, 50}} << -1LL
                                                                      << 50LL << 50 << true << 890 << 0LL << 50;
    QTest::newRow("the first page: from the newest") << QList<Page>{{50, 940, 891, 50}} << -1LL << 0LL << 50 << false
                                                     << 0 << 0LL << 50;
    QTest::newRow("a page between two known ones: the nearer") << QList<Page>{{0, 1000, 951, 50}, {300, 700, 651, 50}}
                                                              << -1LL << 200LL << 50 << true << 700 << 50LL << 50;
    QTest::newRow("a place inside the page itself is no start") << QList<Page>{{120, 800, 800, 1}} << -1LL << 100LL
                                                                << 50 << false << 0 << 100LL << 50;
    QTest::newRow("the last page read from the oldest") << QList<Page>() << 1000000LL << 999950LL << 50 << true << 0
                                                        << 0LL << 50;
    QTest::newRow("a short last page reads only what is left") << QList<Page>() << 1030LL << 1000LL << 50 << true
                                                               << 0 << 0LL << 30;
    QTest::newRow("near the end: from the oldest") << two << 10000LL << 9000LL << 50 << true << 0 << 950LL << 50;
    QTest::newRow("near the start: from the newest") << QList<Page>() << 10000LL << 300LL << 50 << false << 0 << 300LL
                                                     << 50;
    QTest::newRow("past the end: nothing to read") << two << 100LL << 100LL << 50 << false << 0 << 0LL << 0;
    QTest::newRow("nothing stored") << QList<Page>() << 0LL << 0LL << 50 << false << 0 << 0LL << 0;
}

void tst_AlarmPageSeek::plan()
{
    QFETCH(QList<Page>, delivered);
    QFETCH(long long, total);
    QFETCH(long long, offset);
    QFETCH(int, limit);
    AlarmPageSeek seek;
    for (const Page &p : delivered)
        seek.note(p.offset, p.newestId, p.oldestId, p.delivered);
    seek.setTotal(total);
    const AlarmPageSeek::Walk w = seek.plan(offset, limit);
    QTEST(w.limit, "rows");
    if (w.limit > 0) {
        QTEST(w.fromOldest, "fromOldest");
        QTEST(w.boundId, "boundId");
        QTEST(w.skip, "skip");
    }
}

void tst_AlarmPageSeek::keptPlaces_data()
{
    QTest::addColumn<QList<Page>>("delivered");
    QTest::addColumn<long long>("offset");
    QTest::addColumn<bool>("fromOldest");
    QTest::addColumn<int>("boundId");
    QTest::addColumn<long long>("skip");

    // Kept every 1,000 rows: places 999, 1999 ... 9999; place p holds id 100,000 - p.
    QTest::newRow("just past a kept place: below its id") << QList<Page>() << 5000LL << false << 95001 << 0LL;
    QTest::newRow("short of the next one: above its id") << QList<Page>() << 5900LL << true << 94001 << 49LL;
    QTest::newRow("a kept place inside the page is no start")
        << QList<Page>() << 4990LL << true << 94001 << 959LL;
    QTest::newRow("a page seen nearer than every kept place")
        << QList<Page>{{5050, 94950, 94901, 50}} << 5100LL << false << 94901 << 0LL;
    QTest::newRow("before the first kept place: from the newest") << QList<Page>() << 300LL << false << 0 << 300LL;
    // Pages noted past the cap of remembered places forget those, never the kept ones.
    QList<Page> many;
    for (int i = 0; i < 400; ++i)
        many << Page{20000LL + 50 * i, 80000 - 50 * i, 79951 - 50 * i, 50};
    QTest::newRow("many pages seen") << many << 7001LL << false << 93001 << 1LL;
}

void tst_AlarmPageSeek::keptPlaces()
{
    QFETCH(QList<Page>, delivered);
    QFETCH(long long, offset);
    AlarmPageSeek seek;
    std::vector<std::pair<long long, int>> kept;
    for (long long place = 999; place < 10000; place += 1000)
        kept.emplace_back(place, int(100000 - place));
    seek.setKept(kept);
    for (const Page &p : delivered)
        seek.note(p.offset, p.newestId, p.oldestId, p.delivered);
    const AlarmPageSeek::Walk w = seek.plan(offset, 50);
    QCOMPARE(w.limit, 50);
    QTEST(w.fromOldest, "fromOldest");
    QTEST(w.boundId, "boundId");
    QTEST(w.skip, "skip");
}

void tst_AlarmPageSeek::clearForgetsPlacesAndTotal()
{
    AlarmPageSeek seek;
    seek.note(0, 1000, 951, 50);
    seek.setKept({{9, 991}, {19, 981}});
    seek.setTotal(5000);
    seek.clear();
    QCOMPARE(seek.total(), -1LL);
    const AlarmPageSeek::Walk w = seek.plan(50, 50);
    QCOMPARE(w.fromOldest, false);
    QCOMPARE(w.boundId, 0);
    QCOMPARE(w.skip, 50LL);
}

// Span starts far apart, then the starts of the blocks between two of them:
// where a row lies by the starts, and the nearer start a page takes.
void tst_AlarmPageSeek::finerStartsBetweenSpans()
{
    AlarmPageSeek seek;
    // 300 rows at or above id 800,000, 900 at or above 600,000, 1,000 in all.
    seek.setBounds({{300, 800000}, {900, 600000}, {1000, 1}}, true);
    QVERIFY(seek.boundsBySpans());
    const struct
    {
        long long offset;
        long long above;
        int low;
        int high;
    } rows[] = {
        {0, 0, 800000, 900001},     // above every start: up to the highest id
        {299, 0, 800000, 900001},
        {300, 300, 600000, 800000}, // the first row below a start
        {899, 300, 600000, 800000},
        {950, 900, 1, 600000},      // below the last start but one
        {1000, 1000, 1, 1},         // past the end
    };
    for (const auto &row : rows) {
        const AlarmPageSeek::Between at = seek.between(row.offset, 900000);
        QCOMPARE(at.above, row.above);
        QCOMPARE(at.low, row.low);
        QCOMPARE(at.high, row.high);
    }
    QCOMPARE(seek.plan(500, 50).boundId, 800000);
    QCOMPARE(seek.plan(500, 50).skip, 200LL);
    // The blocks between 600,000 and 800,000, a start repeated; one holds none.
    seek.addBounds({{480, 700000}, {480, 650000}, {900, 600000}, {350, 750000}});
    QCOMPARE(seek.between(500, 900000).above, 480LL);
    QCOMPARE(seek.between(500, 900000).low, 600000);
    QCOMPARE(seek.between(500, 900000).high, 650000);
    const AlarmPageSeek::Walk w = seek.plan(500, 50);
    QCOMPARE(w.fromOldest, false);
    QCOMPARE(w.boundId, 650000);
    QCOMPARE(w.skip, 20LL);
    seek.clear();
    QVERIFY(!seek.boundsBySpans());
}

QTEST_GUILESS_MAIN(tst_AlarmPageSeek)
#include "tst_AlarmPageSeek.moc"

/*
 * Checks how the title bar orders its tabs and how many of them fit, using plain integers. The
 * order cases build a row around the fixed keys 0 and 1, open, remove or move further keys and
 * compare the whole resulting list. The arithmetic cases call static functions and need no row.
 * Each test makes its own objects, so nothing carries over from one to the next.
 */
#include "TitleTabLayout.h"

#include <QtTest>

// The title bar's tab order and strip arithmetic, driven without a window.
class tst_TitleTabLayout : public QObject
{
    Q_OBJECT
private slots:
    void openPutsTabAtPositionTwo();
    void fixedTabsStay();
    void placedCount_data();
    void placedCount();
    void widthsFromTheBar();
    void moveIntoView_data();
    void moveIntoView();
};

void tst_TitleTabLayout::openPutsTabAtPositionTwo()
{
    TitleTabLayout row(0, 1);
    row.open(10);
    row.open(11);
    row.open(12);
    // Each new key goes in at position 2, so the last one opened, 12, stands right after the fixed
    // pair. The extra parentheses stop the preprocessor from splitting the braced list at its
    // commas.
    QCOMPARE(row.tabs(), (QList<int>{0, 1, 12, 11, 10}));
    row.open(10);
    // Opening a key that is already in the row moves it to position 2 and adds no second copy.
    QCOMPARE(row.tabs(), (QList<int>{0, 1, 10, 12, 11}));
    row.open(10);
    QCOMPARE(row.tabs(), (QList<int>{0, 1, 10, 12, 11}));
    QVERIFY(row.remove(12));
    QVERIFY(!row.remove(12));
    QCOMPARE(row.tabs(), (QList<int>{0, 1, 10, 11}));
}

void tst_TitleTabLayout::fixedTabsStay()
{
    TitleTabLayout row(0, 1);
    QVERIFY(!row.remove(0));
    QVERIFY(!row.remove(1));
    // Opening a fixed key must neither move it to position 2 nor duplicate it.
    row.open(1);
    row.open(0);
    QCOMPARE(row.tabs(), (QList<int>{0, 1}));
}

void tst_TitleTabLayout::placedCount_data()
{
    QTest::addColumn<int>("available");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<bool>("overflow");
    QTest::addColumn<int>("placed");
    QTest::newRow("wide") << 1000 << 5 << false << false << 5;
    QTest::newRow("wide maximised") << 1000 << 5 << true << false << 5;
    // Five tabs need 550, or 110 each. With 549 only 549 / 110 = 4 whole tabs fit, so the strip
    // overflows, and a maximised bar then places two fewer: 4 - 2 = 2. Without overflow,
    // maximising changes nothing.
    QTest::newRow("exactly fits") << 550 << 5 << true << false << 5;
    QTest::newRow("one short") << 549 << 5 << false << true << 4;
    QTest::newRow("one short maximised") << 549 << 5 << true << true << 2;
    QTest::newRow("1024 window, all pages") << 672 << 19 << false << true << 6;
    QTest::newRow("1024 window maximised") << 672 << 19 << true << true << 4;
    // 219 / 110 leaves one whole tab, and taking two away must stop at 0 instead of going
    // negative.
    QTest::newRow("two places maximised") << 219 << 19 << true << true << 0;
    QTest::newRow("no room") << 0 << 2 << false << true << 0;
    QTest::newRow("negative room") << -40 << 3 << false << true << 0;
}

void tst_TitleTabLayout::placedCount()
{
    QFETCH(int, available);
    QFETCH(int, tabs);
    QFETCH(bool, maximised);
    QFETCH(bool, overflow);
    QFETCH(int, placed);
    QCOMPARE(TitleTabLayout::isOverflow(available, tabs), overflow);
    QCOMPARE(TitleTabLayout::placedCount(available, tabs, maximised), placed);
}

void tst_TitleTabLayout::widthsFromTheBar()
{
    // Logo at 20 and 138 wide, user button at 880.
    QCOMPARE(TitleTabLayout::availableWidth(880, 20, 138), 672);
    QCOMPARE(TitleTabLayout::capacity(880, 168), 6);
    QCOMPARE(TitleTabLayout::capacity(400, 168), 1);
}

void tst_TitleTabLayout::moveIntoView_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("beyond capacity") << 8 << 6 << 10 << QList<int>{0, 1, 2, 6, 3, 4, 5, 7};
    // The tab at index 7 goes to position 3 and pushes 3 to position 4. The strip holds five tabs,
    // so 4 drops off its end and takes the place that 7 left, while 5 and 6 stay put.
    QTest::newRow("capacity smaller") << 8 << 7 << 5 << QList<int>{0, 1, 2, 7, 3, 5, 6, 4};
    QTest::newRow("already at three") << 8 << 3 << 10 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("at two") << 8 << 2 << 10 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
    // With a capacity of 3 the strip ends before position 3, so there is no place to move into.
    QTest::newRow("no room") << 8 << 6 << 3 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("absent") << 8 << -1 << 10 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("past the end") << 8 << 8 << 10 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
}

void tst_TitleTabLayout::moveIntoView()
{
    QFETCH(int, count);
    QFETCH(int, index);
    QFETCH(int, capacity);
    QFETCH(QList<int>, expected);
    TitleTabLayout row(0, 1);
    // open() inserts at position 2, so open in reverse to get 0..count-1.
    for (int key = count - 1; key >= 2; --key)
        row.open(key);
    QCOMPARE(row.count(), count);
    row.moveIntoView(index, capacity);
    QCOMPARE(row.tabs(), expected);
}

QTEST_GUILESS_MAIN(tst_TitleTabLayout)
#include "tst_TitleTabLayout.moc"

/*
 * Pins down the lookup tables of the alarm type catalogue: the name, family and icon of a type
 * code, and which codes count as device level. Names, families and icons are table-driven, so Qt
 * Test runs each check once for every row its _data slot adds. The other two slots loop over codes
 * themselves and stop at the first mismatch.
 */
#include "AlarmTypeCatalogue.h"
#include "VmsResources.h"

#include <QFile>
#include <QtTest>

class AlarmTypeCatalogueTest : public QObject
{
    Q_OBJECT

private slots:
    void names_data()
    {
        // Codes without a name, inside the range (23, 61) or past its end (205), must give "N/A",
        // not an empty text.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "N/A";
        QTest::newRow("3") << 3 << "Motion Detect";
        QTest::newRow("22") << 22 << "Device Offline";
        QTest::newRow("23 unnamed") << 23 << "N/A";
        QTest::newRow("24 unnamed") << 24 << "N/A";
        QTest::newRow("61 after ATM") << 61 << "N/A";
        QTest::newRow("184") << 184 << "BZS_WANDER";
        QTest::newRow("204") << 204 << "VQD SHIFT";
        QTest::newRow("205") << 205 << "N/A";
    }
    void names()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QCOMPARE(AlarmTypeCatalogue::name(code), name);
    }

    void families_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("family");
        // Pairs of code and expected family. A member gives the code of its family's head, while a
        // head or an ungrouped code gives 0: 51 gives 50, but 50 itself gives 0. The pairs sit on
        // both sides of each boundary.
        const int cases[][2] = {{0, 0}, {1, 0}, {2, 1}, {49, 1}, {50, 0}, {51, 50}, {60, 50}, {74, 50},
                                {75, 0}, {99, 75}, {100, 0}, {149, 100}, {150, 0}, {179, 150},
                                {180, 0}, {199, 180}, {200, 0}, {204, 200}, {205, 0}};
        for (const auto &c : cases)
            QTest::addRow("%d", c[0]) << c[0] << c[1];
    }
    void families()
    {
        QFETCH(int, code);
        QFETCH(int, family);
        QCOMPARE(AlarmTypeCatalogue::family(code), family);
    }

    void icons_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("grade");
        QTest::addColumn<QString>("icon");
        // Grades 1 to 4 run green, yellow, orange, red; an unknown grade such as 9 falls back to
        // green.
        QTest::newRow("block red") << 4 << 4 << ":/event/event-red-small";
        QTest::newRow("face member green") << 151 << 1 << ":/event/event-green-small";
        QTest::newRow("face head orange") << 150 << 3 << ":/event/face-orange-small";
        QTest::newRow("vqd head yellow") << 200 << 2 << ":/event/vlost-yellow-small";
        QTest::newRow("offline unknown grade") << 22 << 9 << ":/event/disconnect-green-small";
    }
    void icons()
    {
        QFETCH(int, type);
        QFETCH(int, grade);
        QFETCH(QString, icon);
        QCOMPARE(AlarmTypeCatalogue::icon(type, grade), icon);
    }

    // Every icon the catalogue can name exists among the resources.
    void everyIconIsAResource()
    {
        // Paths starting with ":/" resolve only once the resources are registered, so this comes
        // before the lookups.
        initResources();
        for (int type : {2, 3, 5, 20, 21, 22, 50, 150, 180, 4}) {
            for (int grade = 1; grade <= 4; ++grade) {
                const QString path = AlarmTypeCatalogue::icon(type, grade);
                QVERIFY2(QFile::exists(path), qPrintable(path));
                // The full-size icon has the same path without the suffix:
                // ":/event/event-red-small" becomes ":/event/event-red".
                QVERIFY2(QFile::exists(path.chopped(int(strlen("-small")))), qPrintable(path));
            }
        }
    }

    void deviceLevelTypes()
    {
        // Codes 23 and 24 count as device level although they have no name.
        for (int t = 0; t < 210; ++t)
            QCOMPARE(AlarmTypeCatalogue::isDeviceLevel(t), t >= 20 && t <= 24);
    }
};

QTEST_MAIN(AlarmTypeCatalogueTest)
#include "tst_AlarmTypeCatalogue.moc"

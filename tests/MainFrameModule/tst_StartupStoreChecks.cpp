// Start-up's check of the data folder's stores and settings: a damaged file
// is told by name and kept aside as it was, and the client goes on (past a
// damaged user store only when the operator agrees).
#include "StartupStoreSupport.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace StartupStoreSupport;

// Qt Test pairs each test slot with the slot of the same name ending in _data: that one fills a
// table, then the test body runs once for each row, from a fresh fetch of its columns.
class tst_StartupStoreChecks : public QObject
{
    Q_OBJECT
private slots:
    void damagedFilesAtStartup_data();
    void damagedFilesAtStartup();
    void everyStoreGetsTheSameCheck_data();
    void everyStoreGetsTheSameCheck();
};

// Truncated keeps the first half of the file, RandomBytes replaces the whole content, and
// FolderInPlace puts a directory under the file's name, so it leaves no bytes to compare. The
// metatype declarations below let these values travel through the test table.
enum Damage { Truncated, RandomBytes, FolderInPlace };
Q_DECLARE_METATYPE(Damage)
Q_DECLARE_METATYPE(StartupSteps::StoreOutcome)

void tst_StartupStoreChecks::damagedFilesAtStartup_data()
{
    using Outcome = StartupSteps::StoreOutcome;
    QTest::addColumn<bool>("withUsers");
    QTest::addColumn<QString>("file"); // the damaged file; empty for none
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<int>("answer"); // to the question about the user store
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<bool>("movedAside");

    // With no file named, the damage column is never looked at; Truncated only fills the place.
    QTest::newRow("fresh folder") << false << QString() << Truncated << 0 << Outcome::FirstRun << false;
    QTest::newRow("users, nothing damaged") << true << QString() << Truncated << 0 << Outcome::Login << false;
    // Three answers times three kinds of damage make nine rows. Only Yes gives FirstRun with the
    // store moved aside; No and a closed box both give Stop, which is why agreed also serves as
    // the movedAside column.
    for (int answer : {int(ZMessageBox::No), int(ZMessageBox::NoAnswer), int(ZMessageBox::Yes)}) {
        const bool agreed = answer == ZMessageBox::Yes;
        const Outcome outcome = agreed ? Outcome::FirstRun : Outcome::Stop;
        const QByteArray how = agreed ? "moved aside" : answer == ZMessageBox::No ? "kept" : "box closed, kept";
        QTest::newRow("user store truncated, " + how) << true << "db_log.db" << Truncated << answer << outcome << agreed;
        QTest::newRow("user store random, " + how) << true << "db_log.db" << RandomBytes << answer << outcome << agreed;
        QTest::newRow("user store a folder, " + how) << true << "db_log.db" << FolderInPlace << answer << outcome
                                                     << agreed;
    }
    // Users exist here and their store is sound, so the outcome stays Login although the damaged
    // store is moved aside.
    for (const char *store : {"db_device.db", "db_alarm.db"}) {
        QTest::newRow(QByteArray(store) + " truncated") << true << store << Truncated << 0 << Outcome::Login << true;
        QTest::newRow(QByteArray(store) + " random") << true << store << RandomBytes << 0 << Outcome::Login << true;
    }
    QTest::newRow("config.ini random") << true << "config.ini" << RandomBytes << 0 << Outcome::Login << true;
    QTest::newRow("config.ini random, first run") << false << "config.ini" << RandomBytes << 0 << Outcome::FirstRun
                                                  << true;
}

// Fills a folder, damages at most one file in it, runs prepareStores with scripted answers, then
// compares the outcome, the messages and what lies on disk.
void tst_StartupStoreChecks::damagedFilesAtStartup()
{
    QFETCH(bool, withUsers);
    QFETCH(QString, file);
    QFETCH(Damage, damage);
    QFETCH(int, answer);
    QFETCH(StartupSteps::StoreOutcome, outcome);
    QFETCH(bool, movedAside);

    // The working directory belongs to the whole process and the file names here are relative to
    // it, so the old one is put back at the end, before the temporary folder is removed.
    const QString oldCwd = QDir::currentPath();
    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    fillDataFolder(withUsers);

    QByteArray damaged;
    if (!file.isEmpty()) {
        const QByteArray before = readAll(file);
        // The fixed seed gives the same bytes on every run, so a failing row can be repeated.
        QRandomGenerator random(99);
        switch (damage) {
        case Truncated:
            QVERIFY(before.size() > 4096); // more than its first page
            damaged = before.left(before.size() / 2);
            break;
        case RandomBytes:
            // A short config.ini still becomes 4096 random bytes; a longer file keeps its size.
            damaged.resize(qMax(before.size(), 4096));
            for (char &c : damaged)
                c = char(random.bounded(256));
            break;
        case FolderInPlace:
            QVERIFY(QFile::remove(file));
            QVERIFY(QDir().mkdir(file));
            break;
        }
        if (damage != FolderInPlace)
            QVERIFY(writeAll(file, damaged));
    }

    QStringList shown;
    // Stands in for the operator: a box that offers Yes gets the row's answer, another one gets
    // Ok. The hook refers to locals of this function, so it must be cleared before they go.
    ZMessageBox::setAnswerHook([&](const QString &text, int buttons, const QString &, int) {
        shown << text;
        return buttons & ZMessageBox::Yes ? answer : int(ZMessageBox::Ok);
    });
    // A fixed time makes the name of the file kept aside predictable: 12:30:05 on 14 December 2026
    // ends it in 20261214-123005.
    const QDateTime now(QDate(2026, 12, 14), QTime(12, 30, 5));
    const StartupSteps::StoreOutcome got = StartupSteps::prepareStores(QDir::current(), now);
    ZMessageBox::setAnswerHook(nullptr);

    QCOMPARE(got, outcome);
    if (file.isEmpty()) {
        QCOMPARE(shown, QStringList());
    } else {
        // Told once, naming the file; what the file held is still on disk.
        QVERIFY2(!shown.isEmpty() && shown.first().contains(file), qPrintable(shown.join('|')));
        const QString aside = file + QStringLiteral(".damaged-20261214-123005");
        if (movedAside) {
            QVERIFY(QFileInfo::exists(aside));
            if (damage != FolderInPlace)
                QCOMPARE(readAll(aside), damaged);
        } else {
            // After Stop the damaged file must still lie under its own name, unchanged.
            QVERIFY(!QFileInfo::exists(aside));
            if (damage == FolderInPlace)
                QVERIFY(QFileInfo(file).isDir());
            else
                QCOMPARE(readAll(file), damaged);
        }
    }
    // Never a first run over users that are still there.
    if (got == StartupSteps::StoreOutcome::FirstRun && withUsers)
        QVERIFY(QFileInfo::exists(QStringLiteral("db_log.db.damaged-20261214-123005")));
    if (got != StartupSteps::StoreOutcome::Stop) {
        // The stores open over what start-up left.
        QList<EventDBInfo> one{EventDBInfo()};
        Utf8Text::copy(one[0].alarmTime, QByteArray("2026-02-01 00:00:00"));
        QVERIFY(SqlEventDatabase::instance()->addAlarmsWithMedia(one));
    }
    // Both stores are let go while their folder still exists, so the next row does not go on with
    // files of this one.
    SqlEventDatabase::release();
    SqlLogDatabase::release();
    QDir::setCurrent(oldCwd);
}

void tst_StartupStoreChecks::everyStoreGetsTheSameCheck_data()
{
    // Bytes damaged: tst_StartupDamagedBytes.
    addEveryStoreRows({{EmptyFile, "empty"}, {WrongColumns, "wrong columns"}}, true);
}

void tst_StartupStoreChecks::everyStoreGetsTheSameCheck()
{
    // The names and types must match the columns that addEveryStoreRows declares.
    QFETCH(QString, store);
    QFETCH(StoreDamage, damage);
    checkEveryStore(store, damage);
}

QTEST_MAIN(tst_StartupStoreChecks)
#include "tst_StartupStoreChecks.moc"

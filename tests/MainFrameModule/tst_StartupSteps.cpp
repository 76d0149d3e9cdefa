/*
 * Tests the single steps of start-up that come before the main window: choosing the data folder,
 * checking and upgrading the stores, undoing a broken import, switching face verification, and
 * registering shared types. Each step that touches files works on a temporary folder. The stores
 * are opened by relative name, so the store tests make that folder the current directory, then
 * release the databases and go back at the end. Boxes are answered in code and their texts
 * collected, because what the operator is told is part of the result.
 */
#include "StartupStoreSupport.h"

#include "MainWindow.h"
#include "MapDBInfo.h"
#include "MetaTypes.h"
#include "PageModules.h"
#include "PageRegistry.h"

#include <QLibrary>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QtTest>

using namespace StartupStoreSupport;

class tst_StartupSteps : public QObject
{
    Q_OBJECT
private slots:
    void faceVerifySwitch_data();
    void faceVerifySwitch();
    void crashReportLibraryIsOptional();
    void manualByLanguage();
    void sharedTypesRegistered();
    void interruptedImportIsToldAndUndone();
    void unusableDataFolderIsTold_data();
    void unusableDataFolderIsTold();
    void backEndProblemNamesSiteFile();
    void earlierAlarmStoreIsUpgraded_data();
    void earlierAlarmStoreIsUpgraded();
};

// Only the value 1 means on. On renames kestrel_closed.ini to kestrel.ini, and any other value
// renames it the other way, but only when the target is absent. So value 2 with just the active
// file ends with just the closed one, and where both files exist both stay.
void tst_StartupSteps::faceVerifySwitch_data()
{
    QTest::addColumn<int>("verify");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("activeAfter");
    QTest::addColumn<bool>("closedAfter");
    QTest::newRow("on, closed only") << 1 << false << true << true << false;
    QTest::newRow("on, both stay") << 1 << true << true << true << true;
    QTest::newRow("on, neither") << 1 << false << false << false << false;
    QTest::newRow("off, active only") << 0 << true << false << false << true;
    QTest::newRow("other value is off") << 2 << true << false << false << true;
    QTest::newRow("off, both stay") << 0 << true << true << true << true;
}

void tst_StartupSteps::faceVerifySwitch()
{
    QFETCH(int, verify);
    QFETCH(bool, active);
    QFETCH(bool, closed);
    QFETCH(bool, activeAfter);
    QFETCH(bool, closedAfter);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Creates an empty file, closed again when f goes out of scope, and tells whether that worked.
    const auto touch = [&](const QString &name) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::WriteOnly);
    };
    if (active)
        QVERIFY(touch(QStringLiteral("kestrel.ini")));
    if (closed)
        QVERIFY(touch(QStringLiteral("kestrel_closed.ini")));
    StartupSteps::applyFaceVerifySwitch(verify, QDir(dir.path()));
    QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("kestrel.ini"))), activeAfter);
    QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("kestrel_closed.ini"))), closedAfter);
}

void tst_StartupSteps::crashReportLibraryIsOptional()
{
    // The folder is empty, so loading has to fail with a plain false that start-up can live with.
    QTemporaryDir dir;
    QLibrary lib;
    QVERIFY(!StartupSteps::loadCrashReportLibrary(&lib, dir.path()));
    // The path is only put together from the folder and a fixed name; neither has to exist.
    QCOMPARE(StartupSteps::crashReportLibraryPath(QStringLiteral("/opt/vms")),
             QStringLiteral("/opt/vms/libbacktrace.so"));
}

void tst_StartupSteps::manualByLanguage()
{
    QCOMPARE(MainWindow::manualPath(QStringLiteral("/a"), 0), QStringLiteral("/a/user's manual.pdf"));
    QCOMPARE(MainWindow::manualPath(QStringLiteral("/a"), 1), QStringLiteral("/a/user's manual_zh_CN.pdf"));
    // A language without a manual gives an empty path rather than falling back to one of the other
    // two.
    QVERIFY(MainWindow::manualPath(QStringLiteral("/a"), 2).isEmpty());
    // Both manuals are built beside the program.
    const QString bin = QCoreApplication::applicationDirPath();
    // A missing file has size 0, so this catches that as well as an empty or cut-off manual.
    QVERIFY(QFileInfo(MainWindow::manualPath(bin, 0)).size() > 1000);
    QVERIFY(QFileInfo(MainWindow::manualPath(bin, 1)).size() > 1000);
}

void tst_StartupSteps::sharedTypesRegistered()
{
    // As main does: the shell's records, then each page module's own.
    registerMetaTypes();
    PageModules::registerAll(PageRegistry::instance());
    // Qt finds the argument types of queued signals by name, so each spelling used has to be
    // known, the one with "&" included. An unknown name is printed on failure.
    for (const char *name : {"PRESETPOINTBIND", "PRESETPOINTBIND&", "EventDBInfo", "EventDBInfo&",
                             "QTreeWidgetItem", "QTreeWidgetItem&", "MapDevDBInfo", "MapDevDBInfo&", "MapDBInfo",
                             "MapDBInfo&", "QTableWidgetItem", "QTableWidgetItem&", "PLAYDATA", "PLAYDATA&",
                             "QVariant"})
        QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
    // QVariant is one of Qt's own types and must keep its built-in id.
    QCOMPARE(QMetaType::type("QVariant"), int(QMetaType::QVariant));
    // A declared record and its reference name are one type, so it also fits a QVariant.
    QCOMPARE(QMetaType::type("MapDBInfo&"), qMetaTypeId<MapDBInfo>());
    QCOMPARE(QMetaType::type("PLAYDATA&"), QMetaType::type("PLAYDATA"));
}

// An import killed between its renames: the user store already the new one,
// the device store still the old one. The next start puts the old files back
// before anything opens them, says so, and removes the staging copy.
void tst_StartupSteps::interruptedImportIsToldAndUndone()
{
    const QString oldCwd = QDir::currentPath();
    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    fillDataFolder(true);
    // The bytes are taken before the damage, to compare with after the repair.
    const QByteArray users = readAll(QStringLiteral("db_log.db"));
    const QByteArray devices = readAll(QStringLiteral("db_device.db"));
    // The user store is past its replacement: the old file is set aside and the new one is in
    // place. The device store's new file still waits under its .import-new name.
    QVERIFY(QFile::rename(QStringLiteral("db_log.db"), QStringLiteral("db_log.db.import-old")));
    QVERIFY(writeAll(QStringLiteral("db_log.db"), QByteArray("new users")));
    QVERIFY(writeAll(QStringLiteral("db_device.db.import-new"), QByteArray("new devices")));
    // The journal records that replacing had begun and names both stores, including db_device.db,
    // which had not been touched yet.
    QVERIFY(writeAll(QStringLiteral("import.journal"), "store import journal 1\nreplace\ndb_log.db\ndb_device.db\n"));
    QVERIFY(QDir().mkpath(QStringLiteral("extractdir-x1y2z3")));
    QVERIFY(writeAll(QStringLiteral("extractdir-x1y2z3/db_log.db"), users));

    QStringList shown;
    const StartupSteps::StoreOutcome got = prepareStoresTelling(&shown);

    QCOMPARE(got, StartupSteps::StoreOutcome::Login);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(QStringLiteral("before the import is kept")), qPrintable(shown.first()));
    QCOMPARE(readAll(QStringLiteral("db_log.db")), users);
    QCOMPARE(readAll(QStringLiteral("db_device.db")), devices);
    // Both the files and the staging folder are covered by AllEntries, so an empty result means
    // that no trace of the import is left.
    QCOMPARE(QDir().entryList({QStringLiteral("*.import-*"), QStringLiteral("import.journal"),
                               QStringLiteral("extractdir-*")},
                              QDir::AllEntries),
             QStringList());
    // The databases are let go while their folder still exists; the temporary folder is removed
    // when the function returns.
    SqlEventDatabase::release();
    SqlLogDatabase::release();
    QDir::setCurrent(oldCwd);
}

void tst_StartupSteps::unusableDataFolderIsTold_data()
{
    QTest::addColumn<QString>("folder"); // relative to a fresh temporary folder
    // A file where a folder should be stands for a folder that cannot be
    // entered or written, also for root.
    QTest::newRow("a file") << QStringLiteral("plain");
    QTest::newRow("below a file") << QStringLiteral("plain/data");
}

void tst_StartupSteps::unusableDataFolderIsTold()
{
    QFETCH(QString, folder);
    QTemporaryDir dir;
    QVERIFY(writeAll(dir.filePath(QStringLiteral("plain")), "not a folder"));
    const QString oldCwd = QDir::currentPath();
    QStringList shown;
    ZMessageBox::setAnswerHook([&](const QString &text, int, const QString &, int) {
        shown << text;
        return int(ZMessageBox::Ok);
    });
    // The arguments have the form of a command line: the program's name, the option, then its
    // value.
    const bool ok = StartupSteps::prepareDataFolder(
        {QStringLiteral("vmsclient"), QStringLiteral("--data-dir"), dir.filePath(folder)});
    // Taken out before the first check, because a failed QVERIFY returns at once and the hook
    // refers to a local list.
    ZMessageBox::setAnswerHook(nullptr);
    QVERIFY(!ok);
    // A refused folder must leave the process where it was.
    QCOMPARE(QDir::currentPath(), oldCwd);
    QCOMPARE(shown.size(), 1);
    // One check serves both rows, since the path ending in "plain/data" also contains the one
    // ending in "plain".
    QVERIFY2(shown.first().contains(dir.filePath(QStringLiteral("plain"))), qPrintable(shown.first()));
}

// With true there is no problem and the text is empty. With false there is a text even without a
// config.ini, and once the [sim] section names a site file that name appears in it, its space
// included.
void tst_StartupSteps::backEndProblemNamesSiteFile()
{
    QTemporaryDir dir;
    QVERIFY(StartupSteps::backEndProblem(true, QDir(dir.path())).isEmpty());
    QVERIFY(!StartupSteps::backEndProblem(false, QDir(dir.path())).isEmpty());
    QVERIFY(writeAll(dir.filePath(QStringLiteral("config.ini")), "[sim]\nsite=my site.txt\n"));
    QVERIFY(StartupSteps::backEndProblem(false, QDir(dir.path())).contains(QStringLiteral("my site.txt")));
}

// Lets the enum be a test data column and be read with QFETCH; it has to stand before the first
// use of the type in this way.
Q_DECLARE_METATYPE(StartupSteps::StoreOutcome)

void tst_StartupSteps::earlierAlarmStoreIsUpgraded_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<StartupSteps::StoreOutcome>("outcome");
    QTest::newRow("left to run") << false << StartupSteps::StoreOutcome::Login;
    QTest::newRow("cancelled") << true << StartupSteps::StoreOutcome::Stop;
}

// An alarm store of an earlier version (an index of today's store missing):
// start-up builds the index in a box that names the store, or stops when the
// operator cancels the box; the alarms stay either way.
void tst_StartupSteps::earlierAlarmStoreIsUpgraded()
{
    QFETCH(bool, cancel);
    QFETCH(StartupSteps::StoreOutcome, outcome);
    const QString oldCwd = QDir::currentPath();
    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    fillDataFolder(true);
    // The index's count and the alarms'; the index dropped first when asked.
    const auto indexAndAlarms = [](bool drop) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("look"));
        db.setDatabaseName(QStringLiteral("db_alarm.db"));
        QStringList found;
        if (db.open()) {
            QSqlQuery q(db);
            if (drop)
                q.exec(QStringLiteral("drop index if exists idx_alarm_marked_id"));
            // sqlite_master has one row for each index, so the first count is 1 when the index
            // exists and 0 when it does not.
            if (q.exec(QStringLiteral("select (select count(*) from sqlite_master where name = 'idx_alarm_marked_id'), "
                                      "(select count(*) from table_alarm)"))
                && q.next())
                found << q.value(0).toString() << q.value(1).toString();
            db.close();
        }
        // The handle has to be dropped before removeDatabase(), which would otherwise find the
        // connection still in use; the query has already ended with its block.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("look"));
        return found;
    };
    QCOMPARE(indexAndAlarms(true), (QStringList{QStringLiteral("0"), QStringLiteral("200")}));

    QStringList boxes;
    // The box appears while prepareStoresTelling() is still running, so only a timer fired from
    // the event loop can read or cancel it. With an interval of 0 it fires whenever events are
    // processed.
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QProgressDialog *>(w);
            // Hidden boxes and those already cancelled are passed over, so a cancelled box is
            // noted once. A box left to run is noted at every tick, which is why only the first
            // text is examined.
            if (!box || !box->isVisible() || box->wasCanceled())
                continue;
            boxes << box->labelText();
            if (cancel)
                box->cancel();
        }
    });
    watch.start(0);
    QStringList shown;
    const StartupSteps::StoreOutcome got = prepareStoresTelling(&shown);
    watch.stop();

    QCOMPARE(got, outcome);
    // Neither way shows a message: the operator who cancels knows why the start ended.
    QCOMPARE(shown, QStringList());
    QVERIFY(!boxes.isEmpty());
    QVERIFY2(boxes.first().contains(QStringLiteral("db_alarm.db")) && boxes.first().contains(QStringLiteral("once")),
             qPrintable(boxes.first()));
    // Built, or not at all when cancelled (the next start builds it).
    const QString built = cancel ? QStringLiteral("0") : QStringLiteral("1");
    SqlLogDatabase::release();
    // The alarm count is 200 in both rows: neither building the index nor breaking off loses an
    // alarm.
    QCOMPARE(indexAndAlarms(false), (QStringList{built, QStringLiteral("200")}));
    SqlEventDatabase::release();
    QDir::setCurrent(oldCwd);
}

QTEST_MAIN(tst_StartupSteps)
#include "tst_StartupSteps.moc"

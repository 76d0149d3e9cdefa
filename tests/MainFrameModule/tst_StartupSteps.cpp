#include "EventDBInfo.h"
#include "MainWindow.h"
#include "MapDBInfo.h"
#include "MetaTypes.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "SqlEventDatabase.h"
#include "SqlLogDatabase.h"
#include "StartupSteps.h"
#include "StoreCatalogue.h"
#include "StoreSchema.h"
#include "UserPasswordHash.h"
#include "Utf8Text.h"
#include "ZMessageBox.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QProgressDialog>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QtTest>

#include <memory>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A data folder as a client that ran before leaves it: users, a device store
// with devices, an alarm store with alarms, a settings file.
void fillDataFolder(bool withUsers)
{
    if (withUsers) {
        UserDBInfo u;
        Utf8Text::copy(u.name, QByteArray("admin"));
        // A cheap work factor keeps the table quick; the store keeps a hash as given.
        Utf8Text::copy(u.password, UserPasswordHash::make(QStringLiteral("Adm1n-pass"), 1000));
        QVERIFY(SqlLogDatabase::instance()->addUser(u));
        SqlLogDatabase::release();
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        db.setDatabaseName(QStringLiteral("db_device.db"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("create table devices (id integer primary key, name text)")));
        QVERIFY(db.transaction());
        for (int i = 0; i < 300; ++i)
            QVERIFY(q.exec(QStringLiteral("insert into devices (name) values ('camera %1 with a long name')").arg(i)));
        QVERIFY(db.commit());
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    QList<EventDBInfo> alarms;
    for (int i = 0; i < 200; ++i) {
        EventDBInfo e;
        Utf8Text::copy(e.alarmTime, QByteArray("2026-01-01 00:00:00"));
        e.alarmType = 1;
        e.dev = 1 + i;
        Utf8Text::copy(e.picture, QByteArray("alarmpic/a.jpg"));
        alarms << e;
    }
    QVERIFY(SqlEventDatabase::instance()->addAlarmsWithMedia(alarms));
    SqlEventDatabase::release();
    QVERIFY(writeAll(QStringLiteral("config.ini"), "[system]\nlogging=0\n"));
}

// Start-up's look at the stores of the working folder, every message it
// shows answered with Ok and kept in shown.
StartupSteps::StoreOutcome prepareStoresTelling(QStringList *shown)
{
    ZMessageBox::setAnswerHook([shown](const QString &text, int, const QString &, int) {
        *shown << text;
        return int(ZMessageBox::Ok);
    });
    const StartupSteps::StoreOutcome got =
        StartupSteps::prepareStores(QDir::current(), QDateTime(QDate(2026, 12, 14), QTime(12, 30, 5)));
    ZMessageBox::setAnswerHook(nullptr);
    return got;
}

} // namespace

class tst_StartupSteps : public QObject
{
    Q_OBJECT
private slots:
    void faceVerifySwitch_data();
    void faceVerifySwitch();
    void crashReportLibraryIsOptional();
    void manualByLanguage();
    void sharedTypesRegistered();
    void damagedFilesAtStartup_data();
    void damagedFilesAtStartup();
    void everyStoreGetsTheSameCheck_data();
    void everyStoreGetsTheSameCheck();
    void interruptedImportIsToldAndUndone();
    void unusableDataFolderIsTold_data();
    void unusableDataFolderIsTold();
    void backEndProblemNamesSiteFile();
    void earlierAlarmStoreIsUpgraded_data();
    void earlierAlarmStoreIsUpgraded();
};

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
    QTemporaryDir dir;
    QLibrary lib;
    QVERIFY(!StartupSteps::loadCrashReportLibrary(&lib, dir.path()));
    QCOMPARE(StartupSteps::crashReportLibraryPath(QStringLiteral("/opt/vms")),
             QStringLiteral("/opt/vms/libbacktrace.so"));
}

void tst_StartupSteps::manualByLanguage()
{
    QCOMPARE(MainWindow::manualPath(QStringLiteral("/a"), 0), QStringLiteral("/a/user's manual.pdf"));
    QCOMPARE(MainWindow::manualPath(QStringLiteral("/a"), 1), QStringLiteral("/a/user's manual_zh_CN.pdf"));
    QVERIFY(MainWindow::manualPath(QStringLiteral("/a"), 2).isEmpty());
    // Both manuals are built beside the program.
    const QString bin = QCoreApplication::applicationDirPath();
    QVERIFY(QFileInfo(MainWindow::manualPath(bin, 0)).size() > 1000);
    QVERIFY(QFileInfo(MainWindow::manualPath(bin, 1)).size() > 1000);
}

void tst_StartupSteps::sharedTypesRegistered()
{
    // As main does: the shell's records, then each page module's own.
    registerMetaTypes();
    PageModules::registerAll(PageRegistry::instance());
    for (const char *name : {"PRESETPOINTBIND", "PRESETPOINTBIND&", "EventDBInfo", "EventDBInfo&",
                             "QTreeWidgetItem", "QTreeWidgetItem&", "MapDevDBInfo", "MapDevDBInfo&", "MapDBInfo",
                             "MapDBInfo&", "QTableWidgetItem", "QTableWidgetItem&", "PLAYDATA", "PLAYDATA&",
                             "QVariant"})
        QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
    QCOMPARE(QMetaType::type("QVariant"), int(QMetaType::QVariant));
    // A declared record and its reference name are one type, so it also fits a QVariant.
    QCOMPARE(QMetaType::type("MapDBInfo&"), qMetaTypeId<MapDBInfo>());
    QCOMPARE(QMetaType::type("PLAYDATA&"), QMetaType::type("PLAYDATA"));
}

enum Damage { Truncated, RandomBytes, FolderInPlace };
Q_DECLARE_METATYPE(Damage)
Q_DECLARE_METATYPE(StartupSteps::StoreOutcome)

void tst_StartupSteps::damagedFilesAtStartup_data()
{
    using Outcome = StartupSteps::StoreOutcome;
    QTest::addColumn<bool>("withUsers");
    QTest::addColumn<QString>("file"); // the damaged file; empty for none
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<int>("answer"); // to the question about the user store
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<bool>("movedAside");

    QTest::newRow("fresh folder") << false << QString() << Truncated << 0 << Outcome::FirstRun << false;
    QTest::newRow("users, nothing damaged") << true << QString() << Truncated << 0 << Outcome::Login << false;
    for (int answer : {int(ZMessageBox::No), int(ZMessageBox::NoAnswer), int(ZMessageBox::Yes)}) {
        const bool agreed = answer == ZMessageBox::Yes;
        const Outcome outcome = agreed ? Outcome::FirstRun : Outcome::Stop;
        const QByteArray how = agreed ? "moved aside" : answer == ZMessageBox::No ? "kept" : "box closed, kept";
        QTest::newRow("user store truncated, " + how) << true << "db_log.db" << Truncated << answer << outcome << agreed;
        QTest::newRow("user store random, " + how) << true << "db_log.db" << RandomBytes << answer << outcome << agreed;
        QTest::newRow("user store a folder, " + how) << true << "db_log.db" << FolderInPlace << answer << outcome
                                                     << agreed;
    }
    for (const char *store : {"db_device.db", "db_alarm.db"}) {
        QTest::newRow(QByteArray(store) + " truncated") << true << store << Truncated << 0 << Outcome::Login << true;
        QTest::newRow(QByteArray(store) + " random") << true << store << RandomBytes << 0 << Outcome::Login << true;
    }
    QTest::newRow("config.ini random") << true << "config.ini" << RandomBytes << 0 << Outcome::Login << true;
    QTest::newRow("config.ini random, first run") << false << "config.ini" << RandomBytes << 0 << Outcome::FirstRun
                                                  << true;
}

void tst_StartupSteps::damagedFilesAtStartup()
{
    QFETCH(bool, withUsers);
    QFETCH(QString, file);
    QFETCH(Damage, damage);
    QFETCH(int, answer);
    QFETCH(StartupSteps::StoreOutcome, outcome);
    QFETCH(bool, movedAside);

    const QString oldCwd = QDir::currentPath();
    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    fillDataFolder(withUsers);

    QByteArray damaged;
    if (!file.isEmpty()) {
        const QByteArray before = readAll(file);
        QRandomGenerator random(99);
        switch (damage) {
        case Truncated:
            QVERIFY(before.size() > 4096); // more than its first page
            damaged = before.left(before.size() / 2);
            break;
        case RandomBytes:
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
    ZMessageBox::setAnswerHook([&](const QString &text, int buttons, const QString &, int) {
        shown << text;
        return buttons & ZMessageBox::Yes ? answer : int(ZMessageBox::Ok);
    });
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
    SqlEventDatabase::release();
    SqlLogDatabase::release();
    QDir::setCurrent(oldCwd);
}

enum StoreDamage { NoDamage, Cut, Zeroed, Overwritten, EmptyFile, WrongColumns };
Q_DECLARE_METATYPE(StoreDamage)

void tst_StartupSteps::everyStoreGetsTheSameCheck_data()
{
    QTest::addColumn<QString>("store");
    QTest::addColumn<StoreDamage>("damage");
    QTest::newRow("every store sound") << QString() << NoDamage;
    const QList<QPair<StoreDamage, const char *>> kinds{{Cut, "cut"},
                                                        {Zeroed, "zeroed"},
                                                        {Overwritten, "overwritten"},
                                                        {EmptyFile, "empty"},
                                                        {WrongColumns, "wrong columns"}};
    for (const QString &store : StoreCatalogue::files()) {
        for (const auto &kind : kinds)
            QTest::newRow(qPrintable(store + QLatin1Char(' ') + QLatin1String(kind.second))) << store << kind.first;
    }
}

// Each store of the data folder as the client makes it, a user in the user
// store, then one store damaged: it is told by name and kept aside as it was,
// and the client goes on (the user store only when the operator agrees).
void tst_StartupSteps::everyStoreGetsTheSameCheck()
{
    QFETCH(QString, store);
    QFETCH(StoreDamage, damage);
    const QString oldCwd = QDir::currentPath();
    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    fillDataFolder(true);
    for (const QString &name : StoreCatalogue::files()) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
            db.setDatabaseName(name);
            QVERIFY(db.open());
            QVERIFY(StoreSchema::create(db, StoreCatalogue::statements(QFile::encodeName(name).constData()), "test"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("make"));
    }

    QByteArray damaged;
    if (damage != NoDamage) {
        const QByteArray before = readAll(store);
        QVERIFY(before.size() > 4096);
        QRandomGenerator random(7);
        switch (damage) {
        case Cut:
            damaged = before.left(before.size() / 2);
            break;
        case Zeroed:
            damaged = QByteArray(before.size(), '\0');
            break;
        case Overwritten:
            damaged.resize(before.size());
            for (char &c : damaged)
                c = char(random.bounded(256));
            break;
        case WrongColumns: {
            // The store's first table with one column only.
            QVERIFY(QFile::remove(store));
            const QString first = QString::fromLatin1(StoreCatalogue::statements(QFile::encodeName(store).constData()).front());
            const QString table = first.section(QLatin1Char('('), 0, 0).trimmed().section(QLatin1Char(' '), -1);
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
                db.setDatabaseName(store);
                QVERIFY(db.open());
                QSqlQuery q(db);
                QVERIFY2(q.exec(QStringLiteral("create table %1 (x integer)").arg(table)), qPrintable(table));
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("make"));
            damaged = readAll(store);
            break;
        }
        case EmptyFile:
        case NoDamage:
            break;
        }
        if (damage != WrongColumns)
            QVERIFY(writeAll(store, damaged));
    }

    QStringList shown;
    ZMessageBox::setAnswerHook([&](const QString &text, int buttons, const QString &, int) {
        shown << text;
        return buttons & ZMessageBox::Yes ? int(ZMessageBox::Yes) : int(ZMessageBox::Ok);
    });
    const QDateTime now(QDate(2026, 12, 14), QTime(12, 30, 5));
    const StartupSteps::StoreOutcome got = StartupSteps::prepareStores(QDir::current(), now);
    ZMessageBox::setAnswerHook(nullptr);

    if (damage == NoDamage) {
        QCOMPARE(shown, QStringList());
        QCOMPARE(got, StartupSteps::StoreOutcome::Login);
    } else {
        QVERIFY2(!shown.isEmpty() && shown.first().contains(store), qPrintable(shown.join('|')));
        QCOMPARE(readAll(store + QStringLiteral(".damaged-20261214-123005")), damaged);
        QCOMPARE(got, store == QLatin1String("db_log.db") ? StartupSteps::StoreOutcome::FirstRun
                                                          : StartupSteps::StoreOutcome::Login);
    }
    SqlEventDatabase::release();
    SqlLogDatabase::release();
    QDir::setCurrent(oldCwd);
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
    const QByteArray users = readAll(QStringLiteral("db_log.db"));
    const QByteArray devices = readAll(QStringLiteral("db_device.db"));
    QVERIFY(QFile::rename(QStringLiteral("db_log.db"), QStringLiteral("db_log.db.import-old")));
    QVERIFY(writeAll(QStringLiteral("db_log.db"), QByteArray("new users")));
    QVERIFY(writeAll(QStringLiteral("db_device.db.import-new"), QByteArray("new devices")));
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
    QCOMPARE(QDir().entryList({QStringLiteral("*.import-*"), QStringLiteral("import.journal"),
                               QStringLiteral("extractdir-*")},
                              QDir::AllEntries),
             QStringList());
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
    const bool ok = StartupSteps::prepareDataFolder(
        {QStringLiteral("vmsclient"), QStringLiteral("--data-dir"), dir.filePath(folder)});
    ZMessageBox::setAnswerHook(nullptr);
    QVERIFY(!ok);
    QCOMPARE(QDir::currentPath(), oldCwd);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(dir.filePath(QStringLiteral("plain"))), qPrintable(shown.first()));
}

void tst_StartupSteps::backEndProblemNamesSiteFile()
{
    QTemporaryDir dir;
    QVERIFY(StartupSteps::backEndProblem(true, QDir(dir.path())).isEmpty());
    QVERIFY(!StartupSteps::backEndProblem(false, QDir(dir.path())).isEmpty());
    QVERIFY(writeAll(dir.filePath(QStringLiteral("config.ini")), "[sim]\nsite=my site.txt\n"));
    QVERIFY(StartupSteps::backEndProblem(false, QDir(dir.path())).contains(QStringLiteral("my site.txt")));
}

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
            if (q.exec(QStringLiteral("select (select count(*) from sqlite_master where name = 'idx_alarm_marked_id'), "
                                      "(select count(*) from table_alarm)"))
                && q.next())
                found << q.value(0).toString() << q.value(1).toString();
            db.close();
        }
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("look"));
        return found;
    };
    QCOMPARE(indexAndAlarms(true), (QStringList{QStringLiteral("0"), QStringLiteral("200")}));

    QStringList boxes;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QProgressDialog *>(w);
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
    QCOMPARE(shown, QStringList());
    QVERIFY(!boxes.isEmpty());
    QVERIFY2(boxes.first().contains(QStringLiteral("db_alarm.db")) && boxes.first().contains(QStringLiteral("once")),
             qPrintable(boxes.first()));
    // Built, or not at all when cancelled (the next start builds it).
    const QString built = cancel ? QStringLiteral("0") : QStringLiteral("1");
    SqlLogDatabase::release();
    QCOMPARE(indexAndAlarms(false), (QStringList{built, QStringLiteral("200")}));
    SqlEventDatabase::release();
    QDir::setCurrent(oldCwd);
}

QTEST_MAIN(tst_StartupSteps)
#include "tst_StartupSteps.moc"

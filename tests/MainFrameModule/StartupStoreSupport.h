#ifndef STARTUPSTORESUPPORT_H
#define STARTUPSTORESUPPORT_H

// What the start-up tests share: a data folder as an earlier run left it and
// start-up's look at its stores.
#include "EventDBInfo.h"
#include "SqlEventDatabase.h"
#include "SqlLogDatabase.h"
#include "StartupSteps.h"
#include "StoreCatalogue.h"
#include "StoreSchema.h"
#include "UserPasswordHash.h"
#include "Utf8Text.h"
#include "ZMessageBox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace StartupStoreSupport {

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A data folder as a client that ran before leaves it: users, a device store
// with devices, an alarm store with alarms, a settings file.
inline void fillDataFolder(bool withUsers)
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
inline StartupSteps::StoreOutcome prepareStoresTelling(QStringList *shown)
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

enum StoreDamage { NoDamage, Cut, Zeroed, Overwritten, EmptyFile, WrongColumns };

// The rows of the check below: every store with each of the damages, and
// (when asked) every store sound.
inline void addEveryStoreRows(const QList<QPair<StoreDamage, const char *>> &kinds, bool sound)
{
    QTest::addColumn<QString>("store");
    QTest::addColumn<StoreDamage>("damage");
    if (sound)
        QTest::newRow("every store sound") << QString() << NoDamage;
    for (const QString &store : StoreCatalogue::files()) {
        for (const auto &kind : kinds)
            QTest::newRow(qPrintable(store + QLatin1Char(' ') + QLatin1String(kind.second))) << store << kind.first;
    }
}

// Each store of the data folder as the client makes it, a user in the user
// store, then one store damaged: it is told by name and kept aside as it was,
// and the client goes on (the user store only when the operator agrees).
inline void checkEveryStore(const QString &store, StoreDamage damage)
{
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

} // namespace StartupStoreSupport

Q_DECLARE_METATYPE(StartupStoreSupport::StoreDamage)

#endif

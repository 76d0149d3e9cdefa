/*
 * Tests that replacing a set of store files leaves the data folder either wholly old or wholly
 * new, whatever interrupts it. A data folder and a folder of staged files are built, the
 * replacement is stopped or made to fail at a chosen point, and recovery runs on the folder as the
 * next start would. Whole-folder snapshots are then compared with the expected old or new state,
 * so leftover files count as failures too. Further cases give recovery abandoned staging folders
 * and journals it must not act on.
 */
#include "StoreReplace.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Files = QMap<QString, QByteArray>;

// True only if the file opened and every byte was accepted; an existing file is overwritten.
bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Every file of the folder (not below it) with its contents.
Files contents(const QString &folder)
{
    Files out;
    const QDir dir(folder);
    // Hidden and system entries are listed as well, so a stray helper file left by the replacement
    // makes the comparison fail.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile f(dir.filePath(name));
        // An unreadable file gets a marker text, so it shows as a difference instead of looking
        // empty.
        out.insert(name, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable"));
    }
    return out;
}

// A data folder before an import: two stores (one with a journal left
// beside it), a key and settings; the TV-wall store not made yet.
const Files kOld{{"db_device.db", "old devices"},
                 {"db_device.db-journal", "old devices' journal"},
                 {"db_log.db", "old users"},
                 {"store.key", "key"},
                 {"config.ini", "[system]"}};
// The same folder once the import is done: the finishing work marks the new
// user store.
const Files kNew{{"db_device.db", "new devices"},
                 {"db_log.db", "new users, records cleared"},
                 {"db_tvwall.db", "new walls"},
                 {"store.key", "key"},
                 {"config.ini", "[system]"}};

// Owns both folders and deletes them when it goes, so every use starts from an untouched old
// state.
struct Import
{
    QTemporaryDir data;
    QTemporaryDir staged;

    Import()
    {
        for (auto f = kOld.cbegin(); f != kOld.cend(); ++f)
            write(data.filePath(f.key()), f.value());
        write(staged.filePath("db_device.db"), "new devices");
        write(staged.filePath("db_log.db"), "new users");
        write(staged.filePath("db_tvwall.db"), "new walls");
    }

    // Runs the replacement, ended before step stopAt (-1: never), and
    // gives the number of steps it passed.
    StoreReplace::Result run(int stopAt, int *steps = nullptr)
    {
        StoreReplace replace(data.path());
        int passed = 0;
        // The hook is asked before each step, and returning false ends the run there, as if the
        // process had died. Steps count from 0, so a full run whose last step is 9 reports 10.
        replace.setStepHook([&](int step) {
            passed = step;
            return step != stopAt;
        });
        QList<StoreReplace::Item> items;
        for (const char *name : {"db_device.db", "db_log.db", "db_tvwall.db"})
            items.append({staged.filePath(QString::fromLatin1(name)), QString::fromLatin1(name)});
        QString error;
        // The first callback does nothing; the second is the finishing work. It rewrites the
        // staged "new users", so matching kNew proves that it ran.
        const StoreReplace::Result result = replace.run(
            items, [] {}, [this] { write(data.filePath("db_log.db"), "new users, records cleared"); }, &error);
        if (steps)
            *steps = passed + 1;
        return result;
    }
};

} // namespace

class tst_StoreReplace : public QObject
{
    Q_OBJECT

private slots:
    void killedAtEveryStepComesBackWhole_data();
    void killedAtEveryStepComesBackWhole();
    void failedRenamePutsOldFilesBack();
    void leftoverStagingIsRemoved();
    void journalNamingOtherFilesIsNotFollowed_data();
    void journalNamingOtherFilesIsNotFollowed();
};

void tst_StoreReplace::killedAtEveryStepComesBackWhole_data()
{
    QTest::addColumn<int>("step");
    // A full run counts the steps first, so the rows follow the implementation: with 10 steps
    // there are rows 0 to 9. Adding a step needs no change here.
    int steps = 0;
    {
        Import whole;
        QCOMPARE(whole.run(-1, &steps), StoreReplace::Done);
        QCOMPARE(contents(whole.data.path()), kNew);
    }
    // Guards against a step hook that is hardly ever called, which would leave the test with few
    // rows and passing for no reason.
    QVERIFY(steps > 8);
    for (int k = 0; k < steps; ++k)
        QTest::newRow(qPrintable(QStringLiteral("killed before step %1").arg(k))) << k;
}

void tst_StoreReplace::killedAtEveryStepComesBackWhole()
{
    QFETCH(int, step);
    Import import;
    QCOMPARE(import.run(step), StoreReplace::Abandoned);

    QString message;
    // Gets only the folder's path, so everything it decides must come from what the interrupted
    // run left on disk.
    const StoreReplace::Recovery recovery = StoreReplace::recover(import.data.path(), &message);
    const Files after = contents(import.data.path());
    // Which way recovery goes depends on the step, so both directions are accepted, but the folder
    // must match the one reported. A mixture of old and new files fails either way.
    switch (recovery) {
    case StoreReplace::NothingFound:
        // Finding nothing is right only when the run ended before step 0; after any later stop
        // recovery must have something to report.
        QCOMPARE(step, 0);
        QVERIFY(message.isEmpty());
        QCOMPARE(after, kOld);
        break;
    case StoreReplace::RolledBack:
        QVERIFY(message.contains(QStringLiteral("before the import is kept")));
        QCOMPARE(after, kOld);
        break;
    case StoreReplace::Completed:
        QVERIFY(message.contains(QStringLiteral("imported configuration is used")));
        QCOMPARE(after, kNew);
        break;
    case StoreReplace::Unreadable:
        QFAIL("the journal is always readable");
    }
    // The next start finds nothing more to do.
    QCOMPARE(StoreReplace::recover(import.data.path(), &message), StoreReplace::NothingFound);
    // The repeated recovery must also leave the files alone, so calling it at every start does no
    // harm.
    QCOMPARE(contents(import.data.path()), after);
}

void tst_StoreReplace::failedRenamePutsOldFilesBack()
{
    for (int failing = 1; failing <= 5; ++failing) {
        Import import;
        StoreReplace replace(import.data.path());
        int renames = 0;
        replace.setRename([&](const QString &from, const QString &to) {
            // Only one call fails. With failing at 2, the first rename is real, the second returns
            // false without touching a file, and the third onwards are real again, so the old
            // files can be moved back.
            return ++renames != failing && QFile::rename(from, to);
        });
        bool finished = false;
        QString error;
        QList<StoreReplace::Item> items;
        for (const char *name : {"db_device.db", "db_log.db", "db_tvwall.db"})
            items.append({import.staged.filePath(QString::fromLatin1(name)), QString::fromLatin1(name)});
        QCOMPARE(replace.run(items, [] {}, [&] { finished = true; }, &error), StoreReplace::Failed);
        QCOMPARE(error, QStringLiteral("The import failed; the old configuration was put back."));
        // The finishing work must not run after a failure, since it would alter a store that is
        // being put back.
        QVERIFY(!finished);
        QCOMPARE(contents(import.data.path()), kOld);
    }
}

void tst_StoreReplace::leftoverStagingIsRemoved()
{
    QTemporaryDir data;
    QTemporaryDir outside;
    QVERIFY(QDir(data.path()).mkpath("extractdir-a1b2c3/inner"));
    QVERIFY(write(data.filePath("extractdir-a1b2c3/db_log.db"), "user hashes"));
    QVERIFY(write(outside.filePath("keep"), "kept"));
    // A link with the staging prefix must be removed as a link. Following it would delete the
    // contents of the outside folder, which the last check looks for.
    QVERIFY(QFile::link(outside.path(), data.filePath("extractdir-link")));
    QVERIFY(write(data.filePath("db_log.db"), "users"));
    QString message;
    // Removing staging leftovers is not reported as a recovery, because no replacement had begun.
    QCOMPARE(StoreReplace::recover(data.path(), &message), StoreReplace::NothingFound);
    // The System flag makes the listing include dangling links as well.
    QCOMPARE(QDir(data.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList{"db_log.db"});
    QVERIFY(QFile::exists(outside.filePath("keep")));
}

void tst_StoreReplace::journalNamingOtherFilesIsNotFollowed_data()
{
    QTest::addColumn<QByteArray>("journal");
    // A journal has a heading line, a state line and then file names. Each row breaks one
    // expectation, such as a name that leaves the folder or a last line without its line break.
    QTest::newRow("a path out of the folder") << QByteArray("store import journal 1\nreplace\n../db_log.db\n");
    QTest::newRow("the key") << QByteArray("store import journal 1\ndone\nstore.key\n");
    QTest::newRow("unknown state") << QByteArray("store import journal 1\nhalf\ndb_log.db\n");
    QTest::newRow("cut short") << QByteArray("store import journal 1\nreplace\ndb_lo");
    QTest::newRow("empty") << QByteArray();
}

void tst_StoreReplace::journalNamingOtherFilesIsNotFollowed()
{
    QFETCH(QByteArray, journal);
    QTemporaryDir parent;
    // The data folder sits one level down, so "../db_log.db" points at a real file in the parent
    // that the test can check.
    QVERIFY(QDir(parent.path()).mkdir("data"));
    const QString data = parent.filePath("data");
    for (auto f = kOld.cbegin(); f != kOld.cend(); ++f)
        QVERIFY(write(QDir(data).filePath(f.key()), f.value()));
    QVERIFY(write(parent.filePath("db_log.db"), "outside"));
    // Gives the journal naming the key a set-aside copy it could wrongly act on.
    QVERIFY(write(QDir(data).filePath("store.key.import-old"), "other key"));
    QVERIFY(write(QDir(data).filePath(StoreReplace::journalName()), journal));
    // Taken after the journal is written, so the later comparison also requires the refused
    // journal to stay in place.
    const Files before = contents(data);
    QString message;
    QCOMPARE(StoreReplace::recover(data, &message), StoreReplace::Unreadable);
    QVERIFY(message.contains(StoreReplace::journalName()));
    QCOMPARE(contents(data), before);
    QCOMPARE(contents(parent.path()).value("db_log.db"), QByteArray("outside"));
}

QTEST_GUILESS_MAIN(tst_StoreReplace)
#include "tst_StoreReplace.moc"

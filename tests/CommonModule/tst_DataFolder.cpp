/*
 * Checks how DataFolder picks the folder for the program's data and how it makes that folder
 * ready. choose() is tested as a lookup that returns a path or, on a bad option, an empty string
 * with an error text. prepare() goes further: it creates the folder if needed, adds the default
 * files that are missing and makes it the current folder. Both depend on process-wide state, the
 * environment variable and the current folder, so init() and cleanup() reset these around each
 * test.
 */
#include "DataFolder.h"

#include <QtTest>

class TestDataFolder : public QObject
{
    Q_OBJECT

private:
    // Current folder before the test. The failure tests also compare against it to show that a
    // refused prepare() did not move the process.
    QString m_savedCwd;

    static QStringList args(const QStringList &rest = QStringList())
    {
        // The first entry takes the program name's place, as in QCoreApplication::arguments(), so
        // the options start at index 1.
        return QStringList{QStringLiteral("vmsclient")} + rest;
    }

private slots:
    void init()
    {
        m_savedCwd = QDir::currentPath();
        // A value inherited from the shell would win over the program's folder and change the
        // results.
        qunsetenv(DataFolder::envName());
    }

    void cleanup()
    {
        // Runs even after a failed check, so a test that entered its temporary folder cannot
        // affect the next one.
        QDir::setCurrent(m_savedCwd);
        qunsetenv(DataFolder::envName());
    }

    void choosesInOrder()
    {
        QTemporaryDir prog, a, b;
        QString error;
        // The program's folder when nothing is named and it is writable.
        QCOMPARE(DataFolder::choose(args(), prog.path(), &error), QDir(prog.path()).absolutePath());
        // The environment variable over the program's folder.
        qputenv(DataFolder::envName(), QFile::encodeName(a.path()));
        // The variable stays set from here on, so the option checks below also show that the
        // option beats it.
        QCOMPARE(DataFolder::choose(args(), prog.path(), &error), a.path());
        // The option over both, in either spelling.
        QCOMPARE(DataFolder::choose(args({"--data-dir", b.path()}), prog.path(), &error), b.path());
        QCOMPARE(DataFolder::choose(args({"-x", "--data-dir=" + b.path()}), prog.path(), &error), b.path());
        // Relative names are taken from the current folder.
        QVERIFY(QDir::setCurrent(b.path()));
        // Neither "sub" nor "data" exists here: the path is made absolute and "sub/.." is folded
        // away, giving "data" directly under b.
        QCOMPARE(DataFolder::choose(args({"--data-dir", "sub/../data"}), prog.path(), &error),
                 b.path() + "/data");
    }

    void perUserFolderWhenProgramFolderIsNotWritable()
    {
        QString error;
        const QString chosen = DataFolder::choose(args(), QStringLiteral("/nonexistent/vms/bin"), &error);
        QCOMPARE(chosen, QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)));
        // Without this, two empty strings would pass the comparison above if no standard location
        // were found.
        QVERIFY(!chosen.isEmpty());
    }

    void optionWithoutFolderIsAnError_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("last") << args({"--data-dir"});
        QTest::newRow("empty") << args({"--data-dir="});
        QTest::newRow("empty next") << args({"--data-dir", ""});
    }

    void optionWithoutFolderIsAnError()
    {
        QFETCH(QStringList, arguments);
        QString error;
        // The temporary folder would do as a program folder, so an empty result shows that a bad
        // option is not replaced by a fallback.
        QVERIFY(DataFolder::choose(arguments, QDir::tempPath(), &error).isEmpty());
        QVERIFY(error.contains(QStringLiteral("--data-dir")));
        QVERIFY(!DataFolder::prepare(arguments, &error));
        QCOMPARE(QDir::currentPath(), m_savedCwd);
    }

    void newFolderIsCreatedSeededAndEntered()
    {
        QTemporaryDir tmp;
        // Two levels are missing, so the parent has to be created too.
        const QString folder = tmp.path() + "/deep/data";
        QString error;
        QVERIFY2(DataFolder::prepare(args({"--data-dir", folder}), &error), qPrintable(error));
        QCOMPARE(DataFolder::path(), folder);
        QCOMPARE(QDir::currentPath(), folder);
        // Only the group and other bits are masked in; a new folder must grant neither of them
        // read or write access.
        QCOMPARE(QFile::permissions(folder) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther
                                               | QFile::WriteOther),
                 QFile::Permissions());
        const QStringList shipped = DataFolder::defaultFiles();
        for (const char *name : {"config.ini", "Theme/tc.ini", "language.ini"})
            QVERIFY2(shipped.contains(QLatin1String(name)), name);
        // These relative names resolve only because prepare() has made the new folder the current
        // one.
        for (const QString &name : shipped) {
            QVERIFY2(QFileInfo(name).isFile(), qPrintable(name));
            QVERIFY(QFileInfo(name).isWritable());
            QVERIFY(QFileInfo(name).size() > 0);
        }
        QSettings config(QStringLiteral("config.ini"), QSettings::IniFormat);
        QCOMPARE(config.status(), QSettings::NoError);
        // QSettings reports NoError for a missing file too, so a known group must be found as
        // well.
        QVERIFY(config.childGroups().contains(QStringLiteral("system")));
        QSettings theme(QStringLiteral("Theme/tc.ini"), QSettings::IniFormat);
        QCOMPARE(theme.status(), QSettings::NoError);
        QVERIFY(!theme.value(QStringLiteral("MAIN_TITLE/string")).toString().isEmpty());
        QFile lang(QStringLiteral("language.ini"));
        QVERIFY(lang.open(QIODevice::ReadOnly | QIODevice::Text));
        QStringList entries;
        for (const QString &line : QString::fromUtf8(lang.readAll()).split('\n', Qt::SkipEmptyParts)) {
            if (!line.startsWith('#'))
                entries << line;
        }
        // Each entry: a display name, then its translation files.
        QCOMPARE(entries, (QStringList{QStringLiteral("English-vmsclient_en.qm"),
                                       QStringLiteral("简体中文-vmsclient_zh_CN.qm-qtbase_zh_CN.qm")}));
    }

    void existingFilesAreKept()
    {
        QTemporaryDir tmp;
        QFile own(tmp.filePath("config.ini"));
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write("[system]\nsyslang=1\n");
        // Closing flushes the text to disk before prepare() looks at the folder.
        own.close();
        qputenv(DataFolder::envName(), QFile::encodeName(tmp.path()));
        QString error;
        QVERIFY2(DataFolder::prepare(args(), &error), qPrintable(error));
        QCOMPARE(QDir::currentPath(), tmp.path());
        QVERIFY(own.open(QIODevice::ReadOnly));
        QCOMPARE(own.readAll(), QByteArray("[system]\nsyslang=1\n"));
        QVERIFY(QFileInfo(tmp.filePath("Theme/tc.ini")).isFile());   // the missing one is added
        // An existing folder keeps its own permissions.
        QVERIFY(QFile::permissions(tmp.path()) & QFile::ExeOwner);
    }

    void fileInPlaceOfFolderIsAnError()
    {
        QTemporaryDir tmp;
        QFile blocker(tmp.filePath("taken"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QString error;
        QVERIFY(!DataFolder::prepare(args({"--data-dir", blocker.fileName()}), &error));
        // The message has to name the path that is in the way.
        QVERIFY(error.contains(blocker.fileName()));
        QCOMPARE(QDir::currentPath(), m_savedCwd);
    }
};

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_DataFolder.moc"

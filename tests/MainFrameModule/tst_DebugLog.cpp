/*
 * Checks which messages the debug log keeps, how a line is laid out and what the installed message
 * handler writes. The filter and the layout are tested by direct calls; the last two tests install
 * the handler and send real Qt messages through it. init() gives each test an empty folder as its
 * current directory and cleanup() undoes that, so one test's log is not found by the next.
 */
#include "DebugLog.h"
#include "OwnerFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

class tst_DebugLog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void filter_data();
    void filter();
    void lineFormat_data();
    void lineFormat();
    void handlerWritesOwnerOnlyLinesFromManyThreads();
    void droppedMessagesCreateNoFile();

private:
    // Owned by the fixture from init() to cleanup(), so that each test function and each data row
    // gets a folder of its own.
    QTemporaryDir *m_dir = nullptr;
    QString m_oldCwd;
};

void tst_DebugLog::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_oldCwd = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
}

void tst_DebugLog::cleanup()
{
    // A failed check returns from the test at once, possibly with the log handler still installed,
    // so it is taken out here in any case.
    qInstallMessageHandler(nullptr);
    // The process leaves the folder before the folder is deleted.
    QDir::setCurrent(m_oldCwd);
    delete m_dir;
    m_dir = nullptr;
}

void tst_DebugLog::filter_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("kept");
    // A message is kept when its type is debug, critical or fatal and its text contains "TvWall"
    // anywhere, in exactly this case. Warnings and infos are dropped even with the word in them.
    QTest::newRow("debug with TvWall") << int(QtDebugMsg) << "open TvWall 3" << true;
    QTest::newRow("critical with TvWall") << int(QtCriticalMsg) << "TvWall failed" << true;
    QTest::newRow("fatal with TvWall") << int(QtFatalMsg) << "xTvWallx" << true;
    QTest::newRow("debug without") << int(QtDebugMsg) << "open tvwall 3" << false;
    QTest::newRow("warning with TvWall") << int(QtWarningMsg) << "TvWall" << false;
    QTest::newRow("info with TvWall") << int(QtInfoMsg) << "TvWall" << false;
}

void tst_DebugLog::filter()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(bool, kept);
    QCOMPARE(DebugLog::accepts(QtMsgType(type), text), kept);
}

void tst_DebugLog::lineFormat_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("expected");
    QTest::newRow("with position") << int(QtDebugMsg) << QByteArray("tvwall.cpp") << 42
                                   << "Debug: File:(tvwall.cpp) Line:(42) TvWall up (2026-03-04 05:06:07)";
    // The null array is handed on as a null file pointer, as Qt does for a message without a
    // position, and has to give empty brackets.
    QTest::newRow("no position") << int(QtCriticalMsg) << QByteArray() << 0
                                 << "Critical: File:() Line:(0) TvWall up (2026-03-04 05:06:07)";
    QTest::newRow("fatal") << int(QtFatalMsg) << QByteArray("a.cpp") << 7
                           << "Fatal: File:(a.cpp) Line:(7) TvWall up (2026-03-04 05:06:07)";
}

void tst_DebugLog::lineFormat()
{
    QFETCH(int, type);
    QFETCH(QByteArray, file);
    QFETCH(int, line);
    QFETCH(QString, expected);
    // A fixed time lets the whole line be compared letter for letter.
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    QCOMPARE(DebugLog::formatLine(QtMsgType(type), file.isNull() ? nullptr : file.constData(), line,
                                  QStringLiteral("TvWall up"), when),
             expected);
}

void tst_DebugLog::handlerWritesOwnerOnlyLinesFromManyThreads()
{
    qInstallMessageHandler(logMessageHandler);
    const int threads = 4;
    const int perThread = 150;
    QList<QThread *> workers;
    for (int t = 0; t < threads; ++t) {
        // The thread number is captured by value, because the loop changes t while the thread
        // runs.
        workers << QThread::create([t] {
            for (int i = 0; i < perThread; ++i) {
                qDebug("TvWall thread %d line %d", t, i);
                qWarning("TvWall warning never kept");
                qDebug("other text never kept");
            }
        });
        workers.last()->start();
    }
    for (QThread *w : workers) {
        // The thread must have ended before it is deleted, and deleting it falls to the caller of
        // QThread::create().
        QVERIFY(w->wait(30000));
        delete w;
    }
    // With the handler out, nothing can be added to the file while it is read.
    qInstallMessageHandler(nullptr);

    QFile file(DebugLog::fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray all = file.readAll();
    QVERIFY(all.endsWith("\r\n"));
    const QStringList lines = QString::fromUtf8(all).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Of the 4 x 150 x 3 = 1800 messages sent, the 600 debug ones with "TvWall" must be there.
    QCOMPARE(lines.size(), threads * perThread);
    // The pattern is anchored at both ends, so two lines mixed up by concurrent writers do not
    // match. The file part may be empty, since Qt leaves out the position in builds without
    // message context.
    const QRegularExpression shape(QStringLiteral(
        "^Debug: File:\\([^)]*\\) Line:\\(\\d+\\) TvWall thread (\\d) line (\\d+) "
        "\\(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\)$"));
    // Together with the line count this proves that each message arrived exactly once: a lost line
    // replaced by a doubled one would leave the set too small.
    QSet<QString> seen;
    for (const QString &l : lines) {
        const auto m = shape.match(l);
        QVERIFY2(m.hasMatch(), qPrintable(l));
        seen.insert(m.captured(1) + QLatin1Char('/') + m.captured(2));
    }
    QCOMPARE(seen.size(), threads * perThread);
    QCOMPARE(OwnerFile::mode(DebugLog::fileName()), 0600);
}

void tst_DebugLog::droppedMessagesCreateNoFile()
{
    qInstallMessageHandler(logMessageHandler);
    // One message lacks the word and the other has the wrong type. The file may therefore be
    // created only for a kept message, not when the handler is installed.
    qDebug("nothing about the wall");
    qWarning("TvWall warning");
    qInstallMessageHandler(nullptr);
    QVERIFY(!QFile::exists(DebugLog::fileName()));
}

QTEST_GUILESS_MAIN(tst_DebugLog)
#include "tst_DebugLog.moc"

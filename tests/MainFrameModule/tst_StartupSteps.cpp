#include "MainWindow.h"
#include "MapDBInfo.h"
#include "MetaTypes.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "StartupSteps.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <QtTest>

class tst_StartupSteps : public QObject
{
    Q_OBJECT
private slots:
    void faceVerifySwitch_data();
    void faceVerifySwitch();
    void crashReportLibraryIsOptional();
    void manualByLanguage();
    void sharedTypesRegistered();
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

QTEST_MAIN(tst_StartupSteps)
#include "tst_StartupSteps.moc"

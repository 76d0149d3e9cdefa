// Creating and destroying the bridge: the back end's entry points in order,
// the storage folders and quota, and a back end that yields no object.
#include "BridgeTestSupport.h"

#include "IDeviceIdSource.h"

// Checks how the bridge starts and stops the back end, which folders and space limit it hands over
// from config.ini, and how it behaves with no back end object. Most of this is seen through the
// fake's static lifecycle log, which can still be read once the bridge is gone. BridgeUnderTest
// sets up the normal case; the two tests without a usable back end build their own working folder
// and must undo it themselves. The last test sends the time request to the devices a directory
// lists.
class TestCCommonLifecycle : public QObject
{
    Q_OBJECT
private slots:
    void startsAndStopsTheBackEndInOrder();
    void backEndStoppedEarlyIsStoppedOnce();
    void missingStorePathFallsBackInsideTheDataFolder_data();
    void missingStorePathFallsBackInsideTheDataFolder();
    void storePathIsHandedOverAsUtf8WithSlashes();
    void spaceLimitInGigabytes_data();
    void spaceLimitInGigabytes();
    void backEndWithoutObjectIsSurvived();
    void missingLibraryIsSurvived();
    void synchroTimeReachesEveryDevice();
};

// The inner block ends the bridge's life, so both halves can be compared: the start in the first
// log, the shutdown in the second. The callback must be set before the paths and the limit are
// handed over.
void TestCCommonLifecycle::startsAndStopsTheBackEndInOrder()
{
    {
        BridgeUnderTest t;
        QVERIFY(t.fake);
        QVERIFY(t.fake->hasCallback());
        QCOMPARE(FakeLogicMdl::lifecycleLog(),
                 QStringList({"init", "create", "setMessageCallback", "setStorePaths",
                              "setSpaceLimit"}));
        QCOMPARE(CCommon::instance(), t.bridge);
        // Emptied while the bridge still lives, so that the second comparison sees the shutdown
        // alone.
        FakeLogicMdl::resetLifecycle();
    }
    QCOMPARE(FakeLogicMdl::lifecycleLog(), QStringList({"stop", "destroy", "uninit"}));
    QVERIFY(!CCommon::existingInstance());
    CCommon::DeleteInstance();  // nothing to delete: harmless
}

// A second StopBackEnd and the destructor must not stop the back end again, and an answer arriving
// after the stop must not be queued.
void TestCCommonLifecycle::backEndStoppedEarlyIsStoppedOnce()
{
    // Created on the heap because the bridge has to be deleted before the log is compared.
    auto *t = new BridgeUnderTest;
    FakeLogicMdl::resetLifecycle();
    t->bridge->StopBackEnd();
    t->bridge->StopBackEnd();
    t->fake->answer(FakeLogicMdl::makeAnswer(LogicCode::DeviceStateChanged));
    QCOMPARE(t->bridge->queuedAnswerCount(), 0);
    delete t;
    QCOMPARE(FakeLogicMdl::lifecycleLog(), QStringList({"stop", "destroy", "uninit"}));
}

// Four ways of having no usable store path, all with the same expected outcome; an empty config
// stands for a missing config.ini.
void TestCCommonLifecycle::missingStorePathFallsBackInsideTheDataFolder_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::newRow("no config.ini") << QByteArray();
    QTest::newRow("no key") << QByteArray("[system]\nkeepsize=1\n");
    QTest::newRow("empty") << QByteArray("[system]\nstorepath=\n");
    QTest::newRow("missing folder") << QByteArray("[system]\nstorepath=/nonexistent/vms/store\n");
}

// Each row must end up with the storage folder, its three subfolders created and handed over, and
// the chosen path written back to config.ini.
void TestCCommonLifecycle::missingStorePathFallsBackInsideTheDataFolder()
{
    QFETCH(QByteArray, config);
    BridgeUnderTest t(config);
    const QString root = QDir(t.path("storage")).absolutePath();
    QCOMPARE(QString::fromUtf8(t.fake->alarmPicDir()), root + "/alarmpic");
    QCOMPARE(QString::fromUtf8(t.fake->alarmVideoDir()), root + "/alarmvideo");
    QCOMPARE(QString::fromUtf8(t.fake->compareDir()), root + "/intelcompare");
    for (const char *sub : {"alarmpic", "alarmvideo", "intelcompare"})
        QVERIFY(QFileInfo(root + "/" + sub).isDir());
    QSettings saved(t.path("config.ini"), QSettings::IniFormat);
    QCOMPARE(saved.value("system/storepath").toString(), root);
}

// An existing store path is used as it is, even with a space and Chinese characters in it, and
// stays unchanged in config.ini.
void TestCCommonLifecycle::storePathIsHandedOverAsUtf8WithSlashes()
{
    // Declared before the bridge and so destroyed after it, which keeps the folder in place for as
    // long as the bridge lives.
    QTemporaryDir store;
    const QString named = store.path() + QString::fromUtf8("/录像 data");
    QVERIFY(QDir().mkpath(named));
    QVERIFY(QDir().mkpath(named + "/alarmpic"));  // already there: kept
    QByteArray config = "[system]\nstorepath=" + named.toUtf8() + "\nkeepsize=2\n";
    BridgeUnderTest t(config);
    QCOMPARE(t.fake->alarmPicDir(), (named + "/alarmpic").toUtf8());
    QCOMPARE(t.fake->compareDir(), (named + "/intelcompare").toUtf8());
    QVERIFY(!t.fake->alarmPicDir().contains('\\'));
    QVERIFY(QFileInfo(named + "/alarmvideo").isDir());
    QSettings saved(t.path("config.ini"), QSettings::IniFormat);
    QCOMPARE(saved.value("system/storepath").toString(), named);
}

// The limit is keepsize times 2 to the power of 30: 5 gives 5368709120 bytes, which needs 64 bits.
// A negative value keeps its sign, and a missing or unreadable one gives 0.
void TestCCommonLifecycle::spaceLimitInGigabytes_data()
{
    QTest::addColumn<QByteArray>("keepsize");
    QTest::addColumn<qint64>("bytes");
    QTest::newRow("absent") << QByteArray() << qint64(0);
    QTest::newRow("5") << QByteArray("5") << qint64(5) * (qint64(1) << 30);
    QTest::newRow("negative") << QByteArray("-2") << qint64(-2) * (qint64(1) << 30);
    QTest::newRow("not a number") << QByteArray("lots") << qint64(0);
}

void TestCCommonLifecycle::spaceLimitInGigabytes()
{
    QFETCH(QByteArray, keepsize);
    QFETCH(qint64, bytes);
    QByteArray config = "[system]\n";
    // An empty value leaves the key out altogether, which is the "absent" row.
    if (!keepsize.isEmpty())
        config += "keepsize=" + keepsize + "\n";
    BridgeUnderTest t(config);
    QCOMPARE(qint64(t.fake->spaceLimit()), bytes);
}

// When create yields null, calls with a result give a failure value or 0, and those without one
// simply return.
void TestCCommonLifecycle::backEndWithoutObjectIsSurvived()
{
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    FakeLogicMdl::resetLifecycle();
    FakeLogicMdl::setCreateReturnsNull(true);
    // The override has to be in place before instance() creates the bridge, or the fake's entry
    // points would not be the ones called.
    LogicMdlLibrary::setOverride(FakeLogicMdl::entryPoints());
    CCommon *c = CCommon::instance();
    QVERIFY(!c->hasBackEnd());
    QCOMPARE(c->OpenSound(1, 1, 0), -1);
    QCOMPARE(c->GetFaceFeatureSize(), 0);
    c->DevVerifyTime();
    CCommon::DeleteInstance();
    // Init is still paired with uninit, but there is no stop or destroy because no object exists
    // to receive them.
    QCOMPARE(FakeLogicMdl::lifecycleLog(), QStringList({"init", "create", "uninit"}));
    FakeLogicMdl::resetLifecycle();
    LogicMdlLibrary::clearOverride();
    QDir::setCurrent(old);
}

// With no library to load, the bridge is still created, reports no back end and answers -1.
void TestCCommonLifecycle::missingLibraryIsSurvived()
{
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    qputenv("VMS_LOGICMDL_DIR", dir.path().toUtf8());  // no library there
    // An override left in place would be used instead of the search in the empty folder.
    LogicMdlLibrary::clearOverride();
    CCommon *c = CCommon::instance();
    QVERIFY(!c->hasBackEnd());
    QCOMPARE(c->GetDeviceState(1, nullptr), -1);
    CCommon::DeleteInstance();
    qunsetenv("VMS_LOGICMDL_DIR");
    QDir::setCurrent(old);
}

// The ids are deliberately out of order, so that the test can tell sorted sending from sending in
// list order.
class ThreeDevices : public IDeviceIdSource
{
public:
    QList<int> deviceIds() const override { return {3, 1, 7}; }
};

// One request goes to each listed device in ascending order, so 3, 1, 7 is sent as 1, 3, 7, with
// zero values and no requester.
void TestCCommonLifecycle::synchroTimeReachesEveryDevice()
{
    BridgeUnderTest t;
    t.bridge->DevVerifyTime();
    QCOMPARE(t.fake->requestCount(), 0);  // no directory: no device
    ThreeDevices devices;
    CCommon::SetDeviceIdSource(&devices);
    t.bridge->DevVerifyTime();
    // The source is a local object held by a static setting, so it is withdrawn before the
    // comparisons, which leave the function early when they fail.
    CCommon::SetDeviceIdSource(nullptr);
    const QList<FakeLogicMdl::Request> sent = t.fake->requests();
    QCOMPARE(sent.size(), 3);
    const char *order[] = {"1", "3", "7"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(sent[i].msg.code, LogicCode::SyncDeviceTime);
        QCOMPARE(sent[i].flag, 0);
        QCOMPARE(sent[i].msg.value1, 0);
        QCOMPARE(sent[i].msg.value2, 0);
        QCOMPARE(sent[i].msg.requester, intptr_t(0));
        QCOMPARE(QByteArray(sent[i].msg.text1), QByteArray(order[i]));
    }
}

QTEST_GUILESS_MAIN(TestCCommonLifecycle)
#include "tst_CCommonLifecycle.moc"

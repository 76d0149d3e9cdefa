// The synchronous wrappers: channel made 0-based, device id as text, login
// tests, and the sub-station user record.
#include "BridgeTestSupport.h"

#include <cstring>

// Calls the bridge's direct wrappers and compares what the fake back end recorded with what the
// caller passed. QtTest runs init before each test function and each data row, so each gets a new
// bridge and fake. A test sets the fake's answers where it needs them, calls the bridge, then
// reads the arguments back through callsNamed. Device ids go in as ints and arrive as text, and a
// channel counted from 1 arrives one lower. The last test leaves the bridge aside and checks the
// reference count of DEVICENOTICE with four threads at work.
class TestCCommonDirectCalls : public QObject
{
    Q_OBJECT
private slots:
    // The calls recorded so far are dropped, so that a test expecting an empty list or exactly one
    // call counts only its own.
    void init() { m_t.reset(new BridgeUnderTest); m_t->fake->clearCalls(); }
    void cleanup() { m_t.reset(); }

    void forwardedCalls_data();
    void forwardedCalls();
    void soundAndVolumeNeedALoggedInDevice();
    void playbackSoundGoesByHandleWithoutLogin();
    void soundStateTurnsTextAndChannel();
    void videoSizeValueIsACopy();
    void alarmVideoCallsRefuseBadInput();
    void subStationUserRecordLayout();
    void subStationUserTextsAreCutOnCharacters();
    void faceCalls();
    void addRefAbleCountsAcrossThreads();

private:
    std::unique_ptr<BridgeUnderTest> m_t;
};

// Each row holds the name the fake records and the leading arguments it must receive, in their
// converted form. The values given to the bridge stand in forwardedCalls, so a new row needs a
// branch there too.
void TestCCommonDirectCalls::forwardedCalls_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QVariantList>("args");
    // The caller passes device 12 and channel 3; the text "12" and channel 2 must arrive.
    QTest::newRow("GetVolume") << "getVolume" << QVariantList{QByteArray("12"), 2, 1};
    QTest::newRow("PlaybackFaster") << "playbackFaster" << QVariantList{77};
    QTest::newRow("PlaybackSlower") << "playbackSlower" << QVariantList{77};
    QTest::newRow("PlaybackNormal") << "playbackNormal" << QVariantList{77};
    QTest::newRow("PlaybackStep") << "playbackStep" << QVariantList{77, 1};
    // The path is expected as UTF-8 bytes, which the Chinese folder name makes visible.
    QTest::newRow("OpenLocalFile") << "openLocalFile"
                                   << QVariantList{3, QString::fromUtf8("/data/录像/a.dav").toUtf8(), 9};
    QTest::newRow("StopPlayHandle") << "stopPlay" << QVariantList{77};
    QTest::newRow("PausePlayHandle") << "pausePlay" << QVariantList{77};
    QTest::newRow("LocalPlayFaster") << "localPlayFaster" << QVariantList{77};
    QTest::newRow("LocalPlaySlower") << "localPlaySlower" << QVariantList{77};
    QTest::newRow("LocalPlayNormal") << "localPlayNormal" << QVariantList{77};
    QTest::newRow("LocalPlayStep") << "localPlayStep" << QVariantList{77, 0};
    QTest::newRow("GetChannelState") << "getChannelState" << QVariantList{QByteArray("12"), 2, 1};
    QTest::newRow("GetPlayInfo") << "getPlayInfo" << QVariantList{2, 77};
    // The last value is not lowered here: 3 goes in and 3 arrives, unlike the channel of
    // GetVolume.
    QTest::newRow("GetBitRate") << "getBitRate" << QVariantList{77, QByteArray("12"), 3};
    QTest::newRow("SeekPlayback") << "seekPlay" << QVariantList{77, 0.25f};
    QTest::newRow("GetPlayTime") << "getPlayTime" << QVariantList{77};
    QTest::newRow("GetFileTime") << "getFileTime" << QVariantList{77};
    QTest::newRow("SetSubStationChannels") << "setSubStationChannels" << QVariantList{QByteArray("10002")};
    QTest::newRow("CloseSound") << "closeSound" << QVariantList{};
}

// Runs one row: the branch matching the recorded name makes the bridge call, then the result, the
// number of calls and the arguments are compared. The fake answers 5, so a wrapper that returns a
// value must hand that value back.
void TestCCommonDirectCalls::forwardedCalls()
{
    QFETCH(QString, call);
    QFETCH(QVariantList, args);
    CCommon *c = m_t->bridge;
    m_t->fake->setResult(call, 5);
    int a = 0, b = 0, d = 0, e = 0;
    // Starting at 5 lets the wrappers without a return value, such as SeekPlayback, pass the
    // common comparison of r below.
    int r = 5;
    if (call == "getVolume") r = c->GetVolume(12, 3, 1, &a);
    else if (call == "playbackFaster") r = c->PlaybackFaster(77);
    else if (call == "playbackSlower") r = c->PlaybackSlower(77);
    else if (call == "playbackNormal") r = c->PlaybackNormal(77);
    else if (call == "playbackStep") r = c->PlaybackStep(77, 1);
    else if (call == "openLocalFile") r = c->OpenLocalFile(3, QString::fromUtf8("/data/录像/a.dav"), 9);
    else if (call == "stopPlay") r = c->StopPlayHandle(77);
    else if (call == "pausePlay") r = c->PausePlayHandle(77);
    else if (call == "localPlayFaster") r = c->LocalPlayFaster(77);
    else if (call == "localPlaySlower") r = c->LocalPlaySlower(77);
    else if (call == "localPlayNormal") r = c->LocalPlayNormal(77);
    else if (call == "localPlayStep") r = c->LocalPlayStep(77, 0);
    else if (call == "getChannelState") r = c->GetChannelState(12, 3, 1, &a, &b, &d, &e);
    else if (call == "getPlayInfo") c->GetPlayInfo(2, 77, &a, &b, &d, &e, nullptr, nullptr);
    else if (call == "getBitRate") r = c->GetBitRate(77, 12, 3, &a, &b);
    else if (call == "seekPlay") c->SeekPlayback(77, 0.25f);
    else if (call == "getPlayTime") r = c->GetPlayTime(77);
    else if (call == "getFileTime") r = c->GetFileTime(77);
    else if (call == "setSubStationChannels") r = c->SetSubStationChannels(10002, nullptr);
    else if (call == "closeSound") r = c->CloseSound();
    QCOMPARE(r, 5);
    const QList<FakeLogicMdl::Call> calls = m_t->fake->callsNamed(call);
    // This also catches a row without a branch: r would still be 5, but no call would have been
    // recorded.
    QCOMPARE(calls.size(), 1);
    // Only the leading arguments are compared, as many as the row lists, so whatever is recorded
    // after them does not matter.
    QCOMPARE(calls[0].args.mid(0, args.size()), args);
}

// Both calls must return -1 for a device that is not logged in and must not reach the back end.
// After the login the same calls go through, with channel 2 arriving as 1.
void TestCCommonDirectCalls::soundAndVolumeNeedALoggedInDevice()
{
    CCommon *c = m_t->bridge;
    QCOMPARE(c->OpenSound(4, 2, 1), -1);
    QCOMPARE(c->SetVolume(4, 2, 1, 50), -1);
    // The return value alone would not tell a refusal in the bridge from a failure reported by the
    // back end.
    QVERIFY(m_t->fake->callsNamed("openSound").isEmpty());
    QVERIFY(m_t->fake->callsNamed("setVolume").isEmpty());
    m_t->fake->setLoggedIn(4, true);
    QCOMPARE(c->OpenSound(4, 2, 1), 0);
    QCOMPARE(c->SetVolume(4, 2, 1, 50), 0);
    QCOMPARE(m_t->fake->callsNamed("openSound")[0].args, (QVariantList{QByteArray("4"), 1, 1}));
    QCOMPARE(m_t->fake->callsNamed("setVolume")[0].args, (QVariantList{QByteArray("4"), 1, 1, 50}));
    QVERIFY(c->IsDeviceLoggedIn(4));
    // Device 5 was never logged in, so the login of device 4 must not count for it.
    QVERIFY(!c->IsDeviceLoggedIn(5));
}

// Playback sound uses the same three back end calls as live sound, with device "0", channel 0 and
// the play handle in third place. No device is logged in here, so a login test on this path would
// make the first comparison fail.
void TestCCommonDirectCalls::playbackSoundGoesByHandleWithoutLogin()
{
    CCommon *c = m_t->bridge;
    int volume = -1;
    QCOMPARE(c->OpenPlaySound(77), 0);
    QCOMPARE(c->SetPlayVolume(77, 40), 0);
    c->GetPlayVolume(77, &volume);
    QCOMPARE(m_t->fake->callsNamed("openSound")[0].args, (QVariantList{QByteArray("0"), 0, 77}));
    QCOMPARE(m_t->fake->callsNamed("setVolume")[0].args, (QVariantList{QByteArray("0"), 0, 77, 40}));
    QCOMPARE(m_t->fake->callsNamed("getVolume")[0].args.mid(0, 3), (QVariantList{QByteArray("0"), 0, 77}));
}

// The back end reports the device as text and the channel counted from 0; the caller gets the
// number 7 and channel 1.
void TestCCommonDirectCalls::soundStateTurnsTextAndChannel()
{
    m_t->fake->setSoundState(1, 2, 1, "7", 0, 6, 7);
    int a = 0, b = 0, kind = 0, dev = 0, chan = 0, f = 0, g = 0;
    m_t->bridge->GetSoundState(&a, &b, &kind, &dev, &chan, &f, &g);
    QCOMPARE(dev, 7);
    QCOMPARE(chan, 1);
    QCOMPARE(kind, 1);
    QCOMPARE(g, 7);
    // A text filling the whole buffer without a terminator stays inside it.
    m_t->fake->setSoundState(0, 0, 0, QByteArray(70, '9'), 3, 0, 0);
    // Outputs the caller does not want may be null. Only the channel is compared, 3 becoming 4,
    // since 70 nines make no int.
    m_t->bridge->GetSoundState(nullptr, nullptr, nullptr, &dev, &chan, nullptr, nullptr);
    QCOMPARE(chan, 4);
}

// The value goes in by pointer and reaches the back end as 1, but the caller's variable must still
// be 1 afterwards. Only the width and height are written back.
void TestCCommonDirectCalls::videoSizeValueIsACopy()
{
    m_t->fake->setVideoSize(704, 576);
    int value = 1, w = 0, h = 0;
    m_t->bridge->GetVideoSize(9, &value, &w, &h);
    QCOMPARE(value, 1);
    QCOMPARE(w, 704);
    QCOMPARE(h, 576);
    QCOMPARE(m_t->fake->callsNamed("getVideoSize")[0].args, (QVariantList{9, 1}));
}

// An empty device id or a negative channel stops the call in the bridge. Channel 0 is still
// accepted and arrives as -1, so the check has to look at the channel before it is lowered.
void TestCCommonDirectCalls::alarmVideoCallsRefuseBadInput()
{
    CCommon *c = m_t->bridge;
    c->SetAlarmVideoLocalAbility(QString(), true);
    c->PauseAlarmVideo(QString(), 1, 1);
    c->PauseAlarmVideo("3", -1, 1);
    QVERIFY(m_t->fake->calls().isEmpty());
    c->SetAlarmVideoLocalAbility("3", true);
    c->PauseAlarmVideo("3", 0, 1);
    QCOMPARE(m_t->fake->callsNamed("setAlarmVideoLocalAbility")[0].args,
             (QVariantList{QByteArray("3"), true}));
    QCOMPARE(m_t->fake->callsNamed("pauseAlarmVideo")[0].args, (QVariantList{QByteArray("3"), -1, 1}));
}

// Pins the byte layout of the record: a 4-byte operation at offset 0, 0 for add and 1 for delete,
// a 16-byte name at 4 and the password from 20 on.
void TestCCommonDirectCalls::subStationUserRecordLayout()
{
    m_t->fake->setResult("setSubStationUser", 3);
    QCOMPARE(m_t->bridge->AddSubStationUser(10001, "admin", "pw"), 3);
    QByteArray rec = m_t->fake->lastSubStationUserRecord();
    QCOMPARE(rec.size(), LOGICMDL_SUBSTATION_USER_SIZE);
    // Neither operation is -1, so a value left over from here cannot pass for one.
    int op = -1;
    std::memcpy(&op, rec.constData(), 4);
    QCOMPARE(op, 0);
    // Five letters and eleven zeros fill the 16 bytes, so the unused rest of the field must be
    // cleared.
    QCOMPARE(rec.mid(4, 16), QByteArray("admin") + QByteArray(11, 0));
    // The explicit length keeps the zero after "pw" in the comparison; without it the literal
    // would end before that byte.
    QCOMPARE(rec.mid(20, 3), QByteArray("pw\0", 3));
    QCOMPARE(m_t->fake->callsNamed("setSubStationUser")[0].args, (QVariantList{QByteArray("10001")}));
    m_t->bridge->DeleteSubStationUser(10001, "admin", "pw");
    rec = m_t->fake->lastSubStationUserRecord();
    std::memcpy(&op, rec.constData(), 4);
    QCOMPARE(op, 1);
}

// A text too long for its field is cut at a character boundary and keeps its terminating zero, so
// the back end never gets half a UTF-8 character.
void TestCCommonDirectCalls::subStationUserTextsAreCutOnCharacters()
{
    // Six three-byte characters: 18 bytes; the 16-byte field takes five whole ones.
    const QString name = QString::fromUtf8("操作员甲乙丙");
    const QString longPassword(2000, QChar('p'));
    m_t->bridge->AddSubStationUser(10001, name, longPassword);
    const QByteArray rec = m_t->fake->lastSubStationUserRecord();
    QCOMPARE(rec.mid(4, 15), QString::fromUtf8("操作员甲乙").toUtf8());
    // Five characters take bytes 4 to 18, which leaves byte 19, the last of the name field, for
    // the zero.
    QCOMPARE(rec.at(19), char(0));
    QCOMPARE(rec.mid(20, CCommon::SubStationPasswordBytes), QByteArray(CCommon::SubStationPasswordBytes, 'p'));
    // Even a password that fills its whole share leaves the last byte of the record zero.
    QCOMPARE(rec.at(LOGICMDL_SUBSTATION_USER_SIZE - 1), char(0));
}

void TestCCommonDirectCalls::faceCalls()
{
    CCommon *c = m_t->bridge;
    // The size equals the length of the feature array below, whose last element is checked after
    // the extraction.
    m_t->fake->setFaceFeatureSize(4);
    QCOMPARE(c->GetFaceFeatureSize(), 4);
    float feature[4] = {0, 0, 0, 0};
    m_t->fake->setResult("extractFaceFeature", 1);
    QCOMPARE(c->ExtractFaceFeature("/faces/a.jpg", nullptr, 0, 0, 0, 0, 0, feature), 1);
    QCOMPARE(feature[3], 3.f);
    QCOMPARE(m_t->fake->callsNamed("extractFaceFeature")[0].args.first().toByteArray(),
             QByteArray("/faces/a.jpg"));
    // Without a destination the bridge must not call the back end; a null third argument alone
    // does not stop it, as the next call shows.
    c->DownloadFacePicture(5, nullptr, nullptr);
    QVERIFY(m_t->fake->callsNamed("downloadFacePicture").isEmpty());
    char dest[16];
    c->DownloadFacePicture(5, dest, nullptr);
    QCOMPARE(m_t->fake->callsNamed("downloadFacePicture").size(), 1);
}

// AddRef and Release return the new count, and the Release that reaches 0 deletes the notice.
// Updates lost between threads would leave a count other than 1 after the 40000 pairs.
void TestCCommonDirectCalls::addRefAbleCountsAcrossThreads()
{
    auto *n = new DEVICENOTICE;
    QPointer<DEVICENOTICE> alive(n);
    // This reference is held while the threads run. Without it a Release in one thread could reach
    // 0 and delete the notice under the others.
    QCOMPARE(n->AddRef(), 1);
    QList<QThread *> threads;
    for (int i = 0; i < 4; ++i)
        threads.append(QThread::create([n] {
            for (int k = 0; k < 10000; ++k) {
                n->AddRef();
                n->Release();
            }
        }));
    for (QThread *th : threads)
        th->start();
    for (QThread *th : threads) {
        // A QThread must have finished before it is deleted, and the count is only final once all
        // four are done.
        th->wait();
        delete th;
    }
    QCOMPARE(n->refCount(), 1);
    QCOMPARE(n->AddRef(), 2);
    QCOMPARE(n->Release(), 1);
    QCOMPARE(n->Release(), 0);
    // QPointer turns null when its object is destroyed, which shows the deletion without touching
    // the freed notice.
    QVERIFY(!alive);

    // Releasing more often than referencing never drives the count below 0.
    auto *m = new DEVICENOTICE;
    // A Release without a reference returns -1, leaves the count at 0 and does not delete the
    // notice, so it can still be referenced afterwards.
    QCOMPARE(m->Release(), -1);
    QCOMPARE(m->refCount(), 0);
    QCOMPARE(m->AddRef(), 1);
    QCOMPARE(m->Release(), 0);
}

QTEST_GUILESS_MAIN(TestCCommonDirectCalls)
#include "tst_CCommonDirectCalls.moc"

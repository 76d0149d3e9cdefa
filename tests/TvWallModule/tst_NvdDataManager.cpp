/*
 * Checks how the decoder cache fills, replaces and drops its entries. A refresh sends three
 * requests per decoder, each with a buffer; the answer carries the buffer back through the
 * bridge's queue, and the cache keeps it as an entry or discards it. Nothing arrives until the
 * queue is drained, so the tests look at what was sent, answer it, and then look at what is
 * cached. The bridge, the directory and the cache are singletons of the process, so each test
 * builds them through a Fixture and two Fixtures must not be alive together.
 */
#include "NvdDataManager.h"

#include "CCommon.h"
#include "DecoderNoticeView.h"
#include "DecoderTestDevices.h"
#include "CDevManager.h"
#include "DEVICENOTICE.h"
#include "DecoderReplyBuffers.h"
#include "FakeLogicMdl.h"
#include "GlobalDataCenter.h"
#include "LogicBlock.h"
#include "LogicMdlCodes.h"
#include "MessageCenter.h"
#include "TvWallBridge.h"
#include "VirtualMatrixRecord.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

const int Master = 7;     // DCM2207 family
const int Direct = 8;     // KQ_DCM_5514 family
const int Encoder = 3;

DeviceDBInfo device(int id, int cls, const QString &style)
{
    return decoderTestDevice(id, cls, style);
}

// The bridge over the recording back end, the device directory with a
// master decoder, a KQ_DCM_5514 decoder and an encoder, and the cache.
class Fixture
{
public:
    // The override must be in place before the bridge is made, and the fake is fetched after it.
    // The cache comes last, when the directory already holds its devices.
    Fixture(bool withDecoders = true)
    {
        m_oldCwd = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        FakeLogicMdl::resetLifecycle();
        LogicMdlLibrary::setOverride(FakeLogicMdl::entryPoints());
        bridge = CCommon::instance();
        fake = FakeLogicMdl::current();
        directory = CDevManager::instance();
        directory->setShutdownWaitMs(0);
        DeviceDirectoryLinks links = DeviceDirectoryLinks::defaults();
        // An empty login keeps the directory from logging in to the devices added below, so a test
        // decides when a login answer arrives.
        links.login = [](const DeviceDBInfo &, bool) {};
        directory->setLinks(links);
        if (withDecoders) {
            DeviceDBInfo m = device(Master, 2, QStringLiteral("DCM2207-master"));
            DeviceDBInfo d = device(Direct, 2, QStringLiteral("KQ_DCM_5514_G4"));
            DeviceDBInfo e = device(Encoder, 1, QStringLiteral("IPC"));
            directory->addDevice(m, true);
            directory->addDevice(d, true);
            directory->addDevice(e, true);
        }
        cache = NvdDataManager::instance();
        // Requests caused by the setup are forgotten, so sent() lists just what the test itself
        // sets off.
        fake->clearRequests();
    }
    ~Fixture()
    {
        // As at shutdown: the back end stops first, so unanswered buffers are the cache's to free.
        bridge->StopBackEnd();
        // The cache goes before the directory and the bridge it works with, and the working
        // directory is switched back before m_dir is destroyed and removes the folder.
        NvdDataManager::destroyInstance();
        CDevManager::deleteInstance();
        MessageCenter::deleteInstance();
        CCommon::DeleteInstance();
        LogicMdlLibrary::clearOverride();
        GlobalDataCenter::deleteInstance();
        QDir::setCurrent(m_oldCwd);
    }

    void drain()
    {
        // Delivers the queued answers tick by tick; the limit keeps a queue that never empties
        // from hanging the test.
        for (int i = 0; i < 1000 && bridge->queuedAnswerCount() > 0; ++i)
            bridge->onTimerTick();
    }

    // "code:decoder" of every request sent since the last clear.
    QStringList sent() const
    {
        QStringList out;
        for (int code : {LogicCode::GetDecoderNodes, LogicCode::GetDecoderMonitors, LogicCode::GetDecoderVirtualScreens}) {
            for (const FakeLogicMdl::Request &r : fake->requestsWithCode(code))
                out << QStringLiteral("%1:%2").arg(code).arg(QString::fromLatin1(r.msg.text1));
        }
        // Sorted so that a comparison does not depend on the order in which the requests were
        // sent.
        out.sort();
        return out;
    }

    // Already in the order sent() gives for one decoder. Lists of two decoders joined together
    // have to be sorted again, as 1006:8 belongs before 1008:7.
    static QStringList threeFor(int decoder)
    {
        return {QStringLiteral("1006:%1").arg(decoder), QStringLiteral("1008:%1").arg(decoder),
                QStringLiteral("1011:%1").arg(decoder)};
    }

    // Answers every request sent, as a decoder does: it fills the buffer
    // (fill gets the code, the decoder and the buffer) and hands it back;
    // a negative status refuses the requests.
    void answerAll(const std::function<void(int, int, void *)> &fill = nullptr, int status = 0)
    {
        // Collects first and clears before answering, so a request sent while the answers are
        // delivered is kept for the next sent() or answerAll().
        QList<FakeLogicMdl::Request> all;
        for (int code : {LogicCode::GetDecoderNodes, LogicCode::GetDecoderMonitors, LogicCode::GetDecoderVirtualScreens})
            all += fake->requestsWithCode(code);
        fake->clearRequests();
        for (const FakeLogicMdl::Request &r : all) {
            // The request names its decoder as decimal text, for example "7".
            const int decoder = QByteArray(r.msg.text1).toInt();
            if (fill)
                fill(r.msg.code, decoder, r.msg.data);
            LogicMessage a = FakeLogicMdl::makeAnswer(r.msg.code, status, 0, 0, 0, QByteArray(r.msg.text1));
            // The cache recognises its own answer by the requester and the buffer together, so
            // both go back unchanged.
            a.requester = r.msg.requester;
            a.data = r.msg.data;
            fake->answer(a);
        }
        // All answers are queued before the first is delivered, in the order they were collected.
        drain();
    }

    void notice(int code, int result, const QString &decoder)
    {
        // Skips the back end and hands the listeners a notice directly. The reference taken here
        // keeps the notice alive during the emit, as the view is built over it, and Release gives
        // it up afterwards.
        auto *n = new DEVICENOTICE;
        n->AddRef();
        n->code = code;
        n->result = result;
        n->deviceId = decoder;
        emit TvWallBridge::instance()->decoderAnswered(DecoderNoticeView(*n));
        n->Release();
    }

    // A decoder whose three requests were answered counts 3, one entry per kind; a forgotten one
    // counts 0.
    int entries(int decoder) const
    {
        QList<NvdDataManager::Entry> nodes, outputs, matrices;
        cache->getNodeInfo(nodes, decoder);
        cache->getMonitorInfo(outputs, decoder);
        cache->getVirtualInfo(matrices, decoder);
        return nodes.size() + outputs.size() + matrices.size();
    }

    CCommon *bridge = nullptr;
    FakeLogicMdl *fake = nullptr;
    CDevManager *directory = nullptr;
    NvdDataManager *cache = nullptr;

private:
    QTemporaryDir m_dir;
    QString m_oldCwd;
};

// A fill function for answerAll that leaves the other two kinds of buffer alone. It names just the
// first output, "OUT-7" for decoder 7, whatever the count.
void putOutputs(int code, int decoder, void *buffer, int count)
{
    if (code != LogicCode::GetDecoderMonitors)
        return;
    auto *b = static_cast<DecoderOutputBuffer *>(buffer);
    b->count = count;
    const QByteArray id = "OUT-" + QByteArray::number(decoder);
    // Copies no terminating zero, so the id ends at the zero bytes that follow it in the buffer.
    std::memcpy(b->outputs[0].outputId, id.constData(), size_t(id.size()));
}

} // namespace

class NvdDataManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void theTabAsksEveryDecoder()
    {
        Fixture f;
        // Decoder id 0 asks for all decoders: two decoders with three requests each make the 6
        // pending ones, and the encoder is not asked.
        f.cache->requestDecoderInfo(0);
        QStringList both = Fixture::threeFor(Master) + Fixture::threeFor(Direct);
        both.sort();
        QCOMPARE(f.sent(), both);
        QCOMPARE(f.cache->pendingRequests(), 6);
        f.answerAll();
        QCOMPARE(f.cache->pendingRequests(), 0);
        QCOMPARE(f.entries(Master), 3);
        QCOMPARE(f.entries(Direct), 3);
    }

    // A decoder that refused the requests (offline, say) holds no zeroed
    // outputs or matrix in the cache: the pages then know nothing of it.
    void aRefusedAnswerIsNotCached()
    {
        Fixture f;
        f.cache->requestDecoderInfo(Master);
        // Fills the cache first, so the refusal that follows has three entries to remove rather
        // than an empty cache to leave empty.
        f.answerAll([](int code, int decoder, void *buffer) { putOutputs(code, decoder, buffer, 1); });
        QCOMPARE(f.entries(Master), 3);
        f.cache->requestDecoderInfo(Master);
        f.answerAll(nullptr, -1);
        QCOMPARE(f.cache->pendingRequests(), 0);
        QCOMPARE(f.entries(Master), 0);
    }

    void theTabWithoutDecodersClearsAndAsksNothing()
    {
        Fixture f(false);
        f.cache->requestDecoderInfo(0);
        QVERIFY(f.sent().isEmpty());
    }

    void noticesRefreshOrDrop_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("decoder");
        QTest::addColumn<QStringList>("asked");
        // Entries of the other decoder after the notice; the test caches three for it beforehand,
        // so 0 means they were dropped.
        QTest::addColumn<int>("entriesOfDirectLeft");
        QTest::newRow("master logs in") << int(LogicCode::LoginDevice) << 1 << Master << Fixture::threeFor(Master) << 3;
        // The result decides: 1 refreshes the master, while 0 here and -1 for the matrix ask
        // nothing.
        QTest::newRow("master login fails") << int(LogicCode::LoginDevice) << 0 << Master << QStringList() << 3;
        QTest::newRow("master changed") << int(LogicCode::ModifyNVDecoder) << 1 << Master << Fixture::threeFor(Master) << 3;
        QTest::newRow("matrix accepted") << int(LogicCode::SetVirtualMatrix) << 1 << Master << Fixture::threeFor(Master) << 3;
        QTest::newRow("matrix refused") << int(LogicCode::SetVirtualMatrix) << -1 << Master << QStringList() << 3;
        // A login of the other family sends no request but drops what was cached for it, from 3
        // entries to 0.
        QTest::newRow("other family logs in") << int(LogicCode::LoginDevice) << 1 << Direct << QStringList() << 0;
        // The directory has no device 99, so the notice must change nothing.
        QTest::newRow("unknown device") << int(LogicCode::LoginDevice) << 1 << 99 << QStringList() << 3;
        QTest::newRow("other code") << int(LogicCode::GetWallScene) << 1 << Master << QStringList() << 3;
    }

    void noticesRefreshOrDrop()
    {
        QFETCH(int, code);
        QFETCH(int, result);
        QFETCH(int, decoder);
        QFETCH(QStringList, asked);
        QFETCH(int, entriesOfDirectLeft);
        Fixture f;
        // Caches the other decoder's entries and, through answerAll, clears the record of
        // requests, so sent() below shows the effect of the notice alone.
        f.cache->requestDecoderInfo(Direct);
        f.answerAll();
        QCOMPARE(f.entries(Direct), 3);
        f.notice(code, result, QString::number(decoder));
        QCOMPARE(f.sent(), asked);
        QCOMPARE(f.entries(Direct), entriesOfDirectLeft);
    }

    void deviceChangesFollowTheRecordsOnlineState()
    {
        Fixture f;
        f.cache->requestDecoderInfo(Master);
        f.answerAll();
        // Offline (the record says so, whatever the signal's argument).
        emit f.directory->signalDeviceChange(Master, 1);
        QVERIFY(f.sent().isEmpty());
        // Going offline drops the three entries without asking the decoder again.
        QCOMPARE(f.entries(Master), 0);
        // Online after its login.
        f.fake->answer(FakeLogicMdl::makeAnswer(LogicCode::LoginDevice, 1, 0, 0, 0, QByteArray(), "SN",
                                                QByteArray::number(Master)));
        f.drain();
        QVERIFY(f.directory->isDeviceOnline(Master));
        // The login may itself have caused requests; they are cleared so that the next comparison
        // sees the signal's own.
        f.fake->clearRequests();
        // The argument is 0 here and was 1 in the offline case, the opposite of what the record
        // says, so a cache that trusted the argument would fail both checks.
        emit f.directory->signalDeviceChange(Master, 0);
        QCOMPARE(f.sent(), Fixture::threeFor(Master));
        // Encoders and the other family are left alone.
        f.fake->clearRequests();
        emit f.directory->signalDeviceChange(Encoder, 1);
        emit f.directory->signalDeviceChange(Direct, 1);
        QVERIFY(f.sent().isEmpty());
    }

    void aRemovedDecoderLeavesNoEntries()
    {
        Fixture f;
        f.cache->requestDecoderInfo(0);
        f.answerAll();
        // Deleting one decoder must leave the other's entries in place.
        f.directory->deleteDevice(Direct, false);
        QCOMPARE(f.entries(Direct), 0);
        QCOMPARE(f.entries(Master), 3);
    }

    void aNewAnswerReplacesTheEntry()
    {
        Fixture f;
        // Each kind of answer has a signal of its own; after two rounds every spy must have
        // counted 2.
        QSignalSpy outputs(f.cache, &NvdDataManager::signalRefreshMonitorInfo);
        QSignalSpy matrices(f.cache, &NvdDataManager::signalRefreshVirtualInfo);
        QSignalSpy nodes(f.cache, &NvdDataManager::signalRefreshNodeInfo);
        f.cache->requestDecoderInfo(Master);
        f.answerAll([](int code, int decoder, void *b) { putOutputs(code, decoder, b, 1); });
        // Keeps the first entry alive beyond its replacement. The cache must put a new entry in
        // its place and not write into the old one: held still reads 1 output when now reads 2.
        QList<NvdDataManager::Entry> held;
        f.cache->getMonitorInfo(held, Master);
        QCOMPARE(held.size(), 1);

        // A second request and answer while the first entry is still held.
        f.cache->requestDecoderInfo(Master);
        f.answerAll([](int code, int decoder, void *b) { putOutputs(code, decoder, b, 2); });
        QList<NvdDataManager::Entry> now;
        f.cache->getMonitorInfo(now, Master);
        QCOMPARE(now.size(), 1);
        QCOMPARE(now[0]->outputs()->usedOutputs(), 2);
        QCOMPARE(held[0]->outputs()->usedOutputs(), 1);
        QCOMPARE(now[0]->outputs()->outputs[0].outputIdText(), QByteArray("OUT-7"));
        QCOMPARE((QList<int>{nodes.size(), outputs.size(), matrices.size()}), (QList<int>{2, 2, 2}));

        QVERIFY(f.cache->findVirtualInfo(QStringLiteral("7")));
        // Decoder 8 was never asked, and "seven" is no number; neither may match an entry.
        QVERIFY(!f.cache->findVirtualInfo(QStringLiteral("8")));
        QVERIFY(!f.cache->findVirtualInfo(QStringLiteral("seven")));
        QList<NvdDataManager::Entry> none;
        f.cache->getMonitorInfo(none, Direct);
        QVERIFY(none.isEmpty());
    }

    // A login refreshes twice: the second answer arrives while the entry of
    // the first is in the cache, and replaces it.
    void twoRefreshesInFlightLeaveOneEntryEach()
    {
        Fixture f;
        f.cache->requestDecoderInfo(Master);
        f.cache->requestDecoderInfo(Master);
        // The second refresh is not merged with the first: 2 times 3 requests are open, each with
        // its own buffer.
        QCOMPARE(f.cache->pendingRequests(), 6);
        // Counts the output answers as they are filled, so the first reports 1 output and the
        // second 2. The final count then tells which answer the cache kept.
        int answered = 0;
        f.answerAll([&answered](int code, int decoder, void *b) {
            putOutputs(code, decoder, b, code == LogicCode::GetDecoderMonitors ? ++answered : 0);
        });
        QCOMPARE(f.cache->pendingRequests(), 0);
        QCOMPARE(f.entries(Master), 3);
        QList<NvdDataManager::Entry> outputs;
        f.cache->getMonitorInfo(outputs, Master);
        QCOMPARE(outputs.size(), 1);
        QCOMPARE(outputs[0]->outputs()->usedOutputs(), 2); // the later answer
    }

    void answersToOthersAreLeftAlone()
    {
        Fixture f;
        // The decoder-node page's own request and buffer.
        void *own = LogicBlock::AllocBlock(sizeof(DecoderNodeBuffer));
        LogicMessage a = FakeLogicMdl::makeAnswer(LogicCode::GetDecoderNodes, 0, 0, 0, 0, "7");
        // Any value other than the cache's own address will do; it marks the answer as someone
        // else's.
        a.requester = 12345;
        a.data = own;
        f.fake->answer(a);
        // A buffer the manager never sent, under its name.
        void *foreign = LogicBlock::AllocBlock(16);
        LogicMessage b = FakeLogicMdl::makeAnswer(LogicCode::GetDecoderVirtualScreens, 0, 0, 0, 0, "7");
        // The cache uses its address as requester, so this answer passes that test and only the
        // unknown buffer gives it away.
        b.requester = reinterpret_cast<intptr_t>(f.cache);
        b.data = foreign;
        f.fake->answer(b);
        f.drain();
        QCOMPARE(f.entries(Master), 0);
        // Both blocks still belong to the test. Had the cache taken either one, it would be freed
        // twice.
        LogicBlock::FreeBlock(own);
        LogicBlock::FreeBlock(foreign);
    }

    // The module's port outlives a bridge: answers over the one made next
    // still reach the cache.
    void answersArriveOverABridgeMadeAgain()
    {
        {
            // Leaves its three requests unanswered when the scope ends, so the second Fixture
            // starts after a shutdown with buffers still out.
            Fixture gone;
            gone.cache->requestDecoderInfo(Master);
        }
        Fixture f;
        f.cache->requestDecoderInfo(Master);
        QCOMPARE(f.sent(), Fixture::threeFor(Master));
        f.answerAll([](int code, int decoder, void *b) { putOutputs(code, decoder, b, 1); });
        QCOMPARE(f.entries(Master), 3);
    }

    // A reply buffer one listener of the port took is gone for the listeners
    // after it, so it is freed once.
    void aTakenReplyBufferIsSeenByNoLaterListener()
    {
        Fixture f;
        TvWallBridge *port = TvWallBridge::instance();
        void *taken = nullptr;
        // Starts as a non-null address, so finding null later proves that the second listener ran
        // and saw no buffer.
        void *seenAfter = &taken;
        // The port outlives this test, while the slots refer to local variables; destroying the
        // context disconnects them in time.
        QObject context;
        QObject::connect(port, &TvWallBridge::decoderAnswered, &context,
                         [&taken](const DecoderNoticeView &view) { taken = view.takePayload(); });
        // Qt calls slots in the order they were connected, so this one runs after the listener
        // that takes the buffer.
        QObject::connect(port, &TvWallBridge::decoderAnswered, &context,
                         [&seenAfter](const DecoderNoticeView &view) { seenAfter = view.payload(); });
        void *buffer = LogicBlock::AllocBlock(sizeof(DecoderNodeBuffer));
        LogicMessage a = FakeLogicMdl::makeAnswer(LogicCode::GetDecoderNodes, 0, 0, 0, 0, "7");
        a.requester = 12345;
        a.data = buffer;
        f.fake->answer(a);
        f.drain();
        QCOMPARE(taken, buffer);
        QCOMPARE(seenAfter, static_cast<void *>(nullptr));
        // Taking the payload made the test its owner, so it is freed here.
        LogicBlock::FreeBlock(taken);
    }

    void anOversizedCountIsBoundedByTheBuffer()
    {
        Fixture f;
        f.cache->requestDecoderInfo(Master);
        // Puts a count outside the range into each kind of buffer: 100000 outputs, -4 nodes and 33
        // matrix entries. The used counts must come back as 128, 0 and 32.
        f.answerAll([](int code, int, void *b) {
            if (code == LogicCode::GetDecoderMonitors)
                static_cast<DecoderOutputBuffer *>(b)->count = 100000;
            else if (code == LogicCode::GetDecoderNodes)
                static_cast<DecoderNodeBuffer *>(b)->count = -4;
            else
                static_cast<VirtualMatrixRecord *>(b)->entryCount = 33;
        });
        QList<NvdDataManager::Entry> e;
        // The getters append to the list, so one list collects the outputs, nodes and matrix at
        // positions 0, 1 and 2.
        f.cache->getMonitorInfo(e, Master);
        f.cache->getNodeInfo(e, Master);
        f.cache->getVirtualInfo(e, Master);
        QCOMPARE(e.size(), 3);
        QCOMPARE(e[0]->outputs()->usedOutputs(), 128);
        QCOMPARE(e[1]->nodes()->usedNodes(), 0);
        QCOMPARE(e[2]->matrix()->usedEntries(), 32);
    }
};

QTEST_MAIN(NvdDataManagerTest)
#include "tst_NvdDataManager.moc"

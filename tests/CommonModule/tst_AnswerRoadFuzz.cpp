// Random answer records through the back end's callback from several threads
// while the GUI thread ticks, listeners keep and release notices and the
// alarm road is emptied. Codes come from the catalogue and outside it; counts
// and values are hostile; texts fill their fields without a terminator;
// blocks are exactly as large as the record says. Under the sanitizers a read
// past a block, a double free or a leaked block fails the run.
//
// In the suite it runs a fixed seed. As a tool it takes a larger count and a
// random seed:
//     tst_AnswerRoadFuzz --count 1000000 --seed random
#include "BridgeTestSupport.h"

#include "AnswerFields.h"
#include "LogicBlock.h"
#include "NoticeDecoderTable.h"

#include <QCoreApplication>

#include <atomic>
#include <climits>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace {

int g_count = 12000;
quint32 g_seed = 20261214;

// Every code of the catalogue, the callback's own roads and some outside it.
const int kCodes[] = {
    LogicCode::StartRealPlay, LogicCode::StopRealPlay, LogicCode::StartLocalRecord,
    LogicCode::StopLocalRecord, LogicCode::CaptureRealPicture, LogicCode::LiveBlockReturned,
    LogicCode::SetLiveWindowRect, LogicCode::LoginDevice, LogicCode::ReloginDevice,
    LogicCode::ReleaseDevice, LogicCode::DeviceReport, LogicCode::SyncDeviceTime,
    LogicCode::SearchOnlineDevices, LogicCode::DeviceMessage, LogicCode::DeviceStateChanged,
    LogicCode::SearchRecordFiles, LogicCode::CloseRecordSearch, LogicCode::StartPlayback,
    LogicCode::PausePlayback, LogicCode::StopPlayback, LogicCode::SyncPlayback,
    LogicCode::PlayProgress, LogicCode::SaveAlarmVideo, LogicCode::StopAlarmVideoSave,
    LogicCode::StartDownload, LogicCode::StopDownload, LogicCode::DownloadProgress,
    LogicCode::SetPlaybackWindowRect, LogicCode::PlaybackEnded, LogicCode::CapturePlaybackPicture,
    LogicCode::LocalPlayEnded, LogicCode::PtzDirection, LogicCode::PtzLens, LogicCode::PtzPreset,
    LogicCode::PtzReport, LogicCode::PtzPosition3D, LogicCode::PtzLineScan, LogicCode::PtzTrack,
    LogicCode::StartTalk, LogicCode::StopTalk, LogicCode::TalkReport, LogicCode::TalkEnded,
    LogicCode::DeviceAlarm, LogicCode::ControlAlarmOutput, LogicCode::ItemAlarm,
    LogicCode::QueryIntelCompare, LogicCode::QueryIntelCompareDetail, LogicCode::StartAlarmRecord,
    LogicCode::StopAlarmRecord, LogicCode::FaceServerReport, LogicCode::AddPersonToLibrary,
    LogicCode::FaceCompareRecords, LogicCode::AddVisitorPerson, LogicCode::ManuIntelCompare,
    LogicCode::ManuIntelCompareText, LogicCode::LoginFaceServer, LogicCode::LogoutFaceServer,
    LogicCode::FaceServerList, LogicCode::SearchFaceServerGroups,
    LogicCode::SearchFaceServerPersons, LogicCode::SearchFaceServerFaces,
    LogicCode::AddDevToFaceServer, LogicCode::ModifyDevOnFaceServer,
    LogicCode::DelDevFromFaceServer, LogicCode::GetDevsFromFaceServer,
    LogicCode::StartFaceServerAnalyze, LogicCode::StopFaceServerAnalyze,
    LogicCode::GetFaceServerAnalyzeInfo, LogicCode::DecodeScene, LogicCode::DecoderWindows,
    LogicCode::DecodePolling, LogicCode::RefreshDecoderOnline, LogicCode::ModifyNVDecoder,
    LogicCode::GetDecoderNodes, LogicCode::PositionDecoderNode, LogicCode::GetDecoderMonitors,
    LogicCode::DecoderReport, LogicCode::SetVirtualMatrix, LogicCode::GetDecoderVirtualScreens,
    LogicCode::OperateWallWindow, LogicCode::SelectWallWindow, LogicCode::PlayOnWallWindow,
    LogicCode::GetWallScene, LogicCode::SetWallScene,
    // outside the catalogue
    0, -1, 99, 200, 299, 1017, 12345, INT_MAX, INT_MIN};

const int kAlarmTypes[] = {AlarmType::VideoLost,   AlarmType::MotionDetect, AlarmType::AlarmInput,
                           AlarmType::DeviceOffline, AlarmType::FaceDetect, AlarmType::FaceCapture,
                           AlarmType::FaceCompare, AlarmType::FaceCaptureAlike,
                           AlarmType::ZoneIntrusion, -1, INT_MAX};

// A block the back end would attach: never larger than this, else none.
const qint64 kMaxBlock = 1 << 20;

class Generator
{
public:
    explicit Generator(quint32 seed) : m_rng(seed) {}

    int pick(int n) { return int(m_rng() % quint32(n)); }
    bool chance(int percent) { return pick(100) < percent; }

    int value()
    {
        switch (pick(8)) {
        case 0: return INT_MAX;
        case 1: return INT_MIN;
        case 2: return -1;
        case 3: return 0;
        case 4: return 1;
        case 5: return pick(40);
        default: return int(m_rng());
        }
    }
    // Small counts mostly, hostile ones now and then.
    int count() { return chance(80) ? pick(8) : value(); }
    int64_t wide() { return chance(50) ? int64_t(count()) : (int64_t(m_rng()) << 32) | m_rng(); }

    template <size_t N>
    void text(char (&field)[N])
    {
        switch (pick(4)) {
        case 0:  // unterminated: every byte set
            for (char &c : field)
                c = char(1 + pick(255));
            break;
        case 1:  // bytes that are not UTF-8
            for (size_t i = 0; i + 1 < N; ++i)
                field[i] = char(0x80 | pick(0x80));
            break;
        case 2:
            qstrncpy(field, QByteArray::number(value()).constData(), N);
            break;
        default:
            break;
        }
    }

private:
    std::mt19937 m_rng;
};

// Blocks the producers attached, freed at the end unless the answer path
// released them itself.
class Blocks
{
public:
    void *make(qint64 bytes)
    {
        if (bytes <= 0 || bytes > kMaxBlock)
            return nullptr;
        return LogicBlock::AllocBlock(size_t(bytes));
    }
    // Call before the record is answered: the answer path may free its block.
    void keep(const LogicMessage &m, intptr_t bridge)
    {
        // Records the dispatcher sees and records dropped at shutdown lose the
        // same blocks; the callback's own roads free none, and a search's
        // segments are copied on the callback (the copy is what goes).
        const bool queued = m.code != LogicCode::ItemAlarm && m.code != LogicCode::PlayProgress
                            && m.code != LogicCode::SearchRecordFiles;
        Kept k;
        k.data = queued && NoticeDecoderTable::standard().releasesBlock(m, bridge) ? nullptr : m.data;
        k.items244 = m.items244;
        k.items1080 = m.items1080;
        QMutexLocker lock(&m_mutex);
        m_kept.push_back(k);
    }
    // Frees what the answer path did not own; the bridge is gone by now.
    void freeUnreleased()
    {
        for (const Kept &k : m_kept) {
            LogicBlock::FreeBlock(k.data);
            LogicBlock::FreeBlock(k.items244);
            LogicBlock::FreeBlock(k.items1080);
        }
        m_kept.clear();
    }

private:
    struct Kept
    {
        void *data, *items244, *items1080;
    };
    QMutex m_mutex;
    std::vector<Kept> m_kept;
};

// One record as the back end could send it, its blocks as large as it says.
LogicMessage makeRecord(Generator &g, Blocks &blocks, intptr_t bridge)
{
    LogicMessage m;
    m.code = kCodes[g.pick(int(sizeof kCodes / sizeof kCodes[0]))];
    m.requester = g.chance(5) ? bridge : intptr_t(g.value());
    m.value1 = g.chance(40) ? g.pick(3) - 1 : g.value();
    m.value2 = g.count();
    m.value3 = g.value();
    m.value4 = g.value();
    m.wide1 = g.wide();
    m.wide2 = g.wide();
    g.text(m.text1);
    g.text(m.text2);
    g.text(m.text3);

    const qint64 n2 = m.value2;
    switch (m.code) {
    case LogicCode::SearchRecordFiles:
        m.data = blocks.make(qint64(AnswerFields::low32(m.wide2)) * LogicBlock::RecordAttributeSize);
        break;
    case LogicCode::DeviceAlarm:
    case LogicCode::ItemAlarm:
        m.value1 = kAlarmTypes[g.pick(int(sizeof kAlarmTypes / sizeof kAlarmTypes[0]))];
        if (g.chance(50))
            m.value2 = 1;
        m.data = blocks.make(n2 * DEVICENOTICE::ItemSmall);
        m.items244 = blocks.make(n2 * DEVICENOTICE::Item244);
        m.items1080 = blocks.make(n2 * DEVICENOTICE::Item1080);
        break;
    case LogicCode::ManuIntelCompare:
    case LogicCode::ManuIntelCompareText:
        m.data = blocks.make(n2 * DEVICENOTICE::Item1080);
        break;
    case LogicCode::AddDevToFaceServer:
        m.data = blocks.make(LogicBlock::FaceServerChannelSize);
        break;
    case LogicCode::GetDevsFromFaceServer:
        // Unregistered reply buffers hold the default number of entries.
        m.data = blocks.make(qint64(LogicBlock::FaceServerDefaultEntries) * LogicBlock::FaceServerChannelSize);
        break;
    case LogicCode::DecodeScene:
        m.value2 = g.pick(6);
        m.data = blocks.make(m.value2 == 4 ? LogicBlock::DecoderWindowRecordSize : 4);
        if (m.data && m.value2 == 3)
            std::memcpy(m.data, &m.value3, sizeof m.value3);
        break;
    case LogicCode::SetVirtualMatrix:
        m.data = blocks.make(LogicBlock::VirtualMatrixSize);
        if (m.data) {
            // A successful matrix asks one scene per screen: keep those few.
            const int screens = m.value1 == 0 ? g.pick(3) : g.value();
            std::memcpy(static_cast<char *>(m.data) + 256, &screens, sizeof screens);
        }
        break;
    case LogicCode::GetWallScene:
    case LogicCode::SetWallScene:
        m.value2 = g.pick(3);
        m.data = blocks.make(32);
        if (m.data && g.chance(50))
            std::memset(m.data, 0x7F, 32);
        break;
    default:
        m.data = g.chance(50) ? blocks.make(1 + g.pick(256)) : nullptr;
        break;
    }
    return m;
}

} // namespace

class TestAnswerRoadFuzz : public QObject
{
    Q_OBJECT
private slots:
    void randomAnswersFromSeveralThreads();
};

void TestAnswerRoadFuzz::randomAnswersFromSeveralThreads()
{
    qInfo("seed %u, %d answers", g_seed, g_count);
    Blocks blocks;
    intptr_t bridgeTag = 0;
    {
        BridgeUnderTest t;
        bridgeTag = intptr_t(t.bridge);
        qint64 now = 1000;
        t.bridge->SetNoticeClock([&now] { return now; });

        // Listeners read what each notice owns and keep some notices a while.
        Generator listenerDice(g_seed ^ 0x5EED);
        QList<DEVICENOTICE *> kept;
        qint64 checksum = 0;
        auto readNotice = [&checksum](const DEVICENOTICE *n) {
            const unsigned char *items = static_cast<const unsigned char *>(n->items1080);
            if (items && n->itemCount > 0)
                checksum += items[size_t(n->itemCount) * DEVICENOTICE::Item1080 - 1];
            items = static_cast<const unsigned char *>(n->items244);
            if (items && n->itemCount > 0)
                checksum += items[size_t(n->itemCount) * DEVICENOTICE::Item244 - 1];
            items = static_cast<const unsigned char *>(n->items16);
            if (items && n->itemCount > 0)
                checksum += items[size_t(n->itemCount) * DEVICENOTICE::ItemSmall - 1];
            if (n->code == LogicCode::SearchRecordFiles && n->data && n->count > 0)
                checksum += static_cast<const unsigned char *>(
                    n->data)[size_t(n->count) * LogicBlock::RecordAttributeSize - 1];
            checksum += n->deviceId.size() + n->text.size() + n->auxText.size();
        };
        QObject context;
        QObject::connect(t.bridge, &CCommon::signalDeviceNotice, &context, [&](void *p) {
            auto *n = static_cast<DEVICENOTICE *>(p);
            readNotice(n);
            if (listenerDice.chance(10)) {
                n->AddRef();
                kept.append(n);
            }
        });

        // Scene buffers the bridge asks for belong to the back end: this one
        // lets them go at once.
        t.fake->setRequestHook([bridgeTag](const LogicMessage &m, int) {
            if (m.code == LogicCode::SetWallScene && m.requester == bridgeTag)
                LogicBlock::FreeBlock(m.data);
        });

        std::atomic<bool> producing{true};
        const int threads = 4;
        std::vector<std::thread> producers;
        for (int i = 0; i < threads; ++i) {
            const int share = g_count / threads + (i < g_count % threads ? 1 : 0);
            producers.emplace_back([&, i, share] {
                Generator g(g_seed + quint32(i) * 7919u);
                for (int k = 0; k < share; ++k) {
                    const LogicMessage m = makeRecord(g, blocks, bridgeTag);
                    blocks.keep(m, bridgeTag);
                    t.fake->answer(m);
                }
            });
        }
        std::thread watcher([&] {
            for (std::thread &p : producers)
                p.join();
            producing.store(false);
        });

        // The GUI thread: ticks, the alarm road, listeners letting go.
        auto guiRound = [&] {
            t.tick();
            QList<DEVICENOTICE *> alarms;
            t.bridge->TakePendingAlarms(alarms);
            for (DEVICENOTICE *a : alarms) {
                readNotice(a);
                a->Release();
            }
            while (kept.size() > 32 || (!kept.isEmpty() && listenerDice.chance(20)))
                kept.takeAt(listenerDice.pick(kept.size()))->Release();
            now += listenerDice.pick(3);
        };
        while (producing.load())
            guiRound();
        watcher.join();
        while (t.bridge->queuedAnswerCount() > 0 || t.bridge->pendingAlarmCount() > 0)
            guiRound();
        // Some answers stay queued and notices held when the bridge goes.
        for (const LogicMessage &m : {FakeLogicMdl::makeAnswer(LogicCode::GetWallScene, 0, 1),
                                      FakeLogicMdl::makeAnswer(LogicCode::SetWallScene, 0, 1)}) {
            LogicMessage queued = m;
            queued.data = blocks.make(32);
            blocks.keep(queued, bridgeTag);
            t.fake->answer(queued);
        }
        for (DEVICENOTICE *n : kept)
            n->Release();
        kept.clear();
        QVERIFY(checksum >= 0);
    }
    blocks.freeUnreleased();
}

int main(int argc, char **argv)
{
    // --count N and --seed S|random are ours; the rest goes to QTest.
    QList<QByteArray> rest;
    for (int i = 0; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if ((a == "--count" || a == "--seed") && i + 1 < argc) {
            const QByteArray v(argv[++i]);
            if (a == "--count") {
                g_count = qMax(0, v.toInt());
            } else {
                g_seed = v == "random" ? std::random_device()() : v.toUInt();
            }
            continue;
        }
        rest.append(a);
    }
    std::vector<char *> args;
    for (QByteArray &a : rest)
        args.push_back(a.data());
    int n = int(args.size());
    QCoreApplication app(n, args.data());
    TestAnswerRoadFuzz test;
    return QTest::qExec(&test, n, args.data());
}

#include "tst_AnswerRoadFuzz.moc"

/*
 * Exercises the simulated live-video back end, first alone and then behind the real bridge. In the
 * first group request() builds a message, SimLiveFamily::handle takes it with a context, and the
 * case checks the answer, the site's activity and the renderer. ImmediateContext answers at once
 * or on release, while SimManualContext answers as its clock is moved. The second group uses
 * SimBridge, which starts the whole road from CCommon down to the back end in a folder of its own.
 * SimLiveFamily is also asked through static functions, so its state outlives the object and
 * cleanup() shuts it down after each case.
 */
#include "CCommon.h"
#include "CCommonLiveBridge.h"
#include "GlobalDataCenter.h"
#include "IPlanViewPanel.h"
#include "IViewStoreSource.h"
#include "LiveScreenManager.h"
#include "LogicMdlLibrary.h"
#include "MessageCenter.h"
#include "MonitorViews.h"
#include "PlayVideoWidget.h"
#include "RealTimeScreen.h"
#include "SimContext.h"
#include "SimControl.h"
#include "SimEntryPoints.h"
#include "SimLiveFamily.h"
#include "../SimLogicMdl/SimManualContext.h"
#include "SimSite.h"
#include "SimVideoRenderer.h"
#include "SingleScreen.h"
#include "StoreViewSource.h"
#include "ZMessageBox.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {
// Answers at once and keeps them; while 'hold' is set answers wait for release().
class ImmediateContext : public SimContext
{
public:
    explicit ImmediateContext(const SimSiteSpec &desc) : m_site(desc) {}
    SimSite &site() override { return m_site; }
    qint64 nowMs() const override { return now; }
    // Ignores the delay. The builder does the work as well as filling in the answer, so holding a
    // builder also holds back its effect on the site.
    void answerAfter(qint64, Builder build) override
    {
        if (hold) {
            held.append(build);
            return;
        }
        SimAnswer a;
        build(m_site, a);
        // A builder may decide to send nothing; its effect on the site still stands.
        if (a.send)
            answers.append(a);
    }
    void release()
    {
        // Cleared first, or answerAfter would put the builders straight back into held. They run
        // in the order they were asked.
        hold = false;
        const QList<Builder> due = held;
        held.clear();
        for (const Builder &b : due)
            answerAfter(0, b);
    }
    bool hold = false;
    QList<Builder> held;
    // Answers kept here are never delivered, so no receiver frees their data. Blocks that an
    // answer owns are released here, with delete[] to match how zoomRectangleComesBack allocates
    // them.
    ~ImmediateContext() override
    {
        for (SimAnswer &a : answers)
            if (a.ownsBlocks)
                delete[] static_cast<unsigned char *>(a.message.data);
    }
    // Stands still unless a case changes it. The cases pass ctx.now plus an offset to ask about a
    // later moment.
    qint64 now = 1000;
    QList<SimAnswer> answers;

private:
    SimSite m_site;
};

// A site with one device, key "gate", that has four video inputs. Cases open a session "12" on it,
// and requests then name the session while the site's own settings go by the key.
SimSiteSpec site()
{
    SimSiteSpec desc;
    SimDeviceSpec d;
    d.key = QStringLiteral("gate");
    d.name = QStringLiteral("Gate");
    d.ip = QStringLiteral("192.168.10.5");
    d.videoIn = 4;
    desc.devices.append(d);
    return desc;
}

// The back end made by the last SimBridge, kept because CCommon creates it internally and
// SimControl::of needs the pointer.
ILogicMdl *g_backEnd = nullptr;
ILogicMdl *createAndKeep()
{
    g_backEnd = CreateLogicMdl();
    return g_backEnd;
}

// A monitor page that always reports itself open, so the manager can be given four of them without
// building real pages.
struct MonitorPage : ILiveMonitorPage
{
    bool isClosed() const override { return false; }
};

// The bridge over the simulated back end in a data folder of its own, with
// one encoder (id 1, four channels) and the live view's bridge installed.
class SimBridge
{
public:
    SimBridge()
    {
        m_oldCwd = QDir::currentPath();
        // The folder and both files come before CCommon::instance(), because the back end is
        // created there and config.ini and site.txt are found by relative path.
        QDir::setCurrent(m_dir.path());
        write(QStringLiteral("site.txt"),
              "device cam1 encoder ip=192.168.10.10 password=pw1 channels=4 latency=20ms\n");
        write(QStringLiteral("config.ini"), "[sim]\nsite=site.txt\n");
        // Answers each message box with Ok, so no dialog can stop the test and wait for a click.
        ZMessageBox::setAnswerHook([](const QString &, int, const QString &, int) { return int(ZMessageBox::Ok); });
        LogicMdlEntryPoints entry;
        entry.init = &InitLogicMdl;
        entry.create = &createAndKeep;
        entry.destroy = &DestroyLogicMdl;
        entry.uninit = &UninitLogicMdl;
        // Has to be set before CCommon::instance(), which creates the back end through these
        // entries and so fills g_backEnd.
        LogicMdlLibrary::setOverride(entry);
        common = CCommon::instance();
        common->StartNoticeTimer();
        sim = g_backEnd ? SimControl::of(g_backEnd) : nullptr;
        bridge = new CCommonLiveBridge;
        LiveBridge::setInstance(bridge);
    }
    ~SimBridge()
    {
        // Taken out of use before it is deleted, so nothing can reach a dead bridge.
        LiveBridge::setInstance(nullptr);
        delete bridge;
        MessageCenter::deleteInstance();
        CCommon::DeleteInstance();
        GlobalDataCenter::deleteInstance();
        // Cleared only after CCommon is gone, so the destroy and uninit entries are still in place
        // while it shuts down.
        LogicMdlLibrary::clearOverride();
        ZMessageBox::setAnswerHook(nullptr);
        g_backEnd = nullptr;
        // Moves out of the temporary folder before m_dir removes it, since members are destroyed
        // after this body and some systems refuse to delete the current directory.
        QDir::setCurrent(m_oldCwd);
    }
    // Asks for the login of device 1 with the address and password written to site.txt. The result
    // comes later, so callers wait for IsDeviceLoggedIn.
    void login()
    {
        DeviceDBInfo d;
        d.deviceId = 1;
        d.ip = QStringLiteral("192.168.10.10");
        d.port = 8000;
        d.user = QStringLiteral("admin");
        d.passwd = QStringLiteral("pw1");
        d.manufactory = 1;
        d.addingMode = 1;
        d.devclass = 1;
        common->LoginDevice(d, false);
    }

    CCommon *common = nullptr;
    SimControl *sim = nullptr;
    CCommonLiveBridge *bridge = nullptr;

private:
    void write(const QString &name, const QByteArray &text)
    {
        QFile f(m_dir.filePath(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
    }
    QTemporaryDir m_dir;
    QString m_oldCwd;
};

// View 6: window 3 shows channel 1 for 10 s, then channel 2 for 30 s.
class ViewSource : public IViewStoreSource
{
public:
    QList<PlanViewDBInfo> views(int) override { return {}; }
    bool view(int, PlanViewDBInfo *) override { return false; }
    QList<ChannelBindRecord> bindings(int viewId) override
    {
        if (viewId != 6)
            return {};
        ChannelBindRecord a, b;
        a.wndIndex = b.wndIndex = 3;
        a.planViewId = b.planViewId = 6;
        a.deviceId = b.deviceId = 1;
        a.waynum = 1;
        b.waynum = 2;
        a.playTime = 10;
        b.playTime = 30;
        return {a, b};
    }
    QList<PresetPointDBInfo> presets() override { return {}; }
};

// Lets MonitorViews reach the windows of a grid that it does not own. The grid must outlive the
// panel, and the panel has to be unregistered before it goes.
class Panel : public IPlanViewPanel
{
public:
    explicit Panel(RealTimeScreen *grid) : m_grid(grid) {}
    IPlanViewWindow *windowAt(int index) override { return m_grid->windowAt(index); }

private:
    RealTimeScreen *m_grid;
};

// Builds a request from a fixed requester. For live opens and stops value1 is the stream, value2
// the channel counted from 0 and value3 the window handle. Recording and snapshot requests instead
// put the channel in value1 and the stream in value2, with the target folder in text2.
LogicMessage request(int code, const char *device, int v1, int v2, int v3, const QString &text2 = QString())
{
    LogicMessage m;
    m.code = code;
    m.requester = 77;
    m.value1 = v1;
    m.value2 = v2;
    m.value3 = v3;
    // Copies one byte less than the field holds, so a longer text is cut and the last byte is left
    // alone.
    std::strncpy(m.text1, device, sizeof m.text1 - 1);
    const QByteArray t2 = text2.toUtf8();
    std::strncpy(m.text2, t2.constData(), sizeof m.text2 - 1);
    return m;
}
}

class TestSimLiveFamily : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { SimLiveFamily::shutdown(); }

    void openShowsStreamAndCloseStops()
    {
        ImmediateContext ctx(site());
        ctx.site().openSession("12", QStringLiteral("gate"));
        SimLiveFamily family;
        SingleScreen w;
        w.resize(200, 150);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int handle = w.videoHandle();

        family.handle(request(LogicCode::StartRealPlay, "12", 1, 2, handle), 1, ctx);  // sub stream, channel 3
        QCOMPARE(ctx.answers.size(), 1);
        // A reference into the list, so it is used only until the next handle call, which may move
        // the elements.
        const LogicMessage &a = ctx.answers.last().message;
        QCOMPARE(a.code, LogicCode::StartRealPlay);
        QCOMPARE(a.value1, 0);
        QCOMPARE(a.value2, 2);
        QCOMPARE(a.value4, handle);
        QCOMPARE(a.requester, intptr_t(77));
        QVERIFY(SimVideoRenderer::instance()->isActive(handle));
        // The surface is painted some time after the answer, so the check repeats. The channel is
        // 3 here because the renderer counts from 1, while the request and the site's activity use
        // 2 for the same channel.
        QTRY_COMPARE_WITH_TIMEOUT(QColor(w.surface()->grab().toImage().pixel(1, 1)),
                                  SimVideoRenderer::colourFor(12, 3, 1), 30000);
        int state = -1, rate = 0;
        SimLiveFamily::bitRate(handle, ctx.now, &state, &rate);
        QCOMPARE(state, 1);
        QVERIFY(rate > 0);
        int width = 0, height = 0;
        SimLiveFamily::videoSize(handle, nullptr, &width, &height);
        QCOMPARE(QSize(width, height), SimVideoRenderer::resolutionFor(1));
        QVERIFY(ctx.site().activity("12", 2).liveSub);

        // The stop names the window: what it shows ends even with another stream given.
        family.handle(request(LogicCode::StopRealPlay, "12", 0, 2, handle), 1, ctx);
        QVERIFY(!SimVideoRenderer::instance()->isActive(handle));
        QCOMPARE(ctx.answers.last().message.code, LogicCode::StopRealPlay);
        QCOMPARE(ctx.answers.last().message.value1, 0);
        QVERIFY(!ctx.site().activity("12", 2).liveSub);
        // The window no longer has a stream, so the call still works but reports a rate of 0.
        SimLiveFamily::bitRate(handle, ctx.now, &state, &rate);
        QCOMPARE(rate, 0);
    }

    // A stop that overtakes the open's answer leaves the window dark; only
    // opens asked before the stop are refused.
    void stopBeforeOpenAnswer()
    {
        ImmediateContext ctx(site());
        ctx.site().openSession("12", QStringLiteral("gate"));
        SimLiveFamily family;
        SingleScreen w;
        const int handle = w.videoHandle();
        // From here the builders of all three requests wait, as if the back end had not answered
        // yet.
        ctx.hold = true;
        family.handle(request(LogicCode::StartRealPlay, "12", 0, 0, handle), 1, ctx);
        family.handle(request(LogicCode::StopRealPlay, "12", 0, 0, handle), 1, ctx);
        family.handle(request(LogicCode::StartRealPlay, "12", 0, 1, handle), 1, ctx);  // the window's next channel
        // The builders run in the order open, stop, open. The first open is refused although its
        // builder runs before the stop's, so the stop must have been noted when handle was called.
        // The second open was asked after the stop and goes through.
        ctx.release();
        QCOMPARE(ctx.answers.size(), 3);
        QCOMPARE(ctx.answers.at(0).message.code, LogicCode::StartRealPlay);
        QCOMPARE(ctx.answers.at(0).message.value1, -1);  // refused: stopped before it ran
        QCOMPARE(ctx.answers.at(1).message.code, LogicCode::StopRealPlay);
        QCOMPARE(ctx.answers.at(1).message.value1, 0);
        QCOMPARE(ctx.answers.at(2).message.value1, 0);
        QCOMPARE(ctx.answers.at(2).message.value2, 1);
        QVERIFY(!ctx.site().activity("12", 0).liveMain);
        QVERIFY(ctx.site().activity("12", 1).liveMain);
        int out[6] = {};
        SimLiveFamily::playInfo(handle, ctx.now, &out[0], &out[1], &out[2], &out[3], &out[4], &out[5]);
        // playInfo counts channels from 1, so the request's channel 1 comes back as 2.
        QCOMPARE(out[4], 2);  // the stream runs the second channel
        QCOMPARE(out[5], 0);  // on the main stream

        // Stopped again before its answer: nothing runs, nothing leaks.
        family.handle(request(LogicCode::StopRealPlay, "12", 0, 1, handle), 1, ctx);
        ctx.hold = true;
        family.handle(request(LogicCode::StartRealPlay, "12", 0, 2, handle), 1, ctx);
        family.handle(request(LogicCode::StopRealPlay, "12", 0, 2, handle), 1, ctx);
        ctx.release();
        // Answers 0 to 2 come from the first round and 3 is the stop in between, so 4 is the open
        // that was overtaken by its stop.
        QCOMPARE(ctx.answers.at(4).message.value1, -1);
        QVERIFY(!SimVideoRenderer::instance()->isActive(handle));
        QVERIFY(!SimLiveFamily::isLiveHandle(handle));
        QVERIFY(!ctx.site().activity("12", 2).liveMain);
    }

    // Three reasons to refuse an open: no session for the device, a channel beyond its four
    // inputs, and a window handle of 0. Each still gets an answer with -1, and the renderer is
    // never started.
    void refusedOpens()
    {
        ImmediateContext ctx(site());
        SimLiveFamily family;
        SingleScreen w;
        const int handle = w.videoHandle();
        family.handle(request(LogicCode::StartRealPlay, "12", 0, 0, handle), 1, ctx);  // not logged in
        QCOMPARE(ctx.answers.last().message.value1, -1);
        ctx.site().openSession("12", QStringLiteral("gate"));
        family.handle(request(LogicCode::StartRealPlay, "12", 0, 9, handle), 1, ctx);  // no channel 10
        QCOMPARE(ctx.answers.last().message.value1, -1);
        family.handle(request(LogicCode::StartRealPlay, "12", 0, 0, 0), 1, ctx);       // no window
        QCOMPARE(ctx.answers.last().message.value1, -1);
        QVERIFY(!SimVideoRenderer::instance()->isActive(handle));
    }

    void dataDelayAndNoData()
    {
        ImmediateContext ctx(site());
        ctx.site().openSession("12", QStringLiteral("gate"));
        SimLiveFamily family;
        SingleScreen w;
        // The delay is set by the device's site key, not by its session id, and before the open it
        // should apply to.
        SimLiveFamily::setDataDelay(QStringLiteral("gate"), 3000);
        family.handle(request(LogicCode::StartRealPlay, "12", 0, 0, w.videoHandle()), 1, ctx);
        int rate = 0;
        // Data starts exactly at the delay: at 2999 ms the rate is still 0, at 3000 ms it is the
        // full main stream rate.
        SimLiveFamily::bitRate(w.videoHandle(), ctx.now + 2999, nullptr, &rate);
        QCOMPARE(rate, 0);
        SimLiveFamily::bitRate(w.videoHandle(), ctx.now + 3000, nullptr, &rate);
        QCOMPARE(rate, int(SimLiveFamily::MainByteRate));

        // A negative delay means an open that succeeds but brings no data; the rate is still 0
        // after 100 seconds.
        SimLiveFamily::setDataDelay(QStringLiteral("gate"), -1);
        family.handle(request(LogicCode::StartRealPlay, "12", 0, 1, w.videoHandle()), 1, ctx);
        SimLiveFamily::bitRate(w.videoHandle(), ctx.now + 100000, nullptr, &rate);
        QCOMPARE(rate, 0);
    }

    // A recording grows by one small picture a second while it runs, each
    // with its own time, so a player can show it; after the stop it stays.
    void recordingGrowsEverySecond()
    {
        QTemporaryDir dir;
        SimManualContext ctx(site());
        ctx.site().openSession("12", QStringLiteral("gate"));
        SimLiveFamily family;
        family.handle(request(LogicCode::StartLocalRecord, "12", 1, 0, 0, dir.filePath("video")), 1, ctx);
        // Moving the clock by 200 ms is enough for the answer to the start, and the recording
        // begins within that time.
        QList<LogicMessage> answers = ctx.advance(200);
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers.first().value1, 0);
        const QStringList files = QDir(dir.filePath("video")).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QFile file(dir.filePath("video/" + files.first()));
        qint64 size = file.size();
        for (int second = 1; second <= 10; ++second) {
            // The frames are written without sending any answer, so only the file size shows that
            // the recording goes on.
            QVERIFY(ctx.advance(1000).isEmpty());
            QVERIFY2(file.size() > size, qPrintable(QStringLiteral("second %1").arg(second)));
            size = file.size();
        }
        family.handle(request(LogicCode::StopLocalRecord, "12", 1, 0, 0), 1, ctx);
        ctx.advance(500);
        const qint64 stopped = file.size();
        ctx.advance(5000);
        QCOMPARE(file.size(), stopped);

        QVERIFY(file.open(QIODevice::ReadOnly));
        // The header counts channels from 1, so the request's channel 1 is written as channel=2.
        // File names keep the number from the request.
        QVERIFY(file.readLine().startsWith("SIMREC1 device=12 channel=2 stream=0 start="));
        QList<qint64> times;
        for (;;) {
            const QByteArray line = file.readLine();
            // A line that is no frame ends the loop, and so does the end of the file, where
            // readLine returns an empty array.
            if (!line.startsWith("frame "))
                break;
            const QList<QByteArray> f = line.trimmed().split(' ');
            // A frame line holds the word frame, the time, the picture size and the number of JPEG
            // bytes. That many bytes follow, then one newline, which must be read before the next
            // line can be.
            QCOMPARE(f.size(), 4);
            QCOMPARE(f.at(2), QByteArray("320x180"));
            const QByteArray jpeg = file.read(f.at(3).toInt());
            QCOMPARE(QImage::fromData(jpeg, "JPG").size(), QSize(320, 180));
            QCOMPARE(file.read(1), QByteArray("\n"));
            times << f.at(1).toLongLong();
        }
        // One frame at the start and one for each of the ten seconds make 11. The clock moved 200
        // + 10000 + 500 ms up to the stop, too little for a twelfth frame, which would fall due 11
        // s after the start.
        QCOMPARE(times.size(), 11);
        for (int i = 1; i < times.size(); ++i)
            QCOMPARE(times.at(i) - times.at(i - 1), qint64(1000));
    }

    void recordingAndSnapshotFiles()
    {
        QTemporaryDir dir;
        ImmediateContext ctx(site());
        ctx.site().openSession("12", QStringLiteral("gate"));
        SimLiveFamily family;
        LogicMessage start = request(LogicCode::StartLocalRecord, "12", 1, 0, 0, dir.filePath("video"));
        family.handle(start, 1, ctx);
        QCOMPARE(ctx.answers.last().message.value1, 0);
        QVERIFY(ctx.site().activity("12", 1).recording);
        family.handle(request(LogicCode::StopLocalRecord, "12", 1, 0, 0), 1, ctx);
        QCOMPARE(ctx.answers.last().message.value1, 0);
        QVERIFY(!ctx.site().activity("12", 1).recording);
        const QStringList files = QDir(dir.filePath("video")).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        // The name consists of the session id, the channel counted from 0 as in the request, and
        // 14 digits.
        QVERIFY(QRegularExpression("^12_1_\\d{14}\\.dav$").match(files.at(0)).hasMatch());
        QFile f(dir.filePath("video/" + files.at(0)));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray all = f.readAll();
        QVERIFY(all.size() > 16);
        // The file ends in a 16-byte block that opens with this mark, so it can be recognised from
        // its end as well as from its header.
        QCOMPARE(all.right(16).left(8), QByteArray("SIMREC:1"));
        // Stopping what does not record says so.
        family.handle(request(LogicCode::StopLocalRecord, "12", 1, 0, 0), 1, ctx);
        QCOMPARE(ctx.answers.last().message.value1, -1);
        // A relative folder is refused rather than written somewhere unexpected.
        family.handle(request(LogicCode::StartLocalRecord, "12", 1, 0, 0, "relative/video"), 1, ctx);
        QCOMPARE(ctx.answers.last().message.value1, -1);

        // A snapshot needs no open window: none exists in this case. Value 2 is the channel and 1
        // the stream, which decides the picture size.
        family.handle(request(LogicCode::CaptureRealPicture, "12", 2, 1, 0, dir.filePath("capture")), 1, ctx);
        QCOMPARE(ctx.answers.last().message.value1, 0);
        const QStringList pics = QDir(dir.filePath("capture")).entryList(QDir::Files);
        QCOMPARE(pics.size(), 1);
        QVERIFY(QRegularExpression("^12_2_\\d{14}\\.jpg$").match(pics.at(0)).hasMatch());
        QImage img(dir.filePath("capture/" + pics.at(0)));
        QCOMPARE(img.size(), SimVideoRenderer::resolutionFor(1));
        const QColor expected = SimVideoRenderer::colourFor(12, 3, 1);
        const QColor got(img.pixel(2, 2));
        // JPEG does not keep colours exactly, so each component may be off by up to 11.
        QVERIFY(qAbs(got.red() - expected.red()) < 12 && qAbs(got.green() - expected.green()) < 12
                && qAbs(got.blue() - expected.blue()) < 12);
    }

    void zoomRectangleComesBack()
    {
        ImmediateContext ctx(site());
        ctx.site().openSession("12", QStringLiteral("gate"));
        SimLiveFamily family;
        SingleScreen w;
        family.handle(request(LogicCode::StartRealPlay, "12", 0, 0, w.videoHandle()), 1, ctx);
        LogicMessage z = request(LogicCode::SetLiveWindowRect, "12", 0, 1, w.videoHandle());
        // Sixteen bytes hold the four 32-bit values of the rectangle. The block passes to the
        // family with the request, so this case must not free it.
        auto *block = new unsigned char[16]();
        const qint32 rect[4] = {10, 20, 110, 80};
        std::memcpy(block, rect, sizeof rect);
        z.data = block;
        family.handle(z, 1, ctx);
        const SimAnswer &a = ctx.answers.last();
        QCOMPARE(a.message.code, LogicCode::SetLiveWindowRect);
        QCOMPARE(a.message.value1, 0);
        QCOMPARE(a.message.value2, 1);
        // The very same block comes back, not a copy. The answer owns it now, and the destructor
        // of ImmediateContext frees it.
        QCOMPARE(a.message.data, static_cast<void *>(block));
        QVERIFY(a.ownsBlocks);  // freed with the answer when it is never delivered
    }

    // The whole live road over the bridge: a channel on each of the four
    // monitor pages, the device going offline and logging in again, and a
    // window closed before its open is answered.
    void liveRoadThroughTheBridge()
    {
        // Created first and so destroyed last: the grids go while the bridge and the back end are
        // still there.
        SimBridge road;
        QVERIFY(road.common->hasBackEnd());
        LiveScreenManager *manager = LiveScreenManager::instance();
        // Static because the manager is a singleton that is given pointers to these pages, and
        // they must not vanish with this function.
        static MonitorPage pages[4];
        std::unique_ptr<RealTimeScreen> grids[4];
        for (int m = 1; m <= 4; ++m) {
            manager->setCurrentMonitor(m, &pages[m - 1]);
            grids[m - 1].reset(new RealTimeScreen);
            grids[m - 1]->setMonitorNumber(m);
            grids[m - 1]->applySplitCount(4);
        }
        // The argument is the position in grids, counted from 0, so handle(0) belongs to monitor
        // 1.
        auto handle = [&](int m) { return grids[m]->windowAt(1)->videoHandle(); };
        // True only when the first window of all four grids has the given state and the renderer
        // agrees. Checking both catches a window that believes it is playing while nothing is
        // drawn, and the reverse.
        auto allWindows = [&](int state, bool rendered) {
            for (int m = 0; m < 4; ++m)
                if (grids[m]->windowAt(1)->videoState() != state
                    || SimVideoRenderer::instance()->isActive(handle(m)) != rendered)
                    return false;
            return true;
        };
        road.login();
        QTRY_VERIFY_WITH_TIMEOUT(road.common->IsDeviceLoggedIn(1), 30000);

        PLAYDATA p;
        p.windowIndex = 1;
        p.deviceId = 1;
        p.channel = 2;
        for (auto &g : grids)
            g->onSlotPlaydata(p, false);
        QTRY_VERIFY_WITH_TIMEOUT(allWindows(2, true), 60000);

        // Offline: every window closes and stays registered.
        QVERIFY(road.sim->dropDevice(QStringLiteral("cam1")));
        QTRY_VERIFY_WITH_TIMEOUT(allWindows(0, false), 60000);
        // Going offline darkens the windows but keeps their entries, which is what lets the next
        // login bring the pictures back.
        QCOMPARE(manager->playingList().size(), 4);
        // Back and logged in again: the four windows show their channel again.
        QVERIFY(road.sim->restoreDevice(QStringLiteral("cam1")));
        // The case sends no new play request; the login alone has to reopen the channels.
        road.login();
        QTRY_VERIFY_WITH_TIMEOUT(allWindows(2, true), 60000);
        QCOMPARE(grids[3]->windowAt(1)->playData().channel, 2);

        // Closed before its open is answered: dark, and nothing left running.
        // The back end's clock stands still until every request is out.
        road.sim->setManualClock(true);
        grids[0]->closeWindowVideo(1, false);
        p.channel = 3;
        grids[0]->onSlotPlaydata(p, false);
        grids[0]->closeWindowVideo(1, false);
        // Every answer falls due and reaches the windows: the requests are
        // taken in first, so their answers are due before the clock moves.
        QVERIFY(road.sim->waitIdle());
        road.sim->advanceClock(1000);
        QVERIFY(road.sim->waitIdle());
        // Fetches the waiting notices now instead of waiting for the timer; processEvents then
        // delivers what was queued on the way.
        road.common->onTimerTick();
        QCoreApplication::processEvents();
        QCOMPARE(grids[0]->windowAt(1)->videoState(), 0);
        QVERIFY(!SimVideoRenderer::instance()->isActive(handle(0)));
        QVERIFY(!SimLiveFamily::isLiveHandle(handle(0)));
        // A window closed on purpose leaves the list, unlike one that lost its device, so three of
        // the four remain.
        QCOMPARE(manager->playingList().size(), 3);
    }

    // A view run on monitor page 2 through the bridge: each window gets its
    // bindings and rotates by itself; a window switched off keeps its place.
    void viewRotatesOnMonitorPage()
    {
        SimBridge road;
        ViewSource views;
        // The view data and the panel have to be in place before play(6, 1), which looks up the
        // bindings of view 6 and hands them to the windows of page 2.
        StoreViewSource::install(&views);
        RealTimeScreen grid;
        grid.setMonitorNumber(2);
        grid.setMonitorMode(2);
        grid.applySplitCount(4);
        Panel panel(&grid);
        MonitorViews::setPanel(2, &panel);
        road.login();
        QTRY_VERIFY_WITH_TIMEOUT(road.common->IsDeviceLoggedIn(1), 30000);

        SingleScreen *w = grid.windowAt(3);
        qint64 now = 100000;
        // The rotation reads its time from this variable, so the case moves it by hand instead of
        // waiting.
        w->setRotationClock([&now] { return now; });
        MonitorViews::instance()->play(6, 1);
        QVERIFY(w->isRotationTimerActive());
        QCOMPARE(w->rotation().bindings().size(), 2);
        QVERIFY(!grid.windowAt(1)->isRotationTimerActive());  // no bindings there

        // Takes a rotation step directly, without waiting for the window's timer. The first step
        // opens the first binding, channel 1.
        w->RunPlanView();
        QTRY_COMPARE_WITH_TIMEOUT(w->videoState(), 2, 60000);
        QCOMPARE(w->playData().channel, 1);
        // Paused: the page's bindings are marked, the window stops rotating.
        MonitorViews::instance()->setWindowPolling(2, 3, 1);
        for (const ChannelBindRecord &b : MonitorViews::instance()->bindings(2).value(3))
            QCOMPARE(b.hold, 1);
        w->setRotationEnabled(false);
        // Goes well past the 10 that channel 1 is given, so only the pause keeps it on screen.
        // Once rotation is enabled again, the same time makes the next step go on to channel 2.
        now += 100;
        w->RunPlanView();
        QCOMPARE(w->playData().channel, 1);
        w->setRotationEnabled(true);
        w->RunPlanView();
        QTRY_COMPARE_WITH_TIMEOUT(w->videoState(), 2, 60000);
        QCOMPARE(w->playData().channel, 2);

        MonitorViews::instance()->stop(0, 1);
        QVERIFY(!w->isRotationTimerActive());
        QVERIFY(w->rotation().isEmpty());
        // Panel and view source are local objects, so both are taken out of the shared registries
        // before they go.
        MonitorViews::setPanel(2, nullptr);
        StoreViewSource::install(nullptr);
    }

    // Sound exists only as remembered state: which sound is open, and a volume for each channel.
    void soundStateOnly()
    {
        SimLiveFamily::openSound("12", 0, 1);
        SimLiveFamily::setVolume("12", 0, 1, 140);
        int v = 0;
        SimLiveFamily::getVolume("12", 0, 1, &v);
        // 140 is above the range and is stored as 100.
        QCOMPARE(v, 100);
        // Another channel of the device has no volume of its own.
        SimLiveFamily::getVolume("12", 1, 1, &v);
        QCOMPARE(v, 0);
        int open = 0, kind = -1, channel = -1, handle = -1;
        char id[64] = {};
        SimLiveFamily::getSoundState(&open, nullptr, &kind, id, &channel, &handle, nullptr);
        QCOMPARE(open, 1);
        QCOMPARE(kind, 1);  // the live sound of a channel
        QCOMPARE(QByteArray(id), QByteArray("12"));
        QCOMPARE(channel, 0);
        QCOMPARE(handle, 0);
        SimLiveFamily::closeSound();
        SimLiveFamily::getSoundState(&open, nullptr, &kind, id, &channel, &handle, nullptr);
        QCOMPARE(open, 0);
        QCOMPARE(kind, 0);
        // Closing the sound also drops the channel's volume, so it reads 0 and not the earlier
        // 100.
        SimLiveFamily::getVolume("12", 0, 1, &v);
        QCOMPARE(v, 0);
    }
};

QTEST_MAIN(TestSimLiveFamily)
#include "tst_SimLiveFamily.moc"

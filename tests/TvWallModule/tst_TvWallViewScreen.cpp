#include "PlanViewCache.h"
#include "LogicBlock.h"
#include "TvWallViewScreen.h"

#include "CCommon.h"
#include "DecoderNoticeView.h"
#include "DragText.h"
#include "FreeOpenWidget.h"
#include "PlanViewDatabase.h"
#include "PoorCtrBar.h"
#include "TriangleSwitchButton.h"
#include "TvWallBridge.h"
#include "WindowBindSwitch.h"
#include "DecoderTestDevices.h"
#include "CDevManager.h"
#include "DEVICENOTICE.h"
#include "FakeLogicMdl.h"
#include "GlobalDataCenter.h"
#include "LogicMdlCodes.h"
#include "MessageCenter.h"
#include "NvdDataManager.h"
#include "PoorCtrBar.h"
#include "TvWallManage.h"
#include "TvWallSourceBindTable.h"
#include "Utf8Text.h"
#include "VirtualMatrixRecord.h"
#include "VirtualScreen.h"
#include "ZMessageBox.h"
#include "SubStationLookup.h"

#include <QComboBox>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

const int Direct = 8;  // KQ_DCM_5514 family
const int Master = 7;  // DCM2207 family
const int Encoder = 3;
const int SubStation = 10001;

// When the page asks a KQ_DCM_5514 decoder for its split a second time.
enum SecondSplit { NoSecondSplit, SplitAskedBeforeTheAnswer, SplitAskedAfterTheAnswer };

DeviceDBInfo device(int id, int cls, const QString &style)
{
    return decoderTestDevice(id, cls, style);
}

DecodingRecord decoding(int decoder, int screen)
{
    DecodingRecord d;
    d.deviceid = decoder;
    d.channel = screen;
    d.screen = screen;
    d.row = (screen - 1) / 3;
    d.col = (screen - 1) % 3;
    return d;
}

// The bridge over the recording back end, a directory with a KQ_DCM_5514
// decoder and an encoder, a wall store with a 2 x 3 wall driven by the
// decoder on screens 1 and 5, and the page.
class Fixture
{
public:
    Fixture()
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
        links.login = [](const DeviceDBInfo &, bool) {};
        directory->setLinks(links);
        DeviceDBInfo d = device(Direct, 2, QStringLiteral("KQ_DCM_5514_G4"));
        DeviceDBInfo e = device(Encoder, 1, QStringLiteral("IPC"));
        DeviceDBInfo m = device(Master, 2, QStringLiteral("DCM2207-NVD"));
        directory->addDevice(m, true);
        directory->addDevice(d, true);
        directory->addDevice(e, true);
        store = TvWallManage::instance();
        store->setEditMode(TvWallManage::EditNewWall);
        store->setEditNameNote(QStringLiteral("lobby"), QString());
        store->setEditActive(true);
        store->setEditGrid(6, 2, 3);
        store->setEditMaster(0);
        store->updateEditDecoding(decoding(Direct, 1));
        store->updateEditDecoding(decoding(Direct, 5));
        if (store->saveEditTvWall() == 0)
            wallId = store->maxTvWallId();
        PlanViewDatabase views;  // the shell makes the view tables at start-up
        if (views.open())
            views.createTables();
        views.close();
        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            messages << text;
            return int(ZMessageBox::Ok);
        });
        page = new TvWallViewScreen;
        page->resize(900, 600);
        page->show();
        fake->clearRequests();
    }
    ~Fixture()
    {
        delete screen;
        delete page;
        ZMessageBox::setAnswerHook(nullptr);
        freeRequestBlocks();
        bridge->StopBackEnd();
        TvWallManage::destroyInstance();
        NvdDataManager::destroyInstance();
        CDevManager::deleteInstance();
        MessageCenter::deleteInstance();
        CCommon::DeleteInstance();
        LogicMdlLibrary::clearOverride();
        GlobalDataCenter::deleteInstance();
        QDir::setCurrent(m_oldCwd);
    }

    // Frees the blocks of requests nobody answered.
    void freeRequestBlocks()
    {
        const int blockCodes[] = {LogicCode::DecoderWindows, LogicCode::DecodePolling, LogicCode::OperateWallWindow,
                                  LogicCode::PlayOnWallWindow, LogicCode::GetWallScene};
        for (int code : blockCodes) {
            for (const FakeLogicMdl::Request &r : fake->requestsWithCode(code))
                if (!handedBack.contains(r.msg.data))
                    LogicBlock::FreeBlock(r.msg.data);
        }
    }
    void clearRequests()
    {
        freeRequestBlocks();
        fake->clearRequests();
    }

    int sent(int code) const { return fake->requestsWithCode(code).size(); }

    void notice(int code, int result, int decoder)
    {
        auto *n = new DEVICENOTICE;
        n->AddRef();
        n->code = code;
        n->result = result;
        n->deviceId = QString::number(decoder);
        emit TvWallBridge::instance()->decoderAnswered(DecoderNoticeView(*n));
        n->Release();
    }

    // A screen of a DCM2207 wall (screen "1", 0..1919 x 0..1079 in wall
    // units) shown 960 x 540 pixels, bound to the master, with a scene of
    // four windows and the free windows given.
    VirtualScreen *masterScreen(const QList<int> &freeIds = {})
    {
        screen = new VirtualScreen;
        screen->setMasterDecoder(Master);
        screen->setScreen(wallId, QStringLiteral("1"), {0, 0, 1919, 1079});
        DecodingRecord d;
        d.deviceid = Master;
        screen->setDecodingRecord(d);
        screen->resize(960, 540);
        screen->show();
        auto *scene = static_cast<TvWallScene *>(LogicBlock::AllocBlock(sizeof(TvWallScene)));
        for (int i = 0; i < 4 + freeIds.size(); ++i) {
            TvWallSceneWindow &w = scene->windows[i];
            w.id = i < 4 ? i : freeIds.at(i - 4);
            w.freeWindow = i < 4 ? 0 : 1;
            w.left = 100 * i;
            w.top = 100;
            w.right = 100 * i + 400;
            w.bottom = 500;
        }
        scene->windowCount = 4 + freeIds.size();
        screen->loadScene(*scene);
        LogicBlock::FreeBlock(scene);
        return screen;
    }

    void mouse(QWidget *w, QEvent::Type type, const QPoint &at)
    {
        QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    // The answer to request r, carrying its block back.
    void answerTo(const FakeLogicMdl::Request &r, int result, int param3)
    {
        auto *n = new DEVICENOTICE;
        n->AddRef();
        n->code = r.msg.code;
        n->result = result;
        n->requester = r.msg.requester;
        n->subCode = r.msg.value1;
        n->param3 = param3;
        n->param4 = r.msg.value3;
        n->deviceId = QString::fromUtf8(r.msg.text1);
        n->text = QString::fromUtf8(r.msg.text2);
        n->data = r.msg.data;
        handedBack.insert(r.msg.data);
        emit TvWallBridge::instance()->decoderAnswered(DecoderNoticeView(*n));
        n->Release();
    }

    // A 1 x n wall mastered by the DCM2207 decoder: virtual screens "1" to
    // "n" side by side over the wall, output "A", "B", ... bound to each. Its
    // id, -1 when not stored.
    int masterWall(int screens = 1)
    {
        store->setEditMode(TvWallManage::EditNewWall);
        store->setEditNameNote(QStringLiteral("control room"), QString());
        store->setEditActive(true);
        store->setEditGrid(screens, 1, screens);
        store->setEditMaster(Master);
        QList<VirtualScreenRecord> virtualScreens;
        QList<GridItemRecord> cells;
        for (int i = 0; i < screens; ++i) {
            const QByteArray id = QByteArray::number(i + 1);
            DecodingRecord d;
            d.deviceid = Master;
            d.screen = i + 1;
            d.col = i;
            Utf8Text::copy(d.decodeid, QByteArray(1, char('A' + i)));
            Utf8Text::copy(d.screenID, id);
            store->updateEditDecoding(d);
            VirtualScreenRecord v;
            Utf8Text::copy(v.name, "screen " + id);
            Utf8Text::copy(v.screenID, id);
            v.left = 8192 * i / screens;
            v.right = 8192 * (i + 1) / screens;
            v.bottom = 8192;
            virtualScreens << v;
            GridItemRecord cell;
            Utf8Text::copy(cell.screenID, id);
            cell.indxx = i;
            cell.col = i;
            cells << cell;
        }
        store->setEditVirtualScreens(virtualScreens);
        return store->saveEditTvWall(&cells) == 0 ? store->maxTvWallId() : -1;
    }

    // The master reports its matrix: screen "1" from the left edge to right,
    // output "A" filling it.
    void answerMatrix(int right)
    {
        NvdDataManager::instance()->requestDecoderInfo(Master);
        const FakeLogicMdl::Request r = fake->requestsWithCode(LogicCode::GetDecoderVirtualScreens).last();
        auto *matrix = static_cast<VirtualMatrixRecord *>(r.msg.data);
        VirtualMatrixRecord::Entry *e = matrix->appendEntry("1", QStringLiteral("screen 1"), 0, 0, right, 8192);
        if (e)
            e->appendSlot("A", 0, 0, right, 8192);
        answerTo(r, 1, 0);
    }

    // The master answers the last scene read with one window (id 0) showing
    // the encoder's first channel, or with no window.
    void answerSceneRead(bool withWindow)
    {
        const FakeLogicMdl::Request r = fake->requestsWithCode(LogicCode::GetWallScene).last();
        auto *scene = static_cast<TvWallScene *>(r.msg.data);
        if (withWindow) {
            scene->windowCount = 1;
            TvWallSceneWindow &w = scene->windows[0];
            w.right = 8192;
            w.bottom = 8192;
            w.sources.count = 1;
            std::strcpy(w.sources.sources[0].address, "10.0.0.3");
            w.sources.sources[0].port = 8000;
            w.sources.sources[0].dwellSeconds = 20;
        }
        answerTo(r, 1, 0);
    }

    QList<VirtualScreen *> shownPages() const
    {
        QList<VirtualScreen *> out;
        for (VirtualScreen *p : page->pages())
            if (p->isVisibleTo(page))
                out << p;
        return out;
    }

    QTemporaryDir m_dir;
    QString m_oldCwd;
    CCommon *bridge = nullptr;
    FakeLogicMdl *fake = nullptr;
    CDevManager *directory = nullptr;
    TvWallManage *store = nullptr;
    TvWallViewScreen *page = nullptr;
    VirtualScreen *screen = nullptr;
    QSet<void *> handedBack;
    int wallId = 0;
    QStringList messages;
};

} // namespace

class tst_TvWallViewScreen : public QObject
{
    Q_OBJECT
private slots:
    void switchingToADecoderWall();
    void switching_data();
    void switching();
    void wallListShowsActiveWallsOnly();
    void wallChoiceNamesInTooltips();
    void splitBusyEndsWithItsAnswer();
    void splitBusyEndsAfterTimeout();
    void splitRefusals_data();
    void splitRefusals();
    void loginChangeKeepsBindingsRemovalUnbinds();
    void bindTableRows();
    void freeWindowDrawing_data();
    void freeWindowDrawing();
    void freeWindowOpenAnswers();
    void closingAFreeWindow();
    void freeWindowMoveAndFullScreen();
    void freeWindowFailures_data();
    void freeWindowFailures();
    void droppedOnACell_data();
    void droppedOnACell();
    void channelDroppedOnAFreeWindow_data();
    void channelDroppedOnAFreeWindow();
    void freeWindowRefusals_data();
    void freeWindowRefusals();
    void fullScreenOfADirectDecoderWindow();
    void viewDrops_data();
    void viewDrops();
    void savingScreensAsViews();
    void savingRefusals_data();
    void savingRefusals();
    void failedPollingStartIsReportedOnce();
    void bindDetailsSwitch();
    void stopPlayMenu();
    void aPlayDuringTheWindowReadIsKept_data();
    void aPlayDuringTheWindowReadIsKept();
    void pushesTellAMismatchOnceAndNoneWithoutTheMatrix_data();
    void pushesTellAMismatchOnceAndNoneWithoutTheMatrix();
    void aWindowAPushClosedLeavesTheScreen();
    void clearSceneEmptiesTheBindDetails();
    void aSceneReadAskedBeforeAPlayDoesNotUndoIt();
    void doubleClickPlayMapsTheMaker_data();
    void doubleClickPlayMapsTheMaker();
    void aPressSelectsAScreenInFreeWindowMode();
};

void tst_TvWallViewScreen::switchingToADecoderWall()
{
    Fixture f;
    f.page->onSlotSwitchToTvwallFunc(f.wallId);
    const QList<VirtualScreen *> shown = f.shownPages();
    QCOMPARE(shown.size(), 6);
    QStringList bound;
    for (VirtualScreen *p : shown)
        bound << QString::number(p->getDecodingRecord().deviceid);
    QCOMPARE(bound, QStringList({"8", "-1", "-1", "-1", "8", "-1"}));
    // Both bound screens ask the decoder for its windows.
    QCOMPARE(f.sent(LogicCode::DecodeScene), 2);
    QCOMPARE(f.page->master(), 0);
}

void tst_TvWallViewScreen::switching_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("boundTo");
    QTest::addColumn<bool>("subStation");
    QTest::newRow("wall the store lacks") << 999 << -1 << false;
    QTest::newRow("no wall") << 0 << -1 << false;
    QTest::newRow("sub-station") << SubStation << SubStation << true;
}

void tst_TvWallViewScreen::switching()
{
    QFETCH(int, id);
    QFETCH(int, boundTo);
    QFETCH(bool, subStation);
    Fixture f;
    f.page->onSlotSwitchToTvwallFunc(f.wallId);
    f.page->onSlotSwitchToTvwallFunc(id);
    const QList<VirtualScreen *> shown = f.shownPages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first()->getDecodingRecord().deviceid, boundTo);
    QCOMPARE(f.page->showsSubStation(), subStation);
    QCOMPARE(f.page->master(), 0);
}

void tst_TvWallViewScreen::wallListShowsActiveWallsOnly()
{
    Fixture f;
    QVERIFY(f.store->setTvWallActive(false, f.wallId));
    f.page->onSlotRefreshTvWallStatusFunc();
    QComboBox *walls = f.page->controlBar()->wallChoice();
    QCOMPARE(walls->count(), 1);
    QCOMPARE(walls->itemText(0), QStringLiteral("empty tvwall"));
    QCOMPARE(f.shownPages().size(), 1);
    QVERIFY(f.store->setTvWallActive(true, f.wallId));
    f.page->onSlotRefreshTvWallStatusFunc();
    QCOMPARE(walls->itemText(0), QStringLiteral("lobby"));
    QCOMPARE(walls->itemData(0, Qt::ToolTipRole).toString(), QStringLiteral("lobby"));
    QCOMPARE(f.shownPages().size(), 6);
}

// The chooser keeps its 100 pixels, also on a page wider than the main
// window's: a longer wall or sub-station name shows whole as its row's
// tooltip; the split buttons stay clear of the bind-details switch.
void tst_TvWallViewScreen::wallChoiceNamesInTooltips()
{
    struct OneStation : SubStationLookup
    {
        void getSlaveList(QList<SlaveDBInfo> &list) const override
        {
            SlaveDBInfo s;
            s.ID = SubStation;
            list = {s};
        }
        QString getSlaveName(int id) const override
        {
            return id == SubStation ? QStringLiteral("Control room north") : QString();
        }
    } station;
    SubStationLookup::install(&station);
    struct Uninstall
    {
        ~Uninstall() { SubStationLookup::install(nullptr); }
    } uninstall;
    Fixture f;
    f.store->setEditMode(TvWallManage::EditNewWall);
    f.store->setEditNameNote(QStringLiteral("Control room wall"), QString());
    f.store->setEditActive(true);
    f.store->setEditGrid(1, 1, 1);
    f.store->setEditMaster(0);
    QCOMPARE(f.store->saveEditTvWall(), 0);
    f.page->onSlotRefreshTvWallStatusFunc();
    PoorCtrBar *bar = f.page->controlBar();
    auto splitsClear = [bar] {
        QCoreApplication::processEvents();
        for (QPushButton *b : bar->splitButtons()) {
            if (b->geometry().intersects(bar->bindSwitch()->geometry()))
                return false;
        }
        return true;
    };
    QVERIFY(splitsClear());
    f.page->resize(1400, 600);
    QVERIFY(splitsClear());
    QComboBox *walls = bar->wallChoice();
    QCOMPARE(walls->count(), 3);
    for (int row = 0; row < walls->count(); ++row) {
        walls->setCurrentIndex(row);
        QCoreApplication::processEvents();
        QCOMPARE(walls->itemData(row, Qt::ToolTipRole).toString(), walls->itemText(row));
        QCOMPARE(walls->width(), 100);
    }
    QCOMPARE(walls->itemText(2), QStringLiteral("Sub-station:Control room north"));
    QVERIFY(splitsClear());
}

void tst_TvWallViewScreen::splitBusyEndsWithItsAnswer()
{
    Fixture f;
    f.page->onSlotSwitchToTvwallFunc(f.wallId);
    VirtualScreen *first = f.page->pages().at(0);
    VirtualScreen *fifth = f.page->pages().at(4);
    f.page->selectPage(first);
    f.fake->clearRequests();
    f.page->onSlotSplitWindowNumFunc(2, 2);
    QCOMPARE(f.sent(LogicCode::DecoderWindows), 1);
    QVERIFY(first->isSplitting());
    // Another screen is current when the answer comes: the busy state still
    // ends on the screen that asked.
    f.page->selectPage(fifth);
    f.notice(LogicCode::DecoderWindows, 1, Direct);
    QVERIFY(!first->isSplitting());
    QVERIFY(f.messages.isEmpty());
}

void tst_TvWallViewScreen::splitBusyEndsAfterTimeout()
{
    Fixture f;
    f.page->onSlotSwitchToTvwallFunc(f.wallId);
    VirtualScreen *first = f.page->pages().at(0);
    f.page->selectPage(first);
    f.page->onSlotSplitWindowNumFunc(2, 2);
    QVERIFY(first->isSplitting());
    QCOMPARE(first->busyTimer()->interval(), int(VirtualScreen::BusyTimeoutMs));
    QVERIFY(first->busyTimer()->isActive());
    // The answer is lost: the timer's end releases the screen with a message.
    QMetaObject::invokeMethod(first->busyTimer(), "timeout", Qt::DirectConnection);
    QVERIFY(!first->isSplitting());
    QCOMPARE(f.messages.size(), 1);
    f.page->onSlotSplitWindowNumFunc(3, 3);
    QVERIFY(first->isSplitting());
}

void tst_TvWallViewScreen::splitRefusals_data()
{
    QTest::addColumn<int>("wall");  // 0: the stored wall, else an id to switch to
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("message");
    QTest::newRow("unbound screen") << 0 << 1 << 2 << "Unbound Decoder";
    QTest::newRow("more than 36 windows") << 0 << 0 << 8 << "window split failed!!!";
    QTest::newRow("sub-station has no decoder to split") << SubStation << 0 << 2 << "not support opening window!";
}

void tst_TvWallViewScreen::splitRefusals()
{
    QFETCH(int, wall);
    QFETCH(int, page);
    QFETCH(int, side);
    QFETCH(QString, message);
    Fixture f;
    f.page->onSlotSwitchToTvwallFunc(wall ? wall : f.wallId);
    f.page->selectPage(f.page->pages().at(page));
    f.fake->clearRequests();
    f.page->onSlotSplitWindowNumFunc(side, side);
    QCOMPARE(f.sent(LogicCode::DecoderWindows), 0);
    QCOMPARE(f.messages, QStringList{message});
}

void tst_TvWallViewScreen::loginChangeKeepsBindingsRemovalUnbinds()
{
    Fixture f;
    f.page->onSlotSwitchToTvwallFunc(f.wallId);
    f.fake->clearRequests();
    f.page->resetData(Direct, 1);
    QCOMPARE(f.page->pages().at(0)->getDecodingRecord().deviceid, Direct);
    QCOMPARE(f.sent(LogicCode::DecodeScene), 2);
    f.page->resetData(Direct, 2);
    QCOMPARE(f.page->pages().at(0)->getDecodingRecord().deviceid, -1);
    QCOMPARE(f.page->pages().at(4)->noticeText(), QStringLiteral("Unbound Decoder"));
}

void tst_TvWallViewScreen::bindTableRows()
{
    Fixture f;  // the table listens to the bridge
    TvWallSourceBindTable table;
    auto *w = static_cast<TvWallWindowInfo *>(LogicBlock::AllocBlock(sizeof(TvWallWindowInfo)));
    table.setBindInfo(w);
    QCOMPARE(table.rowCount(), 0);
    w->window = 3;
    w->sourceCount = 17;
    for (int i = 0; i < TvWallWindowInfo::MaxSources; ++i) {
        std::strcpy(w->sources[i].address, "10.0.0.3");
        w->sources[i].channel = i;
        w->sources[i].dwellSeconds = 20;
        w->sources[i].streamType = i % 2;
    }
    table.setBindInfo(w);
    QCOMPARE(table.rowCount(), 16);
    QCOMPARE(table.item(0, TvWallSourceBindTable::NameColumn)->text(), QStringLiteral("10.0.0.3:1"));
    QCOMPARE(table.item(0, TvWallSourceBindTable::WindowColumn)->text(), QStringLiteral("3"));
    QCOMPARE(table.item(1, TvWallSourceBindTable::StreamColumn)->text(), QStringLiteral("Sub"));
    LogicBlock::FreeBlock(w);
}

void tst_TvWallViewScreen::freeWindowDrawing_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QList<int>>("rect");
    QTest::newRow("49 pixels wide is discarded") << QPoint(10, 10) << QPoint(58, 200) << false << QList<int>();
    QTest::newRow("49 pixels high is discarded") << QPoint(10, 10) << QPoint(200, 58) << false << QList<int>();
    // Pixels to wall units: 960 x 540 pixels span 1920 x 1080.
    QTest::newRow("drawn down and right") << QPoint(100, 50) << QPoint(400, 250) << true
                                          << QList<int>({200, 100, 800, 500});
    QTest::newRow("drawn up and left") << QPoint(400, 250) << QPoint(100, 50) << true
                                       << QList<int>({200, 100, 800, 500});
}

void tst_TvWallViewScreen::freeWindowDrawing()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, opened);
    QFETCH(QList<int>, rect);
    Fixture f;
    VirtualScreen *s = f.masterScreen();
    s->toggleFreeWindowMode();
    QVERIFY(s->isFreeWindowMode());
    QCOMPARE(s->noticeText(), QStringLiteral("open window ON!"));
    f.mouse(s, QEvent::MouseButtonPress, from);
    f.mouse(s, QEvent::MouseMove, to);
    f.mouse(s, QEvent::MouseButtonRelease, to);
    const QList<FakeLogicMdl::Request> sent = f.fake->requestsWithCode(LogicCode::OperateWallWindow);
    QCOMPARE(sent.size(), opened ? 1 : 0);
    QCOMPARE(s->freeWindows().size(), opened ? 1 : 0);
    if (!opened)
        return;
    const auto *r = static_cast<const TvWallWindowRect *>(sent[0].msg.data);
    QCOMPARE(QList<int>({r->left, r->top, r->right / 10 * 10, r->bottom / 10 * 10}), rect);
    QCOMPARE(sent[0].msg.value1, 1);
    QCOMPARE(sent[0].msg.value3, s->freeWindows().first()->number());
    QCOMPARE(QByteArray(sent[0].msg.text1), QByteArray("7"));
    QCOMPARE(QByteArray(sent[0].msg.text2), QByteArray("1"));
}

void tst_TvWallViewScreen::freeWindowOpenAnswers()
{
    Fixture f;
    VirtualScreen *s = f.masterScreen();
    s->toggleFreeWindowMode();
    f.mouse(s, QEvent::MouseButtonPress, {100, 50});
    f.mouse(s, QEvent::MouseMove, {400, 250});
    f.mouse(s, QEvent::MouseButtonRelease, {400, 250});
    f.answerTo(f.fake->requestsWithCode(LogicCode::OperateWallWindow).first(), 1, 1024);
    FreeOpenWidget *w = s->freeWindows().first();
    QCOMPARE(w->windowId(), 1024);
    // The opened window joins the scene after the four windows of the split
    // and is selected on the decoder.
    QCOMPARE(s->sceneWindowCount(), 5);
    QCOMPARE(s->gridScene()->windows[4].id, 1024);
    QCOMPARE(s->gridScene()->windows[4].freeWindow, 1);
    QCOMPARE(s->gridScene()->format, 20);
    QCOMPARE(f.sent(LogicCode::SelectWallWindow), 1);
    QCOMPARE(f.fake->requestsWithCode(LogicCode::SelectWallWindow).first().msg.value3, 1024);
    // A scene read back rebuilds the free windows with their ids.
    s->loadScene(*s->gridScene());
    QCOMPARE(s->freeWindows().size(), 1);
    QCOMPARE(s->freeWindows().first()->windowId(), 1024);
    QCOMPARE(s->freeWindows().first()->geometry().left(), 100);
}

void tst_TvWallViewScreen::closingAFreeWindow()
{
    Fixture f;
    VirtualScreen *s = f.masterScreen({1024, 1025});
    QCOMPARE(s->freeWindows().size(), 2);
    FreeOpenWidget *first = s->freeWindows().first();
    first->onSlotCloseFunc();
    // Only the request goes: the window stays until the decoder confirms.
    const QList<FakeLogicMdl::Request> sent = f.fake->requestsWithCode(LogicCode::OperateWallWindow);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].msg.value1, 2);
    QCOMPARE(sent[0].msg.value4, 1024);
    QCOMPARE(s->freeWindows().size(), 2);
    f.answerTo(sent[0], 1, 1024);
    QCOMPARE(s->freeWindows().size(), 1);
    // The later window moves up: count and windows agree.
    QCOMPARE(s->sceneWindowCount(), 5);
    QCOMPARE(s->gridScene()->windows[4].id, 1025);
    QCOMPARE(s->gridScene()->windows[5].id, 0);
}

void tst_TvWallViewScreen::freeWindowMoveAndFullScreen()
{
    Fixture f;
    VirtualScreen *s = f.masterScreen({1024});
    FreeOpenWidget *w = s->freeWindows().first();
    const QRect normal = w->geometry();
    w->onSlotFullScreenFunc();
    QCOMPARE(w->geometry(), s->rect());
    QList<FakeLogicMdl::Request> moved = f.fake->requestsWithCode(LogicCode::OperateWallWindow);
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved[0].msg.value1, 3);
    QCOMPARE(moved[0].msg.value4, 1024);
    const auto *r = static_cast<const TvWallWindowRect *>(moved[0].msg.data);
    QCOMPARE(QList<int>({r->left, r->top}), QList<int>({0, 0}));
    QVERIFY(r->right >= 1916 && r->bottom >= 1076);
    QCOMPARE(f.sent(LogicCode::SelectWallWindow), 1);
    f.answerTo(moved[0], 1, 1024);
    QCOMPARE(s->gridScene()->windows[4].left, 0);
    // Back to its own size: the decoder is told again.
    w->onSlotFullScreenFunc();
    QCOMPARE(w->geometry(), normal);
    QCOMPARE(f.sent(LogicCode::OperateWallWindow), 2);
    // A press in full screen neither drags nor selects.
    w->onSlotFullScreenFunc();
    QSignalSpy selected(w, &FreeOpenWidget::signalSelected);
    f.mouse(w, QEvent::MouseButtonPress, {5, 5});
    QCOMPARE(selected.count(), 0);
}

void tst_TvWallViewScreen::freeWindowFailures_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("windowsLeft");
    QTest::newRow("open") << 1 << "open window failed!" << 0;
    QTest::newRow("close") << 2 << "close window failed!" << 1;
    QTest::newRow("move") << 3 << "move window failed!" << 1;
}

void tst_TvWallViewScreen::freeWindowFailures()
{
    QFETCH(int, operation);
    QFETCH(QString, message);
    QFETCH(int, windowsLeft);
    Fixture f;
    VirtualScreen *s = f.masterScreen(operation == 1 ? QList<int>() : QList<int>({1024}));
    if (operation == 1) {
        s->toggleFreeWindowMode();
        f.mouse(s, QEvent::MouseButtonPress, {100, 50});
        f.mouse(s, QEvent::MouseMove, {400, 250});
        f.mouse(s, QEvent::MouseButtonRelease, {400, 250});
    } else if (operation == 2) {
        s->freeWindows().first()->onSlotCloseFunc();
    } else {
        FreeOpenWidget *w = s->freeWindows().first();
        f.mouse(w, QEvent::MouseButtonPress, {5, 5});
        w->move(w->pos() + QPoint(30, 30));
        f.mouse(w, QEvent::MouseButtonRelease, {5, 5});
    }
    const QList<FakeLogicMdl::Request> sent = f.fake->requestsWithCode(LogicCode::OperateWallWindow);
    QCOMPARE(sent.size(), 1);
    const QRect before = s->freeWindows().isEmpty() ? QRect() : s->freeWindows().first()->normalGeometry();
    f.answerTo(sent[0], 0, operation == 1 ? 0 : 1024);
    QCOMPARE(s->freeWindows().size(), windowsLeft);
    QTRY_COMPARE(f.messages, QStringList{message});
    if (operation == 3)
        QCOMPARE(s->freeWindows().first()->geometry(), before);
}

// A channel dropped on a cell joins what the cell shows; a group takes the
// cell over; a screen not split yet says what to do first.
void tst_TvWallViewScreen::droppedOnACell_data()
{
    QTest::addColumn<bool>("group");
    QTest::addColumn<int>("windows");
    QTest::addColumn<int>("sources"); // in cell 1 afterwards
    QTest::addColumn<QString>("message");
    QTest::newRow("channel joins the cell") << false << 4 << 2 << QString();
    QTest::newRow("group replaces the cell") << true << 4 << 4 << QString();
    QTest::newRow("screen without a split") << false << 0 << -1 << "Please split window first!";
}

void tst_TvWallViewScreen::droppedOnACell()
{
    QFETCH(bool, group);
    QFETCH(int, windows);
    QFETCH(int, sources);
    QFETCH(QString, message);
    Fixture f;
    DeviceDBInfo camera = device(4, 1, QStringLiteral("IPC"));
    camera.myGroup = f.directory->newGroupId(); // its four channels form a group
    QVERIFY(f.directory->addDevice(camera, true));
    VirtualScreen *s = f.masterScreen();
    if (windows == 0)
        s->setWindowCount(0);
    else
        s->playChannels(1, {{Encoder, 1}}, false);
    f.clearRequests();
    f.messages.clear();
    TreeNodeData node;
    node.nodeType = group ? 0 : TreeNodeData::VideoChannel;
    node.groupId = group ? camera.myGroup : 0;
    node.deviceId = group ? 0 : Encoder;
    node.channel = group ? 0 : 2;
    std::unique_ptr<QMimeData> mime(DragText::makeMimeData(node, QStringLiteral("dragged")));
    const QPoint cell1(20, 100); // inside window 1 only (0..200 x 50..250 pixels)
    QDragEnterEvent enter(cell1, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s, &enter);
    QDropEvent drop(cell1, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s, &drop);
    QCOMPARE(f.messages, message.isEmpty() ? QStringList() : QStringList{message});
    const QList<FakeLogicMdl::Request> sent = f.fake->requestsWithCode(LogicCode::PlayOnWallWindow);
    QCOMPARE(sent.size(), message.isEmpty() ? 1 : 0);
    if (sources < 0)
        return;
    QCOMPARE(s->windowRecord(1)->usedSources(), sources);
    QCOMPARE(static_cast<const TvWallSourceList *>(sent[0].msg.data)->count, sources);
}

void tst_TvWallViewScreen::channelDroppedOnAFreeWindow_data()
{
    QTest::addColumn<int>("windowId");
    QTest::addColumn<QString>("message");
    QTest::newRow("opened window") << 1024 << QString();
    QTest::newRow("open answer still awaited") << 0 << "Invalid tvwall data,checking please!";
}

void tst_TvWallViewScreen::channelDroppedOnAFreeWindow()
{
    QFETCH(int, windowId);
    QFETCH(QString, message);
    Fixture f;
    VirtualScreen *s = f.masterScreen({1024});
    FreeOpenWidget *w = s->freeWindows().first();
    w->setWindowId(windowId);
    TreeNodeData node;
    node.nodeType = TreeNodeData::VideoChannel;
    node.deviceId = Encoder;
    node.channel = 2;
    std::unique_ptr<QMimeData> mime(DragText::makeMimeData(node, QStringLiteral("camera")));
    // The application routes a drop to the widget that took the drag's entry.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
    QCOMPARE(f.messages, message.isEmpty() ? QStringList() : QStringList{message});
    const QList<FakeLogicMdl::Request> sent = f.fake->requestsWithCode(LogicCode::PlayOnWallWindow);
    QCOMPARE(sent.size(), message.isEmpty() ? 1 : 0);
    if (!message.isEmpty())
        return;
    // The request names the decoder's window; the scene keeps the source.
    QCOMPARE(sent[0].msg.value3, 1024);
    const auto *list = static_cast<const TvWallSourceList *>(sent[0].msg.data);
    QCOMPARE(list->count, 1);
    QCOMPARE(list->sources[0].channel, 1);
    QCOMPARE(w->text(), QStringLiteral("binded 1 video sources"));
    QCOMPARE(s->gridScene()->windows[4].id, 1024);
    QCOMPARE(s->gridScene()->windows[4].sources.count, 1);
}

void tst_TvWallViewScreen::freeWindowRefusals_data()
{
    QTest::addColumn<int>("wall");  // 0: the stored wall (no master)
    QTest::addColumn<QString>("message");
    QTest::newRow("wall without master") << 0 << "not support opening window!";
    QTest::newRow("sub-station") << SubStation << "not support opening window!";
}

void tst_TvWallViewScreen::freeWindowRefusals()
{
    QFETCH(int, wall);
    QFETCH(QString, message);
    Fixture f;
    f.page->onSlotSwitchToTvwallFunc(wall ? wall : f.wallId);
    f.page->onSlotEnableFreeWindowFunc();
    QCOMPARE(f.messages, QStringList{message});
    QVERIFY(!f.page->pages().first()->isFreeWindowMode());
    // A screen without a screen id never enters the mode.
    f.page->pages().first()->toggleFreeWindowMode();
    QVERIFY(!f.page->pages().first()->isFreeWindowMode());
}

void tst_TvWallViewScreen::fullScreenOfADirectDecoderWindow()
{
    Fixture f;
    f.page->onSlotSwitchToTvwallFunc(f.wallId);
    VirtualScreen *p = f.page->pages().first();
    p->setWindowCount(4);
    f.fake->clearRequests();
    p->toggleFullScreenWindow(3);
    QList<FakeLogicMdl::Request> sent = f.fake->requestsWithCode(LogicCode::DecoderWindows);
    QCOMPARE(sent.size(), 1);
    const int *block = static_cast<const int *>(sent[0].msg.data);
    QCOMPARE(QList<int>({block[0], block[1]}), QList<int>({1, 2}));
    QCOMPARE(p->fullScreenWindow(), 3);
    QCOMPARE(p->selectedWindow(), 3);
    // Its answer does not make the screen read the decoder's windows again.
    f.notice(LogicCode::DecoderWindows, 1, Direct);
    QCOMPARE(f.sent(LogicCode::DecodeScene), 1);  // page 5 only
    p->toggleFullScreenWindow(3);
    sent = f.fake->requestsWithCode(LogicCode::DecoderWindows);
    QCOMPARE(sent.size(), 2);
    QCOMPARE(static_cast<const int *>(sent[1].msg.data)[0], 2);  // the 4-window split
    QCOMPARE(p->fullScreenWindow(), 0);
    // A DCM2207-family screen has no full screen of its cells.
    VirtualScreen *m = f.masterScreen();
    m->toggleFullScreenWindow(2);
    QCOMPARE(f.sent(LogicCode::DecoderWindows), 2);
}

void tst_TvWallViewScreen::viewDrops_data()
{
    QTest::addColumn<int>("windows");
    QTest::addColumn<int>("customSplit");
    QTest::addColumn<int>("split");  // the window count the decoder is split to, 0 none
    QTest::addColumn<QString>("message");
    QTest::newRow("4-window view") << 4 << 0 << 4 << QString();
    QTest::newRow("49-window view polls 36") << 49 << 0 << 36 << QString();
    QTest::newRow("custom split") << 4 << 3 << 0 << "No support custom split planView!";
}

void tst_TvWallViewScreen::viewDrops()
{
    QFETCH(int, windows);
    QFETCH(int, customSplit);
    QFETCH(int, split);
    QFETCH(QString, message);
    Fixture f;
    PlanViewDBInfo view;
    view.planviewId = 30;
    view.name = QStringLiteral("entrance");
    view.wndNum = windows;
    view.switchFlag = 0;
    view.cuspid = customSplit;
    QList<ChannelBindDBInfo> bindings;
    for (int w = 1; w <= windows; ++w) {
        ChannelBindDBInfo b;
        b.wndIndex = w;
        b.deviceId = Encoder;
        b.waynum = 2;
        b.playTime = 10;
        bindings << b;
    }
    PlanViewDatabase db;
    QVERIFY(db.open());
    QVERIFY(db.savePlanView(view.planviewId, view, bindings));
    db.close();
    PlanViewCache::instance()->add(view);
    f.page->onSlotSwitchToTvwallFunc(f.wallId);
    VirtualScreen *p = f.page->pages().first();
    f.fake->clearRequests();
    p->dropView(view.planviewId);
    QCOMPARE(f.messages, message.isEmpty() ? QStringList() : QStringList{message});
    const QList<FakeLogicMdl::Request> splits = f.fake->requestsWithCode(LogicCode::DecoderWindows);
    QCOMPARE(splits.size(), split ? 1 : 0);
    if (!split)
        return;
    QCOMPARE(*static_cast<const int *>(splits[0].msg.data), CCommon::DecoderSplitCode(split, false));
    const QList<FakeLogicMdl::Request> polling = f.fake->requestsWithCode(LogicCode::DecodePolling);
    QCOMPARE(polling.last().msg.value1, 6);
    const auto *data = static_cast<const DecodePollingData *>(polling.last().msg.data);
    QCOMPARE(data->windowCount, split);
    // Windows up to the 32nd take their binding, with channels from 0.
    QCOMPARE(data->windows[qMin(split, 32) - 1].sourceCount, 1);
    QCOMPARE(data->windows[0].sources[0].channel, 1);
    if (split > 32)
        QCOMPARE(data->windows[32].sourceCount, 0);
    QCOMPARE(p->windowCount(), split);
    QVERIFY(p->pollingState());
}

void tst_TvWallViewScreen::savingScreensAsViews()
{
    Fixture f;
    f.page->onSlotSwitchToTvwallFunc(f.wallId);
    f.page->pages().at(0)->setWindowCount(4);
    f.page->pages().at(4)->setWindowCount(1);
    f.page->pages().at(0)->playChannels(2, {{Encoder, 3}}, false);
    f.page->pages().at(4)->playChannels(1, {{Encoder, 1}, {Encoder, 2}}, false);
    const int before = PlanViewCache::instance()->maxId();
    f.page->onSlotAddPlanViewFunc(QStringLiteral("hall"));
    QVERIFY(f.messages.isEmpty());
    // The two bound screens in grid order; the unbound ones give no view.
    PlanViewDBInfo first, second;
    QVERIFY(PlanViewCache::instance()->findByName(QStringLiteral("hall_1"), &first));
    QVERIFY(PlanViewCache::instance()->findByName(QStringLiteral("hall_2"), &second));
    QCOMPARE(first.planviewId, before + 1);
    QCOMPARE(first.wndNum, 4);
    QCOMPARE(second.planviewId, before + 2);
    PlanViewDatabase db;
    QVERIFY(db.open());
    QList<ChannelBindDBInfo> rows;
    db.getChannelBindList(first.planviewId, rows);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].wndIndex, 2);
    QCOMPARE(rows[0].waynum, 3);
    QCOMPARE(rows[0].deviceId, Encoder);
    rows.clear();
    db.getChannelBindList(second.planviewId, rows);
    QCOMPARE(rows.size(), 2);
    PlanViewScreenDBInfo onScreen;
    QVERIFY(db.getPlanViewTvScreenByKey(onScreen, second.planviewId, f.wallId, 5));
    QCOMPARE(onScreen.wndNum, 1);
    db.close();
}

void tst_TvWallViewScreen::savingRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty name") << QString() << "The view name can't be empty,\n please input again!";
    QTest::newRow("name in use") << "lobby view" << "The view name is repeated,\n please input again!";
    // The id the page takes is already stored (the cache lags behind the
    // store): nothing is stored and the view is not listed.
    QTest::newRow("store refuses") << "new view" << "The view could not be saved.";
}

void tst_TvWallViewScreen::savingRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    Fixture f;
    PlanViewDBInfo listed;
    listed.planviewId = 1;
    listed.name = QStringLiteral("lobby view");
    listed.wndNum = 4;
    PlanViewCache::instance()->add(listed);
    PlanViewDBInfo stored = listed;
    stored.planviewId = 2;
    stored.name = QStringLiteral("stored only");
    PlanViewDatabase db;
    QVERIFY(db.open());
    QVERIFY(db.savePlanView(2, stored, {}));
    f.page->onSlotSwitchToTvwallFunc(f.wallId);
    f.page->pages().at(0)->setWindowCount(4);
    f.page->pages().at(0)->playChannels(1, {{Encoder, 1}}, false);
    f.page->onSlotAddPlanViewFunc(name);
    QCOMPARE(f.messages, QStringList{message});
    PlanViewDBInfo found;
    QVERIFY(!PlanViewCache::instance()->findByName(name + QStringLiteral("_1"), &found));
    QList<ChannelBindDBInfo> rows;
    db.getChannelBindList(2, rows);
    QVERIFY(rows.isEmpty());
    PlanViewScreenDBInfo onScreen;
    QVERIFY(!db.getPlanViewTvScreenByKey(onScreen, 2, f.wallId, 1));
    db.close();
}

void tst_TvWallViewScreen::failedPollingStartIsReportedOnce()
{
    Fixture f;
    f.page->onSlotSwitchToTvwallFunc(f.wallId);
    // Two screens are bound to the decoder: one report.
    for (int decoder : {Direct, 99}) {
        auto *n = new DEVICENOTICE;
        n->AddRef();
        n->code = LogicCode::DecodePolling;
        n->result = 0;
        n->param2 = 6;
        n->deviceId = QString::number(decoder);
        emit TvWallBridge::instance()->decoderAnswered(DecoderNoticeView(*n));
        n->Release();
    }
    QTRY_COMPARE(f.messages, QStringList{QStringLiteral("5514 start plan failed!")});
    QTest::qWait(300);
    QCOMPARE(f.messages.size(), 1);
}

void tst_TvWallViewScreen::bindDetailsSwitch()
{
    Fixture f;
    PoorCtrBar *bar = f.page->controlBar();
    QSignalSpy detail(f.page, &TvWallPanelPage::signalSwitchDetail);
    WindowBindSwitch *sw = bar->bindSwitch();
    QTest::mouseClick(sw, Qt::LeftButton);
    QVERIFY(sw->isExpanded());
    sw->arrow()->click();
    QVERIFY(!sw->isExpanded());
    QTest::mouseClick(sw, Qt::LeftButton);
    // Back to live collapses it and hides the table.
    QSignalSpy back(bar, &PoorCtrBar::signalBack);
    for (QPushButton *b : bar->findChildren<QPushButton *>()) {
        if (b->toolTip() == QLatin1String("back to Live"))
            b->click();
    }
    QCOMPARE(back.count(), 1);
    QVERIFY(!sw->isExpanded());
    QVERIFY(!sw->arrow()->isUp());
    QList<bool> states;
    for (const QList<QVariant> &e : qAsConst(detail))
        states << e.at(0).toBool();
    QCOMPARE(states, QList<bool>({true, false, true, false}));
    // The switch sits on the bar's bottom edge.
    QCOMPARE(sw->geometry().bottom(), bar->height() - 1);
}

void tst_TvWallViewScreen::stopPlayMenu()
{
    Fixture f;
    auto emptyList = [](const void *block) {
        TvWallSourceList none;
        std::memset(&none, 0, sizeof none);
        return std::memcmp(block, &none, sizeof none) == 0;
    };
    // DCM2207: the current cell is emptied on the decoder with an empty list.
    VirtualScreen *s = f.masterScreen({1024});
    QCOMPARE(s->contextMenu()->actions().size(), 2);
    s->playChannels(2, {{Encoder, 1}}, false);
    QCOMPARE(s->windowRecord(2)->usedSources(), 1);
    f.clearRequests();
    QSignalSpy table(s, &VirtualScreen::signalUpdateBindTable);
    s->onSlotMenuStopCurrPlayingFunc();
    QList<FakeLogicMdl::Request> sent = f.fake->requestsWithCode(LogicCode::PlayOnWallWindow);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].msg.value3, 1);  // window 2
    QVERIFY(emptyList(sent[0].msg.data));
    QCOMPARE(s->windowRecord(2)->usedSources(), 0);
    QCOMPARE(table.count(), 1);
    // A selected free window is addressed by its decoder id.
    FreeOpenWidget *free = s->freeWindows().first();
    f.mouse(free, QEvent::MouseButtonPress, QPoint(5, 5));
    f.mouse(free, QEvent::MouseButtonRelease, QPoint(5, 5));
    QCOMPARE(s->selectedFreeWindow(), free);
    f.clearRequests();
    s->onSlotMenuStopCurrPlayingFunc();
    sent = f.fake->requestsWithCode(LogicCode::PlayOnWallWindow);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].msg.value3, 1024);
    // Stop all: the scene goes out with its layout and no sources, and is read again.
    s->playChannels(1, {{Encoder, 1}}, false);
    f.clearRequests();
    QSignalSpy sync(s, &VirtualScreen::signalSyncScene);
    QSignalSpy polling(s, &VirtualScreen::signalPollingState);
    s->onSlotMenuStopAllPlayingFunc();
    sent = f.fake->requestsWithCode(LogicCode::GetWallScene);
    QCOMPARE(sent.size(), 1);
    const auto *scene = static_cast<const TvWallScene *>(sent[0].msg.data);
    QCOMPARE(scene->windowCount, 5);
    QCOMPARE(scene->windows[4].id, 1024);
    QCOMPARE(scene->windows[4].right, 800);
    for (int i = 0; i < 5; ++i)
        QVERIFY(emptyList(&scene->windows[i].sources));
    QCOMPARE(s->windowRecord(1)->usedSources(), 0);
    QCOMPARE(polling.count(), 1);
    QCOMPARE(polling.first().first().toBool(), false);
    QTRY_COMPARE(sync.count(), 1);

    // KQ_DCM_5514: the window's polling stops, or all of it.
    f.page->onSlotSwitchToTvwallFunc(f.wallId);
    VirtualScreen *p = f.page->pages().first();
    p->setWindowCount(4);
    p->selectWindow(3);
    f.clearRequests();
    p->onSlotMenuStopCurrPlayingFunc();
    p->onSlotMenuStopAllPlayingFunc();
    sent = f.fake->requestsWithCode(LogicCode::DecodePolling);
    QCOMPARE(sent.size(), 2);
    QCOMPARE(QList<int>({sent[0].msg.value3, sent[0].msg.value4}), QList<int>({1, 2}));
    QCOMPARE(QList<int>({sent[1].msg.value3, sent[1].msg.value4}), QList<int>({-1, -1}));
    QVERIFY(!p->pollingState());
}

// The operator plays on window 1 while the decoder's windows are read. The
// read of window 1 asked before the play would blank it, and so would a
// split answer asked before the play (it empties the windows and waits again
// for every read, the one from before the play too): opening the page asks
// for the split twice, a sync once more. A split answer from before the play
// that tells another window count is taken all the same: the decoder was
// split otherwise meanwhile, and its windows are read again.
void tst_TvWallViewScreen::aPlayDuringTheWindowReadIsKept_data()
{
    QTest::addColumn<int>("secondSplit");
    QTest::addColumn<int>("staleWindows");  // what the split asked before the play answers
    QTest::addColumn<int>("windowsAfter");
    QTest::newRow("one split") << int(NoSecondSplit) << 0 << 4;
    QTest::newRow("split asked again before the first answer") << int(SplitAskedBeforeTheAnswer) << 2 << 4;
    QTest::newRow("split asked again after the first answer") << int(SplitAskedAfterTheAnswer) << 2 << 4;
    // The decoder was split otherwise meanwhile: its windows are taken.
    QTest::newRow("split asked before the first answer, another count")
        << int(SplitAskedBeforeTheAnswer) << 9 << 9;
    QTest::newRow("split asked after the first answer, another count")
        << int(SplitAskedAfterTheAnswer) << 9 << 9;
}

void tst_TvWallViewScreen::aPlayDuringTheWindowReadIsKept()
{
    QFETCH(int, secondSplit);
    QFETCH(int, staleWindows);
    QFETCH(int, windowsAfter);
    const bool playKept = windowsAfter == 4;
    Fixture f;
    f.page->onSlotSwitchToTvwallFunc(f.wallId);
    VirtualScreen *p = f.page->pages().first();
    auto answer = [&](int kind, int value, void *data) {
        auto *n = new DEVICENOTICE;
        n->AddRef();
        n->code = LogicCode::DecodeScene;
        n->result = 1;
        n->param3 = kind;
        n->param4 = value;
        n->data = data;
        n->deviceId = QString::number(Direct);
        p->onSlotReceiveNoticeFunc(DecoderNoticeView(*n));
        n->data = nullptr;
        n->Release();
    };
    if (secondSplit == SplitAskedBeforeTheAnswer)
        p->onSlotSyncDecodeSceneFunc();
    answer(3, 2, nullptr);  // the decoder's 4-window split; each window is read
    QCOMPARE(p->windowCount(), 4);
    if (secondSplit == SplitAskedAfterTheAnswer)
        p->onSlotSyncDecodeSceneFunc();
    // The operator plays on window 1 before its read answer arrives.
    p->playChannels(1, {{Encoder, 1}}, false);
    if (secondSplit != NoSecondSplit) {
        f.clearRequests();
        answer(3, staleWindows, nullptr);  // the split asked before the play
        QCOMPARE(p->windowCount(), windowsAfter);
        QCOMPARE(p->windowRecord(1)->usedSources(), playKept ? 1 : 0);
        // A split taken reads every window again; one kept reads none.
        QList<int> reads;
        for (const FakeLogicMdl::Request &r : f.fake->requestsWithCode(LogicCode::DecodeScene))
            reads << r.msg.value4;
        QList<int> expected;
        for (int w = 0; !playKept && w < windowsAfter; ++w)
            expected << w;
        QCOMPARE(reads, expected);
    }
    QCOMPARE(p->noticeText(), QString());  // the windows are shown
    TvWallWindowInfo shown;
    std::memset(&shown, 0, sizeof shown);
    answer(4, 0, &shown);  // the answer from before the play: window 1 empty
    QCOMPARE(p->windowRecord(1)->usedSources(), playKept ? 1 : 0);
    // Window 2's answer still counts, once.
    shown.window = 1;
    shown.sourceCount = 1;
    shown.sources[0].channel = 4;
    answer(4, 0, &shown);
    QCOMPARE(p->windowRecord(2)->usedSources(), 1);
    shown.sourceCount = 0;
    answer(4, 0, &shown);
    QCOMPARE(p->windowRecord(2)->usedSources(), 1);
}

// Alarm pushes make the page read the scenes again, in bursts (the window
// opened, played, closed): a wall whose master holds another matrix is told
// once, and again when the operator asks for a sync; without the master's
// matrix (offline, or not answered yet) nothing says the wall changed.
void tst_TvWallViewScreen::pushesTellAMismatchOnceAndNoneWithoutTheMatrix_data()
{
    QTest::addColumn<int>("matrixRight"); // right edge of the master's screen "1"; 0: no matrix known
    QTest::addColumn<int>("reads");       // scene reads after three pushes
    QTest::addColumn<int>("notices");     // after the pushes
    QTest::addColumn<int>("noticesAfterSync");
    QTest::newRow("matching matrix") << 8192 << 3 << 0 << 0;
    QTest::newRow("matrix not known") << 0 << 3 << 0 << 0;
    QTest::newRow("other matrix") << 4096 << 0 << 1 << 2;
}

void tst_TvWallViewScreen::pushesTellAMismatchOnceAndNoneWithoutTheMatrix()
{
    QFETCH(int, matrixRight);
    QFETCH(int, reads);
    QFETCH(int, notices);
    QFETCH(int, noticesAfterSync);
    const QString mismatch = QStringLiteral("Unmatch TvWall structure, reconfig please!");
    Fixture f;
    const int wall = f.masterWall();
    QVERIFY(wall > 0);
    if (matrixRight > 0)
        f.answerMatrix(matrixRight);
    f.page->onSlotSwitchToTvwallFunc(wall);
    QCOMPARE(f.page->master(), Master);
    f.clearRequests();
    for (int push = 0; push < 3; ++push)
        emit TvWallBridge::instance()->scenesResync();
    QCOMPARE(f.sent(LogicCode::GetWallScene), reads);
    QCOMPARE(f.messages.count(mismatch), notices);
    emit f.page->controlBar()->signalSync();
    QCOMPARE(f.messages.count(mismatch), noticesAfterSync);
    QCOMPARE(f.sent(LogicCode::GetWallScene), reads == 0 ? 0 : reads + 1);
}

// A push's window leaves the screen when the linkage closes it, also where
// the page cannot read the scene again.
void tst_TvWallViewScreen::aWindowAPushClosedLeavesTheScreen()
{
    Fixture f;
    VirtualScreen *s = f.masterScreen({1024, 1025});
    QCOMPARE(s->freeWindows().size(), 2);
    s->forgetFreeWindow(1024);
    QCOMPARE(s->freeWindows().size(), 1);
    QCOMPARE(s->freeWindows().first()->windowId(), 1025);
    QCOMPARE(s->gridScene()->usedWindows(), 5);

    // Through the page: only the screen of that master and screen id.
    const int wall = f.masterWall();
    f.answerMatrix(4096);  // another matrix: no scene is read
    f.page->onSlotSwitchToTvwallFunc(wall);
    VirtualScreen *shown = f.page->pages().first();
    f.page->onSlotDelayRecyncSceneFunc();
    const FakeLogicMdl::Request r = f.fake->requestsWithCode(LogicCode::GetWallScene).last();
    auto *scene = static_cast<TvWallScene *>(r.msg.data);
    scene->windowCount = 1;
    scene->windows[0].id = 1030;
    scene->windows[0].freeWindow = 1;
    scene->windows[0].right = 4096;
    scene->windows[0].bottom = 4096;
    f.answerTo(r, 1, 0);
    QCOMPARE(shown->freeWindows().size(), 1);
    emit TvWallBridge::instance()->wallWindowClosed(Direct, QStringLiteral("1"), 1030);
    emit TvWallBridge::instance()->wallWindowClosed(Master, QStringLiteral("2"), 1030);
    QCOMPARE(shown->freeWindows().size(), 1);
    emit TvWallBridge::instance()->wallWindowClosed(Master, QStringLiteral("1"), 1030);
    QVERIFY(shown->freeWindows().isEmpty());
    QCOMPARE(shown->gridScene()->usedWindows(), 0);
}

// "Clear Scene" empties the screen on the master, and the scene read back
// empties "Bind Details" too.
void tst_TvWallViewScreen::clearSceneEmptiesTheBindDetails()
{
    Fixture f;
    const int wall = f.masterWall();
    f.answerMatrix(8192);
    f.page->onSlotSwitchToTvwallFunc(wall);
    auto *table = static_cast<TvWallSourceBindTable *>(f.page->bindTable());
    f.page->onSlotDelayRecyncSceneFunc();
    f.answerSceneRead(true);
    VirtualScreen *s = f.page->pages().first();
    QCOMPARE(s->windowCount(), 1);
    f.page->selectPage(s);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(table->rowCount(), 1);

    f.page->onSlotSendToDeviceFunc();
    QVERIFY(f.sent(LogicCode::SetWallScene) >= 1);
    f.answerSceneRead(false);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(s->windowCount(), 0);
    QCOMPARE(table->rowCount(), 0);
}

// A scene read asked before the operator plays a channel is answered with
// the wall as it was: the page keeps the channel and asks again.
void tst_TvWallViewScreen::aSceneReadAskedBeforeAPlayDoesNotUndoIt()
{
    Fixture f;
    const int wall = f.masterWall();
    f.answerMatrix(8192);
    f.page->onSlotSwitchToTvwallFunc(wall);
    f.page->onSlotDelayRecyncSceneFunc();
    f.answerSceneRead(true);
    VirtualScreen *s = f.page->pages().first();
    QCOMPARE(s->windowRecord(1)->usedSources(), 1);

    f.page->onSlotDelayRecyncSceneFunc();
    s->playChannels(1, {{Encoder, 2}}, false);
    QCOMPARE(s->windowRecord(1)->usedSources(), 2);
    const int reads = f.fake->requestsWithCode(LogicCode::GetWallScene).size();
    f.answerSceneRead(true);
    QCOMPARE(s->windowRecord(1)->usedSources(), 2);
    QCOMPARE(f.fake->requestsWithCode(LogicCode::GetWallScene).size(), reads + 1);
    // The read asked after the play is taken as it comes.
    f.answerSceneRead(true);
    QCOMPARE(s->windowRecord(1)->usedSources(), 1);
}

// A channel double-clicked in the device tree goes to the selected window of
// the selected screen with the protocol code of that road, which differs
// from a drop's: maker 1 gives 0 and maker 6 gives 2; any other maker is
// refused and the window and the decoder stay as they are.
void tst_TvWallViewScreen::doubleClickPlayMapsTheMaker_data()
{
    QTest::addColumn<int>("maker");
    QTest::addColumn<int>("protocol"); // -1: refused
    QTest::newRow("maker 1") << 1 << 0;
    QTest::newRow("maker 6") << 6 << 2;
    QTest::newRow("maker 2, which a drop takes") << 2 << -1;
    QTest::newRow("maker 3") << 3 << -1;
    QTest::newRow("maker 7") << 7 << -1;
}

void tst_TvWallViewScreen::doubleClickPlayMapsTheMaker()
{
    QFETCH(int, maker);
    QFETCH(int, protocol);
    Fixture f;
    DeviceDBInfo camera = device(4, 1, QStringLiteral("IPC"));
    camera.manufactory = maker;
    QVERIFY(f.directory->addDevice(camera, true));
    const int wall = f.masterWall();
    f.answerMatrix(8192);
    f.page->onSlotSwitchToTvwallFunc(wall);
    f.page->onSlotDelayRecyncSceneFunc();
    f.answerSceneRead(true);
    VirtualScreen *s = f.page->pages().first();
    QCOMPARE(s->windowRecord(1)->usedSources(), 1);
    f.clearRequests();
    f.messages.clear();

    f.page->playOnSelectedWindow(camera.deviceId, 2);
    const QList<FakeLogicMdl::Request> sent = f.fake->requestsWithCode(LogicCode::PlayOnWallWindow);
    if (protocol < 0) {
        QCOMPARE(f.messages, QStringList{QStringLiteral("Unknow device!")});
        QVERIFY(sent.isEmpty());
        QCOMPARE(s->windowRecord(1)->usedSources(), 1);
        return;
    }
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(s->windowRecord(1)->usedSources(), 2);
    QCOMPARE(s->windowRecord(1)->sources[1].protocol, protocol);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].msg.value3, 0);  // window 1
    const auto *list = static_cast<const TvWallSourceList *>(sent[0].msg.data);
    QCOMPARE(list->usedSources(), 2);
    QCOMPARE(list->sources[1].protocol, protocol);
    QCOMPARE(list->sources[1].channel, 1);
    QCOMPARE(QByteArray(list->sources[1].address), QByteArray("10.0.0.4"));
}

// "Free window" switches the mode of the selected screen. A press on a
// screen selects it, also while that screen draws free windows: the
// commands of the bar then act on the screen the operator pressed last.
void tst_TvWallViewScreen::aPressSelectsAScreenInFreeWindowMode()
{
    Fixture f;
    const int wall = f.masterWall(2);
    QVERIFY(wall > 0);
    f.answerMatrix(8192);
    f.page->onSlotSwitchToTvwallFunc(wall);
    QCoreApplication::sendPostedEvents();
    const QList<VirtualScreen *> shown = f.shownPages();
    QCOMPARE(shown.size(), 2);
    VirtualScreen *first = shown.at(0);
    VirtualScreen *second = shown.at(1);
    QCOMPARE(first->screenId(), QStringLiteral("1"));
    QCOMPARE(f.page->currentPage(), first);
    f.page->onSlotEnableFreeWindowFunc();
    QVERIFY(first->isFreeWindowMode());
    QVERIFY(!second->isFreeWindowMode());

    // A drag on the other screen selects it and opens nothing there.
    f.mouse(second, QEvent::MouseButtonPress, {20, 20});
    f.mouse(second, QEvent::MouseMove, {200, 150});
    f.mouse(second, QEvent::MouseButtonRelease, {200, 150});
    QCoreApplication::sendPostedEvents();
    QCOMPARE(f.page->currentPage(), second);
    QCOMPARE(f.sent(LogicCode::OperateWallWindow), 0);

    // A drag on the screen in free-window mode selects it and opens a window.
    f.clearRequests();
    f.mouse(first, QEvent::MouseButtonPress, {20, 20});
    f.mouse(first, QEvent::MouseMove, {200, 150});
    f.mouse(first, QEvent::MouseButtonRelease, {200, 150});
    QCoreApplication::sendPostedEvents();
    QCOMPARE(f.page->currentPage(), first);
    const QList<FakeLogicMdl::Request> opened = f.fake->requestsWithCode(LogicCode::OperateWallWindow);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(QByteArray(opened[0].msg.text2), QByteArray("1"));
    // "Clear Scene" clears the screen pressed last.
    f.clearRequests();
    f.page->onSlotSendToDeviceFunc();
    const QList<FakeLogicMdl::Request> cleared = f.fake->requestsWithCode(LogicCode::SetWallScene);
    QVERIFY(!cleared.isEmpty());
    QCOMPARE(cleared[0].msg.value1, 3);
    QCOMPARE(QByteArray(cleared[0].msg.text2), QByteArray("1"));
}

QTEST_MAIN(tst_TvWallViewScreen)
#include "tst_TvWallViewScreen.moc"

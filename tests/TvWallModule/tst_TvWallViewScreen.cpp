#include "TvWallViewScreen.h"

#include "CCommon.h"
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
#include "VirtualScreen.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

const int Direct = 8;  // KQ_DCM_5514 family
const int Encoder = 3;
const int SubStation = 10001;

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
        delete page;
        ZMessageBox::setAnswerHook(nullptr);
        // Split blocks of requests nobody answered.
        for (const FakeLogicMdl::Request &r : fake->requestsWithCode(LogicCode::DecoderWindows))
            CCommon::FreeBlock(r.msg.data);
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

    int sent(int code) const { return fake->requestsWithCode(code).size(); }

    void notice(int code, int result, int decoder)
    {
        auto *n = new DEVICENOTICE;
        n->AddRef();
        n->code = code;
        n->result = result;
        n->deviceId = QString::number(decoder);
        page->onSlotReceiveNoticeFunc(n);
        n->Release();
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
    void splitBusyEndsWithItsAnswer();
    void splitBusyEndsAfterTimeout();
    void splitRefusals_data();
    void splitRefusals();
    void loginChangeKeepsBindingsRemovalUnbinds();
    void bindTableRows();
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
    TvWallSourceBindTable table;
    auto *w = static_cast<TvWallWindowInfo *>(CCommon::AllocBlock(sizeof(TvWallWindowInfo)));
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
    CCommon::FreeBlock(w);
}

QTEST_MAIN(tst_TvWallViewScreen)
#include "tst_TvWallViewScreen.moc"

// The compare configuration over the recording back end: picture bindings
// made from the device tree, video bindings the server reports, library
// ticks and source switches, device deletion and the wait for answers.
#include "FaceTestSupport.h"

#include "BusyWidget.h"
#include "CheckBoxItemWidget.h"
#include "CompareManageWidget.h"
#include "DeviceDirectorySource.h"
#include "DeviceTree.h"
#include "LinkedLibraryButton.h"
#include "RightConfigWidget.h"
#include "SourceInTypeButton.h"
#include "TabMenuWidget.h"
#include "TreeSources.h"
#include "ZHeaderView.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

#include <memory>

namespace {
// Runs the compare page against a back end that only records, so each test plays both the operator
// and the server. A test builds its own fixture, opens the page, reads the requests the page sent
// and answers them by hand, then checks the rows, the messages and the stored bindings. Answers
// travel in the buffer that came with the request, so a test fills that buffer first and sends the
// answer after. Opening the page starts a wait that ends when the channel list, and the libraries
// of a listed channel, are answered.
const QString kIp = QStringLiteral("10.1.0.5");
// The server id handed out by the login answer; later requests carry it back in value3.
const int kHandle = 5;
}

// A device with two channels, a logged-in face server with two libraries
// and its compare page.
class CompareFixture : public FaceFixture
{
public:
    // The order matters: the tree sources and the device exist before a page can show them, and
    // the login must be answered before the library search it leads to can be. The result is a
    // manager that knows lib1 and lib2 before open() builds the page.
    CompareFixture()
    {
        TreeSources::installDefaults(&owner);
        device.deviceId = 3;
        device.name = QStringLiteral("gate");
        device.ip = QStringLiteral("10.0.0.3");
        device.port = 8000;
        device.user = QStringLiteral("admin");
        device.passwd = QStringLiteral("pw3");
        device.devclass = 1;
        device.manufactory = 1;
        device.addingMode = 1;
        device.videoInNum = 2;
        device.myGroup = 1;  // a group of its own, shown by the tree
        directory->addDevice(device, true);
        server = storeServer(QStringLiteral("face"), kIp);
        manager.loginServer(kIp, 8091, QStringLiteral("admin"), QStringLiteral("face-pw"));
        loginAnswer(&manager, kIp, 8091, kHandle);
        // Written into the search request's own buffer, which answerLast() then hands back with
        // the count 2.
        putLibraries(requests(LogicCode::SearchFaceServerGroups).last().msg.data, 2);
        answerLast(LogicCode::SearchFaceServerGroups, 0, 2, kHandle, 3);
    }
    ~CompareFixture()
    {
        // The page goes while the directory source is still installed and the manager it points to
        // is still alive.
        page.reset();
        DeviceDirectorySource::setInstance(nullptr);
    }
    RightConfigWidget *open()
    {
        // The page sends its first requests while it is built, so they are already recorded when
        // open() returns.
        page.reset(new CompareManageWidget(nullptr, &manager));
        return page->config();
    }
    // Answers the page's channel list with one channel of the device.
    void answerChannels(const QByteArray &code, int channel0)
    {
        // The record must be in place before answerLast(), which passes this same pointer back to
        // the page.
        void *buffer = requests(LogicCode::GetDevsFromFaceServer).last().msg.data;
        auto *record = static_cast<FaceServerDevice *>(buffer);
        *record = FaceServerDevice::fromDevice(device, channel0);
        // Replaces the code with the one the server is to report, cut to fit and always ended by a
        // zero.
        qstrncpy(record->code, code.constData(), sizeof record->code);
        answerLast(LogicCode::GetDevsFromFaceServer, 0, 1, kHandle);
    }
    // ... and the libraries of that channel: none.
    void answerChannelsWithoutLibraries(const QByteArray &code, int channel0)
    {
        answerChannels(code, channel0);
        // The channel answer makes the page search that channel's libraries, so this search is now
        // the last one recorded. The count 0 ends the wait with no box ticked.
        answerLast(LogicCode::SearchFaceServerGroups, 0, 0, kHandle, 0, code);
    }
    QList<VerifyChannelInfo> stored()
    {
        VerifyChannelInfo *rows = nullptr;
        int count = 0;
        SqlVerifyServDatabase::instance()->queryVerifyChannels(VerifyChannelInfo(), &rows, &count);
        QList<VerifyChannelInfo> out;
        for (int i = 0; i < count; ++i)
            out << rows[i];
        // The rows were copied into the list above, so the query's array can be given back here.
        SqlVerifyServDatabase::instance()->freeVerifyChannels(rows, count);
        return out;
    }
    // Ticks a channel, counted from 1, in the device tree and adds it as the operator would.
    // answerChannels() counts from 0, so its channel 1 is channel 2 here.
    void addPicture(RightConfigWidget *config, int channel)
    {
        config->tree()->setChannelChecked(device.deviceId, channel, 1, true);
        config->onSlotAddConfigFunc();
    }

    QObject owner;
    DeviceDBInfo device;
    VerifyServerInfo server;
    FaceCompareDataManager manager;
    // Declared last so that it is destroyed first, before the manager it was given.
    std::unique_ptr<CompareManageWidget> page;
};

// Qt Test runs these slots in the order declared, and a slot with a _data partner once for each
// row of it. No slot relies on an earlier one, since each makes a new fixture.
class TestCompareManage : public QObject
{
    Q_OBJECT

private slots:
    void opensTheFirstServer();
    void countersFollowTheServersAnalysis_data();
    void countersFollowTheServersAnalysis();
    void addTwiceAddsOnce();
    void libraryTicks();
    void bindAnswers_data();
    void bindAnswers();
    void serverChannelsAndTheirLibraries();
    void videoRowReplacesPictureRow();
    void sourceSwitch();
    void deviceDeletion();
    void waitEndsAfterTimeOut();
    void noServer();
    void manyRowsGetWidgetsWhenShown();
};

void TestCompareManage::opensTheFirstServer()
{
    CompareFixture f;
    RightConfigWidget *config = f.open();
    QCOMPARE(f.page->serverMenu()->count(), 1);
    QCOMPARE(config->currentServer().handle, kHandle);
    QCOMPARE(f.requests(LogicCode::GetFaceServerAnalyzeInfo).size(), 1);
    // The request states how many entries its buffer can take.
    QCOMPARE(f.requests(LogicCode::GetDevsFromFaceServer).last().msg.value1, int(RightConfigWidget::ChannelEntries));
    QVERIFY(config->isWaiting());
    QVERIFY(!config->table()->isEnabled());
    // Question marks stand in the label until the counters are answered.
    QCOMPARE(config->analysisLabel()->text(), QStringLiteral("total resource: ? way     free: ?/? way"));

    // After the result 0 come the figures of the label: 15 is the free count before the slash, and
    // both totals are 16.
    LogicMessage counters = FakeLogicMdl::makeAnswer(LogicCode::GetFaceServerAnalyzeInfo, 0, 16, 15, 16);
    counters.requester = FaceFixture::tag(config);
    f.fake->answer(counters);
    f.drain();
    QCOMPARE(config->analysisLabel()->text(), QStringLiteral("total resource: 16 way     free: 15/16 way"));
}

void TestCompareManage::countersFollowTheServersAnalysis_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("value1");
    QTest::addColumn<int>("serverId");
    QTest::addColumn<bool>("readAgain");
    QTest::newRow("analysis started") << int(LogicCode::StartFaceServerAnalyze) << 0 << kHandle << true;
    QTest::newRow("analysis stopped") << int(LogicCode::StopFaceServerAnalyze) << 0 << kHandle << true;
    QTest::newRow("channel unbound") << int(LogicCode::DelDevFromFaceServer) << 0 << kHandle << true;
    QTest::newRow("start refused") << int(LogicCode::StartFaceServerAnalyze) << -1 << kHandle << false;
    // The handle is 6 here, one the page does not show, so a successful start must not trigger a
    // read.
    QTest::newRow("another server") << int(LogicCode::StartFaceServerAnalyze) << 0 << kHandle + 1 << false;
}

// The header's free channels follow what the server analyses, whoever
// started or stopped it; answers of one turn ask for the counters once.
void TestCompareManage::countersFollowTheServersAnalysis()
{
    QFETCH(int, code);
    QFETCH(int, value1);
    QFETCH(int, serverId);
    QFETCH(bool, readAgain);
    CompareFixture f;
    RightConfigWidget *config = f.open();
    // Ends the opening wait first, so that the requests counted below come only from the answers
    // under test.
    f.answerChannelsWithoutLibraries("CH-1", 0);
    auto counters = [&](int free) {
        LogicMessage m = FakeLogicMdl::makeAnswer(LogicCode::GetFaceServerAnalyzeInfo, 0, 8, free, 8);
        m.requester = FaceFixture::tag(config);
        f.fake->answer(m);
        f.drain();
    };
    counters(8);
    QCOMPARE(config->analysisLabel()->text(), QStringLiteral("total resource: 8 way     free: 8/8 way"));
    // Opening the page has asked once already, so the check works on the difference.
    const int asked = f.requests(LogicCode::GetFaceServerAnalyzeInfo).size();

    // Both answers are queued before the drain and so fall into one turn: the page may ask once
    // more, not twice. They carry no tag of this page, as if somebody else had started the
    // analysis.
    for (int i = 0; i < 2; ++i)
        f.fake->answer(FakeLogicMdl::makeAnswer(code, value1, 0, serverId, 0, "CH-1"));
    f.drain();
    // Lets a read that was put off to the event loop go out before the requests are counted.
    QCoreApplication::processEvents();
    QCOMPARE(f.requests(LogicCode::GetFaceServerAnalyzeInfo).size(), asked + (readAgain ? 1 : 0));
    if (!readAgain)
        return;
    QCOMPARE(f.requests(LogicCode::GetFaceServerAnalyzeInfo).last().msg.value3, kHandle);
    counters(7);
    QCOMPARE(config->analysisLabel()->text(), QStringLiteral("total resource: 8 way     free: 7/8 way"));
}

void TestCompareManage::addTwiceAddsOnce()
{
    CompareFixture f;
    RightConfigWidget *config = f.open();
    f.answerChannelsWithoutLibraries("CH-9", 1);  // a channel of the server's own
    // One row so far, the server's channel 2. The picture row for channel 1 is appended after it,
    // at this index.
    const int before = config->rowCount();
    f.addPicture(config, 1);
    f.addPicture(config, 1);
    QCOMPARE(config->rowCount(), before + 1);
    QCOMPARE(config->rowSource(before)->source(), int(SourceInTypeButton::Picture));
    // The server's video channel and the single picture binding.
    QCOMPARE(f.stored().size(), 2);
    // A picture binding reaches the server through its first library only.
    QVERIFY(f.requests(LogicCode::AddDevToFaceServer).isEmpty());
}

void TestCompareManage::libraryTicks()
{
    CompareFixture f;
    RightConfigWidget *config = f.open();
    f.answerChannelsWithoutLibraries("CH-9", 1);
    f.addPicture(config, 1);
    const int row = config->rowCount() - 1;
    LinkedLibraryButton *libraries = config->rowLibraries(row);
    QVERIFY(libraries->boxOf(QStringLiteral("lib1")));

    libraries->boxOf(QStringLiteral("lib1"))->click();
    libraries->boxOf(QStringLiteral("lib2"))->click();
    // Each tick sends a bind of its own at once, naming just the library ticked.
    const QList<FakeLogicMdl::Request> binds = f.requests(LogicCode::AddDevToFaceServer);
    QCOMPARE(binds.size(), 2);
    QCOMPARE(binds[1].msg.value1, int(SourceInTypeButton::Picture));
    QCOMPARE(QByteArray(binds[1].msg.text1), QByteArray("lib2"));
    QCOMPARE(binds[1].msg.value3, kHandle);
    // The request carries the device record itself; its address tells the server which picture
    // source is meant.
    QCOMPARE(static_cast<FaceServerDevice *>(binds[1].msg.data)->addressText(), f.device.ip);
    QCOMPARE(f.stored().last().libraries.size(), 2);

    libraries->boxOf(QStringLiteral("lib1"))->click();
    QList<FakeLogicMdl::Request> unbinds = f.requests(LogicCode::DelDevFromFaceServer);
    // lib2 is still ticked, so only lib1 is unbound and the channel stays bound.
    QCOMPARE(unbinds.size(), 1);
    QCOMPARE(QByteArray(unbinds[0].msg.text2), QByteArray("lib1"));
    QCOMPARE(QString::fromUtf8(unbinds[0].msg.text1), f.device.ip);
    QCOMPARE(unbinds[0].msg.value4, 0);  // channel 1, counted from 0

    // The last untick unbinds the library and then the whole channel.
    libraries->boxOf(QStringLiteral("lib2"))->click();
    unbinds = f.requests(LogicCode::DelDevFromFaceServer);
    // One from the first untick and two from the last: lib2 by name, then a request with an empty
    // library id for the whole channel.
    QCOMPARE(unbinds.size(), 3);
    QCOMPARE(QByteArray(unbinds[1].msg.text2), QByteArray("lib2"));
    QCOMPARE(QByteArray(unbinds[2].msg.text2), QByteArray());
    QVERIFY(f.stored().last().libraries.isEmpty());
    // Both binds are still unanswered, and answerLast() would reach only the later one. Each gets
    // back its own requester and record, after its box was already unticked.
    for (const FakeLogicMdl::Request &r : binds) {
        LogicMessage a = FakeLogicMdl::makeAnswer(LogicCode::AddDevToFaceServer, 0, 0, kHandle, 0, "lib", "P-1");
        a.requester = r.msg.requester;
        a.data = r.msg.data;
        f.fake->answer(a);
    }
    f.drain();
}

void TestCompareManage::bindAnswers_data()
{
    QTest::addColumn<int>("value1");
    QTest::addColumn<int>("starts");
    QTest::addColumn<int>("messages");
    QTest::newRow("bound: analysis starts") << 0 << 1 << 0;
    QTest::newRow("refused: the operator is told") << -1 << 0 << 1;
}

void TestCompareManage::bindAnswers()
{
    QFETCH(int, value1);
    QFETCH(int, starts);
    QFETCH(int, messages);
    CompareFixture f;
    RightConfigWidget *config = f.open();
    f.answerChannelsWithoutLibraries("CH-9", 1);
    f.addPicture(config, 1);
    config->rowLibraries(config->rowCount() - 1)->boxOf(QStringLiteral("lib1"))->click();
    // Only messages caused by the bind answer are to count.
    f.messages.clear();
    // The server's channel CH-9 already had its analysis started when it was listed, so only the
    // increase is compared.
    const int before = f.requests(LogicCode::StartFaceServerAnalyze).size();
    // The last text is the channel code the server gives the new binding; the analysis must be
    // started with exactly this code.
    f.answerLast(LogicCode::AddDevToFaceServer, value1, 0, kHandle, 0, "lib1", "P-10.0.0.3-8000-2");
    const QList<FakeLogicMdl::Request> started = f.requests(LogicCode::StartFaceServerAnalyze);
    QCOMPARE(started.size() - before, starts);
    if (starts)
        QCOMPARE(QByteArray(started.last().msg.text1), QByteArray("P-10.0.0.3-8000-2"));
    QCOMPARE(f.messages.size(), messages);
}

void TestCompareManage::serverChannelsAndTheirLibraries()
{
    CompareFixture f;
    RightConfigWidget *config = f.open();
    f.answerChannels("CH-1", 0);
    QCOMPARE(config->rowCount(), 1);
    QCOMPARE(config->rowSource(0)->source(), int(SourceInTypeButton::Video));
    // The server counts channels from 0 and the binding from 1, so channel 0 becomes 1.
    QCOMPARE(config->rowItem(0)->binding().channel, 1);
    // A channel the server reports is already bound there, so the page starts its analysis without
    // sending a bind.
    QCOMPARE(QByteArray(f.requests(LogicCode::StartFaceServerAnalyze).last().msg.text1), QByteArray("CH-1"));
    const LogicMessage search = f.requests(LogicCode::SearchFaceServerGroups).last().msg;
    QCOMPARE(search.value1, 0);
    QCOMPARE(QByteArray(search.text1), QByteArray("CH-1"));
    // Still waiting for the channel's libraries.
    QVERIFY(!config->table()->isEnabled());

    // Another page's answer neither ends the wait nor changes the row.
    std::vector<FaceServer_Groups> foreign(2);
    // A separate buffer, so the one the page is waiting on stays untouched.
    FaceFixture::putLibraries(foreign.data(), 2);
    LogicMessage other = FakeLogicMdl::makeAnswer(LogicCode::SearchFaceServerGroups, 0, 2, kHandle, 0, "CH-1");
    // A requester that is not the page's tag. Server and channel code do match, so the tag alone
    // must keep the answer out.
    other.requester = 99;
    other.data = foreign.data();
    f.fake->answer(other);
    f.drain();
    QVERIFY(!config->table()->isEnabled());

    // The page's own search is still open and its buffer is filled only now, with lib1 alone; lib2
    // must therefore stay unticked.
    FaceFixture::putLibraries(search.data, 1);
    f.answerLast(LogicCode::SearchFaceServerGroups, 0, 1, kHandle, 0, "CH-1");
    QVERIFY(config->table()->isEnabled());
    QVERIFY(config->rowLibraries(0)->boxOf(QStringLiteral("lib1"))->isChecked());
    QVERIFY(!config->rowLibraries(0)->boxOf(QStringLiteral("lib2"))->isChecked());
    const QList<VerifyChannelInfo> stored = f.stored();
    QCOMPARE(stored.size(), 1);
    // Stored as 2 for a video channel; sourceSwitch() below shows 1 for a picture binding.
    QCOMPARE(stored[0].srctype, 2);
    QCOMPARE(stored[0].libraries.size(), 1);
}

void TestCompareManage::videoRowReplacesPictureRow()
{
    CompareFixture f;
    RightConfigWidget *config = f.open();
    // Added while the channel list is still unanswered, so the answer meets a picture row for the
    // same channel.
    f.addPicture(config, 2);
    QCOMPARE(config->rowCount(), 1);
    // Channel 1 counted from 0 is channel 2 in the tree: the same channel as the picture row,
    // which must be replaced and not doubled, on the page and in the store.
    f.answerChannels("CH-2", 1);
    QCOMPARE(config->rowCount(), 1);
    QCOMPARE(config->rowSource(0)->source(), int(SourceInTypeButton::Video));
    const QList<VerifyChannelInfo> stored = f.stored();
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored[0].srctype, 2);
    f.answerLast(LogicCode::SearchFaceServerGroups, 0, 0, kHandle, 0, "CH-2");
}

void TestCompareManage::sourceSwitch()
{
    CompareFixture f;
    RightConfigWidget *config = f.open();
    f.answerChannels("CH-1", 0);
    FaceFixture::putLibraries(f.requests(LogicCode::SearchFaceServerGroups).last().msg.data, 1);
    f.answerLast(LogicCode::SearchFaceServerGroups, 0, 1, kHandle, 0, "CH-1");

    // The source the row already shows: nothing happens.
    config->rowSource(0)->radio(SourceInTypeButton::Video)->click();
    QVERIFY(f.requests(LogicCode::DelDevFromFaceServer).isEmpty());

    config->rowSource(0)->radio(SourceInTypeButton::Picture)->click();
    const QList<FakeLogicMdl::Request> unbinds = f.requests(LogicCode::DelDevFromFaceServer);
    QCOMPARE(unbinds.size(), 1);
    // A video binding is taken back by its channel code, under the source the row had before the
    // switch.
    QCOMPARE(QByteArray(unbinds[0].msg.text1), QByteArray("CH-1"));
    QCOMPARE(unbinds[0].msg.value1, int(SourceInTypeButton::Video));
    QVERIFY(!config->rowLibraries(0)->boxOf(QStringLiteral("lib1"))->isChecked());
    QCOMPARE(f.stored()[0].srctype, 1);
    // Libraries belong to the old source's binding, so the switch empties them in the store as
    // well as in the boxes.
    QVERIFY(f.stored()[0].libraries.isEmpty());

    f.messages.clear();
    config->rowSource(0)->radio(SourceInTypeButton::Video)->click();
    // A picture binding is taken back by the device's address instead of a channel code.
    QCOMPARE(QString::fromUtf8(f.requests(LogicCode::DelDevFromFaceServer).last().msg.text1), f.device.ip);
    // The earlier switch left the row without libraries, so there is nothing to bind and the
    // operator is asked to choose some.
    QCOMPARE(f.messages, QStringList{QStringLiteral("config the libraries,please!")});
}

void TestCompareManage::deviceDeletion()
{
    CompareFixture f;
    RightConfigWidget *config = f.open();
    f.answerChannels("CH-1", 0);
    f.answerLast(LogicCode::SearchFaceServerGroups, 0, 0, kHandle, 0, "CH-1");
    f.addPicture(config, 2);
    QCOMPARE(config->rowCount(), 2);

    // The change value 2 makes the page drop the device's rows, on screen and in the store.
    emit f.directory->signalDeviceChange(f.device.deviceId, 2);
    QCOMPARE(config->rowCount(), 0);
    QVERIFY(f.stored().isEmpty());
    // One for each row, though neither has a library ticked. Only the video row had a running
    // analysis to stop.
    QCOMPARE(f.requests(LogicCode::DelDevFromFaceServer).size(), 2);
    QCOMPARE(QByteArray(f.requests(LogicCode::StopFaceServerAnalyze).last().msg.text1), QByteArray("CH-1"));
}

void TestCompareManage::waitEndsAfterTimeOut()
{
    CompareFixture f;
    RightConfigWidget *config = f.open();
    QVERIFY(config->isWaiting());
    // Thirty seconds of the indicator's steps, no answer.
    for (int step = 0; step < 30 && config->isWaiting(); ++step)
        config->busy()->changePicture();
    // The steps are called directly, so no real time passes; the loop gives up after 30 and this
    // check then fails if the page still waits.
    QVERIFY(!config->isWaiting());
    QVERIFY(config->table()->isEnabled());
    QCOMPARE(f.messages.size(), 1);

    // The late answer is handled all the same.
    f.answerChannels("CH-1", 0);
    // The answer was written into the request's buffer after the time-out, so the page must keep
    // that buffer alive beyond the end of its wait.
    QCOMPARE(config->rowCount(), 1);
    f.answerLast(LogicCode::SearchFaceServerGroups, 0, 0, kHandle, 0, "CH-1");
}

void TestCompareManage::noServer()
{
    CompareFixture f;
    // Taken out of the store before the page is built; the manager's login alone must not bring
    // the server into the menu.
    SqlVerifyServDatabase::instance()->deleteVerifyServer(f.server);
    RightConfigWidget *config = f.open();
    QCOMPARE(f.page->serverMenu()->count(), 0);
    config->onSlotAddConfigFunc();
    QCOMPARE(f.messages, QStringList{QStringLiteral("select a server,please!")});
    config->onSlotDelConfigFunc();
    QCOMPARE(f.messages.last(), QStringLiteral("select an item,please!"));
}

void TestCompareManage::manyRowsGetWidgetsWhenShown()
{
    CompareFixture f;
    const int stored = 300;
    // The rows come from the store, so there can be far more of them than the device's two
    // channels.
    for (int c = 1; c <= stored; ++c)
        f.storeBinding(f.server.id, f.device.deviceId, c, SourceInTypeButton::Video, {QStringLiteral("lib2")});
    RightConfigWidget *config = f.open();
    // An empty list leads to no library search, so this one answer ends the wait.
    f.answerLast(LogicCode::GetDevsFromFaceServer, 0, 0, kHandle);  // no channels of its own
    QVERIFY(config->table()->isEnabled());
    f.page->resize(1000, 600);
    f.page->show();
    QCOMPARE(config->rowCount(), stored);
    QTRY_VERIFY(config->shownRowCount() > 0);
    const int shown = config->shownRowCount();
    // Rows exist for all bindings, but widgets only for those that came into view.
    QVERIFY(shown < stored);

    // Ticking all reaches the rows not shown yet; the header follows a box.
    config->onSlotSelectAllItemFunc(Qt::Checked, RightConfigWidget::IndexColumn);
    // The header shows the full tick although most rows have no box yet.
    QCOMPARE(config->header()->checkState(RightConfigWidget::IndexColumn), Qt::Checked);
    config->table()->scrollToBottom();
    QTRY_VERIFY(config->shownRowCount() > shown);
    // This row gets its box only after scrolling, and the box must take over the tick set before
    // it existed. Its number counts from 1, so index 299 shows 300.
    CheckBoxItemWidget *last = config->rowItem(stored - 1);
    QCOMPARE(last->box()->text(), QString::number(stored));
    QVERIFY(last->isChecked());
    QCOMPARE(last->binding().channel, stored);
    QVERIFY(config->rowLibraries(stored - 1)->boxOf(QStringLiteral("lib2"))->isChecked());
    QVERIFY(!config->rowLibraries(stored - 1)->boxOf(QStringLiteral("lib1"))->isChecked());
    QCOMPARE(config->rowSource(stored - 1)->source(), int(SourceInTypeButton::Video));
    last->box()->click();
    QCOMPARE(config->header()->checkState(RightConfigWidget::IndexColumn), Qt::PartiallyChecked);

    // A row taken out renumbers the shown rows after it.
    config->removeChannelRow(0);
    QCOMPARE(config->rowCount(), stored - 1);
    // Index 299 moved up to 298 and keeps the same widget; only its text changes, from 300 to 299.
    QCOMPARE(config->rowItem(stored - 2), last);
    QCOMPARE(last->box()->text(), QString::number(stored - 1));
    // Removing the row also deletes its stored binding.
    QCOMPARE(f.stored().size(), stored - 1);
}

QTEST_MAIN(TestCompareManage)
#include "tst_CompareManage.moc"

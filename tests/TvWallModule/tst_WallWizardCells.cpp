// The screen matrix of the wall wizard as the operator meets it: the
// context menu's clears, the check of stored bindings against the outputs
// their decoder reports, the scene counters of a bound cell, and labels.
#include "DEVICENOTICE.h"
#include "DecoderBridgeFixture.h"
#include "LogicMdlCodes.h"
#include "SubStationLookup.h"
#include "TvWallRichScreen.h"
#include "TvWallSmallScreen.h"
#include "WallEditFixture.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

namespace {

const int Master = 12;
const int Direct = 20;
const int Remote = 10012;

// A 2 x 2 matrix of a new wall over the recording back end, with a
// DCM2207-family master and a KQ_DCM_5514 decoder in the directory.
class Fixture
{
public:
    Fixture()
    {
        backEnd.addDecoder(Master, QStringLiteral("DCM2207-master"), 0);
        backEnd.addDecoder(Direct, QStringLiteral("KQ_DCM_5514_G4"), 4);
        TvWallManage *s = walls.store();
        s->setEditMode(TvWallManage::EditNewWall);
        matrix.reset(new TvWallRichScreen);
        TvWallRecord wall;
        wall.id = 5;
        matrix->loadTvWall(wall);
        matrix->setSplitNum(2, 2);
        matrix->resize(400, 344);
        fake->clearRequests();
    }
    ~Fixture() { matrix.reset(); }

    // Binds output "O<n>" of the master to screen n, as a loaded wall does.
    void bind(int n)
    {
        const DecodingRecord b = WallEditFixture::binding(5, Master, "O" + QByteArray::number(n), n, (n - 1) / 2,
                                                          (n - 1) % 2);
        walls.store()->updateEditDecoding(b);
        matrix->setScreenDecoding(n, b);
    }

    int editDecodings() const
    {
        QList<DecodingRecord> list;
        return walls.store()->getEditDecodings(list);
    }

    void notice(int code, int result, int operation, int windows)
    {
        auto *n = new DEVICENOTICE;
        n->AddRef();
        n->code = code;
        n->result = result;
        n->deviceId = QString::number(Master);
        n->param3 = operation;
        n->param4 = windows;
        emit bridge->signalDeviceNotice(n);
        n->Release();
    }

    WallEditFixture walls;
    DecoderBridgeFixture backEnd;
    CCommon *bridge = backEnd.bridge;
    FakeLogicMdl *fake = backEnd.fake;
    std::unique_ptr<TvWallRichScreen> matrix;
};

class NamedStations : public SubStationLookup
{
public:
    QString getSlaveName(int id) const override { return id == Remote ? QStringLiteral("North site") : QString(); }
};

} // namespace

class WallWizardCellsTest : public QObject
{
    Q_OBJECT

private slots:
    // The menu shows in the binding step over the selected screen only.
    void contextMenuPlace_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("clickOn");
        QTest::addColumn<bool>("shown");
        QTest::newRow("selected screen") << 0 << 3 << 3 << true;
        QTest::newRow("another screen") << 0 << 3 << 2 << false;
        QTest::newRow("combine step") << 1 << 3 << 3 << false;
    }
    void contextMenuPlace()
    {
        QFETCH(int, mode);
        QFETCH(int, screen);
        QFETCH(int, clickOn);
        QFETCH(bool, shown);
        Fixture f;
        f.matrix->show();
        for (int n = 1; n <= 4; ++n)
            f.bind(n);
        QTest::mouseClick(f.matrix.get(), Qt::LeftButton, {},
                          f.matrix->cell(screen)->geometry().center());
        QCOMPARE(f.matrix->selectedScreen(), screen);
        f.matrix->setShowMode(mode);
        QCOMPARE(f.matrix->prepareContextMenu(f.matrix->cell(clickOn)->geometry().center()), shown);
        if (shown)
            QCOMPARE(f.matrix->contextMenu()->actions().size(), 2);
    }

    // "clear current bind" unbinds the selected screen alone; "clear all
    // bind" every screen, keeping the master; the bar's clear also drops it.
    void clears_data()
    {
        QTest::addColumn<int>("action"); // 0 current, 1 all, 2 the bar's clear
        QTest::addColumn<QString>("labels");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("master");
        QTest::newRow("clear current bind") << 0 << "1110" << 3 << Master;
        QTest::newRow("clear all bind") << 1 << "0000" << 0 << Master;
        QTest::newRow("the bar's clear") << 2 << "0000" << 0 << 0;
    }
    void clears()
    {
        QFETCH(int, action);
        QFETCH(QString, labels);
        QFETCH(int, left);
        QFETCH(int, master);
        Fixture f;
        f.matrix->show();
        for (int n = 1; n <= 4; ++n)
            f.bind(n);
        f.walls.store()->setEditMaster(Master);
        QTest::mouseClick(f.matrix.get(), Qt::LeftButton, {}, f.matrix->cell(4)->geometry().center());
        if (action == 2) {
            f.matrix->onSlotClearFunc();
        } else {
            QVERIFY(f.matrix->prepareContextMenu(f.matrix->cell(4)->geometry().center()));
            f.matrix->contextMenu()->actions().at(action)->trigger();
        }
        QString bound;
        for (int n = 1; n <= 4; ++n)
            bound += f.matrix->model().cell(n - 1).bound() ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(bound, labels);
        QCOMPARE(f.matrix->cell(4)->text(), QStringLiteral("Unbound Decoder"));
        QCOMPARE(f.editDecodings(), left);
        TvWallRecord wall;
        f.walls.store()->getEditTvWall(wall);
        QCOMPARE(wall.master, master);
    }

    // A stored binding whose output the decoder no longer reports lets go of
    // its cell a second after loading; the edit state keeps it. The check
    // does nothing in the combine step.
    void decoderLosing_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("lost");
        QTest::newRow("binding step") << 0 << true;
        QTest::newRow("combine step") << 1 << false;
    }
    void decoderLosing()
    {
        QFETCH(int, mode);
        QFETCH(bool, lost);
        Fixture f;
        f.bind(2);
        TvWallSmallScreen *cell = f.matrix->cell(2);
        QVERIFY(cell->statusCheckPending());
        QCOMPARE(cell->text(), QStringLiteral("Geting information"));
        f.matrix->setShowMode(mode);
        cell->onSlotRefreshDecoderStatus();
        QVERIFY(!cell->statusCheckPending());
        QCOMPARE(f.matrix->model().cell(1).bound(), !lost);
        QCOMPARE(cell->text() == QStringLiteral("Decoder losing"), lost);
        QCOMPARE(f.editDecodings(), 1);
    }

    // A cell counts the window answers of its decoder's split and asks each
    // window once; failed or foreign answers change nothing.
    void sceneCounters()
    {
        Fixture f;
        f.bind(1);
        TvWallSmallScreen *cell = f.matrix->cell(1);
        f.notice(LogicCode::DecodeScene, 0, 3, 4);
        QCOMPARE(cell->windowsExpected(), 0);
        f.notice(LogicCode::DecodeScene, 1, 3, 4);
        QCOMPARE(cell->windowsExpected(), 4);
        QCOMPARE(f.fake->requestsWithCode(LogicCode::DecodeScene).size(), 4);
        for (int i = 0; i < 3; ++i)
            f.notice(LogicCode::DecodeScene, 1, 4, 0);
        QCOMPARE(cell->windowAnswers(), 3);
        f.notice(LogicCode::DecodeScene, 1, 4, 0);
        QCOMPARE(cell->windowsExpected(), 0);
        QCOMPARE(cell->windowAnswers(), 0);
        QVERIFY(!f.matrix->cell(2)->windowsExpected());
    }

    void labels_data()
    {
        QTest::addColumn<int>("device");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("label");
        QTest::newRow("DCM2207 output") << Master << "DCM2207-master" << QByteArray("ABC") << -1
                                        << "decoder 12/ABC";
        QTest::newRow("KQ_DCM_5514 output") << Direct << "KQ_DCM_5514" << QByteArray() << 2 << "decoder 20/3";
        QTest::newRow("sub-station decoder") << Remote << "DCM2207-master" << QByteArray("R") << -1 << "North site";
    }
    void labels()
    {
        QFETCH(int, device);
        QFETCH(QString, model);
        QFETCH(QByteArray, output);
        QFETCH(int, channel);
        QFETCH(QString, label);
        Fixture f;
        NamedStations stations;
        SubStationLookup::install(&stations);
        DecodingRecord b = WallEditFixture::binding(5, device, output, 1, 0, 0);
        b.channel = channel;
        const QString shown = TvWallSmallScreen::labelFor(WallEditFixture::decoder(device, model), b);
        SubStationLookup::install(nullptr);
        QCOMPARE(shown, label);
    }
};

QTEST_MAIN(WallWizardCellsTest)
#include "tst_WallWizardCells.moc"

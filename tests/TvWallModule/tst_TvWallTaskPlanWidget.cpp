#include "ApplicationLook.h"
#include "ChannelBindCache.h"
#include "LogicBlock.h"
#include "PlanViewCache.h"
#include "TvWallTaskPlanWidget.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "DecoderNoticeView.h"
#include "DEVICENOTICE.h"
#include "DecoderBridgeFixture.h"
#include "DecoderTestDevices.h"
#include "TvWallBridge.h"
#include "WallEditFixture.h"
#include "FakeLogicMdl.h"
#include "GlobalDataCenter.h"
#include "LogicMdlCodes.h"
#include "MessageCenter.h"
#include "NvdDataManager.h"
#include "PageRegistry.h"
#include "PlanViewDatabase.h"
#include "ShadowFrameCheck.h"
#include "TvWallManage.h"
#include "TvWallTaskBlock.h"
#include "TvWallTaskCopyWidget.h"
#include "TvWallTaskTable.h"
#include "TvWallTaskTableModel.h"
#include "UnderWindowManager.h"
#include "Utf8Text.h"
#include "ViewChanges.h"
#include "WindowTranslucency.h"
#include "ZMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

namespace {

enum { Master = 7, Encoder = 3, ViewA = 50001 };

const QString Saved = QStringLiteral("save tvwall task plans successfully!");
const QString Failed = QStringLiteral("save tvwall task plans failed!");

// The bridge over the recording back end, a directory with a DCM2207 master
// and an encoder, a wall mastered by it with virtual screen "1", view A of
// one window showing the encoder, and the page on the chosen screen.
class Fixture
{
public:
    Fixture()
    {
        bridge = m_bridge.bridge;
        fake = m_bridge.fake;
        CDevManager *directory = CDevManager::instance();
        DeviceDBInfo master = decoderTestDevice(Master, 2, QStringLiteral("DCM2207-NVD"));
        DeviceDBInfo encoder = decoderTestDevice(Encoder, 1, QStringLiteral("IPC"));
        directory->addDevice(master, true);
        directory->addDevice(encoder, true);

        TvWallManage *store = TvWallManage::instance();
        store->setEditMode(TvWallManage::EditNewWall);
        store->setEditNameNote(QStringLiteral("lobby wall"), QString());
        store->setEditActive(true);
        store->setEditGrid(4, 2, 2);
        store->setEditMaster(Master);
        VirtualScreenRecord screen;
        Utf8Text::copy(screen.name, QStringLiteral("screen 1"));
        Utf8Text::copy(screen.screenID, QStringLiteral("1"));
        screen.right = 4096;
        screen.bottom = 4096;
        store->updateEditVirtualScreen(screen);
        if (store->saveEditTvWall() == 0)
            wallId = store->maxTvWallId();

        PlanViewDatabase views;
        if (views.open()) {
            views.createTables();
            PlanViewDBInfo a;
            a.planviewId = ViewA;
            a.name = QStringLiteral("view A");
            a.wndNum = 1;
            a.switchFlag = 0;
            ChannelBindDBInfo b;
            b.wndIndex = 1;
            b.deviceId = Encoder;
            b.planViewId = ViewA;
            b.waynum = 2;
            b.playTime = 20;
            views.savePlanView(ViewA, a, {b});
        }
        views.close();
        PlanViewCache::instance()->load();
        ChannelBindCache::instance()->load();

        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            messages << text;
            return int(ZMessageBox::Ok);
        });
        page = new TvWallTaskPlanWidget;
        page->table()->taskModel()->setClock([] { return QTime(8, 0, 0); });
        page->wallList()->setCurrentIndex(1);
        page->screenList()->setCurrentIndex(1);
        fake->clearRequests();
    }
    ~Fixture()
    {
        delete page;
        ZMessageBox::setAnswerHook(nullptr);
        for (const FakeLogicMdl::Request &r : fake->requestsWithCode(LogicCode::GetWallScene))
            if (!handedBack.contains(r.msg.data))
                LogicBlock::FreeBlock(r.msg.data);
        for (const FakeLogicMdl::Request &r : fake->requestsWithCode(LogicCode::SetWallScene))
            if (!handedBack.contains(r.msg.data))
                TvWallTaskBlock::release(r.msg.data, r.msg.value3);
    }

    QList<FakeLogicMdl::Request> sent(int code) const { return fake->requestsWithCode(code); }

    void planMonday()
    {
        TvWallTaskTableModel *m = page->table()->taskModel();
        m->setData(m->index(0, 1), int(ViewA), Qt::UserRole);
        m->setData(m->index(0, 1), QStringLiteral("view A"), Qt::EditRole);
    }

    // The answer to the last request of that code, carrying its block back.
    void answer(int code, int result)
    {
        const FakeLogicMdl::Request r = sent(code).last();
        auto *n = new DEVICENOTICE;
        n->AddRef();
        n->code = code;
        n->result = result;
        n->requester = r.msg.requester;
        n->subCode = r.msg.value1;
        n->param3 = r.msg.value3;
        n->deviceId = QString::fromUtf8(r.msg.text1);
        n->text = QString::fromUtf8(r.msg.text2);
        n->data = r.msg.data;
        handedBack.insert(r.msg.data);
        emit TvWallBridge::instance()->decoderAnswered(DecoderNoticeView(*n));
        n->Release();
    }

    int storedRows() const
    {
        TaskPlanRecord filter;
        filter.tvSN = wallId;
        Utf8Text::copy(filter.screenID, QStringLiteral("1"));
        TaskPlanRecord *rows = nullptr;
        int count = 0;
        TvWallManage::instance()->queryTaskPlans(filter, &rows, &count);
        TvWallManage::freeRowArray(rows, count);
        return count;
    }

    CCommon *bridge = nullptr;
    FakeLogicMdl *fake = nullptr;
    TvWallTaskPlanWidget *page = nullptr;
    int wallId = -1;
    QStringList messages;
    QSet<void *> handedBack;

private:
    // The data folder first: the bridge goes before the store and the folder.
    WallEditFixture m_folder;
    DecoderBridgeFixture m_bridge;
};

// A language installed while the page is shown: it marks every text of the
// page's own classes.
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        for (const char *ours : {"TvWallTaskPlanWidget", "TvWallTaskCopyWidget", "TvWallTaskTable",
                                 "TvWallTaskTableModel", "MyHeadViewLabel"}) {
            if (qstrcmp(context, ours) == 0)
                return QLatin1Char('~') + QString::fromUtf8(source);
        }
        return QString();
    }
    bool isEmpty() const override { return false; }
};

// The shown words of a window: labels, buttons, and the items of its lists
// that are not the operator's data (named by skip).
QStringList wordsOf(QWidget *window, const QSet<QString> &skip)
{
    QStringList words;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (auto *l = qobject_cast<QLabel *>(w))
            words << l->text();
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            words << b->text() << b->toolTip();
        else if (auto *c = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < c->count(); ++i)
                words << c->itemText(i);
        }
    }
    QStringList shown;
    for (const QString &word : qAsConst(words)) {
        if (word.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))) && !skip.contains(word))
            shown << word;
    }
    return shown;
}

// Opens the page's copy dialog with its copy button, as the operator does,
// and returns what check finds off with the dialog, or that it did not
// open; the dialog is closed again.
QString copyDialogOff(TvWallTaskPlanWidget *page, const std::function<QString(TvWallTaskCopyWidget *)> &check)
{
    QPushButton *copy = nullptr;
    for (QPushButton *b : page->findChildren<QPushButton *>())
        if (b->text() == QLatin1String("copy"))
            copy = b;
    if (!copy)
        return QStringLiteral("no copy button");
    TvWallTaskCopyWidget *dialog = page->copyDialog();
    QString off = QStringLiteral("the dialog did not open");
    QTimer::singleShot(0, dialog, [&] {
        if (QTest::qWaitForWindowExposed(dialog)) {
            QTest::qWait(200);
            off = check(dialog);
        }
        dialog->reject();
    });
    QTest::mouseClick(copy, Qt::LeftButton); // returns when the dialog is closed
    return off;
}

} // namespace

class tst_TvWallTaskPlanWidget : public QObject
{
    Q_OBJECT
private slots:
    void offersWallsWithMasterAndTheirScreens();
    void saveAsksSceneThenStoresAndSends();
    void decoderAnswerEndsTheSave_data();
    void decoderAnswerEndsTheSave();
    void refusedSceneStoresNothing();
    void noAnswerEndsTheSaveAfterThirtySeconds();
    void secondSaveWaitsForTheFirst();
    void emptyWeekClearsTheDecodersPlan();
    void deletedViewLeavesThePlans();
    void unwritablePlanFileShowsTheStoredRows();
    void startingAgainLeavesThePlanFile();
    void copyDialogMovesTheTargetDay_data();
    void copyDialogMovesTheTargetDay();
    void copyListsOpenUnderTheirBoxes_data();
    void copyListsOpenUnderTheirBoxes();
    void copyDialogStaysOnTheScreen_data();
    void copyDialogStaysOnTheScreen();
    void copyDialogFrameIsCutFromTheShadowPicture();
    void textsFollowTheLanguage();
    void dayDeleteButtonShowsTheClosePicture();
};

void tst_TvWallTaskPlanWidget::offersWallsWithMasterAndTheirScreens()
{
    Fixture f;
    QCOMPARE(f.page->wallList()->count(), 2);
    QCOMPARE(f.page->wallList()->itemText(1), QStringLiteral("lobby wall"));
    QCOMPARE(f.page->screenList()->count(), 2);
    QCOMPARE(f.page->screenList()->itemData(1).toString(), QStringLiteral("1"));
    QVERIFY(f.page->table()->isEnabled());
    f.page->screenList()->setCurrentIndex(0);
    QVERIFY(!f.page->table()->isEnabled());
}

void tst_TvWallTaskPlanWidget::saveAsksSceneThenStoresAndSends()
{
    Fixture f;
    f.planMonday();
    f.page->onSlotSaveFunc();
    QCOMPARE(f.sent(LogicCode::GetWallScene).size(), 1);
    const LogicMessage ask = f.sent(LogicCode::GetWallScene).first().msg;
    QCOMPARE(ask.value1, 2);
    QCOMPARE(QByteArray(ask.text1), QByteArray("7"));
    QCOMPARE(QByteArray(ask.text2), QByteArray("1"));
    // Nothing is stored before the scene is read.
    QCOMPARE(f.storedRows(), 0);
    f.answer(LogicCode::GetWallScene, 1);
    QTRY_COMPARE(f.sent(LogicCode::SetWallScene).size(), 1);
    const LogicMessage plan = f.sent(LogicCode::SetWallScene).first().msg;
    QCOMPARE(plan.value1, 1);
    QCOMPARE(plan.value3, 2);
    QCOMPARE(plan.value4, 0);
    QCOMPARE(QByteArray(plan.text1), QByteArray("7"));
    const auto *entries = static_cast<const WallTaskEntry *>(plan.data);
    QCOMPARE(entries[0].type, 2);
    QCOMPARE(qint64(entries[0].start), qint64(86400 + 8 * 3600)); // packed field: compare a copy
    QCOMPARE(entries[0].scenes[0].windows[0].sources.sources[0].channel, 1);
    QCOMPARE(QByteArray(entries[0].scenes[0].windows[0].sources.sources[0].address), QByteArray("10.0.0.3"));
    QCOMPARE(entries[1].type, 0);
    QCOMPARE(f.storedRows(), 1);
    QVERIFY(f.page->isSaving());
}

void tst_TvWallTaskPlanWidget::decoderAnswerEndsTheSave_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    QTest::newRow("saved") << 1 << Saved;
    QTest::newRow("refused") << 0 << Failed;
}

void tst_TvWallTaskPlanWidget::decoderAnswerEndsTheSave()
{
    QFETCH(int, result);
    QFETCH(QString, message);
    Fixture f;
    f.planMonday();
    f.page->onSlotSaveFunc();
    f.answer(LogicCode::GetWallScene, 1);
    QTRY_COMPARE(f.sent(LogicCode::SetWallScene).size(), 1);
    f.answer(LogicCode::SetWallScene, result);
    QTRY_COMPARE(f.messages, QStringList{message});
    QVERIFY(!f.page->isSaving());
    QVERIFY(!f.page->answerTimer()->isActive());
}

void tst_TvWallTaskPlanWidget::refusedSceneStoresNothing()
{
    Fixture f;
    f.planMonday();
    f.page->onSlotSaveFunc();
    f.answer(LogicCode::GetWallScene, 0);
    QCOMPARE(f.messages.size(), 1);
    QVERIFY(f.messages.first().contains(QStringLiteral("scene")));
    QTest::qWait(150);
    QCOMPARE(f.sent(LogicCode::SetWallScene).size(), 0);
    QCOMPARE(f.storedRows(), 0);
    QVERIFY(!f.page->isSaving());
}

void tst_TvWallTaskPlanWidget::noAnswerEndsTheSaveAfterThirtySeconds()
{
    Fixture f;
    f.planMonday();
    f.page->onSlotSaveFunc();
    QCOMPARE(f.page->answerTimer()->interval(), 30000);
    QVERIFY(f.page->answerTimer()->isActive());
    QMetaObject::invokeMethod(f.page->answerTimer(), "timeout", Qt::DirectConnection);
    QCOMPARE(f.messages.size(), 1);
    QVERIFY(f.messages.first().contains(QStringLiteral("30 seconds")));
    QVERIFY(!f.page->isSaving());
    // A late answer brings its buffer back and starts nothing.
    f.answer(LogicCode::GetWallScene, 1);
    QTest::qWait(150);
    QCOMPARE(f.sent(LogicCode::SetWallScene).size(), 0);
}

void tst_TvWallTaskPlanWidget::secondSaveWaitsForTheFirst()
{
    Fixture f;
    f.planMonday();
    f.page->onSlotSaveFunc();
    f.page->onSlotSaveFunc();
    QCOMPARE(f.sent(LogicCode::GetWallScene).size(), 1);
    QCOMPARE(f.messages.size(), 1);
    f.answer(LogicCode::GetWallScene, 1);
    QTRY_COMPARE(f.sent(LogicCode::SetWallScene).size(), 1);
    f.page->onSlotSaveFunc();
    QCOMPARE(f.sent(LogicCode::GetWallScene).size(), 1);
    f.answer(LogicCode::SetWallScene, 1);
    QTRY_COMPARE(f.messages.last(), Saved);
    QCOMPARE(f.sent(LogicCode::SetWallScene).size(), 1);
}

void tst_TvWallTaskPlanWidget::emptyWeekClearsTheDecodersPlan()
{
    Fixture f;
    f.planMonday();
    QVERIFY(f.page->table()->onSlotSaveTaskPlanToDatabase(f.wallId, QStringLiteral("1")));
    f.page->table()->taskModel()->clearRow(f.page->table()->taskModel()->index(0, 0));
    f.page->onSlotSaveFunc();
    f.answer(LogicCode::GetWallScene, 1);
    QTRY_COMPARE(f.sent(LogicCode::SetWallScene).size(), 1);
    const LogicMessage plan = f.sent(LogicCode::SetWallScene).first().msg;
    QCOMPARE(plan.value3, 1);
    QCOMPARE(static_cast<const WallTaskEntry *>(plan.data)->type, 0);
    QCOMPARE(static_cast<const WallTaskEntry *>(plan.data)->sceneCount, 0);
    QCOMPARE(f.storedRows(), 0);
    f.answer(LogicCode::SetWallScene, 1);
    QTRY_COMPARE(f.messages.size(), 1);
    QVERIFY(f.messages.first().contains(QStringLiteral("cleared")));
}

void tst_TvWallTaskPlanWidget::deletedViewLeavesThePlans()
{
    Fixture f;
    f.planMonday();
    QVERIFY(f.page->table()->onSlotSaveTaskPlanToDatabase(f.wallId, QStringLiteral("1")));
    emit PageRegistry::instance().viewChanges()->viewDeleted(ViewA);
    QCOMPARE(f.page->screenList()->currentIndex(), 0);
    QCOMPARE(f.page->table()->taskModel()->totalTasks(), 0);
    f.page->wallList()->setCurrentIndex(1);
    f.page->screenList()->setCurrentIndex(1);
    QCOMPARE(f.page->table()->taskModel()->totalTasks(), 0);
    // The decoder is not told.
    QCOMPARE(f.sent(LogicCode::SetWallScene).size(), 0);
}

void tst_TvWallTaskPlanWidget::unwritablePlanFileShowsTheStoredRows()
{
    Fixture f;
    f.planMonday();
    QVERIFY(f.page->table()->onSlotSaveTaskPlanToDatabase(f.wallId, QStringLiteral("1")));
    f.page->screenList()->setCurrentIndex(0);
    QFile::remove(QStringLiteral("PLAN.xml"));
    QVERIFY(QDir().mkdir(QStringLiteral("PLAN.xml")));
    f.page->screenList()->setCurrentIndex(1);
    QCOMPARE(f.messages.size(), 1);
    QVERIFY(f.messages.first().contains(QStringLiteral("PLAN.xml")));
    QCOMPARE(f.page->table()->taskModel()->totalTasks(), 1);
    QCOMPARE(f.page->table()->taskModel()->data(f.page->table()->taskModel()->index(0, 1)).toString(),
             QStringLiteral("view A"));
}

// The page is built when the program starts: PLAN.xml keeps the stored week
// of the screen last chosen, and the table starts empty. Showing the page
// starts it from the stored walls, with an empty table and file.
void tst_TvWallTaskPlanWidget::startingAgainLeavesThePlanFile()
{
    Fixture f;
    f.planMonday();
    QVERIFY(f.page->table()->onSlotSaveTaskPlanToDatabase(f.wallId, QStringLiteral("1")));
    f.page->screenList()->setCurrentIndex(0);
    f.page->screenList()->setCurrentIndex(1);
    QFile file(QStringLiteral("PLAN.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray week = file.readAll();
    file.close();
    QVERIFY2(week.contains("View=\"50001\""), week.constData());

    delete f.page;
    f.page = new TvWallTaskPlanWidget;
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), week);
    file.close();
    QCOMPARE(f.page->table()->taskModel()->totalTasks(), 0);
    QVERIFY(!f.page->table()->isEnabled());
    QCOMPARE(f.page->wallList()->count(), 2);
    QCOMPARE(f.page->screenList()->count(), 1);
    QCOMPARE(f.storedRows(), 1);

    f.page->show();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("Week"));
    QCOMPARE(f.page->table()->taskModel()->totalTasks(), 0);
    QVERIFY(f.messages.isEmpty());
}

void tst_TvWallTaskPlanWidget::copyDialogMovesTheTargetDay_data()
{
    QTest::addColumn<int>("sourceDay");  // index, Monday 0
    QTest::addColumn<int>("targetDay");
    QTest::newRow("monday") << 0 << 1;
    QTest::newRow("wednesday") << 2 << 3;
    QTest::newRow("sunday") << 6 << 5;
}

void tst_TvWallTaskPlanWidget::copyDialogMovesTheTargetDay()
{
    QFETCH(int, sourceDay);
    QFETCH(int, targetDay);
    TvWallTaskCopyWidget dialog;
    dialog.sourceDays()->setCurrentIndex(sourceDay == 0 ? 1 : 0);
    dialog.sourceDays()->setCurrentIndex(sourceDay);
    QCOMPARE(dialog.targetDays()->currentIndex(), targetDay);
    const QModelIndex source = dialog.targetDays()->model()->index(sourceDay, 0);
    QVERIFY(!(dialog.targetDays()->model()->flags(source) & Qt::ItemIsEnabled));
    dialog.sourceTasks()->setCurrentIndex(2);
    QCOMPARE(dialog.targetDays()->currentIndex(), targetDay);
    int day = 0;
    int task = 0;
    QList<int> days;
    QList<int> tasks;
    dialog.getCopyTask(day, task, days, tasks);
    QCOMPARE(day, sourceDay + 1);
    QCOMPARE(task, 3);
    QCOMPARE(days, QList<int>{targetDay + 1});
    QCOMPARE(tasks, QList<int>{1});
}

void tst_TvWallTaskPlanWidget::copyListsOpenUnderTheirBoxes_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1600 x 1000") << QSize(1600, 1000);
    QTest::newRow("1220 x 768") << QSize(1220, 768);
}

// The copy dialog's lists drop down at their boxes, the first time too. A
// window manager that places the dialog need not tell Qt where: Qt then
// takes it for being at the screen's corner and opens its lists there.
void tst_TvWallTaskPlanWidget::copyListsOpenUnderTheirBoxes()
{
    QFETCH(QSize, screen);
    RUN_UNDER_WINDOW_MANAGER(screen);
    ApplicationLook::apply();
    // The page is made when its tab is first opened, in a window shown already.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QVERIFY(showMaximizedAndSettled(&window));
    Fixture f;
    layout->addWidget(f.page);
    QTest::qWait(200); // laid out and drawn before the operator clicks
    // Made once, opened again for every copy.
    for (int opening = 0; opening < 2; ++opening) {
        const QString off = copyDialogOff(f.page, [&f](TvWallTaskCopyWidget *dialog) {
            return listsOffTheirBoxes(dialog, f.page, {dialog->sourceDays(), dialog->targetTasks()});
        });
        QVERIFY2(off.isEmpty(), qPrintable(QStringLiteral("opening %1: %2").arg(opening + 1).arg(off)));
    }
}

void tst_TvWallTaskPlanWidget::copyDialogStaysOnTheScreen_data()
{
    QTest::addColumn<QPoint>("host");
    // The offscreen screen is 800 x 600; the page's window, as small as it
    // goes, is wider, and the part of it left on the screen holds the dialog.
    QTest::newRow("past the left edge") << QPoint(-300, 50);
    QTest::newRow("past the right edge") << QPoint(300, 50);
    QTest::newRow("past the top") << QPoint(-50, -150);
    QTest::newRow("past the bottom") << QPoint(-50, 350);
}

// Without a window manager, where the client's place is the window's, the
// copy dialog opens wholly on the screen over the part of the page's window
// on it when the operator dragged that window past an edge. There is often
// no active window then (none after the dialog closed), and the dialog,
// made without a parent, still opens over the page it was asked from, every
// time.
void tst_TvWallTaskPlanWidget::copyDialogStaysOnTheScreen()
{
    QFETCH(QPoint, host);
    QWidget window(nullptr, Qt::FramelessWindowHint); // as the main window
    auto *layout = new QVBoxLayout(&window);
    Fixture f;
    layout->addWidget(f.page);
    window.move(host);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.pos(), host);
    for (int opening = 0; opening < 2; ++opening) {
        QApplication::setActiveWindow(nullptr);
        const QString off = copyDialogOff(f.page, [&f](TvWallTaskCopyWidget *dialog) {
            return placedOffItsScreen(dialog, f.page);
        });
        QVERIFY2(off.isEmpty(), qPrintable(QStringLiteral("opening %1: %2").arg(opening + 1).arg(off)));
    }
}

// The copy dialog as the page opens it: its frame is the shadow picture's
// corners and edges, 5 pixels at the sides, 3 on top and 7 below.
void tst_TvWallTaskPlanWidget::copyDialogFrameIsCutFromTheShadowPicture()
{
    // The page makes its dialog, see-through where a compositing manager blends.
    WindowTranslucency::setOverride(1);
    Fixture f;
    WindowTranslucency::setOverride(-1);
    const QString off = copyDialogOff(f.page, [](TvWallTaskCopyWidget *dialog) {
        return shadowFrameMismatch(dialog, QStringLiteral(":/background/shadow"), QMargins(5, 3, 5, 7));
    });
    QVERIFY2(off.isEmpty(), qPrintable(off));
}

void tst_TvWallTaskPlanWidget::textsFollowTheLanguage()
{
    Fixture f;
    const QSet<QString> data{QStringLiteral("lobby wall"), QStringLiteral("screen 1")};
    QVERIFY(!wordsOf(f.page, data).isEmpty());
    MarkingTranslator marks;
    QCoreApplication::installTranslator(&marks);
    // The application hands the change on to its windows in a second round.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    QStringList unchanged;
    for (QWidget *window : {static_cast<QWidget *>(f.page), static_cast<QWidget *>(f.page->copyDialog())}) {
        for (const QString &word : wordsOf(window, data)) {
            if (!word.startsWith(QLatin1Char('~')))
                unchanged << word;
        }
    }
    QCoreApplication::removeTranslator(&marks);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    QVERIFY2(unchanged.isEmpty(), qPrintable(unchanged.join(QLatin1Char('|'))));
    QCOMPARE(f.page->wallList()->itemText(0), QStringLiteral("Select"));
    QCOMPARE(f.page->wallList()->itemText(1), QStringLiteral("lobby wall"));
}

void tst_TvWallTaskPlanWidget::dayDeleteButtonShowsTheClosePicture()
{
    Fixture f;
    QPushButton *remove = f.page->table()->deleteButton();
    QCOMPARE(remove->size(), QSize(12, 12));
    const QImage shown = remove->icon().pixmap(remove->size()).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage designed =
        QIcon(QStringLiteral(":/sysButton/exit-pressed")).pixmap(remove->size()).toImage().convertToFormat(
            QImage::Format_ARGB32);
    QVERIFY(!designed.isNull());
    QCOMPARE(shown, designed);
}

QTEST_MAIN(tst_TvWallTaskPlanWidget)
#include "tst_TvWallTaskPlanWidget.moc"

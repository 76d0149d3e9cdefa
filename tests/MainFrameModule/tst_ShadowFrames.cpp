// Every window of the client that wears a frame cut from a picture, built as
// the client builds it (its class, its host where it has one, its size) and
// shown: its outer ring must be its picture's corners and edges at its own
// border widths. One table, so that a window given the wrong picture, the
// wrong borders or the picture stretched whole shows up beside the others.
#include "../CommonWidgetModule/FakeLocalFilePort.h"
#include "../CommonWidgetModule/ShadowFrameCheck.h"
#include "../EventCenterModule/FakeAlarmVideoPort.h"
#include "../SystemManageModule/AccountTestSupport.h"
#include "../SystemManageModule/SlaveFixture.h"
#include "AddDevicePage.h"
#include "AlarmSubscribeManage.h"
#include "AlarmSubscribeSet.h"
#include "ApplicationLook.h"
#include "ChannelKey.h"
#include "CustomSplitWidget.h"
#include "DealwithTabWidget.h"
#include "EMapEditWidget.h"
#include "EventDBInfo.h"
#include "EventPlanManage.h"
#include "ExportConfigWidget.h"
#include "FirstRun.h"
#include "GroupSetWidget.h"
#include "GuestEditWindow.h"
#include "NVDConfigWidget.h"
#include "RoleAddWidget.h"
#include "RoleManagerWidget.h"
#include "SelectTimeWidget.h"
#include "ShadowPop.h"
#include "SkinChooseWidget.h"
#include "SlaveSelectWidget.h"
#include "SlaveSet.h"
#include "SlaveSetAddUserWidget.h"
#include "SystemSetupTabWidget.h"
#include "TabWidget.h"
#include "TitleWidget.h"
#include "TvWallSelectWidget.h"
#include "TvWallTaskCopyWidget.h"
#include "UserAddWidget.h"
#include "UserManagerTabWidget.h"
#include "UserManagerWidget.h"
#include "VideoDisplayWidget.h"
#include "VideoKeepToWidget.h"
#include "VmsResources.h"
#include "WindowTranslucency.h"
#include "lockscreen.h"

#include <QDir>
#include <QHash>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QString kShadow = QStringLiteral(":/background/shadow");
const QString kDialogPicture = QStringLiteral(":/resourceManage/addpage");
const QMargins kAllRound(5, 5, 5, 5);
const QMargins kThinTop(5, 3, 5, 7);

// A window made for a row, and whatever must outlive it (its host, its
// stores, the data folder it runs in), released in reverse order.
struct Made
{
    QWidget *window = nullptr;
    std::vector<std::shared_ptr<void>> keep;

    template <typename T>
    T *hold(T *thing)
    {
        keep.emplace_back(thing, [](void *p) { delete static_cast<T *>(p); });
        return thing;
    }
    ~Made()
    {
        while (!keep.empty())
            keep.pop_back();
    }
};

// Runs the client's code in a data folder of its own, as the program runs in
// its installation folder; the test's own folder comes back with the row.
struct ScratchFolder
{
    QTemporaryDir dir;
    QString was = QDir::currentPath();
    ScratchFolder() { QDir::setCurrent(dir.path()); }
    ~ScratchFolder() { QDir::setCurrent(was); }
};

// The windows, as the client makes them, by name.
using Maker = std::function<void(Made &)>;

QHash<QString, Maker> makers()
{
    QHash<QString, Maker> m;
    // The dialog base alone, at the size of a small dialog.
    m[QStringLiteral("dialog base")] = [](Made &made) {
        auto *w = made.hold(new ShadowPop(nullptr, true));
        w->resize(400, 300);
        made.window = w;
    };
    // No window of the client frames its tabs; the look is the class's own.
    m[QStringLiteral("framed tab widget")] = [](Made &made) {
        auto *w = made.hold(new TabWidget(nullptr, true));
        w->addTab(new QLabel, QStringLiteral("Tab"));
        w->resize(400, 300);
        made.window = w;
    };
    m[QStringLiteral("lock screen form")] = [](Made &made) {
        auto *w = made.hold(new lockscreen);
        w->unfold();
        made.window = w;
    };
    // The title bar keeps the chooser and opens it.
    m[QStringLiteral("skin chooser")] = [](Made &made) {
        made.hold(new ScratchFolder);
        auto *title = made.hold(new TitleWidget);
        title->onSlotClickedChangeSkins();
        made.window = title->findChild<SkinChooseWidget *>();
    };
    m[QStringLiteral("custom split editor")] = [](Made &made) {
        made.window = made.hold(new CustomSplitWidget(nullptr));
    };
    // The decoder table's opener fixes its size.
    m[QStringLiteral("decoder node dialog")] = [](Made &made) {
        auto *w = made.hold(new NVDConfigWidget);
        w->setWindowModality(Qt::ApplicationModal);
        w->setFixedSize(700, 480);
        made.window = w;
    };
    m[QStringLiteral("video dialog")] = [](Made &made) {
        made.window = made.hold(new VideoDisplayWidget(nullptr, new FakeLocalFilePort));
    };
    m[QStringLiteral("kept clips")] = [](Made &made) {
        made.window = made.hold(new VideoKeepToWidget(nullptr, new FakeLocalFilePort));
    };
    m[QStringLiteral("task copy dialog")] = [](Made &made) { made.window = made.hold(new TvWallTaskCopyWidget); };
    m[QStringLiteral("plan time editor")] = [](Made &made) { made.window = made.hold(new SelectTimeWidget); };
    // The stored-alarm list opens it over itself with the event.
    m[QStringLiteral("event handling pop-up")] = [](Made &made) {
        auto *port = made.hold(new FakeAlarmVideoPort);
        auto *list = made.hold(new QWidget);
        auto *w = new DealwithTabWidget(list, port);
        EventDBInfo event;
        w->setEvent(&event);
        made.window = w;
    };
    m[QStringLiteral("person editor")] = [](Made &made) { made.window = made.hold(new GuestEditWindow(nullptr)); };
    m[QStringLiteral("map editor")] = [](Made &made) { made.window = made.hold(new EMapEditWidget); };
    m[QStringLiteral("sub-station user editor")] = [](Made &made) {
        auto *f = made.hold(new SlaveFixture);
        made.window = made.hold(new SlaveSetAddUserWidget(&f->manager, SlaveUserDBInfo()));
    };
    // The set-up page keeps the dialog and opens it as a window of its own.
    m[QStringLiteral("configuration archive dialog")] = [](Made &made) {
        made.hold(new ScratchFolder);
        auto *page = made.hold(new SystemSetupTabWidget({QStringLiteral("English")}));
        emit page->tabs()->signalExportConfig();
        made.window = page->archiveDialog();
    };
    // The user and role tables keep their editors and open them.
    const auto accounts = [](Made &made) {
        auto *fx = made.hold(new AccountFixture);
        return made.hold(new UserManagerTabWidget(
            nullptr, [](QWidget *parent) { return new QWidget(parent); },
            std::shared_ptr<AccountStore>(&fx->store, [](AccountStore *) {}),
            std::shared_ptr<AccountSession>(&fx->session, [](AccountSession *) {})));
    };
    m[QStringLiteral("user editor")] = [accounts](Made &made) {
        UserManagerWidget *users = accounts(made)->userPage();
        users->onClickedAddUser();
        made.window = users->editor();
    };
    m[QStringLiteral("role editor")] = [accounts](Made &made) {
        RoleManagerWidget *roles = accounts(made)->rolePage();
        roles->onClickedAddRole();
        made.window = roles->editor();
    };
    m[QStringLiteral("first run")] = [](Made &made) {
        made.hold(new ScratchFolder);
        made.window = made.hold(new FirstRun);
    };
    // The encoder table opens it to add an encoder.
    m[QStringLiteral("device add dialog")] = [](Made &made) {
        made.hold(new ScratchFolder);
        auto *w = made.hold(new AddDevicePage);
        w->setDeviceType(1);
        w->setEditMode(1, 0);
        made.window = w;
    };
    m[QStringLiteral("group dialog")] = [](Made &made) { made.window = made.hold(new GroupSetWidget); };
    m[QStringLiteral("subscription dialog")] = [](Made &made) {
        auto *folder = made.hold(new ScratchFolder);
        auto *store = made.hold(new AlarmSubscribeManage(folder->dir.filePath(QStringLiteral("db_subscribe.db"))));
        made.window = made.hold(new AlarmSubscribeSet(store, true));
    };
    // An event plan's push table opens them for a channel, over the plan store.
    const auto pushTarget = [](Made &made, auto *dialog) {
        dialog->setChannel(ChannelKey::MakeChannelKey(1, 1, 1));
        made.window = made.hold(dialog);
    };
    const auto plans = [](Made &made) {
        auto *folder = made.hold(new ScratchFolder);
        return made.hold(
            new EventPlanManage(folder->dir.filePath(QStringLiteral("db_eventplan.db")), EventPlanLinks()));
    };
    m[QStringLiteral("sub-station push dialog")] = [plans, pushTarget](Made &made) {
        pushTarget(made, new SlaveSelectWidget(plans(made), PushTargetSources()));
    };
    m[QStringLiteral("TV-wall push dialog")] = [plans, pushTarget](Made &made) {
        pushTarget(made, new TvWallSelectWidget(plans(made), PushTargetSources()));
    };
    m[QStringLiteral("sub-station wizard")] = [](Made &made) {
        auto *f = made.hold(new SlaveFixture);
        made.window = made.hold(new SlaveSet(&f->manager));
    };
    return m;
}

} // namespace

Q_DECLARE_METATYPE(FrameDepth)

class tst_ShadowFrames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        initResources();
        QVERIFY(ApplicationLook::apply());
    }

    // Where a compositing manager blends (the frames' home); the opaque
    // stand-in without one is the looks test's business.
    void framesAreCutFromTheirPicture_data()
    {
        // The row's name is the window's (see makers()).
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QMargins>("borders");
        // What the window's look draws across its frame on purpose.
        QTest::addColumn<QRect>("paintedOver");
        // The whole border where the body keeps off it, else its outer ring.
        QTest::addColumn<FrameDepth>("depth");
        const FrameDepth ring = FrameDepth::OuterRing;

        QTest::newRow("dialog base") << kDialogPicture << kAllRound << QRect() << ring;
        // The strip right of the tabs runs out to the widget's right edge.
        QTest::newRow("framed tab widget") << kDialogPicture << kAllRound << QRect(200, 4, 200, 31) << ring;
        QTest::newRow("lock screen form") << kShadow << kThinTop << QRect() << ring;
        QTest::newRow("skin chooser") << kShadow << kThinTop << QRect() << ring;
        QTest::newRow("custom split editor") << kShadow << kAllRound << QRect() << ring;
        QTest::newRow("decoder node dialog") << kShadow << kAllRound << QRect() << ring;
        // The title line runs out to the right edge.
        QTest::newRow("video dialog") << kShadow << kThinTop << QRect(5, 35, 635, 1) << ring;
        QTest::newRow("kept clips") << kShadow << kAllRound << QRect() << ring;
        QTest::newRow("task copy dialog") << kShadow << kThinTop << QRect() << ring;
        QTest::newRow("plan time editor") << kShadow << kThinTop << QRect() << ring;
        QTest::newRow("event handling pop-up") << kShadow << kThinTop << QRect() << ring;
        QTest::newRow("person editor") << kShadow << kThinTop << QRect() << ring;
        QTest::newRow("map editor") << kDialogPicture << kAllRound << QRect() << ring;
        QTest::newRow("sub-station user editor") << kDialogPicture << kAllRound << QRect() << FrameDepth::Whole;
        QTest::newRow("configuration archive dialog") << kShadow << kThinTop << QRect() << ring;
        QTest::newRow("user editor") << kShadow << kThinTop << QRect() << ring;
        QTest::newRow("role editor") << kShadow << kThinTop << QRect() << ring;
        // The other dialogs on the dialog base.
        QTest::newRow("first run") << kDialogPicture << kAllRound << QRect() << ring;
        QTest::newRow("device add dialog") << kDialogPicture << kAllRound << QRect() << ring;
        QTest::newRow("group dialog") << kDialogPicture << kAllRound << QRect() << ring;
        QTest::newRow("subscription dialog") << kDialogPicture << kAllRound << QRect() << ring;
        QTest::newRow("sub-station push dialog") << kDialogPicture << kAllRound << QRect() << ring;
        QTest::newRow("TV-wall push dialog") << kDialogPicture << kAllRound << QRect() << ring;
        QTest::newRow("sub-station wizard") << kDialogPicture << kAllRound << QRect() << ring;
    }

    void framesAreCutFromTheirPicture()
    {
        const QString window = QString::fromLatin1(QTest::currentDataTag());
        QFETCH(QString, picture);
        QFETCH(QMargins, borders);
        QFETCH(QRect, paintedOver);
        QFETCH(FrameDepth, depth);
        const Maker make = makers().value(window);
        QVERIFY2(make, qPrintable(QStringLiteral("no way to make the %1").arg(window)));
        // The windows decide when they are made whether they are see-through.
        WindowTranslucency::setOverride(1);
        Made made;
        make(made);
        WindowTranslucency::setOverride(-1);
        QVERIFY(made.window);
        const QString wrong = shadowFrameMismatch(made.window, picture, borders, paintedOver, depth);
        made.window->hide();
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 %2x%3: %4")
                                                 .arg(window)
                                                 .arg(made.window->width())
                                                 .arg(made.window->height())
                                                 .arg(wrong)));
    }
};

QTEST_MAIN(tst_ShadowFrames)
#include "tst_ShadowFrames.moc"

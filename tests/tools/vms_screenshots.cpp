// Walks the landed pages of the client over the simulated back end and
// writes a picture of each, in every built-in skin, for a reviewer to look
// at without clicking:
//
//   vms_screenshots <output folder> [en|zh_CN] [--size WxH|max] [--layout 0|1|2]
//
// It builds the real windows of the program (login, main window, pages, lock
// screen) in a fresh data folder with a small simulated site, plays a channel
// in the windows of every monitor page and saves <skin>/<page>.png under the
// output folder. Under xcb (a real or virtual X screen) the pictures are
// taken from the screen, so natively drawn video shows too.
//
// The main window is shot at 1220 x 768, the size the client opens at in its
// visitor-desk and face-verification layouts, unless --size gives another
// ("max" maximises it as its title bar's button does). --layout sets
// system/syslayout (the home page's business buttons); the shipped 0 when
// absent. Beside the pictures, <skin>/texts.txt lists the texts of each page
// wider than their widget and the boxes and texts a panel cuts off. Each
// skin is saved as the chosen one before its pictures, as the skin chooser
// saves it; the run fails when a skin was switched away from while shot.
#include "ApplicationLook.h"
#include "CCommon.h"
#include "ChannelKey.h"
#include "ClippedTexts.h"
#include "UserAddWidget.h"
#include "UserManagerWidget.h"
#include "CDevManager.h"
#include "DataFolder.h"
#include "LanguageManage.h"
#include "DeviceManage.h"
#include "DeviceManageLeftWidget.h"
#include "DragText.h"
#include "FaceCompareDataManager.h"
#include "LoginWindow.h"
#include "MainWindow.h"
#include "MonitorWidget.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "PageSwitcher.h"
#include "PlanConfigCtrlBar.h"
#include "PlanConfigWidget.h"
#include "PlanViewCardWidget.h"
#include "PlanViewSetRight.h"
#include "PlanViewSetWidget.h"
#include "PlaybackSearchSupport.h"
#include "PlaybackWidget.h"
#include "DeviceVideoWidget.h"
#include "EMapMainWidget.h"
#include "SqlEMapDatabase.h"
#include "VideoDownloadWidget.h"
#include "PushButton.h"
#include "QueryRecordWidget.h"
#include "RealMonitorWidget.h"
#include "RealCtrlBar.h"
#include "RealTimeMonitor.h"
#include "ResourceManege.h"
#include "SimEncoderRecord.h"
#include "SingleScreen.h"
#include "SkinLibrary.h"
#include "SlaveManage.h"
#include "GuestEditWindow.h"
#include "GuestInfoWindow.h"
#include "OrgTree.h"
#include "PersonDBInfo.h"
#include "ProFileWidget.h"
#include "SqlVisitorDatabase.h"
#include "SlaveSet.h"
#include "SlaveTable.h"
#include "SlaveUi.h"
#include "SystemSetupTabWidget.h"
#include "ExportConfigWidget.h"
#include "ConfigKinds.h"
#include "SqlLogDatabase.h"
#include "SqlVerifyServDatabase.h"
#include "TabWidget.h"
#include "Theme.h"
#include "TitleTabButton.h"
#include "TitleWidget.h"
#include "TreeNodeData.h"
#include "TvWallPanelPage.h"
#include "CTvWallCardList.h"
#include "SplitViewWidget.h"
#include "TvWallCfg.h"
#include "TvWallWizard.h"
#include "UserPasswordHash.h"
#include "Utf8Text.h"
#include "VerifyRealtimeWidget.h"
#include "MatchResultWidget.h"
#include "VisitorCaptureWidget.h"
#include "VisitorLogingQueryWidget.h"
#include "VisitorRegisterListWidget.h"
#include "VisitorRegisterWidget.h"
#include "VisitorSystemWidget.h"
#include "NewRealtimeVerifyWidgetEx.h"
#include "VmsResources.h"
#include "ZMessageBox.h"
#include "ZTabTitle.h"
#include "lockscreen.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <memory>

namespace {

using P = PageStateModel;

// Lets the event loop run for a while (timers, answers of the back end, frames).
void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

bool writeFile(const QString &path, const QByteArray &text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

// How the main window is shown: at a size, or maximised.
struct WindowSize
{
    QSize size{1220, 768};
    bool maximised = false;
};

bool parseSize(const QString &text, WindowSize *shown)
{
    if (text == QLatin1String("max")) {
        shown->maximised = true;
        return true;
    }
    const QStringList sides = text.split(QLatin1Char('x'));
    bool wide = false;
    bool high = false;
    const QSize size(sides.value(0).toInt(&wide), sides.value(1).toInt(&high));
    if (sides.size() != 2 || !wide || !high || size.width() < 352 || size.height() < 288)
        return false;
    shown->size = size;
    return true;
}

// Boxes and texts a panel cuts off: a field, or a label or button with a
// text, of which less is shown than its width or height (contents scrolled
// in a view are not counted).
QStringList cutByTheirPanel(QWidget *window)
{
    QStringList found;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!RenderedContrast::isOnScreen(w) || w->isWindow())
            continue;
        bool scrolled = false;
        for (QWidget *p = w->parentWidget(); p && p != window && !scrolled; p = p->parentWidget())
            scrolled = qobject_cast<QAbstractScrollArea *>(p->parentWidget())
                       && p == static_cast<QAbstractScrollArea *>(p->parentWidget())->viewport();
        const bool field = qobject_cast<QTextEdit *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)
                           || qobject_cast<QAbstractSpinBox *>(w);
        const bool text = !RenderedContrast::shownText(w).trimmed().isEmpty()
                          && (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w));
        if (scrolled || !(field || text) || qobject_cast<QAbstractSpinBox *>(w->parentWidget())
            || qobject_cast<QComboBox *>(w->parentWidget()))
            continue;
        // What of it the widgets holding it show.
        QRect shown = w->rect();
        for (QWidget *p = w->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget())
            shown &= QRect(w->mapFrom(p, QPoint(0, 0)), p->size());
        if (shown.width() < w->width() - 1 || shown.height() < w->height() - 1)
            found << QStringLiteral("%1: %2 x %3 of %4 x %5 shown")
                         .arg(ClippedTexts::describe(w, RenderedContrast::shownText(w)))
                         .arg(shown.width()).arg(shown.height()).arg(w->width()).arg(w->height());
    }
    return found;
}

// The window as the screen shows it under xcb, as Qt draws it elsewhere.
bool save(QWidget *window, const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    window->raise();
    window->activateWindow();
    settle(400);
    QPixmap picture;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        const QRect r = window->frameGeometry();
        picture = window->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
    } else {
        picture = window->grab();
    }
    if (!picture.save(path)) {
        std::fprintf(stderr, "vms_screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    const QStringList cut = ClippedTexts::clipped(window) + cutByTheirPanel(window);
    QFile texts(QFileInfo(path).absolutePath() + QStringLiteral("/texts.txt"));
    if (!cut.isEmpty() && texts.open(QIODevice::Append | QIODevice::Text))
        texts.write((QFileInfo(path).completeBaseName() + QStringLiteral(":\n  ") + cut.join(QStringLiteral("\n  "))
                     + QLatin1Char('\n')).toUtf8());
    return true;
}

// Chooses built-in skin n (1 to 4) as the operator does in the skin chooser:
// saved as the choice, then shown, so that a chooser built later (it
// previews the saved choice when it is built) keeps it.
void chooseSkin(int n, QWidget *window)
{
    const QString path = SkinLibrary::builtInSkins().value(n - 1);
    if (!SkinLibrary().saveSkin(path))
        std::fprintf(stderr, "vms_screenshots: cannot save the skin %s\n", qPrintable(path));
    Theme::instance()->setSkin(path);
    window->update();
}

// False, with a line on the error output, when something switched away from
// skin n while its pictures were taken.
bool stillInSkin(int n)
{
    const Theme *theme = Theme::instance();
    const bool in = n == 1 ? theme->isDefaultSkin()
                           : !theme->isDefaultSkin()
                                 && SkinLibrary::samePath(theme->skinPath(), SkinLibrary::builtInSkins().value(n - 1));
    if (!in)
        std::fprintf(stderr, "vms_screenshots: the skin changed while skin %d was shot\n", n);
    return in;
}

// The last message the program showed, as the answer hook heard it.
struct Message
{
    QString text;
    int buttons = 0;
    QString title;
};

Message &lastMessage()
{
    static Message message;
    return message;
}

void playChannel(RealMonitorWidget *page, int index, int device, int channel)
{
    auto *panel = static_cast<RealTimeMonitor *>(page->body()->panel());
    SingleScreen *w = panel->windowAt(index);
    if (!w)
        return;
    TreeNodeData node;
    node.nodeType = TreeNodeData::VideoChannel;
    node.deviceId = device;
    node.channel = channel;
    panel->dropTextAt(QString::fromLatin1(DragText::format(node)), w->mapToGlobal(w->rect().center()));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStringList plain;
    WindowSize shown;
    int layout = 0;
    bool understood = true;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--size"))
            understood = parseSize(args.value(++i), &shown) && understood;
        else if (args[i] == QLatin1String("--layout"))
            layout = args.value(++i).toInt(&understood);
        else
            plain << args[i];
    }
    if (!understood || plain.isEmpty() || plain.size() > 2) {
        std::fprintf(stderr, "usage: vms_screenshots <output folder> [en|zh_CN] [--size WxH|max] [--layout 0|1|2]\n");
        return 2;
    }
    const QString out = QDir(plain[0]).absolutePath();
    const QString language = plain.value(1, QStringLiteral("en"));
    const QString binDir = QCoreApplication::applicationDirPath();

    // A fresh data folder seeded with the shipped defaults (branding, settings).
    QTemporaryDir data;
    QString error;
    if (!data.isValid() || !DataFolder::seedDefaults(data.path(), &error) || !QDir::setCurrent(data.path())) {
        std::fprintf(stderr, "vms_screenshots: no data folder: %s\n", qPrintable(error));
        return 1;
    }
    // The simulated back end beside the program; a site of two encoders.
    qputenv("VMS_LOGICMDL_DIR", QFile::encodeName(binDir));
    writeFile(QStringLiteral("site.txt"),
              "device gate encoder ip=192.168.10.21 port=37777 password=pw1 channels=4 latency=20ms\n"
              "device yard encoder ip=192.168.10.22 port=37777 password=pw1 channels=4 latency=20ms\n"
              "face-server faces ip=192.168.10.60 port=8091 password=face123 latency=20ms\n"
              "face-library faces staff name=Staff\n"
              "face-library faces visitors name=Visitors\n"
              "face-channel faces GATE-1 ip=192.168.10.21 port=37777 channel=1\n"
              "substation north ip=192.168.20.5 port=37777 account=admin:northpw latency=20ms\n");
    {
        QSettings config(QStringLiteral("config.ini"), QSettings::IniFormat);
        config.setValue(QStringLiteral("sim/site"), QStringLiteral("site.txt"));
        config.setValue(QStringLiteral("system/syslayout"), layout);
        // The language as the basic setup page stores it: its line in "language.ini".
        config.setValue(QStringLiteral("system/syslang"), language == QLatin1String("zh_CN") ? 1 : 0);
    }
    // Every message is answered without consent: No where the box asks, OK where it tells.
    ZMessageBox::setAnswerHook([](const QString &text, int buttons, const QString &title, int) {
        std::fprintf(stderr, "vms_screenshots: message: %s\n", qPrintable(text));
        lastMessage() = {text, buttons, title};
        return int(buttons & ZMessageBox::No ? ZMessageBox::No : ZMessageBox::Ok);
    });

    initResources();
    ApplicationLook::apply();
    if (!QFile::exists(binDir + QStringLiteral("/language/vmsclient_") + language + QStringLiteral(".qm"))) {
        std::fprintf(stderr, "vms_screenshots: no translation %s\n", qPrintable(language));
        return 1;
    }
    // The language's files (the client's and Qt's own), read and installed as the client does.
    LanguageManage::instance()->loadLanguage();

    UserDBInfo admin;
    Utf8Text::copy(admin.name, QStringLiteral("admin"));
    Utf8Text::copy(admin.password, UserPasswordHash::make(QStringLiteral("Adm1n-pass"), 1000));
    admin.role = 1;
    admin.right = 0x3FFF;
    SqlLogDatabase::instance()->addUser(&admin);
    // The user-management page shows the administrator's role and an operator's.
    for (const auto &r : {std::make_pair("admin", 0x3FFF), std::make_pair("operator", 0x0003)}) {
        RoleDBInfo role;
        Utf8Text::copy(role.name, QByteArray(r.first));
        role.right = r.second;
        SqlLogDatabase::instance()->addRole(role);
    }
    UserDBInfo guard;
    Utf8Text::copy(guard.name, QStringLiteral("guard"));
    Utf8Text::copy(guard.password, UserPasswordHash::make(QStringLiteral("Gu4rd-pass"), 1000));
    Utf8Text::copy(guard.mark, QStringLiteral("gate"));
    guard.role = 2;
    guard.right = 0x0003;
    SqlLogDatabase::instance()->addUser(&guard);

    // A face server the resource window lists and binds cameras to.
    VerifyServerInfo faces;
    faces.name = QStringLiteral("Faces");
    faces.ip = QStringLiteral("192.168.10.60");
    faces.port = 8091;
    faces.user = QStringLiteral("admin");
    faces.password = QStringLiteral("face123");
    SqlVerifyServDatabase::instance()->addVerifyServer(faces);

    PageModules::registerAll(PageRegistry::instance());
    auto *window = new MainWindow;
    auto *login = new LoginWindow;
    login->show();
    settle(300);
    // Logged in: the dialog goes, as it does for the operator, and comes back
    // for its own picture (a window manager keeps it over the pages otherwise).
    login->hide();
    CCommon::instance()->SetCurrentUser(QStringLiteral("admin"), QString(), -1);

    window->showMainWidget();
    if (shown.maximised)
        window->maximizeWindow();
    else
        window->setGeometry(0, 0, shown.size.width(), shown.size.height());
    Theme::instance()->setMainWindow(window);
    // As the operator opens them: the resource page, then four monitor pages.
    window->showResourceManage();
    for (int n = 1; n <= 4; ++n)
        window->showReal();
    window->showUserManageDlg();

    CDevManager *devices = CDevManager::existingInstance();
    if (devices) {
        const struct { int id; const char *name; const char *ip; } site[] = {
            {1, "gate", "192.168.10.21"}, {2, "yard", "192.168.10.22"}};
        for (const auto &s : site) {
            DeviceDBInfo d = simEncoderRecord(s.id, QString::fromLatin1(s.name), QString::fromLatin1(s.ip), 4);
            d.myGroup = devices->newGroupId();
            devices->addDevice(d, true);
        }
        settle(1500);
    }
    FaceCompareDataManager::instance()->loginServer(faces.ip, faces.port, faces.user, faces.password);
    // One sub-station with a related channel and a user, logged in.
    SlaveManage *slaves = SlaveManage::instance();
    slaves->setEditMode(SlaveManage::AddMode);
    slaves->resetEdit();
    SlaveDBInfo north;
    north.ID = slaves->maxSlaveId() + 1;
    Utf8Text::copy(north.Name, QStringLiteral("North"));
    Utf8Text::copy(north.IP, QStringLiteral("192.168.20.5"));
    north.Port = 37777;
    Utf8Text::copy(north.UserName, QStringLiteral("admin"));
    Utf8Text::copy(north.PassWd, QStringLiteral("northpw"));
    Utf8Text::copy(north.Remark, QStringLiteral("harbour"));
    slaves->setEditSlave(north);
    slaves->setEditChannelKeys({ChannelKey::MakeChannelKey(1, 1, 1)});
    SlaveUserDBInfo watch;
    watch.ID = 10001;
    Utf8Text::copy(watch.Name, QStringLiteral("watch"));
    Utf8Text::copy(watch.PassWd, QStringLiteral("watchpw"));
    slaves->appendEditUser(watch);
    slaves->saveEdit();
    window->showSlaveSetup();
    slaves->onLoginTimer();
    settle(500);
    for (int n = 1; n <= 4; ++n) {
        auto *page = qobject_cast<RealMonitorWidget *>(window->page(P::monitorPage(n)));
        if (!page)
            continue;
        window->titleWidget()->tabButton(P::monitorPage(n))->click();
        settle(200);
        for (int i = 0; i < 4; ++i)
            playChannel(page, i + 1, 1 + (i + n) % 2, 1 + (i + n) % 4);
    }
    settle(1500);

    // The playback page with two channels' recordings of the last days on
    // its time line.
    window->showBasicSetupDlg();
    window->showVersionSetupDlg();
    window->showPlayback();
    if (auto *frame = qobject_cast<QueryRecordWidget *>(window->page(P::PlayBack))) {
        const QDate last = QDate::currentDate().addDays(-2);
        frame->page()->onSlotSearchRecord(channelDaysSearch(1, {1, 2}, last.addDays(-2), last).toVariant());
        settle(1500);
        // Two waiting downloads for the download window's pictures.
        if (auto *tab = dynamic_cast<DeviceVideoWidget *>(frame->page()->deviceTab())) {
            for (int channel : {1, 2}) {
                TaskDownInfo t;
                t.taskId = channel;
                t.devId = 1;
                t.channel = channel;
                t.start = QDateTime(last, QTime(10, 0));
                t.stop = QDateTime(last, QTime(10, 5));
                tab->newDownloadTask(t);
            }
        }
    }

    // The face-match page with a few captures and two comparisons of the
    // open slot, pictures drawn into the data folder.
    window->pageSwitcher()->openPage(P::VerifyRealtime);
    if (auto *faceMatch = qobject_cast<VerifyRealtimeWidget *>(window->page(P::VerifyRealtime))) {
        const QString folder = QDir::current().absoluteFilePath(QStringLiteral("faces"));
        QDir().mkpath(folder);
        for (int i = 0; i < 4; ++i) {
            QImage face(79, 91, QImage::Format_RGB32);
            face.fill(QColor::fromHsv(40 * i, 60, 220));
            face.save(QStringLiteral("%1/%2.jpg").arg(folder).arg(i));
        }
        for (int i = 0; i < 6; ++i) {
            VerifyAlarmInfo r;
            r.type = i % 3 == 2 ? AlarmType::FaceCompare : AlarmType::FaceCapture;
            r.deviceId = 1;
            r.channel = 1 + i % 2;
            r.time = QDateTime::currentDateTime();
            r.picturePath = QStringLiteral("%1/%2.jpg").arg(folder).arg(i % 4);
            if (r.type == AlarmType::FaceCompare) {
                for (int h = 0; h < (i == 2 ? 1 : 3); ++h) {
                    VerifyAlarmInfo::VerifyPersonInfo hit;
                    hit.rate = 96 - 11 * h - i;
                    hit.name = QStringLiteral("Person %1").arg(h + 1);
                    hit.address = QStringLiteral("%1 Harbour Road").arg(h + 1);
                    hit.picturePath = QStringLiteral("%1/%2.jpg").arg(folder).arg(3 - h);
                    r.hits << hit;
                }
            }
            faceMatch->content()->takeRecord(r);
        }
        settle(300);
    }

    // A floor plan with a hot zone and three cameras of the gate on it.
    if (auto *map = qobject_cast<EMapMainWidget *>(window->page(P::Emap))) {
        QImage plan(1600, 1000, QImage::Format_RGB32);
        plan.fill(QColor(236, 240, 232));
        {
            QPainter p(&plan);
            p.setPen(QPen(QColor(90, 90, 90), 8));
            p.drawRect(60, 60, 1480, 880);
            p.drawLine(700, 60, 700, 600);
            p.drawLine(60, 600, 1100, 600);
        }
        const QString planFile = QDir::current().absoluteFilePath(QStringLiteral("floor-plan.png"));
        plan.save(planFile);
        SqlEMapDatabase *maps = SqlEMapDatabase::instance();
        MapDBInfo floor;
        Utf8Text::copy(floor.name, QStringLiteral("Ground floor"));
        Utf8Text::copy(floor.url, planFile);
        floor.parent = 0;
        if (maps->addMap(floor)) {
            MapDBInfo office = floor;
            office.id = 0;
            Utf8Text::copy(office.name, QStringLiteral("Office"));
            office.parent = floor.id;
            office.posx = 1000;
            office.posy = 250;
            maps->addMap(office);
            for (int ch = 1; ch <= 3; ++ch) {
                MapDevDBInfo cam;
                Utf8Text::copy(cam.name, QStringLiteral("gate-%1").arg(ch));
                cam.devid = 1;
                cam.chanid = ch;
                cam.mapid = floor.id;
                cam.posx = 200 + 300 * ch;
                cam.posy = ch == 2 ? 700 : 300;
                cam.angle = 45 * (ch - 1);
                maps->addMapDevice(cam);
            }
        }
        map->resetMap();
    }

    const int faceServersTab = 100;  // the device tab, showing its face servers
    auto bringUp = [window](P::Page page, int tab) {
        if (page == P::PlayBack)
            window->showPlayback();  // opened as the home page's tile opens it
        if (page == P::EventCenter)
            window->showEventCenter();
        if (page == P::Profile)
            window->showProfileDlgSlot();
        if (page == P::Emap)
            window->showEmap();
        if (page == P::EventPro)
            window->showEventDeal();
        if (page == P::VerifySystem)
            window->onSlotShowSearchVerifyDialog();
        if (page == P::VistorSys) {
            window->showVistorDlgSlot();
            if (auto *desk = qobject_cast<VisitorSystemWidget *>(window->page(page))) {
                if (tab == 1)
                    desk->showRecordInOutPageSlot();
                else
                    desk->showRegisterInOutPageSlot();
            }
            tab = -1;
        }
        QWidget *w = window->page(page);
        if (auto *tab = window->titleWidget()->tabButton(page))
            tab->click();
        if (tab >= 0) {
            if (auto *resources = qobject_cast<ResourceManege *>(w)) {
                DeviceManageLeftWidget *menu = resources->deviceManage()->menu();
                // Clicked, so the menu marks the kind it shows.
                if (tab == faceServersTab)
                    menu->verifyServerButton()->click();
                else if (tab == 0)
                    menu->encoderButton()->click();
                resources->tabWidget()->setCurrentIndex(tab == faceServersTab ? 0 : tab);
                settle(300);
            }
            // Before the generic tab searches: the download window is a TabWidget of the page too.
            else if (auto *playback = qobject_cast<QueryRecordWidget *>(w))
                playback->page()->setCurrentTab(tab);   // the device and local record tabs
            else if (auto *monitor = qobject_cast<RealMonitorWidget *>(w))
                monitor->body()->findChild<TabWidget *>()->setCurrentIndex(tab);
            else if (auto *strip = w->findChild<ZTabTitle *>())
                strip->tab(tab)->click();
            else if (auto *tabs = w->findChild<TabWidget *>())
                tabs->setCurrentIndex(tab);
            else if (auto *searchTabs = w->findChild<QTabWidget *>())
                searchTabs->setCurrentIndex(tab);
        }
    };
    const struct
    {
        const char *file;
        P::Page page;
        int tab;
    } pages[] = {{"home", P::Home, -1},       {"devices", P::ResManage, 0}, {"groups", P::ResManage, 1},
                 {"live-1", P::Real1, 0},     {"live-2", P::Real2, 0},      {"live-3", P::Real3, 0},
                 {"live-4", P::Real4, 0},     {"ptz", P::Real1, 1},         {"playback", P::PlayBack, 0},
                 {"playback-local", P::PlayBack, 1}, {"users", P::UserManage, 0}, {"roles", P::UserManage, 1},
                 {"face-servers", P::ResManage, faceServersTab},            {"face-compare", P::ResManage, 3},
                 {"sub-stations", P::SlaveManage, -1},      {"event-centre", P::EventCenter, -1},
                 {"face-match", P::VerifyRealtime, -1},     {"person-library-black", P::Profile, 1},
                 {"person-library", P::Profile, 0},
                 {"basic-setup", P::BasicManage, 0},        {"file-setup", P::BasicManage, 1},
                 {"version", P::VersionManage, -1},        {"map", P::Emap, -1},
                 {"face-search", P::VerifySystem, 0},       {"face-history", P::VerifySystem, 1},
                 {"visitor-desk", P::VistorSys, 0},         {"visit-log", P::VistorSys, 1},
                 {"event-processing", P::EventPro, -1},     {"tvwall-cards", P::ResManage, 2}};
    // A few organisations and guests in the person library.
    if (auto *profile = qobject_cast<ProFileWidget *>(window->page(P::Profile))) {
        SqlVisitorDatabase *persons = SqlVisitorDatabase::instance();
        persons->addOrg(QStringLiteral("Head office"), 1, 0);
        persons->addOrg(QStringLiteral("Sales"), 2, 1);
        persons->addOrg(QStringLiteral("Suppliers"), 3, 0);
        std::unique_ptr<PersonDBInfo> guest(new PersonDBInfo);
        const char *const names[] = {"Lin Wei", "Chen Jie", "Ann Lee", "Zhang Min"};
        for (int i = 0; i < 4; ++i) {
            guest->reset();
            guest->personId = i + 1;
            guest->org = 2;
            guest->sex = i % 2;
            guest->type = 1;
            Utf8Text::copy(guest->name, QByteArray(names[i]));
            Utf8Text::copy(guest->certificate, QByteArray("ID-10") + QByteArray::number(i));
            Utf8Text::copy(guest->company, QByteArray("ACME Trading"));
            persons->addPerson(*guest, 0);
        }
        profile->guestPage()->tree()->refresh();
        profile->guestPage()->tree()->expandAll();
        profile->guestPage()->onOrganisationPressed(profile->guestPage()->tree()->itemOfOrg(2));
    }
    // The visitor desk with a guest just matched, and a few visits in its log.
    if (auto *desk = qobject_cast<VisitorSystemWidget *>(window->page(P::VistorSys))) {
        const QString folder = QDir::current().filePath(QStringLiteral("desk"));
        QDir().mkpath(folder);
        QStringList shots;
        for (int i = 0; i < 3; ++i) {
            QImage shot(320, 240, QImage::Format_RGB32);
            shot.fill(QColor(90 + 40 * i, 110, 140));
            QPainter paint(&shot);
            paint.setBrush(QColor(230, 200, 170));
            paint.drawEllipse(QPoint(160, 120), 55, 70);
            paint.end();
            shots << QStringLiteral("%1/capture-%2.jpg").arg(folder).arg(i);
            shot.save(shots.last());
        }
        VisitorRegisterWidget *reg = desk->registerPage();
        for (int i = 0; i < 3; ++i)
            reg->captureList()->addCaptureFile(QStringLiteral("2025:03:05:14:0%1:09").arg(i + 5), shots[i]);
        reg->capturePanel()->setCaptureFile(shots.last());
        reg->capturePanel()->setCaptureInfo(QStringLiteral("2025:03:05:14:07:09"), VisitorRegisterWidget::tr("Go out"));
        std::unique_ptr<PersonDBInfo> guest(new PersonDBInfo);
        SqlVisitorDatabase::instance()->getPersonById(*guest, 3);
        reg->matchPanel()->setPerson(*guest);
        reg->matchPanel()->setSimilarityText(VisitorRegisterWidget::tr("similarity:%%1").arg(93));
        reg->matchPanel()->setRegisteredPicture(shots.first());
        reg->matchPanel()->setPassTip(VisitorRegisterWidget::tr("Audit through, please release!"));
        VisitorDBInfo visit;
        for (int i = 0; i < 4; ++i) {
            visit.personId = i + 1;
            Utf8Text::copy(visit.name, sizeof visit.name, QString::fromUtf8(i % 2 ? "Lin Wei" : "Ann Lee"));
            visit.passReason = 1;
            Utf8Text::copy(visit.visitTime, sizeof visit.visitTime,
                           SqlVisitorDatabase::visitTimeText(QDateTime::currentDateTime().addSecs(-600 * (i + 1))));
            SqlVisitorDatabase::instance()->addVisitor(visit);
        }
        desk->logPage()->onclickedSearchLoginInfo();
    }
    bool ok = true;
    for (int skin = 1; skin <= 4; ++skin) {
        chooseSkin(skin, window);
        const QString folder = QStringLiteral("%1/%2/skin-%3/").arg(out, language).arg(skin);
        QFile::remove(folder + QStringLiteral("texts.txt"));
        for (const auto &p : pages) {
            bringUp(p.page, p.tab);
            ok = save(window, folder + QLatin1String(p.file) + QStringLiteral(".png")) && ok;
        }
        // The user editor as "Modify" opens it on the operator's row.
        if (auto *users = window->page(P::UserManage)->findChild<UserManagerWidget *>()) {
            bringUp(P::UserManage, 0);
            users->modifySelectRow(1);
            ok = save(users->editor(), folder + QStringLiteral("user-edit.png")) && ok;
            users->editor()->onClickedCancel();
        }
        if (auto *stations = qobject_cast<SlaveUi *>(window->page(P::SlaveManage))) {
            stations->table()->startWizard(SlaveManage::ModifyMode, north.ID);
            if (SlaveSet *wizard = stations->table()->wizard()) {
                const char *const steps[] = {"sub-station-device", "sub-station-channels", "sub-station-users"};
                for (const char *step : steps) {
                    settle(100);
                    ok = save(wizard, folder + QLatin1String(step) + QStringLiteral(".png")) && ok;
                    if (wizard->step() < SlaveSet::UserStep)
                        wizard->onNextClicked();
                }
                wizard->close();
            }
        }
        // The configuration archive's export dialog, TV walls chosen.
        if (auto *setup = qobject_cast<SystemSetupTabWidget *>(window->page(P::BasicManage))) {
            bringUp(P::BasicManage, 0);
            emit setup->tabs()->signalExportConfig();
            ExportConfigWidget *dialog = setup->archiveDialog();
            dialog->choosePath(QStringLiteral("site-backup"));
            dialog->kindBox(ConfigKinds::TvWall)->click();
            settle(100);
            ok = save(dialog, folder + QStringLiteral("config-export.png")) && ok;
            dialog->close();
        }
        if (auto *frame = qobject_cast<QueryRecordWidget *>(window->page(P::PlayBack))) {
            if (auto *tab = dynamic_cast<DeviceVideoWidget *>(frame->page()->deviceTab())) {
                bringUp(P::PlayBack, 0);
                tab->downButton()->click();
                VideoDownloadWidget *downloads = tab->downloadWindow();
                for (int t : {0, 1}) {
                    downloads->setCurrentTab(t);
                    settle(100);
                    ok = save(downloads, folder + QLatin1String(t ? "downloads-finished" : "downloads")
                                             + QStringLiteral(".png")) && ok;
                }
                downloads->hide();
            }
        }
        if (auto *profile = qobject_cast<ProFileWidget *>(window->page(P::Profile))) {
            GuestEditWindow *editor = profile->guestPage()->addGuest();
            settle(100);
            ok = save(editor, folder + QStringLiteral("person-edit.png")) && ok;
            editor->closeEditor();
        }
        // The plan configuration's cards, and the view editor with four bound windows.
        if (auto *config = qobject_cast<PlanConfigWidget *>(window->page(P::ConfigSet))) {
            window->showPlanConfig();
            settle(200);
            ok = save(window, folder + QStringLiteral("plan-views.png")) && ok;
            emit config->cardPage()->addNewPlanView();
            for (int ch = 1; ch <= 4; ++ch) {
                TreeNodeData node;
                node.nodeType = TreeNodeData::VideoChannel;
                node.deviceId = 1;
                node.channel = ch;
                config->editor()->right()->treeDBClickSlot(node);
            }
            settle(800);
            ok = save(window, folder + QStringLiteral("view-editor.png")) && ok;
            config->editor()->right()->cancelButton()->click();
            // The "TvWall Task" tab: the weekly task plans of a wall's screens.
            config->ctrlBar()->tvwallTaskButton()->click();
            settle(200);
            ok = save(window, folder + QStringLiteral("tvwall-tasks.png")) && ok;
            // The "Event Plan" tab, its wizard as "New Plan" opens it, and
            // the "AlarmSubscribe" tab.
            config->ctrlBar()->planEventButton()->click();
            settle(200);
            ok = save(window, folder + QStringLiteral("event-plans.png")) && ok;
            config->ctrlBar()->newPlanButton()->click();
            settle(300);
            ok = save(window, folder + QStringLiteral("event-plan-wizard.png")) && ok;
            config->cancelNavigationSlot();
            config->ctrlBar()->alarmSubscribeButton()->click();
            settle(200);
            ok = save(window, folder + QStringLiteral("alarm-subscriptions.png")) && ok;
            config->ctrlBar()->planViewButton()->click();
        }
        // The TV Wall tab's wizard as its add card opens it; the tab shows
        // its cards again for the next skin.
        if (auto *cfg = window->page(P::ResManage)->findChild<TvWallCfg *>()) {
            bringUp(P::ResManage, 2);
            if (cfg->wizard())
                cfg->setCurrentWidget(cfg->wizard());
            else
                emit cfg->cardList()->addCard()->signalclicked();
            settle(200);
            ok = save(window, folder + QStringLiteral("tvwall-wizard.png")) && ok;
            cfg->setCurrentWidget(cfg->cardList());
        }
        // Monitor 1's "Video-wall" area: the TV-wall page with its bar.
        if (auto *monitor = qobject_cast<RealMonitorWidget *>(window->page(P::Real1))) {
            bringUp(P::Real1, 0);
            RealTimeMonitor *panel = monitor->body()->panel();
            QComboBox *area = panel->ctrlBar()->areaCombo();
            area->setCurrentIndex(1);
            emit area->activated(1);
            settle(300);
            ok = save(window, folder + QStringLiteral("tv-wall.png")) && ok;
            if (TvWallPanelPage *wall = panel->tvWallPanelPage())
                emit wall->signalBack();
            settle(100);
        }
        bringUp(P::Real1, 0);
        login->show();
        ok = save(login, folder + QStringLiteral("login.png")) && ok;
        login->hide();
        auto *lock = new lockscreen;
        lock->show();
        ok = save(lock, folder + QStringLiteral("lock.png")) && ok;
        delete lock;
        ok = stillInSkin(skin) && ok;
    }
    bool shootDialogs(MainWindow *window, const QString &out, const QString &language);
    ok = shootDialogs(window, out, language) && ok;
    delete login;
    delete window;
    return ok ? 0 : 1;
}

// The dialogs and the detached windows of the program, in every skin: a
// picture of each, and on the standard output a line "cut: <picture>: ..."
// for every text its widget cuts off, "crowded: ..." for every caption that
// runs into its field (see ClippedTexts.h).
#include "AccessRegisterWidget.h"
#include "AddCruisePointWidget.h"
#include "AddDevicePage.h"
#include "AddViewWidget.h"
#include "AlarmSubscribeManage.h"
#include "AlarmSubscribeSet.h"
#include "BusyWidget.h"
#include "ClippedTexts.h"
#include "CruiseRouteTable.h"
#include "CustomSplitWidget.h"
#include "DealwithTabWidget.h"
#include "DownloadProgressDialog.h"
#include "EMapEditWidget.h"
#include "EventPlanManage.h"
#include "FirstRun.h"
#include "GroupSetWidget.h"
#include "HCalendarWidget.h"
#include "ManageDeviceTable.h"
#include "ManagedDeviceModel.h"
#include "LinkageSetWidget.h"
#include "ModifyCruisePoint.h"
#include "NVDConfigWidget.h"
#include "NewVerifyServerWidget.h"
#include "Picwindow.h"
#include "PlanEventWidget.h"
#include "PlanNavigationWidget.h"
#include "PointPatroWidget.h"
#include "Popwindow.h"
#include "PushVideoWindow.h"
#include "RefuseAccessWidget.h"
#include "RemoteConfigDialog.h"
#include "RoleAddWidget.h"
#include "RoleManagerWidget.h"
#include "RotateWidget.h"
#include "SearchWaitBox.h"
#include "SelectTimeWidget.h"
#include "SkinChooseWidget.h"
#include "SlaveSelectWidget.h"
#include "SlaveSetAddUserWidget.h"
#include "TvWallSelectWidget.h"
#include "TvWallTaskCopyWidget.h"
#include "UserManagerTabWidget.h"
#include "VerificationTabDialog.h"
#include "VerifySearchDetailWidget.h"
#include "VideoKeepToWidget.h"

namespace {

// Shows the dialog, takes its picture and names the texts it cuts off.
bool shootDialog(QWidget *dialog, const QString &path)
{
    if (!dialog)
        return true;
    if (!dialog->isVisible())
        dialog->show();
    const bool saved = save(dialog, path);
    for (const QString &cut : ClippedTexts::clipped(dialog))
        std::printf("cut: %s: %s\n", qPrintable(QFileInfo(path).fileName()), qPrintable(cut));
    for (const QString &crowded : ClippedTexts::crowded(dialog))
        std::printf("crowded: %s: %s\n", qPrintable(QFileInfo(path).fileName()), qPrintable(crowded));
    return saved;
}

// A dialog built for its picture alone, shot and thrown away.
template <typename Dialog>
bool shootOwned(std::unique_ptr<Dialog> dialog, const QString &path)
{
    const bool saved = shootDialog(dialog.get(), path);
    dialog->hide();
    return saved;
}

} // namespace

bool shootDialogs(MainWindow *window, const QString &out, const QString &language)
{
    using P = PageStateModel;
    bool ok = true;
    for (int skin = 1; skin <= 4; ++skin) {
        chooseSkin(skin, window);
        const QString folder = QStringLiteral("%1/%2/skin-%3/dialogs/").arg(out, language).arg(skin);
        auto path = [&folder](const char *name) { return folder + QLatin1String(name) + QStringLiteral(".png"); };

        ok = shootOwned(std::make_unique<FirstRun>(), path("first-run")) && ok;
        // The question the devices page asks before it deletes the ticked
        // encoders, in its own words (the answer hook declines it).
        for (ManageDeviceTable *table : window->page(P::ResManage)->findChildren<ManageDeviceTable *>()) {
            if (table->deviceType() != 1)
                continue;
            lastMessage() = {};
            table->devices()->setAllTicks(Qt::Checked);
            table->deleteSelected();
            const Message asked = lastMessage();
            if (asked.text.isEmpty()) {
                std::fprintf(stderr, "vms_screenshots: the devices page asked nothing\n");
                ok = false;
                break;
            }
            auto box = std::make_unique<ZMessageBox>();
            box->setup(asked.text, asked.buttons, asked.title, 0);
            ok = shootOwned(std::move(box), path("message-box")) && ok;
            break;
        }
        {
            for (int type : {1, 2}) {
                auto add = std::make_unique<AddDevicePage>();
                add->setDeviceType(type);
                add->setEditMode(1, 0);
                ok = shootOwned(std::move(add), path(type == 1 ? "device-add" : "device-add-2")) && ok;
            }
            auto modify = std::make_unique<AddDevicePage>();
            modify->setDeviceType(1);
            modify->setEditMode(2, 1);
            ok = shootOwned(std::move(modify), path("device-modify")) && ok;
        }
        {
            auto config = std::make_unique<RemoteConfigDialog>();
            config->setDevice(QStringLiteral("192.168.10.21"), 37777, QStringLiteral("admin"));
            ok = shootOwned(std::move(config), path("device-remote-config")) && ok;
        }
        {
            auto group = std::make_unique<GroupSetWidget>();
            group->setGroup(1, 0);
            ok = shootOwned(std::move(group), path("group")) && ok;
        }
        ok = shootOwned(std::make_unique<CustomSplitWidget>(nullptr), path("custom-split")) && ok;
        {
            auto cruise = std::make_unique<PointPatroWidget>();
            cruise->setChannel(1, 1, ChannelKey::MakeChannelKey(1, 1, 1));
            cruise->routeTable()->addDialog()->setWindowModality(Qt::NonModal);
            ok = shootDialog(cruise->routeTable()->addDialog(), path("cruise-add-point")) && ok;
            cruise->routeTable()->addDialog()->hide();
            cruise->pointDialog()->setPoint(1, QStringLiteral("Gate"), 10);
            ok = shootDialog(cruise->pointDialog(), path("cruise-modify-point")) && ok;
            cruise->pointDialog()->hide();
        }
        {
            // At the size the device table opens it with.
            auto nodes = std::make_unique<NVDConfigWidget>();
            nodes->setFixedSize(700, 480);
            ok = shootOwned(std::move(nodes), path("decoder-nodes")) && ok;
        }
        ok = shootOwned(std::make_unique<TvWallTaskCopyWidget>(), path("task-copy")) && ok;
        {
            auto subscribe = std::make_unique<AlarmSubscribeSet>(AlarmSubscribeManage::instance(), true);
            TreeNodeData node;
            node.nodeType = TreeNodeData::VideoChannel;
            node.deviceId = 1;
            node.channel = 1;
            subscribe->setChannel(0, node);
            ok = shootOwned(std::move(subscribe), path("subscription")) && ok;
        }
        ok = shootOwned(std::make_unique<TvWallSelectWidget>(EventPlanManage::instance()), path("push-tvwall")) && ok;
        ok = shootOwned(std::make_unique<SlaveSelectWidget>(EventPlanManage::instance()), path("push-substation")) && ok;
        {
            auto handling = std::make_unique<DealwithTabWidget>();
            handling->resize(900, 600);
            EventDBInfo event;
            handling->setEvent(&event);
            for (int tab : {DealwithTabWidget::HandleTab, DealwithTabWidget::MonitorTab, DealwithTabWidget::RecordTab}) {
                handling->tabs()->setCurrentIndex(tab);
                const QByteArray name = "handling-" + QByteArray::number(tab);
                ok = shootDialog(handling.get(), path(name.constData())) && ok;
            }
        }
        ok = shootOwned(std::make_unique<PushVideoWindow>(), path("push-video")) && ok;
        {
            auto server = std::make_unique<NewVerifyServerWidget>(nullptr, FaceCompareDataManager::instance());
            ok = shootDialog(server.get(), path("face-server")) && ok;
            // While the check turns: the wait box is a window of its own over the
            // dialog, given its size by the dialog (alone it has none to show).
            if (auto *wait = server->findChild<SearchWaitBox *>()) {
                wait->begin();
                ok = shootDialog(server.get(), path("face-server-waiting")) && ok;
                wait->end();
            }
            server->hide();
        }
        ok = shootOwned(std::make_unique<VerificationTabDialog>(), path("face-search-dialog")) && ok;
        ok = shootOwned(std::make_unique<VerifySearchDetailWidget>(), path("comparison-detail")) && ok;
        if (auto *profile = qobject_cast<ProFileWidget *>(window->page(P::Profile))) {
            for (bool black : {false, true}) {
                GuestEditWindow *editor = profile->guestPage()->addGuest();
                editor->setBlack(black);
                ok = shootDialog(editor, path(black ? "person-edit-black" : "person-edit")) && ok;
                editor->closeEditor();
            }
        }
        ok = shootOwned(std::make_unique<Picwindow>(), path("person-picture")) && ok;
        ok = shootOwned(std::make_unique<Popwindow>(), path("organisation-name")) && ok;
        ok = shootOwned(std::make_unique<AccessRegisterWidget>(), path("manual-pass")) && ok;
        ok = shootOwned(std::make_unique<RefuseAccessWidget>(), path("refusal")) && ok;
        ok = shootOwned(std::make_unique<EMapEditWidget>(), path("map-edit")) && ok;
        ok = shootOwned(std::make_unique<RotateWidget>(), path("map-rotate")) && ok;
        if (auto *accounts = window->page(P::UserManage)->findChild<UserManagerTabWidget *>()) {
            RoleManagerWidget *roles = accounts->rolePage();
            roles->onClickedAddRole();
            ok = shootDialog(roles->editor(), path("role-edit")) && ok;
            roles->editor()->hide();
        }
        if (auto *users = window->page(P::UserManage)->findChild<UserManagerWidget *>()) {
            users->onClickedAddUser();
            ok = shootDialog(users->editor(), path("user-add")) && ok;
            users->editor()->onClickedCancel();
        }
        ok = shootOwned(std::make_unique<SlaveSetAddUserWidget>(SlaveManage::instance(), SlaveUserDBInfo()),
                        path("sub-station-user")) && ok;
        {
            auto calendar = std::make_unique<HCalendarWidget>();
            calendar->setDateTime(QDateTime(QDate(2025, 3, 5), QTime(14, 7)));
            ok = shootOwned(std::move(calendar), path("calendar")) && ok;
        }
        ok = shootOwned(std::make_unique<VideoKeepToWidget>(), path("kept-clips")) && ok;
        ok = shootOwned(std::make_unique<SelectTimeWidget>(), path("select-time")) && ok;
        ok = shootOwned(std::make_unique<AddViewWidget>(), path("add-view")) && ok;
        ok = shootOwned(std::make_unique<DownloadProgressDialog>(), path("save-as-progress")) && ok;
        ok = shootOwned(std::make_unique<SkinChooseWidget>(), path("skin-choose")) && ok;

        // The pages that come out of the main window, at the size they come out at.
        const struct
        {
            const char *file;
            P::Page page;
        } detachable[] = {{"detached-event-centre", P::EventCenter}, {"detached-event-processing", P::EventPro},
                          {"detached-plan-config", P::ConfigSet},    {"detached-users", P::UserManage},
                          {"detached-sub-stations", P::SlaveManage}, {"detached-basic-setup", P::BasicManage},
                          {"detached-version", P::VersionManage},    {"detached-person-library", P::Profile},
                          {"detached-visitor-desk", P::VistorSys},   {"detached-face-match", P::VerifyRealtime},
                          {"detached-face-search", P::VerifySystem}, {"detached-monitor-2", P::Real2},
                          {"detached-playback", P::PlayBack},        {"detached-resources", P::ResManage}};
        for (const auto &d : detachable) {
            window->pageSwitcher()->openPage(d.page);
            settle(200);
            window->pageSwitcher()->dragOut(d.page);
            QWidget *page = window->page(d.page);
            if (page && page->isWindow())
                ok = shootDialog(page, path(d.file)) && ok;
            window->pageSwitcher()->returnPage(d.page);
            settle(100);
        }

        // The event-plan wizard's three steps and the TV-wall wizard, in the
        // main window at its default size and at 1024 x 768.
        for (const QSize size : {QSize(1220, 768), QSize(1024, 768)}) {
            window->showNormal();
            window->setGeometry(0, 0, size.width(), size.height());
            settle(200);
            const QByteArray at = QByteArray::number(size.width());
            if (auto *config = qobject_cast<PlanConfigWidget *>(window->page(P::ConfigSet))) {
                window->showPlanConfig();
                config->ctrlBar()->planEventButton()->click();
                config->ctrlBar()->newPlanButton()->click();
                settle(300);
                // The wizard "New Plan" opened: earlier ones stay, hidden.
                PlanNavigationWidget *wizard = nullptr;
                for (PlanNavigationWidget *w : config->findChildren<PlanNavigationWidget *>())
                    wizard = w->isVisible() ? w : wizard;
                if (wizard) {
                    // Each step's page as it shows, with its step current in the bar,
                    // whatever the earlier steps hold; the linkage step's three tabs.
                    const struct
                    {
                        void (PlanNavigationWidget::*turn)();
                        int tab;
                        const char *name;
                    } steps[] = {{&PlanNavigationWidget::turnEventSelectPageSlot, -1, "1"},
                                 {&PlanNavigationWidget::turnLinkageSetPageSlot, LinkageSetWidget::LinkPage, "2"},
                                 {&PlanNavigationWidget::turnLinkageSetPageSlot, LinkageSetWidget::SlavePage, "2-push"},
                                 {&PlanNavigationWidget::turnLinkageSetPageSlot, LinkageSetWidget::TvWallPage,
                                  "2-tvwall"},
                                 {&PlanNavigationWidget::turnEnableRatingPageSlot, -1, "3"}};
                    for (const auto &step : steps) {
                        (wizard->*step.turn)();
                        if (step.tab >= 0)
                            wizard->linkagePage()->switchPage(step.tab);
                        settle(200);
                        const QByteArray name = "event-plan-wizard-" + QByteArray(step.name) + "-" + at;
                        ok = shootDialog(window, path(name.constData())) && ok;
                    }
                }
                config->cancelNavigationSlot();
                config->ctrlBar()->planViewButton()->click();
            }
        }
        window->setGeometry(0, 0, 1280, 800);
        settle(200);
        ok = stillInSkin(skin) && ok;
    }
    return ok;
}

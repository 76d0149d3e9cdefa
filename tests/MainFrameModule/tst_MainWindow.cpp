/*
 * Checks the main window as a user meets it after login: page order, title bar tabs, file paths,
 * help and the fit on a small screen. Page modules and the message hook are set up once for the
 * run. Each test then gets a new window in its own temporary working directory, with a user set
 * before the window is shown. Requests are made by emitting the signals of the home page and the
 * title buttons; the results are read from the page stack, the tabs and the recorded message
 * texts.
 */
#include "HomeWidget.h"
#include "MainWindow.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "PageSwitcher.h"
#include "PlaceholderPage.h"
#include "QueryRecordWidget.h"
#include "TitleTabButton.h"
#include "TitleWidget.h"
#include "VmsResources.h"
#include "ZMessageBox.h"
#include "CCommon.h"
#include "GlobalDataCenter.h"
#include "PushButton.h"

#include <QDir>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

using P = PageStateModel;

// The main window built after login: its stack, its title bar and its pages.
class tst_MainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void buildsStackInOrder();
    void filePathsAreFilledAndCreated();
    void homeRequestsOpenPages();
    void escapeIsSwallowed();
    void helpSaysWhenNoViewerTakesTheManual_data();
    void helpSaysWhenNoViewerTakesTheManual();
    void titleButtonsOnASmallScreen_data();
    void titleButtonsOnASmallScreen();

private:
    QTemporaryDir *m_dir = nullptr;
    // The directory the run started in. cleanup() goes back to it before the temporary one is
    // deleted.
    QString m_oldCwd;
    MainWindow *m_window = nullptr;
    // Texts of the message boxes raised since init(), in order. The hook set in initTestCase()
    // fills it.
    QStringList m_messages;
};

void tst_MainWindow::initTestCase()
{
    initResources();
    // The registry is shared by the whole process, so this is done once, before the first window
    // is built.
    PageModules::registerAll(PageRegistry::instance());
    m_oldCwd = QDir::currentPath();
    // Answers message boxes at once with Ok and keeps their text. A real box would wait for a
    // click and hang the run.
    ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
        m_messages << text;
        return int(ZMessageBox::Ok);
    });
}

void tst_MainWindow::init()
{
    m_dir = new QTemporaryDir;
    // Comes before the window is built, so that relative names such as config.ini land in the
    // temporary directory.
    QDir::setCurrent(m_dir->path());
    m_messages.clear();
    m_window = new MainWindow;
    // -1 has every bit set, so no right is missing. homeRequestsOpenPages() later switches to 0 to
    // get a refusal.
    CCommon::instance()->SetCurrentUser(QStringLiteral("admin"), QString(), -1);
    m_window->showMainWidget();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void tst_MainWindow::cleanup()
{
    // The window goes first, while its working directory still exists. The process then leaves
    // that directory, because some systems refuse to remove the current one.
    delete m_window;
    m_window = nullptr;
    QDir::setCurrent(m_oldCwd);
    delete m_dir;
}

void tst_MainWindow::buildsStackInOrder()
{
    // The place in this list is the index in the stack: Home is 0, Real1 is 2 and Emap is 11. A
    // page added to the stack must be added here at the same place.
    const QList<P::Page> order{P::Home,      P::VerifySystem, P::Real1,     P::Real2,       P::Real3,
                               P::Real4,     P::PlayBack,     P::EventCenter, P::EventPro,  P::ConfigSet,
                               P::ResManage, P::Emap,         P::UserManage, P::BasicManage, P::VersionManage,
                               P::SlaveManage};
    QStackedWidget *stack = m_window->pageStack();
    QCOMPARE(stack->count(), order.size());
    for (int i = 0; i < order.size(); ++i)
        QCOMPARE(stack->widget(i), m_window->page(order.at(i)));
    QCOMPARE(stack->currentWidget(), m_window->page(P::Home));
    QVERIFY(m_window->titleWidget()->tabButton(P::Home)->isSelected());
    QVERIFY(m_window->pageSwitcher()->isConsistent());
    // Every page is the real one; a placeholder (a page module left out of
    // the build) says plainly that the feature is not there.
    QVERIFY(qobject_cast<QueryRecordWidget *>(m_window->page(P::PlayBack)));
    QVERIFY(!qobject_cast<PlaceholderPage *>(m_window->page(P::EventPro)));
    QVERIFY(!qobject_cast<PlaceholderPage *>(m_window->page(P::Emap)));
    // Built by hand to test the notice, since the pages checked above are not placeholders.
    PlaceholderPage stand(QStringLiteral("Emap"));
    QVERIFY(stand.noticeText().contains("not available"));
}

void tst_MainWindow::filePathsAreFilledAndCreated()
{
    QSettings settings(QStringLiteral("config.ini"), QSettings::IniFormat);
    const QString down = settings.value(QStringLiteral("FilePath/downfile")).toString();
    // currentPath() can be spelled differently from m_dir->path() when the temporary directory
    // lies behind a symbolic link, so the former is used.
    QCOMPARE(down, QDir::currentPath() + QStringLiteral("/download"));
    QVERIFY(QDir(down).exists());
}

void tst_MainWindow::homeRequestsOpenPages()
{
    auto *home = m_window->findChild<HomeWidget *>();
    QVERIFY(home);
    emit home->showRealMonitorDlg();
    QCOMPARE(m_window->pageStack()->currentWidget(), m_window->page(P::Real1));
    emit home->showRecordPlaybackDlg();
    QCOMPARE(m_window->pageStack()->currentWidget(), m_window->page(P::PlayBack));
    // The tab order is not the order of opening: Real1 was asked for first and stands last. Emap
    // has a tab although nothing here asked for it.
    QCOMPARE(m_window->titleWidget()->openTabs(), (QList<int>{P::Home, P::Emap, P::PlayBack, P::Real1}));
    // Dragging a tab out turns its page into a window of its own, and the stack falls back to
    // Home.
    emit m_window->titleWidget()->tabButton(P::PlayBack)->dragOut();
    QVERIFY(m_window->page(P::PlayBack)->isWindow());
    QCOMPARE(m_window->pageStack()->currentWidget(), m_window->page(P::Home));
    QVERIFY(m_window->pageSwitcher()->isConsistent());

    CCommon::instance()->SetCurrentUser(QStringLiteral("guest"), QString(), 0);
    emit home->showBasicSetupDlg();
    // The list holds just this text, so the requests made earlier as admin raised no message.
    QCOMPARE(m_messages, QStringList{"Has no enough right!"});
}

void tst_MainWindow::escapeIsSwallowed()
{
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent straight to the home page, so the result does not depend on which widget has the focus.
    QVERIFY(QCoreApplication::sendEvent(m_window->page(P::Home), &escape));
    QVERIFY(m_window->isVisible());
}

void tst_MainWindow::helpSaysWhenNoViewerTakesTheManual_data()
{
    QTest::addColumn<bool>("viewerTakesIt");
    QTest::newRow("a viewer shows it") << true;
    QTest::newRow("no viewer") << false;
}

void tst_MainWindow::helpSaysWhenNoViewerTakesTheManual()
{
    QFETCH(bool, viewerTakesIt);
    QList<QUrl> asked;
    // Takes the place of the system's viewer, so no program is started. The return value tells
    // help() whether the document was taken. The lambda refers to local variables, so help() must
    // be called before this test returns.
    m_window->setDocumentOpener([&](const QUrl &url) {
        asked << url;
        return viewerTakesIt;
    });
    m_window->help();
    const QString manual = MainWindow::manualPath(QCoreApplication::applicationDirPath(), 0);
    QVERIFY2(QFile::exists(manual), "the manual is built beside the program");
    QCOMPARE(asked, QList<QUrl>{QUrl::fromLocalFile(manual)});
    if (viewerTakesIt) {
        QVERIFY(m_messages.isEmpty());
        return;
    }
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.first().startsWith(QLatin1String("No program to show PDF files is installed.")));
    // The message shows the path in the system's own form, with backslashes on Windows.
    QVERIFY(m_messages.first().contains(QDir::toNativeSeparators(manual)));
}

void tst_MainWindow::titleButtonsOnASmallScreen_data()
{
    QTest::addColumn<int>("layout");
    QTest::newRow("layout 1 (1220 x 768)") << 1;
    QTest::newRow("layout 2 (1220 x 768)") << 2;
}

// At a layout of 1220 x 768 on a smaller screen (the offscreen one is 800 x
// 600) the window keeps to the screen's available area, so every button of
// its title bar can be reached.
void tst_MainWindow::titleButtonsOnASmallScreen()
{
    QFETCH(int, layout);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The test proves something only on a screen smaller than the layout. On a larger one it fails
    // here instead of passing without meaning.
    QVERIFY(area.width() < 1220 && area.height() < 768);
    // The window from init() was built without this layout, so it is replaced. No check that can
    // return may stand between this line and the new window, or cleanup() would delete the old one
    // a second time.
    delete m_window;
    GlobalDataCenter::instance()->openConfig()->setValue(QStringLiteral("system/syslayout"), layout);
    // Removes the setting on each way out, including a failed check, so that later tests do not
    // inherit the layout.
    const auto restore = qScopeGuard(
        [] { GlobalDataCenter::instance()->openConfig()->remove(QStringLiteral("system/syslayout")); });
    m_window = new MainWindow;
    m_window->showMainWidget();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    for (const char *name : {"skinButton", "userButton", "lockButton", "helpButton", "minButton", "maxButton",
                             "closeButton"}) {
        const PushButton *button = m_window->titleWidget()->systemButton(QLatin1String(name));
        QVERIFY(button);
        // The screen area is in global coordinates, so the button's corner has to be mapped to
        // them first.
        const QRect shown(button->mapToGlobal(QPoint(0, 0)), button->size());
        QVERIFY2(button->isVisible() && area.contains(shown),
                 qPrintable(QStringLiteral("%1 at %2, %3, %4 x %5").arg(QLatin1String(name))
                                .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
    }
    QVERIFY2(area.contains(m_window->frameGeometry()),
             qPrintable(QStringLiteral("the window at %1, %2, %3 x %4")
                            .arg(m_window->x()).arg(m_window->y()).arg(m_window->width()).arg(m_window->height())));
    // The minimum has to be smaller than the screen. One of 1220 x 768 would keep the window from
    // shrinking to fit.
    QCOMPARE(m_window->minimumSize(), QSize(352, 288));
}

QTEST_MAIN(tst_MainWindow)
#include "tst_MainWindow.moc"

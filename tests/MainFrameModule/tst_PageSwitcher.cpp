/*
 * Runs a PageSwitcher on a real window with a TitleWidget and a QStackedWidget, and checks that
 * the widgets end up where its model says. Requests come in as direct calls, as signals and clicks
 * of the title's tabs, and as clicks on the pages' own buttons. init() builds the whole set anew
 * for each test, with CountingPage objects in place of the working pages. Rights are taken from
 * m_rights, and the texts of message boxes are gathered in m_messages instead of being answered by
 * hand.
 */
#include "PageSwitcher.h"
#include "PlaceholderPage.h"
#include "TitleTabButton.h"
#include "TitleWidget.h"
#include "VmsResources.h"
#include "ZMessageBox.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <random>

using P = PageStateModel;

namespace {

// Counts the switcher's notices to a page, so a test can tell one switch from two that end on the
// same page. The overrides don't call the base class.
class CountingPage : public PlaceholderPage
{
public:
    using PlaceholderPage::PlaceholderPage;
    void pageShown() override { ++shown; }
    void pageClosing() override { ++closing; }
    int shown = 0;
    int closing = 0;
};

} // namespace

// The pages carried between the stack, the title bar and their own windows.
class tst_PageSwitcher : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openDragOutReturnClose();
    void detachedWindows();
    void ownCloseButtonOfDetachedPage();
    void rightsShowTheMessage();
    void monitorPagesAndSignals();
    void cancelBasicSettingsKeepsSubStation();
    void overflowChoiceSwitchesOnce();
    void randomWalkKeepsTabsAndStackInStep();

private:
    // The cast is unchecked and holds only for pages from Real1 on: init() registers plain
    // QWidgets for Home and Emap, which must be fetched through widget().
    CountingPage *page(P::Page p) const { return static_cast<CountingPage *>(m_switcher->widget(p)); }

    QTemporaryDir *m_dir = nullptr;
    QString m_oldCwd;
    // Parent of the title and the stack, so deleting it in cleanup() takes them along. The
    // pointers below dangle from then until the next init().
    QWidget *m_window = nullptr;
    TitleWidget *m_title = nullptr;
    QStackedWidget *m_stack = nullptr;
    PageSwitcher *m_switcher = nullptr;
    QStringList m_messages;
    // Rights handed to the switcher, -1 for all of them; a test may change it at any moment.
    int m_rights = -1;
};

void tst_PageSwitcher::initTestCase()
{
    initResources();
    // Kept before init() first moves to a temporary folder, since cleanup() returns here after
    // each test.
    m_oldCwd = QDir::currentPath();
    // Set once for all tests. It notes the text and answers Ok at once, so a refused request
    // doesn't leave the run at an open box.
    ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
        m_messages << text;
        return int(ZMessageBox::Ok);
    });
}

void tst_PageSwitcher::init()
{
    m_dir = new QTemporaryDir;
    // Relative paths used during a test now lead into a folder that belongs to this test alone.
    QDir::setCurrent(m_dir->path());
    m_messages.clear();
    m_rights = -1;
    m_window = new QWidget;
    m_window->resize(1220, 768);
    auto *layout = new QVBoxLayout(m_window);
    m_title = new TitleWidget(m_window);
    m_stack = new QStackedWidget(m_window);
    layout->addWidget(m_title);
    layout->addWidget(m_stack);
    m_switcher = new PageSwitcher(m_window, m_title, m_stack, m_window);
    // A function instead of a value: it reads m_rights when called, so a change in the middle of a
    // test takes effect without building a new switcher.
    m_switcher->setRightSource([this] { return m_rights; });
    m_switcher->setPage(P::Home, new QWidget(m_window));
    m_switcher->setPage(P::Emap, new QWidget(m_window));
    for (int p = P::Real1; p < P::PageCount; ++p) {
        auto *w = new CountingPage(P::key(P::Page(p)), m_window);
        m_switcher->setPage(P::Page(p), w, w);
    }
    // The pages go into the stack although none of them is open yet, and isConsistent() below
    // accepts this as a valid start.
    m_switcher->placeInStack(P::Home);
    for (int p = P::Real1; p < P::PageCount; ++p)
        m_switcher->placeInStack(P::Page(p));
    m_switcher->connectTitle();
    m_window->show();
    // isVisible() is false for every child of a hidden window. Without this wait, the checks that
    // a closed page is not visible could pass for the wrong reason.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_switcher->showHome();
    QVERIFY(m_switcher->isConsistent());
}

void tst_PageSwitcher::cleanup()
{
    // The window goes first, while its folder still exists. The working directory is then moved
    // out before the folder is deleted, as some systems won't remove a directory that is in use.
    delete m_window;
    m_window = nullptr;
    QDir::setCurrent(m_oldCwd);
    delete m_dir;
}

void tst_PageSwitcher::openDragOutReturnClose()
{
    QString why;
    m_switcher->openPage(P::PlayBack);
    QCOMPARE(m_stack->currentWidget(), m_switcher->widget(P::PlayBack));
    QCOMPARE(page(P::PlayBack)->shown, 1);
    QVERIFY2(m_switcher->isConsistent(&why), qPrintable(why));

    // Emits the tab's signal directly in place of a mouse drag; it reaches the switcher through
    // the connections made by connectTitle().
    emit m_title->tabButton(P::PlayBack)->dragOut();
    QVERIFY(page(P::PlayBack)->isDetached());
    QVERIFY(page(P::PlayBack)->isWindow());
    // An index of -1 means that the stack no longer holds the page.
    QCOMPARE(m_stack->indexOf(page(P::PlayBack)), -1);
    QCOMPARE(m_stack->currentWidget(), m_switcher->widget(P::Home));
    QVERIFY2(m_switcher->isConsistent(&why), qPrintable(why));

    // Opening it from home again leaves it in its window.
    m_switcher->openPage(P::PlayBack);
    QVERIFY(page(P::PlayBack)->isWindow());

    // Clicks the page's own button, so the way back runs from the page through the switcher to the
    // stack.
    page(P::PlayBack)->returnButton()->click();
    QVERIFY(!page(P::PlayBack)->isDetached());
    QVERIFY(!page(P::PlayBack)->isWindow());
    QCOMPARE(m_stack->currentWidget(), page(P::PlayBack));
    QVERIFY2(m_switcher->isConsistent(&why), qPrintable(why));

    page(P::PlayBack)->closeButton()->click();
    // One click must announce the closing exactly once.
    QCOMPARE(page(P::PlayBack)->closing, 1);
    QCOMPARE(m_stack->indexOf(page(P::PlayBack)), -1);
    QVERIFY(!page(P::PlayBack)->isVisible());
    QCOMPARE(m_title->openTabs(), (QList<int>{P::Home, P::Emap}));
    QVERIFY2(m_switcher->isConsistent(&why), qPrintable(why));
}

void tst_PageSwitcher::detachedWindows()
{
    m_switcher->openMonitor();
    m_switcher->openMonitor();
    m_switcher->openPage(P::Profile);
    m_switcher->openPage(P::VerifyRealtime);
    m_switcher->openPage(P::ConfigSet);
    // ConfigSet was opened last, so this page is not the one shown when it gets its size. The
    // model has no drag-out size for it, and the check below expects 640 x 480 to survive.
    page(P::VerifyRealtime)->resize(640, 480);
    for (P::Page p : {P::Real1, P::Real2, P::Profile, P::VerifyRealtime, P::ConfigSet})
        m_switcher->dragOut(p);
    // The first monitor page becomes a dialog that accepts drops, while the second becomes a plain
    // frameless window.
    QCOMPARE(page(P::Real1)->windowType(), Qt::Dialog);
    QVERIFY(page(P::Real1)->acceptDrops());
    QCOMPARE(page(P::Real2)->windowType(), Qt::Window);
    QVERIFY(page(P::Real2)->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(page(P::Real2)->size(), QSize(1024, 768));
    QCOMPARE(page(P::Profile)->size(), QSize(1220, 768));
    QCOMPARE(page(P::ConfigSet)->size(), QSize(1024, 670));
    QCOMPARE(page(P::VerifyRealtime)->size(), QSize(640, 480));
    QString why;
    QVERIFY2(m_switcher->isConsistent(&why), qPrintable(why));
}

void tst_PageSwitcher::ownCloseButtonOfDetachedPage()
{
    m_switcher->openPage(P::ResManage);
    m_switcher->dragOut(P::ResManage);
    page(P::ResManage)->closeButton()->click();
    QVERIFY(!page(P::ResManage)->isVisible());
    // The closed page must stop being a window of its own as well as hide; otherwise it couldn't
    // be embedded again below.
    QVERIFY(!page(P::ResManage)->isWindow());
    QVERIFY(!page(P::ResManage)->isDetached());
    QCOMPARE(m_stack->currentWidget(), m_switcher->widget(P::Home));
    QCOMPARE(m_switcher->model().state(P::ResManage), P::Closed);
    m_switcher->openPage(P::ResManage);
    QCOMPARE(m_stack->currentWidget(), page(P::ResManage));
    QString why;
    QVERIFY2(m_switcher->isConsistent(&why), qPrintable(why));
}

void tst_PageSwitcher::rightsShowTheMessage()
{
    m_rights = 0;
    m_switcher->openMonitor();
    m_switcher->openPage(P::BasicManage);
    m_switcher->openPage(P::SlaveManage);
    m_switcher->showEventLevel(2);
    // Four refused requests, four messages: each refusal speaks up once and none is swallowed.
    QCOMPARE(m_messages, (QStringList{"Has no enough right!", "Has no enough right!", "Has no enough right!", "Has no enough right!"}));
    QCOMPARE(m_title->openTabs(), (QList<int>{P::Home, P::Emap}));

    // Grants a single bit on the running switcher, enough for BasicManage but not for the map.
    m_rights = P::RightUserManage;
    m_switcher->openPage(P::BasicManage);
    QCOMPARE(m_stack->currentWidget(), page(P::BasicManage));

    m_messages.clear();
    m_switcher->showEmap();
    QCOMPARE(m_messages, QStringList{"No Right Emap!"});
    QCOMPARE(m_stack->currentWidget(), page(P::BasicManage));
    // The refused map leaves the page in view, but the selected tab goes to Home, just as in the
    // model.
    QVERIFY(m_title->tabButton(P::Home)->isSelected());
}

void tst_PageSwitcher::monitorPagesAndSignals()
{
    QSignalSpy shown(m_switcher, &PageSwitcher::monitorShown);
    QSignalSpy closed(m_switcher, &PageSwitcher::monitorClosed);
    for (int i = 0; i < 5; ++i)
        m_switcher->openMonitor();
    // The fifth request opens nothing new and still sends the signal, with 4 as the number of the
    // page brought forward.
    QCOMPARE(shown.count(), 5);
    QCOMPARE(shown.last().at(0).toInt(), 4);
    QCOMPARE(m_stack->currentWidget(), page(P::Real4));

    // A closed monitor page stays in the stack, hidden.
    m_title->tabButton(P::Real2)->closeButton()->click();
    // Keeps the event loop turning until the signal has come, so the close needn't finish within
    // the click.
    QTRY_COMPARE(closed.count(), 1);
    QCOMPARE(closed.last().at(0).toInt(), 2);
    QVERIFY(m_stack->indexOf(page(P::Real2)) >= 0);
    QVERIFY(!page(P::Real2)->isVisible());
    m_switcher->openMonitor();
    QCOMPARE(m_stack->currentWidget(), page(P::Real2));
    // A monitor page opened again sits at the end of the stack, so its index must not be stored
    // across a close.
    QCOMPARE(m_stack->indexOf(page(P::Real2)), m_stack->count() - 1);
    QString why;
    QVERIFY2(m_switcher->isConsistent(&why), qPrintable(why));
}

void tst_PageSwitcher::cancelBasicSettingsKeepsSubStation()
{
    m_switcher->openPage(P::SlaveManage);
    m_switcher->openPage(P::BasicManage);
    m_title->onBasicSettingsCancelled();
    QTRY_COMPARE(m_switcher->model().state(P::BasicManage), P::Closed);
    // Gives anything still queued the chance to run before the sub-station page is checked, so a
    // late second close would be noticed.
    QCoreApplication::processEvents();
    QCOMPARE(m_switcher->model().state(P::SlaveManage), P::Embedded);
    QCOMPARE(m_title->openTabs(), (QList<int>{P::Home, P::Emap, P::SlaveManage}));
    QString why;
    QVERIFY2(m_switcher->isConsistent(&why), qPrintable(why));
}

void tst_PageSwitcher::overflowChoiceSwitchesOnce()
{
    // Opens every page from the monitors to the last one, so that the strip runs out of room and
    // the overflow menu gets entries.
    for (int i = 0; i < 4; ++i)
        m_switcher->openMonitor();
    for (int p = P::EventCenter; p < P::PageCount; ++p)
        m_switcher->openPage(p);
    QVERIFY(!m_title->overflowMenu()->actions().isEmpty());
    // Relies on the last open tab and the last menu entry standing for the same page.
    const P::Page chosen = P::Page(m_title->openTabs().last());
    // The page was already shown when it was opened, so only the increase says anything about the
    // menu choice.
    const int before = page(chosen)->shown;
    m_title->overflowMenu()->actions().last()->trigger();
    QTRY_COMPARE(m_stack->currentWidget(), page(chosen));
    QCoreApplication::processEvents();
    QCOMPARE(page(chosen)->shown, before + 1);
    QString why;
    QVERIFY2(m_switcher->isConsistent(&why), qPrintable(why));
}

void tst_PageSwitcher::randomWalkKeepsTabsAndStackInStep()
{
    // One switcher lives through all 400 steps, so faults can build up over a long history. The
    // seed is fixed and the order of draws is page, rights, action; changing that gives another
    // walk.
    std::mt19937 rng(4105);
    for (int i = 0; i < 400; ++i) {
        const int p = P::Real1 + int(rng() % (P::PageCount - P::Real1));
        m_rights = (rng() % 5 == 0) ? 0 : -1;
        const int action = int(rng() % 8);
        switch (action) {
        case 0:
            m_switcher->openPage(p);
            break;
        case 1:
            m_switcher->openMonitor();
            break;
        case 2:
            m_switcher->dragOut(p);
            break;
        case 3:
            // The page's buttons are clicked whatever state it is in, so a closed or embedded page
            // gets return requests too.
            page(P::Page(p))->returnButton()->click();
            break;
        case 4:
            page(P::Page(p))->closeButton()->click();
            break;
        case 5:
            // Only a tab on the strip can be clicked.
            if (m_title->tabButton(P::Page(p))->isVisible())
                m_title->tabButton(P::Page(p))->click();
            break;
        case 6:
            m_switcher->showEventLevel(1);
            break;
        default:
            m_switcher->showHome();
            break;
        }
        QString why;
        // Names the step, action, page and rights, which is enough to find the failing request
        // again in the repeatable walk.
        QVERIFY2(m_switcher->isConsistent(&why), qPrintable(QString("step %1 (action %2 on %3, rights %4): %5")
                                          .arg(i).arg(action).arg(P::key(P::Page(p))).arg(m_rights).arg(why)));
    }
}

// Needs the full application object, since the tests create and show widgets.
QTEST_MAIN(tst_PageSwitcher)
#include "tst_PageSwitcher.moc"

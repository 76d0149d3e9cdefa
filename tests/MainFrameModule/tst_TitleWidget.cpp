/*
 * Drives a real, shown title bar with simulated clicks, key presses and direct slot calls, and
 * watches its signals, tab order and button states. Every test gets its bar from makeBar(), which
 * stores it in m_bar so that cleanup() can delete it even when a check has ended the test early.
 * Expected tab counts come from TitleTabLayout, fed with positions read from the live bar, so the
 * widget is checked against the layout arithmetic and not against fixed numbers.
 */
#include "PushButton.h"
#include "Theme.h"
#include "TitleTabButton.h"
#include "TitleWidget.h"
#include "VmsResources.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using P = PageStateModel;

class tst_TitleWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openAndRemove();
    void tabPressTurnsAndSelects();
    void closeButtonEmitsAfterRemoval();
    void cancelsCloseOnlyTheirOwnTab();
    void overflowAtSeveralWidths_data();
    void overflowAtSeveralWidths();
    void menuChoiceTurnsOnce();
    void maximiseButton();
    void releaseFarAwayDragsOut();
    void returnOnUserButtonDoesNotLogOut();

private:
    TitleWidget *makeBar(int width);
    QTemporaryDir *m_dir = nullptr;
    QString m_oldCwd;
    TitleWidget *m_bar = nullptr;
};

void tst_TitleWidget::initTestCase()
{
    initResources();
    m_oldCwd = QDir::currentPath();
}

// Qt Test calls init() and cleanup() around each test function and around each data row, so every
// width in the overflow table gets a fresh directory and a fresh bar.
void tst_TitleWidget::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    QDir::setCurrent(m_dir->path());
    // The theme is a shared singleton, so its skin is set here to give every test the same
    // starting point.
    Theme::instance()->setSkin(QString());
}

void tst_TitleWidget::cleanup()
{
    // The order matters: the bar goes while its directory still exists, and the process leaves the
    // directory before it is deleted, because some platforms refuse to remove a current directory.
    delete m_bar;
    m_bar = nullptr;
    QDir::setCurrent(m_oldCwd);
    delete m_dir;
    m_dir = nullptr;
}

// Returns null when the window is not exposed in time, so callers check the result with QVERIFY.
// That macro cannot be used in here, because on failure it returns without a value. Call it once
// per test: m_bar remembers only the latest bar.
TitleWidget *tst_TitleWidget::makeBar(int width)
{
    m_bar = new TitleWidget;
    m_bar->resize(width, m_bar->height());
    m_bar->show();
    if (!QTest::qWaitForWindowExposed(m_bar))
        return nullptr;
    return m_bar;
}

// Lists the pages from Real1 up to PageCount in enum order, which leaves out the fixed tabs Home
// and Emap. Tests rely on Real1 coming first: opened first, it is pushed to the end of the row by
// every later tab.
static QList<int> everyPage()
{
    QList<int> pages;
    for (int p = P::Real1; p < P::PageCount; ++p)
        pages << p;
    return pages;
}

void tst_TitleWidget::openAndRemove()
{
    TitleWidget *bar = makeBar(1900);
    QVERIFY(bar);
    QSignalSpy closed(bar, &TitleWidget::closeReal1);
    bar->openTab(P::PlayBack);
    bar->openTab(P::Real1);
    // The second opening brings PlayBack back in front of Real1 and selects it.
    bar->openTab(P::PlayBack);
    QCOMPARE(bar->openTabs(), (QList<int>{P::Home, P::Emap, P::PlayBack, P::Real1}));
    QVERIFY(bar->tabButton(P::PlayBack)->isSelected());
    QVERIFY(!bar->tabButton(P::Real1)->isSelected());
    QVERIFY(!bar->tabButton(P::Home)->isSelected());
    QVERIFY(bar->tabButton(P::Real1)->isVisible());

    bar->removeTab(P::Real1);
    QCOMPARE(bar->openTabs(), (QList<int>{P::Home, P::Emap, P::PlayBack}));
    QVERIFY(!bar->tabButton(P::Real1)->isVisible());
    // Removing a tab from code must stay silent; the close signal belongs to the user's own
    // closing of a tab.
    QCOMPARE(closed.count(), 0);

    bar->selectHomeTab();
    QVERIFY(bar->tabButton(P::Home)->isSelected());
    QVERIFY(!bar->tabButton(P::PlayBack)->isSelected());
    // Home and the map are never closable.
    QVERIFY(!bar->tabButton(P::Home)->hasCloseButton());
    QVERIFY(bar->tabButton(P::VerifySystem)->hasCloseButton());
}

void tst_TitleWidget::tabPressTurnsAndSelects()
{
    TitleWidget *bar = makeBar(1900);
    QVERIFY(bar);
    bar->openTab(P::EventPro);
    QSignalSpy home(bar, &TitleWidget::turnHome);
    QSignalSpy eventPro(bar, &TitleWidget::turnEventPro);
    QTest::mousePress(bar->tabButton(P::Home), Qt::LeftButton, {}, QPoint(20, 20));
    // The page turns on the press already, and the release that follows must not turn it again.
    QCOMPARE(home.count(), 1);
    QVERIFY(bar->tabButton(P::Home)->isSelected());
    QVERIFY(!bar->tabButton(P::EventPro)->isSelected());
    QTest::mouseRelease(bar->tabButton(P::Home), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(home.count(), 1);
    QTest::mouseClick(bar->tabButton(P::EventPro), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(eventPro.count(), 1);
    QVERIFY(!bar->tabButton(P::Home)->isSelected());
}

void tst_TitleWidget::closeButtonEmitsAfterRemoval()
{
    TitleWidget *bar = makeBar(1900);
    QVERIFY(bar);
    bar->openTab(P::ConfigSet);
    // Stays false unless the signal arrives with the tab already out of the list, so a missing
    // signal and a wrong order both fail the final check.
    bool tabGoneFirst = false;
    connect(bar, &TitleWidget::closeConfigSet, this,
            [&] { tabGoneFirst = !bar->openTabs().contains(P::ConfigSet); });
    QSignalSpy closed(bar, &TitleWidget::closeConfigSet);
    bar->tabButton(P::ConfigSet)->closeButton()->click();
    // QTRY_COMPARE runs the event loop while it waits, so the close signal may arrive after
    // click() has returned.
    QTRY_COMPARE(closed.count(), 1);
    QVERIFY(tabGoneFirst);
}

void tst_TitleWidget::cancelsCloseOnlyTheirOwnTab()
{
    TitleWidget *bar = makeBar(1900);
    QVERIFY(bar);
    bar->openTab(P::BasicManage);
    bar->openTab(P::SlaveManage);
    QSignalSpy basic(bar, &TitleWidget::closeBasicManage);
    QSignalSpy slave(bar, &TitleWidget::closeSlaveManage);
    bar->onBasicSettingsCancelled();
    QTRY_COMPARE(basic.count(), 1);
    // Gives a wrongly queued second close the chance to arrive before the zero is checked.
    QCoreApplication::processEvents();
    QCOMPARE(slave.count(), 0);
    QCOMPARE(bar->openTabs(), (QList<int>{P::Home, P::Emap, P::SlaveManage}));
    // Despite its name, this slot closes the SlaveManage tab.
    bar->onFileSettingsCancelled();
    QTRY_COMPARE(slave.count(), 1);
    QCOMPARE(basic.count(), 1);
    QCOMPARE(bar->openTabs(), (QList<int>{P::Home, P::Emap}));
}

void tst_TitleWidget::overflowAtSeveralWidths_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("pages");
    // 17 is the full list of everyPage(); with Home and Emap the row then holds 19 tabs.
    QTest::newRow("1024, all pages") << 1024 << 17;
    QTest::newRow("1220, all pages") << 1220 << 17;
    QTest::newRow("1220, four pages") << 1220 << 4;
    QTest::newRow("1920, all pages") << 1920 << 17;
    QTest::newRow("3000, all pages") << 3000 << 17;
}

void tst_TitleWidget::overflowAtSeveralWidths()
{
    QFETCH(int, width);
    QFETCH(int, pages);
    TitleWidget *bar = makeBar(width);
    QVERIFY(bar);
    for (int p : everyPage().mid(0, pages))
        bar->openTab(P::Page(p));
    const int count = bar->openTabs().size();
    QCOMPARE(count, pages + 2);

    // Compares the bar with the layout's answer: the first tabs in order are visible, the rest are
    // menu entries in the same order, and the add button shows only when something is left over. A
    // failing QCOMPARE returns from the lambda alone, so the caller must ask currentTestFailed()
    // after each call.
    const auto check = [&](bool maximised, int *placedOut) {
        const int userX = bar->userButtonX();
        const int logoX = bar->findChild<QWidget *>("titleLogo")->x();
        const int available = TitleTabLayout::availableWidth(userX, logoX, Theme::instance()->logoPixmap(false).width());
        const int placed = TitleTabLayout::placedCount(available, count, maximised);
        *placedOut = placed;
        QCOMPARE(bar->placedTabs(), bar->openTabs().mid(0, placed));
        for (int i = 0; i < count; ++i)
            QCOMPARE(bar->tabButton(P::Page(bar->openTabs().at(i)))->isVisible(), i < placed);
        QCOMPARE(bar->addButton()->isVisible(), placed < count);
        const QList<QAction *> entries = bar->overflowMenu()->actions();
        QCOMPARE(entries.size(), count - placed);
        for (int i = 0; i < entries.size(); ++i)
            QCOMPARE(entries.at(i)->text(), bar->tabButton(P::Page(bar->openTabs().at(placed + i)))->text());
    };
    int normal = 0;
    check(false, &normal);
    if (QTest::currentTestFailed())
        return;
    if (width <= 1220 && pages == 17)
        QVERIFY2(normal < count, "a narrow bar overflows");
    if (width >= 3000)
        QCOMPARE(normal, count);

    // While maximised two places fewer are used, once the strip overflows.
    bar->fullScreen();
    // The tabs are laid out again so that the check sees the strip in its maximised state.
    bar->refreshTabs();
    int maximised = 0;
    check(true, &maximised);
    if (QTest::currentTestFailed())
        return;
    // For example, 6 placed tabs become 4 and 1 becomes 0. A strip that held every tab keeps them
    // all.
    if (normal < count)
        QCOMPARE(maximised, qMax(0, normal - 2));
    else
        QCOMPARE(maximised, normal);
}

void tst_TitleWidget::menuChoiceTurnsOnce()
{
    TitleWidget *bar = makeBar(1220);
    QVERIFY(bar);
    for (int p : everyPage())
        bar->openTab(P::Page(p));
    const QList<int> before = bar->openTabs();
    const int placed = bar->placedTabs().size();
    // Position 3, where a chosen tab lands, must lie inside the placed part of the strip, which
    // takes at least four places.
    QVERIFY(placed >= 4);
    QVERIFY(placed < before.size());
    const P::Page chosen = P::Page(before.last());
    const int index = before.size() - 1;

    QSignalSpy turned(bar, &TitleWidget::turnReal1);
    QCOMPARE(chosen, P::Real1);
    // Menu entries follow the tab order, so the last entry stands for the last tab, Real1.
    bar->overflowMenu()->actions().last()->trigger();
    QTRY_COMPARE(turned.count(), 1);
    // The wait above ends at the first signal; one more round of events would reveal a second one.
    QCoreApplication::processEvents();
    QCOMPARE(turned.count(), 1);

    // The chosen tab now sits at position 3 and is placed; the tabs from 3 on
    // moved one place right, as far as the strip holds tabs.
    const QList<int> after = bar->openTabs();
    QCOMPARE(after.at(3), int(chosen));
    QVERIFY(bar->placedTabs().contains(chosen));
    QVERIFY(bar->tabButton(chosen)->isSelected());
    const int capacity = TitleTabLayout::capacity(bar->userButtonX(), bar->tabButton(P::Home)->x());
    // The shift ends at the strip's capacity or at the chosen tab's old index, whichever comes
    // first. With capacity 5 and index 7, position 4 gets the tab from 3, and the tab from 4 drops
    // into index 7.
    const int k = qMin(capacity, index);
    for (int i = 4; i < k; ++i)
        QCOMPARE(after.at(i), before.at(i - 1));
    QCOMPARE(after.at(index), before.at(k - 1));
}

void tst_TitleWidget::maximiseButton()
{
    TitleWidget *bar = makeBar(1220);
    QVERIFY(bar);
    QSignalSpy full(bar, &TitleWidget::showFullScreenWindow);
    QSignalSpy normal(bar, &TitleWidget::showNormalWindow);
    QSignalSpy status(bar, &TitleWidget::winFullStatusNow);
    PushButton *max = bar->systemButton("maxButton");
    max->click();
    QCOMPARE(full.count(), 1);
    // takeFirst() also removes the recorded emission, so the later call reads the one from
    // restoring the window.
    QCOMPARE(status.takeFirst().at(0).toBool(), true);
    QVERIFY(bar->isMaximised());
    QCOMPARE(max->toolTip(), QString("Restore"));
    QCOMPARE(max->picName(), QString(":/sysButton/restore"));

    // A skin change or a language change while maximised keeps the restore look.
    bar->onSlotChangedSkin(false);
    QCOMPARE(max->picName(), QString(":/skin_sysButton/restore"));
    QCOMPARE(bar->systemButton("userButton")->picName(), QString(":/skin_sysButton/user"));
    // The close button keeps its picture under either skin, unlike the other two.
    QCOMPARE(bar->systemButton("closeButton")->picName(), QString(":/sysButton/close"));
    bar->translateLanguage();
    QCOMPARE(max->toolTip(), QString("Restore"));

    max->click();
    QCOMPARE(normal.count(), 1);
    QCOMPARE(status.takeFirst().at(0).toBool(), false);
    QCOMPARE(max->toolTip(), QString("maximize"));
    QCOMPARE(max->picName(), QString(":/skin_sysButton/max"));
}

void tst_TitleWidget::releaseFarAwayDragsOut()
{
    TitleWidget *bar = makeBar(1900);
    QVERIFY(bar);
    bar->openTab(P::VistorSys);
    bar->openTab(P::Real2);
    QSignalSpy visitor(bar, &TitleWidget::visitorSysDragout);
    QSignalSpy real2(bar, &TitleWidget::real2Dragout);
    TitleTabButton *tab = bar->tabButton(P::VistorSys);
    // A short slip is a click, not a drag-out.
    QTest::mousePress(tab, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(tab, Qt::LeftButton, {}, QPoint(30, 20));
    QCOMPARE(visitor.count(), 0);
    // This release lies 290 below the press and the next one 390 to the right: distance counts in
    // either direction. The slip above moved only 20 across and 10 down.
    QTest::mousePress(tab, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(tab, Qt::LeftButton, {}, QPoint(10, 300));
    QCOMPARE(visitor.count(), 1);
    QTest::mousePress(bar->tabButton(P::Real2), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(bar->tabButton(P::Real2), Qt::LeftButton, {}, QPoint(400, 10));
    QCOMPARE(real2.count(), 1);
    // Home cannot be dragged out.
    QVERIFY(!bar->tabButton(P::Home)->isDragOutEnabled());
}

void tst_TitleWidget::returnOnUserButtonDoesNotLogOut()
{
    TitleWidget *bar = makeBar(1220);
    QVERIFY(bar);
    QSignalSpy logout(bar, &TitleWidget::logout);
    QSignalSpy lock(bar, &TitleWidget::lockScreen);
    // Return and the keypad's Enter are separate key codes, so both are tried on each button.
    for (const char *name : {"userButton", "lockButton"}) {
        PushButton *button = bar->systemButton(name);
        QTest::keyClick(button, Qt::Key_Return);
        QTest::keyClick(button, Qt::Key_Enter);
    }
    QCOMPARE(logout.count(), 0);
    QCOMPARE(lock.count(), 0);
    // A real click still logs out, which also proves that the spy was listening while it counted
    // zero.
    bar->systemButton("userButton")->click();
    QCOMPARE(logout.count(), 1);
}

QTEST_MAIN(tst_TitleWidget)
#include "tst_TitleWidget.moc"

// The card page: heights of the card flow, what announces an enable change,
// and deleting a view.
#include "FakePlanViewPort.h"
#include "FlowLayoutWidget.h"
#include "PageRegistry.h"
#include "PlanViewCardWidget.h"
#include "PlanViewIcon.h"
#include "ViewChanges.h"
#include "ZMessageBox.h"

#include <QCheckBox>
#include <QPushButton>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Builds the card page directly on the fake port, without the configuration window around it.
class tst_PlanViewCards : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void flowHeights_data();
    void flowHeights();
    void onlyTheOperatorAnnouncesEnabling();
    void deleteFollowsTheStore_data();
    void deleteFollowsTheStore();

private:
    // With disabledEvery at 2, views 2, 4 and so on are disabled; 0 leaves them all enabled.
    void storeViews(int count, int disabledEvery = 0);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
    // Owned by the test here; the pages get a bare pointer and are locals, so they are gone before
    // cleanup() frees the port.
    std::unique_ptr<FakePlanViewPort> m_port;
    QStringList m_messages;
};

// The directory is changed before the port is made, because the port opens its store in its
// constructor.
void tst_PlanViewCards::init()
{
    m_oldCwd = QDir::currentPath();
    m_dir.reset(new QTemporaryDir);
    QVERIFY(QDir::setCurrent(m_dir->path()));
    m_port.reset(new FakePlanViewPort);
    m_messages.clear();
    // Answers Yes to each question, so a delete always goes on to the store.
    ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
        m_messages << text;
        return int(ZMessageBox::Yes);
    });
}

// Frees the port and with it the store before the folder is left and deleted.
void tst_PlanViewCards::cleanup()
{
    ZMessageBox::setAnswerHook(nullptr);
    m_port.reset();
    QDir::setCurrent(m_oldCwd);
    m_dir.reset();
}

void tst_PlanViewCards::storeViews(int count, int disabledEvery)
{
    for (int id = 1; id <= count; ++id) {
        PlanViewDBInfo v = makeView(id, QStringLiteral("View %1").arg(id), 4);
        if (disabledEvery > 0 && id % disabledEvery == 0)
            v.switchFlag = 1;
        // The id doubles as the channel number, so no two of these views have the same bindings.
        m_port->storeView(v, {makeBind(1, 10, id)});
    }
}

// Ten cards need 600 at widths 1024 and 760, but 800 at 570, where fewer fit side by side. With
// few cards the flow still keeps 600, or the page height when that is larger, as with 900.
void tst_PlanViewCards::flowHeights_data()
{
    QTest::addColumn<int>("views");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("addOne");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("pageHeight");
    QTest::newRow("none") << 0 << 1024 << false << 600 << 500;
    QTest::newRow("nine rebuilt") << 9 << 1024 << false << 600 << 500;
    QTest::newRow("tenth at 1024") << 9 << 1024 << true << 600 << 500;
    QTest::newRow("tenth at 760") << 9 << 760 << true << 600 << 500;
    QTest::newRow("tenth at 570") << 9 << 570 << true << 800 << 500;
    QTest::newRow("fourteen rebuilt") << 14 << 1024 << false << 800 << 500;
    // A tall page leaves no bare band under the cards.
    QTest::newRow("tall page, rebuilt") << 3 << 1024 << false << 900 << 900;
    QTest::newRow("tall page, one added") << 3 << 1024 << true << 900 << 900;
}

void tst_PlanViewCards::flowHeights()
{
    QFETCH(int, views);
    QFETCH(int, width);
    QFETCH(bool, addOne);
    QFETCH(int, height);
    QFETCH(int, pageHeight);
    storeViews(views);
    PlanViewCardWidget page(m_port.get());
    page.resize(width, pageHeight);
    // Adds one card without calling init(). The count of views + 1 therefore also shows that the
    // constructor has made cards for the views stored before.
    if (addOne) {
        PlanViewDBInfo v = makeView(views + 1, QStringLiteral("Added"), 9);
        m_port->storeView(v, {makeBind(1, 10, 1)});
        page.addViewCard(v.planviewId);
        QCOMPARE(page.cards().size(), views + 1);
    } else {
        // Rebuilds cards that already exist, so the count would double if the old ones were kept.
        page.init();
        QCOMPARE(page.cards().size(), views);
    }
    QCOMPARE(page.flowWidget()->height(), height);
}

// Setting the check boxes while cards are built must stay silent; otherwise each rebuild would be
// announced as a change. Only a click may send viewChecked.
void tst_PlanViewCards::onlyTheOperatorAnnouncesEnabling()
{
    storeViews(4, 2); // views 2 and 4 disabled
    QSignalSpy announced(PageRegistry::instance().viewChanges(), &ViewChanges::viewChecked);
    PlanViewCardWidget page(m_port.get());
    page.init();
    emit PageRegistry::instance().viewChanges()->wallsChanged(); // rebuilds every card
    QCOMPARE(page.cards().size(), 4);
    QVERIFY(!page.cardOf(2)->checkBox()->isChecked());
    QVERIFY(page.cardOf(3)->checkBox()->isChecked());
    QCOMPARE(announced.size(), 0);

    page.resize(1024, 500);
    page.show();
    // A mouse event needs a window that is on screen, so wait for that first.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCheckBox *box = page.cardOf(3)->checkBox();
    // Card 3 starts checked, so one click unchecks it. The point lies near the top left corner of
    // the box.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(7, 7));
    QCOMPARE(announced.size(), 1);
    // The signal carries the view id first and the new check state second.
    QCOMPARE(announced.first().at(0).toInt(), 3);
    QCOMPARE(announced.first().at(1).toInt(), int(Qt::Unchecked));
}

void tst_PlanViewCards::deleteFollowsTheStore_data()
{
    QTest::addColumn<bool>("refuse");
    QTest::newRow("stored") << false;
    QTest::newRow("store refuses") << true;
}

// The card, the cache entry, the signal and the log line may change only when the store has
// removed the view. With 3 views, a refusal leaves 3 cards and adds a second message after the
// question.
void tst_PlanViewCards::deleteFollowsTheStore()
{
    QFETCH(bool, refuse);
    storeViews(3);
    PlanViewCardWidget page(m_port.get());
    QSignalSpy deleted(PageRegistry::instance().viewChanges(), &ViewChanges::viewDeleted);
    // Set after the page is built, so only the delete itself is refused.
    m_port->refuseWrites = refuse;
    page.cardOf(2)->deleteButton()->click();
    QCOMPARE(m_messages.first(), QStringLiteral("Delete the planview?"));
    QCOMPARE(page.cards().size(), refuse ? 3 : 2);
    QCOMPARE(m_port->cache.size(), refuse ? 3 : 2);
    QCOMPARE(deleted.size(), refuse ? 0 : 1);
    QCOMPARE(m_port->logs.size(), refuse ? 0 : 1);
    QCOMPARE(m_messages.size(), refuse ? 2 : 1); // the failure is reported
}

QTEST_MAIN(tst_PlanViewCards)
#include "tst_PlanViewCards.moc"

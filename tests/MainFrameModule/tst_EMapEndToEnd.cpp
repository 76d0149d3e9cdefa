#include "LoginTestSupport.h"

#include "DropSupport.h"

#include "AlarmSubscribeManage.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "CSearchTree.h"
#include "DeviceTree.h"
#include "EMapEditWidget.h"
#include "EMapGraphicsScene.h"
#include "EMapGraphicsView.h"
#include "EMapMainWidget.h"
#include "MainWindow.h"
#include "MapItemKeys.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "SimControl.h"
#include "SqlEMapDatabase.h"
#include "VideoDisplayWidget.h"
#include "VmsResources.h"
#include "WeeklySchedule.h"
#include "jtMoveItem.h"

#include <QDate>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>

#include <memory>

namespace {

const int kWait = kBackEndWaitMs;
const int kGate = 1;     // encoder, 4 channels
const int kChannel = 2;  // the channel placed on the map, counted from 1

} // namespace

// The map road over the simulated back end the program loads: the operator
// makes a map with a picture from the empty map page, drops a camera channel
// from the page's tree on it in edit mode and turns to view mode; a simulated
// alarm of that channel highlights its icon, and a double click on the icon
// asks the pop-up dialog for the channel's live video.
class tst_EMapEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void makeAMapDropAChannelFollowItsAlarm();

private:
    std::unique_ptr<LoginFixture> m_fx;
    QPointer<MainWindow> m_window;
    SimControl *m_sim = nullptr;
};

void tst_EMapEndToEnd::initTestCase()
{
    initResources();
    PageModules::registerAll(PageRegistry::instance());
    m_fx.reset(new LoginFixture);
    QVERIFY(m_fx->dir.isValid());
    m_window = m_fx->openAsAdmin("option timeout=300ms\n"
                                 "device gate encoder ip=192.168.10.21 port=37777 password=pw1 channels=4 latency=20ms\n");
    QVERIFY2(m_window, qPrintable(m_fx->messages.join('|')));
    m_sim = SimControl::latest();
    QVERIFY(m_sim);
    QVERIFY(LoginFixture::addLoggedIn(LoginFixture::siteEncoder(kGate, QStringLiteral("gate"),
                                                                QStringLiteral("192.168.10.21"), 4, QStringLiteral("pw1")),
                                      kWait));
    // Motion on the channel reaches the listeners all week.
    const AlarmParameterRecord motion{AlarmType::MotionDetect, WeeklySchedule::allArmed()};
    QVERIFY(AlarmSubscribeManage::instance()->setSubscription(1, kGate, kChannel, 1, 1,
                                                               {{AlarmType::MotionDetect, motion}}));
}

void tst_EMapEndToEnd::cleanupTestCase()
{
    EMapGraphicsView::setEditorRunner(nullptr);
    delete m_window.data();
    QVERIFY(!CCommon::existingInstance());
    m_fx.reset();
}

void tst_EMapEndToEnd::makeAMapDropAChannelFollowItsAlarm()
{
    m_window->showEmap();
    auto *page = qobject_cast<EMapMainWidget *>(m_window->page(PageStateModel::Emap));
    QVERIFY(page);
    QTRY_VERIFY(page->isVisible());
    EMapGraphicsView *view = page->view();
    QVERIFY(view->isMapNull());
    QVERIFY(!page->editModeButton()->isVisible());
    // The map pictures go to the data folder.
    QCOMPARE(QFileInfo(SqlEMapDatabase::instance()->pictureFolder()).absoluteFilePath(),
             QFileInfo(m_fx->dir.filePath(QStringLiteral("mapimg"))).absoluteFilePath());

    // "Add Map": the editor is filled and saved as the operator would.
    QImage plan(1200, 800, QImage::Format_RGB32);
    plan.fill(QColor(230, 236, 226));
    const QString chosen = m_fx->dir.filePath(QStringLiteral("plan.png"));
    QVERIFY(plan.save(chosen));
    EMapGraphicsView::setEditorRunner([&](EMapEditWidget &editor) {
        editor.nameEdit()->setText(QStringLiteral("Ground floor"));
        editor.pictureEdit()->setText(chosen);
        QTest::mouseClick(editor.saveButton(), Qt::LeftButton);
        return editor.result() == QDialog::Accepted;
    });
    QTRY_VERIFY(view->addMapButton()->isVisible());
    QTest::mouseClick(view->addMapButton(), Qt::LeftButton);
    QVERIFY(!view->isMapNull());
    QVERIFY(page->editModeButton()->isVisible());
    QVERIFY(QFileInfo(QString::fromUtf8(view->currentMap().url)).absolutePath()
            == QFileInfo(m_fx->dir.filePath(QStringLiteral("mapimg"))).absoluteFilePath());

    // Edit mode: the channel is dragged from the page's tree onto the map.
    QTest::mouseClick(page->editModeButton(), Qt::LeftButton);
    DeviceTree *tree = page->tree()->tree();
    tree->expandAll();
    const int group = CDevManager::existingInstance()->getAllDevices().value(kGate).myGroup;
    QTRY_VERIFY_WITH_TIMEOUT((tree->setCurrentChannel(group, kGate, kChannel, 1), tree->currentItem() != nullptr), kWait);
    tree->scrollToItem(tree->currentItem());
    const QPoint itemAt = tree->visualItemRect(tree->currentItem()).center();
    QTest::mousePress(tree->viewport(), Qt::LeftButton, Qt::NoModifier, itemAt);
    const QMimeData *drag = tree->pendingDragData();
    QVERIFY(drag);
    const QPoint dropPoint = view->viewport()->rect().center();
    const QPointF sceneAt = view->mapToScene(dropPoint);
    QVERIFY(dropAt(m_window, view->viewport()->mapTo(m_window, dropPoint), drag));
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, Qt::NoModifier, itemAt);
    jtMoveItem *icon = view->mapScene()->deviceIcon(kGate, kChannel);
    QVERIFY(icon);
    QVERIFY((icon->pos() - sceneAt).manhattanLength() < 1);
    QCOMPARE(SqlEMapDatabase::instance()->getMapIdsOfChannel(kGate, kChannel), QSet<int>{view->currentMap().id});
    QVERIFY(m_fx->messages.isEmpty());
    // The placed camera is drawn at once: its corner of the map is no longer
    // the bare picture.
    QCoreApplication::processEvents();
    const QImage shown = view->viewport()->grab().toImage();
    const QRect drawn = view->mapFromScene(icon->mapToScene(icon->boundingRect())).boundingRect()
                            .intersected(view->viewport()->rect());
    QVERIFY(!drawn.isEmpty());
    int changed = 0;
    for (int y = drawn.top(); y <= drawn.bottom(); ++y)
        for (int x = drawn.left(); x <= drawn.right(); ++x)
            changed += shown.pixelColor(x, y) != QColor(230, 236, 226);
    QVERIFY2(changed > drawn.width(), qPrintable(QString::number(changed)));

    // View mode; the channel's alarm highlights its icon.
    QTest::mouseClick(page->viewModeButton(), Qt::LeftButton);
    QVERIFY(!page->editButtons().first()->isVisible());
    SimAlarm alarm;
    alarm.device = QStringLiteral("gate");
    alarm.type = AlarmType::MotionDetect;
    alarm.channel = kChannel - 1;
    alarm.timeText = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd ")) + QStringLiteral("10:00:00");
    QVERIFY(m_sim->raiseAlarm(alarm));
    QTRY_VERIFY_WITH_TIMEOUT(icon->isHighLighted(), kWait);
    QCOMPARE(view->zoomSlider()->value(), 134);

    // A double click asks the pop-up dialog for the channel's live video.
    const QPoint iconAt = view->mapFromScene(icon->mapToScene(QPointF(10, 10)));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, iconAt);
    QTRY_COMPARE(view->lastPreview(), QPoint(kGate, kChannel));
    QCOMPARE(view->videoDialog()->displayType(), int(VideoDisplayWidget::LivePage));
    QVERIFY(view->videoDialog()->isVisible());
    view->videoDialog()->hide();
    QVERIFY(!icon->isHighLighted());
}

QTEST_MAIN(tst_EMapEndToEnd)
#include "tst_EMapEndToEnd.moc"

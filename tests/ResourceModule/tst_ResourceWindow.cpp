/*
 * Drives the resource window and the pages, panes and dialogs inside it, and checks what a user
 * would see. Tests that need the application's shared state create a ResourceFixture before their
 * widgets, so it outlives them. Input comes as direct slot calls, emitted signals and synthetic
 * mouse events; results are read back from widgets, signal spies and the requests the fixture
 * recorded. The dialog placement test is data driven, pairing each dialog with two awkward window
 * positions.
 */
#include "ResourceTestSupport.h"
#include "LogicMdlCodes.h"
#include "UnderWindowManager.h"

#include "AddDevicePage.h"
#include "DeviceManage.h"
#include "DeviceManageLeftWidget.h"
#include "DiscoveryAccount.h"
#include "Encoder.h"
#include "FeaturePlaceholder.h"
#include "GroupSetWidget.h"
#include "GroupView.h"
#include "HasManageDeviceWidget.h"
#include "PageRegistry.h"
#include "OnlineDeviceWidget.h"
#include "PushButton.h"
#include "RemoteConfigDialog.h"
#include "ResourceManege.h"
#include "SwitchCtrlBar.h"
#include "TabWidget.h"

#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QVBoxLayout>

class TestResourceWindow : public QObject
{
    Q_OBJECT

private slots:
    // One window goes through a chain of states, each step starting from what the last one left:
    // embedded, title bar shown, full screen, returned, full screen again, closed, embedded again.
    void titleBarAndFullScreen()
    {
        ResourceFixture fx;
        ResourceManege window;
        window.resize(800, 600);
        QCOMPARE(window.tabWidget()->count(), 4);
        QVERIFY(!window.isTitleBarVisible());
        // isHidden() is asked because the window has not been shown: isVisible() would be false
        // for the button whether or not it was hidden itself.
        QVERIFY(window.closeButton()->isHidden());
        window.showTitleBar();
        QVERIFY(window.isTitleBarVisible());
        QVERIFY(!window.closeButton()->isHidden());
        // The buttons sit flush from the right: the close button's right edge is the window's
        // width, 800, and the max button ends where the close button begins.
        QCOMPARE(window.closeButton()->x() + window.closeButton()->width(), window.width());
        QCOMPARE(window.maxButton()->x() + window.maxButton()->width(), window.closeButton()->x());

        window.maxClicked();
        QVERIFY(window.isFullScreenShown());
        QCOMPARE(window.maxButton()->toolTip(), QStringLiteral("Restore"));
        // Created after entering full screen, so it counts the signal of the return alone.
        QSignalSpy returned(&window, &ResourceManege::returnToWidget);
        window.returnToParentSlot();
        QCOMPARE(returned.count(), 1);
        QVERIFY(!window.isFullScreenShown());
        QCOMPARE(window.maxButton()->toolTip(), QStringLiteral("Max"));
        QCOMPARE(window.maxButton()->picName(), QStringLiteral(":/sysButton/max"));

        // Closing from full screen has to do two things: announce closeWindow once and leave full
        // screen.
        window.maxClicked();
        QSignalSpy closed(&window, &ResourceManege::closeWindow);
        window.closeClicked();
        QCOMPARE(closed.count(), 1);
        QVERIFY(!window.isFullScreenShown());

        // While embedded a drag does not move the window.
        window.hideTitleBar();
        const QPoint before = window.pos();
        // sendEvent() delivers at once, so no event loop is needed. The move names no button of
        // its own but holds the left one, as Qt reports a drag; followed, it would shift the
        // window by 50 pixels each way.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 100), QPointF(100, 100), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(150, 150), QPointF(150, 150), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &move);
        QCOMPARE(window.pos(), before);

        // Without the TV-wall module the tab says plainly that it is not there.
        auto *tv = qobject_cast<FeaturePlaceholder *>(window.findChildren<FeaturePlaceholder *>().value(0));
        // value(0) gives null when the window holds no placeholder, so this check has to precede
        // the use of tv.
        QVERIFY(tv);
        QVERIFY(tv->text().contains(QStringLiteral("not available")));
        QSignalSpy wall(&window, &ResourceManege::tvWallTabSelected);
        // Emitting the signal by hand tests the window's reaction to index 2 without changing the
        // current tab.
        emit window.tabWidget()->currentChanged(2);
        QCOMPARE(wall.count(), 1);
    }

    // The "TV Wall" tab shows the page the TV-wall module registered.
    void tvWallTabShowsTheRegisteredPage()
    {
        ResourceFixture fx;
        QWidget *made = nullptr;
        ResourceManege::Panels panels;
        // Runs while the window is being constructed and stores the page in made through the
        // captured reference, so a non-null made proves the factory was called. The parent passed
        // in owns the label.
        panels.tvWallTab = [&made](QWidget *parent) {
            made = new QLabel(QStringLiteral("walls"), parent);
            return made;
        };
        ResourceManege window(nullptr, panels);
        QVERIFY(made);
        window.tabWidget()->setCurrentIndex(2);
        // Compares pointers: the tab has to hold the registered widget itself, not a wrapper
        // around it.
        QCOMPARE(window.tabWidget()->currentWidget(), made);
    }

    void devicePagesSearchAndFold()
    {
        ResourceFixture fx;
        // The first-visit flag is read and reset through the class, not through one tab, so an
        // earlier visit in the same process could have cleared it.
        DeviceManage::resetDecoderFirstVisit();
        DeviceManage tab;
        tab.show();   // page 0: the encoder page searches
        // Showing the tab sends exactly one search, and the refresh button stays disabled while
        // that search is open.
        QCOMPARE(fx.requests(LogicCode::SearchOnlineDevices).size(), 1);
        QVERIFY(!tab.encoderPage()->onlinePane()->refreshButton()->isEnabled());
        QVERIFY(DeviceManage::decoderFirstVisitPending());
        // The first visit to the decoder page clears the pending flag and starts that page's own
        // search, seen by its disabled refresh button.
        emit tab.menu()->decoderClicked();
        QCOMPARE(tab.currentPage(), 1);
        QVERIFY(!DeviceManage::decoderFirstVisitPending());
        QVERIFY(!tab.decoderPage()->onlinePane()->refreshButton()->isEnabled());
        emit tab.menu()->encoderClicked();
        emit tab.menu()->decoderClicked();
        QVERIFY(!DeviceManage::decoderFirstVisitPending());

        // Folding one page leaves the other; closing unfolds both.
        tab.encoderPage()->switchCtrlSlot(true);
        // The decoder page is the current one here, so the encoder pane is not visible in any
        // case; isHidden() tells whether folding hid it.
        tab.encoderPage()->foldBar()->setUnfolded(false);
        QVERIFY(tab.encoderPage()->onlinePane()->isHidden());
        QVERIFY(!tab.decoderPage()->onlinePane()->isHidden());
        tab.unfoldOnlinePanes();
        QVERIFY(!tab.encoderPage()->onlinePane()->isHidden());
        QVERIFY(!tab.encoderPage()->foldBar()->isFolded());

        SwitchCtrlBar bar;
        QSignalSpy clicked(&bar, &QPushButton::clicked);
        QTest::mouseClick(&bar, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        // The argument of clicked() is the new checked state: the first left click turns the bar
        // on. The right click below must add no signal.
        QCOMPARE(clicked.first().first().toBool(), true);
        QTest::mouseClick(&bar, Qt::RightButton);
        QCOMPARE(clicked.count(), 1);
    }

    void remoteConfigShowsNoPassword()
    {
        RemoteConfigDialog dialog;
        dialog.setDevice(QStringLiteral("10.0.0.3"), 37777, QStringLiteral("admin"));
        const QString shown = dialog.shownText();
        QVERIFY(shown.contains(QStringLiteral("10.0.0.3")));
        QVERIFY(shown.contains(QStringLiteral("37777")));
        QVERIFY(shown.contains(QStringLiteral("admin")));
        QVERIFY(shown.contains(QStringLiteral("own configuration tool")));
        // Queued before Init() so that the dialog is accepted as soon as an event loop runs there,
        // with no user to close it.
        QTimer::singleShot(0, &dialog, &QDialog::accept);
        QVERIFY(dialog.Init(QStringLiteral("10.0.0.3"), 37777, QStringLiteral("admin"),
                            QStringLiteral("topsecret"), nullptr));
        QVERIFY(!dialog.shownText().contains(QStringLiteral("topsecret")));
    }

    // Starts from the defaults, user "admin" and an empty password, then stores an account and
    // looks at it from three sides: the raw file, the accessors and a new pane.
    void discoveryAccountIsSealed()
    {
        ResourceFixture fx;
        QCOMPARE(DiscoveryAccount::user(), QStringLiteral("admin"));
        QCOMPARE(DiscoveryAccount::password(), QString());
        QVERIFY(DiscoveryAccount::store(QStringLiteral("op"), QStringLiteral("s3cret")));
        QFile config(GlobalDataCenter::instance()->configFilePath());
        QVERIFY(config.open(QIODevice::ReadOnly));
        // Searches the raw bytes of the file: the password must not stand there in plain text,
        // though password() still gives it back.
        QVERIFY(!config.readAll().contains("s3cret"));
        QCOMPARE(DiscoveryAccount::user(), QStringLiteral("op"));
        QCOMPARE(DiscoveryAccount::password(), QStringLiteral("s3cret"));
        // Made after store(), as the pane is expected to fill in the stored password when it is
        // constructed.
        OnlineDeviceWidget pane;
        QCOMPARE(pane.passwordEdit()->text(), QStringLiteral("s3cret"));
    }

    void dialogsOpenOverTheirWindowWithoutAWindowManager_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QRect>("host");
        // The offscreen screen is 800 x 600.
        for (const QString &dialog : {QStringLiteral("group dialog"), QStringLiteral("device dialog")}) {
            // Touches both far edges, 320 + 480 = 800 and 240 + 360 = 600, so its centre is near
            // (560, 420) and not the screen's (400, 300).
            QTest::newRow(qPrintable(dialog + QStringLiteral(", window in the bottom-right corner")))
                << dialog << QRect(320, 240, 480, 360);
            // Leaves 350 of 600 pixels on the screen. Its centre is near x = 50, while its y
            // matches the screen's, so only the horizontal place tells the two centres apart.
            QTest::newRow(qPrintable(dialog + QStringLiteral(", window past the left edge")))
                << dialog << QRect(-250, 100, 600, 400);
        }
    }

    // The group dialog and the add-device dialog, made without a parent,
    // open over the window of the pane they were asked from, the second
    // time too: with no window manager no window is active, and they opened
    // at the screen's centre.
    void dialogsOpenOverTheirWindowWithoutAWindowManager()
    {
        QFETCH(QString, dialog);
        QFETCH(QRect, host);
        ResourceFixture fx;
        // Without a frame, frameGeometry() equals the geometry set, which lets the test compare it
        // with host exactly.
        QWidget window(nullptr, Qt::FramelessWindowHint); // as the main window
        auto *layout = new QVBoxLayout(&window);
        QWidget *pane = nullptr;
        QWidget *shown = nullptr;
        QString button;
        if (dialog == QLatin1String("group dialog")) {
            auto *groups = new GroupView;
            // Shown as exec() shows it, without holding the test.
            groups->setModalRunner([](GroupSetWidget *d) { d->show(); });
            pane = groups;
            shown = groups->dialog();
            button = QStringLiteral("Add group");
        } else {
            auto *devices = new HasManageDeviceWidget;
            devices->setDeviceType(1); // the encoders' pane, as the device tab makes it
            pane = devices;
            shown = devices->addPage();
            button = QStringLiteral("Add Device");
        }
        layout->addWidget(pane);
        // The group pane's button shows a picture and tells its name as a tip.
        QPushButton *add = nullptr;
        // Stays null when no button carries the name, and the check after the loop then ends the
        // test before the click.
        for (QPushButton *b : pane->findChildren<QPushButton *>()) {
            if (b->text() == button || b->toolTip() == button)
                add = b;
        }
        QVERIFY(add);
        window.setGeometry(host);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Makes sure the platform left the window where it was put; otherwise the dialogs would be
        // measured against a wrong place.
        QCOMPARE(window.frameGeometry(), host);
        // The helper gets one function that opens the dialog by a real click and returns it, and
        // one that closes it again. An empty result means no opening was off centre; otherwise the
        // text becomes the failure message.
        const QString off = offCentreEachOpening(
            pane,
            [add, shown] {
                QTest::mouseClick(add, Qt::LeftButton);
                return shown;
            },
            [](QWidget *d) { d->close(); });
        QVERIFY2(off.isEmpty(), qPrintable(off));
    }
};

QTEST_MAIN(TestResourceWindow)
#include "tst_ResourceWindow.moc"

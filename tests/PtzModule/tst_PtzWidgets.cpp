/*
 * Drives the pan-tilt tab, its boxes and its dialogs as an operator would, by clicks, edited texts
 * and slot calls, and checks both what the widgets show and what reached the FakePtzPort or the
 * SQL store. The tab passes a selected channel on to its boxes; presets stored in the preset box
 * feed the cruise box, whose table and two dialogs edit the path that its runner plays. Three
 * tests check where the cruise dialogs open, two of them under a window manager and one without,
 * and share the helpers at the top of the class. init() enters a temporary directory and creates
 * the tables before any widget is made.
 */
#include "ApplicationLook.h"
#include "FakePtzPort.h"
#include "LogicMdlCodes.h"

#include "AddCruisePointWidget.h"
#include "CruiseRouteTable.h"
#include "DeleteButton.h"
#include "IrRegularButton.h"
#include "LocusOperatorWidget.h"
#include "ModifyCruisePoint.h"
#include "MySlider.h"
#include "PTZStatusButton.h"
#include "PointPatroWidget.h"
#include "PresetPointWidget.h"
#include "PtzBasicWidget.h"
#include "PtzLineScanWidget.h"
#include "PtzOperateWidget.h"
#include "PtzPictures.h"
#include "Slider.h"
#include "SqlPresetDatabase.h"
#include "StepSliderWidget.h"
#include "TaskBox.h"
#include "TaskPanel.h"
#include "TrackLocusWidget.h"
#include "UnderWindowManager.h"
#include "VmsResources.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const int kDev = 21;
const int kCh = 2;
// The channel's key: 21 * 10000 + 2 * 10 + 1 = 210021. The tab has to recover device 21 and
// channel 2 from it.
const int kKey = kDev * 10000 + kCh * 10 + 1;

}  // namespace

// Runs its private slots as tests. The port is shared between them and reset by init(), and
// widgets take it by pointer, so it must outlive them, which it does as a member.
class TestPtzWidgets : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir *m_dir = nullptr;
    FakePtzPort m_port;

    // A cruise box in the window, of a channel with the presets "door" and
    // "gate", its controls enabled.
    PointPatroWidget *cruiseBoxIn(QWidget *window)
    {
        // Owned by the window and destroyed with it, so callers must not delete the box.
        auto *box = new PointPatroWidget(window, &m_port);
        box->setControlsEnabled(true);
        // Needed only to store the two presets through its own controls; it is gone when this
        // helper returns, while the box lives on.
        PresetPointWidget presets(nullptr, &m_port);
        presets.setCruiseBox(box);
        presets.setChannel(kDev, kCh);
        for (const QString &name : {QStringLiteral("door"), QStringLiteral("gate")}) {
            presets.list()->setEditText(name);
            presets.settingButton()->click();
        }
        // Selected only after both presets are stored, so the box starts on a channel that already
        // has them.
        box->setChannel(kDev, kCh, kKey);
        return box;
    }

    // Opens the box's add-point dialog from its table's last row, then the
    // dwell-time dialog of its first point, each twice (made once, opened
    // again for every point), as the operator does from the box's window;
    // what check finds off with each dialog and its lists, or nothing.
    // Without a window manager there is often no active window: none is
    // before each opening.
    using DialogCheck = std::function<QString(QWidget *dialog, const QList<QComboBox *> &lists)>;
    // Faults are collected and returned as text, because QVERIFY contains a plain return and
    // cannot be used in a function that returns a value. The caller verifies that the text is
    // empty.
    static QString eachCruiseDialogOff(PointPatroWidget *box, const DialogCheck &check, bool windowManager = true)
    {
        QStringList off;
        QWidget *window = box->window();
        // The operator's click makes the window active again after a
        // dialog closed; a test's click does not.
        auto open = [&](QWidget *dialog, QWidget *button, const QString &name, const QList<QComboBox *> &lists) {
            if (!windowManager) {
                // Puts every opening in the same state. A dialog placed by the active window would
                // pass or fail by chance if one happened to be active.
                QApplication::setActiveWindow(nullptr);
            } else if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; })) {
                off << QStringLiteral("the box's window is not active before the %1 opens").arg(name);
                return false;
            }
            QTest::mouseClick(button, Qt::LeftButton);
            if (!QTest::qWaitForWindowExposed(dialog)) {
                off << QStringLiteral("the %1 did not open").arg(name);
                return false;
            }
            // An exposed window may still be moved by the window manager, so the place is read a
            // little later.
            QTest::qWait(200);
            const QString fault = check(dialog, lists);
            if (!fault.isEmpty())
                off << QStringLiteral("%1: %2").arg(name, fault);
            // True even when the check found a fault, so that the second opening is examined too.
            // False means that the dialog could not be opened at all, and the callers then give
            // up.
            return true;
        };
        CruiseRouteTable *table = box->routeTable();
        AddCruisePointWidget *dialog = table->addDialog();
        // The dialog object is made once and shown again, so a place that is right at the first
        // opening can still be wrong at the second.
        for (int opening = 0; opening < 2; ++opening) {
            // The add button of the table's last row.
            QWidget *add = table->cellWidget(table->rowCount() - 1, 0);
            if (!add || !open(dialog, add->findChild<QPushButton *>(),
                              QStringLiteral("add-point dialog, opening %1").arg(opening + 1), {dialog->presetList()}))
                return off.join(QLatin1String("; "));
            dialog->cancelSlot();
            if (dialog->isVisible())
                return QStringLiteral("the add-point dialog did not close");
        }
        // The dwell-time dialog of a point, made without a parent too.
        dialog->reloadPresets();
        // Saves a point from the dialog's current values without showing it; the dwell-time dialog
        // needs a point to work on.
        dialog->saveSlot();
        QTableWidgetItem *first = table->item(0, 1);
        if (!first)
            return QStringLiteral("no point was added");
        // Item rectangles are relative to the table's viewport, so the click goes there and not to
        // the table itself. It selects the point that the modify button will open.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(first).center());
        ModifyCruisePoint *modify = box->pointDialog();
        for (int opening = 0; opening < 2; ++opening) {
            // This dialog has no drop-down list, hence the empty list passed to the check.
            if (!open(modify, box->modifyButton(), QStringLiteral("point dialog, opening %1").arg(opening + 1), {}))
                break;
            modify->cancelSlot();
            if (modify->isVisible())
                return QStringLiteral("the point dialog did not close");
        }
        return off.join(QLatin1String("; "));
    }

private slots:
    void init()
    {
        m_dir = new QTemporaryDir;
        QVERIFY(QDir::setCurrent(m_dir->path()));
        // The tables must exist before a widget stores or reads presets. The directory was changed
        // just above, so each test starts with an empty store.
        SqlPresetDatabase store;
        QVERIFY(store.open());
        store.createTables();
        m_port.reset();
        PtzPort::setInstance(&m_port);
        PtzPadController::reset3dPositioning();
    }

    void cleanup()
    {
        PtzPort::setInstance(nullptr);
        // Steps out of the temporary directory first, as some platforms do not delete a directory
        // that is still the current one.
        QDir::setCurrent(QDir::tempPath());
        delete m_dir;
    }

    void taskPanelFolds()
    {
        TaskPanel panel;
        TaskBox *box = new TaskBox(QStringLiteral("presets"), true, &panel);
        QLabel *content = new QLabel(QStringLiteral("x"));
        box->groupLayout()->addWidget(content);
        panel.addWidget(box);
        // The box joins the panel before the stretch, and the panel is shown before the checks:
        // isVisible() is false for a child of a hidden window, folded or not.
        panel.addStretch();
        panel.show();
        QVERIFY(content->isVisible());
        QSignalSpy folded(box, &TaskBox::foldChanged);
        QTest::mouseClick(box->header(), Qt::LeftButton);
        QVERIFY(box->isFolded());
        QVERIFY(!content->isVisible());
        box->foldMe(false);
        QVERIFY(content->isVisible());
        // One signal came from the header click and one from foldMe(false), so the signal follows
        // the fold state and not only the mouse.
        QCOMPARE(folded.count(), 2);
        // A box that cannot expand never folds.
        TaskBox fixed(QStringLiteral("fixed"), false);
        fixed.foldMe(true);
        QVERIFY(!fixed.isFolded());
        // The fixed box was made without a panel and does not appear in the list.
        QCOMPARE(panel.boxes().size(), 1);
    }

    void tabLayoutAndChannelRouting()
    {
        PtzOperateWidget tab(nullptr, &m_port);
        tab.setMonitorMode(3);
        const QList<TaskBox *> boxes = tab.taskPanel()->boxes();
        // Order, titles and fold states are compared as whole lists, so a box that is added or
        // moved fails here. Only the first box starts open.
        QCOMPARE(boxes.size(), 5);
        QStringList titles;
        QList<bool> folded;
        for (TaskBox *b : boxes) {
            titles << b->title();
            folded << b->isFolded();
        }
        QCOMPARE(titles, (QStringList{"preset point", "point patrol", "linear scan", "track locus",
                                      "mouse simulate"}));
        QCOMPARE(folded, (QList<bool>{false, true, true, true, true}));
        QCOMPARE(tab.taskPanel()->width(), 200);
        // Fixed-size buttons keep their size under the program's style sheet.
        initResources();
        // The look changes the font and the style sheet of the whole application. Both are put
        // back below, or later tests would measure widgets under them.
        const QFont plainFont = QApplication::font();
        QVERIFY(ApplicationLook::apply());
        tab.show();
        // Read after show(), since a style sheet takes effect on a widget's size when it is
        // polished. Padding or a minimum height from the sheet could otherwise stretch these
        // buttons.
        QCOMPARE(tab.presetBox()->settingButton()->height(), 23);
        QCOMPARE(tab.cruiseBox()->startButton()->height(), 16);
        QCOMPARE(tab.lineScanBox()->startButton()->height(), 23);
        qApp->setStyleSheet(QString());
        QApplication::setFont(plainFont);
        QVERIFY(tab.virtualMouseButton()->isCheckable());
        QVERIFY(tab.cruiseBox()->startButton()->isEnabled());
        QVERIFY(tab.cruiseBox()->modifyButton()->isEnabled());

        PresetPointDBInfo p;
        p.presetPointId = 3;
        p.name = QStringLiteral("gate");
        p.myDevice = kDev;
        p.waynum = kCh;
        // Goes straight into the port's cache without a stored row; the preset box takes its list
        // from there.
        m_port.cache << p;
        // Emitting the tab's own signal stands for the selection of a window. One key must reach
        // the tab, the pad, the preset box and the track box.
        emit tab.presetPointMsg(kKey);
        QCOMPARE(tab.device(), kDev);
        QCOMPARE(tab.channel(), kCh);
        QCOMPARE(tab.pad()->controller()->device(), kDev);
        QCOMPARE(tab.pad()->controller()->channel(), kCh);
        QCOMPARE(tab.presetBox()->list()->count(), 1);
        QCOMPARE(tab.trackBox()->book()->device(), kDev);

        // A window without live video empties the presets; the pad keeps
        // steering the last live channel.
        emit tab.presetPointMsg(0);
        // The tab itself goes to device 0 for a window without live video, while pad and track box
        // keep device 21. A check on tab.device() alone would miss that difference.
        QCOMPARE(tab.device(), 0);
        QCOMPARE(tab.presetBox()->list()->count(), 0);
        QCOMPARE(tab.pad()->controller()->device(), kDev);
        QCOMPARE(tab.trackBox()->book()->device(), kDev);

        QSignalSpy show(&tab, &PtzOperateWidget::showPTZ);
        tab.virtualMouseButton()->click();
        QCOMPARE(show.count(), 1);
        QCOMPARE(show[0][0].toBool(), true);
    }

    void padButtonsAndSpeed()
    {
        PtzBasicWidget pad(nullptr, &m_port);
        pad.setMonitorMode(2);
        pad.setChannel(kDev, kCh);
        m_port.setPlaying(kDev, kCh, true);
        // The slider starts at 5 while the port still reports 4 for monitor 2: showing the initial
        // value must not count as a setting made by the operator.
        QCOMPARE(pad.stepSlider()->value(), 5);
        QCOMPARE(m_port.ptzSpeed(2), 4);
        QVERIFY(PtzPictures::available());
        {
            IrRegularButton *up = pad.button(PtzBasicWidget::Up);
            QVERIFY(!up->size().isEmpty());
            // The button must have a size before this point is worked out; an empty one would put
            // the click at (0, 0).
            const QPoint centre(up->width() / 2, up->height() / 2);
            QTest::mousePress(up, Qt::LeftButton, Qt::NoModifier, centre);
            QTest::mouseRelease(up, Qt::LeftButton, Qt::NoModifier, centre);
            const QList<SentRequest> s = m_port.take();
            QCOMPARE(s.size(), 2);
            QCOMPARE(s[0].command, 1);
            QCOMPARE(s[0].stop, 0);
            QCOMPARE(s[1].stop, 1);
        }
        // Moving the slider stores the speed for monitor 2 and also applies to the next press,
        // which goes out with 7.
        pad.stepSlider()->setValue(7);
        QCOMPARE(m_port.ptzSpeed(2), 7);
        pad.topSlot(0);
        QCOMPARE(m_port.take().value(0).speed, 7);
        // Its stop stays in the port as the first entry of sent, because the take() above came
        // before it.
        pad.topSlot(1);
        // The lens rows go through the event queue.
        QTest::mousePress(pad.zoomSlider()->plusButton(), Qt::LeftButton);
        QTest::mouseRelease(pad.zoomSlider()->plusButton(), Qt::LeftButton);
        // Three requests: the stop of topSlot(1) at index 0, then the lens press and release at 1
        // and 2. They arrive later, hence the waiting comparison.
        QTRY_COMPARE(m_port.sent.size(), 3);
        QCOMPARE(m_port.sent[1].code, LogicCode::PtzLens);
        QCOMPARE(m_port.sent[1].item, 1);
        QCOMPARE(m_port.sent[1].command, 1);
        QCOMPARE(m_port.sent[2].stop, 1);
        // The centre flips 3D positioning on release.
        QSignalSpy sit(&pad, &PtzBasicWidget::signalPtz3dSit);
        pad.sitSlot(0);
        pad.sitSlot(1);
        // Two calls but a single signal: the press, state 0, does not change the mode.
        QCOMPARE(sit.count(), 1);
        QCOMPARE(sit[0][0].toBool(), true);
    }

    void picturesPresent()
    {
        // A missing picture gives a null pixmap and no error, so a button would merely look empty.
        // The name is passed to QVERIFY2 so that the failure tells which one is absent.
        PtzPictures::init();
        for (const char *name : {":/ptz/ptz_bg", ":/ptz/ptz_up_hover", ":/ptz/ptz_sit_pressed",
                                 ":/ptz/step_cursor", ":/pointPatro/start_hover", ":/common/down-arrow"})
            QVERIFY2(!QPixmap(QString::fromLatin1(name)).isNull(), name);
    }

    void smallWidgets()
    {
        PTZStatusButton b;
        // The signal has more than one overload, so the one with the int state has to be picked by
        // type.
        QSignalSpy clicks(&b, QOverload<int>::of(&PTZStatusButton::clicked));
        QTest::mousePress(&b, Qt::LeftButton);
        QTest::mouseRelease(&b, Qt::LeftButton);
        // One click of the mouse gives two signals, 0 on the press and 1 on the release, the
        // states that the pad's slots expect.
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(clicks[0][0].toInt(), 0);
        QCOMPARE(clicks[1][0].toInt(), 1);

        Slider slider;
        QSignalSpy plus(&slider, &Slider::plus);
        // The same press and release pair as above, but queued: nothing has arrived right after
        // the click, and both follow once events are processed.
        QTest::mouseClick(slider.plusButton(), Qt::LeftButton);
        QCOMPARE(plus.count(), 0);   // delivered through the event queue
        QTRY_COMPARE(plus.count(), 2);
        QCOMPARE(plus[0][0].toInt(), 0);
        QCOMPARE(plus[1][0].toInt(), 1);
        slider.setHandlePictures(QStringLiteral(":/ptz/ptz_zoom"), QString());
        QVERIFY(slider.indicator()->styleSheet().contains(QStringLiteral("hover{ background:url(:/ptz/ptz_aperture)")));

        DeleteButton del;
        QSignalSpy delSpy(&del, &DeleteButton::delBindData);
        QSignalSpy addSpy(&del, &DeleteButton::addClicked);
        // A new button is in delete mode and reports the number it is bound to, which is 0 as none
        // was set.
        del.button()->click();
        QCOMPARE(delSpy.count(), 1);
        QCOMPARE(delSpy[0][0].toInt(), 0);
        del.setDeleteMode(false);
        del.button()->click();
        // Still one: outside delete mode the same button reports through addClicked and no longer
        // asks for a deletion.
        QCOMPARE(delSpy.count(), 1);
        QCOMPARE(addSpy.count(), 1);
        del.setText(QString());
        del.setText(QStringLiteral("3"));
        QCOMPARE(del.label()->text(), QStringLiteral("3"));
        // Setting a text does not bring the label back while the button is in add mode. isHidden()
        // is used because isVisible() would be false for any window not yet shown.
        QVERIFY(del.label()->isHidden());

        MySlider a(Qt::Horizontal), b2(Qt::Horizontal);
        QCOMPARE(a.minimum(), 0);
        QCOMPARE(a.maximum(), 8);
        // Destroying one slider leaves the shared style to the others.
        QStyle *style = b2.style();
        { MySlider gone(Qt::Horizontal); }
        // The style object must be the same one and still alive after another slider was
        // destroyed, or the remaining sliders would paint through a dangling pointer.
        QCOMPARE(b2.style(), style);
        // Minimum and maximum are equal, so a handle position worked out by dividing by their
        // difference would divide by zero. grab() forces the painting.
        b2.setRange(3, 3);
        b2.show();
        QVERIFY(!b2.grab().isNull());
    }

    void presetBoxFollowsStore()
    {
        PresetPointWidget box(nullptr, &m_port);
        box.setChannel(kDev, kCh);
        box.list()->setEditText(QStringLiteral("door"));
        box.settingButton()->click();
        QCOMPARE(box.list()->count(), 1);
        // The entry's data holds the preset's number, which the buttons need; the row alone would
        // be wrong after a removal.
        QCOMPARE(box.list()->currentData().toInt(), 1);
        box.list()->setEditText(QStringLiteral("gate"));
        box.settingButton()->click();
        // A newly stored preset becomes the current entry, so the two buttons pressed next act on
        // "gate".
        QCOMPARE(box.list()->currentIndex(), 1);
        m_port.setPlaying(kDev, kCh, true);
        // Drops the requests that stored the two presets, leaving the go-to with value 2 as the
        // first entry.
        m_port.take();
        box.positionButton()->click();
        QCOMPARE(m_port.take().value(0).value, 2);
        // Removes the current preset from the store, the list and the port's cache together; one
        // preset is left in each of the last two.
        box.deleteButton()->click();
        QCOMPARE(box.list()->count(), 1);
        QCOMPARE(m_port.cache.size(), 1);
    }

    void cruiseListOpensUnderItsBox_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1600 x 1000") << QSize(1600, 1000);
        QTest::newRow("1220 x 768") << QSize(1220, 768);
    }

    // The add-point dialog opens over the window it was asked from, and its
    // preset list drops down at its box: made without a parent, it was put
    // in the screen's corner by the window manager, far from its table.
    void cruiseListOpensUnderItsBox()
    {
        QFETCH(QSize, screen);
        RUN_UNDER_WINDOW_MANAGER(screen);
        ApplicationLook::apply();
        QWidget window;
        PointPatroWidget *box = cruiseBoxIn(&window);
        // Away from the window's corner, so that a list opened at the screen's or the window's
        // origin cannot pass for one at its box.
        box->move(400, 300);
        QVERIFY(showMaximizedAndSettled(&window));
        // The helper runs this for both openings of both dialogs; the dwell-time dialog passes no
        // lists.
        const QString off = eachCruiseDialogOff(box, [box](QWidget *dialog, const QList<QComboBox *> &lists) {
            return listsOffTheirBoxes(dialog, box, lists);
        });
        QVERIFY2(off.isEmpty(), qPrintable(off));
    }

    void cruiseDialogsStayOnTheScreen_data()
    {
        QTest::addColumn<QRect>("host");
        // Chooses between a plain top-level window and a dialog owned by the maximised main
        // window.
        QTest::addColumn<bool>("detached");
        QTest::addColumn<int>("panel");   // a desktop panel's height along the bottom
        // 1600 x 1000 screen; a few hundred pixels of the host stay on it.
        QTest::newRow("past the left edge") << QRect(-700, 150, 1000, 700) << false << 0;
        // On a screen 1600 wide, x 1300 leaves 300 pixels of the host visible. In the next row y
        // -450 with a height of 700 leaves 250, still enough for a dialog to be placed over.
        QTest::newRow("past the right edge") << QRect(1300, 150, 1000, 700) << false << 0;
        QTest::newRow("past the top") << QRect(300, -450, 1000, 700) << false << 0;
        QTest::newRow("past the bottom") << QRect(300, 750, 1000, 700) << false << 0;
        // From x 1250 the host is 800 wide and 350 of it stay on the screen. With the panel of 80
        // in the last row, the usable area ends at 920, so 270 of the host's height remain.
        QTest::newRow("detached window at the right edge") << QRect(1250, 200, 800, 600) << true << 0;
        // The available area ends above the panel, not at the screen's edge.
        QTest::newRow("past the bottom, a panel along it") << QRect(300, 650, 1000, 700) << false << 80;
    }

    // The cruise dialogs open wholly on the screen, over the part of the
    // window they were asked from that is on it, when the operator dragged
    // that window past an edge: centred over it, Save and Cancel went off
    // the screen with it. A detached page is a frameless dialog of the
    // maximised main window.
    void cruiseDialogsStayOnTheScreen()
    {
        QFETCH(QRect, host);
        QFETCH(bool, detached);
        QFETCH(int, panel);
        RUN_UNDER_WINDOW_MANAGER(QSize(1600, 1000));
        ApplicationLook::apply();
        std::unique_ptr<QWidget> desktopPanel;
        if (panel > 0) {
            // Held until the end of the test, because the window manager reserves the strip only
            // while the panel exists. The comparison below makes sure that it did: 1000 - 80
            // leaves 920.
            desktopPanel = reservedBottomEdge(panel);
            QVERIFY(desktopPanel);
            QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1600, 1000 - panel));
        }
        // Without a frame the window's outer and inner rectangles are equal, so frameGeometry()
        // can be compared with the row's rectangle directly.
        QWidget main(nullptr, Qt::FramelessWindowHint);
        QWidget *window = &main;
        if (detached) {
            QVERIFY(showMaximizedAndSettled(&main));
            // Owned by main, which lies on the stack and destroys it at the end, together with the
            // box inside.
            window = new QWidget(&main, Qt::Dialog | Qt::FramelessWindowHint);
        }
        PointPatroWidget *box = cruiseBoxIn(window);
        box->move(50, 50);
        // Shown at its size first and moved past the edge afterwards, since a window manager may
        // correct the place of a window that opens off the screen.
        window->resize(host.size());
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Dragged there after it opened, as the operator does; Qt takes it
        // for being there before the window system has moved it.
        window->move(host.topLeft());
        // Waits for the place the window system itself reports. Qt's own value changes at the call
        // of move() and would let the dialogs open too early.
        QTRY_VERIFY(windowSystemPlace(window) == host.topLeft());
        QCOMPARE(window->frameGeometry(), host);
        const QString off = eachCruiseDialogOff(box, [box](QWidget *dialog, const QList<QComboBox *> &lists) {
            // The dialog's own place comes first; its lists are looked at only when that is right,
            // as a misplaced dialog would take them along.
            const QString place = placedOffItsScreen(dialog, box);
            return place.isEmpty() ? listsOffBoxes(lists) : place;
        });
        QVERIFY2(off.isEmpty(), qPrintable(off));
    }

    void cruiseDialogsOpenOverTheirWindowWithoutAWindowManager_data()
    {
        QTest::addColumn<QRect>("host");
        // The offscreen screen is 800 x 600.
        QTest::newRow("in the top-left corner") << QRect(0, 0, 420, 320);
        // 380 + 420 is 800 and 280 + 320 is 600, so the host touches the corner without leaving
        // the screen.
        QTest::newRow("in the bottom-right corner") << QRect(380, 280, 420, 320);
        // Of the 600 pixels of width, 400 stay on the screen; in the next row 200 of the 400
        // pixels of height do.
        QTest::newRow("past the left edge") << QRect(-200, 100, 600, 400);
        QTest::newRow("past the bottom") << QRect(150, 400, 500, 400);
    }

    // With no window manager, made without a parent, both cruise dialogs
    // open over the window they were asked from, the second time too: over
    // the active window they opened at the screen's centre, none being
    // active after the first closed.
    void cruiseDialogsOpenOverTheirWindowWithoutAWindowManager()
    {
        QFETCH(QRect, host);
        QWidget window(nullptr, Qt::FramelessWindowHint);
        PointPatroWidget *box = cruiseBoxIn(&window);
        box->move(10, 10);
        window.setGeometry(host);
        window.show();
        // Waits for exposure and not for activation, which may never come without a window
        // manager.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.frameGeometry(), host);
        // The last argument, false, makes the helper clear the active window before each opening.
        // The check asks first that the dialog is on the screen and then that it is centred over
        // its host.
        const QString off = eachCruiseDialogOff(
            box,
            [box](QWidget *dialog, const QList<QComboBox *> &) {
                const QString place = placedOffItsScreen(dialog, box);
                return place.isEmpty() ? offCentreOverItsHost(dialog, box) : place;
            },
            false);
        QVERIFY2(off.isEmpty(), qPrintable(off));
    }

    void cruiseBoxEditing()
    {
        PointPatroWidget box(nullptr, &m_port);
        box.setControlsEnabled(true);
        PresetPointWidget presets(nullptr, &m_port);
        // Links the two boxes: the preset box asks the cruise box whether the shown path cruises
        // before it deletes a preset.
        presets.setCruiseBox(&box);
        presets.setChannel(kDev, kCh);
        presets.list()->setEditText(QStringLiteral("door"));
        presets.settingButton()->click();
        box.setChannel(kDev, kCh, kKey);
        CruiseRouteTable *table = box.routeTable();
        // An empty path still has one row, the last one, which carries the add button. Row counts
        // below are therefore the number of points plus one.
        QCOMPARE(table->rowCount(), 1);
        AddCruisePointWidget *dialog = table->addDialog();
        dialog->reloadPresets();
        QCOMPARE(dialog->presetList()->count(), 1);
        QCOMPARE(dialog->timeBox()->minimum(), 5);
        dialog->timeBox()->setValue(12);
        dialog->saveSlot();
        // The second save stores 5 and not 12, as the rows below show: after a save the time field
        // is back at its minimum.
        dialog->saveSlot();
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("12"));
        QCOMPARE(table->item(1, 2)->text(), QStringLiteral("5"));

        // Start: the button shows "Stop cruising"; edits are refused.
        QCOMPARE(box.startButton()->toolTip(), QStringLiteral("Start cruising"));
        box.startButton()->click();
        QCOMPARE(box.startButton()->toolTip(), QStringLiteral("Stop cruising"));
        // Receives the number of the cruising path, 1 here, which is the one named in the refusal
        // below.
        int path = 0;
        QVERIFY(box.isShownPathCruising(&path));
        QCOMPARE(path, 1);
        presets.deleteButton()->click();
        QCOMPARE(m_port.takeMessages(), QStringList{"The path 1 is cruising!"});
        // Called as the row's delete button would call it. Two points and the add row are still
        // there afterwards, so the running path was not changed.
        table->delBindPrepointSlot(table->pointAt(0));
        QCOMPARE(table->rowCount(), 3);
        m_port.takeMessages();

        // A live stop of the channel ends the cruise.
        QVERIFY(box.runner()->liveStopped(kDev, kCh));
        // Two clicks tell the states apart. After the live stop the first starts and the second
        // stops, ending on "Start cruising"; had the cruise gone on, the pair would stop and start
        // it and leave "Stop cruising".
        box.startButton()->click();
        box.startButton()->click();
        QCOMPARE(box.startButton()->toolTip(), QStringLiteral("Start cruising"));

        // Retime the first point, delete it, the rest is renumbered.
        const int first = table->pointAt(0);
        table->itemPressedSlot(table->item(0, 1));
        QCOMPARE(table->selectedPoint(), first);
        // Opens the dialog for the selected point and loads its stored dwell, 12, which saveSlot()
        // then replaces in the store and in the table.
        box.modifyPatroTimeSlot();
        QCOMPARE(box.pointDialog()->time(), 12);
        box.pointDialog()->timeBox()->setValue(30);
        box.pointDialog()->saveSlot();
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("30"));
        box.pointDialog()->hide();
        table->delBindPrepointSlot(first);
        QCOMPARE(table->rowCount(), 2);
        // The label counts rows, not stored ids: the former second point now shows 1.
        QCOMPARE(qobject_cast<DeleteButton *>(table->cellWidget(0, 0))->label()->text(),
                 QStringLiteral("1"));
        // Selecting the channel again rebuilds the table from the store, so the deletion and the
        // remaining dwell of 5 were saved and not only shown.
        box.setChannel(kDev, kCh, kKey);
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("5"));
        // The cancel of the point dialog shows its minimum.
        box.pointDialog()->cancelSlot();
        QCOMPARE(box.pointDialog()->time(), 5);
    }

    // Every field the add-point dialog and the point dialog write, read back
    // from the store and from the reloaded route table; the dwell and the
    // speed differ in every row so that one stored as the other shows.
    void cruisePointFieldsReadBack_data()
    {
        QTest::addColumn<int>("path");
        // Dwell and speed lie between 1 and 99 in these rows, with 5 as the lowest dwell; both
        // ends of each range occur.
        QTest::addColumn<int>("addTime");
        QTest::addColumn<int>("addSpeed");
        QTest::addColumn<int>("newTime");
        QTest::newRow("first path: highest dwell, lowest speed, lowered to the lowest dwell") << 1 << 99 << 1 << 5;
        QTest::newRow("last path: lowest dwell, highest speed") << 10 << 5 << 99 << 30;
        QTest::newRow("a middle path, default speed, raised to the highest dwell") << 4 << 12 << 30 << 99;
    }

    void cruisePointFieldsReadBack()
    {
        QFETCH(int, path);
        QFETCH(int, addTime);
        QFETCH(int, addSpeed);
        QFETCH(int, newTime);
        PointPatroWidget box(nullptr, &m_port);
        box.setControlsEnabled(true);
        PresetPointWidget presets(nullptr, &m_port);
        presets.setCruiseBox(&box);
        presets.setChannel(kDev, kCh);
        for (const char *name : {"door", "gate"}) {
            presets.list()->setEditText(QLatin1String(name));
            presets.settingButton()->click();
        }
        box.setChannel(kDev, kCh, kKey);
        // Paths are numbered from 1 and list rows from 0: path 10 is row 9.
        box.pathList()->setCurrentIndex(path - 1);
        CruiseRouteTable *table = box.routeTable();
        AddCruisePointWidget *add = table->addDialog();
        add->reloadPresets();
        // Takes the second preset, so that the preset number 2 and the point id 1 differ. A point
        // stored with its own id in place of the preset's would be noticed.
        add->presetList()->setCurrentIndex(1);
        const int presetNumber = add->presetList()->currentData().toInt();
        QCOMPARE(presetNumber, 2);
        add->timeBox()->setValue(addTime);
        add->speedBox()->setValue(addSpeed);
        add->saveSlot();
        QVERIFY(m_port.takeMessages().isEmpty());
        const int point = table->pointAt(0);
        QCOMPARE(point, 1);

        // Reads with a store of its own, past the widgets. The path row is looked up by its number
        // as text together with device and channel, as the number alone is not unique.
        auto readBack = [&](PRESETPOINTBIND *b, CruisePathDBInfo *row) {
            SqlPresetDatabase store;
            QVERIFY(store.open());
            QVERIFY(store.getPresetPointBind(point, *b));
            QVERIFY(store.getCruisePath(*row, QString::number(path), kDev, kCh));
            store.close();
        };
        auto expectPoint = [&](const PRESETPOINTBIND &b, const CruisePathDBInfo &row, int time) {
            QCOMPARE(b.presetPointId, point);
            QCOMPARE(b.name, QStringLiteral("gate"));
            QCOMPARE(b.myDevice, kDev);
            QCOMPARE(b.waynum, kCh);
            // The point must refer to the row id of its path. For path 10 in an otherwise empty
            // store the two numbers differ, so a mix-up would show.
            QCOMPARE(b.myPath, row.pathId);
            QCOMPARE(b.myTime, time);
            QCOMPARE(b.mySpeed, addSpeed);
            QCOMPARE(b.myPresetPointId, presetNumber);
            QCOMPARE(b.demo, QString());
            QCOMPARE(row.name, QString::number(path));
            QCOMPARE(row.myDevice, kDev);
            QCOMPARE(row.waynum, kCh);
            QCOMPARE(row.channelId, kKey);
        };
        PRESETPOINTBIND stored;
        CruisePathDBInfo row;
        readBack(&stored, &row);
        // A failing QVERIFY in the lambda leaves only the lambda. Without this check the test
        // would go on and compare values that were never read.
        if (QTest::currentTestFailed())
            return;
        expectPoint(stored, row, addTime);
        if (QTest::currentTestFailed())
            return;

        // The point dialog shows the stored name and dwell, and changes the dwell only.
        table->itemPressedSlot(table->item(0, 1));
        box.modifyPatroTimeSlot();
        ModifyCruisePoint *dialog = box.pointDialog();
        QCOMPARE(dialog->nameField()->text(), QStringLiteral("gate"));
        QCOMPARE(dialog->time(), addTime);
        dialog->timeBox()->setValue(newTime);
        dialog->saveSlot();
        QVERIFY(m_port.takeMessages().isEmpty());
        // Read a second time into the same variables; expectPoint() then requires that only the
        // dwell has changed and that speed, preset and path are as before.
        readBack(&stored, &row);
        if (QTest::currentTestFailed())
            return;
        expectPoint(stored, row, newTime);
        if (QTest::currentTestFailed())
            return;

        // What the operator sees: at once and after the path is read again.
        QCOMPARE(table->item(0, 2)->text(), QString::number(newTime));
        box.setChannel(kDev, kCh, kKey);
        // One point and the add row: saving the new time changed the point in place and did not
        // add a second one.
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->pointAt(0), point);
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("gate"));
        QCOMPARE(table->item(0, 2)->text(), QString::number(newTime));
    }

    // Only a live stop of the shown channel, as the port answers it, ends its cruise.
    void liveStopThroughThePortEndsTheCruise_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("ends");
        QTest::newRow("stop of the channel") << int(LogicCode::StopRealPlay) << kDev << kCh << true;
        // One part of the match is changed in each of the following rows: the channel, the device,
        // and last the code for the right channel.
        QTest::newRow("stop of another channel") << int(LogicCode::StopRealPlay) << kDev << kCh + 1 << false;
        QTest::newRow("stop on another device") << int(LogicCode::StopRealPlay) << kDev + 1 << kCh << false;
        QTest::newRow("start of the channel") << int(LogicCode::StartRealPlay) << kDev << kCh << false;
    }

    void liveStopThroughThePortEndsTheCruise()
    {
        QFETCH(int, code);
        QFETCH(int, device);
        QFETCH(int, channel);
        QFETCH(bool, ends);
        PointPatroWidget box(nullptr, &m_port);
        box.setControlsEnabled(true);
        PresetPointWidget presets(nullptr, &m_port);
        presets.setCruiseBox(&box);
        presets.setChannel(kDev, kCh);
        presets.list()->setEditText(QStringLiteral("door"));
        presets.settingButton()->click();
        box.setChannel(kDev, kCh, kKey);
        // The start needs a point on the path, so one is saved with the dialog's initial values
        // before the button is clicked.
        box.routeTable()->addDialog()->reloadPresets();
        box.routeTable()->addDialog()->saveSlot();
        box.startButton()->click();
        int path = 0;
        // Makes sure that the cruise runs before the answer comes; otherwise the row that expects
        // an end would pass without one.
        QVERIFY(box.isShownPathCruising(&path));
        m_port.answerLive(code, device, channel);
        QCOMPARE(!box.isShownPathCruising(&path), ends);
        // The button has to follow a cruise that ended by itself, or its next click would do the
        // opposite of what it shows.
        QCOMPARE(box.startButton()->toolTip(),
                 ends ? QStringLiteral("Start cruising") : QStringLiteral("Stop cruising"));
    }

    void shot()
    {
        // Not a check but a way to get a picture on demand. With the variable unset or empty the
        // test is reported as skipped.
        if (qEnvironmentVariableIsEmpty("PTZ_SHOT"))
            QSKIP("set PTZ_SHOT to a file name to save a picture of the tab");
        initResources();
        const QFont plainFont = QApplication::font();
        ApplicationLook::apply();
        PtzOperateWidget tab(nullptr, &m_port);
        // Opens the folded boxes, as four of the five start closed and would appear in the picture
        // as headers only.
        for (TaskBox *b : tab.taskPanel()->boxes())
            b->foldMe(false);
        tab.resize(220, 900);
        tab.show();
        QVERIFY(tab.grab().save(qEnvironmentVariable("PTZ_SHOT")));
        // Takes the look off the application again, so that the tests which follow run with the
        // plain style and font.
        qApp->setStyleSheet(QString());
        QApplication::setFont(plainFont);
    }

    void lineScanButtonsSwapOnlyWhenSent()
    {
        PtzLineScanWidget box(nullptr, &m_port);
        // Must be shown, since the checks use isVisible(), which is false for the children of a
        // hidden window.
        box.show();
        box.setChannel(kDev, kCh);
        box.startButton()->click();
        // Without live video the start is refused and the buttons stay as they are; showing the
        // stop button would claim a scan that never began.
        QVERIFY(box.startButton()->isVisible());
        QVERIFY(!box.stopButton()->isVisible());
        m_port.setPlaying(kDev, kCh, true);
        box.startButton()->click();
        QVERIFY(!box.startButton()->isVisible());
        QVERIFY(box.stopButton()->isVisible());
        box.stopButton()->click();
        QVERIFY(box.startButton()->isVisible());
        // One start and one stop. The click made before the channel played added nothing.
        QCOMPARE(m_port.take().size(), 2);
    }

    void trackBoxRows()
    {
        TrackLocusWidget box(nullptr, &m_port);
        box.show();
        box.setChannel(kDev, kCh);
        box.recordStartButton()->click();
        // The row appears as soon as the recording starts, not when it ends.
        QCOMPARE(box.list()->rowCount(), 1);
        QCOMPARE(box.list()->item(0, 0)->text(), QStringLiteral("locus 1"));
        QVERIFY(box.recordStopButton()->isVisible());
        box.recordStopButton()->click();
        QVERIFY(box.recordStartButton()->isVisible());
        box.recordStartButton()->click();
        box.recordStopButton()->click();
        // Changing the item's text, as editing the cell does, renames the track. Selecting the
        // channel again then reads the name back from the store.
        box.list()->item(1, 0)->setText(QStringLiteral("round"));
        box.setChannel(kDev, kCh);
        QCOMPARE(box.list()->rowCount(), 2);
        QCOMPARE(box.list()->item(1, 0)->text(), QStringLiteral("round"));
        m_port.take();
        box.strip(1)->runButton()->click();
        QVERIFY(box.strip(1)->stopButton()->isVisible());
        box.strip(0)->deleteButton()->click();
        QCOMPARE(box.list()->rowCount(), 1);
        // The strips move up with their rows: the one of "round" was in row 1 and must now answer
        // for row 0, or its buttons would act on the wrong track.
        QCOMPARE(box.strip(0)->row(), 0);
        const QList<SentRequest> s = m_port.take();
        QCOMPARE(s.size(), 2);
        // Running a track is command 62 and carries its name; deleting one tells the camera with
        // 63.
        QCOMPARE(s[0].command, 62);
        QCOMPARE(s[0].name, QStringLiteral("round"));
        QCOMPARE(s[1].command, 63);
    }
};

// Creates a full QApplication, which widgets and pixmaps require.
QTEST_MAIN(TestPtzWidgets)
#include "tst_PtzWidgets.moc"

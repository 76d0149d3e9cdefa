// The pop-ups other pages reuse: the calendar, the video dialog, the kept
// clips window and the collapsible section header.
#include "ContentTitleWidget.h"
#include "DesktopOpener.h"
#include "FakeLocalFilePort.h"
#include "HCalendarWidget.h"
#include "KeepOperatorWidget.h"
#include "PlayFileVideoWidget.h"
#include "PushButton.h"
#include "ShadowFrameCheck.h"
#include "SqlLogDatabase.h"
#include "VideoDisplayWidget.h"
#include "VideoKeepToWidget.h"
#include "WindowDrag.h"
#include "WindowTranslucency.h"
#include "ZMessageBox.h"

#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QScreen>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtTest>

#include <memory>

namespace {

// Returns the path so that a call can be nested in keep() or playLocalFile(). The default bytes
// serve where the content of a clip does not matter.
QString writeFile(const QString &path, const QByteArray &bytes = "SIMREC1 x\nSIMREC:1")
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return path;
}

} // namespace

// Works in a temporary folder that init() makes the current one, so that the log store and keep()
// use the same db_log.db. Message boxes and the desktop are replaced by hooks that record what
// they were asked.
class tst_PopupWidgets : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    QStringList messages;
    // Addresses handed to the desktop; the hook reports success and opens nothing.
    QList<QUrl> opened;
    // The process's working folder from before the test, put back by cleanup().
    QString oldCwd;

    // Adds a kept clip straight to the database, through a connection of its own. The table must
    // already exist, which the log store opened in init() sees to, and the rows have to be in
    // before the window under test is built.
    void keep(const QString &name, const QString &path)
    {
        {
            // The inner block ends the life of both db and q before the connection is removed by
            // name; Qt warns that a connection is still in use if either of them is left.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("keep-fixture"));
            db.setDatabaseName(dir.filePath(QStringLiteral("db_log.db")));
            QVERIFY(db.open());
            QSqlQuery q(db);
            q.prepare(QStringLiteral("insert into table_keep (name, time, path) values (?, ?, ?)"));
            q.addBindValue(name);
            q.addBindValue(QStringLiteral("2026-03-10 10:10:10"));
            q.addBindValue(path);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("keep-fixture"));
    }

    // The buttons sit in column 3; the result is null if that cell holds no such widget. The row
    // is the present position, so after a removal the same number means the next clip.
    static KeepOperatorWidget *rowButtons(VideoKeepToWidget &w, int row)
    {
        return qobject_cast<KeepOperatorWidget *>(w.table()->cellWidget(row, 3));
    }

private slots:
    void init()
    {
        messages.clear();
        opened.clear();
        // Answers each box with Ok at once and keeps its text, as a modal box would otherwise hold
        // up the test.
        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            messages << text;
            return int(ZMessageBox::Ok);
        });
        DesktopOpener::setHook([this](const QUrl &url) {
            opened << url;
            return true;
        });
        // The log store opens its file in the working folder.
        SqlLogDatabase::release();
        // The order matters: the old store is released first, then the folder is switched, then
        // the old file is deleted, and only then is the store opened again. It so starts with an
        // empty database in the temporary folder.
        oldCwd = QDir::currentPath();
        QDir::setCurrent(dir.path());
        QFile::remove(dir.filePath(QStringLiteral("db_log.db")));
        QVERIFY(SqlLogDatabase::instance()->isOpen());
    }
    void cleanup()
    {
        ZMessageBox::setAnswerHook(nullptr);
        DesktopOpener::setHook(nullptr);
        // Released while the temporary folder is still the current one, before the old folder is
        // put back.
        SqlLogDatabase::release();
        QDir::setCurrent(oldCwd);
        // Takes back the 1 set by framesAreCutFromTheShadowPicture(), so that later tests do not
        // run with it.
        WindowTranslucency::setOverride(-1);
    }

    void calendarCases_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<QDate>("clicked");
        QTest::addColumn<int>("pageMonths");
        QTest::addColumn<QDateTime>("emitted");
        // A day that April does not have, needed by the row that pages to a shorter month.
        const QDate today(2026, 3, 31);
        // With neither a click nor paging, the date shown is the one reported, while the time
        // comes from the time field at Ok and not from the 8:00 set at the start.
        QTest::newRow("Ok without a click") << today << QDate(2026, 2, 10) << QDate() << 0
                                           << QDateTime(QDate(2026, 2, 10), QTime(14, 15, 16));
        QTest::newRow("clicked day, time at Ok") << today << QDate(2026, 3, 5) << QDate(2026, 3, 9) << 0
                                                << QDateTime(QDate(2026, 3, 9), QTime(14, 15, 16));
        // Opened on 5 March with today the 17th: one page forward gives 17 April, not 5 April.
        QTest::newRow("paged month keeps today's day") << QDate(2026, 3, 17) << QDate(2026, 3, 5) << QDate() << 1
                                                      << QDateTime(QDate(2026, 4, 17), QTime(14, 15, 16));
        // Today is the 31st and April ends on the 30th, so the day is cut to 30.
        QTest::newRow("paged to a shorter month") << today << QDate(2026, 3, 5) << QDate() << 1
                                                 << QDateTime(QDate(2026, 4, 30), QTime(14, 15, 16));
        // 2028 is a leap year, so 31 January becomes 29 February and not the 28th.
        QTest::newRow("paged to February") << QDate(2028, 1, 31) << QDate(2028, 1, 5) << QDate() << 1
                                          << QDateTime(QDate(2028, 2, 29), QTime(14, 15, 16));
    }
    void calendarCases()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, shown);
        QFETCH(QDate, clicked);
        QFETCH(int, pageMonths);
        QFETCH(QDateTime, emitted);
        HCalendarWidget calendar;
        // Today is supplied by a function, which makes the rows independent of the date on which
        // they run.
        calendar.setToday([today] { return today; });
        calendar.setDateTime(QDateTime(shown, QTime(8, 0)));
        calendar.show();
        QSignalSpy spy(&calendar, &HCalendarWidget::clicked);
        if (clicked.isValid()) {
            // Selecting a date from code does not emit clicked(), so the signal is sent by hand as
            // a mouse click would cause it.
            calendar.calendar()->setSelectedDate(clicked);
            emit calendar.calendar()->clicked(clicked);
        }
        // Serves as a flag: a value other than 0 pages forward by a single month.
        if (pageMonths)
            calendar.calendar()->showNextMonth();
        // Set after the click and the paging, so the reported time has to be read when Ok is
        // pressed.
        calendar.timeEdit()->setTime(QTime(14, 15, 16));
        calendar.okButton()->click();
        QCOMPARE(spy.count(), 1);
        const QDateTime got = spy.at(0).at(0).toDateTime();
        // Asked separately because a day kept uncut, such as 31 April, would make an invalid date.
        QVERIFY(got.isValid());
        QCOMPARE(got, emitted);
        QVERIFY(!calendar.isVisible());
    }

    void calendarCancelEmitsNothing()
    {
        HCalendarWidget calendar;
        calendar.show();
        QSignalSpy spy(&calendar, &HCalendarWidget::clicked);
        // Cancel has to close the pop-up just as Ok does, but without reporting a date.
        calendar.cancelButton()->click();
        QCOMPARE(spy.count(), 0);
        QVERIFY(!calendar.isVisible());
    }

    void calendarStaysOnTheScreen_data()
    {
        QTest::addColumn<QPoint>("anchor");
        QTest::addColumn<QPoint>("placed");
        // The offscreen screen is 800 x 600; the pop-up 288 x 220.
        QTest::newRow("fits: right edge 21 px left of the anchor") << QPoint(500, 300) << QPoint(192, 300);
        // Left of the anchor it would begin at 100 - 21 - 287 = -208, off the screen, so it goes
        // to the right: 100 + 20 = 120.
        QTest::newRow("near the left edge: left edge 20 px right of it") << QPoint(100, 200) << QPoint(120, 200);
        // From 520 it would reach down to 740, so it moves up to 600 - 220 = 380. Its right edge
        // is at 479, left of the anchor's 500, so the button stays uncovered.
        QTest::newRow("near the bottom edge: moved up, still left of it") << QPoint(500, 520) << QPoint(192, 380);
        // Here both directions change: 40 + 20 = 60 across, and 590 - 220 = 370 down, which puts
        // the lower edge just above the anchor.
        QTest::newRow("near the bottom-left corner: right of and above it") << QPoint(40, 590) << QPoint(60, 370);
    }
    // Anchored by a button near an edge it stays wholly on the screen; where
    // moving it in would cover the button and the pointer on it, it goes to
    // the anchor's other side.
    void calendarStaysOnTheScreen()
    {
        QFETCH(QPoint, anchor);
        QFETCH(QPoint, placed);
        HCalendarWidget calendar;
        // The expected positions are worked out for this screen. With another size the test stops
        // here, not at a position that seems wrong.
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 600));
        calendar.moveToAnchor(anchor);
        QCOMPARE(calendar.pos(), placed);
        calendar.show();
        // The window is given time to appear before its frame is read, to see that showing it has
        // not shifted it.
        QVERIFY(QTest::qWaitForWindowExposed(&calendar));
        QCOMPARE(calendar.frameGeometry().topLeft(), placed);
        QVERIFY(!calendar.frameGeometry().contains(anchor));
    }

    // The first file starts at once. A second one, given while the first is loaded, is held back,
    // and the page keeps the first file until the pending start has run.
    void secondFileWaitsForTheBackEnd()
    {
        auto *port = new FakeLocalFilePort;
        VideoDisplayWidget dialog(nullptr, port);
        const QString first = writeFile(dir.filePath(QStringLiteral("1_0_20260310101010.dav")));
        const QString second = writeFile(dir.filePath(QStringLiteral("2_0_20260310101010.dav")));
        dialog.setDisplayType(VideoDisplayWidget::LocalFilePage);
        dialog.playLocalFile(first);
        QVERIFY(!dialog.hasPendingStart());
        QCOMPARE(dialog.localFilePage()->file(), first);
        dialog.playLocalFile(second);
        QVERIFY(dialog.hasPendingStart());
        QCOMPARE(dialog.localFilePage()->file(), first);
        // Runs the held-back start directly, so the test need not wait for it.
        dialog.runPendingStart();
        QCOMPARE(dialog.localFilePage()->file(), second);
        // Closing stops the file and the next one starts at once.
        dialog.show();
        port->calls.clear();
        dialog.closeButton()->click();
        QVERIFY(!dialog.isVisible());
        // Stop has to be the first call after closing. value(0) gives an empty text if nothing was
        // logged, so that case fails the comparison and does not abort.
        QCOMPARE(port->calls.value(0), QStringLiteral("stop"));
        dialog.playLocalFile(first);
        QVERIFY(!dialog.hasPendingStart());
    }

    // Both pop-ups cut their frame from the 210 x 143 shadow picture, each
    // with the border its look gives; shown at their size, the frame runs
    // round all four corners and along all four sides.
    void framesAreCutFromTheShadowPicture_data()
    {
        QTest::addColumn<bool>("keptClips");
        QTest::addColumn<QMargins>("borders");
        // The video dialog's title line runs out to its right edge.
        QTest::addColumn<QRect>("paintedOver");
        // The excepted line covers x from 5 to 639 at y 35, and so crosses the 5 pixel border on
        // the right of the 640 wide pop-up.
        QTest::newRow("video, 5 at the sides, 3 on top, 7 below")
            << false << QMargins(5, 3, 5, 7) << QRect(5, 35, 635, 1);
        // The null rectangle excepts nothing, so the whole frame is compared.
        QTest::newRow("kept clips, 5 all round") << true << QMargins(5, 5, 5, 5) << QRect();
    }

    void framesAreCutFromTheShadowPicture()
    {
        QFETCH(bool, keptClips);
        QFETCH(QMargins, borders);
        QFETCH(QRect, paintedOver);
        // The kept clips window is see-through only where a compositing
        // manager blends; the video dialog never is.
        WindowTranslucency::setOverride(1);
        std::unique_ptr<QWidget> popup;
        if (keptClips)
            popup.reset(new VideoKeepToWidget(nullptr, new FakeLocalFilePort));
        else
            popup.reset(new VideoDisplayWidget(nullptr, new FakeLocalFilePort));
        // Gives an empty text when the frame matches and otherwise says what differs, which then
        // becomes the failure message.
        const QString wrong =
            shadowFrameMismatch(popup.get(), QStringLiteral(":/background/shadow"), borders, paintedOver);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QCOMPARE(popup->size(), QSize(640, 480));
    }

    // The pop-ups are dragged by a spot where none of their widgets lies,
    // the band beside the close button; a drag that starts on a widget of
    // theirs (the page, the table) leaves them where they are.
    void popupsMoveByEmptySpotsOnly_data()
    {
        QTest::addColumn<bool>("keptClips");
        // Counted from the pop-up's own top left corner, not from the screen's.
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<bool>("moves");
        QTest::newRow("video, beside the close button") << false << QPoint(300, 12) << true;
        QTest::newRow("video, on its page") << false << QPoint(300, 240) << false;
        QTest::newRow("video, on the close button") << false << QPoint(617, 14) << false;
        QTest::newRow("kept clips, beside the close button") << true << QPoint(300, 18) << true;
        QTest::newRow("kept clips, on the table") << true << QPoint(300, 300) << false;
    }

    void popupsMoveByEmptySpotsOnly()
    {
        QFETCH(bool, keptClips);
        QFETCH(QPoint, from);
        QFETCH(bool, moves);
        std::unique_ptr<QWidget> popup;
        if (keptClips)
            popup.reset(new VideoKeepToWidget(nullptr, new FakeLocalFilePort));
        else
            popup.reset(new VideoDisplayWidget(nullptr, new FakeLocalFilePort));
        // Leaves room for the drag on the 800 x 600 screen: at 640 wide the right edge goes from
        // 740 to 765.
        popup->move(100, 100);
        popup->show();
        QVERIFY(QTest::qWaitForWindowExposed(popup.get()));
        // Read back after showing, so the comparison does not depend on the pop-up being placed at
        // exactly 100, 100.
        const QPoint start = popup->frameGeometry().topLeft();
        // Checks the row itself first: a spot that should move the pop-up must have no child
        // widget under it, and the others must have one. A changed layout shows up here before the
        // drag is judged.
        QCOMPARE(popup->childAt(from) == nullptr, moves);
        dragWindow(popup.get(), from, QPoint(25, -7));
        if (moves)
            QTRY_COMPARE(popup->frameGeometry().topLeft(), start + QPoint(25, -7));
        // Lets events still waiting be handled, so that a late move would be noticed in the rows
        // that expect none.
        QCoreApplication::processEvents();
        if (!moves)
            QCOMPARE(popup->frameGeometry().topLeft(), start);
        popup->hide();
    }

    void livePagesComeFromTheShell()
    {
        {
            // Built without factories, both live pages are plain labels. The display type 7 must
            // end up as the live page, and playChannel() has to cope with there being no pane.
            VideoDisplayWidget bare(nullptr, new FakeLocalFilePort);
            QVERIFY(qobject_cast<QLabel *>(bare.page(VideoDisplayWidget::LivePage)));
            QVERIFY(qobject_cast<QLabel *>(bare.page(VideoDisplayWidget::AlarmRecordPage)));
            bare.setDisplayType(7);
            QCOMPARE(bare.displayType(), int(VideoDisplayWidget::LivePage));
            bare.playChannel(3, 2);
        }
        // Declared before the dialog, so both outlive it: the pane's functions refer to them for
        // as long as the dialog may call them.
        QList<QPair<int, int>> played;
        int stops = 0;
        VideoDisplayWidget::setPaneFactories(
            [&](QWidget *parent) {
                VideoDisplayWidget::Pane pane;
                pane.widget = new QWidget(parent);
                pane.playChannel = [&](int d, int c) { played.append({d, c}); };
                pane.stop = [&] { ++stops; };
                return pane;
            },
            VideoDisplayWidget::PaneFactory());
        VideoDisplayWidget dialog(nullptr, new FakeLocalFilePort);
        // Emptied as soon as the dialog is built. The dialog keeps the pane it was given, as the
        // checks below show, while dialogs built later do not get functions that refer to this
        // test's locals.
        VideoDisplayWidget::setPaneFactories(VideoDisplayWidget::PaneFactory(), VideoDisplayWidget::PaneFactory());
        QVERIFY(!qobject_cast<QLabel *>(dialog.page(VideoDisplayWidget::LivePage)));
        dialog.playChannel(3, 2);
        QCOMPARE(played, (QList<QPair<int, int>>{{3, 2}}));
        // Leaving the dialog has to stop the live pane, and exactly once.
        dialog.onSlotExitDialog();
        QCOMPARE(stops, 1);
    }

    void emptyKeepTable()
    {
        // init() has just made a new database, so no clip can be left over from another test.
        VideoKeepToWidget w(nullptr, new FakeLocalFilePort);
        w.show();
        QCOMPARE(w.table()->rowCount(), 0);
        QCOMPARE(w.statusLabel()->text(), QStringLiteral("total 0"));
    }

    // The clips lie in rows 0 to 3 as own, foreign, gone and locked. Removing takes the row away
    // in any of these cases, but the file is deleted only if it lies in a storage folder.
    void removingAClipDeletesOnlyOwnFiles()
    {
        QDir(dir.path()).mkpath(QStringLiteral("video"));
        QDir(dir.path()).mkpath(QStringLiteral("elsewhere"));
        const QString own = writeFile(dir.filePath(QStringLiteral("video/1_0_own.dav")));
        const QString readOnly = writeFile(dir.filePath(QStringLiteral("video/1_0_locked.dav")));
        // Write-protected, to show that clearing deletes such a file as well.
        QFile::setPermissions(readOnly, QFile::ReadOwner);
        const QString foreign = writeFile(dir.filePath(QStringLiteral("elsewhere/important.dav")));
        keep(QStringLiteral("own"), own);
        keep(QStringLiteral("foreign"), foreign);
        keep(QStringLiteral("gone"), dir.filePath(QStringLiteral("video/gone.dav")));
        keep(QStringLiteral("locked"), readOnly);
        VideoKeepToWidget w(nullptr, new FakeLocalFilePort);
        w.show();
        // Makes the video folder the one whose files may be deleted; the file under elsewhere
        // stays outside it.
        w.setStorageFolders({dir.filePath(QStringLiteral("video"))});
        QCOMPARE(w.table()->rowCount(), 4);
        QCOMPARE(w.statusLabel()->text(), QStringLiteral("total 4"));

        // Row 1 is the foreign clip. Once it is gone the clip with the missing file moves up to
        // row 1, so the next click uses the same number.
        rowButtons(w, 1)->clearButton()->click();
        QTRY_COMPARE(w.table()->rowCount(), 3);
        QVERIFY(QFile::exists(foreign));
        rowButtons(w, 1)->clearButton()->click();   // the clip whose file is gone
        QTRY_COMPARE(w.table()->rowCount(), 2);
        // Own and locked are left at this point. The count is compared without polling, so the
        // table has to be empty when the click returns.
        w.cleanAllButton()->click();
        QCOMPARE(w.table()->rowCount(), 0);
        QVERIFY(!QFile::exists(own));
        QVERIFY(!QFile::exists(readOnly));
        QVERIFY(QFile::exists(foreign));
        // Neither the missing file nor the protected one may bring up a message.
        QVERIFY(messages.isEmpty());
    }

    void playAndOpenAClip()
    {
        const QString first = writeFile(dir.filePath(QStringLiteral("1_0_a.dav")));
        // The play button takes this .png like the .dav, while the .jpg below is turned down with
        // a message.
        const QString png = writeFile(dir.filePath(QStringLiteral("1_0_b.png")));
        keep(QStringLiteral("a"), first);
        keep(QStringLiteral("b"), png);
        keep(QStringLiteral("c"), writeFile(dir.filePath(QStringLiteral("1_0_c.jpg"))));
        keep(QStringLiteral("d"), dir.filePath(QStringLiteral("missing.dav")));
        VideoKeepToWidget w(nullptr, new FakeLocalFilePort);
        w.show();
        rowButtons(w, 0)->playButton()->click();
        QTRY_VERIFY(w.videoPopup()->isVisible());
        QCOMPARE(w.videoPopup()->displayType(), int(VideoDisplayWidget::LocalFilePage));
        QCOMPARE(w.videoPopup()->localFilePage()->file(), first);
        // A second clip while the pop-up shows: still shown, with that file.
        rowButtons(w, 1)->playButton()->click();
        // The pop-up still has the first clip loaded, so the second is held back as in
        // secondFileWaitsForTheBackEnd().
        QTRY_VERIFY(w.videoPopup()->hasPendingStart());
        w.videoPopup()->runPendingStart();
        QVERIFY(w.videoPopup()->isVisible());
        QCOMPARE(w.videoPopup()->localFilePage()->file(), png);
        rowButtons(w, 2)->playButton()->click();
        QTRY_COMPARE(messages, QStringList{"File is not a video!"});
        rowButtons(w, 3)->playButton()->click();
        QTRY_COMPARE(messages.size(), 2);
        QCOMPARE(messages.last(), QStringLiteral("File is not exists!"));

        rowButtons(w, 0)->openDirButton()->click();
        QTRY_COMPARE(opened.size(), 1);
        // The folder that holds the clip is opened, not the clip itself.
        QCOMPARE(opened.first(), QUrl::fromLocalFile(dir.path()));
        // The folder of this clip exists but its file does not: a message must come, and the
        // number of opened addresses stays at 1.
        rowButtons(w, 3)->openDirButton()->click();
        QTRY_COMPARE(messages.size(), 3);
        QCOMPARE(opened.size(), 1);
    }

    void sectionHeaderToggles()
    {
        ContentTitleWidget header;
        header.setTitle(QStringLiteral("Org Tree"));
        QSignalSpy collapse(&header, &ContentTitleWidget::CollapseContent);
        QSignalSpy expand(&header, &ContentTitleWidget::ExpandContent);
        QVERIFY(header.isExpanded());
        // The header starts expanded, so the first press has to collapse it and send
        // CollapseContent.
        header.toggleButton()->click();
        QTRY_COMPARE(collapse.count(), 1);
        QVERIFY(!header.isExpanded());
        // A release on the header itself toggles too, not just one on its button, and here expands
        // it again.
        QTest::mouseRelease(&header, Qt::LeftButton);
        QCOMPARE(expand.count(), 1);
        // Setting the state from code must be silent: the collapse count stays at the 1 that came
        // from the button.
        header.setExpandState(false);
        QCOMPARE(collapse.count(), 1);
        QCOMPARE(header.title(), QStringLiteral("Org Tree"));
    }
};

// Supplies main() with the application object that the widgets need before the first of them is
// built.
QTEST_MAIN(tst_PopupWidgets)
#include "tst_PopupWidgets.moc"

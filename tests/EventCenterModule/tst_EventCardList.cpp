/*
 * Drives the panel of event cards, and single cards on their own, through the events an operator
 * would see, and checks placement, reuse, button actions and pictures. Events go in through the
 * panel, which shows the newest first and keeps at most 24. Button actions end as updates in a
 * fake store or as panel signals, and the tests run the event loop after a click before they look
 * at either. Pictures are decoded off the GUI thread by a shared loader, so the picture tests poll
 * for the result. The loader, the pixmap cache and the temporary directory are shared by the
 * tests.
 */
#include "CDevManager.h"
#include "EventCardGrid.h"
#include "EventTestRecords.h"
#include "FakeEventStore.h"
#include "HeldPictureReads.h"
#include "LayoutLabel.h"
#include "PictureLoader.h"
#include "PreviewEventWidget.h"
#include "RWBellaPrivate.h"
#include "ShownPicture.h"
#include "VmsResources.h"

#include <QBuffer>
#include <QPixmapCache>
#include <QPushButton>
#include <QSemaphore>
#include <QTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace EventTestRecords;

class EventCardListTest : public QObject
{
    Q_OBJECT

private:
    // Holds the picture files the tests write and is also the current directory during the run, so
    // relative paths end up here. It is removed with the test object.
    QTemporaryDir m_dir;

    // Adds the events one by one with rising ids, so the event with id "to" is the newest and ends
    // up as the first card.
    static void addEvents(RWBellaPrivate &panel, int from, int to, int level = 2)
    {
        for (int id = from; id <= to; ++id)
            panel.addWidgetInfo(makeEvent(id, level));
    }

    // The picture is one flat colour, so a single pixel tells which file a label shows. At 640 by
    // 480 it is larger than the cards used here, which makes scaling visible in the pixmap's size.
    QString writePicture(const QString &name, const QColor &colour, const char *format = "PNG")
    {
        QImage image(640, 480, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = m_dir.filePath(name);
        image.save(path, format);
        return path;
    }
    // Samples the middle column at row 5, not the true centre. The grab renders the label with its
    // child widgets, so text lying over the picture would otherwise be read as its colour.
    static QRgb centreOf(LayoutLabel *label)
    {
        const QImage shown = label->grab().toImage();
        return shown.pixel(shown.width() / 2, 5);  // above the type text
    }

private slots:
    void initTestCase()
    {
        initResources();
        QVERIFY(m_dir.isValid());
        QDir::setCurrent(m_dir.path());
        // Registration lets an EventDBInfo travel as the argument of a queued signal.
        qRegisterMetaType<EventDBInfo>("EventDBInfo");
    }
    // Runs after the last test but before the application object goes.
    void cleanupTestCase() { CDevManager::deleteInstance(); }

    void gridGeometry_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QRect>("first");
        QTest::addColumn<int>("minimumHeight");
        // The numbers fit margins of 10, gaps of 5 and a height of 0.85 times the width. At 800,
        // (800 - 20 - 10) / 3 gives 256 whole pixels; the height 217.6 is cut to 217, and 217.6 +
        // 20 to 237.
        QTest::newRow("800") << 800 << 3 << QRect(10, 10, 256, 217) << 237;
        QTest::newRow("1024") << 1024 << 3 << QRect(10, 10, 331, 281) << 301;
        // One pixel more than the row before turns three columns into four: (1025 - 20 - 15) / 4
        // gives 247, so the cards get smaller as the panel gets wider.
        QTest::newRow("1025") << 1025 << 4 << QRect(10, 10, 247, 209) << 229;
    }
    void gridGeometry()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(QRect, first);
        QFETCH(int, minimumHeight);
        const EventCardGrid::Layout grid = EventCardGrid::compute(width, 1);
        QCOMPARE(grid.columns, columns);
        QCOMPARE(grid.cells.first(), first);
        QCOMPARE(grid.minimumHeight, minimumHeight);
        // The panel places its one card there.
        RWBellaPrivate panel;
        panel.resize(width, 600);
        panel.addWidgetInfo(makeEvent(1, 2));
        QCOMPARE(panel.cards().first()->geometry(), first);
        QCOMPARE(panel.minimumHeight(), minimumHeight);
    }

    void secondRowFollowsTheFirst()
    {
        const EventCardGrid::Layout grid = EventCardGrid::compute(800, 4);
        QCOMPARE(grid.cells.at(1).x(), 10 + 256 + 5);
        // With three columns, index 3 is the first cell of the second row. Its top is 10 + 217.6 +
        // 5 = 232.6, cut to 232.
        QCOMPARE(grid.cells.at(3), QRect(10, int(10 + 217.6 + 5), 256, 217));
        // The fraction of the height is kept until the sum is done: 460.2 becomes 460, while two
        // rows already cut to 217 would give 459.
        QCOMPARE(grid.minimumHeight, int(2 * 217.6 + 5 + 20));
    }

    void twentyFourAndTwentyFiveCards_data()
    {
        QTest::addColumn<int>("events");
        QTest::addColumn<int>("newest");
        QTest::addColumn<int>("oldest");
        QTest::newRow("24") << 24 << 24 << 1;
        QTest::newRow("25") << 25 << 25 << 2;
    }
    void twentyFourAndTwentyFiveCards()
    {
        QFETCH(int, events);
        QFETCH(int, newest);
        QFETCH(int, oldest);
        RWBellaPrivate panel;
        panel.resize(800, 600);
        addEvents(panel, 1, events);
        QCOMPARE(panel.cards().size(), 24);
        QCOMPARE(panel.cards().first()->eventId(), newest);
        QCOMPARE(panel.cards().last()->eventId(), oldest);
        // With 25 events, event 1 must have been pushed out. With 24 nothing was dropped, so the
        // second condition lets that row pass.
        QVERIFY(!panel.containsWidgetInfo(oldest - 1) || oldest == 1);
        QCOMPARE(panel.cards().first()->geometry().topLeft(), QPoint(10, 10));
    }

    void floodBatchBuildsOnlyTheNewestCards()
    {
        RWBellaPrivate panel;
        panel.resize(800, 600);
        QList<EventCardItem> items;
        for (int id = 1; id <= 100; ++id) {
            EventCardItem item;
            item.event = makeEvent(id, 2);
            items.append(item);
        }
        // The whole flood goes in as one call, oldest first. Of ids 1 to 100 the last 24 stay,
        // which are 77 to 100.
        panel.addWidgetInfos(items);
        QCOMPARE(panel.cards().size(), 24);
        QCOMPARE(panel.cards().first()->eventId(), 100);
        QCOMPARE(panel.cards().last()->eventId(), 77);
        // Counts the card widgets that exist, not just those listed. No event loop turn has run
        // since the batch, so cards built and then given up through deleteLater would still be
        // counted.
        QCOMPARE(panel.findChildren<PreviewEventWidget *>().size(), 24);
    }

    // Idle turns build the cards hidden; the alarms that come later fill
    // them, newest first, without building more.
    void idlePanelFillsItsPrebuiltCards_data()
    {
        QTest::addColumn<int>("events");
        QTest::addColumn<int>("shown");
        QTest::newRow("a few") << 5 << 5;
        QTest::newRow("a full list") << 24 << 24;
        QTest::newRow("a flood") << 60 << 24;
    }
    void idlePanelFillsItsPrebuiltCards()
    {
        QFETCH(int, events);
        QFETCH(int, shown);
        QWidget window;
        window.resize(800, 600);
        auto *panel = new RWBellaPrivate(&window);
        panel->resize(800, 600);
        // The panel was created before this call and so is shown with its parent. A widget counts
        // as visible only if its ancestors are, so the visibility checks below would mean nothing
        // in a window left hidden.
        window.show();
        // The cards are built in turns of the event loop while no alarm arrives. Twice MaxCards
        // turns leaves room for turns spent on showing and painting the window.
        for (int turn = 0; turn < 2 * EventCardGrid::MaxCards; ++turn)
            QCoreApplication::processEvents();
        const QList<PreviewEventWidget *> built = panel->findChildren<PreviewEventWidget *>();
        QCOMPARE(built.size(), int(EventCardGrid::MaxCards));
        for (PreviewEventWidget *card : built)
            QVERIFY(!card->isVisible());
        QList<EventCardItem> items;
        for (int id = 1; id <= events; ++id) {
            EventCardItem item;
            item.event = makeEvent(id, 2);
            items.append(item);
        }
        panel->addWidgetInfos(items);
        QCOMPARE(panel->findChildren<PreviewEventWidget *>().size(), int(EventCardGrid::MaxCards));
        QCOMPARE(panel->cards().size(), shown);
        QCOMPARE(panel->cards().first()->eventId(), events);
        int visible = 0;
        // Ties visibility to the list for the very widgets built beforehand: with 5 events, 5 of
        // them show and the other 19 stay hidden.
        for (PreviewEventWidget *card : built) {
            QVERIFY(card->isVisible() == panel->cards().contains(card));
            visible += card->isVisible() ? 1 : 0;
        }
        QCOMPARE(visible, shown);
        QCOMPARE(panel->cards().first()->geometry().topLeft(), QPoint(10, 10));
    }

    void buttonsSelectExceptIgnore_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("selects");
        QTest::newRow("Update") << int(PreviewEventWidget::UpdateButton) << true;
        QTest::newRow("Handle") << int(PreviewEventWidget::HandleButton) << true;
        QTest::newRow("Mark") << int(PreviewEventWidget::MarkButton) << true;
        QTest::newRow("Ignore") << int(PreviewEventWidget::IgnoreButton) << false;
    }
    void buttonsSelectExceptIgnore()
    {
        QFETCH(int, button);
        QFETCH(bool, selects);
        FakeEventStore store;
        RWBellaPrivate panel;
        panel.setStore(&store);
        panel.resize(800, 600);
        addEvents(panel, 1, 2);
        QSignalSpy selected(&panel, &RWBellaPrivate::signalEventSelect);
        panel.cards().first()->button(PreviewEventWidget::Button(button))->click();
        // The click's action is queued, so the spy is read after a turn of the event loop. For
        // Ignore this turn matters as well, since a count of 0 would otherwise prove nothing.
        QCoreApplication::processEvents();
        QCOMPARE(selected.size(), selects ? 1 : 0);
    }

    void actions_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("updates");
        QTest::addColumn<int>("savedLevel");
        QTest::addColumn<int>("savedResult");
        QTest::newRow("raise") << int(PreviewEventWidget::UpdateButton) << 2 << 1 << 3 << 0;
        // Level 4 cannot be raised, so no update is expected and the last two columns are not
        // looked at.
        QTest::newRow("raise at top") << int(PreviewEventWidget::UpdateButton) << 4 << 0 << 0 << 0;
        // Ignoring keeps the level and stores 1002 as the deal result. Marking, in the next row,
        // saves the event with level and result unchanged.
        QTest::newRow("ignore") << int(PreviewEventWidget::IgnoreButton) << 2 << 1 << 2 << 1002;
        QTest::newRow("mark") << int(PreviewEventWidget::MarkButton) << 2 << 1 << 2 << 0;
    }
    void actions()
    {
        QFETCH(int, button);
        QFETCH(int, level);
        QFETCH(int, updates);
        QFETCH(int, savedLevel);
        QFETCH(int, savedResult);
        FakeEventStore store;
        RWBellaPrivate panel;
        panel.setStore(&store);
        panel.resize(800, 600);
        panel.addWidgetInfo(makeEvent(5, level));
        panel.cards().first()->button(PreviewEventWidget::Button(button))->click();
        QCoreApplication::processEvents();
        QCOMPARE(store.updates.size(), updates);
        // Without an update the list is empty, and first() must not be called on an empty list.
        if (updates == 0)
            return;
        QCOMPARE(store.updates.first().id, 5);
        QCOMPARE(store.updates.first().alarmLevel, savedLevel);
        QCOMPARE(store.updates.first().dealResult, savedResult);
    }

    void handleOnIgnoredEventDoesNothing()
    {
        RWBellaPrivate panel;
        EventDBInfo ignored = makeEvent(3, 2);
        // The same value the Ignore action saves, so the card starts out as an event already
        // ignored.
        ignored.dealResult = 1002;
        panel.addWidgetInfo(ignored);
        QSignalSpy handle(&panel, &RWBellaPrivate::signalTurntoHandlePage);
        panel.cards().first()->button(PreviewEventWidget::HandleButton)->click();
        QCoreApplication::processEvents();
        QCOMPARE(handle.size(), 0);
    }

    // A click queued behind a flood: by the time it runs, the card shows a
    // newer alarm or has gone. The action must hit the event that was shown.
    void reusedCardGetsLateAction_data()
    {
        QTest::addColumn<bool>("removeCard");
        QTest::newRow("reused") << false;
        QTest::newRow("removed") << true;
    }
    void reusedCardGetsLateAction()
    {
        QFETCH(bool, removeCard);
        FakeEventStore store;
        RWBellaPrivate panel;
        panel.setStore(&store);
        panel.resize(800, 600);
        // Fills the panel to its limit, so that one more event takes event 1 off the last card.
        addEvents(panel, 1, 24);
        PreviewEventWidget *oldest = panel.cards().last();
        QCOMPARE(oldest->eventId(), 1);
        // Both clicks are made while the card shows event 1, and no event loop turn runs before
        // the card is reused or removed.
        oldest->button(PreviewEventWidget::IgnoreButton)->click();
        oldest->button(PreviewEventWidget::UpdateButton)->click();
        if (removeCard)
            panel.removeWidgetInfo(1);
        else
            panel.addWidgetInfo(makeEvent(25, 2));
        // Deferred deletes are delivered first, so a removed card waiting for its deletion is
        // destroyed before the queued actions run. The actions therefore have to carry their event
        // with them and cannot read it from the card.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCOMPARE(store.updates.size(), 2);
        QCOMPARE(store.updates.at(0).id, 1);
        QCOMPARE(store.updates.at(0).dealResult, 1002);
        // In the reused row the panel holds event 25 by now, yet the raise from level 2 to 3 must
        // still be saved for event 1. The two updates also keep the order of the clicks.
        QCOMPARE(store.updates.at(1).id, 1);
        QCOMPARE(store.updates.at(1).alarmLevel, 3);
        QVERIFY(!panel.containsWidgetInfo(1));
    }

    void typeTextAndPicture_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("newProtocol");
        // The suffix needs both type 3 and a picture path; the other two rows each lack one of
        // them. The path only has to be non-empty, so no file stands behind it.
        QTest::newRow("type 3 with picture") << 3 << "/no/such.jpg" << true;
        QTest::newRow("type 3 without") << 3 << QString() << false;
        QTest::newRow("type 150 with picture") << 150 << "/no/such.jpg" << false;
    }
    void typeTextAndPicture()
    {
        QFETCH(int, type);
        QFETCH(QString, picture);
        QFETCH(bool, newProtocol);
        PreviewEventWidget card;
        EventDBInfo e = makeEvent(1, 2, 7, type);
        Utf8Text::copy(e.picture, picture);
        card.setEventInfo(e);
        QCOMPARE(card.typeText().endsWith(QStringLiteral("(New Protocol)")), newProtocol);
        if (picture.isEmpty()) {
            QCOMPARE(card.picture()->picturePath(), QStringLiteral(":/event/alarm-test"));
            // The picture is asked for when the card paints, so without showing it the wait below
            // would time out.
            card.show();
            QTRY_VERIFY(card.picture()->hasPicture());
        }
    }

    void removeDeviceCards()
    {
        RWBellaPrivate panel;
        panel.resize(800, 600);
        panel.addWidgetInfo(makeEvent(1, 2, 7));
        panel.addWidgetInfo(makeEvent(2, 2, 8));
        panel.addWidgetInfo(makeEvent(3, 2, 7));
        // With false as second argument the call leaves the cards alone, even those of device 7.
        // With true it takes out events 1 and 3 and keeps event 2 of device 8.
        panel.removeDeviceCards(7, false);
        QCOMPARE(panel.cards().size(), 3);
        panel.removeDeviceCards(7, true);
        QCOMPARE(panel.cards().size(), 1);
        QCOMPARE(panel.cards().first()->eventId(), 2);
        // Device 0 matches no card here, so the card of device 8 has to stay.
        panel.removeDeviceCards(0, true);
        QCOMPARE(panel.cards().size(), 1);
    }

    // A card reused for a newer event while the older event's picture is
    // still being decoded: the GUI thread serves on, a dark field stands in,
    // and only the newer event's picture shows, at the card's size.
    void cardShowsOnlyItsNewestEventsPicture()
    {
        // The cache belongs to the whole process, so it is emptied to start without pixmaps from
        // earlier tests.
        QPixmapCache::clear();
        const QString slow = writePicture(QStringLiteral("slow.png"), Qt::red);
        const QString newer = writePicture(QStringLiteral("newer.png"), Qt::blue);
        // Holds back the read of the slow file until its release semaphore is released, and
        // signals through "started" that the read has begun. It is set up before the card can ask
        // for that file.
        HeldPictureReads reads(PictureLoader::shared(), slow);
        PreviewEventWidget card;
        card.resize(300, 255);
        card.resizeParts(300, 255);
        card.show();
        int ticks = 0;
        QTimer timer;
        timer.setInterval(10);
        connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start();
        EventDBInfo first = makeEvent(1, 2);
        Utf8Text::copy(first.picture, slow);
        card.setEventInfo(first);
        QTRY_VERIFY(reads.started.available() > 0);  // asked for once the card paints
        // Five timer ticks while the read is still held show that the GUI thread keeps running its
        // event loop. A decode on that thread would block the timer.
        QTRY_VERIFY(ticks >= 5);
        QVERIFY(card.picture()->pictureLoad()->isLoading());
        QVERIFY(!card.picture()->hasPicture());
        QCOMPARE(centreOf(card.picture()), qRgb(0x40, 0x40, 0x40));

        EventDBInfo second = makeEvent(2, 2);
        Utf8Text::copy(second.picture, newer);
        card.setEventInfo(second);
        QTRY_VERIFY(card.picture()->hasPicture());
        QCOMPARE(centreOf(card.picture()), QColor(Qt::blue).rgb());
        // The older picture may finish only now, after the newer one is on screen. Waiting for the
        // loader and then running the event loop gives the late result its chance to arrive, and
        // the label must still be blue.
        reads.release.release();
        PictureLoader::shared()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(centreOf(card.picture()), QColor(Qt::blue).rgb());
        // The pixmap has the label's size, not the 640 by 480 of the file.
        QCOMPARE(card.picture()->pictureLoad()->pixmap().size(), card.picture()->size());
    }

    // The event's bytes first, else the file it names, else the built-in
    // picture; a card without any picture is black under its texts.
    void cardPictureSources_data()
    {
        QTest::addColumn<QString>("bytes");  // "good", "bad" or none
        QTest::addColumn<QString>("file");   // "good", "missing", "bad" or none
        QTest::addColumn<QRgb>("shown");
        // Both sources are valid here but differ in colour, so green proves that the bytes win
        // over the blue file.
        QTest::newRow("bytes") << "good" << "good" << QColor(Qt::green).rgb();
        QTest::newRow("bad bytes, the file") << "bad" << "good" << QColor(Qt::blue).rgb();
        // The 0u marks a row that expects the built-in picture. It cannot be mistaken for black,
        // as qRgb(0, 0, 0) sets full alpha and is 0xff000000.
        QTest::newRow("bad bytes, no file named") << "bad" << QString() << 0u;
        // A file that is named but cannot be shown leaves the card black. The built-in picture
        // stands in only where no file is named.
        QTest::newRow("file missing") << QString() << "missing" << qRgb(0, 0, 0);
        QTest::newRow("file no picture") << QString() << "bad" << qRgb(0, 0, 0);
        QTest::newRow("nothing") << QString() << QString() << 0u;
    }
    void cardPictureSources()
    {
        QFETCH(QString, bytes);
        QFETCH(QString, file);
        QFETCH(QRgb, shown);
        QPixmapCache::clear();
        EventDBInfo e = makeEvent(1, 2);
        if (!bytes.isEmpty()) {
            QByteArray data("not a picture");
            if (bytes == QLatin1String("good")) {
                QImage image(640, 480, QImage::Format_RGB32);
                image.fill(Qt::green);
                // The buffer writes from the start of data, and the PNG is longer than the 13
                // bytes of text it held, so nothing of the text remains.
                QBuffer buffer(&data);
                buffer.open(QIODevice::WriteOnly);
                image.save(&buffer, "PNG");
            }
            e.setPictureData(data.constData(), data.size());
        }
        if (file == QLatin1String("good"))
            Utf8Text::copy(e.picture, writePicture(QStringLiteral("file.png"), Qt::blue));
        else if (file == QLatin1String("missing"))
            Utf8Text::copy(e.picture, m_dir.filePath(QStringLiteral("none.png")));
        else if (file == QLatin1String("bad")) {
            QFile f(m_dir.filePath(QStringLiteral("bad.png")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a picture");
            f.close();
            Utf8Text::copy(e.picture, f.fileName());
        }
        PreviewEventWidget card;
        card.resize(300, 255);
        card.resizeParts(300, 255);
        card.show();
        card.setEventInfo(e);
        LayoutLabel *label = card.picture();
        // Not loading is also true before the card has painted and asked for anything, so the
        // state must have left Empty as well.
        QTRY_VERIFY(!label->pictureLoad()->isLoading() && label->pictureLoad()->state() != ShownPicture::State::Empty);
        PictureLoader::shared()->waitForDone();
        // Each row ends with a picture or in the Failed state, and waiting for either keeps the
        // checks below from seeing a load halfway.
        QTRY_VERIFY(label->hasPicture() || label->pictureLoad()->state() == ShownPicture::State::Failed);
        if (shown == 0u) {  // the built-in picture
            // The colour of the built-in picture is not known here, so the row is recognised by
            // its path and by having a picture at all.
            QCOMPARE(label->picturePath(), QStringLiteral(":/event/alarm-test"));
            QTRY_VERIFY(label->hasPicture());
        } else {
            QTRY_COMPARE(centreOf(label), shown);
            // Black is expected only in the rows whose file cannot be shown, and there the label
            // must also report that it has no picture.
            QCOMPARE(label->hasPicture(), shown != qRgb(0, 0, 0));
        }
    }
};

// The cards are widgets, so this test needs a full GUI application and not the guiless main.
QTEST_MAIN(EventCardListTest)
#include "tst_EventCardList.moc"

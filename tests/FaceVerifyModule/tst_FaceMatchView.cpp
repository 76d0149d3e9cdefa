// The face-match window headless: the time line's labels (keys, counts,
// visibility, one selected label per type), the lists the view builds from
// the record cache (queued, new records at the top), the detail panel of a
// comparison with none, one and three hits, and which notices it takes.
#include "DEVICENOTICE.h"
#include "FacePictures.h"
#include "HeldPictureReads.h"
#include "HostilePictures.h"
#include "GlobalDataCenter.h"
#include "LogicMdlCodes.h"
#include "MessageCenter.h"
#include "MoreDetailWidget.h"
#include "NewRealtimeVerifyWidgetEx.h"
#include "NewVerifyDetailWidget.h"
#include "PictureLoader.h"
#include "ShownPicture.h"
#include "SingleDetailWidget.h"
#include "SqlCompareDatabase.h"
#include "VerifyAlarmLabelWidget.h"
#include "VerifyRealtimeDataCenter.h"
#include "VerifyRealtimeWidget.h"
#include "VerifyTimelineWidget.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QPixmapCache>
#include <QSemaphore>
#include <QTimer>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

QDateTime at(const char *text)
{
    return QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

VerifyAlarmInfo record(int type, int hits = 0, const QString &picture = QString())
{
    VerifyAlarmInfo r;
    r.type = type;
    r.deviceId = 4;
    r.channel = 1;
    r.time = at("2026-12-14 12:34:56");
    r.picturePath = picture;
    for (int i = 0; i < hits; ++i) {
        VerifyAlarmInfo::VerifyPersonInfo h;
        h.rate = 96 - 12 * i;
        h.targetId = QStringLiteral("p%1").arg(i);
        h.name = QStringLiteral("Person %1").arg(i);
        h.address = QStringLiteral("%1 Main St").arg(i);
        h.picturePath = picture;
        r.hits << h;
    }
    return r;
}

const int kBoth = AlarmType::FaceCapture | AlarmType::FaceCompare;

QString writeFace(const QTemporaryDir &dir, const QString &name, const QColor &colour)
{
    QImage face(400, 460, QImage::Format_RGB32);
    face.fill(colour);
    const QString path = dir.filePath(name);
    face.save(path, "PNG");
    return path;
}

QRgb centreOf(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage();
    return image.isNull() ? 0 : image.pixel(image.width() / 2, image.height() / 2);
}


} // namespace

class TestFaceMatchView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void labelCountsAndVisibility();
    void oneLabelPerTypeStaysSelected();
    void timeLineRunsOnlyWhileShown();
    void clockRebuildsListsInATenthMinute_data();
    void clockRebuildsListsInATenthMinute();
    void everyRecordListedOnceAtEverySecond_data();
    void everyRecordListedOnceAtEverySecond();
    void clockPaintsOnlyWhenItsSecondTurns();
    void newRecordsGoOnTop();
    void openedSlotListsNewestFirst();
    void clickedCountsListTheirSlot();
    void hitPanelsAreReusedAndShowTheirRow();
    void maskEmptiesAndFills_data();
    void maskEmptiesAndFills();
    void detail_data();
    void detail();
    void pictureWrittenAgainIsReadAgain();
    void detailShowsOnlyTheNewestRecordsPictures();
    void detailPicturesThatFail_data();
    void detailPicturesThatFail();
    void loaderPassesOverWhatIsNoPicture();
    void capturesClearedWhilePicturesAreRead();
    void hitsReachTheDiskAfterTheirRound();
    void noticesTakenOnTheFaceLayoutOnly();
    void windowFrame();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QDateTime m_now;
    QString m_picture;
};

void TestFaceMatchView::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(QDir::setCurrent(m_dir->path()));
    m_now = at("2026-12-14 12:34:56");
    VerifyRealtimeDataCenter::instance()->setClock([this] { return m_now; });
    QImage face(79, 91, QImage::Format_RGB32);
    face.fill(Qt::darkCyan);
    m_picture = m_dir->filePath(QStringLiteral("face.jpg"));
    QVERIFY(face.save(m_picture));
}

void TestFaceMatchView::cleanup()
{
    VerifyRealtimeDataCenter::destroyInstance();
    SqlCompareDatabase::release();
    MessageCenter::deleteInstance();
    GlobalDataCenter::deleteInstance();
    QDir::setCurrent(QDir::tempPath());
    m_dir.reset();
}

void TestFaceMatchView::labelCountsAndVisibility()
{
    VerifyRealtimeDataCenter *records = VerifyRealtimeDataCenter::instance();
    // Two captures and a comparison in the open slot, one capture 20 minutes before.
    for (int type : {int(AlarmType::FaceCapture), int(AlarmType::FaceCapture), int(AlarmType::FaceCompare)})
        records->addRecord(record(type));
    m_now = at("2026-12-14 12:14:00");
    records->addRecord(record(AlarmType::FaceCapture));
    m_now = at("2026-12-14 12:34:58");

    VerifyTimelineWidget line;
    line.resize(274, 625);
    line.onSlotClockTimerFunc();
    line.onSlotAlarmCountUpdate(0, true);
    QCOMPARE(line.label(0)->key(), at("2026-12-14 12:40:00"));
    QCOMPARE(line.label(0)->unknownButton()->text(), QStringLiteral("2"));
    QCOMPARE(line.label(0)->knownButton()->text(), QStringLiteral("1"));
    QCOMPARE(line.label(2)->key(), at("2026-12-14 12:20:00"));
    QCOMPARE(line.label(2)->unknownButton()->text(), QStringLiteral("1"));
    QCOMPARE(line.label(2)->knownButton()->text(), QString());
    QVERIFY(!line.label(2)->isHidden());
    QVERIFY(line.label(1)->isHidden());  // nothing in its slot
    QVERIFY(!line.label(0)->isHidden());  // the open slot always shows

    // The slot dropped by the cache blanks its label.
    emit records->signalDeleteLabelRecord(at("2026-12-14 12:20:00"));
    QVERIFY(line.label(2)->isHidden());
    QCOMPARE(line.label(2)->unknownButton()->text(), QString());

    // The drift: step (625 - 86) / 6 = 89; the offset runs 30..89 and back.
    for (int i = 0; i < 59; ++i)
        line.onSlotMoveTimelineTimerFunc();
    QCOMPARE(line.tickOffset(), 89);
    line.onSlotMoveTimelineTimerFunc();
    QCOMPARE(line.tickOffset(), 30);
    // The labels follow their ticks at once, painted or not.
    QCOMPARE(line.label(1)->pos(), QPoint(274 / 2 + 18, 30 - 15));
    QCOMPARE(line.label(7)->pos(), QPoint(274 / 2 + 18, 6 * 89 + 30 - 15));
}

void TestFaceMatchView::clockRebuildsListsInATenthMinute_data()
{
    QTest::addColumn<QDateTime>("before");  // the clock's last tick
    QTest::addColumn<QDateTime>("tick");
    QTest::addColumn<int>("rebuilds");       // lists the view is asked to build again
    QTest::newRow("the open slot moves on") << at("2026-12-14 12:39:59") << at("2026-12-14 12:40:00") << 2;
    QTest::newRow("a second later, the same slot") << at("2026-12-14 12:40:00") << at("2026-12-14 12:40:01") << 2;
    QTest::newRow("within the minute") << at("2026-12-14 12:40:30") << at("2026-12-14 12:40:31") << 2;
    QTest::newRow("another minute") << at("2026-12-14 12:41:00") << at("2026-12-14 12:41:01") << 0;
    QTest::newRow("the clock jumped past the minute") << at("2026-12-14 12:39:59") << at("2026-12-14 12:41:01") << 2;
}

// The clock ticks every second; every second of a minute whose number is a
// multiple of ten, and whenever the open slot has moved on, label 0 asks for
// both its lists again and all labels count again.
void TestFaceMatchView::clockRebuildsListsInATenthMinute()
{
    QFETCH(QDateTime, before);
    QFETCH(QDateTime, tick);
    QFETCH(int, rebuilds);
    VerifyTimelineWidget line;
    line.resize(274, 625);
    m_now = before;
    line.onSlotClockTimerFunc();
    QCoreApplication::processEvents();
    // Filed under the slot that ends now: label 1's from the minute it begins.
    m_now = at("2026-12-14 12:40:00");
    VerifyRealtimeDataCenter::instance()->addRecord(record(AlarmType::FaceCapture));
    QSignalSpy asked(&line, &VerifyTimelineWidget::signalExpendTimeAlarm);
    m_now = tick;
    line.onSlotClockTimerFunc();
    QCoreApplication::processEvents();
    int built = 0;
    for (const QList<QVariant> &a : asked)
        built += a.at(0).toInt() == 1 ? 1 : 0;
    QCOMPARE(built, rebuilds);
    if (tick.time().minute() % 10 == 0)
        QCOMPARE(line.label(1)->unknownButton()->text(), QStringLiteral("1"));
}

void TestFaceMatchView::everyRecordListedOnceAtEverySecond_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("captures") << int(AlarmType::FaceCapture);
    QTest::newRow("hits") << int(AlarmType::FaceCompare);
}

// Second by second, the clock ticking and then the second's reports coming
// in the same round: the open slot's records are each listed once, when a
// report at a ten-second mark of a tenth minute is filed under the slot
// before, when two come in one round, and while the lists are built again
// every second of that minute.
void TestFaceMatchView::everyRecordListedOnceAtEverySecond()
{
    QFETCH(int, type);
    struct Report
    {
        const char *at;
        const char *name;
        QColor colour;  // of its capture picture
    };
    const Report reports[] = {
        {"2026-12-14 12:39:59", "z", Qt::cyan},     // the slot of 12:40, open until 12:40:00
        {"2026-12-14 12:40:05", "a", Qt::red},      // the slot of 12:50
        {"2026-12-14 12:40:20", "b", Qt::black},    // the slot of 12:40, label 1's
        {"2026-12-14 12:40:33", "c", Qt::green},    // c and d in one round
        {"2026-12-14 12:40:33", "d", Qt::blue},
        {"2026-12-14 12:41:02", "e", Qt::magenta},
    };
    QHash<QString, QString> nameOf;  // by picture path
    QHash<QRgb, QString> nameOfColour;
    for (const Report &r : reports) {
        const QString path = writeFace(*m_dir, QStringLiteral("%1.png").arg(QLatin1String(r.name)), r.colour);
        nameOf.insert(path, QLatin1String(r.name));
        nameOfColour.insert(r.colour.rgb(), QLatin1String(r.name));
    }
    m_now = at("2026-12-14 12:39:58");
    NewRealtimeVerifyWidgetEx view;
    view.resize(1200, 700);
    view.show();
    view.timeline()->stopTimers();  // the ticks come from here
    QListWidget *list = type == AlarmType::FaceCapture ? view.captureList() : view.hitList();
    // The names of the rows, once every capture's picture is in.
    auto shown = [&]() {
        QStringList names;
        for (int row = 0; row < list->count(); ++row) {
            if (type == AlarmType::FaceCompare) {
                NewVerifyDetailWidget *panel = view.hitPanel(row);
                names << (panel ? nameOf.value(panel->record().picturePath, QStringLiteral("?")) : QStringLiteral("-"));
                continue;
            }
            const QImage icon = list->item(row)->icon().pixmap(list->iconSize()).toImage();
            names << (icon.isNull() ? QStringLiteral("-")
                                    : nameOfColour.value(icon.pixel(icon.width() / 2, icon.height() / 2), QStringLiteral("?")));
        }
        names.sort();
        return names;
    };
    QStringList listed;  // what the open slot holds
    for (QDateTime second = m_now; second <= at("2026-12-14 12:41:05"); second = second.addSecs(1)) {
        m_now = second;
        view.timeline()->onSlotClockTimerFunc();
        if (second == at("2026-12-14 12:40:00"))
            listed.clear();  // the open slot moved on
        for (const Report &r : reports) {
            if (at(r.at) != second)
                continue;
            VerifyAlarmInfo report = record(type, type == AlarmType::FaceCompare ? 1 : 0,
                                            m_dir->filePath(QStringLiteral("%1.png").arg(QLatin1String(r.name))));
            view.takeRecord(report);
            if (QLatin1String(r.name) != QLatin1String("b"))
                listed << QLatin1String(r.name);
        }
        // Everything the round queued, and the pictures read.
        for (int pass = 0; pass < 4; ++pass)
            QCoreApplication::processEvents();
        listed.sort();
        const QString when = second.toString(QStringLiteral("hh:mm:ss"));
        QTRY_VERIFY2(!shown().contains(QStringLiteral("-")), qPrintable(when));
        const QStringList rows = shown();
        QVERIFY2(rows == listed, qPrintable(QStringLiteral("%1: rows %2, the slot %3").arg(when, rows.join(QLatin1Char(',')),
                                                                                           listed.join(QLatin1Char(',')))));
    }
}

namespace {

class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        paints += e->type() == QEvent::Paint ? 1 : 0;
        return QObject::eventFilter(o, e);
    }
};

} // namespace

// Each paint of the page costs a round trip to the X server: the clock
// paints when the second it shows turns, and only then.
void TestFaceMatchView::clockPaintsOnlyWhenItsSecondTurns()
{
    VerifyTimelineWidget line;
    line.resize(274, 625);
    m_now = at("2026-12-14 12:39:58");
    line.show();
    QVERIFY(QTest::qWaitForWindowExposed(&line));
    line.stopTimers();  // the ticks come from here
    QCoreApplication::processEvents();
    PaintCounter painted;
    line.installEventFilter(&painted);
    struct Tick
    {
        const char *now;
        const char *shown;
        int paints;
    };
    const Tick ticks[] = {
        {"2026-12-14 12:39:59", "12:39:59", 1},
        {"2026-12-14 12:39:59", "12:39:59", 0},  // the timer fell before the second turned
        {"2026-12-14 12:40:00", "12:40:00", 1},  // a new minute and a new slot
        {"2026-12-14 12:40:00", "12:40:00", 0},
        {"2026-12-14 12:40:01", "12:40:01", 1},
    };
    for (const Tick &t : ticks) {
        painted.paints = 0;
        m_now = at(t.now);
        line.onSlotClockTimerFunc();
        QCoreApplication::processEvents();
        QCOMPARE(line.clockText(), QLatin1String(t.shown));
        QCOMPARE(painted.paints, t.paints);
    }
    QCOMPARE(line.label(0)->key(), at("2026-12-14 12:50:00"));
}

void TestFaceMatchView::timeLineRunsOnlyWhileShown()
{
    VerifyTimelineWidget line;
    QVERIFY(!line.timersRunning());
    line.show();
    QVERIFY(line.timersRunning());
    line.hide();
    QVERIFY(!line.timersRunning());
    // Shown again after a while, it shows the time of now, and a slot
    // opened meanwhile on label 0.
    m_now = at("2026-12-14 12:52:10");
    line.show();
    QVERIFY(line.timersRunning());
    QCOMPARE(line.baseTime(), m_now);
    QCOMPARE(line.label(0)->key(), at("2026-12-14 13:00:00"));
    // Stopped for good when the program ends.
    line.stopTimers();
    line.hide();
    line.show();
    QVERIFY(!line.timersRunning());
}

void TestFaceMatchView::oneLabelPerTypeStaysSelected()
{
    VerifyTimelineWidget line;
    QSignalSpy asked(&line, &VerifyTimelineWidget::signalExpendTimeAlarm);
    line.label(3)->setChecked(kBoth, true);
    line.label(3)->knownButton()->setChecked(true);
    line.label(5)->knownButton()->setChecked(true);
    line.label(5)->knownButton()->click();  // unchecks it: emits (1, 153, false)
    line.label(5)->knownButton()->click();  // checks it again
    QTRY_COMPARE(asked.size(), 2);
    QVERIFY(line.label(5)->knownButton()->isChecked());
    QVERIFY(!line.label(0)->knownButton()->isChecked());
    QVERIFY(!line.label(3)->knownButton()->isChecked());
    QVERIFY(line.label(0)->unknownButton()->isChecked());  // other type untouched
    QVERIFY(line.label(3)->unknownButton()->isChecked());
    const QList<QVariant> last = asked.last();
    QCOMPARE(last.at(0).toInt(), 1);
    QCOMPARE(last.at(1).toDateTime(), at("2026-12-14 11:50:00"));  // label 5 of 12:34:56
    QCOMPARE(last.at(2).toInt(), int(AlarmType::FaceCompare));
    QCOMPARE(last.at(3).toBool(), true);
}

void TestFaceMatchView::newRecordsGoOnTop()
{
    NewRealtimeVerifyWidgetEx view;
    view.resize(1200, 700);
    VerifyAlarmInfo first = record(AlarmType::FaceCapture, 0, m_picture);
    first.channel = 1;
    view.takeRecord(first);
    VerifyAlarmInfo second = first;
    second.channel = 2;
    view.takeRecord(second);
    // Lists change only after the handler returned.
    QCOMPARE(view.captureList()->count(), 0);
    QTRY_COMPARE(view.captureList()->count(), 2);
    view.takeRecord(record(AlarmType::FaceCompare, 2, m_picture));
    QTRY_COMPARE(view.hitList()->count(), 1);
    QCOMPARE(view.captureList()->count(), 2);  // a comparison adds no capture
    QTRY_VERIFY(!view.captureList()->item(0)->icon().isNull());  // read off the GUI thread
    QCOMPARE(view.captureList()->item(0)->sizeHint(), QSize((368 - 25) / 4, 92 + 25));

    // Rebuilt from the cache newest first, as it was.
    view.onSlotClickedExpendAlarmListFunc(1, at("2026-12-14 12:40:00"), AlarmType::FaceCapture, true);
    QCOMPARE(view.captureList()->count(), 2);
    QTRY_VERIFY(!view.captureList()->item(1)->icon().isNull());
    view.takeRecord(second);
    QTRY_COMPARE(view.captureList()->count(), 3);
    NewVerifyDetailWidget *detail = view.hitPanel(0);
    QVERIFY(detail);
    QCOMPARE(detail->nameValue()->text(), QStringLiteral("Person 0"));
}

// A slot opened from its button lists newest first, as live records come on
// top: each list keeps one order before and after a live record.
void TestFaceMatchView::openedSlotListsNewestFirst()
{
    VerifyRealtimeDataCenter *records = VerifyRealtimeDataCenter::instance();
    const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow};
    auto capture = [this, &colours](int i) {
        return record(AlarmType::FaceCapture, 0, writeFace(*m_dir, QStringLiteral("c%1.png").arg(i), colours[i]));
    };
    auto hit = [this](int i) {
        VerifyAlarmInfo r = record(AlarmType::FaceCompare, 1, m_picture);
        r.hits[0].name = QStringLiteral("Hit %1").arg(i);
        return r;
    };
    for (int i = 0; i < 3; ++i) {
        records->addRecord(capture(i));
        records->addRecord(hit(i));
    }
    NewRealtimeVerifyWidgetEx view;
    view.resize(1200, 700);
    auto captureColours = [&view] {
        QList<QRgb> out;
        for (int row = 0; row < view.captureList()->count(); ++row)
            out << centreOf(view.captureList()->item(row)->icon().pixmap(QSize(40, 40)));
        return out;
    };
    auto hitNames = [&view] {
        QStringList out;
        for (int row = 0; row < view.hitList()->count(); ++row)
            out << (view.hitPanel(row) ? view.hitPanel(row)->nameValue()->text() : QString());
        return out;
    };
    auto rgb = [&colours](std::initializer_list<int> order) {
        QList<QRgb> out;
        for (int i : order)
            out << colours[i].rgb();
        return out;
    };

    view.onSlotClickedExpendAlarmListFunc(1, at("2026-12-14 12:40:00"), kBoth, true);
    QTRY_COMPARE(captureColours(), rgb({2, 1, 0}));
    QCOMPARE(hitNames(), (QStringList{"Hit 2", "Hit 1", "Hit 0"}));

    view.takeRecord(capture(3));
    view.takeRecord(hit(3));
    QTRY_COMPARE(view.hitList()->count(), 4);
    QTRY_COMPARE(captureColours(), rgb({3, 2, 1, 0}));
    QCOMPARE(hitNames(), (QStringList{"Hit 3", "Hit 2", "Hit 1", "Hit 0"}));
}

// A label's counts are toggles: turned on, a count lists that slot's records
// in place of what its list showed; turned off, its list empties.
void TestFaceMatchView::clickedCountsListTheirSlot()
{
    VerifyRealtimeDataCenter *records = VerifyRealtimeDataCenter::instance();
    m_now = at("2026-12-14 12:14:00");  // the slot of label 2
    records->addRecord(record(AlarmType::FaceCompare, 1));
    records->addRecord(record(AlarmType::FaceCompare, 1));
    records->addRecord(record(AlarmType::FaceCapture));
    m_now = at("2026-12-14 12:34:58");
    NewRealtimeVerifyWidgetEx view;
    view.takeRecord(record(AlarmType::FaceCompare, 1));
    QTRY_COMPARE(view.hitList()->count(), 1);
    view.timeline()->onSlotClockTimerFunc();
    view.timeline()->onSlotAlarmCountUpdate(0, true);
    VerifyAlarmLabelWidget *older = view.timeline()->label(2);
    QCOMPARE(older->knownButton()->text(), QStringLiteral("2"));

    QCoreApplication::processEvents();  // the lists rebuilt by the refresh

    older->knownButton()->click();
    QTRY_COMPARE(view.hitList()->count(), 2);
    QVERIFY(!view.timeline()->label(0)->knownButton()->isChecked());
    QCOMPARE(view.captureList()->count(), 0);  // the other list as it was
    older->unknownButton()->click();
    QTRY_COMPARE(view.captureList()->count(), 1);
    older->knownButton()->click();
    QTRY_COMPARE(view.hitList()->count(), 0);
    QCOMPARE(view.captureList()->count(), 1);
}

void TestFaceMatchView::hitPanelsAreReusedAndShowTheirRow()
{
    NewRealtimeVerifyWidgetEx view;
    view.resize(1200, 700);
    view.show();
    const QDateTime first = at("2026-12-14 12:30:00");
    // One record a round: the rows come one at a time.
    auto take = [&view, &first, this](int from, int hits) {
        for (int i = from; i < from + 10; ++i) {
            VerifyAlarmInfo r = record(AlarmType::FaceCompare, hits, m_picture);
            r.time = first.addSecs(i);
            view.takeRecord(r);
            QTRY_COMPARE(view.hitList()->count(), i + 1);
        }
    };
    auto shownTime = [](NewVerifyDetailWidget *panel) { return panel ? panel->timeValue()->text() : QString(); };
    take(0, 3);
    QCOMPARE(shownTime(view.hitPanel(0)), QStringLiteral("2026-12-14 12:30:09"));
    const QList<NewVerifyDetailWidget *> panels = view.hitList()->viewport()->findChildren<NewVerifyDetailWidget *>();
    QVERIFY(!panels.isEmpty());

    // Ten more, without hits: no panel is made, those in view show the new rows.
    take(10, 0);
    QCOMPARE(view.hitList()->viewport()->findChildren<NewVerifyDetailWidget *>(), panels);
    NewVerifyDetailWidget *top = view.hitPanel(0);
    QCOMPARE(shownTime(top), QStringLiteral("2026-12-14 12:30:19"));
    QCOMPARE(top->nameValue()->text(), QString());
    QCOMPARE(top->similarityLabel()->text(), QString());
    QVERIFY(top->libraryPicture()->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(top->moreButton()->isHidden());
    QVERIFY(top->morePanel()->singles().isEmpty());
    QVERIFY(!view.hitPanel(19));  // far out of view

    // Scrolled to the oldest: the same panels, showing those rows whole.
    view.hitList()->scrollToBottom();
    QCOMPARE(view.hitList()->viewport()->findChildren<NewVerifyDetailWidget *>(), panels);
    NewVerifyDetailWidget *oldest = view.hitPanel(19);
    QCOMPARE(shownTime(oldest), QStringLiteral("2026-12-14 12:30:00"));
    QCOMPARE(oldest->nameValue()->text(), QStringLiteral("Person 0"));
    QCOMPARE(oldest->similarityLabel()->text(), QStringLiteral("96%"));
    QCOMPARE(oldest->moreButton()->text(), QStringLiteral("similar target(2)"));
    QVERIFY(oldest->moreButton()->isVisible());
    QCOMPARE(oldest->morePanel()->singles().size(), 2);
    const QRect row = view.hitList()->visualItemRect(view.hitList()->item(19));
    QCOMPARE(oldest->geometry().topLeft(), row.topLeft());
    QCOMPARE(oldest->height(), row.height());
    // Rows came before the scroll bar narrowed the list: the button still shows whole.
    QToolButton *more = oldest->moreButton();
    const QRect button(more->mapTo(view.hitList()->viewport(), QPoint()), more->size());
    QVERIFY(view.hitList()->viewport()->rect().contains(button));
    QVERIFY(!view.hitPanel(0));
}

void TestFaceMatchView::maskEmptiesAndFills_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("show");
    QTest::addColumn<int>("captures");
    QTest::addColumn<int>("hits");
    QTest::newRow("159 shown") << kBoth << true << 2 << 1;
    QTest::newRow("159 hidden") << kBoth << false << 0 << 0;
    QTest::newRow("captures hidden") << int(AlarmType::FaceCapture) << false << 0 << 1;
    QTest::newRow("hits hidden") << int(AlarmType::FaceCompare) << false << 2 << 0;
    QTest::newRow("neither") << 0 << false << 2 << 1;
}

void TestFaceMatchView::maskEmptiesAndFills()
{
    QFETCH(int, type);
    QFETCH(bool, show);
    QFETCH(int, captures);
    QFETCH(int, hits);
    NewRealtimeVerifyWidgetEx view;
    view.takeRecord(record(AlarmType::FaceCapture));
    view.takeRecord(record(AlarmType::FaceCapture));
    view.takeRecord(record(AlarmType::FaceCompare, 1));
    QTRY_COMPARE(view.hitList()->count(), 1);
    QTRY_COMPARE(view.captureList()->count(), 2);
    view.onSlotClickedExpendAlarmListFunc(1, at("2026-12-14 12:40:00"), type, show);
    QCOMPARE(view.captureList()->count(), captures);
    QCOMPARE(view.hitList()->count(), hits);
}

void TestFaceMatchView::detail_data()
{
    QTest::addColumn<int>("hits");
    QTest::addColumn<bool>("moreShown");
    QTest::addColumn<int>("singles");
    QTest::newRow("no hits") << 0 << false << 0;
    QTest::newRow("one hit") << 1 << false << 0;
    QTest::newRow("three hits") << 3 << true << 2;
}

void TestFaceMatchView::detail()
{
    QFETCH(int, hits);
    QFETCH(bool, moreShown);
    QFETCH(int, singles);
    NewVerifyDetailWidget panel;
    panel.resize(700, 172);
    panel.show();
    panel.setData(record(AlarmType::FaceCompare, hits, m_picture));
    QCOMPARE(panel.timeValue()->text(), QStringLiteral("2026-12-14 12:34:56"));
    QVERIFY(!panel.capturedPicture()->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(panel.moreButton()->isVisible(), moreShown);
    QCOMPARE(panel.morePanel()->singles().size(), singles);
    QVERIFY(panel.morePanel()->isHidden());
    if (hits == 0) {
        QCOMPARE(panel.nameValue()->text(), QString());
        QVERIFY(panel.libraryPicture()->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(panel.similarityLabel()->styleSheet(), QStringLiteral("background-color:#f29c9f;"));
        return;
    }
    QCOMPARE(panel.nameValue()->text(), QStringLiteral("Person 0"));
    QCOMPARE(panel.similarityLabel()->text(), QStringLiteral("96%"));
    QVERIFY(!panel.libraryPicture()->pixmap(Qt::ReturnByValue).isNull());
    if (hits == 3) {
        QCOMPARE(panel.moreButton()->text(), QStringLiteral("similar target(2)"));
        // Further persons keep the top band's colour whatever their similarity.
        QCOMPARE(panel.morePanel()->singles().at(1)->similarityLabel()->text(), QStringLiteral("72%"));
        QCOMPARE(panel.morePanel()->singles().at(1)->similarityLabel()->styleSheet(), QStringLiteral("background-color:#f29c9f;"));
        panel.onSlotClickedShowMoreDetail();
        QVERIFY(panel.morePanel()->isVisible());
        QVERIFY(panel.moreButton()->isHidden());
    }
}

// Capture paths come from the back end: two FIFOs would hold both reading
// threads for good and the loader's destruction with them; a picture
// claiming 65,000 x 65,000 would cost seconds and gigabytes.
void TestFaceMatchView::loaderPassesOverWhatIsNoPicture()
{
    const QString fifos[] = {m_dir->filePath(QStringLiteral("a.jpg")), m_dir->filePath(QStringLiteral("b.jpg"))};
    for (const QString &fifo : fifos)
        QVERIFY(HostilePictures::makeFifo(fifo));
    const QString huge = m_dir->filePath(QStringLiteral("huge.jpg"));
    QVERIFY(HostilePictures::writeFile(huge, HostilePictures::claimingJpeg(65000, 65000)));
    QHash<quint64, QImage> answers;
    QList<quint64> tickets;
    {
        PictureLoader loader;
        for (const QString &path : {fifos[0], fifos[1], huge, m_picture}) {
            tickets << loader.load(this, path, FacePictures::panelSize(), Qt::KeepAspectRatio,
                                   [&answers](quint64 ticket, const QImage &picture) { answers.insert(ticket, picture); });
        }
        QTRY_COMPARE(answers.size(), tickets.size());
    }
    for (int i = 0; i < 3; ++i)
        QVERIFY(answers.value(tickets[i]).isNull());
    QCOMPARE(answers.value(tickets[3]).size(), QSize(79, 91));
}

// A library person's picture comes back with each of their hits from the
// pixmap cache, until the target's picture is downloaded again under its name.
void TestFaceMatchView::pictureWrittenAgainIsReadAgain()
{
    QPixmapCache::clear();
    NewVerifyDetailWidget panel;
    panel.resize(700, 172);
    VerifyAlarmInfo hit = record(AlarmType::FaceCompare, 1, m_picture);
    hit.picturePath.clear();  // the capture would race the library picture into the cache
    panel.setData(hit);
    QTRY_VERIFY(!panel.libraryLoad()->isLoading());
    const QPixmap before = panel.libraryLoad()->pixmap();
    QCOMPARE(before.size(), QSize(79, 91));
    panel.setData(hit);
    QVERIFY(!panel.libraryLoad()->isLoading());
    QCOMPARE(panel.libraryLoad()->pixmap().cacheKey(), before.cacheKey());
    QImage larger(316, 364, QImage::Format_RGB32);
    larger.fill(Qt::darkRed);
    QVERIFY(larger.save(m_picture));
    QFile(m_picture).setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    panel.setData(hit);
    QTRY_VERIFY(!panel.libraryLoad()->isLoading());
    QCOMPARE(panel.libraryLoad()->pixmap().size(), QSize(158, 182));
}

// A panel moves on to another record while the first record's capture is
// still being decoded: the GUI thread serves on meanwhile, a placeholder
// shows, and only the second record's pictures are shown.
void TestFaceMatchView::detailShowsOnlyTheNewestRecordsPictures()
{
    QPixmapCache::clear();
    const QString slow = writeFace(*m_dir, QStringLiteral("slow.png"), Qt::red);
    const QString library = writeFace(*m_dir, QStringLiteral("library.png"), Qt::green);
    const QString second = writeFace(*m_dir, QStringLiteral("second.png"), Qt::blue);
    HeldPictureReads reads(PictureLoader::shared(), slow);
    NewVerifyDetailWidget panel;
    panel.resize(700, 172);
    panel.show();
    int ticks = 0;
    QTimer timer;
    timer.setInterval(10);
    connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start();

    VerifyAlarmInfo first = record(AlarmType::FaceCompare, 1, library);
    first.picturePath = slow;
    panel.setData(first);
    QVERIFY(reads.started.tryAcquire(1, 30000));
    QTRY_VERIFY(ticks >= 5);
    QVERIFY(panel.capturedLoad()->isLoading());
    QCOMPARE(panel.capturedPicture()->pixmap(Qt::ReturnByValue).size(), FacePictures::panelSize());  // the placeholder
    QTRY_COMPARE(centreOf(panel.libraryPicture()->pixmap(Qt::ReturnByValue)), QColor(Qt::green).rgb());

    panel.setData(record(AlarmType::FaceCompare, 1, second));
    QTRY_COMPARE(centreOf(panel.capturedPicture()->pixmap(Qt::ReturnByValue)), QColor(Qt::blue).rgb());
    QTRY_COMPARE(centreOf(panel.libraryPicture()->pixmap(Qt::ReturnByValue)), QColor(Qt::blue).rgb());
    reads.release.release();
    PictureLoader::shared()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(centreOf(panel.capturedPicture()->pixmap(Qt::ReturnByValue)), QColor(Qt::blue).rgb());
    QVERIFY(panel.capturedPicture()->pixmap(Qt::ReturnByValue).width() <= FacePictures::panelSize().width());
}

void TestFaceMatchView::detailPicturesThatFail_data()
{
    QTest::addColumn<QString>("captured");
    QTest::addColumn<QString>("library");
    QTest::addColumn<bool>("capturedShown");
    QTest::addColumn<bool>("libraryShown");
    QTest::newRow("capture missing") << "missing.png" << "face.png" << false << true;
    QTest::newRow("capture no picture") << "text.png" << "face.png" << false << true;
    QTest::newRow("library missing") << "face.png" << "missing.png" << true << false;
    QTest::newRow("library no picture") << "face.png" << "text.png" << true << false;
}

// A capture that cannot be read shows the stand-in person, a library
// picture that cannot leaves its place empty.
void TestFaceMatchView::detailPicturesThatFail()
{
    QFETCH(QString, captured);
    QFETCH(QString, library);
    QFETCH(bool, capturedShown);
    QFETCH(bool, libraryShown);
    QFile text(m_dir->filePath(QStringLiteral("text.png")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("no picture");
    text.close();
    writeFace(*m_dir, QStringLiteral("face.png"), Qt::darkCyan);
    NewVerifyDetailWidget panel;
    panel.resize(700, 172);
    VerifyAlarmInfo r = record(AlarmType::FaceCompare, 1, m_dir->filePath(library));
    r.picturePath = m_dir->filePath(captured);
    panel.setData(r);
    QTRY_VERIFY(!panel.capturedLoad()->isLoading() && !panel.libraryLoad()->isLoading());
    const QImage person = QPixmap(QStringLiteral(":/common/demo-person")).toImage();
    QVERIFY(!person.isNull());
    QCOMPARE(panel.capturedPicture()->pixmap(Qt::ReturnByValue).toImage() == person, !capturedShown);
    QCOMPARE(centreOf(panel.capturedPicture()->pixmap(Qt::ReturnByValue)) == QColor(Qt::darkCyan).rgb(), capturedShown);
    QCOMPARE(!panel.libraryPicture()->pixmap(Qt::ReturnByValue).isNull(), libraryShown);
}

// The operator picks the slot again while capture pictures are still being
// read: the reads under way end into nothing, the others are never decoded,
// and the rows made again get their own pictures.
void TestFaceMatchView::capturesClearedWhilePicturesAreRead()
{
    HeldPictureReads reads(PictureLoader::shared(), m_picture);
    NewRealtimeVerifyWidgetEx view;
    view.resize(1200, 700);
    for (int i = 0; i < 6; ++i)
        view.takeRecord(record(AlarmType::FaceCapture, 0, m_picture));
    QTRY_COMPARE(view.captureList()->count(), 6);
    QTRY_COMPARE(reads.started.available(), int(PictureLoader::Threads));  // both workers hold a read

    const QDateTime slot = at("2026-12-14 12:40:00");
    view.onSlotClickedExpendAlarmListFunc(1, slot, AlarmType::FaceCapture, false);
    QCOMPARE(view.captureList()->count(), 0);
    reads.release.release(1000);
    PictureLoader::shared()->waitForDone();
    QCOMPARE(reads.reads.load(), int(PictureLoader::Threads));
    QCoreApplication::processEvents();

    view.onSlotClickedExpendAlarmListFunc(1, slot, AlarmType::FaceCapture, true);
    QCOMPARE(view.captureList()->count(), 6);
    for (int row = 0; row < 6; ++row)
        QTRY_VERIFY(!view.captureList()->item(row)->icon().isNull());
    QCOMPARE(reads.reads.load(), int(PictureLoader::Threads) + 6);
    QCOMPARE(reads.guiThreadReads.load(), 0);
}

// Every hit adds a row to the comparison-target store; a round's rows are
// written together once the round is over, not when the program ends.
void TestFaceMatchView::hitsReachTheDiskAfterTheirRound()
{
    const QString file = m_dir->filePath(QStringLiteral("db_incompare.db"));
    auto onDisk = [&file] {
        int rows = -1;
        {
            QSqlDatabase probe = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
            probe.setDatabaseName(file);
            QSqlQuery q(probe);
            if (probe.open() && q.exec(QStringLiteral("select count(*) from table_compare_target")) && q.next())
                rows = q.value(0).toInt();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("probe"));
        return rows;
    };
    NewRealtimeVerifyWidgetEx view;
    view.takeRecord(record(AlarmType::FaceCompare, 2, m_picture));
    view.takeRecord(record(AlarmType::FaceCompare, 3, m_picture));
    QTRY_COMPARE(onDisk(), 5);
    view.takeRecord(record(AlarmType::FaceCompare, 1, m_picture));
    QTRY_COMPARE(onDisk(), 6);
}

void TestFaceMatchView::noticesTakenOnTheFaceLayoutOnly()
{
    {
        NewRealtimeVerifyWidgetEx view;
        QVERIFY(!view.isListening());
    }
    GlobalDataCenter::deleteInstance();
    {
        QSettings config(m_dir->filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
        config.setValue(QStringLiteral("system/syslayout"), 2);
    }
    NewRealtimeVerifyWidgetEx view;
    QVERIFY(view.isListening());
    QCOMPARE(MessageCenter::instance()->listenerCount(), 1);
    QVERIFY(view.receiveAlways);

    // The test's reference goes when it returns, also at a failed compare.
    const std::unique_ptr<DEVICENOTICE, void (*)(DEVICENOTICE *)> n(new DEVICENOTICE,
                                                                    [](DEVICENOTICE *d) { d->Release(); });
    n->AddRef();
    n->code = LogicCode::ItemAlarm;
    n->result = 3;
    n->deviceId = QStringLiteral("4");
    n->subCode = AlarmType::FaceCapture;
    n->timeText = QStringLiteral("2026-12-14 12:34:50");
    MessageCenter::instance()->dispatchAlarm(n.get());
    n->subCode = AlarmType::FaceDetect;
    MessageCenter::instance()->dispatchAlarm(n.get());
    QTRY_COMPARE(view.captureList()->count(), 1);
    view.onSlotExitApp();
    n->subCode = AlarmType::FaceCapture;
    MessageCenter::instance()->dispatchAlarm(n.get());
    QList<VerifyAlarmInfo> kept;
    int count = 0;
    QCOMPARE(VerifyRealtimeDataCenter::instance()->getRecords(at("2026-12-14 12:40:00"), AlarmType::FaceCapture, kept, count), 1);
}

void TestFaceMatchView::windowFrame()
{
    VerifyRealtimeWidget window;
    window.resize(800, 600);
    QVERIFY(window.titleLabel()->isHidden());
    window.detachFromMainWindow();
    QVERIFY(window.isDetached());
    QCOMPARE(window.titleLabel()->text(), QStringLiteral("Face Match"));
    QVERIFY(window.minimumSize() == QSize(352, 288));
    QVERIFY(window.content()->timeline()->width() == 274 || window.content()->timeline()->minimumWidth() == 274);
}

QTEST_MAIN(TestFaceMatchView)
#include "tst_FaceMatchView.moc"

// The face search page headless: the picture slots, the search by picture
// (refusals, the threshold read when the answer comes, the wait that gives
// up while the picture bytes stay with the bridge), the comparison history
// (pages, cache, rows, the wait, every record array handed back once) and
// the comparison detail (strip, arrows, targets completed from the store and
// from the server), and the result tiles' pictures decoded off the GUI thread.
#include "FaceTestSupport.h"

#include "ComparePageCache.h"
#include "HeldPictureReads.h"
#include "InFlightPictures.h"
#include "PictureLoader.h"
#include "PushButton.h"
#include "QueryAlamrResult.h"
#include "SearchServerCheck.h"
#include "SearchWaitBox.h"
#include "ShortListLabel.h"
#include "SqlCompareDatabase.h"
#include "TranslateWidget.h"
#include "VerificationTabDialog.h"
#include "VerifyAlarmInfo.h"
#include "VerifyDetailListWidget.h"
#include "VerifyHistorySearchWidget.h"
#include "VerifyPicCompareWidget.h"
#include "VerifySearchDetailWidget.h"
#include "VerifySystemWidget.h"

#include <QComboBox>
#include <QCursor>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMovie>
#include <QPixmapCache>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QTranslator>
#include <QVBoxLayout>
#include <QScopeGuard>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

const QString kIp = QStringLiteral("10.0.1.9");
const int kServerId = 7;
// The bound of a wait for a timer of the page, room for a loaded machine.
const int kTimerWaitMs = 30000;

struct Target
{
    QString id;
    int rate;
    QString name;
    QString path;
};

FaceTargetInfo target(const Target &t)
{
    FaceTargetInfo f;
    qstrncpy(f.szTargetId, t.id.toUtf8().constData(), sizeof f.szTargetId);
    f.nRate = t.rate;
    qstrncpy(f.szName, t.name.toUtf8().constData(), sizeof f.szName);
    qstrncpy(f.szTargetPath, t.path.toUtf8().constData(), sizeof f.szTargetPath);
    return f;
}

QueryAlamrResult comparison(const QString &time, const QStringList &names = {QStringLiteral("A")}, int claimed = -1)
{
    QueryAlamrResult r;
    qstrncpy(r.szDevId, "99", sizeof r.szDevId);
    r.nKind = QueryAlamrResult::FaceCompareKind;
    qstrncpy(r.szTime, time.toUtf8().constData(), sizeof r.szTime);
    r.nTargetNum = claimed >= 0 ? claimed : names.size();
    for (int i = 0; i < names.size() && i < QueryAlamrResult::MaxTargets; ++i)
        r.targets[i] = target({QStringLiteral("t%1").arg(i), 90 - i, names[i], QString()});
    return r;
}

// A comparison of that camera: the record's own device text and channel (from 0).
QueryAlamrResult comparisonAt(const QByteArray &device, int channel, const QString &time)
{
    QueryAlamrResult r = comparison(time);
    qstrncpy(r.szDevId, device.constData(), sizeof r.szDevId);
    r.nChannel = channel;
    return r;
}

// A page of ten records: the given ones in front, the rest unused.
std::vector<QueryAlamrResult> page(const QList<QueryAlamrResult> &used)
{
    std::vector<QueryAlamrResult> out(ComparePageCache::PageRecords);
    for (int i = 0; i < used.size(); ++i)
        out[size_t(i)] = used[i];
    return out;
}

QList<QueryAlamrResult> numbered(int count, const QString &prefix = QStringLiteral("2026-12-14 10:00:"))
{
    QList<QueryAlamrResult> out;
    for (int i = 0; i < count; ++i)
        out << comparison(prefix + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    return out;
}

class SearchFixture : public FaceFixture
{
public:
    SearchFixture()
    {
        SqlCompareDatabase::instance();
        storeServer(QStringLiteral("Face A"), kIp);
        storeServer(QStringLiteral("Face B"), QStringLiteral("10.0.9.9"));
        FaceCompareDataManager *manager = FaceCompareDataManager::instance();
        if (!manager->getServerStaus(kIp, 8091)) {
            manager->loginServer(kIp, 8091, QStringLiteral("admin"), QStringLiteral("face-pw"));
            loginAnswer(manager, kIp, 8091, kServerId);
        }
    }
    ~SearchFixture() { SqlCompareDatabase::release(); }

    QString picture(const QString &name, const QColor &colour = Qt::gray)
    {
        QImage image(40, 50, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = QDir::current().filePath(name);
        image.save(path, "PNG");
        return path;
    }
    QStringList pictures(int count)
    {
        QStringList out;
        for (int i = 0; i < count; ++i)
            out << picture(QStringLiteral("face%1.png").arg(i));
        return out;
    }
    // Answers the last 906 with these faces.
    void answerSearch(const QList<Target> &faces)
    {
        std::vector<FaceTargetInfo> items;
        for (const Target &t : faces)
            items.push_back(target(t));
        LogicMessage m = FakeLogicMdl::makeAnswer(LogicCode::ManuIntelCompare, 0, int(items.size()), 10);
        m.data = items.empty() ? nullptr : items.data();
        fake->answer(m);
        drain();
    }
    // An 806 answer with total matches and the page's array (which stays the test's).
    void answerHistory(int total, std::vector<QueryAlamrResult> *records, int kind = QueryAlamrResult::FaceCompareKind)
    {
        LogicMessage m = FakeLogicMdl::makeAnswer(LogicCode::QueryIntelCompare, kind);
        m.wide1 = 4;
        m.wide2 = total;
        m.data = records ? records->data() : nullptr;
        fake->answer(m);
        drain();
    }
    QList<void *> handedBack() const
    {
        QList<void *> out;
        for (const FakeLogicMdl::Request &r : requests(LogicCode::QueryIntelCompareDetail))
            out << r.msg.data;
        return out;
    }
};

// The picture tab ready to search on the logged-in server with slot 1 filled.
struct PictureTab
{
    explicit PictureTab(SearchFixture &f) : fixture(f)
    {
        tab.setFileChooser([this](bool several) {
            ++asked;
            return several ? chosen : chosen.mid(0, 1);
        });
        tab.setClock([this] { return nowMs; });
    }
    void ready()
    {
        chosen = fixture.pictures(1);
        tab.onSlotUploadFunc();
        tab.serverBox()->setCurrentIndex(1);
    }

    SearchFixture &fixture;
    VerifyPicCompareWidget tab;
    QStringList chosen;
    int asked = 0;
    qint64 nowMs = 0;
};

struct HistoryTab
{
    HistoryTab()
    {
        tab.setClock([this] { return nowMs; });
        tab.serverBox()->setCurrentIndex(1);
    }
    VerifyHistorySearchWidget tab;
    qint64 nowMs = 0;
};

} // namespace

class TestFaceSearch : public QObject
{
    Q_OBJECT

private slots:
    void recordLayout();
    void upload_data();
    void upload();
    void emptySlotAsksForOnePicture();
    void searchRefusals_data();
    void searchRefusals();
    void searchSendsPictureOfTheServer();
    void answerFilteredByThresholdNow_data();
    void answerFilteredByThresholdNow();
    void tileSize();
    void tilePicturesDecodedOffThePaint();
    void tileOfAListBuiltAnewTakesNoOldPicture();
    void waitGivesUpAndPictureStaysForLateAnswer();
    void lateAnswerOfAGivenUpWaitDropped_data();
    void lateAnswerOfAGivenUpWaitDropped();
    void answersAfterAGiveUp_data();
    void answersAfterAGiveUp();
    void historyPaging();
    void historyRows_data();
    void historyRows();
    void historyPagesKeepTheServerOrder();
    void historyRecordDevice_data();
    void historyRecordDevice();
    void historyRowsOfTwoCameras();
    void historyResultNamesTheStoreKnows_data();
    void historyResultNamesTheStoreKnows();
    void historyFooterCountsPages_data();
    void historyFooterCountsPages();
    void waitIndicatorAsDesigned_data();
    void waitIndicatorAsDesigned();
    void historyNextPageUnderChangedConditions();
    void historyRunsUpToTheSearchUntilAStopIsSet();
    void historyWait();
    void historyPreviousPageNotCached();
    void historyPressBetweenAnswerAndRows_data();
    void historyPressBetweenAnswerAndRows();
    void historyArraysHandedBackOnce();
    void detailOpensOverThePage();
    void detailStripAndArrows();
    void detailCompletesTargets();
    void detailStoredTargetWithoutPicturePaintsOnce();
    void pageAsDetachable();
};

namespace {

class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

} // namespace

void TestFaceSearch::recordLayout()
{
    QueryAlamrResult r = comparison(QStringLiteral("2026-12-14 10:00:00"), {"A", "B"}, 9);
    QCOMPARE(r.targetCount(), 5);
    r.nTargetNum = -3;
    QCOMPARE(r.targetCount(), 0);
    // Texts stay inside their fields without a terminator.
    std::memset(r.szTime, 'x', sizeof r.szTime);
    QCOMPARE(r.timeText().size(), int(sizeof r.szTime));
    QCOMPARE(ComparePageCache::pagesFor(23), 3);
    QCOMPARE(ComparePageCache::pagesFor(20), 2);
    QCOMPARE(ComparePageCache::pagesFor(0), 0);
}

void TestFaceSearch::upload_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("filled");
    QTest::newRow("10 files fill the eight slots") << 10 << 8;
    QTest::newRow("3 files empty the other slots") << 3 << 3;
}

void TestFaceSearch::upload()
{
    QFETCH(int, files);
    QFETCH(int, filled);
    SearchFixture f;
    PictureTab t(f);
    t.chosen = f.pictures(8);
    t.tab.onSlotUploadFunc();
    t.chosen = f.pictures(files);
    t.tab.onSlotUploadFunc();
    for (int i = 0; i < VerifyPicCompareWidget::SlotCount; ++i)
        QCOMPARE(t.tab.slotAt(i)->picturePath(), i < filled ? t.chosen[i] : QString());
    QCOMPARE(t.tab.currentSlot(), t.tab.slotAt(0));
    QVERIFY(t.tab.slotAt(0)->isSelected());
    QVERIFY(!t.tab.slotAt(1)->isSelected());
}

void TestFaceSearch::emptySlotAsksForOnePicture()
{
    SearchFixture f;
    PictureTab t(f);
    t.ready();
    ShortListLabel *empty = t.tab.slotAt(3);
    t.chosen.clear();  // the operator cancels
    QTest::mouseClick(empty, Qt::LeftButton);
    QCOMPARE(t.asked, 2);
    QCOMPARE(t.tab.currentSlot(), empty);
    QVERIFY(empty->isSelected() && empty->picturePath().isEmpty());
    QVERIFY(!t.tab.slotAt(0)->isSelected());
    t.tab.onSlotPictureSearchFunc();
    QCOMPARE(f.messages, QStringList{QStringLiteral("select a picture,please!")});
}

void TestFaceSearch::searchRefusals_data()
{
    QTest::addColumn<int>("server");
    QTest::addColumn<bool>("deleteFirst");
    QTest::addColumn<QString>("message");
    QTest::newRow("no server chosen") << 0 << false << QStringLiteral("select a server,please!");
    QTest::newRow("the picture deleted") << 1 << true << QStringLiteral("select a picture,please!");
    QTest::newRow("a server not logged in") << 2 << false << SearchServerCheck::notLoggedInText();
}

void TestFaceSearch::searchRefusals()
{
    QFETCH(int, server);
    QFETCH(bool, deleteFirst);
    QFETCH(QString, message);
    SearchFixture f;
    PictureTab t(f);
    t.ready();
    t.tab.serverBox()->setCurrentIndex(server);
    if (deleteFirst)
        t.tab.slotAt(0)->deleteButton()->click();
    t.tab.onSlotPictureSearchFunc();
    QCOMPARE(f.messages, QStringList{message});
    QVERIFY(f.requests(LogicCode::ManuIntelCompare).isEmpty());
    QVERIFY(!t.tab.isSearching());
}

void TestFaceSearch::searchSendsPictureOfTheServer()
{
    SearchFixture f;
    PictureTab t(f);
    t.ready();
    t.tab.thresholdBox()->setValue(70);
    t.tab.onSlotPictureSearchFunc();
    const auto sent = f.requests(LogicCode::ManuIntelCompare);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].msg.value1, 70);
    QCOMPARE(sent[0].msg.value4, kServerId);
    QFile file(t.chosen[0]);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(sent[0].msg.value3, bytes.size());
    QCOMPARE(QByteArray(static_cast<const char *>(sent[0].msg.data), bytes.size()), bytes);
    QVERIFY(t.tab.isSearching());
    // A second search while waiting clears the list and sends nothing.
    new QListWidgetItem(t.tab.resultList());
    t.tab.onSlotPictureSearchFunc();
    QCOMPARE(t.tab.resultList()->count(), 0);
    QCOMPARE(f.requests(LogicCode::ManuIntelCompare).size(), 1);
}

void TestFaceSearch::answerFilteredByThresholdNow_data()
{
    QTest::addColumn<int>("threshold");
    QTest::addColumn<QList<int>>("rates");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<bool>("told");
    QTest::newRow("threshold lowered while waiting") << 50 << QList<int>{96, 70, 40} << QList<int>{96, 70} << false;
    QTest::newRow("upper bound") << 99 << QList<int>{100, 99, 98} << QList<int>{100, 99} << false;
    QTest::newRow("all below: empty, no message") << 90 << QList<int>{80, 70} << QList<int>{} << false;
    QTest::newRow("no items") << 0 << QList<int>{} << QList<int>{} << true;
}

void TestFaceSearch::answerFilteredByThresholdNow()
{
    QFETCH(int, threshold);
    QFETCH(QList<int>, rates);
    QFETCH(QList<int>, shown);
    QFETCH(bool, told);
    SearchFixture f;
    PictureTab t(f);
    t.ready();
    t.tab.onSlotPictureSearchFunc();
    t.tab.thresholdBox()->setValue(threshold);
    QList<Target> faces;
    for (int r : rates)
        faces << Target{QStringLiteral("id%1").arg(r), r, QStringLiteral("n%1").arg(r), QString()};
    f.answerSearch(faces);
    QList<int> listed;
    for (int i = 0; i < t.tab.resultList()->count(); ++i)
        listed << t.tab.resultList()->item(i)->data(Qt::UserRole).value<VerifyAlarmInfo::VerifyPersonInfo>().rate;
    QCOMPARE(listed, shown);
    QCOMPARE(f.messages, told ? QStringList{QStringLiteral("no result found!")} : QStringList());
    QVERIFY(!t.tab.isSearching());
}

void TestFaceSearch::tileSize()
{
    SearchFixture f;
    PictureTab t(f);
    t.tab.resultList()->resize(800, 400);
    t.tab.showResults({target({QStringLiteral("a"), 90, QStringLiteral("A"), QString()})});
    QCOMPARE(t.tab.resultList()->item(0)->sizeHint(), QSize(196, 150));
}

namespace {

// The picture tab shown with a result list of the given library pictures.
struct ShownResults
{
    explicit ShownResults(SearchFixture &f) : tab(f)
    {
        QPixmapCache::clear();
        tab.tab.resize(900, 600);
        tab.tab.show();
    }
    void show(const QStringList &pictures)
    {
        QList<FaceTargetInfo> items;
        for (const QString &p : pictures)
            items << target({p, 90, QStringLiteral("N"), p});
        tab.tab.showResults(items);
    }
    // The middle of a tile's picture as the list shows it now.
    QRgb faceOf(int row) const
    {
        QListWidget *list = tab.tab.resultList();
        const QRect tile = list->visualItemRect(list->item(row));
        return list->viewport()->grab().toImage().pixel(tile.left() + 60, tile.top() + 68);
    }

    PictureTab tab;
};

const QRgb kPlaceholder = qRgb(0xdc, 0xdc, 0xdc);
const QRgb kTile = qRgb(0xf2, 0xf7, 0xfc);

} // namespace

// The library pictures of the result tiles come from outside: a tile paints
// the placeholder while its picture is decoded on a worker thread, asked for
// once however often it is painted meanwhile, and the list repaints the tile
// when the picture is in. A picture written again under its name is decoded
// again; one that cannot be decoded is not asked for at each paint.
void TestFaceSearch::tilePicturesDecodedOffThePaint()
{
    SearchFixture f;
    const QString held = f.picture(QStringLiteral("held.png"), Qt::red);
    QFile text(QDir::current().filePath(QStringLiteral("text.png")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("no picture");
    text.close();
    HeldPictureReads reads(PictureLoader::shared(), held);
    ShownResults r(f);
    QVERIFY(QTest::qWaitForWindowExposed(&r.tab.tab));
    r.show({held});
    QTRY_COMPARE(reads.started.available(), 1);
    for (int paint = 0; paint < 3; ++paint)
        QCOMPARE(r.faceOf(0), kPlaceholder);
    PaintCounter painted;
    r.tab.tab.resultList()->viewport()->installEventFilter(&painted);
    QCoreApplication::processEvents();
    painted.paints = 0;
    reads.release.release(10);
    PictureLoader::shared()->waitForDone();
    QTRY_VERIFY(painted.paints > 0);
    QCOMPARE(r.faceOf(0), QColor(Qt::red).rgb());
    PictureLoader::shared()->waitForDone();
    QCOMPARE(reads.started.available(), 1);  // one decode for all those paints
    QCOMPARE(reads.reads.load(), 1);

    // The target's picture downloaded again under its name.
    f.picture(QStringLiteral("held.png"), Qt::yellow);
    QFile(held).setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    r.tab.tab.resultList()->viewport()->update();
    QTRY_COMPARE(r.faceOf(0), QColor(Qt::yellow).rgb());

    r.show({text.fileName()});
    QTRY_COMPARE(r.faceOf(0), kTile);
    PictureLoader::shared()->waitForDone();
    const int decoded = reads.reads;
    for (int paint = 0; paint < 3; ++paint)
        QCOMPARE(r.faceOf(0), kTile);
    QCoreApplication::processEvents();
    PictureLoader::shared()->waitForDone();
    QCOMPARE(reads.reads.load(), decoded);
    QCOMPARE(reads.guiThreadReads.load(), 0);
}

// The list is built anew while a tile's picture is decoded: the answer
// repaints nothing of the new list, whose rows show their own pictures, and
// waits in the cache for the next list that shows it.
void TestFaceSearch::tileOfAListBuiltAnewTakesNoOldPicture()
{
    SearchFixture f;
    const QString slow = f.picture(QStringLiteral("slow.png"), Qt::green);
    const QString other = f.picture(QStringLiteral("other.png"), Qt::blue);
    HeldPictureReads reads(PictureLoader::shared(), slow);
    ShownResults r(f);
    QVERIFY(QTest::qWaitForWindowExposed(&r.tab.tab));
    r.show({slow, other});
    QTRY_COMPARE(reads.started.available(), 1);
    r.show({other});
    QTRY_COMPARE(r.faceOf(0), QColor(Qt::blue).rgb());
    reads.release.release(10);
    PictureLoader::shared()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(r.faceOf(0), QColor(Qt::blue).rgb());
    r.show({slow});
    QCOMPARE(r.faceOf(0), QColor(Qt::green).rgb());
    PictureLoader::shared()->waitForDone();
    QCOMPARE(reads.started.available(), 1);
    QCOMPARE(reads.guiThreadReads.load(), 0);
}

void TestFaceSearch::waitGivesUpAndPictureStaysForLateAnswer()
{
    SearchFixture f;
    InFlightPictures *held = InFlightPictures::of(f.bridge);
    std::unique_ptr<PictureTab> t(new PictureTab(f));
    t->ready();
    t->tab.onSlotPictureSearchFunc();
    QCOMPARE(held->heldCount(), 1);
    t->nowMs = SearchWait::AnswerWaitMs - 1;
    t->tab.onSlotTimeoutWait();
    QVERIFY(t->tab.isSearching());
    QVERIFY(f.messages.isEmpty());
    t->nowMs = SearchWait::AnswerWaitMs;
    t->tab.onSlotTimeoutWait();
    QVERIFY(!t->tab.isSearching());
    QCOMPARE(f.messages, QStringList{QStringLiteral("The server did not answer in time!")});
    // The back end may still read the bytes: they stay, also without the page.
    const void *sent = f.requests(LogicCode::ManuIntelCompare).last().msg.data;
    t.reset();
    QCOMPARE(held->heldCount(), 1);
    QVERIFY(std::memcmp(sent, "\x89PNG", 4) == 0);
    f.answerSearch({Target{QStringLiteral("late"), 95, QStringLiteral("L"), QString()}});
    QCOMPARE(held->heldCount(), 0);
}

void TestFaceSearch::lateAnswerOfAGivenUpWaitDropped_data()
{
    QTest::addColumn<bool>("history");
    QTest::addColumn<int>("lateFaces");
    QTest::newRow("picture tab, an empty late answer") << false << 0;
    QTest::newRow("picture tab, a late answer with faces") << false << 2;
    QTest::newRow("history tab, an empty late answer") << true << 0;
    QTest::newRow("history tab, a late answer with records") << true << 2;
}

// Once the operator was told that the server did not answer, the answer
// that comes later is not shown, not even as "no result found!": also not
// when it comes while the next search waits, whose own answer is shown.
void TestFaceSearch::lateAnswerOfAGivenUpWaitDropped()
{
    QFETCH(bool, history);
    QFETCH(int, lateFaces);
    SearchFixture f;
    PictureTab picture(f);
    picture.ready();
    HistoryTab h;
    auto search = [&] {
        if (history)
            h.tab.onSlotSearchHistoryFunc();
        else
            picture.tab.onSlotPictureSearchFunc();
    };
    auto giveUp = [&] {
        h.nowMs = picture.nowMs = SearchWait::AnswerWaitMs;
        if (history)
            h.tab.onSlotTimeoutWaitFunc();
        else
            picture.tab.onSlotTimeoutWait();
        h.nowMs = picture.nowMs = 0;
    };
    std::vector<QueryAlamrResult> late = page(numbered(lateFaces));
    auto answerLate = [&] {
        if (history) {
            f.answerHistory(lateFaces, lateFaces > 0 ? &late : nullptr);
        } else {
            QList<Target> faces;
            for (int i = 0; i < lateFaces; ++i)
                faces << Target{QStringLiteral("late%1").arg(i), 99, QStringLiteral("L"), QString()};
            f.answerSearch(faces);
        }
    };
    // The history's rows follow its pages: none counted, none to show.
    auto shown = [&] { return history ? h.tab.pageCount() : picture.tab.resultList()->count(); };
    const QStringList told{QStringLiteral("The server did not answer in time!")};

    search();
    giveUp();
    QCOMPARE(f.messages, told);
    answerLate();
    QCOMPARE(f.messages, told);
    QCOMPARE(shown(), 0);

    // Given up again; the late answer comes while the next search waits.
    search();
    giveUp();
    search();
    QVERIFY(history ? h.tab.isSearching() : picture.tab.isSearching());
    answerLate();
    QVERIFY(history ? h.tab.isSearching() : picture.tab.isSearching());
    QCOMPARE(f.messages, told + told);
    QCOMPARE(shown(), 0);
    std::vector<QueryAlamrResult> own = page(numbered(1));
    if (history) {
        f.answerHistory(1, &own);
        h.tab.onSlotInsertTableRowsFunc();
        QCOMPARE(h.tab.table()->rowCount(), 1);
        // Every array the back end lent, the dropped ones too, goes back once.
        QCOMPARE(f.handedBack().size(), lateFaces > 0 ? 3 : 1);
    } else {
        f.answerSearch({Target{QStringLiteral("own"), 99, QStringLiteral("O"), QString()}});
    }
    QCOMPARE(shown(), 1);
    QVERIFY(!(history ? h.tab.isSearching() : picture.tab.isSearching()));
    QCOMPARE(f.messages, told + told);
}

void TestFaceSearch::answersAfterAGiveUp_data()
{
    QTest::addColumn<bool>("history");
    QTest::addColumn<QString>("script");
    // s: a search goes out; w: one ms short of the time-out, still waiting;
    // t: the time-out, told once; a+: an answer comes and is shown, the
    // search ends; a-: an answer comes and shows nothing, the page waits on
    // (or stays idle) as it did; a=: the last answer once more (with an
    // array of its own), showing nothing.
    const QList<QPair<const char *, const char *>> scripts{
        {"one answer lost, then answered searches", "s t  s a- t  s a+  s a+  s a+"},
        {"one late answer during the next search", "s t  s a- a+  s a+"},
        {"one late answer between searches", "s t  a-  s a+  s a+"},
        {"two given up, one lost and one late", "s t  s t  a-  s a+  s a+"},
        {"two given up, one lost and one late during the next search", "s t  s t  s a- a+  s a+"},
        {"three lost while the server is gone, then it answers", "s t  s t  s t  s a- t  s a+  s a+"},
        {"answered one ms before the time-out, given up at it", "s w a+  s w t  s a- a+"},
        {"a late answer sent twice between searches", "s t  a- a=  s a+"},
        {"two given up whose answers both come", "s t  s t  a- a-  s a+  s a+"},
        {"two given up whose answers both come during the next search", "s t  s t  s a- a+  a-  s a+"},
        {"an answer sent twice, its search ended by the first", "s a+ a=  s a+"},
    };
    for (const auto &row : scripts) {
        QTest::addRow("picture tab, %s", row.first) << false << QString::fromLatin1(row.second);
        QTest::addRow("history tab, %s", row.first) << true << QString::fromLatin1(row.second);
    }
}

// The answers carry nothing that names their search: a wait that gave up
// drops the next answer as its own. One that never comes costs the search
// it was dropped in and no more, and one that comes late is never shown.
void TestFaceSearch::answersAfterAGiveUp()
{
    QFETCH(bool, history);
    QFETCH(QString, script);
    SearchFixture f;
    PictureTab picture(f);
    picture.ready();
    HistoryTab h;
    const int code = history ? LogicCode::QueryIntelCompare : LogicCode::ManuIntelCompare;
    auto searching = [&] { return history ? h.tab.isSearching() : picture.tab.isSearching(); };
    // What the page shows: the names of its tiles, or the times of its rows.
    auto shown = [&] {
        QStringList out;
        if (history) {
            for (int r = 0; r < h.tab.table()->rowCount(); ++r)
                out << h.tab.table()->item(r, 4)->text();
        } else {
            for (int i = 0; i < picture.tab.resultList()->count(); ++i)
                out << picture.tab.resultList()->item(i)->data(Qt::UserRole).value<VerifyAlarmInfo::VerifyPersonInfo>().name;
        }
        return out;
    };
    qint64 startedAt = 0;
    auto setNow = [&](qint64 ms) { h.nowMs = picture.nowMs = ms; };
    auto tick = [&] {
        if (history)
            h.tab.onSlotTimeoutWaitFunc();
        else
            picture.tab.onSlotTimeoutWait();
    };
    std::vector<std::vector<QueryAlamrResult>> pages;
    pages.reserve(64);
    QList<void *> lent;
    QStringList told;
    int answers = 0;
    const QStringList steps = script.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < steps.size(); ++i) {
        const QString &step = steps[i];
        const QString at = QStringLiteral("step %1 (%2)").arg(i + 1).arg(step);
        if (step == QLatin1String("s")) {
            const int sent = f.requests(code).size();
            startedAt += 1000;
            setNow(startedAt);
            if (history)
                h.tab.onSlotSearchHistoryFunc();
            else
                picture.tab.onSlotPictureSearchFunc();
            QVERIFY2(f.requests(code).size() == sent + 1 && searching(), qPrintable(at));
        } else if (step == QLatin1String("w") || step == QLatin1String("t")) {
            const bool due = step == QLatin1String("t");
            setNow(startedAt + SearchWait::AnswerWaitMs - (due ? 0 : 1));
            tick();
            if (due)
                told << QStringLiteral("The server did not answer in time!");
            QVERIFY2(searching() != due, qPrintable(at));
        } else {
            // Each answer its own (a face, or a record of its own time); a=
            // the last one again, as a back end that sends an answer twice.
            const bool again = step == QLatin1String("a=");
            const bool toShow = step == QLatin1String("a+");
            QVERIFY2(step == QLatin1String("a-") || again || toShow, qPrintable(at));
            const bool wasSearching = searching();
            const QStringList before = shown();
            if (!again)
                ++answers;
            const QString mark = history ? QStringLiteral("2026-12-14 10:%1:00").arg(answers, 2, 10, QLatin1Char('0'))
                                         : QStringLiteral("answer %1").arg(answers);
            if (history) {
                // Each sending lends an array of its own, also a repeated one.
                pages.push_back(again ? pages.back() : page({comparison(mark)}));
                lent << pages.back().data();
                f.answerHistory(1, &pages.back());
                if (toShow)
                    h.tab.onSlotInsertTableRowsFunc();
            } else {
                f.answerSearch({Target{QStringLiteral("t%1").arg(answers), 99, mark, QString()}});
            }
            const QString seen = at + QLatin1String(": ") + shown().join(QLatin1Char(','));
            if (toShow)
                QVERIFY2(shown() == QStringList{mark} && !searching(), qPrintable(seen));
            else
                QVERIFY2(shown() == before && (again || !shown().contains(mark)) && searching() == wasSearching,
                         qPrintable(seen));
        }
        QVERIFY2(f.messages == told, qPrintable(at + QLatin1String(": ") + f.messages.join(QLatin1Char('|'))));
    }
    // Every array the back end lent goes back once, those dropped too.
    if (history)
        QCOMPARE(f.handedBack(), lent);
}

void TestFaceSearch::historyPaging()
{
    SearchFixture f;
    HistoryTab h;
    h.tab.onSlotSearchHistoryFunc();
    QCOMPARE(f.requests(LogicCode::QueryIntelCompare).size(), 1);
    auto first = page(numbered(10, QStringLiteral("2026-12-14 10:01:")));
    f.answerHistory(23, &first);
    h.tab.onSlotInsertTableRowsFunc();
    QCOMPARE(h.tab.pageCount(), 3);
    QCOMPARE(h.tab.totalLabel()->text(), QStringLiteral("total 3"));
    QCOMPARE(h.tab.currentLabel()->text(), QStringLiteral("current 1"));
    QVERIFY(!h.tab.totalLabel()->isHidden());
    for (int p = 2; p <= 3; ++p) {
        h.tab.onSlotClickedPagedown();
        QCOMPARE(f.requests(LogicCode::QueryIntelCompare).size(), p);
        QCOMPARE(f.requests(LogicCode::QueryIntelCompare).last().msg.value2, 10 * 65536 + p);
        auto records = page(numbered(p == 2 ? 10 : 3, QStringLiteral("2026-12-14 10:0%1:").arg(p)));
        f.answerHistory(23, &records);
        h.tab.onSlotInsertTableRowsFunc();
    }
    QCOMPARE(h.tab.table()->rowCount(), 3);
    h.tab.onSlotClickedPagedown();  // no fourth page
    QCOMPARE(h.tab.currentPage(), 3);
    h.tab.onSlotClickedPageup();
    QCOMPARE(f.requests(LogicCode::QueryIntelCompare).size(), 3);
    QCOMPARE(h.tab.currentPage(), 2);
    QCOMPARE(h.tab.table()->rowCount(), 10);
    QCOMPARE(h.tab.table()->item(0, 4)->text(), QStringLiteral("2026-12-14 10:02:00"));
    QCOMPARE(h.tab.currentLabel()->text(), QStringLiteral("current 2"));
}

void TestFaceSearch::historyRows_data()
{
    QTest::addColumn<QList<QueryAlamrResult>>("records");
    QTest::addColumn<QStringList>("times");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QStringList>("channels");
    const QList<QueryAlamrResult> seven = numbered(7);
    QTest::newRow("7 used records of 10, in the server's order")
        << seven
        << QStringList{"2026-12-14 10:00:00", "2026-12-14 10:00:01", "2026-12-14 10:00:02", "2026-12-14 10:00:03",
                       "2026-12-14 10:00:04", "2026-12-14 10:00:05", "2026-12-14 10:00:06"}
        << QStringList{"A", "A", "A", "A", "A", "A", "A"} << QStringList(QVector<QString>(7, QStringLiteral("Gate-1")).toList());
    // Each row names its own channel.
    QueryAlamrResult second = comparison(QStringLiteral("2026-12-14 11:00:00"), {"A", "B", "C"});
    second.nChannel = 1;
    QTest::newRow("names joined by commas")
        << QList<QueryAlamrResult>{second, comparison(QStringLiteral("2026-12-14 11:00:01"), {})}
        << QStringList{"2026-12-14 11:00:00", "2026-12-14 11:00:01"} << QStringList{"A,B,C", QString()}
        << QStringList{"Gate-2", "Gate-1"};
    QTest::newRow("a target count of 9 is read as 5")
        << QList<QueryAlamrResult>{comparison(QStringLiteral("2026-12-14 12:00:00"), {"A", "B", "C", "D", "E"}, 9)}
        << QStringList{"2026-12-14 12:00:00"} << QStringList{"A,B,C,D,E"} << QStringList{"Gate-1"};
}

void TestFaceSearch::historyRows()
{
    QFETCH(QList<QueryAlamrResult>, records);
    QFETCH(QStringList, times);
    QFETCH(QStringList, results);
    QFETCH(QStringList, channels);
    SearchFixture f;
    f.addDevice(4, QStringLiteral("Gate"), 1, 2, 1, 1);
    HistoryTab h;
    h.tab.onSlotSearchHistoryFunc();
    auto array = page(records);
    f.answerHistory(records.size(), &array);
    h.tab.onSlotInsertTableRowsFunc();
    QTableWidget *table = h.tab.table();
    QCOMPARE(table->rowCount(), times.size());
    QCOMPARE(h.tab.rowsShown(), times.size());
    for (int row = 0; row < table->rowCount(); ++row) {
        QCOMPARE(table->item(row, 0)->text(), QString::number(row + 1));
        QCOMPARE(table->item(row, 2)->text(), QStringLiteral("Gate"));
        QCOMPARE(table->item(row, 3)->text(), channels[row]);
        QCOMPARE(table->item(row, 4)->text(), times[row]);
        QCOMPARE(table->item(row, 5)->text(), results[row]);
    }
}

// Each page keeps the server's order, so reading page 1 and then page 2
// goes one way through the history (here newest first, as the server sends).
void TestFaceSearch::historyPagesKeepTheServerOrder()
{
    SearchFixture f;
    HistoryTab h;
    auto newestFirst = [](int from) {
        QList<QueryAlamrResult> out;
        for (int second = from; second > from - 10; --second)
            out << comparison(QStringLiteral("2026-12-14 10:00:%1").arg(second, 2, 10, QLatin1Char('0')));
        return out;
    };
    auto shown = [&h] {
        QStringList times;
        for (int row = 0; row < h.tab.table()->rowCount(); ++row) {
            if (h.tab.table()->item(row, 0)->text() != QString::number(row + 1))
                times << QStringLiteral("misnumbered");
            times << h.tab.table()->item(row, 4)->text();
        }
        return times;
    };
    auto times = [&newestFirst](int from) {
        QStringList out;
        for (const QueryAlamrResult &r : newestFirst(from))
            out << r.timeText();
        return out;
    };
    h.tab.onSlotSearchHistoryFunc();
    auto first = page(newestFirst(19));
    f.answerHistory(20, &first);
    h.tab.onSlotInsertTableRowsFunc();
    QCOMPARE(shown(), times(19));
    h.tab.onSlotClickedPagedown();
    auto second = page(newestFirst(9));
    f.answerHistory(20, &second);
    h.tab.onSlotInsertTableRowsFunc();
    QCOMPARE(shown(), times(9));
    QCOMPARE(shown().first(), QStringLiteral("2026-12-14 10:00:09"));  // on from page 1's last row
    h.tab.onSlotClickedPageup();  // from the cache, the same way
    QCOMPARE(shown(), times(19));
}

void TestFaceSearch::historyRecordDevice_data()
{
    QTest::addColumn<QByteArray>("own");
    QTest::addColumn<QString>("kept");
    QTest::newRow("own device known") << QByteArray("5") << QStringLiteral("5");
    QTest::newRow("own device empty") << QByteArray() << QStringLiteral("4");
    QTest::newRow("own device unknown to the directory") << QByteArray("99") << QStringLiteral("4");
    QTest::newRow("own device not a number") << QByteArray("5x") << QStringLiteral("4");
}

// The answer names one device for its page, the first record's; each record
// keeps its own where the directory knows it.
void TestFaceSearch::historyRecordDevice()
{
    QFETCH(QByteArray, own);
    QFETCH(QString, kept);
    auto array = page({comparisonAt("4", 0, QStringLiteral("2026-12-14 10:00:00")),
                       comparisonAt(own, 0, QStringLiteral("2026-12-14 10:00:01"))});
    const QVector<QueryAlamrResult> records = ComparePageCache::usedRecords(
        array.data(), QStringLiteral("4"), [](int deviceId) { return deviceId == 4 || deviceId == 5; });
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[0].deviceText(), QStringLiteral("4"));
    QCOMPARE(records[1].deviceText(), kept);
}

// Two cameras on one face server: a page holding the comparisons of both
// lists each under its own device and channel, and its detail asks the
// server for the persons through that device.
void TestFaceSearch::historyRowsOfTwoCameras()
{
    SearchFixture f;
    f.addDevice(4, QStringLiteral("Gate"), 1, 2, 1, 1);
    f.addDevice(5, QStringLiteral("Store"), 1, 2, 1, 2);
    HistoryTab h;
    h.tab.onSlotSearchHistoryFunc();
    struct Row
    {
        QByteArray device;
        int channel;
        QString deviceName;
        QString channelName;
        int asked;  // the device the persons are fetched through
    };
    const QList<Row> rows{{"4", 0, "Gate", "Gate-1", 4},
                          {"5", 1, "Store", "Store-2", 5},
                          {"", 1, "Gate", "Gate-2", 4},
                          {"99", 0, "Gate", "Gate-1", 4},
                          {"5", 0, "Store", "Store-1", 5}};
    QList<QueryAlamrResult> records;
    for (int i = 0; i < rows.size(); ++i)
        records << comparisonAt(rows[i].device, rows[i].channel, QStringLiteral("2026-12-14 10:00:0%1").arg(i));
    auto array = page(records);
    f.answerHistory(rows.size(), &array);  // the answer names device 4, the first record's
    h.tab.onSlotInsertTableRowsFunc();
    QTableWidget *table = h.tab.table();
    QCOMPARE(table->rowCount(), rows.size());
    for (int row = 0; row < rows.size(); ++row) {
        const QString where = QStringLiteral("row %1").arg(row + 1);
        QCOMPARE(table->item(row, 2)->text() + " / " + table->item(row, 3)->text() + " at " + where,
                 rows[row].deviceName + " / " + rows[row].channelName + " at " + where);
        // The cell fetches the unstored person, and the detail's strip once more.
        f.fake->clearCalls();
        auto *cell = qobject_cast<TranslateWidget *>(table->cellWidget(row, 6));
        QVERIFY(cell);
        QTest::mouseClick(cell->detailButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(f.fake->callsNamed(QStringLiteral("downloadFacePicture")).size(), 2, kTimerWaitMs);
        for (const FakeLogicMdl::Call &call : f.fake->callsNamed(QStringLiteral("downloadFacePicture")))
            QCOMPARE(QStringLiteral("device %1 at ").arg(call.args.value(0).toInt()) + where,
                     QStringLiteral("device %1 at ").arg(rows[row].asked) + where);
        h.tab.detailWindow()->close();
    }
}

void TestFaceSearch::historyResultNamesTheStoreKnows_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("stored");  // the store's name of t0, t1, ...; empty: no row
    QTest::addColumn<QString>("result");
    QTest::newRow("an empty name the store knows") << QStringList{"", "B"} << QStringList{"Stored A"}
                                                   << QStringLiteral("Stored A,B");
    QTest::newRow("names nobody knows are left out") << QStringList{"", "B", ""} << QStringList()
                                                     << QStringLiteral("B");
    QTest::newRow("a stored row without a name") << QStringList{"A", "", "C"} << QStringList{"", ""}
                                                 << QStringLiteral("A,C");
    QTest::newRow("nobody named") << QStringList{"", ""} << QStringList() << QString();
    QTest::newRow("the record's own name first") << QStringList{"Record A"} << QStringList{"Stored A"}
                                                 << QStringLiteral("Record A");
}

// The "Result" cell names the persons the detail would name, from the local
// store alone, and shows no bare commas for persons nobody names.
void TestFaceSearch::historyResultNamesTheStoreKnows()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, stored);
    QFETCH(QString, result);
    SearchFixture f;
    for (int i = 0; i < stored.size(); ++i) {
        if (!stored[i].isNull())
            SqlCompareDatabase::instance()->addCompareTarget(target({QStringLiteral("t%1").arg(i), 0, stored[i], QString()}));
    }
    HistoryTab h;
    h.tab.onSlotSearchHistoryFunc();
    auto array = page({comparison(QStringLiteral("2026-12-14 10:00:00"), names)});
    f.answerHistory(1, &array);
    h.tab.onSlotInsertTableRowsFunc();
    QCOMPARE(h.tab.table()->item(0, 5)->text(), result);
    QCOMPARE(f.fake->callsNamed(QStringLiteral("downloadFacePicture")).size(), 0);
}

void TestFaceSearch::historyFooterCountsPages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("current");
    QTest::newRow("English") << QStringLiteral("vmsclient_en") << QStringLiteral("Total 3 pages")
                             << QStringLiteral("Page 1");
    QTest::newRow("Chinese") << QStringLiteral("vmsclient_zh_CN") << QStringLiteral("共 3 页")
                             << QStringLiteral("第 1 页");
}

// The footer counts pages, not records, and says so in either language.
void TestFaceSearch::historyFooterCountsPages()
{
    QFETCH(QString, language);
    QFETCH(QString, total);
    QFETCH(QString, current);
    QTranslator translator;
    QVERIFY(translator.load(language, QCoreApplication::applicationDirPath() + QStringLiteral("/language")));
    QCoreApplication::installTranslator(&translator);
    const auto untranslated = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    SearchFixture f;
    HistoryTab h;
    h.tab.onSlotSearchHistoryFunc();
    auto first = page(numbered(10));
    f.answerHistory(23, &first);
    QCOMPARE(h.tab.totalLabel()->text(), total);
    QCOMPARE(h.tab.currentLabel()->text(), current);
}

void TestFaceSearch::waitIndicatorAsDesigned_data()
{
    QTest::addColumn<bool>("history");
    QTest::addColumn<bool>("pageHides");
    QTest::newRow("picture tab, the tab hides") << false << false;
    QTest::newRow("picture tab, its page hides") << false << true;
    QTest::newRow("history tab, the tab hides") << true << false;
    QTest::newRow("history tab, its page hides") << true << true;
}

// While a search waits, its tab shows the designed wait box, 200 x 200,
// while the tab shows, and the answer takes it away: the picture tab's over
// the tab, the history's centred on the screen under the mouse cursor. Its
// loop turns only while the box is seen: not hidden before the search, nor
// while the tab or the page holding it is out of sight, nor after the answer.
void TestFaceSearch::waitIndicatorAsDesigned()
{
    QFETCH(bool, history);
    QFETCH(bool, pageHides);
    SearchFixture f;
    QWidget page;
    PictureTab picture(f);
    HistoryTab h;
    SearchWaitBox *wait = history ? h.tab.waitBox() : picture.tab.waitBox();
    QMovie *loop = wait->indicator()->movie();
    QWidget *tab = history ? static_cast<QWidget *>(&h.tab) : &picture.tab;
    auto *layout = new QVBoxLayout(&page);
    layout->addWidget(tab);
    page.resize(900, 600);
    page.move(30, 20);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(wait->indicator()->isHidden());
    QVERIFY(loop->state() != QMovie::Running);
    if (history) {
        h.tab.onSlotSearchHistoryFunc();
    } else {
        picture.ready();
        picture.tab.onSlotPictureSearchFunc();
    }
    QVERIFY(QTest::qWaitForWindowExposed(wait->indicator()));
    QCOMPARE(loopWaitFaults(wait->indicator(), QSize(200, 200)), QString());
    // It turns by itself while shown.
    const int frame = loop->currentFrameNumber();
    QTRY_VERIFY(loop->currentFrameNumber() != frame);
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    const QPoint centre = history ? (screen ? screen : QGuiApplication::primaryScreen())->geometry().center()
                                  : tab->mapToGlobal(tab->rect().center());
    const QPoint offset = wait->indicator()->geometry().center() - centre;
    QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    // A window of its own, it goes out of sight with its tab and comes back with it.
    QWidget *hidden = pageHides ? &page : tab;
    hidden->hide();
    QVERIFY(wait->indicator()->isHidden());
    QVERIFY(loop->state() != QMovie::Running);
    hidden->show();
    QVERIFY(wait->indicator()->isVisible());
    QCOMPARE(loop->state(), QMovie::Running);
    if (history) {
        f.answerHistory(0, nullptr);
    } else {
        f.answerSearch({});
    }
    QVERIFY(wait->indicator()->isHidden());
    QVERIFY(loop->state() != QMovie::Running);
    layout->removeWidget(tab);
    tab->setParent(nullptr);
}

void TestFaceSearch::historyNextPageUnderChangedConditions()
{
    SearchFixture f;
    HistoryTab h;
    h.tab.onSlotSearchHistoryFunc();
    auto first = page(numbered(10));
    f.answerHistory(23, &first);
    h.tab.onSlotInsertTableRowsFunc();
    const QDateTime start(QDate(2026, 12, 1), QTime(8, 0));
    h.tab.startEdit()->setDateTime(start);
    h.tab.keywordEdit()->setText(QStringLiteral("Lee"));
    h.tab.onSlotClickedPagedown();
    const LogicMessage sent = f.requests(LogicCode::QueryIntelCompare).last().msg;
    QCOMPARE(sent.value3, int(start.toSecsSinceEpoch()));
    QCOMPARE(QString::fromUtf8(sent.text2), QStringLiteral("Lee"));
    auto second = page(numbered(5));
    f.answerHistory(5, &second);
    // The page count stays that of the search's first answer.
    QCOMPARE(h.tab.pageCount(), 3);
    // A reversed range is refused with a message and sends nothing.
    h.tab.stopEdit()->setDateTime(start.addSecs(-1));
    h.tab.onSlotClickedPagedown();
    QCOMPARE(f.messages, QStringList{QStringLiteral("stop time should not less than start time!")});
    QCOMPARE(f.requests(LogicCode::QueryIntelCompare).size(), 2);
    h.tab.stopEdit()->setDateTime(start);
    h.tab.onSlotSearchHistoryFunc();
    QCOMPARE(f.requests(LogicCode::QueryIntelCompare).size(), 3);
}

// A tab built long before still finds what came since: a search runs up to
// its own moment until the operator sets a stop time, which then stays.
void TestFaceSearch::historyRunsUpToTheSearchUntilAStopIsSet()
{
    SearchFixture f;
    HistoryTab h;
    // Whole seconds, as the request carries them; the tab was built a day after its start.
    QDateTime now = QDateTime::fromSecsSinceEpoch(h.tab.startEdit()->dateTime().addDays(1).toSecsSinceEpoch());
    h.tab.setNow([&now] { return now; });
    auto searchedUpTo = [&f, &h] {
        h.tab.onSlotSearchHistoryFunc();
        const qint64 stop = quint32(f.requests(LogicCode::QueryIntelCompare).last().msg.value4);
        f.answerHistory(0, nullptr);
        return QDateTime::fromSecsSinceEpoch(stop);
    };
    QCOMPARE(searchedUpTo(), now);
    now = now.addSecs(2 * 3600);
    QCOMPARE(searchedUpTo(), now);
    QCOMPARE(h.tab.stopEdit()->dateTime(), now);

    const QDateTime chosen = now.addSecs(-600);
    h.tab.stopEdit()->setDateTime(chosen);
    now = now.addSecs(3600);
    QCOMPARE(searchedUpTo(), chosen);
    QCOMPARE(h.tab.stopEdit()->dateTime(), chosen);
}

void TestFaceSearch::historyWait()
{
    SearchFixture f;
    HistoryTab h;
    h.tab.onSlotSearchHistoryFunc();
    QVERIFY(h.tab.isSearching());
    h.tab.onSlotSearchHistoryFunc();
    QCOMPARE(f.requests(LogicCode::QueryIntelCompare).size(), 1);
    h.nowMs = SearchWait::AnswerWaitMs;
    h.tab.onSlotTimeoutWaitFunc();
    QVERIFY(!h.tab.isSearching());
    QCOMPARE(f.messages, QStringList{QStringLiteral("The server did not answer in time!")});
    // An empty answer of the face kind says so.
    f.answerHistory(0, nullptr);
    h.tab.onSlotSearchHistoryFunc();
    f.answerHistory(0, nullptr);
    QCOMPARE(f.messages.last(), QStringLiteral("no result found!"));
    // While page 2 is asked for, the pages stay where they are.
    h.tab.onSlotSearchHistoryFunc();
    auto first = page(numbered(10));
    f.answerHistory(30, &first);
    h.tab.onSlotClickedPagedown();
    QVERIFY(h.tab.isSearching());
    h.tab.onSlotClickedPagedown();
    h.tab.onSlotClickedPageup();
    QCOMPARE(f.requests(LogicCode::QueryIntelCompare).size(), 4);
    QCOMPARE(h.tab.currentPage(), 2);
    auto second = page(numbered(10, QStringLiteral("2026-12-14 10:02:")));
    f.answerHistory(30, &second);
    h.tab.onSlotInsertTableRowsFunc();
    QCOMPARE(h.tab.table()->item(0, 4)->text(), QStringLiteral("2026-12-14 10:02:00"));
    h.tab.onSlotClickedPageup();
    QCOMPARE(h.tab.table()->item(0, 4)->text(), QStringLiteral("2026-12-14 10:00:00"));
}

// "prev page" asks for no earlier page: one that is not cached (its wait
// gave up) shows no rows, not those of the page just left; a cached one
// shows its own, and "next page" asks for one that is not cached.
void TestFaceSearch::historyPreviousPageNotCached()
{
    SearchFixture f;
    HistoryTab h;
    auto times = [&] {
        QStringList out;
        for (int r = 0; r < h.tab.table()->rowCount(); ++r)
            out << h.tab.table()->item(r, 4)->text();
        return out;
    };
    auto asked = [&] { return f.requests(LogicCode::QueryIntelCompare).size(); };
    h.tab.onSlotSearchHistoryFunc();
    auto first = page(numbered(2, QStringLiteral("2026-12-14 10:01:")));
    f.answerHistory(30, &first);
    h.tab.onSlotInsertTableRowsFunc();
    h.tab.onSlotClickedPagedown();
    h.nowMs = SearchWait::AnswerWaitMs;
    h.tab.onSlotTimeoutWaitFunc();
    QVERIFY(!h.tab.isSearching());
    auto lateSecond = page(numbered(2, QStringLiteral("2026-12-14 10:02:")));
    f.answerHistory(30, &lateSecond);
    h.tab.onSlotClickedPagedown();
    auto third = page(numbered(2, QStringLiteral("2026-12-14 10:03:")));
    f.answerHistory(30, &third);
    h.tab.onSlotInsertTableRowsFunc();
    QCOMPARE(times(), (QStringList{QStringLiteral("2026-12-14 10:03:00"), QStringLiteral("2026-12-14 10:03:01")}));
    QCOMPARE(asked(), 3);

    h.tab.onSlotClickedPageup();
    QCOMPARE(h.tab.currentLabel()->text(), QStringLiteral("current 2"));
    QCOMPARE(times(), QStringList());
    QCOMPARE(h.tab.rowsShown(), 0);
    h.tab.onSlotClickedPageup();
    QCOMPARE(h.tab.currentLabel()->text(), QStringLiteral("current 1"));
    QCOMPARE(times(), (QStringList{QStringLiteral("2026-12-14 10:01:00"), QStringLiteral("2026-12-14 10:01:01")}));
    QCOMPARE(asked(), 3);
    h.tab.onSlotClickedPagedown();
    QCOMPARE(asked(), 4);
    QCOMPARE(f.requests(LogicCode::QueryIntelCompare).last().msg.value2 & 0xffff, 2);
    QCOMPARE(times(), QStringList());
}

void TestFaceSearch::historyPressBetweenAnswerAndRows_data()
{
    QTest::addColumn<QString>("script");
    // s / n: a search / "next page" goes out; s! / n! / p!: the press is
    // refused while a request is owed its answer (nothing sent, the page
    // stays); p: "prev page" shows a cached page; aK: an answer of ten
    // records marked K; r: the work put off after the answers runs (their
    // rows); =K@P: the rows shown are those marked K, under "current P".
    QTest::newRow("search pressed just after an answer, then once more") << "s a1 s r s! a2 r =2@1 s a3 r =3@1";
    QTest::newRow("next, then prev, just after an answer") << "s a1 r =1@1 n a2 n r p! a3 r =3@3 p =2@2";
}

// An answer's rows come a moment after it: a press in between has a request
// of its own, whose wait they must not end, and a page shows only its own rows.
void TestFaceSearch::historyPressBetweenAnswerAndRows()
{
    QFETCH(QString, script);
    SearchFixture f;
    HistoryTab h;
    QList<std::function<void()>> putOff;
    h.tab.setLater([&putOff](int, std::function<void()> work) { putOff << std::move(work); });
    std::vector<std::vector<QueryAlamrResult>> pages;
    pages.reserve(16);
    auto sent = [&] { return f.requests(LogicCode::QueryIntelCompare).size(); };
    const QStringList steps = script.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < steps.size(); ++i) {
        const QString &step = steps[i];
        const QString at = QStringLiteral("step %1 (%2)").arg(i + 1).arg(step);
        const int before = sent();
        const int shownPage = h.tab.currentPage();
        if (step.startsWith(QLatin1Char('s')))
            h.tab.onSlotSearchHistoryFunc();
        else if (step.startsWith(QLatin1Char('n')))
            h.tab.onSlotClickedPagedown();
        else if (step.startsWith(QLatin1Char('p')))
            h.tab.onSlotClickedPageup();
        if (step == QLatin1String("s") || step == QLatin1String("n")) {
            QVERIFY2(sent() == before + 1 && h.tab.isSearching(), qPrintable(at));
        } else if (step.endsWith(QLatin1Char('!'))) {
            QVERIFY2(sent() == before && h.tab.isSearching() && h.tab.currentPage() == shownPage, qPrintable(at));
        } else if (step == QLatin1String("p")) {
            QVERIFY2(sent() == before && h.tab.currentPage() == shownPage - 1, qPrintable(at));
        } else if (step.startsWith(QLatin1Char('a'))) {
            pages.push_back(page(numbered(10, QStringLiteral("2026-12-14 10:0%1:").arg(step.mid(1)))));
            f.answerHistory(30, &pages.back());
        } else if (step == QLatin1String("r")) {
            for (const std::function<void()> &work : std::exchange(putOff, {}))
                work();
        } else {
            const QStringList want = step.mid(1).split(QLatin1Char('@'));
            QStringList times;
            for (int r = 0; r < h.tab.table()->rowCount(); ++r)
                times << h.tab.table()->item(r, 4)->text();
            const QString seen = at + QLatin1String(": ") + h.tab.currentLabel()->text() + QLatin1String(", ")
                                 + times.join(QLatin1Char(','));
            const QString mark = QStringLiteral("2026-12-14 10:0%1:").arg(want[0]);
            QVERIFY2(times.size() == 10 && times.filter(mark).size() == 10, qPrintable(seen));
            QVERIFY2(h.tab.currentLabel()->text() == QStringLiteral("current %1").arg(want[1]), qPrintable(seen));
        }
    }
}

void TestFaceSearch::historyArraysHandedBackOnce()
{
    SearchFixture f;
    HistoryTab asking;
    HistoryTab other;  // a second tab that asked nothing
    asking.tab.onSlotSearchHistoryFunc();
    auto first = page(numbered(10));
    f.answerHistory(12, &first);
    asking.tab.onSlotClickedPagedown();
    auto notFace = page(numbered(2));
    notFace[0].nKind = 151;
    f.answerHistory(12, &notFace);
    QCOMPARE(f.handedBack(), (QList<void *>{first.data(), notFace.data()}));
    // An answer nobody waits for goes back too, once however many tabs
    // listen, and shows nowhere.
    auto stray = page(numbered(1));
    f.answerHistory(1, &stray);
    QCOMPARE(f.handedBack(), (QList<void *>{first.data(), notFace.data(), stray.data()}));
    QCOMPARE(other.tab.table()->rowCount(), 0);
    QCOMPARE(other.tab.pageCount(), 0);
}

void TestFaceSearch::detailOpensOverThePage()
{
    SearchFixture f;
    HistoryTab h;
    // Its middle on the 800 x 600 screen with room for the detail around
    // it: over a page past the screen's edge the detail moves in.
    h.tab.setGeometry(-50, 20, 900, 560);
    h.tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.tab));
    h.tab.onSlotSearchHistoryFunc();
    auto records = page(numbered(1));
    f.answerHistory(1, &records);
    h.tab.onSlotInsertTableRowsFunc();
    auto *cell = qobject_cast<TranslateWidget *>(h.tab.table()->cellWidget(0, 6));
    QVERIFY(cell);
    QTest::mouseClick(cell->detailButton(), Qt::LeftButton);
    VerifySearchDetailWidget *detail = h.tab.detailWindow();
    QVERIFY(detail->isVisible());
    const QPoint off = detail->frameGeometry().center() - h.tab.frameGeometry().center();
    QVERIFY2(off.manhattanLength() <= 4, qPrintable(QStringLiteral("%1, %2").arg(off.x()).arg(off.y())));
    detail->close();
}

void TestFaceSearch::detailStripAndArrows()
{
    SearchFixture f;
    VerifySearchDetailWidget detail;
    const QString face = f.picture(QStringLiteral("lib.png"), Qt::red);
    QueryAlamrResult record = comparison(QStringLiteral("2026-12-14 10:00:00"), {"A", "B", "C"});
    record.targets[0].nRate = 95;
    record.targets[2].nRate = 64;
    for (int i = 0; i < 3; ++i)
        qstrncpy(record.targets[i].szTargetPath, face.toUtf8().constData(), sizeof record.targets[i].szTargetPath);
    detail.setData(record);
    detail.strip()->onSlotRefreshAlarmPicture();
    QVERIFY(f.fake->callsNamed(QStringLiteral("downloadFacePicture")).isEmpty());
    QCOMPARE(detail.strip()->currentIndex(), 0);
    QCOMPARE(detail.strip()->pictureLabel(0)->size(), QSize(100, 115));
    QCOMPARE(detail.similarityBar()->text(), QStringLiteral("95%"));
    QVERIFY(detail.similarityBar()->styleSheet().contains(QStringLiteral("#f29c9f")));
    const QStringList names{"A", "B", "C", "C"};
    for (int step = 1; step < 4; ++step) {
        detail.rightArrow()->click();
        QCOMPARE(detail.nameValue()->text(), names[step]);
    }
    QCOMPARE(detail.strip()->currentIndex(), 2);
    QVERIFY(detail.similarityBar()->styleSheet().contains(QStringLiteral("#cccccc")));
    QCOMPARE(detail.strip()->pictureLabel(0)->size(), QSize(95, 110));
    QTest::mouseClick(detail.strip()->pictureLabel(4), Qt::LeftButton);
    QCOMPARE(detail.strip()->currentIndex(), 2);
    detail.leftArrow()->click();
    detail.leftArrow()->click();
    detail.leftArrow()->click();
    QCOMPARE(detail.strip()->currentIndex(), 0);
    QCOMPARE(detail.nameValue()->text(), QStringLiteral("A"));
}

void TestFaceSearch::detailCompletesTargets()
{
    SearchFixture f;
    const QString stored = f.picture(QStringLiteral("stored.png"), Qt::blue);
    const QString fetched = f.picture(QStringLiteral("fetched.png"), Qt::green);
    FaceTargetInfo row = target({QStringLiteral("t0"), 0, QStringLiteral("Stored Name"), stored});
    SqlCompareDatabase::instance()->addCompareTarget(row);
    f.fake->setFacePictureHook([fetched](int, const char *id, void *out) {
        *static_cast<FaceTargetInfo *>(out) = target({QString::fromUtf8(id), 0, QStringLiteral("From Server"), fetched});
    });
    VerifySearchDetailWidget detail;
    detail.show();
    QVERIFY(QTest::qWaitForWindowExposed(&detail));
    // The record names its target but brings no picture: the window asks the store first.
    QueryAlamrResult record = comparison(QStringLiteral("2026-12-14 10:00:00"), {"Record Name"});
    detail.setData(record);
    detail.onSlotShowPicture(record.targets[0]);
    detail.libraryArea()->repaint();
    QCOMPARE(detail.shownTargetPicture(), stored);
    QCOMPARE(detail.nameValue()->text(), QStringLiteral("Record Name"));
    // The strip completes it from the server.
    detail.strip()->onSlotRefreshAlarmPicture();
    const auto calls = f.fake->callsNamed(QStringLiteral("downloadFacePicture"));
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].args.value(0).toInt(), 99);
    QCOMPARE(calls[0].args.value(1).toByteArray(), QByteArray("t0"));
    QCOMPARE(detail.nameValue()->text(), QStringLiteral("From Server"));
    QCOMPARE(detail.shownTargetPicture(), fetched);
    detail.hide();
}

void TestFaceSearch::detailStoredTargetWithoutPicturePaintsOnce()
{
    SearchFixture f;
    SqlCompareDatabase::instance()->addCompareTarget(target({QStringLiteral("t0"), 0, QStringLiteral("Kept"), QString()}));
    VerifySearchDetailWidget detail;
    detail.show();
    QVERIFY(QTest::qWaitForWindowExposed(&detail));
    QueryAlamrResult record = comparison(QStringLiteral("2026-12-14 10:00:00"), {QString()});
    detail.onSlotShowPicture(record.targets[0]);
    PaintCounter counter;
    detail.libraryArea()->installEventFilter(&counter);
    detail.libraryArea()->repaint();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 1);
    QVERIFY(detail.shownTargetPicture().isEmpty());
}

void TestFaceSearch::pageAsDetachable()
{
    SearchFixture f;
    VerifySystemWidget page;
    QCOMPARE(page.tabDialog()->tabs()->count(), 2);
    QCOMPARE(page.tabDialog()->tabs()->tabText(0), QStringLiteral("picture"));
    QCOMPARE(page.tabDialog()->tabs()->tabText(1), QStringLiteral("history"));
    QVERIFY(!page.isDetached());
    page.detachFromMainWindow();
    QVERIFY(page.isDetached());
    QVERIFY(!page.closeButton()->isHidden());
    page.attachToMainWindow();
    QVERIFY(page.closeButton()->isHidden());
}

QTEST_MAIN(TestFaceSearch)
#include "tst_FaceSearch.moc"

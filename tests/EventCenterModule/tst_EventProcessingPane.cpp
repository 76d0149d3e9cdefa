// The event-processing window's conditions pane, search history, log list
// and the window around them, over real stores in a scratch folder and a
// fake device directory.
#include "DeviceTree.h"
#include "EventDealwithMainWidget.h"
#include "FakeSources.h"
#include "HCalendarWidget.h"
#include "HistoryWidget.h"
#include "InitialLetters.h"
#include "LeftEventListWidget.h"
#include "LeftLogListWidget.h"
#include "PlaybackDBInfo.h"
#include "RightEventTypeWidget.h"
#include "SqlEventDatabase.h"
#include "SqlLogDatabase.h"
#include "StoreBusyWait.h"
#include "TabPushButton.h"
#include "TabWidget.h"
#include "Utf8Text.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QCursor>
#include <QDateTimeEdit>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>

#include <memory>

namespace {

// The pane gets its current date from a function, and the tests hand it this one, so the default
// times they expect don't depend on the day of the run.
const QDate kToday(2026, 12, 14);

// A default-made filter matches all stored searches. The store allocates the rows, so they go back
// through freeBuffer.
int searchRowCount()
{
    SearchLogDBInfo *rows = nullptr;
    int n = 0;
    SqlLogDatabase::instance()->querySearchLogs(SearchLogDBInfo(), &rows, &n);
    SqlLogDatabase::instance()->freeBuffer(rows, n);
    return n;
}

// The stored search rows as (device, channel), in store order.
QList<QPair<int, int>> searchedChannels()
{
    SearchLogDBInfo *rows = nullptr;
    int n = 0;
    SqlLogDatabase::instance()->querySearchLogs(SearchLogDBInfo(), &rows, &n);
    QList<QPair<int, int>> out;
    for (int i = 0; i < n; ++i)
        out << qMakePair(int(rows[i].devid), int(rows[i].chanid));
    SqlLogDatabase::instance()->freeBuffer(rows, n);
    // Sorted by device and then channel, so that a comparison doesn't depend on the order in which
    // the store returned the rows.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

class tst_EventProcessingPane : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
    QStringList m_messages;
    // Owned by the test object: init() creates it for each test row and cleanup() deletes it.
    FakeDirectory *m_devices = nullptr;

    // The history list is filled from the log store when the pane is built, so a test that needs
    // an entry in it adds the row first.
    std::unique_ptr<RightEventTypeWidget> pane()
    {
        return std::make_unique<RightEventTypeWidget>(nullptr, [] { return kToday; });
    }

private slots:
    void init()
    {
        m_oldCwd = QDir::currentPath();
        m_dir.reset(new QTemporaryDir);
        // Has to come before any store is used, because the log store keeps its db_log.db in the
        // current folder. Each test row thus starts with empty stores.
        QVERIFY(QDir::setCurrent(m_dir->path()));
        m_messages.clear();
        // Answers Yes to each question, so a delete that asks first goes ahead, and the recorded
        // texts show what the operator was asked or told.
        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            m_messages << text;
            return int(ZMessageBox::Yes);
        });
        m_devices = new FakeDirectory;
        m_devices->addDevice(1, QStringLiteral("Cam"), 2, 0, 1);
        m_devices->addGroup(10, QStringLiteral("Lobby"), {FakeDirectory::channel(1, 1, QStringLiteral("Cam-1")),
                                                          FakeDirectory::channel(1, 2, QStringLiteral("Cam-2"))});
        DeviceDirectorySource::setInstance(m_devices);
    }
    void cleanup()
    {
        // Unregistered before it is deleted, so that the source never hands out a dangling
        // directory.
        DeviceDirectorySource::setInstance(nullptr);
        delete m_devices;
        ZMessageBox::setAnswerHook(nullptr);
        // The stores are released and the old folder is made current again before the scratch
        // folder is removed; Windows, for one, won't remove a folder that is current or holds open
        // files.
        SqlLogDatabase::release();
        SqlEventDatabase::release();
        QDir::setCurrent(m_oldCwd);
        m_dir.reset();
    }

    void initialsOfText_data();
    void initialsOfText();
    void level2TableStartsAsKnown();
    void level1RangesStartWhereTheirLetterDoes_data();
    void level1RangesStartWhereTheirLetterDoes();
    void historyKeyMatchesInitials_data();
    void historyKeyMatchesInitials();
    void historyDeleteRefusedKeepsTheList_data();
    void historyDeleteRefusedKeepsTheList();
    void timeChecks_data();
    void timeChecks();
    void searchWithoutChannelIsRefused();
    void historyRowPerChannelAndCondition();
    void restoreTable_data();
    void restoreTable();
    void historyEntryRestoresConditions();
    void tabSwitchMovesTimeBlockAndSearch();
    void conditionsPaneShowsItsTabsWhole();
    void smartRowsFollowTheSetting();
    void logPages_data();
    void logPages();
    void logSearchRunsInTheLogList();
    void calendarOpensBesideTheCursor();
    void handingOverTwiceAddsOneRow_data();
    void handingOverTwiceAddsOneRow();
};

// Common characters (level 1) get their letter from a range of codes and rarer ones (level 2) from
// a letter table, while plain letters and digits pass through unchanged. The bracket is the
// table's own entry for a character that stands for a radical.
void tst_EventProcessingPane::initialsOfText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("initials");
    QTest::newRow("level 1") << QStringLiteral("张三") << QStringLiteral("ZS");
    QTest::newRow("mixed") << QStringLiteral("门口Cam1") << QStringLiteral("MKCam1");
    QTest::newRow("level 2") << QStringLiteral("亍丌") << QStringLiteral("CJ");
    QTest::newRow("radical form") << QStringLiteral("丨") << QStringLiteral("[");
    QTest::newRow("first of level 1") << QStringLiteral("啊") << QStringLiteral("A");
    QTest::newRow("last of level 1") << QStringLiteral("座") << QStringLiteral("Z");
    QTest::newRow("plain") << QStringLiteral("Cam1") << QStringLiteral("Cam1");
}

void tst_EventProcessingPane::initialsOfText()
{
    QFETCH(QString, text);
    QFETCH(QString, initials);
    // Fails plainly when Qt has no GBK codec, before wrong letters could be blamed on the lookup.
    QVERIFY(QTextCodec::codecForName("GBK"));
    QCOMPARE(InitialLetters::ofText(text), initials);
}

void tst_EventProcessingPane::level2TableStartsAsKnown()
{
    QCOMPARE(QByteArray(InitialLetters::kLevel2Letters, 13), QByteArray("CJWGNSPGCGNE["));
    // 32 rows of 94 characters make 3008. The table is read by position, so one letter missing or
    // added would shift all that follow it.
    QCOMPARE(int(qstrlen(InitialLetters::kLevel2Letters)), 3008);
}

// Every range of the level-1 table: the character at its start has its
// letter, the one just before it the letter of the range before.
void tst_EventProcessingPane::level1RangesStartWhereTheirLetterDoes_data()
{
    QTest::addColumn<int>("code"); // (lead - 160) * 100 + (trail - 160)
    QTest::addColumn<QString>("letter");
    // Each entry is the first code of a letter's range, which runs up to the next entry. No range
    // is listed for I, U and V.
    const struct
    {
        int code;
        char letter;
    } starts[] = {{1601, 'A'}, {1637, 'B'}, {1833, 'C'}, {2078, 'D'}, {2274, 'E'}, {2302, 'F'},
                  {2433, 'G'}, {2594, 'H'}, {2787, 'J'}, {3106, 'K'}, {3212, 'L'}, {3472, 'M'},
                  {3635, 'N'}, {3722, 'O'}, {3730, 'P'}, {3858, 'Q'}, {4027, 'R'}, {4086, 'S'},
                  {4390, 'T'}, {4558, 'W'}, {4684, 'X'}, {4925, 'Y'}, {5249, 'Z'}};
    char before = 0;
    for (const auto &s : starts) {
        QTest::addRow("%d starts %c", s.code, s.letter) << s.code << QString(QLatin1Char(s.letter));
        if (before) {
            // 94 characters a row: the one before the first of a row ends the row before.
            const int previous = s.code % 100 == 1 ? s.code - 100 + 93 : s.code - 1;
            // For 1637 this adds 1636, which must still give A, and for 2302 it adds 2301, which
            // must still give E. The first range has none before it and gets a single row.
            QTest::addRow("%d ends %c", previous, before) << previous << QString(QLatin1Char(before));
        }
        before = s.letter;
    }
}

void tst_EventProcessingPane::level1RangesStartWhereTheirLetterDoes()
{
    QFETCH(int, code);
    QFETCH(QString, letter);
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    QVERIFY(gbk);
    QByteArray bytes;
    // Code 1637 becomes the bytes 16 + 160 = 176 and 37 + 160 = 197.
    bytes += char(code / 100 + 160);
    bytes += char(code % 100 + 160);
    const QString character = gbk->toUnicode(bytes);
    QCOMPARE(character.size(), 1);
    QCOMPARE(InitialLetters::ofText(character), letter);
}

void tst_EventProcessingPane::historyKeyMatchesInitials_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("shown");
    const QStringList all{QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("Cam1"),
                          QStringLiteral("＃门")};
    QTest::newRow("zs") << "zs" << QStringList{QStringLiteral("张三")};
    QTest::newRow("CAM") << "CAM" << QStringList{QStringLiteral("Cam1")};
    // The key may match anywhere in the text or its initials, not just at the start: m is the
    // third letter of Cam1 and the initial that follows the symbol in the other entry. Case makes
    // no difference.
    QTest::newRow("full-width symbol matches on the rest") << "m" << QStringList{QStringLiteral("Cam1"), QStringLiteral("＃门")};
    QTest::newRow("empty key shows all") << "" << all;
}

void tst_EventProcessingPane::historyKeyMatchesInitials()
{
    QFETCH(QString, key);
    QFETCH(QStringList, shown);
    HistoryWidget history;
    for (const char *text : {"张三", "李四", "Cam1", "＃门"})
        (new QTreeWidgetItem(&history, HistoryWidget::kEntryType))->setText(0, QString::fromUtf8(text));
    // Filtering hides entries and keeps them in the tree, so the loop below asks each one whether
    // it is hidden, and an empty key can bring them all back.
    history.filterByKey(key);
    QStringList visible;
    for (int i = 0; i < history.topLevelItemCount(); ++i) {
        if (!history.topLevelItem(i)->isHidden())
            visible << history.topLevelItem(i)->text(0);
    }
    QCOMPARE(visible, shown);
}

// A delete from the history list that the log store refuses (another
// program holds it past the wait): the operator is told, and the list keeps
// its entries, which the store keeps too, and so do the rows of a search kept
// for a later write (made during the same hold, they repeat the entries):
// they are written once the store frees, but those a delete then covers.
void tst_EventProcessingPane::historyDeleteRefusedKeepsTheList_data()
{
    // The first text in messages is the question and the second the failure notice. The later
    // delete that succeeds must show the question alone.
    QTest::addColumn<bool>("all");
    QTest::addColumn<bool>("searchKept");
    QTest::addColumn<QStringList>("messages");
    const QStringList clear{QStringLiteral("Clear all histories, really?"),
                            QStringLiteral("Failed to clear the histories, retry later!")};
    const QStringList one{QStringLiteral("Delete it, really?"), QStringLiteral("Failed to delete the item, retry later!")};
    QTest::newRow("delete all items") << true << false << clear;
    QTest::newRow("delete item") << false << false << one;
    QTest::newRow("delete all items, a search kept") << true << true << clear;
    QTest::newRow("delete item, a search kept") << false << true << one;
}

void tst_EventProcessingPane::historyDeleteRefusedKeepsTheList()
{
    QFETCH(bool, all);
    QFETCH(bool, searchKept);
    QFETCH(QStringList, messages);
    SqlLogDatabase *store = SqlLogDatabase::instance();
    // Two calls with the same channel give equal searches; that is how the test makes rows that
    // repeat a stored entry.
    const auto searchOf = [](int chan) {
        SearchLogDBInfo s;
        s.devid = 1;
        s.chanid = chan;
        Utf8Text::copy(s.tmbegin, QByteArray("2026-01-05 00:00:00"));
        Utf8Text::copy(s.tmend, QByteArray("2026-01-05 23:59:59"));
        s.dealtype = -1;
        return s;
    };
    // Stored before the list is built, since the list reads its entries from the store when it is
    // constructed.
    for (int chan = 1; chan <= 2; ++chan)
        QVERIFY(store->addSearchLog(searchOf(chan)));
    HistoryWidget history;
    const auto entries = [&history] {
        QStringList texts;
        for (int i = 0; i < history.topLevelItemCount(); ++i)
            texts << history.topLevelItem(i)->text(0);
        return texts;
    };
    const QStringList before = entries();
    QCOMPARE(before.size(), 2);
    history.setCurrentItem(history.topLevelItem(0));
    // The searches made during the hold are for channels 1, 2 and 3: the first two repeat stored
    // entries and the third is new.
    const int kept = searchKept ? 3 : 0;
    {
        // Fetches the store's own connection by name; false keeps Qt from trying to open it here.
        QSqlDatabase logs = QSqlDatabase::database(QStringLiteral("sqlite_logs"), false);
        // With a wait of 0 the store gives up on the lock at once, so the refusals below don't
        // cost the usual waiting time.
        const StoreBusyWait noWait(logs, 0);
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("history_holder"));
        other.setDatabaseName(QDir::current().absoluteFilePath(QStringLiteral("db_log.db")));
        QVERIFY(other.open());
        QSqlQuery hold(other);
        // With a search kept, the other program writes but lets the list be
        // read: the delete finds the entry whose repeats it covers.
        QVERIFY(hold.exec(searchKept ? QStringLiteral("begin immediate") : QStringLiteral("begin exclusive")));
        if (searchKept) {
            QVector<SearchLogDBInfo> again = {searchOf(1), searchOf(2), searchOf(3)};
            // Returns the number of rows written. None can be while the lock is held, so all three
            // go to the queue of kept rows.
            QCOMPARE(store->addSearchLogs(again), 0);
        }
        QCOMPARE(store->searchHistoryQueue().keptRows(), kept);
        if (all)
            history.deleteAllEntries();
        else
            history.deleteCurrentEntry();
        // A refused delete must not take rows out of the queue either, or searches would be lost
        // although the operator was told that nothing was deleted.
        QCOMPARE(store->searchHistoryQueue().keptRows(), kept);
        QVERIFY(hold.exec(QStringLiteral("rollback")));
    }
    // Comes after the block because Qt wants no QSqlDatabase or QSqlQuery on a connection to be
    // alive when it is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("history_holder"));
    QCOMPARE(m_messages, messages);
    QCOMPARE(entries(), before);
    SearchLogDBInfo *rows = nullptr;
    int n = 0;
    QCOMPARE(store->querySearchLogs(SearchLogDBInfo(), &rows, &n), 2);
    store->freeBuffer(rows, n);
    // Once the store is free, the same delete goes through.
    m_messages.clear();
    if (all)
        history.deleteAllEntries();
    else
        history.deleteCurrentEntry();
    QCOMPARE(m_messages, QStringList{messages.first()});
    QCOMPARE(history.topLevelItemCount(), all ? 0 : 1);
    // The rows kept are written but for those the delete covered: the
    // deleted entry's repeat (or, with the clear, every row).
    for (int turn = 0; turn < 10 && store->searchHistoryQueue().keptRows() > 0; ++turn)
        QVERIFY(store->retrySearchLogs());
    // One retry need not write all the kept rows, so the loop above repeats it, and its limit of
    // ten turns makes a stuck queue fail here instead of hanging the test.
    QCOMPARE(store->searchHistoryQueue().keptRows(), 0);
    rows = nullptr;
    // After a single delete one of the two entries is left. With a search kept, that entry's
    // repeat adds no second row but channel 3's search does, which makes two. The clear covers all
    // kept rows, channel 3's included, and leaves none.
    QCOMPARE(store->querySearchLogs(SearchLogDBInfo(), &rows, &n), all ? 0 : 1 + (searchKept ? 1 : 0));
    store->freeBuffer(rows, n);
}

// Equal times are allowed, and only an end before the begin is refused. With the begin at
// 08:00:00, an offset of -1 is 07:59:59 the same day and 86399 is 07:59:59 the day after.
void tst_EventProcessingPane::timeChecks_data()
{
    QTest::addColumn<int>("endOffset"); // seconds from the begin
    QTest::addColumn<QString>("message");
    QTest::newRow("equal times") << 0 << QString();
    QTest::newRow("end before begin") << -1 << QStringLiteral("End time must be greater than or equal to start time!");
    QTest::newRow("a day") << 86399 << QString();
}

void tst_EventProcessingPane::timeChecks()
{
    QFETCH(int, endOffset);
    QFETCH(QString, message);
    auto p = pane();
    p->setCurrentTab(1); // the log search needs no channel
    QSignalSpy searched(p.get(), &RightEventTypeWidget::goSearchLog);
    const QDateTime begin(kToday, QTime(8, 0, 0));
    p->beginEdit()->setDateTime(begin);
    p->endEdit()->setDateTime(begin.addSecs(endOffset));
    p->onClickedSearch();
    // A search either shows the message and emits nothing, or emits once and shows nothing.
    QCOMPARE(m_messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(searched.count(), message.isEmpty() ? 1 : 0);
}

// The run-event tab is current in a new pane, and its search needs a checked channel. The refusal
// comes before anything is emitted or written, so no history row is left behind.
void tst_EventProcessingPane::searchWithoutChannelIsRefused()
{
    auto p = pane();
    QSignalSpy searched(p.get(), &RightEventTypeWidget::goSearchLog);
    p->onClickedSearch();
    QCOMPARE(m_messages, QStringList{QStringLiteral("Select channel,please!")});
    QCOMPARE(searched.count(), 0);
    QCOMPARE(searchRowCount(), 0);
}

void tst_EventProcessingPane::historyRowPerChannelAndCondition()
{
    auto p = pane();
    SearchEventInfo last;
    // The signal passes its conditions by reference, so the lambda copies them while they are
    // there to be read.
    connect(p.get(), &RightEventTypeWidget::goSearchLog, this, [&last](SearchEventInfo &c) { last = c; });
    p->deviceTree()->setChannelChecked(1, 1, 1, true);
    p->deviceTree()->setChannelChecked(1, 2, 1, true);
    p->onClickedSearch();
    QCOMPARE(last.channels, (QList<QPair<int, int>>{{1, 1}, {1, 2}}));
    QCOMPARE(last.tmbegin, QStringLiteral("2026-12-14 00:00:00"));
    QCOMPARE(last.tmend, QStringLiteral("2026-12-14 23:59:59"));
    QCOMPARE(searchRowCount(), 2);
    // Each row keeps its channel's device and number.
    QCOMPARE(searchedChannels(), (QList<QPair<int, int>>{{1, 1}, {1, 2}}));
    // The same search again adds nothing. With another begin time it counts as a new condition and
    // adds one row for each of the two channels, which makes four.
    p->onClickedSearch();
    QCOMPARE(searchRowCount(), 2);
    p->beginEdit()->setDateTime(QDateTime(kToday, QTime(1, 0, 0)));
    p->onClickedSearch();
    QCOMPARE(searchRowCount(), 4);
    QCOMPARE(p->historyTree()->topLevelItemCount(), 4);
}

// Rows in the lists don't follow the numeric values: alarm type 4 is row 1 and type 5 is row 4.
// Values without a row, such as alarm type 50 or deal type 7, fall back to row 0. Deal type 0
// means not receipted and has row 1, so all is written as -1.
void tst_EventProcessingPane::restoreTable_data()
{
    QTest::addColumn<int>("alarmType");
    QTest::addColumn<int>("typeRow");
    QTest::addColumn<int>("dealType");
    QTest::addColumn<int>("disposeRow");
    QTest::newRow("2, receipted") << 2 << 2 << 100 << 2;
    QTest::newRow("3, disposed") << 3 << 3 << 1001 << 3;
    QTest::newRow("4, ignored") << 4 << 1 << 1002 << 4;
    QTest::newRow("5, not receipted") << 5 << 4 << 0 << 1;
    QTest::newRow("20, all") << 20 << 5 << -1 << 0;
    QTest::newRow("21") << 21 << 6 << 7 << 0;
    QTest::newRow("22") << 22 << 7 << 0 << 1;
    QTest::newRow("smart 50 selects All") << 50 << 0 << 0 << 1;
}

void tst_EventProcessingPane::restoreTable()
{
    QFETCH(int, alarmType);
    QFETCH(int, typeRow);
    QFETCH(int, dealType);
    QFETCH(int, disposeRow);
    QCOMPARE(RightEventTypeWidget::eventTypeRowOf(alarmType), typeRow);
    QCOMPARE(RightEventTypeWidget::disposeRowOf(dealType), disposeRow);
}

void tst_EventProcessingPane::historyEntryRestoresConditions()
{
    SearchLogDBInfo row;
    row.devid = 1;
    row.chanid = 2;
    Utf8Text::copy(row.tmbegin, QStringLiteral("2026-12-01 08:00:00"));
    Utf8Text::copy(row.tmend, QStringLiteral("2026-12-01 09:30:00"));
    row.alarmtype = 21;
    row.dealtype = 1001;
    QVERIFY(SqlLogDatabase::instance()->addSearchLog(row));
    auto p = pane();
    HistoryWidget *history = p->historyTree();
    QCOMPARE(history->topLevelItemCount(), 1);
    history->setCurrentItem(history->topLevelItem(0));
    // The entry carries a number under Qt::UserRole, and the pane uses it to find the conditions
    // to put back. Alarm type 21 restores to row 6 and deal type 1001 to row 3.
    p->onSlotUpdateHistory(history->topLevelItem(0)->data(0, Qt::UserRole).toInt());
    QCOMPARE(p->beginEdit()->dateTime(), QDateTime(QDate(2026, 12, 1), QTime(8, 0, 0)));
    QCOMPARE(p->endEdit()->dateTime(), QDateTime(QDate(2026, 12, 1), QTime(9, 30, 0)));
    QCOMPARE(p->eventTypeList()->currentIndex(), 6);
    QCOMPARE(p->disposeList()->currentIndex(), 3);
    // Search with "History" runs that channel again and writes no new row.
    SearchEventInfo last;
    connect(p.get(), &RightEventTypeWidget::goSearchLog, this, [&last](SearchEventInfo &c) { last = c; });
    // No channel is checked in the device tree, so the channel searched, 2 of device 1, can only
    // come from the restored entry.
    p->historyRadio()->click();
    p->onClickedSearch();
    QCOMPARE(last.channels, (QList<QPair<int, int>>{{1, 2}}));
    QCOMPARE(searchRowCount(), 1);
}

// There is one time block and one search button for both tabs. A switch moves them into the layout
// of the tab being opened, the time block just above that tab's type block and the button just
// below it.
void tst_EventProcessingPane::tabSwitchMovesTimeBlockAndSearch()
{
    auto p = pane();
    // Goes through the widget's present parent, so it has to be called again after a switch to
    // find the layout the block has moved to.
    auto layoutOf = [](QWidget *w) { return qobject_cast<QVBoxLayout *>(w->parentWidget()->layout()); };
    QWidget *runTab = p->timeBlock()->parentWidget();
    QVBoxLayout *run = layoutOf(p->timeBlock());
    const int typeBlock = run->indexOf(p->eventTypeList()->parentWidget());
    QCOMPARE(run->indexOf(p->timeBlock()), typeBlock - 1);
    QCOMPARE(run->indexOf(p->searchButton()), typeBlock + 1);

    // Both values are set away from their defaults so that the switch can be seen to reset them:
    // the begin time to midnight and the log type to its first row.
    p->beginEdit()->setDateTime(QDateTime(kToday, QTime(5, 0, 0)));
    p->logTypeList()->setCurrentIndex(3);
    p->setCurrentTab(1);
    QVERIFY(p->timeBlock()->parentWidget() != runTab);
    QVBoxLayout *operate = layoutOf(p->timeBlock());
    const int systemBlock = operate->indexOf(p->logTypeList()->parentWidget());
    QCOMPARE(operate->indexOf(p->timeBlock()), systemBlock - 1);
    QCOMPARE(operate->indexOf(p->searchButton()), systemBlock + 1);
    QCOMPARE(p->logTypeList()->currentIndex(), 0);
    QCOMPARE(p->beginEdit()->dateTime(), QDateTime(kToday, QTime(0, 0, 0)));

    p->setCurrentTab(0);
    QCOMPARE(p->timeBlock()->parentWidget(), runTab);
    QCOMPARE(run->indexOf(p->searchButton()), run->indexOf(p->eventTypeList()->parentWidget()) + 1);
    QCOMPARE(p->endEdit()->dateTime(), QDateTime(kToday, QTime(23, 59, 59)));
}

// The pane beside the lists is wide enough for its two tabs ("Run event",
// "Oporate event"): neither caption is cut at the pane's edge.
void tst_EventProcessingPane::conditionsPaneShowsItsTabsWhole()
{
    EventDealwithMainWidget window;
    window.resize(1000, 700);
    window.show();
    // Sizes and positions of the tabs are settled only once the window has been shown and laid
    // out, so measuring waits for that.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    RightEventTypeWidget *conditions = window.conditions();
    const QList<TabPushButton *> tabs = conditions->findChildren<TabPushButton *>();
    QCOMPARE(tabs.size(), 2);
    for (TabPushButton *tab : tabs) {
        // Brings the tab's rectangle into the pane's coordinates, since the tab may lie several
        // widgets deep.
        const QRect shown(tab->mapTo(conditions, QPoint()), tab->size());
        QVERIFY2(conditions->rect().contains(shown), qPrintable(tab->text()));
    }
}

void tst_EventProcessingPane::smartRowsFollowTheSetting()
{
    auto p = pane();
    QComboBox *types = p->eventTypeList();
    // The setting adds six rows after the first eight. Rows 0 to 7 are the same either way, which
    // is why the checks below stay within them.
    QVERIFY(types->count() == 8 || types->count() == 14);
    QCOMPARE(types->itemData(7).toInt(), 22);
    QCOMPARE(types->itemData(0).toInt(), 0);
    // The tree has type numbers of its own: row 4 gives tree type 4, but row 1 gives 3.
    types->setCurrentIndex(4);
    QCOMPARE(p->deviceTree()->treeType(), 4);
    types->setCurrentIndex(1);
    QCOMPARE(p->deviceTree()->treeType(), 3);
}

// At 50 rows a page, 120 logs make two full pages and a third with 20.
void tst_EventProcessingPane::logPages_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("label");
    QTest::newRow("page 1") << 1 << 50 << "page 1 of 3, total 120";
    QTest::newRow("page 2") << 2 << 50 << "page 2 of 3, total 120";
    QTest::newRow("page 3") << 3 << 20 << "page 3 of 3, total 120";
}

void tst_EventProcessingPane::logPages()
{
    QFETCH(int, page);
    QFETCH(int, rows);
    QFETCH(QString, label);
    for (int i = 0; i < 120; ++i) {
        LogDBInfo log;
        // The first log is also the oldest, as each one is a second later than the last. The list
        // shows the newest first, so this one ends up in the last row of page 3, where its unknown
        // type is checked.
        log.type = i == 0 ? 4242 : 1001;
        Utf8Text::copy(log.alarmtime, QDateTime(kToday, QTime(8, 0)).addSecs(i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        Utf8Text::copy(log.log, QStringLiteral("entry %1").arg(i));
        QVERIFY(SqlLogDatabase::instance()->addLog(log));
    }
    LeftLogListWidget list;
    SearchEventInfo c;
    c.searchtype = 1;
    c.tmbegin = QStringLiteral("2026-12-14 00:00:00");
    c.tmend = QStringLiteral("2026-12-14 23:59:59");
    list.searchLogs(c);
    list.showPage(page);
    QCOMPARE(list.table()->rowCount(), rows);
    QCOMPARE(list.pageLabelText(), label);
    if (page == 3) {
        // Numbered within the page; the oldest, of an unknown type, comes last.
        QCOMPARE(qobject_cast<QLabel *>(list.table()->cellWidget(19, 0))->text(), QStringLiteral("20"));
        QCOMPARE(list.table()->item(19, 2)->text(), QStringLiteral("Unknown"));
    }
}

// The list on show follows the tab chosen in the conditions pane, and a log search stays in the
// log list even when it finds nothing. Resetting the view takes both the list and the tab back to
// the first.
void tst_EventProcessingPane::logSearchRunsInTheLogList()
{
    EventDealwithMainWidget window;
    QCOMPARE(window.shownList(), 0);
    window.conditions()->setCurrentTab(1);
    QCOMPARE(window.shownList(), 1);
    window.conditions()->searchButton()->click();
    QCOMPARE(window.shownList(), 1);
    QCOMPARE(window.logList()->pageLabelText(), QStringLiteral("no records"));
    window.resetView();
    QCOMPARE(window.shownList(), 0);
    QCOMPARE(window.conditions()->currentTab(), 0);
}

// The date pop-up is a window of its own: it opens with its right edge 21 px
// left of where the cursor is on the screen, whichever button was pressed.
void tst_EventProcessingPane::calendarOpensBesideTheCursor()
{
    QWidget window;
    // Room on the test screen for the pop-up beside and below either button.
    window.setGeometry(380, 0, 360, 420);
    auto *pane = new RightEventTypeWidget(&window);
    pane->setGeometry(0, 0, 340, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QList<QPushButton *> buttons;
    // The time block may also hold buttons that are not on show, and clicking those would test
    // nothing an operator can do.
    for (QPushButton *b : pane->timeBlock()->findChildren<QPushButton *>())
        if (b->isVisible())
            buttons << b;
    QVERIFY(!buttons.isEmpty());
    for (QPushButton *b : buttons) {
        // Hidden before each click, so a pop-up left open by the button before can't pass for a
        // new one.
        pane->calendar()->hide();
        const QPoint cursor = b->mapToGlobal(b->rect().center());
        // click() doesn't move the pointer, and the pop-up is placed by the pointer's position on
        // the screen, so it is put on the button first.
        QCursor::setPos(cursor);
        b->click();
        HCalendarWidget *calendar = pane->calendar();
        QVERIFY(calendar->isVisible());
        // With the cursor at x = 700 and a pop-up 300 px wide, the left edge is at 380 and the
        // last column at 679, which is 21 px left of the cursor.
        QCOMPARE(calendar->pos(), QPoint(cursor.x() - calendar->width() - 20, cursor.y()));
    }
}

void tst_EventProcessingPane::handingOverTwiceAddsOneRow_data()
{
    QTest::addColumn<bool>("open");
    QTest::newRow("opened") << true;
    QTest::newRow("only selected") << false;
}

void tst_EventProcessingPane::handingOverTwiceAddsOneRow()
{
    QFETCH(bool, open);
    EventDealwithMainWidget window;
    QList<int> opened;
    // Puts a recorder in place of whatever opens the handling, so the test sees which events would
    // be opened.
    window.eventList()->setOpenHandling([&opened](const EventDBInfo &e) { opened << e.id; });
    EventDBInfo e;
    e.id = 42;
    e.alarmLevel = 3;
    window.openEventForHandling(e, open);
    e.alarmLevel = 4;
    // The id is the same, so the row already there takes the new level and stays the current one
    // instead of a second row being added. With open set, the handling is opened again for the
    // second call too.
    window.openEventForHandling(e, open);
    QCOMPARE(window.eventList()->table()->rowCount(), 1);
    QCOMPARE(window.eventList()->rowEvent(0)->alarmLevel, 4);
    QCOMPARE(window.eventList()->table()->currentRow(), 0);
    QCOMPARE(opened, open ? (QList<int>{42, 42}) : QList<int>());
}

QTEST_MAIN(tst_EventProcessingPane)
#include "tst_EventProcessingPane.moc"

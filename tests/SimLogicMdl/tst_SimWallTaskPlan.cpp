// The weekly task plan a simulated DCM2207 master keeps per virtual screen
// (1016 operation 1): checked, kept, shown by the time of the week, cleared.
#include "SimDecoderFamily.h"
#include "SimManualContext.h"
#include "SimSiteParser.h"

#include "LogicMdlCodes.h"

#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// The gate's address is the one task() writes into each source, which is how a source gets shown
// under the name "gate".
const QByteArray kSite = "device wall decoder ip=10.0.0.50 model=DCM2207-NVD outputs=4 latency=200ms\n"
                         "device gate encoder ip=10.0.0.21 channels=4\n";

enum : qint64 {
    // The sizes nest and set the limits the refusal rows step over. An entry has a 24-byte head
    // and room for 8 scenes (24 + 8 * 1908808 = 15270488), a scene 8 bytes and 128 windows, a
    // window 32 bytes and 48 sources; each has some bytes left over at its end.
    EntrySize = 15270552, SceneSize = 1908808, WindowSize = 14912, SourceSize = 308, Day = 86400
};

// A weekly block laid out as the client builds it, owned by the test.
class Block
{
public:
    // The trailing () zeroes the memory, so a field that no call sets reads as 0. Two entries
    // already take about 30 MB.
    explicit Block(int entries) : m_entries(entries), m_bytes(new unsigned char[size_t(entries * EntrySize)]()) {}

    void *data() const { return m_bytes.get(); }
    int entries() const { return m_entries; }

    void putInt(qint64 offset, int v) { std::memcpy(m_bytes.get() + offset, &v, sizeof v); }
    // Copied bytewise because the 64-bit times lie at offsets 4 and 12 of an entry, where a direct
    // write could be misaligned.
    void putInt64(qint64 offset, qint64 v) { std::memcpy(m_bytes.get() + offset, &v, sizeof v); }

    // Entry e: a task from start to stop with scenes of windows, each
    // window with sources of the gate's channels (from 0).
    void task(int e, qint64 start, qint64 stop, const QList<QList<int>> &windows, int scenes = 1)
    {
        const qint64 at = e * EntrySize;
        // A task needs a type other than 0 here; writing 0 into the first entry gets the block
        // refused.
        putInt(at, 2);
        putInt64(at + 4, start);
        putInt64(at + 12, stop);
        putInt(at + 20, scenes);
        for (int s = 0; s < scenes; ++s) {
            const qint64 scene = at + 24 + s * SceneSize;
            putInt(scene, 20);
            putInt(scene + 4, windows.size());
            for (int w = 0; w < windows.size(); ++w) {
                const qint64 win = scene + 8 + w * WindowSize;
                // Windows are numbered from 1, while the loop and the scene's array count from 0.
                putInt(win, w + 1);
                putInt(win + 28, windows[w].size());
                for (int k = 0; k < windows[w].size(); ++k) {
                    const qint64 src = win + 32 + k * SourceSize;
                    qstrncpy(reinterpret_cast<char *>(m_bytes.get() + src + 4), "10.0.0.21", 128);
                    putInt(src + 132, 8000);
                    qstrncpy(reinterpret_cast<char *>(m_bytes.get() + src + 136), "admin", 16);
                    // The channel counts from 0 in the block and from 1 when shown, so 0 appears
                    // as "gate:1".
                    putInt(src + 168, windows[w][k]);
                    putInt(src + 176, 20);
                }
            }
        }
    }
    // Marks the end of the plan: the type stays 0 and only the count at offset 20 is set. The
    // entry counts towards value3 but is not kept as a task, so a block of two entries gives a
    // plan of one.
    void closing(int e) { putInt(e * EntrySize + 20, 1); }

private:
    int m_entries;
    std::unique_ptr<unsigned char[]> m_bytes;
};

struct Fixture
{
    Fixture()
    {
        SimSiteSpec setup;
        QString error;
        if (!SimSiteParser::parse(kSite, QStringLiteral("test"), &setup, &error))
            qFatal("%s", qPrintable(error));
        context.reset(new SimManualContext(setup));
        // Session "7" stands for the wall decoder; send() names it in text1, so it has to be open
        // before any block is sent.
        context->site().openSession("7", QStringLiteral("wall"));
    }

    // Sends the block for a screen; the answer's value1 (-99 for none).
    int send(const Block &b, int entries = -1, const char *screen = "1")
    {
        LogicMessage m;
        m.code = LogicCode::SetWallScene;
        m.requester = 42;
        m.value1 = 1;
        // A count given by the caller may differ from the block's real one: 0 clears a plan, and
        // 30 tests the limit.
        m.value3 = entries < 0 ? b.entries() : entries;
        m.data = b.data();
        qstrncpy(m.text1, "7", sizeof m.text1);
        qstrncpy(m.text2, screen, sizeof m.text2);
        family.handle(m, 0, *context);
        // One second is more than the wall's 200 ms latency, so an answer that is still missing
        // counts as lost.
        const QList<LogicMessage> a = context->advance(1000);
        if (a.size() != 1)
            return -99;
        // -98 marks an answer that came but did not echo the screen number 1 in value2 or did not
        // hand back the same block.
        return a[0].value2 == 1 && a[0].data == b.data() ? a[0].value1 : -98;
    }
    QStringList shownAt(qint64 weekSecond) const
    {
        return family.taskPlanShown(QStringLiteral("wall"), "1", context->site(), weekSecond);
    }

    SimDecoderFamily family;
    std::unique_ptr<SimManualContext> context;
};

// Monday 08:00 to 09:00, window 1 the gate's channel 1, window 2 empty.
Block mondayPlan()
{
    Block b(2);
    // Second 0 of the week is Sunday 00:00, so Monday 08:00 is 86400 + 28800 = 115200.
    b.task(0, Day + 8 * 3600, Day + 9 * 3600, {{0}, {}});
    b.closing(1);
    return b;
}

} // namespace

class SimWallTaskPlanTest : public QObject
{
    Q_OBJECT

private slots:
    void aCheckedPlanIsKeptAndShownByTheWeek()
    {
        Fixture f;
        const Block b = mondayPlan();
        QCOMPARE(f.send(b), 0);
        const QList<SimWallTask> plan = f.family.taskPlanOf(QStringLiteral("wall"), "1");
        QCOMPARE(plan.size(), 1);
        QCOMPARE(plan[0].start, qint64(Day + 8 * 3600));
        QCOMPARE(plan[0].scenes.size(), 1);
        QCOMPARE(plan[0].scenes[0][0].first().user, QByteArray("admin"));
        QCOMPARE(f.shownAt(Day + 8 * 3600 + 1800), (QStringList{QStringLiteral("0/1: gate:1"), QStringLiteral("0/2: empty")}));
        // Half an hour past the stop nothing is shown, and the next check finds nothing at 08:30
        // on Sunday either, so the day counts as well as the hour.
        QVERIFY(f.shownAt(Day + 9 * 3600 + 1800).isEmpty());
        QVERIFY(f.shownAt(8 * 3600 + 1800).isEmpty());
    }

    void aBlockWithoutSceneClearsThePlan()
    {
        Fixture f;
        const Block b = mondayPlan();
        QCOMPARE(f.send(b), 0);
        // The zeroed block the client sends after a matrix names no entry count.
        const Block cleared(1);
        // The count of 0 is what clears the plan, although the block itself has room for one
        // entry.
        QCOMPARE(f.send(cleared, 0), 0);
        QVERIFY(f.family.taskPlanOf(QStringLiteral("wall"), "1").isEmpty());
    }

    void brokenBlocksAreRefused_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("closing entry missing") << "closing";
        QTest::newRow("task of type 0 before the end") << "type";
        QTest::newRow("nine scenes") << "scenes";
        QTest::newRow("129 windows") << "windows";
        QTest::newRow("49 sources") << "sources";
        QTest::newRow("stop past the week") << "week";
        QTest::newRow("start after stop") << "order";
        QTest::newRow("30 entries") << "entries";
    }

    void brokenBlocksAreRefused()
    {
        QFETCH(QString, fault);
        Fixture f;
        const Block kept = mondayPlan();
        QCOMPARE(f.send(kept), 0);
        // The block is valid as built, and each fault changes just one thing in it, so a refusal
        // can be put down to that change.
        Block b(2);
        b.task(0, Day, Day + 60, {{0}});
        b.closing(1);
        int entries = 2;
        if (fault == "closing")
            b.task(1, Day, Day + 60, {{0}});
        else if (fault == "type")
            b.putInt(0, 0);
        else if (fault == "scenes")
            b.putInt(20, 9);
        else if (fault == "windows")
            b.putInt(24 + 4, 129);
        else if (fault == "sources")
            b.putInt(24 + 8 + 28, 49);
        else if (fault == "week")
            b.putInt64(12, 7 * Day + 1);
        else if (fault == "order")
            b.putInt64(4, Day + 61);
        else if (fault == "entries")
            entries = 30;
        QCOMPARE(f.send(b, entries), -1);
        // A refused block must leave the earlier plan in place.
        QCOMPARE(f.family.taskPlanOf(QStringLiteral("wall"), "1").size(), 1);
    }

    // The plans of all screens together stay within what the state file
    // keeps: a plan for each of 256 screens, and no more, while a screen's
    // plan may still be replaced or cleared.
    void plansAreBoundedInTotal()
    {
        Fixture f;
        const Block b = mondayPlan();
        // The number's text is a temporary that lives until the end of this statement, long enough
        // for send() to copy it.
        for (int s = 1; s <= 256; ++s)
            QCOMPARE(f.send(b, -1, QByteArray::number(s).constData()), 0);
        QCOMPARE(f.send(b, -1, "257"), -1);
        QVERIFY(f.family.taskPlanOf(QStringLiteral("wall"), "257").isEmpty());
        // At the limit, a screen that already has a plan may replace it; clearing that plan then
        // makes room for screen 257.
        QCOMPARE(f.send(b, -1, "256"), 0);
        const Block cleared(1);
        QCOMPARE(f.send(cleared, 0, "256"), 0);
        QCOMPARE(f.send(b, -1, "257"), 0);
        QCOMPARE(f.family.taskPlanOf(QStringLiteral("wall"), "257").size(), 1);
    }

    // A master keeps its plans across a restart when the back end keeps its
    // decoders' state in a file.
    void aPlanOutlivesARestart()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("decoders.dat"));
        QString error;
        const qint64 mondayMorning = Day + 8 * 3600 + 1800;
        QStringList shown;
        {
            Fixture earlier;
            QVERIFY(earlier.family.keepStateIn(file, &error));
            const Block b = mondayPlan();
            QCOMPARE(earlier.send(b), 0);
            shown = earlier.shownAt(mondayMorning);
        }
        // Without this check two empty lists would compare equal and the test would pass with
        // nothing kept.
        QCOMPARE(shown.size(), 2);
        Fixture f;
        QVERIFY(f.family.keepStateIn(file, &error));
        QCOMPARE(f.shownAt(mondayMorning), shown);
        const QList<SimWallTask> plan = f.family.taskPlanOf(QStringLiteral("wall"), "1");
        QCOMPARE(plan.size(), 1);
        QCOMPARE(plan[0].stop, qint64(Day + 9 * 3600));
        QCOMPARE(plan[0].scenes[0][0].first().dwellSeconds, 20);
        QCOMPARE(plan[0].scenes[0][0].first().port, 8000);
    }

    void resultAndLostAnswerOnCue()
    {
        Fixture f;
        const Block b = mondayPlan();
        f.family.setAnswerResult(QStringLiteral("wall"), LogicCode::SetWallScene, -3);
        QCOMPARE(f.send(b), -3);
        // Removes the forced -3 first, so that the lost answer is tested on its own.
        f.family.clearAnswerOverrides();
        f.family.setAnswerLost(QStringLiteral("wall"), LogicCode::SetWallScene, true);
        QCOMPARE(f.send(b), -99);
    }
};

QTEST_GUILESS_MAIN(SimWallTaskPlanTest)
#include "tst_SimWallTaskPlan.moc"

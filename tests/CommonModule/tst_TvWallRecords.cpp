/*
 * Pins down the binary layout and the rules of the video wall records. The layout tests write raw
 * bytes at literal offsets and read them back through the record types, or fill a record and read
 * its bytes. Others check that counts and texts stay inside their buffers, and that sources are
 * added, converted and built from devices as expected. The last group checks how a screen is split
 * into windows. Slots ending in _data supply the rows that the slot of the same name fetches.
 */
#include "DecoderReplyBuffers.h"
#include "DeviceDBInfo.h"
#include "TvWallWindowRecords.h"
#include "TvWallWindowRules.h"
#include "VirtualMatrixRecord.h"

#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// Zeroed heap copies of the large records.
template <class T>
struct HeapDeleter
{
    // Frees storage that came from a bare operator new. No destructor runs, so T must not own
    // anything.
    void operator()(T *p) const { ::operator delete(p); }
};

template <class T>
using Heap = std::unique_ptr<T, HeapDeleter<T>>;

// No constructor runs here, so T has to be a plain record for which all-zero bytes are a valid
// value. The tests rely on the zeroes: an untouched count reads as 0 and an untouched text as
// empty.
template <class T>
Heap<T> make()
{
    Heap<T> p(static_cast<T *>(::operator new(sizeof(T))));
    std::memset(static_cast<void *>(p.get()), 0, sizeof(T));
    return p;
}

// Writes the value in the byte order of the machine, as the record would hold it. The copy also
// works at unaligned offsets. The caller must keep offset + 4 within the array.
void putInt(QByteArray &bytes, int offset, qint32 value)
{
    std::memcpy(bytes.data() + offset, &value, 4);
}

// Copies no terminator. The text ends properly only because the fixtures are filled with zero
// bytes beforehand.
void putText(QByteArray &bytes, int offset, const QByteArray &text)
{
    std::memcpy(bytes.data() + offset, text.constData(), size_t(text.size()));
}

qint32 intAt(const void *base, int offset)
{
    qint32 v;
    std::memcpy(&v, static_cast<const char *>(base) + offset, 4);
    return v;
}

// Reads up to the first zero byte, not to the end of a field, so a field without a terminator
// would run on into its neighbour.
QByteArray textAt(const void *base, int offset)
{
    return QByteArray(static_cast<const char *>(base) + offset);
}

// A window record whose first source is that channel of that address.
TvWallWindowInfo input(const char *address, int port, int channel, int window = 3)
{
    TvWallWindowInfo in;
    // Clears the padding and the unused sources too, since some tests compare whole records with
    // memcmp.
    std::memset(&in, 0, sizeof in);
    in.window = window;
    in.sourceCount = 1;
    std::strcpy(in.sources[0].address, address);
    in.sources[0].port = port;
    in.sources[0].channel = channel;
    in.sources[0].dwellSeconds = 20;
    in.sources[0].protocol = 2;
    std::strcpy(in.sources[0].user, "admin");
    std::strcpy(in.sources[0].password, "pw");
    return in;
}

// The user name has 25 characters on purpose: it is longer than the field it is copied to, so that
// fillSource() has to cut it.
DeviceDBInfo device(int maker)
{
    DeviceDBInfo d;
    d.manufactory = maker;
    d.ip = QStringLiteral("192.168.10.21");
    d.port = 37777;
    d.user = QStringLiteral("operator-with-a-long-name");
    d.passwd = QStringLiteral("secret");
    return d;
}

} // namespace

// QFETCH and addColumn pass values through the meta type system, which needs this declaration at
// global scope before the enum is used as a column type.
Q_DECLARE_METATYPE(TvWallWindowRules::SourceRoad)

class TvWallRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    // ---- Layouts against byte fixtures ---------------------------------------

    void sceneSourceReadsItsBytes()
    {
        // The list is a 4-byte count followed by sources of 308 bytes. The second source is filled
        // instead of the first, so a wrong source size shows up as well: it starts at 4 + 308 =
        // 312, and its port lies at 312 + 132 = 444.
        QByteArray bytes(int(sizeof(TvWallSourceList)), '\0');
        putInt(bytes, 0, 2);                    // count
        putInt(bytes, 4 + 308 + 0, 1);          // second source: protocol
        putText(bytes, 4 + 308 + 4, "10.1.2.3");
        putInt(bytes, 4 + 308 + 132, 37777);
        putText(bytes, 4 + 308 + 136, "usr");
        putText(bytes, 4 + 308 + 152, "pwd");
        putInt(bytes, 4 + 308 + 168, 5);
        putInt(bytes, 4 + 308 + 176, 30);
        // The list is only a view into the array, so the array must stay alive and unchanged while
        // it is read.
        const auto *list = reinterpret_cast<const TvWallSourceList *>(bytes.constData());
        QCOMPARE(list->usedSources(), 2);
        const TvWallSceneSource &s = list->sources[1];
        QCOMPARE(int(s.protocol), 1);
        QCOMPARE(QByteArray(s.address), QByteArray("10.1.2.3"));
        QCOMPARE(int(s.port), 37777);
        QCOMPARE(QByteArray(s.user), QByteArray("usr"));
        QCOMPARE(QByteArray(s.password), QByteArray("pwd"));
        QCOMPARE(int(s.channel), 5);
        QCOMPARE(int(s.dwellSeconds), 30);
    }

    void windowRecordReadsItsBytes()
    {
        // Here the sources start at 8, after the window number and the count, and their fields
        // stand in another order than in the scene's source: channel and protocol come before the
        // address.
        QByteArray bytes(int(sizeof(TvWallWindowInfo)), '\0');
        putInt(bytes, 0, 7);
        putInt(bytes, 4, 1);
        putInt(bytes, 8 + 4, 3);                // channel
        putInt(bytes, 8 + 16, 6);               // protocol
        putText(bytes, 8 + 20, "cam.local");
        putInt(bytes, 8 + 148, 80);
        // This field lies behind the sources, so its offset moves if the size of a source or the
        // number of sources changes.
        putInt(bytes, 35080, 1);
        const auto *w = reinterpret_cast<const TvWallWindowInfo *>(bytes.constData());
        QCOMPARE(int(w->window), 7);
        QCOMPARE(int(w->sources[0].channel), 3);
        QCOMPARE(int(w->sources[0].protocol), 6);
        QCOMPARE(QByteArray(w->sources[0].address), QByteArray("cam.local"));
        QCOMPARE(int(w->sources[0].port), 80);
        QCOMPARE(int(w->linkageMark), 1);
    }

    void decoderBuffersReadTheirBytes()
    {
        // Nodes are 332 bytes each behind a 4-byte count, so the second one starts at 336. The
        // link state 3 written there must match LoginRefused.
        QByteArray nodes(int(sizeof(DecoderNodeBuffer)), '\0');
        putInt(nodes, 0, 2);
        putText(nodes, 4 + 332, "node-2");
        putInt(nodes, 4 + 332 + 48, 3);
        putText(nodes, 4 + 332 + 52, "192.168.10.52");
        putInt(nodes, 4 + 332 + 308, 8000);
        putInt(nodes, 4 + 332 + 312, 80);
        const auto *n = reinterpret_cast<const DecoderNodeBuffer *>(nodes.constData());
        QCOMPARE(n->usedNodes(), 2);
        QCOMPARE(n->nodes[1].nodeIdText(), QStringLiteral("node-2"));
        QCOMPARE(int(n->nodes[1].linkState), int(DecoderNodeRecord::LoginRefused));
        QCOMPARE(n->nodes[1].addressText(), QStringLiteral("192.168.10.52"));
        QCOMPARE(int(n->nodes[1].port), 8000);
        QCOMPARE(int(n->nodes[1].webPort), 80);

        // The first output starts at 4 with its state. The id follows at 8 and takes 48 bytes,
        // which puts the name at 8 + 48 = 56.
        QByteArray outputs(int(sizeof(DecoderOutputBuffer)), '\0');
        putInt(outputs, 0, 1);
        putInt(outputs, 4, 2);
        putText(outputs, 8, "OUT-16");
        putText(outputs, 56, "Hall 16");
        const auto *o = reinterpret_cast<const DecoderOutputBuffer *>(outputs.constData());
        QCOMPARE(o->usedOutputs(), 1);
        QCOMPARE(int(o->outputs[0].state), int(DecoderOutputEntry::Unusable));
        QCOMPARE(o->outputs[0].outputIdText(), QByteArray("OUT-16"));
        QCOMPARE(o->outputs[0].nameText(), QStringLiteral("Hall 16"));
    }

    void textsAreReadOnlyInsideTheirFields()
    {
        auto o = make<DecoderOutputBuffer>();
        // Fills both fields to the last byte, leaving no terminator. A reader that ran past the 48
        // bytes of the id would go on into the name and return a longer text.
        std::memset(o->outputs[0].outputId, 'x', sizeof o->outputs[0].outputId);
        std::memset(o->outputs[0].name, 'n', sizeof o->outputs[0].name);
        QCOMPARE(o->outputs[0].outputIdText().size(), 48);
        QCOMPARE(o->outputs[0].nameText().size(), 1556);
        auto m = make<VirtualMatrixRecord>();
        m->entryCount = 1;
        std::memset(m->entries[0].screenId, '7', sizeof m->entries[0].screenId);
        QCOMPARE(m->entries[0].screenIdText().size(), 48);
    }

    void countsAreBoundedByTheirBuffers_data()
    {
        QTest::addColumn<int>("written");
        QTest::newRow("negative") << -5;
        QTest::newRow("huge") << (1 << 30);
        // 129 is one past the limit for outputs and scene windows, but exactly the limit for the
        // slots of a matrix entry, which must therefore return it uncut.
        QTest::newRow("one past") << 129;
    }

    void countsAreBoundedByTheirBuffers()
    {
        QFETCH(int, written);
        auto nodes = make<DecoderNodeBuffer>();
        auto outputs = make<DecoderOutputBuffer>();
        auto matrix = make<VirtualMatrixRecord>();
        auto scene = make<TvWallScene>();
        auto polling = make<DecodePollingData>();
        TvWallWindowInfo window;
        // Puts the same number into every count, so that each accessor can be held against its own
        // limit.
        nodes->count = outputs->count = matrix->entryCount = matrix->entries[0].slotCount = written;
        scene->windowCount = scene->windows[0].sources.count = polling->windowCount = window.sourceCount = written;
        // The expected result is the written count clamped to 0..max. With max 64, -5 gives 0 and
        // 129 gives 64; with max 129, 129 stays 129.
        auto bounded = [written](int value, int max) { return value == qBound(0, written, max); };
        QVERIFY(bounded(nodes->usedNodes(), 64));
        QVERIFY(bounded(outputs->usedOutputs(), 128));
        QVERIFY(bounded(matrix->usedEntries(), 32));
        QVERIFY(bounded(matrix->entries[0].usedSlots(), 129));
        QVERIFY(bounded(scene->usedWindows(), 128));
        QVERIFY(bounded(scene->windows[0].sources.usedSources(), 48));
        QVERIFY(bounded(polling->usedWindows(), 36));
        QVERIFY(bounded(window.usedSources(), 16));
    }

    // ---- Virtual matrix ----------------------------------------------------------

    void matrixWritesItsLayout()
    {
        auto m = make<VirtualMatrixRecord>();
        std::strcpy(m->wallName, "Wall");
        // The id of 60 digits is longer than its 48-byte field. The checks below expect 47 digits
        // and a terminator, with the name behind it intact.
        VirtualMatrixRecord::Entry *e = m->appendEntry(QByteArray(60, '9'), QStringLiteral("virtualscreen_5"),
                                                       0, 4096, 4096, 8192);
        QVERIFY(e);
        int x1, y1, x2, y2;
        // The arguments are row, column, rows and columns, on a wall that measures 8192 units each
        // way. Row 1, column 0 of a 2 by 2 grid is the lower left quarter: x from 0 to 4096, y
        // from 4096 to 8192.
        VirtualMatrixRecord::cellRect(1, 0, 2, 2, &x1, &y1, &x2, &y2);
        QVERIFY(e->appendSlot("OUT-03", x1, y1, x2, y2));
        const char *base = reinterpret_cast<const char *>(m.get());
        // The entry count lies at 256 and the first entry at 260. Within the entry, the slot count
        // is at 500 and the first slot at 504, where a 48-byte output id is followed by the four
        // edges.
        QCOMPARE(intAt(base, 256), 1);
        QCOMPARE(textAt(base, 260), QByteArray(47, '9'));
        QCOMPARE(textAt(base, 260 + 48), QByteArray("virtualscreen_5"));
        QCOMPARE(intAt(base, 260 + 180), 4096);
        QCOMPARE(intAt(base, 260 + 188), 8192);
        QCOMPARE(intAt(base, 260 + 500), 1);
        QCOMPARE(textAt(base, 260 + 504), QByteArray("OUT-03"));
        QCOMPARE((QList<int>{intAt(base, 260 + 504 + 48), intAt(base, 260 + 504 + 52), intAt(base, 260 + 504 + 56),
                             intAt(base, 260 + 504 + 60)}),
                 (QList<int>{0, 4096, 4096, 8192}));
        // Entries are found by the id as it was stored, so the search uses the 47 digits that were
        // kept.
        QVERIFY(m->findEntry(QByteArray(47, '9')));
        // The number at the end of the name "virtualscreen_5" must not count as an id.
        QVERIFY(!m->findEntry("5"));
        // Thirds are truncated.
        VirtualMatrixRecord::cellRect(0, 1, 1, 3, &x1, &y1, &x2, &y2);
        // One of three columns is 8192 / 3 = 2730.67 wide, so column 1 runs from 2730 to 5461, the
        // latter from 2 * 8192 / 3 = 5461.33.
        QCOMPARE((QList<int>{x1, x2}), (QList<int>{2730, 5461}));
    }

    void matrixStopsAtItsCapacity()
    {
        auto m = make<VirtualMatrixRecord>();
        for (int i = 0; i < VirtualMatrixRecord::MaxEntries; ++i)
            QVERIFY(m->appendEntry(QByteArray::number(i), QString(), 0, 0, 1, 1));
        // A full record answers with a null pointer, so callers have to check the result before
        // they use the entry.
        QVERIFY(!m->appendEntry("33", QString(), 0, 0, 1, 1));
        VirtualMatrixRecord::Entry &e = m->entries[0];
        for (int i = 0; i < VirtualMatrixRecord::Entry::MaxSlots; ++i)
            QVERIFY(e.appendSlot("o", 0, 0, 1, 1));
        QVERIFY(!e.appendSlot("o", 0, 0, 1, 1));
        // The entries lie next to each other, so a slot written past the end of the first would
        // land in the second. Its count must still be 0.
        QCOMPARE(int(m->entries[1].slotCount), 0);
    }

    // ---- Adding sources ------------------------------------------------------

    void addingSources_data()
    {
        QTest::addColumn<int>("inUse");         // sources already there: 10.0.0.<n>:8000 channel 0
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("added");
        QTest::addColumn<int>("slot");
        QTest::newRow("into an empty window") << 0 << QByteArray("10.0.0.9") << 8000 << 0 << true << 0;
        QTest::newRow("duplicate") << 2 << QByteArray("10.0.0.1") << 8000 << 0 << false << -1;
        QTest::newRow("same device, other channel") << 2 << QByteArray("10.0.0.1") << 8000 << 1 << true << 2;
        QTest::newRow("same address, other port") << 2 << QByteArray("10.0.0.1") << 8001 << 0 << true << 2;
        // All 16 places are taken and the address is new, so the refusal comes from the lack of
        // room and not from a duplicate.
        QTest::newRow("seventeenth") << 16 << QByteArray("10.0.0.99") << 8000 << 0 << false << -1;
    }

    void addingSources()
    {
        QFETCH(int, inUse);
        QFETCH(QByteArray, address);
        QFETCH(int, port);
        QFETCH(int, channel);
        QFETCH(bool, added);
        QFETCH(int, slot);
        TvWallWindowInfo target;
        std::memset(&target, 0, sizeof target);
        for (int i = 0; i < inUse; ++i)
            QVERIFY(TvWallWindowRules::addSource(target, input(("10.0.0." + QByteArray::number(i)).constData(), 8000, 0)));
        const TvWallWindowInfo before = target;
        // The added record carries window 9 while the ones before it carried 3. The target must
        // end up with 9, so a successful add also takes over the window number.
        QCOMPARE(TvWallWindowRules::addSource(target, input(address.constData(), port, channel, 9)), added);
        if (!added) {
            // A refused add must not leave a trace, not even the new window number, so the whole
            // record is compared.
            QVERIFY(std::memcmp(&before, &target, sizeof target) == 0);
            return;
        }
        QCOMPARE(int(target.sourceCount), inUse + 1);
        QCOMPARE(int(target.window), 9);
        QCOMPARE(QByteArray(target.sources[slot].address), address);
        QCOMPARE(int(target.sources[slot].channel), channel);
        QCOMPARE(QByteArray(target.sources[slot].user), QByteArray("admin"));
    }

    void anEmptyAddressIsAFreeSlotEvenWithAPort()
    {
        TvWallWindowInfo target;
        std::memset(&target, 0, sizeof target);
        QVERIFY(TvWallWindowRules::addSource(target, input("10.0.0.1", 8000, 0)));
        QVERIFY(TvWallWindowRules::addSource(target, input("10.0.0.2", 8000, 0)));
        // Whether a slot is free is decided by its address alone. The next source goes into slot 0
        // although its old port is still there. The count rises from 2 to 3 with that add, since
        // blanking the address by hand did not lower it.
        target.sources[0].address[0] = '\0';  // port stays 8000
        QVERIFY(TvWallWindowRules::addSource(target, input("10.0.0.3", 8000, 0)));
        QCOMPARE(QByteArray(target.sources[0].address), QByteArray("10.0.0.3"));
        QCOMPARE(int(target.sourceCount), 3);
    }

    void freeWindowsTakeOnlyTheirOwnNumber()
    {
        TvWallWindowInfo target;
        std::memset(&target, 0, sizeof target);
        // The last argument is an exclusive lower bound for the window number: 1024 is refused and
        // 1025 is taken. The refused call must leave the target usable for the second one.
        QVERIFY(!TvWallWindowRules::addSourceToFreeWindow(target, input("10.0.0.1", 8000, 0, 1024), 1024));
        QVERIFY(TvWallWindowRules::addSourceToFreeWindow(target, input("10.0.0.1", 8000, 0, 1025), 1024));
    }

    // ---- Conversions -----------------------------------------------------------

    void windowAndSceneRoundTrip()
    {
        TvWallWindowInfo window;
        std::memset(&window, 0, sizeof window);
        QVERIFY(TvWallWindowRules::addSource(window, input("10.0.0.1", 8000, 2, 4)));
        QVERIFY(TvWallWindowRules::addSource(window, input("camera.example", 37777, 0, 4)));
        auto scene = make<TvWallSceneWindow>();
        // Stands for geometry that is already in the scene window. The conversion must replace the
        // id and the sources but keep this value.
        scene->left = 11;
        TvWallWindowRules::toSceneWindow(window, *scene);
        // Window numbers start at 1 and scene ids at 0, so window 4 becomes id 3 and turns into 4
        // again on the way back.
        QCOMPARE(int(scene->id), 3);
        QCOMPARE(int(scene->left), 11);
        QCOMPARE(scene->sources.usedSources(), 2);
        QCOMPARE(QByteArray(scene->sources.sources[1].address), QByteArray("camera.example"));
        QCOMPARE(int(scene->sources.sources[0].channel), 2);

        // Not cleared on purpose of the comparison below: fromSceneWindow() has to set the whole
        // record, unused sources included, for memcmp to find it equal.
        TvWallWindowInfo back;
        TvWallWindowRules::fromSceneWindow(*scene, back);
        QCOMPARE(int(back.window), 4);
        QVERIFY(std::memcmp(&back, &window, sizeof window) == 0);

        auto list = make<TvWallSourceList>();
        TvWallWindowRules::toSourceList(window, *list);
        // Both ways of building a source list must agree byte for byte. Both targets started out
        // zeroed, so untouched bytes match too.
        QVERIFY(std::memcmp(list.get(), &scene->sources, sizeof *list) == 0);
    }

    void aHostileSceneFillsAtMostSixteenSources()
    {
        auto scene = make<TvWallSceneWindow>();
        // The count goes far beyond the array, and the scene list has more sources than a window
        // can hold. The conversion must be limited by both sizes.
        scene->sources.count = 100000;
        for (int i = 0; i < TvWallSourceList::MaxSources; ++i) {
            std::strcpy(scene->sources.sources[i].address, "10.0.0.1");
            scene->sources.sources[i].port = 8000;
            // Different channels keep the sources from being duplicates of each other, so only the
            // limit of 16 can cut the number down.
            scene->sources.sources[i].channel = i;
        }
        TvWallWindowInfo window;
        TvWallWindowRules::fromSceneWindow(*scene, window);
        QCOMPARE(int(window.sourceCount), 16);
    }

    // ---- Sources from devices ------------------------------------------------

    void protocolPerRoadAndMaker_data()
    {
        QTest::addColumn<TvWallWindowRules::SourceRoad>("road");
        QTest::addColumn<int>("maker");
        QTest::addColumn<int>("protocol");
        const auto D = TvWallWindowRules::Dropped;
        const auto P = TvWallWindowRules::Played;
        const auto F = TvWallWindowRules::Fixed;
        // Has to be negative, because the test takes a protocol of 0 or more to mean that filling
        // the source succeeds.
        const int refused = TvWallWindowRules::RefusedProtocol;
        QTest::newRow("dropped, maker 1") << D << 1 << 0;
        QTest::newRow("dropped, maker 2") << D << 2 << 1;
        QTest::newRow("dropped, maker 6") << D << 6 << 2;
        QTest::newRow("dropped, maker 9") << D << 9 << 0;
        QTest::newRow("played, maker 1") << P << 1 << 0;
        // The same maker gets protocol 1 when dropped and 0 when fixed, but cannot be played at
        // all. The road therefore has to be passed on correctly and must not be derived from the
        // maker.
        QTest::newRow("played, maker 2") << P << 2 << refused;
        QTest::newRow("played, maker 6") << P << 6 << 2;
        QTest::newRow("fixed, maker 2") << F << 2 << 0;
        QTest::newRow("fixed, maker 6") << F << 6 << 0;
    }

    void protocolPerRoadAndMaker()
    {
        QFETCH(TvWallWindowRules::SourceRoad, road);
        QFETCH(int, maker);
        QFETCH(int, protocol);
        QCOMPARE(TvWallWindowRules::protocolCode(maker, road), protocol);
        TvWallWindowSource s;
        QCOMPARE(TvWallWindowRules::fillSource(device(maker), 3, 20, road, s), protocol >= 0);
        if (protocol < 0) {
            // The address must be empty after a refusal, because addSource() tells a free slot by
            // its empty address.
            QCOMPARE(QByteArray(s.address), QByteArray());
            return;
        }
        QCOMPARE(int(s.protocol), protocol);
        // The channel is passed in as 3, counted from 1, and stored as 2, counted from 0.
        QCOMPARE(int(s.channel), 2);
        QCOMPARE(int(s.dwellSeconds), 20);
        QCOMPARE(QByteArray(s.address), QByteArray("192.168.10.21"));
        QCOMPARE(int(s.port), 37777);
        // The 25 characters are cut to 15, which leaves room for the terminator in a 16-byte
        // field.
        QCOMPARE(QByteArray(s.user), QByteArray("operator-with-a"));
        QCOMPARE(QByteArray(s.password), QByteArray("secret"));
    }

    // ---- Split geometry --------------------------------------------------------

    void splitSixOnAFullHdScreen()
    {
        // The grid is 3 by 3 and the first window covers 2 by 2 cells. A cell is 1919 / 3 = 639 by
        // 1079 / 3 = 359 after truncation, so the large window ends at 1278 and 718.
        const QVector<TvWallWindowRect> r = TvWallWindowRules::splitRects({0, 0, 1919, 1079}, 6);
        QCOMPARE(r.size(), 6);
        QCOMPARE((QList<int>{r[0].left, r[0].top, r[0].right, r[0].bottom}), (QList<int>{0, 0, 1278, 718}));
        // The order of the small windows matters: first the two to the right of the large one from
        // top to bottom, then the bottom row from left to right. Neighbours share an edge value,
        // so the second window starts at 1278, where the first ends.
        const QList<QList<int>> rest = {{1278, 0}, {1278, 359}, {0, 718}, {639, 718}, {1278, 718}};
        for (int i = 1; i < 6; ++i) {
            QCOMPARE((QList<int>{r[i].left, r[i].top}), rest[i - 1]);
            QCOMPARE(r[i].right - r[i].left, 639);
            QCOMPARE(r[i].bottom - r[i].top, 359);
        }
    }

    void splitCounts_data()
    {
        QTest::addColumn<int>("windows");
        QTest::addColumn<int>("rects");
        QTest::addColumn<int>("firstWidth");
        QTest::newRow("1") << 1 << 1 << 1920;
        QTest::newRow("4") << 4 << 4 << 960;
        // Eight windows are one large and seven small ones on a 4 by 4 grid. The large one spans
        // three columns: 3 * 1920 / 4 = 1440.
        QTest::newRow("8") << 8 << 8 << 1440;
        QTest::newRow("64") << 64 << 64 << 240;
        // A number without a layout of its own, 0 included, gives a single window over the whole
        // area. The result is therefore not empty for these rows and r[0] can be read.
        QTest::newRow("7 is not a split") << 7 << 1 << 1920;
        QTest::newRow("0") << 0 << 1 << 1920;
    }

    void splitCounts()
    {
        QFETCH(int, windows);
        QFETCH(int, rects);
        QFETCH(int, firstWidth);
        const QVector<TvWallWindowRect> r = TvWallWindowRules::splitRects({0, 0, 1920, 1080}, windows);
        QCOMPARE(r.size(), rects);
        QCOMPARE(r[0].right - r[0].left, firstWidth);
    }
};

// Runs with a QCoreApplication only, so these tests need no display and must not create widgets.
QTEST_GUILESS_MAIN(TvWallRecordsTest)
#include "tst_TvWallRecords.moc"

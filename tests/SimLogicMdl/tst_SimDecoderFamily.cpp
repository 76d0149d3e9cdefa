/*
 * Tests how the simulated decoders answer client messages and what they keep. Messages go straight
 * into the family's handle(), and the answers come out of the manual context when advance() moves
 * the clock past the device's latency. Reply buffers are raw blocks owned by the Fixture, filled
 * and read at byte offsets, so the offsets here are the wire layout the tests pin down. Sessions
 * opened in the Fixture tie the numbers "7", "8" and "3" in the messages to the decoders "wall"
 * and "hall" and the encoder "gate". State is read through shown(), storedMatrix() and splitOf(),
 * which take device names instead.
 */
#include "SimDecoderFamily.h"
#include "SimManualContext.h"
#include "SimSiteParser.h"

#include "LogicMdlCodes.h"

#include <QtTest>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// The tests rely on these values: the latencies decide how far the clock must move for an answer
// (200 ms for wall, 100 ms for hall), output 16 of wall must report as unusable, and the address
// of gate is what window sources are matched against.
const QByteArray kSite =
    "device wall decoder ip=10.0.0.50 model=DCM2207-NVD outputs=16 nodes=2 unusable=16 latency=200ms\n"
    "device hall decoder ip=10.0.0.51 model=KQ_DCM_5514_G4 outputs=4 latency=100ms\n"
    "device gate encoder ip=10.0.0.21\n";

// Copies the bytes instead of casting the pointer, so the read is valid at whatever offset the
// layout puts the number. Nothing checks the offset against the size of the block.
int intAt(const void *b, int offset)
{
    int v;
    std::memcpy(&v, static_cast<const char *>(b) + offset, sizeof v);
    return v;
}

// Stops at the first zero byte or after size bytes, so a field filled to its last byte without a
// terminator does not run into the next one.
QByteArray textAt(const void *b, int offset, int size)
{
    const char *p = static_cast<const char *>(b) + offset;
    return QByteArray(p, int(qstrnlen(p, uint(size))));
}

// One back end with its sessions, clock and buffers. Answers carry the block pointers given in the
// requests, and the blocks live as long as the fixture, so a delayed answer still points to valid
// memory.
struct Fixture
{
    Fixture()
    {
        SimSiteSpec setup;
        QString error;
        // A constructor cannot report a test failure usefully, so a site that does not parse ends
        // the program with the parser's message.
        if (!SimSiteParser::parse(kSite, QStringLiteral("test"), &setup, &error))
            qFatal("%s", qPrintable(error));
        context.reset(new SimManualContext(setup));
        context->site().openSession("7", QStringLiteral("wall"));
        context->site().openSession("8", QStringLiteral("hall"));
        context->site().openSession("3", QStringLiteral("gate"));
    }

    // A zeroed block the test owns, like the client's reply buffers.
    void *block(int bytes)
    {
        // The trailing parentheses zero the array. A growing vector moves the owning pointers but
        // not the arrays, so addresses handed out earlier stay valid.
        blocks.emplace_back(new unsigned char[size_t(bytes)]());
        return blocks.back().get();
    }

    // Takes the session number of a device, not its name. The request is handled at once, but its
    // answer is seen only when a test advances the context, so several sends can be collected by
    // one advance().
    void send(int code, const char *device, void *data, int value1 = 0, intptr_t requester = 42,
              const char *text2 = "screen-1", int value3 = 0)
    {
        LogicMessage m;
        m.code = code;
        m.requester = requester;
        m.value1 = value1;
        m.data = data;
        qstrncpy(m.text1, device, sizeof m.text1);
        qstrncpy(m.text2, text2, sizeof m.text2);
        m.value3 = value3;
        family.handle(m, 0, *context);
    }

    // Takes the device name, not the session number. The current time is passed along because a
    // polled window changes its source with the clock.
    QStringList shown(const QString &key) const { return family.windowsShown(key, context->site(), context->nowMs()); }

    // A KQ_DCM_5514 window record with one source per channel (from 0) of
    // the encoder "gate", each shown for dwellSeconds.
    void *pollingWindow(const QList<int> &channels, int dwellSeconds)
    {
        // The source count is at 4 and the sources follow from 8, 2192 bytes apart. Up to 16 fit,
        // as 8 + 16 * 2192 = 35080 is within 35208; a longer list would write past the block.
        void *w = block(35208);
        const int n = channels.size(), port = 8000;
        std::memcpy(static_cast<char *>(w) + 4, &n, sizeof n);
        for (int s = 0; s < n; ++s) {
            char *src = static_cast<char *>(w) + 8 + s * 2192;
            std::memcpy(src + 4, &channels[s], sizeof(int));
            std::memcpy(src + 12, &dwellSeconds, sizeof dwellSeconds);
            qstrncpy(src + 20, "10.0.0.21", 128);
            std::memcpy(src + 148, &port, sizeof port);
            qstrncpy(src + 152, "admin", 16);
        }
        return w;
    }

    // 1012 on screen-1 of the master "wall": the answer's value1 and value4.
    QPair<int, int> freeWindow(int operation, int id, const QList<int> &rect)
    {
        LogicMessage m;
        m.code = LogicCode::OperateWallWindow;
        m.value1 = operation;
        m.value3 = 5;  // the client's number of the window, echoed
        m.value4 = id;
        if (!rect.isEmpty()) {
            m.data = block(16);
            for (int i = 0; i < 4; ++i)
                std::memcpy(static_cast<char *>(m.data) + 4 * i, &rect[i], sizeof(int));
        }
        qstrncpy(m.text1, "7", sizeof m.text1);
        qstrncpy(m.text2, "screen-1", sizeof m.text2);
        family.handle(m, 0, *context);
        const QList<LogicMessage> a = context->advance(1000);
        if (a.size() != 1 || a[0].value3 != 5 || a[0].value2 != operation)
            return {-99, -99};
        return {a[0].value1, a[0].value4};
    }

    // What the decoders are sent in a working day: the master's matrix, a
    // scene written on screen-2 with the gate's channel 2 in window 0, a
    // free window on screen-1, a source played on screen-3 before any scene
    // was written there; the direct decoder's four windows, the fourth
    // showing the gate's channel 3.
    void sendWhatDecodersKeep()
    {
        void *matrix = block(SimDecoderFamily::MatrixSize);
        const int entries = 1;
        std::memcpy(matrix, &entries, sizeof entries);
        qstrncpy(static_cast<char *>(matrix) + 4, "screen-1", 48);
        send(LogicCode::SetVirtualMatrix, "7", matrix);
        // A scene has its window count at 4 and its first window at 8. The window's source list
        // starts 28 bytes into the window, with a count and then the sources. The window's id
        // stays 0, which is why it is later listed as "screen-2/0".
        void *scene = block(1908808);
        // Channels count from 0 in the message and from 1 in what is shown, so 1 here appears as
        // "gate:2".
        const int windows = 1, sources = 1, port = 8000, channel = 1;
        std::memcpy(static_cast<char *>(scene) + 4, &windows, sizeof windows);
        char *list = static_cast<char *>(scene) + 8 + 28;
        std::memcpy(list, &sources, sizeof sources);
        qstrncpy(list + 4 + 4, "10.0.0.21", 128);
        std::memcpy(list + 4 + 132, &port, sizeof port);
        qstrncpy(list + 4 + 136, "admin", 16);
        std::memcpy(list + 4 + 168, &channel, sizeof channel);
        send(LogicCode::GetWallScene, "7", scene, 1, 42, "screen-2");
        // The result is ignored on purpose of the sequence: the matrix answer falls due during the
        // same advance, so the helper returns -99 even though the window is opened.
        freeWindow(1, 0, {0, 0, 960, 540});
        send(LogicCode::PlayOnWallWindow, "7", block(14820), 0, 42, "screen-3", 1);
        void *split = block(132);
        const int four = 2;
        std::memcpy(split, &four, sizeof four);
        send(LogicCode::DecoderWindows, "8", split);
        LogicMessage set;
        set.code = LogicCode::DecodePolling;
        // Operation 5 sets the sources of one window, and value4 is its index from 0, so 3 means
        // the fourth window of the split sent above.
        set.value1 = 5;
        set.value3 = 1;
        set.value4 = 3;
        set.data = pollingWindow({2}, 20);
        qstrncpy(set.text1, "8", sizeof set.text1);
        family.handle(set, 0, *context);
        context->advance(1000);
    }

    SimDecoderFamily family;
    std::unique_ptr<SimManualContext> context;
    std::vector<std::unique_ptr<unsigned char[]>> blocks;
};

// What a master shows, in screen order (the decoder keeps its screens unordered).
QStringList sorted(QStringList shown)
{
    shown.sort();
    return shown;
}

// A file that cannot be opened gives a marker text, so it does not compare equal to an existing
// empty file.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class SimDecoderFamilyTest : public QObject
{
    Q_OBJECT

private slots:
    // The node list is a count followed by records of 332 bytes, so the second record starts at 4
    // + 332 = 336, with its id there, its state at +48 and its address at +52. Moving the clock by
    // 199 ms and then 1 ms pins the answer to the latency of 200 ms.
    void nodesOfAMaster()
    {
        Fixture f;
        void *b = f.block(SimDecoderFamily::NodeBufferSize);
        f.send(LogicCode::GetDecoderNodes, "7", b);
        QVERIFY(f.context->advance(199).isEmpty());
        const QList<LogicMessage> a = f.context->advance(1);
        QCOMPARE(a.size(), 1);
        QCOMPARE(a[0].value1, 0);
        QCOMPARE(a[0].requester, intptr_t(42));
        QCOMPARE(a[0].data, b);
        QCOMPARE(QByteArray(a[0].text1), QByteArray("7"));
        QCOMPARE(intAt(b, 0), 2);
        QCOMPARE(textAt(b, 4 + 332, 48), QByteArray("wall-node2"));
        QCOMPARE(textAt(b, 4 + 332 + 52, 256), QByteArray("10.0.0.50"));
        QCOMPARE(intAt(b, 4 + 332 + 48), 0);
    }

    // A search on the master's network finds its nodes, free decoders of its
    // family and one of another type, never more than the buffer holds.
    void searchOnTheMastersNetwork_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("count");
        QTest::newRow("room for 200") << 200 << 6;
        QTest::newRow("room for 2") << 2 << 2;
        QTest::newRow("room claimed past the buffer") << 100000 << 6;
    }
    // Found decoders are written as records of 400 bytes without a leading count; the number comes
    // back in value2. The block of 80000 bytes holds 200 records, which bounds the answer even
    // where the request claims room for 100000.
    void searchOnTheMastersNetwork()
    {
        QFETCH(int, room);
        QFETCH(int, count);
        Fixture f;
        void *b = f.block(80000);
        f.send(LogicCode::RefreshDecoderOnline, "7", b, room);
        const QList<LogicMessage> a = f.context->advance(200);
        QCOMPARE(a.size(), 1);
        QCOMPARE(a[0].value1, 0);
        QCOMPARE(a[0].value2, count);
        QCOMPARE(textAt(b, 40, 256), QByteArray("10.0.0.50"));
        QCOMPARE(intAt(b, 296), 8001);
        QCOMPARE(textAt(b, 304, 32), QByteArray("DCM2207-NVD"));
        if (count == 6) {
            QCOMPARE(textAt(b, 2 * 400 + 40, 256), QByteArray("10.0.0.201"));
            QCOMPARE(textAt(b, 5 * 400 + 304, 32), QByteArray("NVD-4HD"));
        }
        // The port of the record after the last one must still be zero, which shows that nothing
        // was written beyond the reported count.
        QCOMPARE(intAt(b, count * 400 + 296), 0);
    }

    // Links by address and port: value1 is one less than the result the
    // client shows; a linked node is listed by 1006 with its new identifier.
    void linkingANode_data()
    {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("fixed");
        QTest::addColumn<int>("value1");
        QTest::addColumn<QByteArray>("nodeId");
        QTest::addColumn<int>("nodes");
        // The value 1 in the "fixed" column means that no result is forced and the decoder decides
        // for itself.
        QTest::newRow("free decoder") << QByteArray("10.0.0.201") << 8000 << 1 << 0 << QByteArray("wall-node3") << 3;
        QTest::newRow("already a node") << QByteArray("10.0.0.50") << 8001 << 1 << -9992 << QByteArray() << 2;
        QTest::newRow("nobody there") << QByteArray("10.9.9.9") << 8000 << 1 << -9997 << QByteArray() << 2;
        QTest::newRow("another type") << QByteArray("10.0.0.210") << 8000 << 1 << -9999 << QByteArray() << 2;
        QTest::newRow("result set: locked") << QByteArray("10.0.0.201") << 8000 << -9996 << -9996 << QByteArray()
                                            << 2;
    }
    void linkingANode()
    {
        QFETCH(QByteArray, address);
        QFETCH(int, port);
        QFETCH(int, fixed);
        QFETCH(int, value1);
        QFETCH(QByteArray, nodeId);
        QFETCH(int, nodes);
        Fixture f;
        if (fixed != 1)
            f.family.setAnswerResult(QStringLiteral("wall"), LogicCode::ModifyNVDecoder, fixed);
        void *record = f.block(360);
        // The terminator is not copied; the zeroed block supplies it, provided the address is
        // shorter than the 256 bytes before the port.
        std::memcpy(record, address.constData(), size_t(address.size()));
        std::memcpy(static_cast<char *>(record) + 256, &port, sizeof port);
        f.send(LogicCode::ModifyNVDecoder, "7", record, 1);
        const QList<LogicMessage> a = f.context->advance(200);
        QCOMPARE(a.size(), 1);
        QCOMPARE(a[0].value1, value1);
        QCOMPARE(a[0].value2, 1);
        QCOMPARE(a[0].data, record);
        if (!nodeId.isEmpty())
            QCOMPARE(QByteArray(a[0].text2), nodeId);
        // Asks for the list again to see whether the node was really taken in. For three nodes the
        // last record is at 4 + 2 * 332 = 668; when the link fails, including by a forced result,
        // wall-node2 must still be the last.
        void *b = f.block(SimDecoderFamily::NodeBufferSize);
        f.send(LogicCode::GetDecoderNodes, "7", b);
        QCOMPARE(f.context->advance(200).size(), 1);
        QCOMPARE(intAt(b, 0), nodes);
        QCOMPARE(textAt(b, 4 + (nodes - 1) * 332, 48), nodes == 3 ? nodeId : QByteArray("wall-node2"));
    }

    // Unlinking names the node in text2 and needs no data. The remaining node keeps its id but
    // moves up to the first record, so a node's position in the list does not identify it.
    void unlinkingANodeAndItsState()
    {
        Fixture f;
        f.send(LogicCode::ModifyNVDecoder, "7", nullptr, 2, 42, "wall-node1");
        const QList<LogicMessage> a = f.context->advance(200);
        QCOMPARE(a.size(), 1);
        QCOMPARE(a[0].value1, 0);
        QCOMPARE(a[0].value2, 2);
        QCOMPARE(QByteArray(a[0].text2), QByteArray("wall-node1"));
        QVERIFY(f.family.nodes().setLinkState(QStringLiteral("wall"), SimDeviceSpec(), "wall-node2", 3));
        void *b = f.block(SimDecoderFamily::NodeBufferSize);
        f.send(LogicCode::GetDecoderNodes, "7", b);
        QCOMPARE(f.context->advance(200).size(), 1);
        QCOMPARE(intAt(b, 0), 1);
        QCOMPARE(textAt(b, 4, 48), QByteArray("wall-node2"));
        QCOMPARE(intAt(b, 4 + 48), 3);
    }

    // value3 is 1 to show the position on an output and 2 to take it away again. After wall-01 is
    // switched on and off, wall-02 alone remains, and the answers come in the order of the
    // requests.
    void positionDisplayPerOutput()
    {
        Fixture f;
        f.send(LogicCode::PositionDecoderNode, "7", nullptr, 0, 42, "wall-01", 1);
        f.send(LogicCode::PositionDecoderNode, "7", nullptr, 0, 42, "wall-02", 1);
        f.send(LogicCode::PositionDecoderNode, "7", nullptr, 0, 42, "wall-01", 2);
        const QList<LogicMessage> a = f.context->advance(200);
        QCOMPARE(a.size(), 3);
        QCOMPARE(a[0].value3, 1);
        QCOMPARE(QByteArray(a[2].text2), QByteArray("wall-01"));
        QCOMPARE(f.family.nodes().positionsShown(QStringLiteral("wall")), QStringList{QStringLiteral("wall-02")});
    }

    void outputsPerDecoder_data()
    {
        QTest::addColumn<QByteArray>("device");
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("lastId");
        QTest::addColumn<int>("lastState");
        QTest::newRow("DCM2207 master") << QByteArray("7") << 16 << QByteArray("wall-16") << 2;
        QTest::newRow("KQ_DCM_5514") << QByteArray("8") << 4 << QByteArray("hall-04") << 1;
    }

    void outputsPerDecoder()
    {
        QFETCH(QByteArray, device);
        QFETCH(int, count);
        QFETCH(QByteArray, lastId);
        QFETCH(int, lastState);
        Fixture f;
        void *b = f.block(SimDecoderFamily::OutputBufferSize);
        f.send(LogicCode::GetDecoderMonitors, device.constData(), b);
        QCOMPARE(f.context->advance(1000).size(), 1);
        QCOMPARE(intAt(b, 0), count);
        // Output records are 1608 bytes: the state in 4, the id in 48 and the name in 1556. For 16
        // outputs the last one starts at 4 + 15 * 1608 = 24124; its state is 2 because the site
        // marks it unusable, where a usable output reports 1.
        const int last = 4 + (count - 1) * 1608;
        QCOMPARE(intAt(b, last), lastState);
        QCOMPARE(textAt(b, last + 4, 48), lastId);
        QCOMPARE(textAt(b, last + 52, 1556), QByteArray("Output ") + QByteArray::number(count));
        QCOMPARE(intAt(b, 4), 1);
    }

    // The matrix is kept per decoder as a whole block and compared byte for byte, so a decoder
    // that was sent one must not change what another returns.
    void theMatrixIsKeptAndReturned()
    {
        Fixture f;
        void *sent = f.block(SimDecoderFamily::MatrixSize);
        std::strcpy(static_cast<char *>(sent), "Wall A");
        std::memcpy(static_cast<char *>(sent) + 256, "\x01\0\0\0", 4);
        std::strcpy(static_cast<char *>(sent) + 260, "5");
        f.send(LogicCode::SetVirtualMatrix, "7", sent);
        QList<LogicMessage> a = f.context->advance(1000);
        QCOMPARE(a.size(), 1);
        QCOMPARE(a[0].value1, 0);
        QCOMPARE(a[0].data, sent);  // handed back for the client's answer path to free
        QCOMPARE(f.family.storedMatrix(QStringLiteral("wall")).size(), int(SimDecoderFamily::MatrixSize));

        void *back = f.block(SimDecoderFamily::MatrixSize);
        f.send(LogicCode::GetDecoderVirtualScreens, "7", back);
        a = f.context->advance(1000);
        QCOMPARE(a.size(), 1);
        QVERIFY(std::memcmp(back, sent, SimDecoderFamily::MatrixSize) == 0);
        // A decoder that was sent none returns its buffer untouched.
        void *none = f.block(SimDecoderFamily::MatrixSize);
        f.send(LogicCode::GetDecoderVirtualScreens, "8", none);
        QCOMPARE(f.context->advance(1000).size(), 1);
        QCOMPARE(intAt(none, 256), 0);
    }

    // Both requests use the same block and differ only in the operation, so the single answer must
    // be the one with operation 1.
    void sceneClearingIsAccepted()
    {
        Fixture f;
        void *scene = f.block(64);
        f.send(LogicCode::SetWallScene, "7", scene, 1);
        f.send(LogicCode::SetWallScene, "7", scene, 2);  // other operations are not answered yet
        const QList<LogicMessage> a = f.context->advance(1000);
        QCOMPARE(a.size(), 1);
        QCOMPARE(a[0].value1, 0);
        QCOMPARE(a[0].value2, 1);
        QCOMPARE(a[0].data, scene);
        QCOMPARE(QByteArray(a[0].text2), QByteArray("screen-1"));
    }

    // A KQ_DCM_5514 decoder keeps its split and the sources of its windows,
    // reports both, and shows a source only when it matches an encoder.
    void splitAndWindowSourcesOfADirectDecoder()
    {
        Fixture f;
        void *split = f.block(132);
        const int code = 2;  // four windows
        std::memcpy(split, &code, sizeof code);
        f.send(LogicCode::DecoderWindows, "8", split);
        void *window = f.block(35208);
        const int one = 1, port = 8000, channel = 2;
        std::memcpy(static_cast<char *>(window) + 4, &one, sizeof one);
        std::memcpy(static_cast<char *>(window) + 8 + 4, &channel, sizeof channel);
        qstrncpy(static_cast<char *>(window) + 8 + 20, "10.0.0.21", 128);
        std::memcpy(static_cast<char *>(window) + 8 + 148, &port, sizeof port);
        qstrncpy(static_cast<char *>(window) + 8 + 152, "admin", 16);
        LogicMessage set;
        set.code = LogicCode::DecodePolling;
        set.value1 = 5;
        set.value3 = 1;
        set.value4 = 3;
        set.data = window;
        qstrncpy(set.text1, "8", sizeof set.text1);
        f.family.handle(set, 0, *f.context);
        f.send(LogicCode::DecodeScene, "8", nullptr, 3);
        // Waits once for the answers to the split, the window and the scene request, which arrive
        // in the order sent. The reference to the last one below points into this list, so the
        // list must not be reassigned while it is in use.
        QList<LogicMessage> a = f.context->advance(1000);
        QCOMPARE(a.size(), 3);
        const LogicMessage &scene = a.last();
        QCOMPARE(scene.value2, 3);
        // The request carried no data, so the block in the answer is one the decoder side
        // supplied.
        QVERIFY(scene.data);
        QCOMPARE(intAt(scene.data, 0), code);
        QCOMPARE(f.shown(QStringLiteral("hall")),
                 QStringList({"empty", "empty", "empty", "gate:3"}));
        // A wrong password says why the window stays dark.
        qstrncpy(static_cast<char *>(window) + 8 + 168, "nope", 16);
        f.family.handle(set, 0, *f.context);
        f.context->advance(1000);
        QCOMPARE(f.shown(QStringLiteral("hall")).last(),
                 QStringLiteral("login refused by gate"));
    }

    // Free windows are opened on a virtual screen's scene with ids from
    // 1024, moved and closed; the later windows move up on a close.
    void freeWindowsOfAMaster()
    {
        Fixture f;
        QCOMPARE(f.freeWindow(1, 0, {0, 0, 960, 540}), qMakePair(0, 1024));
        QCOMPARE(f.freeWindow(1, 0, {100, 100, 500, 500}), qMakePair(0, 1025));
        QCOMPARE(f.freeWindow(3, 1025, {10, 20, 30, 40}), qMakePair(0, 1025));
        QCOMPARE(f.freeWindow(2, 1024, {}), qMakePair(0, 1024));
        QCOMPARE(f.shown(QStringLiteral("wall")), QStringList({"screen-1/1025: empty"}));
        // Unknown ids and a missing rectangle are refused.
        QCOMPARE(f.freeWindow(2, 1024, {}).first, -1);
        QCOMPARE(f.freeWindow(3, 1030, {1, 1, 2, 2}).first, -1);
        QCOMPARE(f.freeWindow(3, 1025, {}).first, -1);
        // The scene read back holds the moved window.
        void *scene = f.block(1908808);
        // Operation 2 reads a scene into the block, where sendWhatDecodersKeep() uses operation 1
        // of the same code to write one. The rectangle lies in four numbers from offset 12 of the
        // window, so the first is at 20 and the last at 32.
        f.send(LogicCode::GetWallScene, "7", scene, 2);
        QCOMPARE(f.context->advance(1000).size(), 1);
        QCOMPARE(intAt(scene, 4), 1);
        QCOMPARE(intAt(scene, 8), 1025);
        QCOMPARE(intAt(scene, 8 + 8), 1);
        QCOMPARE(intAt(scene, 8 + 12), 10);
        QCOMPARE(intAt(scene, 8 + 24), 40);
        // The selected window (1013) is not answered.
        f.send(LogicCode::SelectWallWindow, "7", nullptr);
        QVERIFY(f.context->advance(1000).isEmpty());
    }

    // A polled window shows each source for its dwell time in turn, on the
    // back end's clock.
    void pollingTurnsSourcesByDwellTime()
    {
        Fixture f;
        void *data = f.block(1267620);
        const int windows = 1;
        std::memcpy(data, &windows, sizeof windows);
        std::memcpy(static_cast<char *>(data) + 4, f.pollingWindow({0, 2, 3}, 10), 35208);
        // Operation 6 sends the windows together: a count, then the window records from offset 4.
        f.send(LogicCode::DecodePolling, "8", data, 6);
        // This is the latency of hall. The samples are then taken 0.1, 10.1, 20.1 and 30.1 s after
        // sending, and with three sources of 10 s each the fourth sample is back at the first
        // source.
        f.context->advance(100);
        QStringList seen;
        for (int s = 0; s < 4; ++s) {
            seen << f.shown(QStringLiteral("hall")).value(0);
            f.context->advance(10000);
        }
        QCOMPARE(seen, QStringList({"gate:1", "gate:3", "gate:4", "gate:1"}));
    }

    // Split code 1 with a window number shows that window alone; a split
    // shows every window again with its sources.
    void fullScreenShowsOneWindow()
    {
        Fixture f;
        void *split = f.block(132);
        // The first number is the split code and the second the window number, which counts from
        // 0: {2, 0} is four windows, and {1, 2} below is the third window alone.
        const int four[2] = {2, 0};
        std::memcpy(split, four, sizeof four);
        f.send(LogicCode::DecoderWindows, "8", split);
        LogicMessage set;
        set.code = LogicCode::DecodePolling;
        set.value1 = 5;
        set.value4 = 2;
        set.data = f.pollingWindow({1}, 20);
        qstrncpy(set.text1, "8", sizeof set.text1);
        f.family.handle(set, 0, *f.context);
        void *full = f.block(132);
        const int third[2] = {1, 2};
        std::memcpy(full, third, sizeof third);
        f.send(LogicCode::DecoderWindows, "8", full);
        f.context->advance(1000);
        // The list has one entry in full screen, not four with the others empty.
        QCOMPARE(f.shown(QStringLiteral("hall")), QStringList({"gate:2"}));
        void *back = f.block(132);
        std::memcpy(back, four, sizeof four);
        f.send(LogicCode::DecoderWindows, "8", back);
        f.context->advance(1000);
        QCOMPARE(f.shown(QStringLiteral("hall")), QStringList({"empty", "empty", "gate:2", "empty"}));
    }

    // With a file the decoders keep what they were sent across a restart of
    // the back end, as real ones do. A file this back end did not write is
    // left as it is, and the decoders start with nothing.
    void whatDecodersKeepOutlivesARestart_data()
    {
        QTest::addColumn<QByteArray>("before");  // empty: an earlier run's; "-": no file
        QTest::addColumn<bool>("readable");
        QTest::newRow("an earlier run's") << QByteArray() << true;
        QTest::newRow("no file") << QByteArray("-") << true;
        QTest::newRow("another program's") << QByteArray("not a decoder state") << false;
        QTest::newRow("an earlier run's, cut short") << QByteArray("cut") << false;
    }

    // Plays three back ends on one file: "earlier" writes it, "run" reads it and adds a window,
    // "after" reads that again. Rows without usable earlier state skip the first or spoil its
    // file.
    void whatDecodersKeepOutlivesARestart()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, readable);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("decoders.dat"));
        QString error;
        QStringList wallShown, hallShown;
        QByteArray matrix;
        if (before.isEmpty() || before == "cut") {
            Fixture earlier;
            // The file is named before anything is sent, so that the changes made afterwards are
            // saved.
            QVERIFY(earlier.family.keepStateIn(file, &error));
            earlier.sendWhatDecodersKeep();
            wallShown = sorted(earlier.shown(QStringLiteral("wall")));
            hallShown = earlier.shown(QStringLiteral("hall"));
            matrix = earlier.family.storedMatrix(QStringLiteral("wall"));
            QCOMPARE(wallShown, QStringList({"screen-1/1024: empty", "screen-2/0: gate:2"}));
            QCOMPARE(hallShown, QStringList({"empty", "empty", "empty", "gate:3"}));
            QCOMPARE(matrix.size(), int(SimDecoderFamily::MatrixSize));
            // Half a file must be refused as a whole; the checks further down expect no part of
            // the state to be taken from it.
            if (before == "cut") {
                QFile f(file);
                QVERIFY(f.resize(f.size() / 2));
            }
        } else if (before != "-") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(before);
        }
        // Taken before the next back end sees the file, to prove later that it was left alone. The
        // QFile above has gone out of scope by now and so has flushed what was written.
        const QByteArray onDisk = fileBytes(file);

        Fixture run;
        // A missing file counts as readable: the call succeeds without an error text and the
        // decoders simply start with nothing.
        QCOMPARE(run.family.keepStateIn(file, &error), readable);
        QCOMPARE(error.isEmpty(), readable);
        const bool kept = before.isEmpty();
        QCOMPARE(run.family.storedMatrix(QStringLiteral("wall")), kept ? matrix : QByteArray());
        QCOMPARE(sorted(run.shown(QStringLiteral("wall"))), kept ? wallShown : QStringList());
        QCOMPARE(run.shown(QStringLiteral("hall")), kept ? hallShown : QStringList());
        QCOMPARE(run.family.splitOf(QStringLiteral("hall")), kept ? 2 : 0);
        // The matrix answer (1011) carries what was kept.
        void *reply = run.block(SimDecoderFamily::MatrixSize);
        run.send(LogicCode::GetDecoderVirtualScreens, "7", reply);
        QCOMPARE(run.context->advance(1000).size(), 1);
        QCOMPARE(QByteArray(static_cast<const char *>(reply), SimDecoderFamily::MatrixSize),
                 kept ? matrix : QByteArray(SimDecoderFamily::MatrixSize, '\0'));

        // A free window opened now is there after the next restart too; an
        // unreadable file is never overwritten.
        run.freeWindow(1, 0, {0, 0, 100, 100});
        if (!readable) {
            QCOMPARE(fileBytes(file), onDisk);
            return;
        }
        // "run" still exists here, so its new window must already be in the file and cannot wait
        // for its destructor.
        Fixture after;
        QVERIFY(after.family.keepStateIn(file, &error));
        QCOMPARE(sorted(after.shown(QStringLiteral("wall"))), sorted(run.shown(QStringLiteral("wall"))));
        QVERIFY(after.shown(QStringLiteral("wall")).contains(QStringLiteral("screen-1/%1: empty").arg(kept ? 1025 : 1024)));
    }

    void requestsToOthersFail_data()
    {
        QTest::addColumn<QByteArray>("device");
        QTest::newRow("an encoder") << QByteArray("3");
        QTest::newRow("not logged in") << QByteArray("9");
        QTest::newRow("no number") << QByteArray("wall");
    }

    // An encoder, a number without a session and a name in place of a number are refused alike.
    // The answer is due without any latency, hence advance(0), and hands the block back unfilled
    // so that the requester still gets its buffer.
    void requestsToOthersFail()
    {
        QFETCH(QByteArray, device);
        Fixture f;
        void *b = f.block(SimDecoderFamily::OutputBufferSize);
        f.send(LogicCode::GetDecoderMonitors, device.constData(), b);
        const QList<LogicMessage> a = f.context->advance(0);
        QCOMPARE(a.size(), 1);
        QCOMPARE(a[0].value1, -1);
        QCOMPARE(a[0].data, b);
        QCOMPARE(intAt(b, 0), 0);
    }

    // Sets up a forced result, a longer latency and a lost answer on three codes of one decoder.
    // After 1000 ms the forced one is in, and 4000 ms more reach the latency of 5000. The empty
    // queue then shows that the lost answer is not merely late.
    void answersOnCue()
    {
        Fixture f;
        f.family.setAnswerResult(QStringLiteral("wall"), LogicCode::GetDecoderNodes, -7);
        f.family.setAnswerLatency(QStringLiteral("wall"), LogicCode::GetDecoderMonitors, 5000);
        f.family.setAnswerLost(QStringLiteral("wall"), LogicCode::GetDecoderVirtualScreens, true);
        void *nodes = f.block(SimDecoderFamily::NodeBufferSize);
        void *outputs = f.block(SimDecoderFamily::OutputBufferSize);
        void *matrix = f.block(SimDecoderFamily::MatrixSize);
        f.send(LogicCode::GetDecoderNodes, "7", nodes);
        f.send(LogicCode::GetDecoderMonitors, "7", outputs);
        f.send(LogicCode::GetDecoderVirtualScreens, "7", matrix);
        QList<LogicMessage> a = f.context->advance(1000);
        QCOMPARE(a.size(), 1);
        QCOMPARE(a[0].code, int(LogicCode::GetDecoderNodes));
        QCOMPARE(a[0].value1, -7);
        // A forced failure also leaves the buffer unfilled, so the node count stays 0.
        QCOMPARE(intAt(nodes, 0), 0);
        a = f.context->advance(4000);
        QCOMPARE(a.size(), 1);
        QCOMPARE(a[0].code, int(LogicCode::GetDecoderMonitors));
        QVERIFY(f.context->due.empty());
        // Another decoder is not affected.
        f.send(LogicCode::GetDecoderVirtualScreens, "8", matrix);
        QCOMPARE(f.context->advance(1000).size(), 1);
        f.family.clearAnswerOverrides();
        f.send(LogicCode::GetDecoderNodes, "7", nodes);
        a = f.context->advance(1000);
        QCOMPARE(a[0].value1, 0);
    }

    void siteFieldsOfDecoders_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("nodes and unusable outputs") << QByteArray("device d decoder ip=1.2.3.4 outputs=8 nodes=3 unusable=2,8") << true;
        QTest::newRow("unusable output it lacks") << QByteArray("device d decoder ip=1.2.3.4 outputs=8 unusable=9") << false;
        QTest::newRow("unusable twice") << QByteArray("device d decoder ip=1.2.3.4 unusable=1,1") << false;
        QTest::newRow("too many nodes") << QByteArray("device d decoder ip=1.2.3.4 nodes=65") << false;
        QTest::newRow("nodes of an encoder") << QByteArray("device d encoder ip=1.2.3.4 nodes=1") << false;
    }

    void siteFieldsOfDecoders()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, accepted);
        SimSiteSpec setup;
        QString error;
        QCOMPARE(SimSiteParser::parse(line + "\n", QStringLiteral("t"), &setup, &error), accepted);
        // A refused line gives no device to look at, so indexing setup.devices below is kept to
        // the accepted row.
        if (!accepted)
            return;
        QCOMPARE(setup.devices[0].nodes, 3);
        // The parentheses around the list keep the macro from taking the comma in the braces as
        // one between its arguments.
        QCOMPARE(setup.devices[0].unusableOutputs, (QList<int>{2, 8}));
    }
};

QTEST_GUILESS_MAIN(SimDecoderFamilyTest)
#include "tst_SimDecoderFamily.moc"

#include "SimDecoderStateFile.h"

#include "SimKeptFile.h"

#include <QDataStream>
#include <QList>
#include <QtEndian>

#include <algorithm>
#include <vector>

#include <zlib.h>

namespace {

const quint32 kMagic = 0x53445331;  // "SDS1"
// Record sizes, as the client lays them out; the file holds them compressed.
const int kMatrixSize = 544772;
const int kWindowSize = 35208;
const int kSceneSize = 1908808;
// Bounds of a file read back: those of the decoders' own records, and far
// above any site for the rest.
const qint32 kMaxDecoders = 10000;
const qint32 kMaxWindows = 36;
const qint32 kMaxScreens = 1000;
const qint32 kMaxTasks = 29;
const qint32 kMaxTaskScenes = 8;
const qint32 kMaxSceneWindows = 128;
const qint32 kMaxSources = 48;
// What the decoders of a simulated site can hold, unpacked. A site stands
// for one control room of a few walls; a wall has at most 64 virtual
// screens (an 8 by 8 grid) and holds either a master's matrix and a scene
// per screen, or a window decoder per screen with its windows. About
// 470 MiB: a file that would unpack to more is no file this back end wrote.
const qint64 kMostWalls = 4;
const qint64 kMostWallScreens = 64;
const qint64 kMostUnpacked =
    kMostWalls * (kMatrixSize + kMostWallScreens * std::max<qint64>(kSceneSize, kMaxWindows * kWindowSize));
// The task plans are bounded in total as the records are
// (SimTaskPlanBounds): each level's own bound lets a file of a few hundred
// megabytes claim plans that take gigabytes once read; a file beyond the
// totals is refused at the count that passes them, before what it counts
// is read.
static_assert(SimTaskPlanBounds::kMostPlans == kMostWalls * kMostWallScreens, "a plan per screen of a site");
const qint64 kMostPlans = SimTaskPlanBounds::kMostPlans;
const qint64 kMostPlanEntries = SimTaskPlanBounds::kMostEntries;
// The unpacked check reads through this much at a time.
const int kCheckChunk = 64 * 1024;

bool inRange(qint32 n, qint32 max)
{
    return n >= 0 && n <= max;
}

// A record compressed, as the file holds it: the unpacked size it claims
// (the first four bytes, big-endian) must be the record's, and the records
// read so far must stay within what a site holds. A few kilobytes of the
// file unpack to a scene of almost two megabytes: records are read packed
// and unpacked only once the whole file read well, so a file refused on the
// way costs no more than its own bytes. The packed length is checked before
// the record is read: no more than zlib ever packs the record's size into,
// and no more than is left of the file.
bool readRecord(SimKeptFile &kept, int size, qint64 *total, QByteArray *packed)
{
    *total += size;
    if (*total > kMostUnpacked
        || !kept.readBytes(packed, 4 + qint64(compressBound(uLong(size)))) || packed->size() < 4
        || qFromBigEndian<quint32>(packed->constData()) != quint32(size)) {
        kept.stream().setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    return true;
}

const Bytef *packedData(const QByteArray &packed)
{
    return reinterpret_cast<const Bytef *>(packed.constData()) + 4;
}

// Whether the packed record unpacks to exactly size bytes and nothing
// follows; read through a small buffer, so a record that would unpack to
// far more than it claims costs no memory.
bool unpacksTo(const QByteArray &packed, int size)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    z.next_in = const_cast<Bytef *>(packedData(packed));
    z.avail_in = uInt(packed.size() - 4);
    std::vector<Bytef> chunk(kCheckChunk);
    qint64 out = 0;
    int rc = Z_OK;
    while (rc == Z_OK && out <= size) {
        z.next_out = chunk.data();
        z.avail_out = uInt(chunk.size());
        rc = inflate(&z, Z_NO_FLUSH);
        out += qint64(chunk.size() - z.avail_out);
    }
    const bool whole = rc == Z_STREAM_END && out == size && z.avail_in == 0;
    inflateEnd(&z);
    return whole;
}

// Replaces a packed record, checked by unpacksTo, by its bytes.
bool unpack(QByteArray *record, int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    uLongf length = uLongf(size);
    if (uncompress(reinterpret_cast<Bytef *>(bytes.data()), &length, packedData(*record), uLong(record->size() - 4))
            != Z_OK
        || length != uLongf(size))
        return false;
    *record = bytes;
    return true;
}

// Calls 'each' with every record of the content and its size; false as soon
// as one call is.
template <typename Each>
bool forEachRecord(SimDecoderStateFile::Content *content, Each each)
{
    for (QByteArray &matrix : content->matrices) {
        if (!each(&matrix, kMatrixSize))
            return false;
    }
    for (SimDecoderState &st : content->states) {
        for (QByteArray &window : st.windows) {
            if (!each(&window, kWindowSize))
                return false;
        }
        for (QByteArray &scene : st.scenes) {
            if (!each(&scene, kSceneSize))
                return false;
        }
    }
    return true;
}

// Every record is checked before any is unpacked: a spoilt one further on
// refuses the file before the others cost their unpacked size.
bool unpackAll(SimDecoderStateFile::Content *content)
{
    return forEachRecord(content, [](QByteArray *record, int size) { return unpacksTo(*record, size); })
           && forEachRecord(content, unpack);
}

// The task plans read so far, all decoders together; each count is added
// as it is claimed.
struct PlanTotals
{
    qint64 plans = 0;
    qint64 entries = 0;  // windows and sources
};

bool addWithin(qint64 *total, qint32 count, qint64 most)
{
    *total += count;
    return *total <= most;
}

bool readTasks(SimKeptFile &kept, PlanTotals *totals, QList<SimWallTask> *tasks)
{
    QDataStream &in = kept.stream();
    qint32 count = -1;
    in >> count;
    if (in.status() != QDataStream::Ok || !inRange(count, kMaxTasks))
        return false;
    for (qint32 t = 0; t < count; ++t) {
        SimWallTask task;
        qint32 scenes = -1;
        in >> task.start >> task.stop >> scenes;
        if (in.status() != QDataStream::Ok || !inRange(scenes, kMaxTaskScenes))
            return false;
        for (qint32 s = 0; s < scenes; ++s) {
            qint32 windows = -1;
            in >> windows;
            if (in.status() != QDataStream::Ok || !inRange(windows, kMaxSceneWindows)
                || !addWithin(&totals->entries, windows, kMostPlanEntries))
                return false;
            QList<QList<SimWallTaskSource>> scene;
            for (qint32 w = 0; w < windows; ++w) {
                qint32 sources = -1;
                in >> sources;
                if (in.status() != QDataStream::Ok || !inRange(sources, kMaxSources)
                    || !addWithin(&totals->entries, sources, kMostPlanEntries))
                    return false;
                QList<SimWallTaskSource> window;
                for (qint32 k = 0; k < sources; ++k) {
                    SimWallTaskSource one;
                    qint32 port = 0, channel = 0, dwell = 0;
                    if (!kept.readBytes(&one.address))
                        return false;
                    in >> port;
                    if (!kept.readBytes(&one.user) || !kept.readBytes(&one.password))
                        return false;
                    in >> channel >> dwell;
                    one.port = port;
                    one.channel = channel;
                    one.dwellSeconds = dwell;
                    window << one;
                }
                scene << window;
            }
            task.scenes << scene;
        }
        tasks->append(task);
    }
    return in.status() == QDataStream::Ok;
}

bool readState(SimKeptFile &kept, qint64 *total, PlanTotals *planTotals, SimDecoderState *st)
{
    QDataStream &in = kept.stream();
    qint32 split = 0, fullScreen = -1, windows = -1, scenes = -1, plans = -1;
    bool polling = true;
    in >> split >> fullScreen >> polling >> windows;
    if (in.status() != QDataStream::Ok || !inRange(windows, kMaxWindows))
        return false;
    st->splitCode = split;
    st->fullScreen = fullScreen >= 0 && fullScreen < windows ? fullScreen : -1;
    st->polling = polling;
    for (qint32 w = 0; w < windows; ++w) {
        QByteArray record;
        if (!readRecord(kept, kWindowSize, total, &record))
            return false;
        st->windows << record;
    }
    in >> scenes;
    if (in.status() != QDataStream::Ok || !inRange(scenes, kMaxScreens))
        return false;
    for (qint32 s = 0; s < scenes; ++s) {
        QByteArray screen, scene;
        if (!kept.readBytes(&screen) || !readRecord(kept, kSceneSize, total, &scene))
            return false;
        st->scenes.insert(screen, scene);
    }
    in >> plans;
    if (in.status() != QDataStream::Ok || !inRange(plans, kMaxScreens)
        || !addWithin(&planTotals->plans, plans, kMostPlans))
        return false;
    for (qint32 p = 0; p < plans; ++p) {
        QByteArray screen;
        QList<SimWallTask> tasks;
        if (!kept.readBytes(&screen) || !readTasks(kept, planTotals, &tasks))
            return false;
        st->taskPlans.insert(screen, tasks);
    }
    return true;
}

void writeTasks(QDataStream &out, const QList<SimWallTask> &tasks)
{
    out << qint32(tasks.size());
    for (const SimWallTask &task : tasks) {
        out << task.start << task.stop << qint32(task.scenes.size());
        for (const auto &scene : task.scenes) {
            out << qint32(scene.size());
            for (const auto &window : scene) {
                out << qint32(window.size());
                for (const SimWallTaskSource &one : window)
                    out << one.address << qint32(one.port) << one.user << one.password << qint32(one.channel)
                        << qint32(one.dwellSeconds);
            }
        }
    }
}

} // namespace

bool SimDecoderStateFile::read(const QString &file, Content *out, QString *error)
{
    *out = Content();
    SimKeptFile kept(file, kMagic, QStringLiteral("the decoder state"));
    qint32 matrices = 0;
    if (!kept.openToRead(kMaxDecoders, &matrices, error))
        return false;
    if (!kept.found())
        return true;
    QDataStream &in = kept.stream();
    bool ok = true;
    Content read;
    qint64 total = 0;  // unpacked, of the records read so far
    PlanTotals plans;
    for (qint32 i = 0; ok && i < matrices; ++i) {
        QString key;
        QByteArray matrix;
        ok = kept.readText(&key) && readRecord(kept, kMatrixSize, &total, &matrix);
        read.matrices.insert(key, matrix);
    }
    qint32 states = -1;
    if (ok)
        in >> states;
    ok = ok && in.status() == QDataStream::Ok && inRange(states, kMaxDecoders);
    for (qint32 i = 0; ok && i < states; ++i) {
        QString key;
        SimDecoderState st;
        ok = kept.readText(&key) && readState(kept, &total, &plans, &st);
        read.states.insert(key, st);
    }
    if (!kept.endRead(ok, error))
        return false;
    if (!unpackAll(&read)) {
        *error = kept.notOurs();
        return false;
    }
    *out = read;
    return true;
}

bool SimDecoderStateFile::write(const QString &file, const Content &content)
{
    SimKeptFile kept(file, kMagic, QStringLiteral("the decoder state"));
    if (!kept.openToWrite(qint32(content.matrices.size())))
        return false;
    QDataStream &out = kept.stream();
    for (auto it = content.matrices.cbegin(); it != content.matrices.cend(); ++it)
        out << it.key() << qCompress(it.value());
    out << qint32(content.states.size());
    for (auto it = content.states.cbegin(); it != content.states.cend(); ++it) {
        const SimDecoderState &st = it.value();
        out << it.key() << qint32(st.splitCode) << qint32(st.fullScreen) << st.polling << qint32(st.windows.size());
        for (const QByteArray &w : st.windows)
            out << qCompress(w);
        // A screen named by a request before any scene was written has none.
        QList<QByteArray> screens;
        for (auto s = st.scenes.cbegin(); s != st.scenes.cend(); ++s) {
            if (s.value().size() == kSceneSize)
                screens << s.key();
        }
        out << qint32(screens.size());
        for (const QByteArray &screen : qAsConst(screens))
            out << screen << qCompress(st.scenes.value(screen));
        out << qint32(st.taskPlans.size());
        for (auto p = st.taskPlans.cbegin(); p != st.taskPlans.cend(); ++p) {
            out << p.key();
            writeTasks(out, p.value());
        }
    }
    return kept.commit();
}

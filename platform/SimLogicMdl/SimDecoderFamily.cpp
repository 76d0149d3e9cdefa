/*
 * Answers client requests to simulated decoders and keeps what those requests change. A request
 * passes through handle, which resolves the session's device, applies overrides, lets apply change
 * the decoder's state, saves that state if a file is set, and then schedules the answer with
 * copies of what it will report. State is changed when the request arrives, while the client's
 * buffer is filled only when the answer falls due, so the order of requests decides what each
 * answer shows. Windows, scenes and matrices are held as raw records in the client's layout and
 * read through fixed offsets. The "shown" methods decode those records against the site's encoders
 * to tell what the wall would display.
 */
#include "SimDecoderFamily.h"

#include "SimContext.h"
#include "SimDecoderStateFile.h"
#include "SimDeviceFamily.h"
#include "SimSite.h"

#include <QVector>

#include <cstring>

namespace {

// Layout of the reply buffers, as the decoders write them.
enum {
    // An entry is 4 bytes of state, 48 of id and 1556 of name, which gives 1608. With the leading
    // count, 128 entries take 4 + 128 * 1608 = 205828 bytes, which fits in OutputBufferSize.
    OutputEntrySize = 1608, OutputMax = 128, OutputIdOffset = 4, OutputIdSize = 48, OutputNameOffset = 52,
    OutputNameSize = 1556,
    WeeklyTaskPlan = 1
};

// The weekly task block of 1016 operation 1.
enum {
    // Eight scenes of 1908808 bytes follow the first 24 bytes of an entry, so a full block of 29
    // entries spans over 440 million bytes. Its offsets are therefore computed in qint64.
    TaskEntrySize = 15270552, TaskEntryStart = 4, TaskEntryStop = 12, TaskEntryScenes = 20, TaskEntrySceneAt = 24,
    TaskEntryMaxScenes = 8, TaskEntryMax = 29, TaskType = 2, ClosingType = 0, WeekSeconds = 7 * 86400,
    ListDwell = 176
};

// The decoder window records, as the client lays them out.
enum {
    // Records are longer than their arrays need: 8 + 16 * 2192 is 35080 of the 35208 bytes. Step
    // from record to record by the record size, not by the end of the last source.
    WindowRecordSize = 35208, WindowSourcesOffset = 8, WindowSourceSize = 2192, WindowMaxSources = 16,
    SourceChannel = 4, SourceAddress = 20, SourcePort = 148, SourceUser = 152, SourcePassword = 168,
    PollingWindowsOffset = 4, PollingMaxWindows = 36,
    SceneSize = 1908808, SceneWindowsOffset = 8, SceneWindowSize = 14912, SceneMaxWindows = 128,
    SceneWindowSources = 28, ListSourcesOffset = 4, ListSourceSize = 308, ListMaxSources = 48,
    ListAddress = 4, ListPort = 132, ListUser = 136, ListPassword = 152, ListChannel = 168,
    SourceListSize = 14820
};
// These are value1 operations of DecodeScene (3 and 4) and DecodePolling (5 to 7).
enum { SceneAsked = 3, WindowAsked = 4, PollingSet = 5, PollingStart = 6, PollingStop = 7 };
// The same number means different things by request code: 1 writes a scene under GetWallScene but
// carries the weekly plan under SetWallScene. Operations 3 to 6 here belong to SetWallScene.
enum { SceneWrite = 1, SceneRead = 2, SceneClear = 3, PollingPause = 4, PollingResume = 5, PollingReport = 6 };
enum { WindowOpen = 1, WindowClose = 2, WindowMove = 3, FirstFreeWindowId = 1024, WindowRectSize = 16,
       SceneWindowFreeFlag = 8, SceneWindowLeft = 12, SourceDwell = 12, FullScreenWindowOffset = 4 };

int getInt(const void *buffer, qint64 offset)
{
    int v = 0;
    std::memcpy(&v, static_cast<const char *>(buffer) + offset, sizeof v);
    return v;
}

// Copied bytewise because the offsets need not be aligned for a 64-bit read: a task's start lies 4
// bytes into its entry.
qint64 getInt64(const void *buffer, qint64 offset)
{
    qint64 v = 0;
    std::memcpy(&v, static_cast<const char *>(buffer) + offset, sizeof v);
    return v;
}

QByteArray fieldAt(const void *buffer, qint64 offset, int size)
{
    return SimDeviceFamily::fieldText(static_cast<const char *>(buffer) + offset, size);
}

QByteArray textAt(const QByteArray &record, int offset, int size)
{
    return SimDeviceFamily::fieldText(record.constData() + offset, size);
}

// Codes 1 to 13 index the table directly, so code 2 gives 4 windows and code 13 gives 36. Any
// other code gives 0, which apply takes as an unknown split and ignores.
int windowsOfSplitCode(int code)
{
    static const int windows[] = {0, 1, 4, 6, 8, 8, 9, 16, 16, 16, 16, 25, 25, 36};
    return code >= 1 && code <= 13 ? windows[code] : 0;
}

// What one source shows on the wall.
QString shown(const SimSite &site, const QByteArray &address, int port, const QByteArray &user,
              const QByteArray &password, int channel)
{
    // The checks run from address to login to channel, and the first that fails is the one
    // reported. Channels are stored from 0 and printed from 1, so stored channel 0 appears as
    // "key:1".
    const SimDeviceSpec *e = site.findByAddress(QString::fromUtf8(address), port);
    if (!e || e->kind != SimDeviceSpec::Encoder)
        return QStringLiteral("no encoder at %1:%2").arg(QString::fromUtf8(address)).arg(port);
    if (e->user.toUtf8() != user || e->password.toUtf8() != password)
        return QStringLiteral("login refused by %1").arg(e->key);
    if (channel < 0 || channel >= e->videoIn)
        return QStringLiteral("no channel %1 on %2").arg(channel + 1).arg(e->key);
    return QStringLiteral("%1:%2").arg(e->key).arg(channel + 1);
}

void putInt(void *buffer, int offset, int value)
{
    std::memcpy(static_cast<char *>(buffer) + offset, &value, sizeof value);
}

void putField(void *buffer, int offset, int size, const QByteArray &text)
{
    SimDeviceFamily::putText(static_cast<char *>(buffer) + offset, size, text);
}

// The count is clipped to 128 before it is written, so the number the client reads matches the
// entries filled. The third entry, for example, starts at 4 + 2 * 1608 = 3220.
void fillOutputs(void *buffer, const SimDeviceSpec &d)
{
    const QList<SimDecoderOutput> outputs = SimDecoderFamily::outputsOf(d);
    const int n = qMin(outputs.size(), int(OutputMax));
    putInt(buffer, 0, n);
    for (int i = 0; i < n; ++i) {
        const int at = 4 + i * OutputEntrySize;
        putInt(buffer, at, outputs.at(i).state);
        putField(buffer, at + OutputIdOffset, OutputIdSize, outputs.at(i).id);
        putField(buffer, at + OutputNameOffset, OutputNameSize, outputs.at(i).name.toUtf8());
    }
}

// Gate for the requests this class answers itself. A code or operation not accepted here, and not
// taken by SimDecoderNodes, gets no answer at all rather than a refusal. For SetWallScene that
// leaves operation 1 and operations 3 to 6.
bool isAnswered(const LogicMessage &r)
{
    switch (r.code) {
    case LogicCode::DecodeScene:
    case LogicCode::DecoderWindows:
    case LogicCode::DecodePolling:
    case LogicCode::PlayOnWallWindow:
    case LogicCode::OperateWallWindow:
    case LogicCode::GetWallScene:
    case LogicCode::GetDecoderMonitors:
    case LogicCode::SetVirtualMatrix:
    case LogicCode::GetDecoderVirtualScreens:
        return true;
    case LogicCode::SetWallScene:
        return r.value1 == WeeklyTaskPlan || (r.value1 >= SceneClear && r.value1 <= PollingReport);
    default:
        return false;
    }
}

// Offset of the scene window with that id, -1 when the scene has none.
int sceneWindowAt(const QByteArray &scene, int id)
{
    // A screen may have an empty record when no scene was ever stored for it; the size test keeps
    // the reads below inside the buffer.
    if (scene.size() != SceneSize)
        return -1;
    const int n = qBound(0, getInt(scene.constData(), 4), int(SceneMaxWindows));
    for (int i = 0; i < n; ++i) {
        const int at = SceneWindowsOffset + i * SceneWindowSize;
        if (getInt(scene.constData(), at) == id)
            return at;
    }
    return -1;
}

// The source of a polled window shown at elapsedMs: each source for its
// dwell time in turn (a dwell below one second counts as one).
int polledSource(const QByteArray &record, qint64 elapsedMs)
{
    // The stored count comes from the client, so it is bounded before it drives the loops. With no
    // source or a single one there is nothing to rotate and index 0 is returned.
    const int n = qBound(0, getInt(record.constData(), 4), int(WindowMaxSources));
    if (n <= 1)
        return 0;
    QVector<qint64> dwell(n);
    qint64 cycle = 0;
    for (int s = 0; s < n; ++s) {
        dwell[s] = qMax(1, getInt(record.constData(), WindowSourcesOffset + s * WindowSourceSize + SourceDwell)) * 1000LL;
        cycle += dwell[s];
    }
    // Elapsed time is folded into one cycle and the dwell times are then subtracted in turn.
    // Dwells of 5, 0 and 10 seconds make a cycle of 16000 ms; at 21500 ms the rest is 5500, which
    // passes the first 5000 and falls into the second source's 1000, giving index 1.
    qint64 t = qMax<qint64>(0, elapsedMs) % cycle;
    for (int s = 0; s < n; ++s) {
        if (t < dwell[s])
            return s;
        t -= dwell[s];
    }
    return 0;
}

} // namespace

QList<SimDecoderOutput> SimDecoderFamily::outputsOf(const SimDeviceSpec &decoder)
{
    QList<SimDecoderOutput> out;
    for (int n = 1; n <= decoder.videoOut; ++n) {
        SimDecoderOutput o;
        // The number is padded to two digits, so output 1 of a decoder ends in "-01". Cutting at
        // 47 bytes leaves room for a terminator in the 48-byte field.
        o.id = QStringLiteral("%1-%2").arg(decoder.key).arg(n, 2, 10, QLatin1Char('0')).toUtf8().left(OutputIdSize - 1);
        o.name = QStringLiteral("Output %1").arg(n);
        o.state = decoder.unusableOutputs.contains(n) ? 2 : 1;
        out.append(o);
    }
    return out;
}

void SimDecoderFamily::handle(const LogicMessage &request, int, SimContext &context)
{
    if (!isAnswered(request) && !SimDecoderNodes::handles(request.code))
        return;
    const int code = request.code;
    const QByteArray deviceId = SimDeviceFamily::fieldText(request.text1, sizeof request.text1);
    const QByteArray text2 = SimDeviceFamily::fieldText(request.text2, sizeof request.text2);
    SimSite &site = context.site();
    const QString key = site.sessionDevice(deviceId);
    // An unknown session, an unreachable device and a device of another kind all end up as "not a
    // decoder" and are answered with -1.
    const SimDeviceSpec *found = key.isEmpty() || !site.isReachable(key) ? nullptr : site.device(key);
    const bool isDecoder = found && found->kind == SimDeviceSpec::Decoder;
    // A copy, because the delayed answer captures the description and may run long after this call
    // has returned.
    const SimDeviceSpec decoder = isDecoder ? *found : SimDeviceSpec();

    // Overrides are looked up only for decoders. A lost answer returns before anything is applied,
    // so the request leaves no trace in the kept state either.
    const Override o = isDecoder ? m_overrides.value(OverrideKey(key, code)) : Override();
    if (o.lost)
        return;
    // A fixed result takes precedence over the normal 0. If it is negative the request is also not
    // applied, so a simulated failure does not change the decoder.
    const int result = o.fixedResult ? o.result : isDecoder ? 0 : -1;
    const qint64 latency = o.latencyMs >= 0 ? o.latencyMs : isDecoder ? decoder.latencyMs : 0;
    if (SimDecoderNodes::handles(code)) {
        m_nodes.handle(request, key, decoder, isDecoder, o.fixedResult ? &o.result : nullptr, latency, context);
        return;
    }
    void *const data = request.data;
    // A matrix block stays valid until its answer: it is kept now.
    if (code == LogicCode::SetVirtualMatrix && isDecoder && result >= 0 && data)
        m_matrices.insert(key, QByteArray(static_cast<const char *>(data), MatrixSize));
    // The matrix is taken now, so a later SetVirtualMatrix does not alter an answer that is still
    // waiting.
    const QByteArray matrix = code == LogicCode::GetDecoderVirtualScreens ? m_matrices.value(key) : QByteArray();
    // Starts as the window the request names; opening a free window replaces it with the new id,
    // which the answer returns in value4.
    int windowId = request.value4;
    bool applied = true;
    if (isDecoder && result >= 0)
        applied = apply(key, request, context.nowMs(), &windowId);
    // A free window the decoder cannot open, close or move is refused.
    const int answerResult = applied ? result : -1;
    // The file is written before the answer is scheduled, and only for an accepted request that
    // may have changed something.
    if (isDecoder && result >= 0 && applied && changesState(request))
        saveState();
    // Read after apply, so the answer reflects this request's own effect. For a device that is not
    // a decoder this is a default state.
    const DecoderState state = m_states.value(key);
    // What the answer carries back of the decoder's state, taken now.
    QByteArray reply;
    if (isDecoder && code == LogicCode::DecodeScene && request.value1 == SceneAsked)
        reply = QByteArray(reinterpret_cast<const char *>(&state.splitCode), sizeof state.splitCode);
    else if (isDecoder && code == LogicCode::DecodeScene && request.value1 == WindowAsked)
        reply = state.windows.value(request.value4, QByteArray(WindowRecordSize, '\0'));
    else if (code == LogicCode::GetWallScene && request.value1 == SceneRead)
        reply = state.scenes.value(text2);
    unsigned char *sceneBlock = nullptr;
    if (isDecoder && code == LogicCode::DecodeScene && result >= 0) {
        const bool split = request.value1 == SceneAsked;
        // One block per decoder and window is allocated on first use and then reused; -1 stands
        // for the split. The answer hands out this pointer, so the block must not be freed or
        // moved while the family lives.
        std::unique_ptr<unsigned char[]> &b = m_replyBlocks[{key, split ? -1 : request.value4}];
        if (!b)
            b.reset(new unsigned char[WindowRecordSize]());
        // The whole block is cleared first because the reply can be much shorter than it: a split
        // answer copies only the bytes of splitCode and the rest must not show earlier content.
        std::memset(b.get(), 0, WindowRecordSize);
        std::memcpy(b.get(), reply.constData(), size_t(qMin(int(WindowRecordSize), reply.size())));
        // For a window, the number asked for overwrites the start of the record, so the answer
        // names its window even when no record was stored.
        if (!split)
            std::memcpy(b.get(), &request.value4, sizeof request.value4);
        sceneBlock = b.get();
    }
    // The report is inverted: 0 while polling runs, 1 while it is paused.
    const int polling = state.polling ? 0 : 1;
    const int value3 = request.value3;
    const int value4 = request.value4;
    const intptr_t requester = request.requester;
    const int operation = request.value1;

    // Captures by value, since neither the request nor the locals outlive this call. The client's
    // block is captured as a bare pointer and must remain valid until the answer falls due.
    context.answerAfter(latency, [=](SimSite &, SimAnswer &a) {
        LogicMessage &m = a.message;
        m.code = code;
        m.requester = requester;
        m.value1 = answerResult;
        m.data = data;
        SimDeviceFamily::putText(m.text1, sizeof m.text1, deviceId);
        m.value3 = value3;
        m.value4 = code == LogicCode::OperateWallWindow ? windowId : value4;
        if (code == LogicCode::SetWallScene || code == LogicCode::GetWallScene || code == LogicCode::DecodePolling
            || code == LogicCode::PlayOnWallWindow || code == LogicCode::DecodeScene
            || code == LogicCode::OperateWallWindow) {
            m.value2 = operation;
            SimDeviceFamily::putText(m.text2, sizeof m.text2, text2);
        }
        if (code == LogicCode::SetWallScene && operation == PollingReport)
            m.value3 = polling;
        // Must return before returnsClientBlock is set below: this answer carries the back end's
        // block, not one that belongs to the client.
        if (code == LogicCode::DecodeScene) {
            // The back end's own block; the client only reads it.
            m.data = sceneBlock;
            return;
        }
        // Set before the refusal test, so a refused request still gives the client its block back,
        // unfilled.
        a.returnsClientBlock = data != nullptr;
        if (result < 0 || !data || !isDecoder)
            return;
        // A stored matrix or scene is copied only when it has the full expected size. When nothing
        // is stored, the client's buffer keeps the content it was sent with.
        if (code == LogicCode::GetDecoderMonitors)
            fillOutputs(data, decoder);
        else if (code == LogicCode::GetDecoderVirtualScreens && matrix.size() == MatrixSize)
            std::memcpy(data, matrix.constData(), MatrixSize);
        else if (code == LogicCode::GetWallScene && operation == SceneRead && reply.size() == SceneSize)
            std::memcpy(data, reply.constData(), SceneSize);
    });
}

bool SimDecoderFamily::keepStateIn(const QString &file, QString *error)
{
    // A file that cannot be read is left as it is, never overwritten.
    m_stateFile.clear();
    // Reads into a separate object, so a failed read leaves the matrices and states in memory
    // untouched. On success they are replaced as a whole, not merged.
    SimDecoderStateFile::Content kept;
    if (!SimDecoderStateFile::read(file, &kept, error))
        return false;
    m_matrices = kept.matrices;
    m_states = kept.states;
    m_stateFile = file;
    return true;
}

// Judges by code and operation alone, so it can be true for a request that changed nothing, such
// as an unknown split code; the cost is one extra write. An operation added to apply that alters
// state needs an entry here, or its change reaches the file only with a later save.
bool SimDecoderFamily::changesState(const LogicMessage &r)
{
    switch (r.code) {
    case LogicCode::SetVirtualMatrix:
    case LogicCode::DecoderWindows:
    case LogicCode::OperateWallWindow:
    case LogicCode::DecodePolling:
    case LogicCode::PlayOnWallWindow:
        return true;
    // Despite its name this code also writes scenes, with operation 1.
    case LogicCode::GetWallScene:
        return r.value1 == SceneWrite;
    case LogicCode::SetWallScene:
        return r.value1 == WeeklyTaskPlan || (r.value1 >= SceneClear && r.value1 <= PollingResume);
    default:
        return false;
    }
}

void SimDecoderFamily::saveState() const
{
    if (m_stateFile.isEmpty())
        return;
    // All matrices and states are written each time. A failed write is only logged: the client
    // still gets its normal answer and the change stays in memory.
    if (!SimDecoderStateFile::write(m_stateFile, {m_matrices, m_states}))
        qWarning("SimLogicMdl: the decoder state could not be written to %s", qPrintable(m_stateFile));
}

// Changes the kept state of one decoder. False comes only from a free window operation or a
// refused task plan; other requests that carry unusable data are ignored and still answered as
// successful.
bool SimDecoderFamily::apply(const QString &key, const LogicMessage &r, qint64 nowMs, int *windowId)
{
    DecoderState &st = m_states[key];
    const QByteArray screen = SimDeviceFamily::fieldText(r.text2, sizeof r.text2);
    switch (r.code) {
    case LogicCode::DecoderWindows:
        // An unknown code leaves the split, the full screen window and the records as they were.
        if (r.data && windowsOfSplitCode(getInt(r.data, 0)) > 0) {
            st.splitCode = getInt(r.data, 0);
            // Split code 1 with a window shows that window alone (full
            // screen); the other windows keep their sources.
            const int full = getInt(r.data, FullScreenWindowOffset);
            st.fullScreen = st.splitCode == 1 && full > 0 && full < st.windows.size() ? full : -1;
            // The list only grows here. Going from 9 windows (code 6) to 4 (code 2) keeps all nine
            // records, so their sources are still there when the split widens again.
            while (st.windows.size() < windowsOfSplitCode(st.splitCode))
                st.windows.append(QByteArray(WindowRecordSize, '\0'));
        }
        break;
    case LogicCode::OperateWallWindow:
        return applyFreeWindow(st.scenes[screen], r, windowId);
    case LogicCode::DecodePolling:
        // Each polling request restarts the dwell clock, whatever its operation, so windows begin
        // again with their first source.
        st.pollingSinceMs = nowMs;
        if (r.value1 == PollingStart && r.data) {
            const int n = qBound(0, getInt(r.data, 0), int(PollingMaxWindows));
            // Starting replaces the whole window list with the records in the block, at most 36;
            // windows beyond the sent count are dropped.
            st.windows.clear();
            for (int i = 0; i < n; ++i)
                st.windows.append(QByteArray(static_cast<const char *>(r.data) + PollingWindowsOffset
                                                 + i * WindowRecordSize, WindowRecordSize));
        } else if (r.value1 == PollingSet && r.data && r.value4 >= 0 && r.value4 < PollingMaxWindows) {
            // Fills the gap with empty records so that value4 is a valid index: setting window 3
            // on an empty list creates four records and fills the last.
            while (st.windows.size() <= r.value4)
                st.windows.append(QByteArray(WindowRecordSize, '\0'));
            st.windows[r.value4] = QByteArray(static_cast<const char *>(r.data), WindowRecordSize);
        } else if (r.value1 == PollingStop && r.value3 < 0) {
            // Reached only with a negative value3. Stopping with a value3 of 0 or more leaves the
            // records in place.
            st.windows.clear();
        }
        break;
    case LogicCode::GetWallScene:
        if (r.value1 == SceneWrite && r.data)
            st.scenes.insert(screen, QByteArray(static_cast<const char *>(r.data), SceneSize));
        break;
    case LogicCode::SetWallScene:
        if (r.value1 == WeeklyTaskPlan) {
            // Collected in a local list, so a block that fails halfway leaves the stored plan as
            // it was.
            QList<SimWallTask> tasks;
            // The client sends the entry count; the zeroed block after a
            // matrix names none and holds one entry.
            if (!r.data || !readTaskPlan(r.data, r.value3 > 0 ? r.value3 : 1, &tasks)
                || !planFits(key, screen, tasks))
                return false;
            // A block with only its closing entry yields no tasks and deletes the screen's plan
            // instead of storing an empty one.
            if (tasks.isEmpty())
                st.taskPlans.remove(screen);
            else
                st.taskPlans.insert(screen, tasks);
        } else if (r.value1 == SceneClear)
            st.scenes.insert(screen, QByteArray(SceneSize, '\0'));
        else if (r.value1 == PollingPause || r.value1 == PollingResume)
            st.polling = r.value1 == PollingResume;
        break;
    case LogicCode::PlayOnWallWindow: {
        QByteArray &scene = st.scenes[screen];
        if (!r.data || scene.size() != SceneSize)
            break;
        const int n = qBound(0, getInt(scene.constData(), 4), int(SceneMaxWindows));
        for (int i = 0; i < n; ++i) {
            const int at = SceneWindowsOffset + i * SceneWindowSize;
            // The window is found by its id in value3, not by position. Its source list is
            // replaced whole; an unknown id changes nothing.
            if (getInt(scene.constData(), at) == r.value3) {
                std::memcpy(scene.data() + at + SceneWindowSources, r.data, SourceListSize);
                break;
            }
        }
        break;
    }
    default:
        break;
    }
    return true;
}

// Adds the new plan to those of all decoders, leaving out the one it replaces so that a resend is
// not counted twice. An empty plan counts as no plan. It must not insert into m_states, because
// apply holds a reference into that hash while calling it.
bool SimDecoderFamily::planFits(const QString &key, const QByteArray &screen, const QList<SimWallTask> &plan) const
{
    qint64 plans = plan.isEmpty() ? 0 : 1;
    qint64 entries = SimTaskPlanBounds::entriesOf(plan);
    for (auto d = m_states.cbegin(); d != m_states.cend(); ++d) {
        for (auto p = d->taskPlans.cbegin(); p != d->taskPlans.cend(); ++p) {
            if (d.key() == key && p.key() == screen)
                continue;  // the plan replaced
            ++plans;
            entries += SimTaskPlanBounds::entriesOf(p.value());
        }
    }
    return plans <= SimTaskPlanBounds::kMostPlans && entries <= SimTaskPlanBounds::kMostEntries;
}

// Accepts task entries followed by exactly one closing entry. Three entries must therefore have
// types 2, 2 and 0 and give two tasks; a single entry must have type 0 and gives none. On failure
// the list may already hold earlier tasks, so the caller must discard it.
bool SimDecoderFamily::readTaskPlan(const void *block, int entries, QList<SimWallTask> *tasks)
{
    if (entries < 1 || entries > TaskEntryMax)
        return false;
    for (int e = 0; e < entries; ++e) {
        const qint64 at = qint64(e) * TaskEntrySize;
        const int type = getInt(block, at);
        const int scenes = getInt(block, at + TaskEntryScenes);
        const bool last = e == entries - 1;
        if (type != (last ? ClosingType : TaskType) || scenes < 0 || scenes > TaskEntryMaxScenes)
            return false;
        // The closing entry only marks the end: its type and scene count are checked, but its
        // times and scenes are not read.
        if (last)
            break;
        SimWallTask task;
        task.start = getInt64(block, at + TaskEntryStart);
        task.stop = getInt64(block, at + TaskEntryStop);
        // The stop may equal the week's length of 604800 seconds. Start and stop may also be
        // equal, which makes a task that is never shown. A task cannot wrap from the end of the
        // week into its beginning.
        if (task.start < 0 || task.stop > WeekSeconds || task.start > task.stop)
            return false;
        for (int s = 0; s < scenes; ++s) {
            const qint64 scene = at + TaskEntrySceneAt + qint64(s) * SceneSize;
            // Counts out of range refuse the whole block here, whereas stored scenes are read
            // elsewhere with the count clipped.
            const int windows = getInt(block, scene + 4);
            if (windows < 0 || windows > SceneMaxWindows)
                return false;
            QList<QList<SimWallTaskSource>> shownWindows;
            for (int w = 0; w < windows; ++w) {
                const qint64 list = scene + SceneWindowsOffset + qint64(w) * SceneWindowSize + SceneWindowSources;
                const int n = getInt(block, list);
                if (n < 0 || n > ListMaxSources)
                    return false;
                QList<SimWallTaskSource> sources;
                for (int k = 0; k < n; ++k) {
                    const qint64 src = list + ListSourcesOffset + qint64(k) * ListSourceSize;
                    SimWallTaskSource one;
                    one.address = fieldAt(block, src + ListAddress, 128);
                    one.port = getInt(block, src + ListPort);
                    one.user = fieldAt(block, src + ListUser, 16);
                    one.password = fieldAt(block, src + ListPassword, 16);
                    one.channel = getInt(block, src + ListChannel);
                    one.dwellSeconds = getInt(block, src + ListDwell);
                    sources.append(one);
                }
                shownWindows.append(sources);
            }
            task.scenes.append(shownWindows);
        }
        tasks->append(task);
    }
    return true;
}

QStringList SimDecoderFamily::taskPlanShown(const QString &key, const QByteArray &screen, const SimSite &site,
                                            qint64 weekSecond) const
{
    QStringList out;
    for (const SimWallTask &t : m_states.value(key).taskPlans.value(screen)) {
        // The stop second is outside the task: one from 3600 to 7200 shows at 3600 and no longer
        // at 7200, so adjoining tasks do not overlap.
        if (weekSecond < t.start || weekSecond >= t.stop)
            continue;
        for (int s = 0; s < t.scenes.size(); ++s) {
            for (int w = 0; w < t.scenes.at(s).size(); ++w) {
                const QList<SimWallTaskSource> &sources = t.scenes.at(s).at(w);
                // Scenes are numbered from 0 and windows by position from 1, since a task keeps no
                // window ids.
                const QString prefix = QStringLiteral("%1/%2: ").arg(s).arg(w + 1);
                if (sources.isEmpty()) {
                    out << prefix + QStringLiteral("empty");
                    continue;
                }
                const SimWallTaskSource &first = sources.first();
                out << prefix + shown(site, first.address, first.port, first.user, first.password, first.channel);
            }
        }
        // The first task that covers the time wins; a later overlapping one is not listed.
        break;
    }
    return out;
}

// Opens, moves or closes a window inside the raw scene record. Windows lie packed from the first
// slot and the count at offset 4 must match them, because the other readers stop at that count.
bool SimDecoderFamily::applyFreeWindow(QByteArray &scene, const LogicMessage &r, int *windowId)
{
    if (scene.size() != SceneSize)
        scene = QByteArray(SceneSize, '\0');
    const int n = qBound(0, getInt(scene.constData(), 4), int(SceneMaxWindows));
    if (r.value1 == WindowOpen) {
        if (!r.data || n >= SceneMaxWindows)
            return false;
        // The new id is one above the highest in the scene and at least 1024. With ids 5, 1024 and
        // 1026 present the next is 1027; a gap such as 1025 is not filled.
        int id = FirstFreeWindowId;
        for (int i = 0; i < n; ++i)
            id = qMax(id, getInt(scene.constData(), SceneWindowsOffset + i * SceneWindowSize) + 1);
        // The new window takes the first slot past the current ones. The slot is zeroed before its
        // fields are set, so it starts with an empty source list.
        const int at = SceneWindowsOffset + n * SceneWindowSize;
        std::memset(scene.data() + at, 0, SceneWindowSize);
        putInt(scene.data(), at, id);
        putInt(scene.data(), at + SceneWindowFreeFlag, 1);
        std::memcpy(scene.data() + at + SceneWindowLeft, r.data, WindowRectSize);
        putInt(scene.data(), 4, n + 1);
        *windowId = id;
        return true;
    }
    // Ids below 1024 belong to windows written with the scene; they cannot be moved or closed this
    // way and the request is refused.
    const int at = r.value4 >= FirstFreeWindowId ? sceneWindowAt(scene, r.value4) : -1;
    if (at < 0)
        return false;
    if (r.value1 == WindowMove) {
        if (!r.data)
            return false;
        std::memcpy(scene.data() + at + SceneWindowLeft, r.data, WindowRectSize);
        return true;
    }
    if (r.value1 != WindowClose)
        return false;
    const int end = SceneWindowsOffset + n * SceneWindowSize;
    // data() may detach the scene into a new buffer: take it once, before
    // both ends of the move are read from it.
    char *const windows = scene.data();
    // Closes the gap by shifting the later windows down one slot. With three windows and the
    // second closed, exactly one window of 14912 bytes moves; closing the last moves none. The
    // freed slot is then cleared and the count lowered.
    std::memmove(windows + at, windows + at + SceneWindowSize, size_t(end - at - SceneWindowSize));
    std::memset(windows + end - SceneWindowSize, 0, SceneWindowSize);
    putInt(scene.data(), 4, n - 1);
    return true;
}

QStringList SimDecoderFamily::windowsShown(const QString &key, const SimSite &site, qint64 nowMs) const
{
    QStringList out;
    const DecoderState st = m_states.value(key);
    for (int w = 0; w < st.windows.size(); ++w) {
        // While a window is full screen it is the only one listed from the window records; scene
        // windows below are listed regardless.
        if (st.fullScreen >= 0 && w != st.fullScreen)
            continue;
        const QByteArray &rec = st.windows.at(w);
        const int n = qBound(0, getInt(rec.constData(), 4), int(WindowMaxSources));
        if (n == 0) {
            out << QStringLiteral("empty");
            continue;
        }
        // Elapsed time counts from the last polling request. A window with one source yields that
        // source at any time.
        const int at = WindowSourcesOffset + polledSource(rec, nowMs - st.pollingSinceMs) * WindowSourceSize;
        out << shown(site, textAt(rec, at + SourceAddress, 128), getInt(rec.constData(), at + SourcePort),
                     textAt(rec, at + SourceUser, 16), textAt(rec, at + SourcePassword, 16),
                     getInt(rec.constData(), at + SourceChannel));
    }
    for (auto it = st.scenes.cbegin(); it != st.scenes.cend(); ++it) {
        const QByteArray &scene = it.value();
        // A screen played on before any scene was written has none.
        if (scene.size() != SceneSize)
            continue;
        const int n = qBound(0, getInt(scene.constData(), 4), int(SceneMaxWindows));
        for (int i = 0; i < n; ++i) {
            const int at = SceneWindowsOffset + i * SceneWindowSize;
            const int list = at + SceneWindowSources;
            // Here the number after the slash is the window's id as stored in the scene, not its
            // position.
            const QString prefix = QStringLiteral("%1/%2: ").arg(QString::fromUtf8(it.key())).arg(getInt(scene.constData(), at));
            if (qBound(0, getInt(scene.constData(), list), int(ListMaxSources)) == 0) {
                out << prefix + QStringLiteral("empty");
                continue;
            }
            // Takes the first source of the list; unlike the window records above, dwell times
            // play no part.
            const int src = list + ListSourcesOffset;
            out << prefix + shown(site, textAt(scene, src + ListAddress, 128), getInt(scene.constData(), src + ListPort),
                                  textAt(scene, src + ListUser, 16), textAt(scene, src + ListPassword, 16),
                                  getInt(scene.constData(), src + ListChannel));
        }
    }
    return out;
}

// Result, latency and loss share one entry per decoder and code, so setting one keeps the others.
void SimDecoderFamily::setAnswerResult(const QString &key, int code, int value1)
{
    Override &o = m_overrides[OverrideKey(key, code)];
    o.fixedResult = true;
    o.result = value1;
}

void SimDecoderFamily::setAnswerLatency(const QString &key, int code, int ms)
{
    // A negative value restores the device's own latency.
    m_overrides[OverrideKey(key, code)].latencyMs = ms;
}

void SimDecoderFamily::setAnswerLost(const QString &key, int code, bool lost)
{
    m_overrides[OverrideKey(key, code)].lost = lost;
}

void SimDecoderFamily::clearAnswerOverrides()
{
    m_overrides.clear();
}

int SimDecoderFamily::splitOf(const QString &key) const
{
    // Looks up without inserting, so asking about an unknown decoder does not create a state that
    // would later be saved.
    auto it = m_states.constFind(key);
    return it == m_states.constEnd() ? 0 : it->splitCode;
}

QStringList SimDecoderFamily::sceneScreens(const QString &key) const
{
    QStringList out;
    for (const QByteArray &screen : m_states.value(key).scenes.keys())
        out.append(QString::fromUtf8(screen));
    // Sorted so that the order does not depend on how the scenes are stored.
    out.sort();
    return out;
}

/*
 * Turns a search request into a series of answers over the segments that SimRecordedHistory makes
 * up. The search copies the steering once under the lock and then queues callbacks; a callback
 * that has segments builds its own record block when it runs. Steering and kept blocks are static
 * state shared behind g_lock, so a setter changes later searches and not the answers already
 * queued.
 */
#include "SimRecordSearch.h"

#include "SimContext.h"
#include "SimDeviceFamily.h"
#include "SimRecordedHistory.h"
#include "SimSite.h"

#include <QMutex>
#include <QVector>

#include <cstring>
#include <deque>
#include <memory>

namespace {

struct Steering
{
    int batch = SimRecordSearch::DefaultBatch;
    bool loseEnd = false;
    bool forced = false;
    int forcedValue = 0;
};

QMutex g_lock;
Steering g_steering;
std::deque<std::unique_ptr<unsigned char[]>> g_kept;
std::deque<size_t> g_keptSizes;
size_t g_keptBytes = 0;

// Keeps the block until the kept total passes the bound (lock held).
unsigned char *keep(size_t bytes)
{
    std::unique_ptr<unsigned char[]> block(new unsigned char[bytes]());
    unsigned char *raw = block.get();
    g_kept.push_back(std::move(block));
    g_keptSizes.push_back(bytes);
    g_keptBytes += bytes;
    // The newest block survives even if it alone passes the bound, since its pointer is about to
    // go out in an answer. A full default batch takes 200 * 616 = 123200 bytes, so 544 of them fit
    // before the oldest is freed.
    while (g_keptBytes > size_t(SimRecordSearch::KeptBytes) && g_kept.size() > 1) {
        g_keptBytes -= g_keptSizes.front();
        g_kept.pop_front();
        g_keptSizes.pop_front();
    }
    return raw;
}

void fill(unsigned char *record, const SimRecordedHistory::Segment &s)
{
    // Bytes that are not written here stay zero, because keep() value-initialises the block.
    const qint32 head[3] = {s.kind, 1, 1};
    std::memcpy(record, head, sizeof head);
    std::memcpy(record + 16, &s.begin, sizeof s.begin);
    std::memcpy(record + 24, &s.end, sizeof s.end);
    const qint32 size = SimRecordSearch::RecordSize;
    std::memcpy(record + 96, &size, sizeof size);
}

} // namespace

void SimRecordSearch::search(const LogicMessage &request, SimContext &context)
{
    const int type = request.value1 >> 16;
    const int channel0 = request.value2;
    // Goes through quint32 so that seconds past 2038 don't turn negative when widened.
    const qint64 from = quint32(request.value3);
    const qint64 to = quint32(request.value4);
    const QByteArray deviceId = SimDeviceFamily::fieldText(request.text1, sizeof request.text1);
    const intptr_t requester = request.requester;

    SimSite &site = context.site();
    const QString key = site.sessionDevice(deviceId);
    const SimDeviceSpec *dev = key.isEmpty() || !site.isReachable(key) ? nullptr : site.device(key);
    Steering steer;
    {
        QMutexLocker lock(&g_lock);
        steer = g_steering;
    }
    auto answer = [=](int value1, QVector<SimRecordedHistory::Segment> batch) {
        return [=](SimSite &, SimAnswer &a) {
            LogicMessage &m = a.message;
            m.code = LogicCode::SearchRecordFiles;
            m.requester = requester;
            m.value1 = value1;
            m.value2 = channel0;
            SimDeviceFamily::putText(m.text1, sizeof m.text1, deviceId);
            m.wide2 = batch.size();
            if (batch.isEmpty())
                return;
            QMutexLocker lock(&g_lock);
            unsigned char *block = keep(size_t(batch.size()) * RecordSize);
            for (int i = 0; i < batch.size(); ++i)
                fill(block + size_t(i) * RecordSize, batch[i]);
            m.data = block;
        };
    };
    if (!dev) {
        context.answerAfter(0, answer(-1, {}));
        return;
    }
    // A forced refusal is a single answer: no batches and no end answer follow it.
    if (steer.forced && steer.forcedValue < 0) {
        context.answerAfter(dev->latencyMs, answer(steer.forcedValue, {}));
        return;
    }
    const QVector<SimRecordedHistory::Segment> all =
        SimRecordedHistory::segments(dev->videoIn, channel0, from, to, type);
    const int batch = qMax(1, steer.batch);
    const int value1 = steer.forced ? steer.forcedValue : 0;
    // With 450 segments and a batch of 200 the answers carry 200, 200 and 50, as mid() stops at
    // the end of the list; with no segments the loop queues nothing.
    for (int i = 0; i < all.size(); i += batch)
        context.answerAfter(dev->latencyMs, answer(value1, all.mid(i, batch)));
    if (!steer.loseEnd)
        context.answerAfter(dev->latencyMs, answer(value1, {}));
}

void SimRecordSearch::setBatchSize(int records)
{
    QMutexLocker lock(&g_lock);
    // A batch of 0 would keep the loop in search() from advancing.
    g_steering.batch = qMax(1, records);
}

void SimRecordSearch::setLoseEndAnswer(bool lose)
{
    QMutexLocker lock(&g_lock);
    g_steering.loseEnd = lose;
}

void SimRecordSearch::setForcedResult(bool forced, int value1)
{
    QMutexLocker lock(&g_lock);
    g_steering.forced = forced;
    g_steering.forcedValue = value1;
}

void SimRecordSearch::reset()
{
    QMutexLocker lock(&g_lock);
    g_steering = Steering();
    g_kept.clear();
    g_keptSizes.clear();
    g_keptBytes = 0;
}

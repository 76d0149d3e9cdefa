/*
 * Plays recording downloads by building the whole recording in memory and appending it to a file
 * in slices. A start request empties the file, stores a Download in g_downloads under its path and
 * schedules the first progress step; each step writes one slice, fills a report and schedules the
 * next. A stop request removes the entry, and a step that finds no entry ends the chain. g_lock
 * guards the map and the pace, stall and refusal settings that the test calls change while
 * downloads run.
 */
#include "SimDownloads.h"

#include "SimContext.h"
#include "SimDeviceFamily.h"
#include "SimLiveFamily.h"
#include "SimSite.h"
#include "SimVideoRenderer.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QMutex>

#include <cstring>

namespace {

struct Download
{
    QByteArray deviceId;
    int channel0 = 0;
    qint64 begin = 0;
    qint64 end = 0;
    QString path;          // with the extension
    QByteArray bytes;      // the whole recording
    int written = 0;       // bytes in the file so far
    int percent = 0;
    // Tells a running download from an earlier one to the same path, whose pending step must not
    // touch the new entry.
    quint64 generation = 0;
    unsigned char block[616] = {};
};

QMutex g_lock;
QHash<QString, Download> g_downloads;   // by path
quint64 g_generation = 0;
int g_stepMs = SimDownloads::DefaultStepMs;
int g_stepPercent = SimDownloads::DefaultStepPercent;
int g_startResult = 0;
// Negative means no stall.
int g_stallAt = -1;
bool g_silent = false;

const char *const kNameTime = "yyyyMMddhhmmss";

QByteArray idOf(const LogicMessage &m)
{
    return SimDeviceFamily::fieldText(m.text1, sizeof m.text1);
}

bool loggedIn(SimSite &site, const QByteArray &deviceId, int channel0)
{
    const QString key = site.sessionDevice(deviceId);
    if (key.isEmpty() || !site.isReachable(key))
        return false;
    const SimDeviceSpec *dev = site.device(key);
    // Channels count from 0: a device with videoIn 4 accepts 0 to 3.
    return dev && channel0 >= 0 && channel0 < dev->videoIn;
}

void rangeOf(const LogicMessage &m, qint64 *begin, qint64 *end)
{
    // The range lies in the request's block as two 64-bit values, seconds since the epoch. They
    // are copied out because text3 is a plain byte field.
    std::memcpy(begin, m.text3 + 16, sizeof *begin);
    std::memcpy(end, m.text3 + 24, sizeof *end);
}

// The answer to 510 or 511 carries the request's block back in text3.
void echo(LogicMessage &m, const LogicMessage &request, int code, int result)
{
    m.code = code;
    m.requester = request.requester;
    m.value1 = result;
    m.value2 = request.value2;
    std::memcpy(m.text1, request.text1, sizeof m.text1);
    std::memcpy(m.text2, request.text2, sizeof m.text2);
    std::memcpy(m.text3, request.text3, qMin(sizeof m.text3, size_t(616)));
}

bool writeUpTo(Download &d, int percent)
{
    // The product is taken in 64 bits, since a large recording times the percent can exceed an
    // int. Shares round down: of 1005 bytes, 10 % is 100 and 20 % is 201, so the second step
    // appends 101. At 100 the full size is used and no remainder is lost.
    const int upTo = percent >= 100 ? d.bytes.size() : int(qint64(d.bytes.size()) * percent / 100);
    if (upTo <= d.written)
        return true;
    QFile f(d.path);
    // When the file cannot be opened, written stays unchanged, so a later step appends these bytes
    // too.
    if (!f.open(QIODevice::Append))
        return false;
    const bool ok = f.write(d.bytes.constData() + d.written, upTo - d.written) == upTo - d.written;
    d.written = upTo;
    return ok;
}

void scheduleProgress(SimContext &context, const QString &path, quint64 generation)
{
    // The context is captured by reference and must outlive the pending step.
    context.answerAfter(g_stepMs, [&context, path, generation](SimSite &site, SimAnswer &a) {
        QMutexLocker lock(&g_lock);
        auto it = g_downloads.find(path);
        // Starting the same range into the same folder again replaces the entry under a higher
        // generation. The older chain then ends here without a report, and only one chain writes
        // the file.
        if (it == g_downloads.end() || it->generation != generation) {
            a.send = false;
            return;
        }
        if (!loggedIn(site, it->deviceId, it->channel0)) {
            // The device went away: the file stays as it is, nobody is told.
            g_downloads.erase(it);
            a.send = false;
            return;
        }
        int next = qMin(100, it->percent + g_stepPercent);
        // With steps of 10 and a stall at 35 the reports run 10, 20, 30, 35. The following step
        // computes 45, is held at 35 and counts as not moved.
        if (g_stallAt >= 0 && next >= g_stallAt)
            next = g_stallAt;
        const bool moved = next > it->percent;
        it->percent = next;
        writeUpTo(*it, next);
        LogicMessage &m = a.message;
        m.code = LogicCode::DownloadProgress;
        m.value1 = next;
        m.value2 = it->channel0;
        m.value3 = int(it->begin);
        m.value4 = int(it->end);
        SimDeviceFamily::putText(m.text1, sizeof m.text1, it->deviceId);
        QString bare = it->path;
        // Cuts ".dav", the ending fileName() gives every path.
        bare.chop(4);
        SimDeviceFamily::putText(m.text2, sizeof m.text2, QFile::encodeName(bare));
        // Silence holds back only the report; the file still grows and the entry is still removed
        // at 100.
        a.send = moved && !g_silent;
        if (next >= 100) {
            g_downloads.erase(it);
            return;
        }
        if (context.answersAtOnce() || (!moved && g_stallAt >= 0))
            return;   // a stalled download waits for its stop
        // g_lock is not recursive, so it is released before control goes back into the context.
        lock.unlock();
        scheduleProgress(context, path, generation);
    });
}

} // namespace

QString SimDownloads::fileName(const QByteArray &deviceId, int channel0, qint64 begin, qint64 end)
{
    return QStringLiteral("%1_%2_%3_%4.dav")
        .arg(QString::fromLatin1(deviceId))
        .arg(channel0)
        .arg(QDateTime::fromSecsSinceEpoch(begin).toString(QLatin1String(kNameTime)),
             QDateTime::fromSecsSinceEpoch(end).toString(QLatin1String(kNameTime)));
}

QByteArray SimDownloads::recordingBytes(const QByteArray &deviceId, int channel0, qint64 begin, qint64 end)
{
    // Header, a picture at most every minute of the range, end line, trailer.
    QByteArray out = QStringLiteral("SIMREC1 device=%1 channel=%2 stream=0 start=%3\n")
                         .arg(QString::fromLatin1(deviceId)).arg(channel0 + 1).arg(begin * 1000)
                         .toUtf8();
    const qint64 seconds = qMax<qint64>(0, end - begin);
    // The + 1 keeps the count within MaxFrames. For 3659 seconds, 3659 / 60 + 1 gives 61 and 60
    // pictures; steps of 60 would give 61 pictures. A range of 300 seconds uses the minimum of 60
    // and gets 5.
    const qint64 every = qMax<qint64>(60, seconds / MaxFrames + 1);
    SimVideoRenderer::Stream s;
    s.deviceId = deviceId.toInt();
    s.channel = channel0 + 1;
    s.label = QStringLiteral("Cam %1 / Download").arg(channel0 + 1);
    for (qint64 t = 0; t < seconds; t += every) {
        const qint64 when = (begin + t) * 1000;
        const QImage frame = SimVideoRenderer::frameImage(
            s, when, QSize(SimLiveFamily::RecordWidth / 2, SimLiveFamily::RecordHeight / 2));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        frame.save(&buffer, "JPG", 60);
        // The picture's length goes into the line before it, because JPEG data may itself contain
        // line breaks.
        out += QStringLiteral("frame %1 %2x%3 %4\n").arg(when).arg(frame.width()).arg(frame.height())
                   .arg(jpeg.size()).toLatin1();
        out += jpeg;
        out += '\n';
    }
    out += QStringLiteral("end=%1 frames=%2\n").arg(end * 1000).arg(seconds).toUtf8();
    QByteArray trailer = QByteArray("SIMREC:") + QByteArray::number(int(SimLiveFamily::RecordingKind));
    // Zero bytes fill the trailer up to TrailerSize, so it can be found by counting back from the
    // end of the recording.
    trailer.append(QByteArray(SimLiveFamily::TrailerSize - trailer.size(), '\0'));
    return out + trailer;
}

void SimDownloads::handle(const LogicMessage &request, SimContext &context)
{
    const QByteArray deviceId = idOf(request);
    const int channel0 = request.value2;
    qint64 begin = 0, end = 0;
    rangeOf(request, &begin, &end);
    const QString folder = QFile::decodeName(SimDeviceFamily::fieldText(request.text2, sizeof request.text2));
    const QString path = QDir(folder).filePath(fileName(deviceId, channel0, begin, end));

    if (request.code == LogicCode::StopDownload) {
        bool ran = false;
        {
            // Closing the file is the stop: nothing is written after it.
            QMutexLocker lock(&g_lock);
            // Matches device, channel and range but not the folder, so one stop ends the same
            // range in several folders. A step still pending finds no entry later.
            for (auto it = g_downloads.begin(); it != g_downloads.end();) {
                if (it->deviceId == deviceId && it->channel0 == channel0 && it->begin == begin && it->end == end) {
                    ran = true;
                    it = g_downloads.erase(it);
                } else {
                    ++it;
                }
            }
        }
        context.answerAfter(0, [request, ran](SimSite &, SimAnswer &a) {
            echo(a.message, request, LogicCode::StopDownload, ran ? 0 : -1);
        });
        return;
    }

    int result = -1;
    quint64 generation = 0;
    // A negative test setting refuses before the login, range and folder are looked at, and no
    // file is touched.
    if (g_startResult < 0) {
        result = g_startResult;
    } else if (loggedIn(context.site(), deviceId, channel0) && begin > 0 && end > begin
               && SimLiveFamily::usableFolder(folder)) {
        Download d;
        d.deviceId = deviceId;
        d.channel0 = channel0;
        d.begin = begin;
        d.end = end;
        d.path = path;
        d.bytes = recordingBytes(deviceId, channel0, begin, end);
        QFile f(path);
        // Creates the file empty, or empties an old one, because the progress steps only append.
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            f.close();
            QMutexLocker lock(&g_lock);
            d.generation = generation = ++g_generation;
            g_downloads.insert(path, d);
            result = 0;
        }
    }
    context.answerAfter(0, [request, result](SimSite &, SimAnswer &a) {
        echo(a.message, request, LogicCode::StartDownload, result);
    });
    // The first step is due at least 1 ms later, since setPace() allows no shorter one, so the
    // start's answer is due before any report.
    if (result == 0)
        scheduleProgress(context, path, generation);
}

void SimDownloads::setPace(int stepMs, int stepPercent)
{
    QMutexLocker lock(&g_lock);
    g_stepMs = qMax(1, stepMs);
    // At least 1 percent per step, so a download without a stall always reaches 100.
    g_stepPercent = qBound(1, stepPercent, 100);
}

void SimDownloads::setStartResult(int value1)
{
    QMutexLocker lock(&g_lock);
    g_startResult = value1;
}

void SimDownloads::setStallAt(int percent)
{
    QMutexLocker lock(&g_lock);
    // Lifting a stall does not revive a download that already made a step without moving, because
    // no further step was scheduled for it.
    g_stallAt = percent;
}

void SimDownloads::setSilent(bool silent)
{
    QMutexLocker lock(&g_lock);
    g_silent = silent;
}

int SimDownloads::runningCount()
{
    QMutexLocker lock(&g_lock);
    return g_downloads.size();
}

void SimDownloads::reset()
{
    // Running downloads keep their entries and go on with the default settings.
    QMutexLocker lock(&g_lock);
    g_stepMs = DefaultStepMs;
    g_stepPercent = DefaultStepPercent;
    g_startResult = 0;
    g_stallAt = -1;
    g_silent = false;
}

void SimDownloads::shutdown()
{
    // Called before the lock is taken, because reset() takes the same lock itself.
    reset();
    QMutexLocker lock(&g_lock);
    g_downloads.clear();
}

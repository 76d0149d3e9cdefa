/*
 * Answers face searches and history queries in two steps: the request is decoded and the persons
 * or comparisons are selected at once, then a closure queued with answerAfter() builds the reply
 * after m_delayMs. The two replies differ in who ends the life of their memory. Search items sit
 * in m_answers and are pushed out by newer answers, while history arrays stay in m_lent until
 * handBack() or the destructor frees them. The closures use this object's members, so it must
 * outlive the queued answers. download() works at once and queues nothing.
 */
#include "SimFaceSearch.h"

#include "LogicMdlCodes.h"
#include "SimContext.h"
#include "SimDeviceFamily.h"
#include "SimFaceCapture.h"
#include "SimFaceFamily.h"
#include "SimFacePictureMatch.h"
#include "SimFaceReports.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>

namespace {

// Offsets of the 6,512-byte comparison record.
const int kDevice = 0, kChannel = 64, kKind = 68, kTime = 80, kTargetCount = 380, kTargets = 384, kCapture = 5784;
// The record adds up as 80 + 300 = 380 for the count, 384 + 5 * 1,080 = 5,784 for the capture
// path, and 5,784 + 728 = 6,512. MaxTargets therefore cannot grow without moving kCapture and
// RecordSize.
const int kDeviceSize = 64, kTimeSize = 300, kCaptureSize = 728;

void putInt(unsigned char *at, int v)
{
    std::memcpy(at, &v, sizeof v);
}

void put(unsigned char *at, int size, const QByteArray &text)
{
    SimDeviceFamily::putText(reinterpret_cast<char *>(at), size, text);
}

QString text(const char *field, int size)
{
    return QString::fromUtf8(SimDeviceFamily::fieldText(field, size));
}

bool isPlainId(const QString &id)
{
    // download() makes a file name of the id, so separators and dots are refused. The limit of 63
    // leaves room for a terminator in the 64-byte field.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,63}$"));
    return plain.match(id).hasMatch();
}

} // namespace

SimFaceSearch::~SimFaceSearch()
{
    // The back end stopped: arrays never handed back go with it.
    for (void *block : m_lent)
        delete[] static_cast<unsigned char *>(block);
}

void SimFaceSearch::setLoseAnswer(int code, bool lose)
{
    // The set is looked up when a request arrives, so a change does not touch answers already
    // queued.
    if (lose)
        m_lost.insert(code);
    else
        m_lost.remove(code);
}

QList<SimFacePersonSpec> SimFaceSearch::personsOf(const SimFaceServerSpec &server) const
{
    QList<SimFacePersonSpec> out;
    QSet<QString> seen;
    for (const SimFaceLibrarySpec &library : server.libraries) {
        for (const SimFacePersonSpec &p : library.persons) {
            // A person listed in several libraries of the server counts once, with the data of the
            // first library that has them.
            if (!seen.contains(p.id)) {
                seen.insert(p.id);
                out << p;
            }
        }
    }
    return out;
}

QList<SimFacePersonSpec> SimFaceSearch::allPersons() const
{
    // Duplicates are removed per server only: an id known to two servers appears twice here.
    QList<SimFacePersonSpec> out;
    for (const SimFaceServerSpec &server : m_faces->serverSpecs())
        out << personsOf(server);
    return out;
}

QString SimFaceSearch::personName(const QString &serverKey, const QString &personId) const
{
    for (const SimFaceServerSpec &server : m_faces->serverSpecs()) {
        if (server.key != serverKey)
            continue;
        for (const SimFacePersonSpec &p : personsOf(server)) {
            if (p.id == personId)
                return p.name;
        }
    }
    return QString();
}

void SimFaceSearch::search(const LogicMessage &request, SimContext &context)
{
    const bool byPicture = request.code == LogicCode::ManuIntelCompare;
    const int threshold = request.value1;
    QList<SimFacePersonSpec> persons;
    bool known = true;
    if (byPicture) {
        const SimFaceServerSpec *server = m_faces->serverSpecOfSession(request.value4);
        // Only a search by picture names a server session; an unknown one is answered with value1
        // = -1 below. A text search covers the persons of all servers.
        known = server != nullptr;
        if (server)
            persons = personsOf(*server);
    } else {
        persons = allPersons();
    }
    const QString keyword = text(request.text1, sizeof request.text1);
    const QString folder = m_faces->compareFolder();
    const bool lost = m_lost.contains(request.code);
    LogicMessage asked;
    LogicMessage::copy(asked, request);
    context.answerAfter(m_delayMs, [=](SimSite &, SimAnswer &a) {
        a.message.code = asked.code;
        a.message.requester = asked.requester;
        a.message.value3 = asked.value3;
        SimDeviceFamily::putText(a.message.text1, sizeof a.message.text1, keyword.toUtf8());
        // The closure still runs for a lost answer, but send = false keeps the reply back and no
        // items are built.
        if (lost) {
            a.send = false;
            return;
        }
        if (!known) {
            a.message.value1 = -1;
            return;
        }
        QList<SimFaceHit> hits;
        SimFaceCapture::Feature seen;
        // Without picture bytes the feature stays empty, which gives each person the rate 0 and so
        // an answer without hits.
        if (byPicture && asked.data && asked.value3 > 0)
            seen = SimFacePictureMatch::featureOf(
                QByteArray(static_cast<const char *>(asked.data), asked.value3), persons);
        for (const SimFacePersonSpec &p : persons) {
            SimFaceHit h;
            h.personId = p.id;
            h.name = p.name;
            h.address = p.address;
            // A picture is rated by similarity, a text by 100 or 0: part of the name or the whole
            // id must match. An empty keyword is contained in every name and so finds everybody.
            if (byPicture)
                h.rate = seen.isEmpty() ? 0 : SimFaceCapture::similarity(seen, SimFaceCapture::featureOf(p.id));
            else
                h.rate = p.name.contains(keyword) || p.id == keyword ? 100 : 0;
            // The second test keeps persons who do not match out of the answer even when the
            // client asks for a threshold of 0 or less.
            if (h.rate >= threshold && h.rate > 0) {
                h.picturePath = SimFaceReports::libraryPicture(folder, p);
                hits << h;
            }
        }
        std::stable_sort(hits.begin(), hits.end(), [](const SimFaceHit &x, const SimFaceHit &y) { return x.rate > y.rate; });
        while (hits.size() > MaxAnswerItems)
            hits.removeLast();
        a.message.value2 = hits.size();
        if (!hits.isEmpty()) {
            QByteArray items(hits.size() * SimFaceReports::HitSize, '\0');
            auto *at = reinterpret_cast<unsigned char *>(items.data());
            for (int i = 0; i < hits.size(); ++i)
                SimFaceReports::putHit(at + size_t(i) * SimFaceReports::HitSize, hits[i]);
            // The client copies the items after the callback: the back end
            // keeps its recent answers.
            m_answers.append(items);
            while (m_answers.size() > KeptAnswers)
                m_answers.removeFirst();
            // The local items still shares its buffer with the stored array, so data() detaches
            // and the pointer belongs to the copy in m_answers. It stays valid until KeptAnswers
            // newer answers with hits have pushed that copy out.
            a.message.data = m_answers.last().data();
        }
    });
}

void SimFaceSearch::handle(const LogicMessage &request, int, SimContext &context)
{
    if (request.code == LogicCode::QueryIntelCompare)
        history(request, context);
    else if (request.code == LogicCode::QueryIntelCompareDetail)
        handBack(request);
}

void SimFaceSearch::history(const LogicMessage &request, SimContext &context)
{
    // The kind sits in the upper 16 bits of value1: 153 << 16 is 10,027,008, which shifts back to
    // 153.
    const int kind = request.value1 >> 16;
    const int page = request.value2 & 0xffff;
    // Seconds since 1970, both ends included. Reading them as unsigned keeps times after January
    // 2038 from turning negative.
    const qint64 from = quint32(request.value3), to = quint32(request.value4);
    const QString keyword = text(request.text2, sizeof request.text2);
    const SimFaceServerSpec *server = m_faces->serverSpecOfSession(int(request.wide2));
    QList<SimFaceComparison> matches;
    if (server && kind == HistoryKind) {
        for (const SimFaceComparison &c : m_faces->comparisons()) {
            if (c.serverKey != server->key)
                continue;
            const qint64 at = QDateTime::fromString(c.time, QStringLiteral("yyyy-MM-dd hh:mm:ss")).toSecsSinceEpoch();
            if (at < from || at > to)
                continue;
            // Hits left to the client have an empty name, so the keyword is also tried on the name
            // the server's libraries give for the person's id. An empty keyword accepts even a
            // comparison without hits.
            bool named = keyword.isEmpty();
            for (const SimFaceHit &h : c.hits)
                named = named || personName(c.serverKey, h.personId).contains(keyword) || h.name.contains(keyword);
            if (named)
                matches << c;
        }
    }
    // Page 0 counts as page 1; page 3 starts at index 20. A page past the end gives an empty list
    // from mid().
    const int first = (qMax(1, page) - 1) * PageRecords;
    const QList<SimFaceComparison> onPage = matches.mid(first, PageRecords);
    const int total = matches.size();
    const bool lost = m_lost.contains(request.code);
    const intptr_t requester = request.requester;
    context.answerAfter(m_delayMs, [=](SimSite &, SimAnswer &a) {
        a.message.code = LogicCode::QueryIntelCompare;
        a.message.requester = requester;
        a.message.value1 = kind;
        a.message.wide2 = total;
        if (lost) {
            a.send = false;
            return;
        }
        // An empty page still reports the total in wide2, but no array is lent, so there is
        // nothing to hand back.
        if (onPage.isEmpty())
            return;
        a.message.wide1 = onPage.first().clientDeviceId.toLongLong();
        // Room for ten records is allocated even on a short page; the unused ones at the end stay
        // zero.
        auto *records = new unsigned char[size_t(PageRecords) * RecordSize]();
        for (int i = 0; i < onPage.size(); ++i) {
            const SimFaceComparison &c = onPage[i];
            unsigned char *r = records + size_t(i) * RecordSize;
            put(r + kDevice, kDeviceSize, c.clientDeviceId);
            putInt(r + kChannel, c.channel - 1);
            putInt(r + kKind, HistoryKind);
            put(r + kTime, kTimeSize, c.time.toUtf8());
            const int targets = qMin(int(MaxTargets), c.hits.size());
            putInt(r + kTargetCount, targets);
            for (int t = 0; t < targets; ++t)
                SimFaceReports::putHit(r + kTargets + t * SimFaceReports::HitSize, c.hits[t]);
            put(r + kCapture, kCaptureSize, c.capturePath.toUtf8());
        }
        // The client reads it and hands it back through 808.
        a.message.data = records;
        // From here the array is freed only by handBack() or the destructor. A lost answer returns
        // before the allocation and never gets this far.
        m_lent.insert(records);
    });
}

void SimFaceSearch::handBack(const LogicMessage &request)
{
    // The pointer is only looked up, not read. Removing it before the delete makes a second return
    // of the same array count as foreign instead of freeing it twice.
    if (request.data && m_lent.remove(request.data)) {
        delete[] static_cast<unsigned char *>(request.data);
        ++m_returned;
    } else {
        ++m_foreign;
    }
}

int SimFaceSearch::download(const char *targetId, void *record) const
{
    // A null target id becomes an empty one, which isPlainId() refuses.
    const QString id = targetId ? text(targetId, 64) : QString();
    if (!record || !isPlainId(id))
        return -1;
    for (const SimFacePersonSpec &p : allPersons()) {
        if (p.id != id)
            continue;
        const QString compare = m_faces->compareFolder();
        // For a comparison folder "D:/store/compare" the root is its parent "D:/store".
        const QString root = compare.isEmpty() ? QDir::temp().filePath(QStringLiteral("sim-face-targets"))
                                               : QFileInfo(compare).absolutePath();
        QDir().mkpath(root);
        const QString path = QDir(root).filePath(id + QStringLiteral(".jpg"));
        // The picture is saved before the record is touched, so a failed save leaves the caller's
        // record unchanged.
        if (!SimFacePictureMatch::personPicture(id).save(path, "JPG"))
            return -1;
        SimFaceHit h;
        h.personId = p.id;
        h.name = p.name;
        h.address = p.address;
        h.picturePath = path;
        std::memset(record, 0, SimFaceReports::HitSize);
        SimFaceReports::putHit(static_cast<unsigned char *>(record), h);
        return 0;
    }
    return -1;
}

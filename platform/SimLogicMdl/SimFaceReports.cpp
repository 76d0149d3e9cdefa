/*
 * Turns each channel's running report number into a simulated capture or comparison. round() takes
 * the number from m_numbers; an even one queues a capture report and an odd one builds a
 * SimFaceComparison through hitsFor(), fills in library pictures and queues one message per login
 * of the camera. Person and spread derive from number / 2, so a capture and the comparison after
 * it belong together. fillComparison() and putHit() lay the result out as bytes, and keep() stores
 * it for the history.
 */
#include "SimFaceReports.h"

#include "LogicMdlCodes.h"
#include "SimContext.h"
#include "SimDeviceFamily.h"
#include "SimFaceCapture.h"
#include "SimSite.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>

namespace {

// Offsets of the 1,080-byte hit.
const int kHitId = 0, kHitRate = 64, kHitName = 68, kHitLicence = 216, kHitAddress = 248, kHitPath = 568;
// Each field ends where the next begins: 68 + 148 = 216, 216 + 32 = 248, 248 + 320 = 568, and 568
// + 512 gives the full 1,080 bytes. Changing one size means moving the offsets after it.
const int kIdSize = 64, kNameSize = 148, kLicenceSize = 32, kAddressSize = 320, kPathSize = 512;

// A file name made of the text: anything but letters, digits, '-' and '_' becomes '_'.
QString fileNameOf(const QString &text)
{
    QString name = text;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    return name;
}

// How far the seen face strays from the person's own: it varies with the
// report, so the similarities cover every band.
float spreadOf(int number)
{
    // Reports 0 and 1 give 0.15, 2 and 3 give 0.35, and so on up to 0.95 for 8 and 9; report 10
    // starts again at 0.15.
    return 0.15f + 0.2f * float((number / 2) % 5);
}

void put(unsigned char *at, int size, const QString &value)
{
    SimDeviceFamily::putText(reinterpret_cast<char *>(at), size, value.toUtf8());
}

} // namespace

QList<SimFaceHit> SimFaceReports::hitsFor(const QList<SimFacePersonSpec> &persons, const QString &seen, int number)
{
    const SimFaceCapture::Feature face = SimFaceCapture::seenFeature(seen, quint32(number), spreadOf(number));
    QList<SimFaceHit> hits;
    for (const SimFacePersonSpec &p : persons) {
        SimFaceHit h;
        h.personId = p.id;
        h.rate = SimFaceCapture::similarity(face, SimFaceCapture::featureOf(p.id));
        h.name = p.name;
        h.address = p.address;
        // The person actually seen is taken even when a wide spread pushes the rate below
        // HitThreshold; the cut to MaxHits below still applies to them.
        if (h.rate >= HitThreshold || p.id == seen)
            hits << h;
    }
    // Stable, so persons with equal rates keep their library order and the same report number
    // gives the same list.
    std::stable_sort(hits.begin(), hits.end(), [](const SimFaceHit &a, const SimFaceHit &b) { return a.rate > b.rate; });
    while (hits.size() > MaxHits)
        hits.removeLast();
    return hits;
}

void SimFaceReports::putHit(unsigned char *e, const SimFaceHit &h)
{
    put(e + kHitId, kIdSize, h.personId);
    std::memcpy(e + kHitRate, &h.rate, sizeof h.rate);
    put(e + kHitName, kNameSize, h.name);
    // SimFaceHit carries no licence, so this field is written as empty text.
    put(e + kHitLicence, kLicenceSize, QString());
    put(e + kHitAddress, kAddressSize, h.address);
    put(e + kHitPath, kPathSize, h.picturePath);
}

void SimFaceReports::fillComparison(LogicMessage &m, const SimFaceComparison &c, int channel0)
{
    m.code = LogicCode::ItemAlarm;
    m.value1 = AlarmType::FaceCompare;
    m.value2 = c.hits.size();
    m.value3 = channel0;
    if (!c.hits.isEmpty()) {
        // The block is zeroed by the trailing (), and each call allocates its own, so no two
        // logins share one. Without hits value2 is 0 and items1080 is left as it was.
        auto *items = new unsigned char[size_t(c.hits.size()) * HitSize]();
        for (int i = 0; i < c.hits.size(); ++i)
            putHit(items + size_t(i) * HitSize, c.hits[i]);
        m.items1080 = items;
    }
    SimDeviceFamily::putText(m.text1, sizeof m.text1, c.clientDeviceId);
    SimDeviceFamily::putText(m.text2, sizeof m.text2, c.time.toUtf8());
    SimDeviceFamily::putText(m.text3, sizeof m.text3, c.capturePath.toUtf8());
}

QString SimFaceReports::libraryPicture(const QString &compareFolder, const SimFacePersonSpec &person)
{
    if (compareFolder.isEmpty())
        return QString();
    const QString folder = QDir(compareFolder).filePath(QStringLiteral("library"));
    const QString name = fileNameOf(person.id);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".jpg"));
    // The picture depends on the person's id alone, so a file already there is reused and not
    // drawn again.
    if (QFileInfo::exists(path))
        return path;
    return SimFaceCapture::writePicture(folder, name, SimFaceCapture::featureOf(person.id));
}

void SimFaceReports::round(const QList<Channel> &channels, SimSite &site, SimContext &context)
{
    const QDateTime now = context.wallTime();
    for (const Channel &c : channels) {
        const SimDeviceSpec *camera = site.findByAddress(c.binding.address, c.binding.port);
        if (!camera || c.persons.isEmpty())
            continue;
        const QList<QByteArray> ids = site.sessionsOf(camera->key);
        const QString counterKey = c.serverKey + QLatin1Char('/') + c.binding.code;
        const int number = m_numbers.value(counterKey);
        // The number advances even when the camera has no login, but not for a channel skipped
        // above.
        m_numbers[counterKey] = number + 1;
        // With three persons, reports 0 and 1 show the first, 2 and 3 the second, 4 and 5 the
        // third, and 6 the first again.
        const SimFacePersonSpec &seen = c.persons.at((number / 2) % c.persons.size());
        const QString pictureName = QStringLiteral("%1_%2_%3").arg(fileNameOf(c.serverKey), fileNameOf(c.binding.code)).arg(number);
        const QString capturePath = m_folder.isEmpty()
                                        ? QString()
                                        : SimFaceCapture::writePicture(QDir(m_folder).filePath(QStringLiteral("capture")), pictureName,
                                                                       SimFaceCapture::seenFeature(seen.id, quint32(number), spreadOf(number)));
        const int channel0 = c.binding.channel - 1;
        if (number % 2 == 0) {
            for (const QByteArray &id : ids) {
                context.answerAfter(0, [=](SimSite &, SimAnswer &a) {
                    SimFaceCapture::fillCaptureReport(a.message, id, channel0, now, capturePath);
                    a.lentBlocks = true;
                });
            }
            continue;
        }
        SimFaceComparison comparison;
        comparison.serverKey = c.serverKey;
        comparison.code = c.binding.code;
        comparison.channel = c.binding.channel;
        comparison.time = QString::fromUtf8(SimFaceCapture::timeText(now));
        comparison.capturePath = capturePath;
        comparison.hits = hitsFor(c.persons, seen.id, number);
        // Left to the client only what this channel's reports told it before:
        // a person first seen on a third comparison (with three persons, the
        // same one every time) is still named.
        const bool leftToClient = (number / 2) % 3 == 2;
        // Comparisons have odd numbers: 1 and 3 carry names in full, 5 (5 / 2 = 2) leaves known
        // persons to the client, and 7 (3 % 3 = 0) is full again.
        QSet<QString> &named = m_named[counterKey];
        for (SimFaceHit &h : comparison.hits) {
            if (leftToClient && named.contains(h.personId)) {
                h.name.clear();
                h.address.clear();
                continue;
            }
            named.insert(h.personId);
            for (const SimFacePersonSpec &p : c.persons) {
                if (p.id == h.personId)
                    h.picturePath = libraryPicture(m_folder, p);
            }
        }
        // The closure copies the comparison, so each queued message keeps the id set for it here.
        // The kept one holds the last login's id, or an empty id when nobody is logged in.
        for (const QByteArray &id : ids) {
            comparison.clientDeviceId = id;
            context.answerAfter(0, [=](SimSite &, SimAnswer &a) {
                fillComparison(a.message, comparison, channel0);
                a.lentBlocks = true;
            });
        }
        keep(comparison);
    }
}

void SimFaceReports::keep(const SimFaceComparison &comparison)
{
    if (m_history.size() >= MaxKept)
        m_history.removeFirst();
    m_history << comparison;
}

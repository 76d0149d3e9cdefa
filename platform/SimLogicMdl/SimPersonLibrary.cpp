/*
 * Extracts face features from pictures and keeps one feature per person id, in memory and, once a
 * file is named, on disk. A person request stores its feature first and then queues the answer,
 * which carries the result set beforehand. Reading fills a local map that replaces the library
 * only when the whole file was accepted, and each stored person writes the whole map out again.
 */
#include "SimPersonLibrary.h"

#include "SimContext.h"
#include "SimFacePictures.h"
#include "SimKeptFile.h"

#include <QImage>

#include <cstring>

namespace {

const quint32 kMagic = 0x53464c31;  // "SFL1"
// Bounds of a file read back: far above any site, far below a memory exhaustion.
const qint32 kMaxPersons = 1000000;
const qint32 kMaxWords = 65536;

} // namespace

int SimPersonLibrary::extract(const QString &picturePath, float *feature) const
{
    // A feature length of 0 or less ends here, before the picture is opened.
    if (!feature || m_words <= 0)
        return 0;
    const QVector<float> words = SimFacePictures::feature(QImage(picturePath), m_words);
    if (words.isEmpty())
        return 0;
    std::memcpy(feature, words.constData(), size_t(words.size()) * sizeof(float));
    return 1;
}

void SimPersonLibrary::add(const LogicMessage &request, SimContext &context)
{
    const int personId = request.value1;
    // The client's copy stays valid until the answer hands it back.
    if (request.data && m_words > 0 && m_addResult == 0) {
        // Exactly m_words floats are read from the client's block, so it must be at least that
        // long: 2048 bytes for the default 512. A repeated person id replaces the earlier feature.
        QVector<float> words(m_words);
        std::memcpy(words.data(), request.data, size_t(m_words) * sizeof(float));
        m_features.insert(personId, words);
        // A failed write only warns: the person stays in memory and the answer does not change.
        if (!save())
            qWarning("SimLogicMdl: the face library could not be written to %s", qPrintable(m_file));
    }
    // The builder runs later, so it captures values and never refers to the request or to this
    // object.
    const int result = m_addResult;
    void *copy = request.data;
    const intptr_t requester = request.requester;
    context.answerAfter(50, [=](SimSite &, SimAnswer &a) {
        a.message.code = LogicCode::AddPersonToLibrary;
        a.message.requester = requester;
        a.message.value1 = result;
        a.message.value2 = personId;
        a.message.data = copy;
    });
}

bool SimPersonLibrary::keepIn(const QString &file, QString *error)
{
    // A file that cannot be read is left as it is, never overwritten.
    m_file.clear();
    // Emptied before the file is opened, so that each failing return leaves an empty library
    // without a file.
    m_features.clear();
    SimKeptFile kept(file, kMagic, QStringLiteral("the face library"));
    qint32 count = 0;
    if (!kept.openToRead(kMaxPersons, &count, error))
        return false;
    QDataStream &in = kept.stream();
    // Must match save(): at QDataStream's default precision a float takes eight bytes, and the two
    // sides would lose step.
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    QMap<int, QVector<float>> read;
    bool ok = true;
    for (qint32 i = 0; ok && i < count; ++i) {
        qint32 id = 0, words = -1;
        in >> id >> words;
        // The length is checked before the vector is allocated, so a damaged file cannot ask for a
        // huge block.
        ok = in.status() == QDataStream::Ok && words >= 0 && words <= kMaxWords;
        QVector<float> feature(ok ? words : 0);
        for (qint32 w = 0; ok && w < words; ++w)
            in >> feature[w];
        ok = ok && in.status() == QDataStream::Ok;
        if (ok)
            read.insert(id, feature);
    }
    if (!kept.endRead(ok, error))
        return false;
    m_features = read;
    m_file = file;
    return true;
}

bool SimPersonLibrary::save() const
{
    // Without a file there is nothing to write, which counts as success.
    if (m_file.isEmpty())
        return true;
    SimKeptFile kept(m_file, kMagic, QStringLiteral("the face library"));
    if (!kept.openToWrite(qint32(m_features.size())))
        return false;
    QDataStream &out = kept.stream();
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    for (auto it = m_features.cbegin(); it != m_features.cend(); ++it) {
        out << qint32(it.key()) << qint32(it.value().size());
        for (float w : it.value())
            out << w;
    }
    return kept.commit();
}

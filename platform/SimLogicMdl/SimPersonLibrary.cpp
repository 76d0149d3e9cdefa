#include "SimPersonLibrary.h"

#include "SimContext.h"
#include "SimFacePictures.h"

#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QSaveFile>

#include <cstring>

namespace {

const quint32 kMagic = 0x53464c31;  // "SFL1"
// Bounds of a file read back: far above any site, far below a memory exhaustion.
const qint32 kMaxPersons = 1000000;
const qint32 kMaxWords = 65536;

} // namespace

int SimPersonLibrary::extract(const QString &picturePath, float *feature) const
{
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
        QVector<float> words(m_words);
        std::memcpy(words.data(), request.data, size_t(m_words) * sizeof(float));
        m_features.insert(personId, words);
        if (!save())
            qWarning("SimLogicMdl: the face library could not be written to %s", qPrintable(m_file));
    }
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
    m_features.clear();
    QFile f(file);
    if (!f.exists()) {
        m_file = file;
        return true;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the face library %1: %2").arg(file, f.errorString());
        return false;
    }
    QDataStream in(&f);
    in.setVersion(QDataStream::Qt_5_0);
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    quint32 magic = 0;
    qint32 count = -1;
    in >> magic >> count;
    QMap<int, QVector<float>> read;
    bool ok = in.status() == QDataStream::Ok && magic == kMagic && count >= 0 && count <= kMaxPersons;
    for (qint32 i = 0; ok && i < count; ++i) {
        qint32 id = 0, words = -1;
        in >> id >> words;
        ok = in.status() == QDataStream::Ok && words >= 0 && words <= kMaxWords;
        QVector<float> feature(ok ? words : 0);
        for (qint32 w = 0; ok && w < words; ++w)
            in >> feature[w];
        ok = ok && in.status() == QDataStream::Ok;
        if (ok)
            read.insert(id, feature);
    }
    if (!ok || !in.atEnd()) {
        *error = QStringLiteral("the face library %1 is not one this back end wrote").arg(file);
        return false;
    }
    m_features = read;
    m_file = file;
    return true;
}

bool SimPersonLibrary::save() const
{
    if (m_file.isEmpty())
        return true;
    QSaveFile f(m_file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&f);
    out.setVersion(QDataStream::Qt_5_0);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << kMagic << qint32(m_features.size());
    for (auto it = m_features.cbegin(); it != m_features.cend(); ++it) {
        out << qint32(it.key()) << qint32(it.value().size());
        for (float w : it.value())
            out << w;
    }
    return out.status() == QDataStream::Ok && f.commit();
}

#include "SimPersonLibrary.h"

#include "SimContext.h"
#include "SimFacePictures.h"

#include <QImage>

#include <cstring>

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

/*
 * Scores the request's feature against the persons of the library at once, then leaves building
 * the answer to a delayed callback. The ranking, the claimed count and the test settings are
 * therefore fixed when the request arrives; changes made during the delay do not reach an answer
 * already on its way.
 */
#include "SimVisitorMatcher.h"

#include "SimContext.h"
#include "SimFacePictures.h"
#include "SimPersonLibrary.h"

#include <QVector>

#include <algorithm>
#include <cstring>

namespace {

// Copies the ints in native byte order into a new[] block whose ownership goes out with the
// answer. An empty list gives null rather than a zero-length block.
unsigned char *intBlock(const QVector<int> &values)
{
    if (values.isEmpty())
        return nullptr;
    auto *block = new unsigned char[size_t(values.size()) * sizeof(int)];
    std::memcpy(block, values.constData(), size_t(values.size()) * sizeof(int));
    return block;
}

} // namespace

void SimVisitorMatcher::handle(const LogicMessage &request, SimContext &context)
{
    // The client's feature stays valid until the answer hands it back.
    const int words = m_persons.featureWords();
    QVector<QPair<int, int>> ranked;  // similarity, person id
    if (request.data && words > 0 && !m_settings.empty) {
        QVector<float> seen(words);
        // The request's block must hold at least featureWords() floats, as this many are read from
        // it.
        std::memcpy(seen.data(), request.data, size_t(words) * sizeof(float));
        for (int id : m_persons.personIds()) {
            const QVector<float> known = m_persons.featureOf(id);
            if (known.size() != words)
                continue;
            // Adding 0.5 before the cut to int rounds to the nearest percent: 0.874 gives 87,
            // 0.876 gives 88. Negative similarities clamp to 0, and a person at 0 is left out.
            const int percent = qBound(0, int(SimFacePictures::similarity(seen, known) * 100 + 0.5), 100);
            if (percent > 0)
                ranked.append(qMakePair(percent, id));
        }
        // The stable sort keeps persons of equal percent in library order, which settles who
        // survives the cut to MaxCandidates on a tie.
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const QPair<int, int> &a, const QPair<int, int> &b) { return a.first > b.first; });
        ranked.resize(qMin(ranked.size(), int(MaxCandidates)));
    }
    QVector<int> ids, similarities;
    for (const auto &r : ranked) {
        similarities << r.first;
        ids << r.second;
    }
    // A malformed answer claims at least one candidate; without a match the placeholder id 0 keeps
    // the id array present, so just the similarities are missing.
    const int count = m_settings.malformed ? qMax(1, ids.size()) : ids.size();
    if (m_settings.malformed && ids.isEmpty())
        ids << 0;
    const bool lose = m_settings.lose;
    const bool malformed = m_settings.malformed;
    void *feature = request.data;
    const int device = request.value1;
    const intptr_t requester = request.requester;
    ++m_answered;
    // The callback uses copied locals alone. Naming a member inside it would capture this and read
    // the settings at delivery time.
    context.answerAfter(m_settings.delayMs, [=](SimSite &, SimAnswer &a) {
        a.message.code = LogicCode::AddVisitorPerson;
        a.message.requester = requester;
        a.message.value1 = 0;
        a.message.value2 = count;
        a.message.value3 = device;
        a.message.data = feature;
        a.message.items244 = intBlock(ids);
        a.message.items1080 = malformed ? nullptr : intBlock(similarities);
        a.ownsBlocks = true;  // an answer never delivered frees them, the feature too
        a.send = !lose;
    });
}

#include "VisitorDeskFlow.h"

#include "LateMatchAnswers.h"
#include "LogicBlock.h"
#include "PersonLibraryPort.h"
#include "SqlVisitorDatabase.h"
#include "Utf8Text.h"
#include "VisitorDeskPort.h"
#include "VisitorMatchView.h"

#include <QDateTime>
#include <QImage>

#include <cstring>

namespace {

// The three blocks of a match answer, freed when the answer is done with.
struct AnswerBlocks
{
    explicit AnswerBlocks(const VisitorMatchView &v) : blocks{v.feature(), v.personIds(), v.similarities()} {}
    ~AnswerBlocks()
    {
        for (void *b : blocks)
            LogicBlock::FreeBlock(b);
    }
    AnswerBlocks(const AnswerBlocks &) = delete;
    AnswerBlocks &operator=(const AnswerBlocks &) = delete;
    void *blocks[3];
};

template <size_t N, size_t M>
void copyField(char (&to)[N], const char (&from)[M])
{
    static_assert(N == M, "the visit keeps the person's field whole");
    std::memcpy(to, from, N);
    to[N - 1] = '\0';
}

void stampTime(VisitorDBInfo &v, qint64 whenMs)
{
    Utf8Text::copy(v.visitTime, sizeof v.visitTime,
                   SqlVisitorDatabase::visitTimeText(QDateTime::fromMSecsSinceEpoch(whenMs)));
}

} // namespace

VisitorDeskFlow::VisitorDeskFlow(PersonLibraryPort &features, VisitorDeskPort &desk, SqlVisitorDatabase &store,
                                 Clock clock, PictureLoader *loader)
    : m_features(features),
      m_desk(desk),
      m_store(store),
      m_clock(std::move(clock)),
      m_door(desk),
      m_decodes(loader)
{
    m_store.close();  // open only while an answer is looked up
}

// Features still in flight are the back end's until their answers hand them
// back, to nobody here: they are left to be freed with those answers. A
// decode under way answers nobody: it goes with the flow.
VisitorDeskFlow::~VisitorDeskFlow()
{
    LateMatchAnswers::keep(m_pending);
    for (void *feature : qAsConst(m_abandoned))
        LateMatchAnswers::keep(feature);
}

bool VisitorDeskFlow::matchPending() const
{
    return m_pending && now() - m_sentAt < AnswerWaitMs;
}

bool VisitorDeskFlow::capture(int deviceId, const QString &picturePath, const QString &timeText)
{
    // While an answer is awaited its capture stays the one shown.
    if (matchPending())
        return false;
    // Only a capture that loads whole is matched; decoded within the photo
    // bounds, so a pipe or a picture too large to decode is refused instead
    // of held, and away from the GUI thread.
    return m_decodes.addFile(picturePath, QImage::Format_Invalid, nullptr,
                             [this, deviceId, picturePath, timeText](const QImage &picture) {
                                 return decoded(deviceId, picturePath, timeText, picture);
                             });
}

void VisitorDeskFlow::show(int deviceId, const QString &picturePath, const QString &timeText)
{
    m_shownDevice = deviceId;
    m_shownPerson.reset();
    if (m_pending) {
        m_abandoned.insert(m_pending);
        m_pending = nullptr;
    }
    if (m_captureShown)
        m_captureShown(picturePath, timeText);
}

bool VisitorDeskFlow::decoded(int deviceId, const QString &picturePath, const QString &timeText,
                              const QImage &picture)
{
    if (picture.isNull())
        return false;
    const int words = m_features.featureWords();
    if (words <= 0 || words > PersonDBInfo::FeatureWords)
        return false;
    void *feature = LogicBlock::AllocBlock(size_t(words) * sizeof(float));
    if (!feature)
        return false;
    // A block made at an address frees what was there: a feature given up
    // on there went with an answer the back end never delivered.
    LateMatchAnswers::forget(feature);
    m_abandoned.remove(feature);
    if (m_features.extractFeature(picturePath, picture.width(), picture.height(), 0, static_cast<float *>(feature))
        != 1) {
        LogicBlock::FreeBlock(feature);
        return false;
    }
    // Only a capture sent for matching replaces the one shown with its
    // verdict; the others are only listed.
    show(deviceId, picturePath, timeText);
    m_pending = feature;
    m_sentAt = now();
    m_desk.requestMatch(deviceId, static_cast<float *>(feature));
    return true;
}

int VisitorDeskFlow::bestCandidate(const int *ids, const int *similarities, int count, int *similarity,
                                   const std::function<bool(int personId)> &known)
{
    int best = 0, person = 0;
    for (int i = 0; i < count; ++i) {
        if (similarities[i] > best && known(ids[i])) {
            best = similarities[i];
            person = ids[i];
        }
    }
    *similarity = best;
    return person;
}

QString VisitorDeskFlow::captureTimeText(const QString &alarmTime, qint64 whenMs)
{
    QDateTime taken = QDateTime::fromString(alarmTime.trimmed(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!taken.isValid())
        taken = QDateTime::fromMSecsSinceEpoch(whenMs);
    return taken.toString(QStringLiteral("yyyy:MM:dd")) + QLatin1Char(':') + taken.toString(QStringLiteral("HH:mm:ss"));
}

VisitorDeskFlow::Match VisitorDeskFlow::answer(const NoticeView &notice)
{
    Match m;
    const VisitorMatchView v = notice.as<VisitorMatchView>();
    void *feature = v.feature();
    if (!v.isMatchAnswer() || !feature || (feature != m_pending && !m_abandoned.contains(feature)))
        return m;  // not this desk's: its blocks are not ours to free
    const AnswerBlocks blocks(v);
    if (feature != m_pending) {
        m_abandoned.remove(feature);
        return m;
    }
    m_pending = nullptr;
    const int count = qMin(v.claimedCount(), int(MaxCandidates));
    const auto *ids = static_cast<const int *>(v.personIds());
    const auto *similarities = static_cast<const int *>(v.similarities());
    m.verdict = NoCandidate;
    if (count <= 0 || !ids || !similarities)
        return m;
    m.verdict = NotFound;
    if (!m_store.isOpen())
        m_store.reopen();
    // The face library keeps the faces of deleted persons (deleting sends it
    // nothing): only a candidate the person library still holds can be the
    // visitor.
    std::shared_ptr<PersonDBInfo> person;
    bestCandidate(ids, similarities, count, &m.similarity, [this, &person](int id) {
        auto held = std::make_shared<PersonDBInfo>();
        if (!m_store.getPersonById(*held, id))
            return false;
        person = held;
        return true;
    });
    if (person && m.similarity >= PassSimilarity) {
        m.person = person;
        m_shownPerson = person;
        m.verdict = person->org == BlackListOrg ? BlackListed : Passed;
        m.recorded = recordVisit(*person, m.verdict);
        if (m.verdict == Passed) {
            const int door = m_doorDevice ? m_doorDevice : v.captureDevice();
            if (door > 0) {
                m_door.release(door, now());
                m.doorDevice = door;
            }
        }
    }
    m_store.close();
    return m;
}

VisitorDeskFlow::Visitor VisitorDeskFlow::shownVisitor() const
{
    Visitor v;
    v.device = m_shownDevice;
    v.person = m_shownPerson;
    return v;
}

bool VisitorDeskFlow::manualRelease(const Visitor &visitor)
{
    const int door = m_doorDevice ? m_doorDevice : visitor.device;
    if (door <= 0)
        return false;
    m_door.release(door, now());
    return true;
}

bool VisitorDeskFlow::recordManualPass(const Visitor &visitor, const ManualPass &pass)
{
    if (pass.reason != ManualPass::OutsideVisitor)
        return store(visitOf(visitor, OperatorRecognised,
                             pass.reason == ManualPass::OperatorRecognised ? pass.memo : QString()));
    VisitorDBInfo v;
    Utf8Text::copy(v.name, pass.visitor);
    v.type = pass.credential + 1;
    Utf8Text::copy(v.certificate, pass.number);
    Utf8Text::copy(v.company, pass.company);
    Utf8Text::copy(v.tovistorName, pass.employee);
    Utf8Text::copy(v.visitReason, pass.visitReason);
    v.passReason = OutsideVisitor;
    stampTime(v, now());
    return store(v);
}

bool VisitorDeskFlow::recordRefusal(const Visitor &visitor, const QString &reason)
{
    return store(visitOf(visitor, Refused, reason));
}

VisitorDBInfo VisitorDeskFlow::visitOf(const Visitor &visitor, int passReason, const QString &visitReason) const
{
    VisitorDBInfo v;
    if (visitor.person) {
        v = visitOf(*visitor.person, now());
    } else {
        stampTime(v, now());
    }
    v.passReason = passReason;
    Utf8Text::copy(v.visitReason, visitReason);
    return v;
}

bool VisitorDeskFlow::store(const VisitorDBInfo &visit)
{
    if (!m_store.isOpen())
        m_store.reopen();
    const bool stored = m_store.addVisitor(visit);
    m_store.close();
    return stored;
}

VisitorDBInfo VisitorDeskFlow::visitOf(const PersonDBInfo &person, qint64 whenMs)
{
    VisitorDBInfo v;
    v.personId = person.personId;
    copyField(v.name, person.name);
    v.sex = person.sex;
    v.type = person.type;
    copyField(v.certificate, person.certificate);
    copyField(v.company, person.company);
    copyField(v.picturePath, person.picturePath);
    v.passReason = AutoRecognised;
    stampTime(v, whenMs);
    return v;
}

bool VisitorDeskFlow::recordVisit(const PersonDBInfo &person, Verdict verdict)
{
    VisitorDBInfo visit = visitOf(person, now());
    // The door stays shut for a black-listed person: the log tells the
    // refusal from an admitted guest.
    if (verdict == BlackListed) {
        visit.passReason = Refused;
        Utf8Text::copy(visit.visitReason, QStringLiteral("black list"));
    }
    return m_store.addVisitor(visit);
}

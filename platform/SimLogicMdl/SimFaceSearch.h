// Face searches of the simulated face servers: by picture (906) and by text
// (907) against the persons of the server's libraries, the kept comparisons
// page by page (806) with their record arrays handed back through 808, and
// the library face of one person (downloadFacePicture).
//
// A 906 reads the picture bytes when its answer is built, so the client
// must keep them until the answer; the items of the answer stay the back
// end's (the most recent KeptAnswers answers). An 806 page's array of ten 6,512-byte
// records stays the back end's until an 808 hands it back; what was lent
// and returned is counted. Called with the back end's lock held.
//
// Hook: register it with registerFamily(8, ...) and SimFaceFamily::setFaceSearch.
#pragma once

#include "SimFamily.h"
#include "SimFaceServerSpec.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

class SimFaceFamily;

class SimFaceSearch : public SimFamily
{
public:
    enum {
        RecordSize = 6512,
        PageRecords = 10,
        HistoryKind = 153,
        MaxTargets = 5,
        MaxAnswerItems = 256,
        DefaultDelayMs = 200,
        KeptAnswers = 32   // answers of 906/907 whose items stay readable
    };

    explicit SimFaceSearch(SimFaceFamily *faces) : m_faces(faces) {}
    ~SimFaceSearch() override;

    // 806 and 808.
    void handle(const LogicMessage &request, int flag, SimContext &context) override;
    // 906 and 907.
    void search(const LogicMessage &request, SimContext &context);
    // Fills the 1,080-byte record for the target id; writes its picture as
    // "<id>.jpg" into the storage root. -1 for an unknown or unusable id.
    int download(const char *targetId, void *record) const;

    void setDelay(int ms) { m_delayMs = qMax(0, ms); }
    // Answers of 906, 907 or 806 that never come (the request is still read).
    void setLoseAnswer(int code, bool lose);
    int arraysLent() const { return m_lent.size(); }
    int arraysReturned() const { return m_returned; }
    // 808s whose block was not a lent array (or came back twice).
    int foreignReturns() const { return m_foreign; }

private:
    QList<SimFacePersonSpec> personsOf(const SimFaceServerSpec &server) const;
    QList<SimFacePersonSpec> allPersons() const;
    QString personName(const QString &serverKey, const QString &personId) const;
    void history(const LogicMessage &request, SimContext &context);
    void handBack(const LogicMessage &request);

    SimFaceFamily *m_faces;
    int m_delayMs = DefaultDelayMs;
    QSet<int> m_lost;
    QSet<void *> m_lent;
    QList<QByteArray> m_answers;
    int m_returned = 0;
    int m_foreign = 0;
};

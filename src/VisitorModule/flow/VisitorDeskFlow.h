#ifndef VISITORDESKFLOW_H
#define VISITORDESKFLOW_H

#include "DoorRelease.h"
#include "ManualPass.h"
#include "DecodeQueue.h"
#include "PersonDBInfo.h"

#include <QSet>
#include <QString>

#include <functional>
#include <memory>

class NoticeView;
class PersonLibraryPort;
class PictureLoader;
class QImage;
class SqlVisitorDatabase;
class VisitorDeskPort;

// The visitor desk's decisions, without a window: a face capture becomes a
// match request (one at a time), a match answer becomes a verdict, a visit
// record and a door release; the operator's manual passes and refusals are
// recorded too. An answer is known by the feature its request carried: one
// that does not come within AnswerWaitMs no longer blocks the next capture,
// and when it comes late it is freed and ignored. The blocks of every answer
// to this desk are freed here exactly once; those of answers still awaited
// when the flow goes, by LateMatchAnswers when they come. A capture's picture is decoded
// on the loader's worker threads; captures are taken in the order they came,
// the next only when the one before yielded no feature, and those behind the
// one matched are only listed. Decodes under way when the flow goes are
// dropped.
class VisitorDeskFlow
{
public:
    enum {
        AnswerWaitMs = 10000,
        MaxCandidates = 256,  // the back end's count is never trusted beyond this
        PassSimilarity = 81,  // percent; 80 is not a match
        BlackListOrg = -1
    };
    // Pass reasons of a visit row, as the visit log names them.
    enum PassReason { AutoRecognised = 1, OperatorRecognised = 2, OutsideVisitor = 3, Refused = 4 };
    enum Verdict {
        Ignored,      // not a match answer of this desk, or one that came late
        NoCandidate,  // nobody similar (also an answer missing its arrays)
        NotFound,     // the best candidate is too far or not in the person library
        Passed,
        BlackListed
    };
    struct Match
    {
        Verdict verdict = Ignored;
        std::shared_ptr<PersonDBInfo> person;  // for Passed and BlackListed
        int similarity = 0;
        bool recorded = false;   // the visit row was stored
        int doorDevice = 0;      // the device whose output was switched on; 0 none
    };
    // The visitor on show: the capture's device and the person its answer
    // named (none while it is awaited, or when it named nobody known).
    struct Visitor
    {
        int device = 0;
        std::shared_ptr<const PersonDBInfo> person;
    };
    // Milliseconds since the epoch: the visit time and the waits.
    using Clock = std::function<qint64()>;
    // A capture was sent for matching: it is the one shown from now on, its
    // verdict to come.
    using CaptureShown = std::function<void(const QString &picturePath, const QString &timeText)>;

    // loader: the shared one when none is given.
    VisitorDeskFlow(PersonLibraryPort &features, VisitorDeskPort &desk, SqlVisitorDatabase &store, Clock clock,
                    PictureLoader *loader = nullptr);
    ~VisitorDeskFlow();

    // A face captured by the device, its picture in the file, labelled with
    // the time text: decoded in its turn, and shown (replacing the capture
    // shown and its verdict) only when it loads and yields a feature and its
    // match request goes out. False when it is only listed (an answer is
    // awaited).
    bool capture(int deviceId, const QString &picturePath, const QString &timeText = QString());
    void setCaptureShown(CaptureShown shown) { m_captureShown = std::move(shown); }
    // A capture's picture is being decoded or waits for its turn.
    bool decoding() const { return m_decodes.isBusy(); }
    Match answer(const NoticeView &notice);
    Visitor shownVisitor() const;
    // The operator's decisions act on the visitor they were taken for (the
    // one shown when the decision began), whatever came since; without one,
    // on the visitor shown now.
    // The door device, else the device of the visitor's capture; false
    // (nothing switched) when neither is known.
    bool manualRelease(const Visitor &visitor);
    bool manualRelease() { return manualRelease(shownVisitor()); }
    // The decision as a visit row: the visitor's person (when the answer
    // named one) or the details typed. True when the row was stored.
    bool recordManualPass(const Visitor &visitor, const ManualPass &pass);
    bool recordManualPass(const ManualPass &pass) { return recordManualPass(shownVisitor(), pass); }
    bool recordRefusal(const Visitor &visitor, const QString &reason);
    bool recordRefusal(const QString &reason) { return recordRefusal(shownVisitor(), reason); }

    bool matchPending() const;
    DoorRelease &door() { return m_door; }
    // The device whose output opens the door; 0 (the start) when none is
    // set: a match opens the output of the capture's device then, and a
    // manual release that of the capture shown.
    void setDoorDevice(int deviceId) { m_doorDevice = qMax(0, deviceId); }
    int doorDevice() const { return m_doorDevice; }
    qint64 now() const { return m_clock(); }

    // The candidate of the strictly greatest similarity (above 0) among those
    // that known accepts (asked in the answer's order, only for a candidate
    // above the best so far); ties keep the earlier. 0 with similarity 0
    // when there is none.
    static int bestCandidate(const int *ids, const int *similarities, int count, int *similarity,
                             const std::function<bool(int personId)> &known);
    // The label of a capture, "yyyy:MM:dd:HH:mm:ss": when the back end took
    // the picture (its alarm time), else whenMs. Alarms are handed over in
    // batches (once a second, all at once after the start), so the moment
    // of handling is not the picture's.
    static QString captureTimeText(const QString &alarmTime, qint64 whenMs);
    static VisitorDBInfo visitOf(const PersonDBInfo &person, qint64 whenMs);

private:
    // The capture sent for matching becomes the one shown.
    void show(int deviceId, const QString &picturePath, const QString &timeText);
    // Continues a capture with its decoded picture; true when its match
    // request went out.
    bool decoded(int deviceId, const QString &picturePath, const QString &timeText, const QImage &picture);
    // The visit of a Passed or BlackListed match.
    bool recordVisit(const PersonDBInfo &person, Verdict verdict);
    bool store(const VisitorDBInfo &visit);
    // A row of the visitor's person (or of nobody) with the reason and time.
    VisitorDBInfo visitOf(const Visitor &visitor, int passReason, const QString &visitReason) const;

    PersonLibraryPort &m_features;
    VisitorDeskPort &m_desk;
    SqlVisitorDatabase &m_store;
    Clock m_clock;
    DoorRelease m_door;
    DecodeQueue m_decodes;
    CaptureShown m_captureShown;
    void *m_pending = nullptr;  // the feature of the request in flight
    qint64 m_sentAt = 0;
    QSet<void *> m_abandoned;   // features of requests given up on
    int m_shownDevice = 0;
    int m_doorDevice = 0;
    std::shared_ptr<PersonDBInfo> m_shownPerson;  // named by the answer of the capture shown
};

#endif

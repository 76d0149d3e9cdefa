// The device record search of the playback page without any widget: which
// window searches which channel, the segments each window's search found,
// which day is shown, and when the search is over.
//
// Every search carries a requester value that the back end echoes; answers
// with another value (a replaced or reset search) are ignored. Within one
// search, answers for a device and channel go to the first window of that
// channel whose end answer has not come yet.
#pragma once

#include "RecordAttribute.h"
#include "RecordSearchCond.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QVector>

#include <cstdint>
#include <functional>

class RecordSearchSession
{
public:
    enum { SearchTimeoutMs = 60000, MaxWindows = 64 };

    struct Binding
    {
        int surfaceHandle = 0;
        int windowIndex = 0;
        int deviceId = 0;
        int channel = 0;        // counted from 1
        int subStream = 0;
        bool answered = false;
        // The device went offline after the search: what was found stays
        // and the search runs again when the device returns.
        bool deviceOffline = false;
        // Searched again after the device came back: its answers fill its
        // row of the shown day, the shown day stays.
        bool searchedAgain = false;
        // Given up after a minute without an answer: its device did not
        // answer, which says nothing about its recordings.
        bool givenUp = false;
        QDate searchDate;
        QDateTime beginTime;
        QDateTime endTime;
        QString searchKey;      // "device,channel,window"
    };

    // One request 501 to send.
    struct WindowSearch
    {
        int window = 0;
        int deviceId = 0;
        int channel = 0;
        int type = 0;
        QString begin;          // "yyyy-MM-dd hh:mm:ss"
        QString end;
        QString card;
        int subStream = 0;
    };

    struct AnswerOutcome
    {
        bool taken = false;     // false: not of this search
        int window = 0;         // 0: no unanswered window matched
        bool windowEnded = false;
        bool searchEnded = false;   // the last pending search ended
        // The search's wait ends: with the last end answer of a channel
        // search, with the first of a view's. Once a search.
        bool waitEnded = false;
        int windowSegments = 0;
    };

    // The segments of one day, per bound window, and the windows without any.
    struct DayView
    {
        QDate day;
        QMap<int, QVector<RecordAttribute>> segments;
        QVector<int> emptyWindows;  // answered windows with no segment that day
    };

    // A search given up after a minute without an answer.
    struct GiveUp
    {
        bool expired = false;
        QVector<int> windows;   // the windows still waiting, now given up
        // The search's wait was still up and ends now. A give-up after the
        // wait ended (a view's windows after its first answer, a search made
        // again) comes while the operator goes on: only its windows change.
        bool waitEnded = false;
    };

    using HandleOf = std::function<int(int window)>;

    explicit RecordSearchSession(intptr_t requesterBase = 0x5EA00000);

    // A search of the listed channels, channel n in window n; replaces every
    // earlier search. windowCount is the split after growing it.
    QVector<WindowSearch> startChannels(const RecordSearchCond &cond, int windowCount,
                                        const HandleOf &handleOf, qint64 nowMs);
    // Replaces every earlier search by none (the page resets).
    void restart(qint64 nowMs);
    // A saved view opens: replaces every earlier search by the view's, whose
    // windows come through addViewWindow. Its wait ends with the first
    // window's end answer; every window is watched until its own.
    void startView(qint64 nowMs);
    WindowSearch addViewWindow(const RecordSearchCond &cond, int window, int subStream, int handle,
                               qint64 nowMs);
    // One window's search inside the current one, counted nowhere.
    WindowSearch addWindow(const RecordSearchCond &cond, int window, int subStream, int handle,
                           qint64 nowMs);
    // The window's search could not be sent: it ends as an answer with
    // nothing found would end it.
    AnswerOutcome onSendFailed(int window);

    AnswerOutcome onAnswer(intptr_t requester, int deviceId, int channel,
                           const RecordAttribute *records, int count, qint64 nowMs);
    // With searches pending and no answer for SearchTimeoutMs: ends the
    // search and marks the windows still waiting answered and given up.
    GiveUp expire(qint64 nowMs);

    intptr_t requester() const { return m_requester; }
    int pendingSearches() const { return m_pending; }
    void clearPending()
    {
        m_pending = 0;
        m_waiting = false;
    }
    const RecordSearchCond &condition() const { return m_condition; }
    bool hasBinding(int window) const { return m_bindings.contains(window); }
    Binding binding(int window) const { return m_bindings.value(window); }
    QList<int> boundWindows() const { return m_bindings.keys(); }
    void setSubStream(bool sub);
    // Segments of the window's search; -1 without a binding.
    int segmentCount(int window) const;
    QVector<RecordAttribute> segments(int window) const;
    bool hasSegmentAt(int window, const QDateTime &time) const;
    bool hasSegmentInside(int window, const QDateTime &from, const QDateTime &to) const;

    // Segments touching the day (one running over midnight shows on each
    // day it covers).
    DayView dayView(const QDate &day) const;
    // One window's segments touching the day (what its time-line row shows).
    QVector<RecordAttribute> daySegments(int window, const QDate &day) const;
    // The first day of the searched range with a segment, else the range's
    // first day.
    QDate firstDay() const;
    // The first day of the searched range with a segment, else the range's
    // first day.
    DayView firstDayView() const;
    // The next or previous day inside the searched range; invalid when the
    // range ends there, and before any search, when there is no range.
    QDate nextDay(const QDate &current) const;
    QDate previousDay(const QDate &current) const;

    // Drops the window's segments (window > 0) or every binding and segment.
    void reset(int window);

    // The device of these windows went offline: marks them, keeping their
    // segments; returns the windows not marked before.
    QVector<int> markDeviceOffline(int deviceId);
    // The device is back: the searches of its marked windows, made again
    // over the same range. Their segments go; their end answers count as
    // pending again.
    QVector<WindowSearch> searchAgain(int deviceId, qint64 nowMs);

    static QString searchKey(int deviceId, int channel, int window);
    // Device, channel and window of a key; false for an empty or short key.
    static bool parseKey(const QString &key, int *deviceId, int *channel, int *window);

private:
    // One window's segments in the order they came, and which of them touch
    // each day (so a day is shown without walking the whole month).
    struct Results
    {
        QVector<RecordAttribute> segments;
        QMap<QDate, QVector<int>> byDay;
    };

    // The end of one window's search (its end answer, or a send that failed).
    void endWindow(Binding *match, AnswerOutcome &out);
    void append(Results &results, const RecordAttribute &r, const QDate &lastDay) const;
    // The local day of a time. The last day's bounds are kept, so a run of
    // segments of one day costs one local-time conversion, not one each.
    QDate dayOf(qint64 seconds) const;
    Binding makeBinding(const RecordSearchCond &cond, int window, int deviceId, int channel,
                        int subStream, int handle) const;
    WindowSearch makeSearch(const RecordSearchCond &cond, const Binding &b) const;

    intptr_t m_requesterBase;
    intptr_t m_requester;
    int m_pending = 0;
    bool m_waiting = false;             // the search's wait is up
    bool m_waitEndsAtFirstEnd = false;  // a view's search
    qint64 m_lastAnswerMs = 0;
    RecordSearchCond m_condition;
    bool m_hasPeriod = false;   // a search was made: m_condition holds its range
    QMap<int, Binding> m_bindings;
    mutable QMutex m_resultMutex;
    QMap<QString, Results> m_results;
    mutable QDate m_cachedDay;
    mutable qint64 m_cachedDayFrom = 0;
    mutable qint64 m_cachedDayTo = 0;
};

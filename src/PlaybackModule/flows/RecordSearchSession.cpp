/*
 * Runs a record search per playback window and sorts the answers into segments by window and by
 * day. A search starts with startChannels, or with startView followed by addViewWindow; both go
 * through restart, which changes the requester value and empties the maps. Answers come in through
 * onAnswer and fill m_results under the window's search key; endWindow and expire then settle the
 * pending count and the wait. The day methods read the per-day index that append builds.
 * m_resultMutex guards only m_results, so bindings and counters rely on the caller for their
 * ordering.
 */
#include "RecordSearchSession.h"

#include <QMutexLocker>
#include <QStringList>

namespace {

// Without an AM/PM part, Qt reads hh as the 24-hour clock, so afternoon times stay distinct.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

QDateTime fromEpoch(quint32 seconds)
{
    // Widening from unsigned keeps times past 2038 positive. The result is in local time, which
    // makes every date taken from it a local day.
    return QDateTime::fromSecsSinceEpoch(qint64(seconds));
}

} // namespace

// The first restart moves the requester to base + 1, the next to base + 2, and so on.
RecordSearchSession::RecordSearchSession(intptr_t requesterBase)
    : m_requesterBase(requesterBase), m_requester(requesterBase)
{
}

// The window is part of the key so that two windows showing the same channel keep separate
// results.
QString RecordSearchSession::searchKey(int deviceId, int channel, int window)
{
    return QStringLiteral("%1,%2,%3").arg(deviceId).arg(channel).arg(window);
}

// Reads "3,2,5" as device 3, channel 2, window 5. Null outputs are skipped, and on false none of
// them is written. A part that is not a number comes out as 0 and does not make the call fail.
bool RecordSearchSession::parseKey(const QString &key, int *deviceId, int *channel, int *window)
{
    const QStringList parts = key.split(QLatin1Char(','));
    if (key.isEmpty() || parts.size() < 3)
        return false;
    if (deviceId)
        *deviceId = parts.at(0).toInt();
    if (channel)
        *channel = parts.at(1).toInt();
    if (window)
        *window = parts.mid(2).join(QLatin1Char(',')).toInt();
    return true;
}

void RecordSearchSession::restart(qint64 nowMs)
{
    // A new requester value: answers still on their way for the old search
    // no longer match.
    ++m_requester;
    m_pending = 0;
    m_waiting = false;
    m_waitEndsAtFirstEnd = false;
    m_lastAnswerMs = nowMs;
    // Clears the bindings as well, so an answer can match a window only after a new one is bound.
    reset(0);
}

void RecordSearchSession::startView(qint64 nowMs)
{
    restart(nowMs);
    // Has to follow restart, which sets this flag back to false for channel searches.
    m_waitEndsAtFirstEnd = true;
}

RecordSearchSession::WindowSearch RecordSearchSession::addViewWindow(const RecordSearchCond &cond,
                                                                     int window, int subStream,
                                                                     int handle, qint64 nowMs)
{
    // addWindow leaves the counters alone, so the window is counted here. Without that, expire
    // would not watch it and the view's wait would not start.
    const WindowSearch s = addWindow(cond, window, subStream, handle, nowMs);
    ++m_pending;
    m_waiting = true;
    return s;
}

RecordSearchSession::Binding RecordSearchSession::makeBinding(const RecordSearchCond &cond, int window,
                                                              int deviceId, int channel,
                                                              int subStream, int handle) const
{
    Binding b;
    b.surfaceHandle = handle;
    b.windowIndex = window;
    b.deviceId = deviceId;
    b.channel = channel;
    b.subStream = subStream;
    b.beginTime = fromEpoch(cond.beginTime);
    b.endTime = fromEpoch(cond.endTime);
    b.searchDate = b.beginTime.date();
    b.searchKey = searchKey(deviceId, channel, window);
    return b;
}

// The times are formatted from the binding, while type and card come from the condition.
// searchAgain can therefore rebuild a request from a stored binding and m_condition.
RecordSearchSession::WindowSearch RecordSearchSession::makeSearch(const RecordSearchCond &cond,
                                                                  const Binding &b) const
{
    WindowSearch s;
    s.window = b.windowIndex;
    s.deviceId = b.deviceId;
    s.channel = b.channel;
    s.type = cond.searchType();
    s.begin = b.beginTime.toString(kTimeFormat);
    s.end = b.endTime.toString(kTimeFormat);
    s.card = cond.cardText();
    s.subStream = b.subStream;
    return s;
}

QVector<RecordSearchSession::WindowSearch> RecordSearchSession::startChannels(
    const RecordSearchCond &cond, int windowCount, const HandleOf &handleOf, qint64 nowMs)
{
    restart(nowMs);
    m_condition = cond;
    m_hasPeriod = true;
    // Channels past MaxWindows are dropped: 70 listed channels give 64 searches.
    const int n = qMin(cond.channels.size(), int(MaxWindows));
    // A split of 4 windows or fewer asks for stream 0, a larger one, such as 9, for stream 1.
    const int sub = windowCount > 4 ? 1 : 0;
    QVector<WindowSearch> out;
    for (int i = 0; i < n; ++i) {
        const TreeNodeData &c = cond.channels.at(i);
        // Windows count from 1, since reset takes 0 or less to mean all windows.
        const int window = i + 1;
        const Binding b = makeBinding(cond, window, c.deviceId, c.channel, sub,
                                      handleOf ? handleOf(window) : 0);
        m_bindings.insert(window, b);
        out << makeSearch(cond, b);
    }
    // One end answer is due per window. With no channels nothing is pending and no wait starts, as
    // no answer would come to end it.
    m_pending = n;
    m_waiting = n > 0;
    return out;
}

RecordSearchSession::WindowSearch RecordSearchSession::addWindow(const RecordSearchCond &cond,
                                                                 int window, int subStream,
                                                                 int handle, qint64 nowMs)
{
    m_condition = cond;
    m_hasPeriod = true;
    m_lastAnswerMs = nowMs;
    // Must come before the insert below: reset finds the old segments through the old binding's
    // key, and that key differs once the window changes its channel.
    reset(window);
    const Binding b = makeBinding(cond, window, cond.deviceId, cond.channel, subStream, handle);
    m_bindings.insert(window, b);
    return makeSearch(cond, b);
}

// A positive count brings a batch of segments for a window; a count of 0 or less is the end
// answer. Batches add up under the window's key until the end answer closes it, after which the
// same device and channel match the next unanswered window.
RecordSearchSession::AnswerOutcome RecordSearchSession::onAnswer(intptr_t requester, int deviceId,
                                                                 int channel,
                                                                 const RecordAttribute *records,
                                                                 int count, qint64 nowMs)
{
    AnswerOutcome out;
    if (requester != m_requester)
        return out;
    out.taken = true;
    // Batches push the timeout back too, so a long search that keeps delivering does not expire.
    m_lastAnswerMs = nowMs;
    Binding *match = nullptr;
    // QMap runs in ascending window order. If windows 2 and 5 show the same channel, answers go to
    // 2 until its end answer and then to 5.
    for (auto it = m_bindings.begin(); it != m_bindings.end(); ++it) {
        if (!it->answered && it->deviceId == deviceId && it->channel == channel) {
            match = &it.value();
            break;
        }
    }
    out.window = match ? match->windowIndex : 0;
    if (count > 0) {
        // The answer still counts as taken, but its segments are dropped because no window can
        // hold them.
        if (!match || !records)
            return out;
        const qint64 floor = qint64(m_condition.beginTime);
        const QDate lastDay = fromEpoch(m_condition.endTime).date();
        QMutexLocker lock(&m_resultMutex);
        Results &results = m_results[match->searchKey];
        results.segments.reserve(results.segments.size() + count);
        for (int i = 0; i < count; ++i) {
            RecordAttribute r = records[i];
            // A recording that began before the range is cut to its start: with a range from 1000,
            // 900 to 1100 becomes 1000 to 1100. The end is left as it is; append limits the days
            // instead.
            if (r.begin < floor)
                r.begin = floor;
            append(results, r, lastDay);
        }
        out.windowSegments = results.segments.size();
        return out;
    }
    // The lock above was released with its block. endWindow calls segmentCount, which takes the
    // same non-recursive mutex, so it must not be called with the lock held.
    endWindow(match, out);
    return out;
}

RecordSearchSession::AnswerOutcome RecordSearchSession::onSendFailed(int window)
{
    AnswerOutcome out;
    const auto it = m_bindings.find(window);
    // A window that has already ended is refused, so one search cannot lower the pending count
    // twice.
    if (it == m_bindings.end() || it->answered)
        return out;
    out.taken = true;
    out.window = window;
    endWindow(&it.value(), out);
    return out;
}

void RecordSearchSession::endWindow(Binding *match, AnswerOutcome &out)
{
    out.windowEnded = true;
    if (match) {
        // Takes the window out of onAnswer's matching, which makes room for the next window of the
        // same channel.
        match->answered = true;
        out.windowSegments = segmentCount(match->windowIndex);
    }
    // Windows bound through addWindow alone are not counted, so their end can take the count below
    // 0; it is set back to 0.
    if (--m_pending <= 0) {
        m_pending = 0;
        out.searchEnded = true;
    }
    // With three windows, a view reports waitEnded at the first end while two are still pending; a
    // channel search reports it at the third. Clearing m_waiting keeps later ends from reporting
    // it again.
    if (m_waiting && (out.searchEnded || m_waitEndsAtFirstEnd)) {
        m_waiting = false;
        out.waitEnded = true;
    }
}

RecordSearchSession::GiveUp RecordSearchSession::expire(qint64 nowMs)
{
    GiveUp out;
    // With the last answer at 1000 ms, a call at 60999 does nothing and one at 61000 gives up.
    if (m_pending <= 0 || nowMs - m_lastAnswerMs < SearchTimeoutMs)
        return out;
    out.expired = true;
    out.waitEnded = m_waiting;
    for (Binding &b : m_bindings) {
        if (b.answered)
            continue;
        // Marked answered so that a late answer no longer matches this window; givenUp tells it
        // apart from a window whose device did reply.
        b.answered = true;
        b.givenUp = true;
        out.windows << b.windowIndex;
    }
    m_pending = 0;
    m_waiting = false;
    return out;
}

// Changes only the bindings and sends nothing. A later searchAgain builds its request with the new
// value.
void RecordSearchSession::setSubStream(bool sub)
{
    for (Binding &b : m_bindings)
        b.subStream = sub ? 1 : 0;
}

int RecordSearchSession::segmentCount(int window) const
{
    // Tells an unbound window (-1) from a bound one that has no segments yet (0).
    if (!m_bindings.contains(window))
        return -1;
    QMutexLocker lock(&m_resultMutex);
    return m_results.value(m_bindings.value(window).searchKey).segments.size();
}

// Returns a copy taken under the lock, so the caller can walk it while further answers arrive.
QVector<RecordAttribute> RecordSearchSession::segments(int window) const
{
    QMutexLocker lock(&m_resultMutex);
    return m_results.value(m_bindings.value(window).searchKey).segments;
}

bool RecordSearchSession::hasSegmentAt(int window, const QDateTime &time) const
{
    return hasSegmentInside(window, time, time);
}

bool RecordSearchSession::hasSegmentInside(int window, const QDateTime &from, const QDateTime &to) const
{
    if (!m_bindings.contains(window) || !from.isValid() || !to.isValid())
        return false;
    const qint64 a = from.toSecsSinceEpoch(), b = to.toSecsSinceEpoch();
    QMutexLocker lock(&m_resultMutex);
    const auto it = m_results.constFind(m_bindings.value(window).searchKey);
    if (it == m_results.constEnd())
        return false;
    // Both bounds are inclusive: a segment from 100 to 200 meets 200 to 300 but not 201 to 300.
    for (const RecordAttribute &r : it->segments)
        if (r.begin <= b && r.end >= a)
            return true;
    return false;
}

// The caller must hold m_resultMutex; it protects both the results and the day cache that dayOf
// writes.
void RecordSearchSession::append(Results &results, const RecordAttribute &r, const QDate &lastDay) const
{
    // byDay stores positions in segments, so segments may only grow at the end; sorting or
    // removing entries would make the index point at the wrong ones.
    const int index = results.segments.size();
    results.segments << r;
    // Every day the segment covers inside the searched range (a segment
    // running over midnight shows on both days).
    const QDate first = dayOf(r.begin);
    // A segment from 23:50 to 00:10 is listed on both days. One whose end is not after its begin
    // counts for its first day only, and one that starts after the last searched day is listed on
    // no day.
    const QDate last = r.end > r.begin ? qMin(dayOf(r.end), lastDay) : qMin(first, lastDay);
    for (QDate d = first; d.isValid() && d <= last; d = d.addDays(1))
        results.byDay[d] << index;
}

QDate RecordSearchSession::dayOf(qint64 seconds) const
{
    // The range is half open and starts out as 0 to 0, so the first call always does the
    // conversion.
    if (seconds >= m_cachedDayFrom && seconds < m_cachedDayTo)
        return m_cachedDay;
    m_cachedDay = QDateTime::fromSecsSinceEpoch(seconds).date();
    m_cachedDayFrom = QDateTime(m_cachedDay, QTime(0, 0)).toSecsSinceEpoch();
    // Taken from the next local midnight, not by adding 86,400 seconds, because a day with a clock
    // change is shorter or longer.
    m_cachedDayTo = QDateTime(m_cachedDay.addDays(1), QTime(0, 0)).toSecsSinceEpoch();
    // A midnight a clock change skips: only this second is known.
    if (seconds < m_cachedDayFrom || seconds >= m_cachedDayTo) {
        m_cachedDayFrom = seconds;
        m_cachedDayTo = seconds + 1;
    }
    return m_cachedDay;
}

RecordSearchSession::DayView RecordSearchSession::dayView(const QDate &day) const
{
    DayView v;
    v.day = day;
    for (const Binding &b : m_bindings) {
        const QVector<RecordAttribute> today = daySegments(b.windowIndex, day);
        if (!today.isEmpty())
            v.segments.insert(b.windowIndex, today);
        else if (b.answered)
            v.emptyWindows << b.windowIndex;
    }
    return v;
}

// Looks the day up in byDay and copies the segments it points to, in the order they arrived.
QVector<RecordAttribute> RecordSearchSession::daySegments(int window, const QDate &day) const
{
    QVector<RecordAttribute> today;
    const auto b = m_bindings.constFind(window);
    if (b == m_bindings.constEnd())
        return today;
    QMutexLocker lock(&m_resultMutex);
    const auto it = m_results.constFind(b->searchKey);
    if (it == m_results.constEnd())
        return today;
    const QVector<int> indexes = it->byDay.value(day);
    today.reserve(indexes.size());
    for (int i : indexes)
        today << it->segments.at(i);
    return today;
}

QDate RecordSearchSession::firstDay() const
{
    const QDate first = fromEpoch(m_condition.beginTime).date();
    const QDate last = fromEpoch(m_condition.endTime).date();
    QDate found;
    QMutexLocker lock(&m_resultMutex);
    for (const Binding &b : m_bindings) {
        const auto it = m_results.constFind(b.searchKey);
        if (it == m_results.constEnd())
            continue;
        // addWindow replaces m_condition, so another window may hold days outside the present
        // range; lowerBound and the check against last leave those out.
        const auto day = it->byDay.lowerBound(first);
        if (day != it->byDay.constEnd() && day.key() <= last && (!found.isValid() || day.key() < found))
            found = day.key();
    }
    return found.isValid() ? found : first;
}

RecordSearchSession::DayView RecordSearchSession::firstDayView() const
{
    return dayView(firstDay());
}

QDate RecordSearchSession::nextDay(const QDate &current) const
{
    const QDate first = fromEpoch(m_condition.beginTime).date();
    const QDate last = fromEpoch(m_condition.endTime).date();
    if (!m_hasPeriod || !current.isValid() || current >= last)
        return QDate();
    // A day before the range leads to its first day: for a range from the 3rd to the 5th, the 1st
    // gives the 3rd, the 4th gives the 5th, and the 5th gives an invalid date.
    return qBound(first, current.addDays(1), last);
}

QDate RecordSearchSession::previousDay(const QDate &current) const
{
    const QDate first = fromEpoch(m_condition.beginTime).date();
    const QDate last = fromEpoch(m_condition.endTime).date();
    if (!m_hasPeriod || !current.isValid() || current <= first)
        return QDate();
    // Mirrors nextDay: for a range from the 3rd to the 5th, the 9th gives the 5th and the 3rd
    // gives an invalid date.
    return qBound(first, current.addDays(-1), last);
}

QVector<int> RecordSearchSession::markDeviceOffline(int deviceId)
{
    QVector<int> marked;
    for (Binding &b : m_bindings) {
        // Windows already marked are passed over, so a repeated offline notice returns an empty
        // list.
        if (b.deviceId != deviceId || b.deviceOffline)
            continue;
        b.deviceOffline = true;
        marked << b.windowIndex;
    }
    return marked;
}

// Works only on windows that markDeviceOffline marked before. The requester value stays the same,
// so the other windows' searches go on undisturbed.
QVector<RecordSearchSession::WindowSearch> RecordSearchSession::searchAgain(int deviceId, qint64 nowMs)
{
    QVector<WindowSearch> out;
    for (Binding &b : m_bindings) {
        if (b.deviceId != deviceId || !b.deviceOffline)
            continue;
        b.deviceOffline = false;
        b.searchedAgain = true;
        b.givenUp = false;
        // A window still waiting for its first end answer is counted already.
        if (b.answered)
            ++m_pending;
        // Lets onAnswer match this window again.
        b.answered = false;
        {
            QMutexLocker lock(&m_resultMutex);
            // New answers are appended, so segments left from the first search would show up
            // twice.
            m_results.remove(b.searchKey);
        }
        out << makeSearch(m_condition, b);
    }
    // Starts the timeout afresh; the last answer may be long past, and expire would otherwise give
    // the new searches up at once.
    if (!out.isEmpty())
        m_lastAnswerMs = nowMs;
    return out;
}

void RecordSearchSession::reset(int window)
{
    QMutexLocker lock(&m_resultMutex);
    if (window <= 0) {
        m_results.clear();
        m_bindings.clear();
        return;
    }
    // The binding stays, so the window can still receive answers.
    if (m_bindings.contains(window))
        m_results.remove(m_bindings.value(window).searchKey);
}

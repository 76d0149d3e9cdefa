#include "AlarmPageSeek.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace {

// Places remembered; the list pages one search at a time, so a few hundred
// hold every page visited in a long session.
const std::size_t kMostKnown = 512;

} // namespace

void AlarmPageSeek::note(long long offset, int newestId, int oldestId, int delivered)
{
    if (delivered < 1 || offset < 0 || newestId < 1 || oldestId < 1)
        return;
    if (m_known.size() + 2 > kMostKnown)
        m_known.clear();
    m_known[offset] = newestId;
    m_known[offset + delivered - 1] = oldestId;
}

void AlarmPageSeek::setBounds(std::vector<std::pair<long long, int>> bounds, bool bySpans)
{
    m_bounds = std::move(bounds);
    m_boundsTried = true;
    m_bySpans = bySpans;
}

AlarmPageSeek::Between AlarmPageSeek::between(long long offset, int maxId) const
{
    Between out;
    out.high = maxId < INT_MAX ? maxId + 1 : INT_MAX;
    // The last start with at most offset rows at or above it (of equal
    // counts the lowest id), and the first with more.
    const auto after = std::upper_bound(m_bounds.begin(), m_bounds.end(), offset,
                                        [](long long at, const std::pair<long long, int> &b) { return at < b.first; });
    if (after != m_bounds.begin()) {
        out.above = std::prev(after)->first;
        out.high = std::prev(after)->second;
    }
    if (after != m_bounds.end())
        out.low = after->second;
    return out;
}

void AlarmPageSeek::addBounds(const std::vector<std::pair<long long, int>> &finer)
{
    m_bounds.insert(m_bounds.end(), finer.begin(), finer.end());
    // Newest id first: the counts then ascend.
    using Bound = std::pair<long long, int>;
    std::sort(m_bounds.begin(), m_bounds.end(), [](const Bound &a, const Bound &b) { return a.second > b.second; });
    m_bounds.erase(std::unique(m_bounds.begin(), m_bounds.end(),
                               [](const Bound &a, const Bound &b) { return a.second == b.second; }),
                   m_bounds.end());
}

void AlarmPageSeek::clear()
{
    m_known.clear();
    m_kept.clear();
    m_bounds.clear();
    m_boundsTried = false;
    m_bySpans = false;
    m_total = -1;
}

AlarmPageSeek::Walk AlarmPageSeek::plan(long long offset, int limit) const
{
    offset = std::max(0LL, offset);
    Walk best{false, 0, offset, limit};
    if (m_total >= 0) {
        if (offset >= m_total)
            return Walk{false, 0, 0, 0};
        // From the oldest row: the page's rows are the last ones read.
        const long long end = std::min<long long>(offset + limit, m_total);
        const long long skip = m_total - end;
        if (skip < best.skip)
            best = Walk{true, 0, skip, int(end - offset)};
        limit = int(end - offset);
        best.limit = limit;
    }
    const auto from = [&](long long place, int id) {
        if (place < offset) {
            const long long skip = offset - place - 1;
            if (skip < best.skip)
                best = Walk{false, id, skip, limit};
        } else if (place >= offset + limit) {
            const long long skip = place - offset - limit;
            if (skip < best.skip)
                best = Walk{true, id, skip, limit};
        }
    };
    for (const auto &known : m_known)
        from(known.first, known.second);
    // Of the kept places, the nearest before the page and after it.
    const auto firstAt = [this](long long place) {
        return std::lower_bound(m_kept.begin(), m_kept.end(), place,
                                [](const std::pair<long long, int> &p, long long at) { return p.first < at; });
    };
    const auto before = firstAt(offset);
    if (before != m_kept.begin())
        from(std::prev(before)->first, std::prev(before)->second);
    const auto after = firstAt(offset + limit);
    if (after != m_kept.end())
        from(after->first, after->second);
    // Of the block starts, the nearest at or before the page (read below its
    // id) and at or after its end (read from above the id before it).
    const auto bound = std::upper_bound(m_bounds.begin(), m_bounds.end(), offset,
                                        [](long long at, const std::pair<long long, int> &b) { return at < b.first; });
    if (bound != m_bounds.begin() && offset - std::prev(bound)->first < best.skip)
        best = Walk{false, std::prev(bound)->second, offset - std::prev(bound)->first, limit};
    const auto next = std::lower_bound(m_bounds.begin(), m_bounds.end(), offset + limit,
                                       [](const std::pair<long long, int> &b, long long at) { return b.first < at; });
    if (next != m_bounds.end() && next->first - offset - limit < best.skip)
        best = Walk{true, next->second - 1, next->first - offset - limit, limit};
    return best;
}

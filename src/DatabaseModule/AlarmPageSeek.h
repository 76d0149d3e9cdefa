#ifndef ALARMPAGESEEK_H
#define ALARMPAGESEEK_H

#include <map>
#include <utility>
#include <vector>

// Where a page of a paged alarm search starts reading. The pages run newest
// id first under a highest id; the ids of rows already delivered at known
// places, and the number of rows when known, let a page start next to the
// nearest of them (reading forward below an id, or backward above it or
// from the oldest row) instead of skipping every row before it.
class AlarmPageSeek
{
public:
    struct Walk
    {
        bool fromOldest = false; // ascending ids, else descending
        int boundId = 0;         // exclusive: below it (descending) or above it (ascending); 0: none
        long long skip = 0;      // rows skipped from there
        int limit = 0;           // rows read; 0: the page lies past the end
    };

    // Rows under the highest id; -1 while unknown.
    void setTotal(long long total) { m_total = total; }
    long long total() const { return m_total; }
    // A page delivered at offset: its newest and its oldest id.
    void note(long long offset, int newestId, int oldestId, int delivered);
    // Places found apart from the pages (place, id), ascending places; they
    // replace the ones set before and stay however many pages are noted.
    void setKept(std::vector<std::pair<long long, int>> kept) { m_kept = std::move(kept); }
    // Counted block starts (n, id): n rows lie at or above the id, ascending
    // n. Set once per highest id, even when none could be counted; bySpans:
    // they may lie many blocks apart, and finer ones may be added.
    void setBounds(std::vector<std::pair<long long, int>> bounds, bool bySpans = false);
    bool boundsTried() const { return m_boundsTried; }
    bool boundsBySpans() const { return m_bySpans; }
    // Where the row at offset lies by the block starts: at or above low,
    // below high, with `above` rows at or above high (high is maxId + 1 and
    // above 0 when no start lies above it; low is 1 when none lies below).
    struct Between
    {
        long long above = 0;
        int low = 1;
        int high = 0;
    };
    Between between(long long offset, int maxId) const;
    // More block starts, among those set.
    void addBounds(const std::vector<std::pair<long long, int>> &finer);
    void clear();

    Walk plan(long long offset, int limit) const;

private:
    std::map<long long, int> m_known; // place (from 0, newest first) -> id
    std::vector<std::pair<long long, int>> m_kept;
    std::vector<std::pair<long long, int>> m_bounds;
    bool m_boundsTried = false;
    bool m_bySpans = false;
    long long m_total = -1;
};

#endif

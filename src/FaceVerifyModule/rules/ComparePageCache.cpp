/*
 * Turns a history answer's raw array into checked records and keeps fetched pages by number behind
 * a mutex. The static helpers touch no shared state, while the other methods each lock for a
 * single map access. A clear may therefore fall between has and page, and page then returns an
 * empty vector.
 */
#include "ComparePageCache.h"

#include <cstring>

int ComparePageCache::pagesFor(int total)
{
    // With 10 records a page, 21 matches give (21 + 9) / 10 = 3 pages and 20 give 29 / 10 = 2.
    return total > 0 ? (total + PageRecords - 1) / PageRecords : 0;
}

QVector<QueryAlamrResult> ComparePageCache::usedRecords(const void *array, const QString &answerDevice,
                                                        const KnownDevice &known)
{
    QVector<QueryAlamrResult> out;
    if (!array)
        return out;
    const auto *records = static_cast<const unsigned char *>(array);
    QVector<QueryAlamrResult> page(PageRecords);
    // Copying bytes asks no alignment of the array, but it must hold PageRecords whole records
    // even when fewer are used.
    for (int i = 0; i < PageRecords; ++i)
        std::memcpy(static_cast<void *>(&page[i]), records + size_t(i) * sizeof(QueryAlamrResult),
                    sizeof(QueryAlamrResult));
    if (!page.first().isFaceComparison())
        return out;
    int used = 0;
    for (const QueryAlamrResult &r : page)
        used += r.timeText().isEmpty() ? 0 : 1;
    for (int i = 0; i < used; ++i) {
        bool number = false;
        const int own = page[i].deviceText().toInt(&number);
        // Text that is empty or not a number fails toInt, and without a directory callback no
        // device counts as known.
        if (!number || !known || !known(own))
            page[i].setDeviceText(answerDevice);
        out << page[i];
    }
    return out;
}

void ComparePageCache::clear()
{
    QMutexLocker lock(&m_mutex);
    m_pages.clear();
}

void ComparePageCache::store(int page, const QVector<QueryAlamrResult> &records)
{
    QMutexLocker lock(&m_mutex);
    m_pages.insert(page, records);
}

bool ComparePageCache::has(int page) const
{
    QMutexLocker lock(&m_mutex);
    return m_pages.contains(page);
}

QVector<QueryAlamrResult> ComparePageCache::page(int page) const
{
    QMutexLocker lock(&m_mutex);
    return m_pages.value(page);
}

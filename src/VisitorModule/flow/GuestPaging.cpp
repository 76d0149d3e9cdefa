/*
 * Clamps the page whenever the page or the count changes.
 */
#include "GuestPaging.h"

#include <QtGlobal>

void GuestPaging::setCount(int count)
{
    m_count = qMax(0, count);
    setPage(m_page);
}

void GuestPaging::setPage(int page)
{
    m_page = qBound(0, page, lastPage());
}

int GuestPaging::shown() const
{
    // With 25 persons, 10 rows and page 2, first() is 20 and 5 are shown.
    return qBound(0, m_count - first(), m_rows);
}

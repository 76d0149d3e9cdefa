#ifndef GUESTPAGING_H
#define GUESTPAGING_H

// Pages of a person list shown R rows at a time: which page is shown, which
// persons it holds and where "Next" and "Pre" lead. The page never runs past
// the last one that holds a person.
class GuestPaging
{
public:
    void setRowsPerPage(int rows) { m_rows = rows < 1 ? 1 : rows; }
    int rowsPerPage() const { return m_rows; }
    // A new list: the page is kept within it.
    void setCount(int count);
    int count() const { return m_count; }
    int page() const { return m_page; }
    void setPage(int page);
    int lastPage() const { return m_count > 0 ? (m_count - 1) / m_rows : 0; }
    void next() { setPage(m_page + 1); }
    void previous() { setPage(m_page - 1); }
    // The index of the page's first person and how many it shows.
    int first() const { return m_page * m_rows; }
    int shown() const;

private:
    int m_rows = 1;
    int m_count = 0;
    int m_page = 0;
};

#endif

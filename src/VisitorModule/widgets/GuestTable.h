#ifndef GUESTTABLE_H
#define GUESTTABLE_H

#include "GuestPaging.h"
#include "GuestSearch.h"
#include "PersonDBInfo.h"
#include "PersonPhotos.h"

#include <QList>
#include <QTableWidget>

class Picwindow;

// The persons of one organisation, of the black list (-1) or of a guest
// search, a page of whole 40-pixel rows at a time. A right-click offers
// "Del" and "Look Pic". A search keeps its hits' ids and reads the shown
// page by them; a deletion there takes the one hit out and searches no more.
class GuestTable : public QTableWidget
{
    Q_OBJECT
public:
    explicit GuestTable(QWidget *parent = nullptr, const PersonPhotos &photos = PersonPhotos());

    void translateLanguage();
    int org() const { return m_org; }
    const GuestPaging &paging() const { return m_paging; }
    int rowsPerPage() const;

    // The organisation's persons are counted again by each of these, and
    // the shown page read from the store (refreshPage(false) keeps the count).
    void showOrg(int orgId);
    void refreshPage(bool reload);
    void nextPage();
    void prevPage();
    void showBlackList();
    void showSearch(const GuestSearch &search);
    bool isSearching() const { return m_org == SearchResults; }
    // After a person of that organisation was added elsewhere.
    void refreshIfShowing(int orgId);

    // The menu's choices on a row (-1: no row); false with "No select!".
    // Deleting asks first; false when the answer is No.
    bool deleteRow(int row);
    Picwindow *lookPicOfRow(int row);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    int personIdOfRow(int row) const;
    void fill();

    enum { SearchResults = -1000 };  // m_org while the table shows a search
    int m_org = -1;
    GuestSearch m_search;
    GuestPaging m_paging;
    QList<PersonDBInfo> m_persons;  // the shown page
    QList<int> m_found;             // the person ids of every hit of the search on show
    PersonPhotos m_photos;
};

#endif

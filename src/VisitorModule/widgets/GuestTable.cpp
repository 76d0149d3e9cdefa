/*
 * Shows guests from the visitor store in a table, one page of whole rows at a time. The value of
 * m_org picks the source, and refreshPage is the common path: it fits the rows per page to the
 * height, counts or searches again when asked, reads the slice named by m_paging into m_persons
 * and lets fill build the cells. Showing, paging, deleting and resizing all end there. Each name
 * cell carries its person's id, by which the row actions find the record.
 */
#include "GuestTable.h"

#include "Picwindow.h"
#include "RecordText.h"
#include "SqlVisitorDatabase.h"
#include "ZMessageBox.h"

#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// Both the height of a drawn row and the divisor in rowsPerPage, so the two must stay one value.
const int kRowHeight = 40;
// Parts of the table's width in column order, from "No." to "Note"; resizeEvent turns them into
// pixels.
const double kColumnShares[] = {0.057, 0.131, 0.075, 0.185, 0.396, 0.157};

QTableWidgetItem *cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

GuestTable::GuestTable(QWidget *parent, const PersonPhotos &photos)
    : QTableWidget(parent), m_photos(photos)
{
    // The columns must exist before translateLanguage runs, since header labels are set only on
    // existing columns.
    setColumnCount(6);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section{background-color:#edf1f7;color:#4e7392;border-style:hidden; border-bottom-style:solid;"
        "border-bottom-width:1px;border-bottom-color:#c7d5e0;border-top-style:hidden;height:35px;}"));
    setStyleSheet(QStringLiteral("background-color: #edf1f7;border: 1px solid #c7d5e0;"));
    translateLanguage();
}

// The gender text is made again from the number fill stored in its cell, so a change of language
// reads nothing from the store.
void GuestTable::translateLanguage()
{
    setHorizontalHeaderLabels({tr("No."), tr("Name"), tr("Gender"), tr("ID"), tr("Address"), tr("Note")});
    for (int r = 0; r < rowCount(); ++r) {
        if (QTableWidgetItem *gender = item(r, 2))
            gender->setText(gender->data(Qt::UserRole).toInt() != 0 ? tr("Female") : tr("Male"));
    }
}

// Only whole rows count: a height of 420 with a 35-pixel header leaves 385, and 385 / 40 gives 9.
// A table too low for one row still gets 1.
int GuestTable::rowsPerPage() const
{
    return qMax(1, (height() - horizontalHeader()->height()) / kRowHeight);
}

// m_org has to be set before refreshPage, which reads it to choose between an organisation and a
// search.
void GuestTable::showOrg(int orgId)
{
    m_org = orgId;
    m_paging.setPage(0);
    refreshPage(true);
}

void GuestTable::refreshPage(bool reload)
{
    m_paging.setRowsPerPage(rowsPerPage());
    if (isSearching()) {
        // A search runs over every guest, one at a time, and keeps its hits'
        // ids; a page reads the slice it shows.
        if (reload) {
            m_found.clear();
            SqlVisitorDatabase::instance()->readGuests([this](const PersonDBInfo &p) {
                if (m_search.matches(p))
                    m_found.append(p.personId);
                return true;
            });
            m_paging.setCount(m_found.size());
        } else {
            // The hits stand; the page is set again because the rows per page may just have
            // changed.
            m_paging.setPage(m_paging.page());
        }
        m_persons.clear();
        // With first at 10 and 10 rows shown, the ids at positions 10 to 19 are looked up.
        SqlVisitorDatabase::instance()->queryPersonsByIds(m_persons, m_found.mid(m_paging.first(), m_paging.shown()));
        fill();
        return;
    }
    m_found.clear();
    // A negative count from the store is taken as no persons.
    if (reload)
        m_paging.setCount(qMax(0, SqlVisitorDatabase::instance()->countPersonsInOrg(m_org)));
    else
        m_paging.setPage(m_paging.page());
    // Only the shown page is read, whatever the organisation's size.
    m_persons.clear();
    if (m_paging.shown() > 0)
        SqlVisitorDatabase::instance()->queryPersonsByOrg(m_persons, m_org, m_paging.first(), m_paging.shown());
    fill();
}

void GuestTable::fill()
{
    clearContents();
    const int first = m_paging.first();
    // An empty organisation shows no rows at all; nor do persons deleted
    // since they were counted.
    const int shown = qMin(m_paging.shown(), m_persons.size());
    setRowCount(shown);
    for (int r = 0; r < shown; ++r) {
        const PersonDBInfo &p = m_persons.at(r);
        // Numbers run on across pages: with first at 10, the top row reads 11.
        setItem(r, 0, cell(QString::number(first + r + 1)));
        QTableWidgetItem *name = cell(RecordText::of(p.name));
        // personIdOfRow reads the id back from this cell.
        name->setData(Qt::UserRole, p.personId);
        setItem(r, 1, name);
        QTableWidgetItem *gender = cell(p.sex != 0 ? tr("Female") : tr("Male"));
        gender->setData(Qt::UserRole, p.sex);
        setItem(r, 2, gender);
        setItem(r, 3, cell(RecordText::of(p.certificate)));
        setItem(r, 4, cell(RecordText::of(p.company)));
        setItem(r, 5, cell(RecordText::of(p.note)));
    }
}

// The reload counts the organisation again, or runs the whole search again, before the new page is
// read.
void GuestTable::nextPage()
{
    m_paging.next();
    refreshPage(true);
}

void GuestTable::prevPage()
{
    m_paging.previous();
    refreshPage(true);
}

void GuestTable::showBlackList()
{
    showOrg(-1);
}

// The search is stored first because showOrg runs it at once.
void GuestTable::showSearch(const GuestSearch &search)
{
    m_search = search;
    showOrg(SearchResults);
}

// A search is refreshed for every organisation, since a new person may match it wherever they were
// added.
void GuestTable::refreshIfShowing(int orgId)
{
    if (orgId == m_org || isSearching())
        refreshPage(true);
}

// Gives -1 for a row outside the table or without a name cell, which the callers treat as nothing
// selected.
int GuestTable::personIdOfRow(int row) const
{
    const QTableWidgetItem *name = row >= 0 && row < rowCount() ? item(row, 1) : nullptr;
    return name ? name->data(Qt::UserRole).toInt() : -1;
}

bool GuestTable::deleteRow(int row)
{
    const int personId = personIdOfRow(row);
    if (personId < 0) {
        ZMessageBox::showMessage(tr("No select!"), ZMessageBox::Ok);
        return false;
    }
    if (ZMessageBox::showMessage(tr("Delete?"), ZMessageBox::Yes | ZMessageBox::No) != ZMessageBox::Yes)
        return false;
    SqlVisitorDatabase *store = SqlVisitorDatabase::instance();
    std::unique_ptr<PersonDBInfo> person(new PersonDBInfo);
    // Read before the deletion, because afterwards the record can no longer tell where its photo
    // lies.
    const bool known = store->getPersonById(*person, personId);
    if (store->deletePerson(personId) != 0)
        return false;
    // The photo has no owner any more.
    if (known)
        m_photos.remove(RecordText::of(person->picturePath));
    if (isSearching()) {
        // The search's other hits stand; only the page is read again.
        m_found.removeAll(personId);
        m_paging.setCount(m_found.size());
        refreshPage(false);
    } else {
        refreshPage(true);
    }
    return true;
}

Picwindow *GuestTable::lookPicOfRow(int row)
{
    const int personId = personIdOfRow(row);
    if (personId < 0) {
        ZMessageBox::showMessage(tr("No select!"), ZMessageBox::Ok);
        return nullptr;
    }
    std::unique_ptr<PersonDBInfo> person(new PersonDBInfo);
    SqlVisitorDatabase::instance()->getPersonById(*person, personId);
    auto *window = new Picwindow;
    window->setPicture(RecordText::of(person->picturePath));
    window->show();
    return window;
}

void GuestTable::mousePressEvent(QMouseEvent *event)
{
    // The base class goes first, so the pressed row is selected before the menu opens.
    QTableWidget::mousePressEvent(event);
    if (event->button() != Qt::RightButton)
        return;
    const QModelIndex index = indexAt(event->pos());
    // A press below the last row gives -1, and both actions then answer "No select!".
    const int row = index.isValid() ? index.row() : -1;
    QMenu menu(this);
    QAction *remove = menu.addAction(QIcon(QStringLiteral(":/resourceManage/delete_hover")), tr("Del"));
    QAction *look = menu.addAction(QIcon(QStringLiteral(":/deviceTree/play")), tr("Look Pic"));
    const QAction *chosen = menu.exec(event->globalPos());
    if (chosen == remove)
        deleteRow(row);
    else if (chosen == look)
        lookPicOfRow(row);
}

void GuestTable::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    const int w = width();
    // Widths are cut to whole pixels: at 800 the first column gets 45 and the address 316.
    for (int c = 0; c < 6; ++c)
        setColumnWidth(c, int(w * kColumnShares[c]));
    // The page holds as many rows as now fit.
    if (rowsPerPage() != m_paging.rowsPerPage())
        refreshPage(false);
}

void GuestTable::wheelEvent(QWheelEvent *event)
{
    // The table is paged, not scrolled.
    event->ignore();
}

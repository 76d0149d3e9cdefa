#ifndef GUESTINFOWINDOW_H
#define GUESTINFOWINDOW_H

#include "PersonPhotos.h"

#include <QWidget>

class GuestEditWindow;
class GuestTable;
class Label;
class NoticeView;
class OrgTree;
class PersonLibraryPort;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;
class ZTurnPage;

// The guest page: the organisation tree beside the paged guests of the
// organisation pressed last, or the guests its search found. It also frees
// the feature copies that the answers of request 903 bring back.
class GuestInfoWindow : public QWidget
{
    Q_OBJECT
public:
    GuestInfoWindow(PersonLibraryPort *library, const PersonPhotos &photos, QWidget *parent = nullptr);

    void translateLanguage();
    GuestEditWindow *addGuest();
    void onOrganisationPressed(QTreeWidgetItem *item);
    void onDeviceNotice(const NoticeView &view);
    // "Advanced Search": the guests the three fields describe, on the table.
    void search();

    OrgTree *tree() const { return m_tree; }
    QLineEdit *nameSearchEdit() const { return m_nameSearch; }
    QLineEdit *genderSearchEdit() const { return m_genderSearch; }
    QLineEdit *idSearchEdit() const { return m_idSearch; }
    QPushButton *searchButton() const { return m_search; }
    GuestTable *table() const { return m_table; }
    ZTurnPage *pager() const { return m_pager; }
    QPushButton *addButton() const { return m_add; }

private:
    PersonLibraryPort *m_library;
    PersonPhotos m_photos;
    Label *m_orgTitle;
    Label *m_searchTitle;
    QLabel *m_nameLabel;
    QLabel *m_genderLabel;
    QLabel *m_idLabel;
    QLineEdit *m_nameSearch;
    QLineEdit *m_genderSearch;
    QLineEdit *m_idSearch;
    QPushButton *m_search;
    QPushButton *m_add;
    OrgTree *m_tree;
    GuestTable *m_table;
    ZTurnPage *m_pager;
};

#endif

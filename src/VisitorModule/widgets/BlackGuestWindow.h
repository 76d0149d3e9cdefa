/*
 * Declares a page of table, pager and Add button that keeps the library and photos it was built
 * with for the editors it opens.
 */
#ifndef BLACKGUESTWINDOW_H
#define BLACKGUESTWINDOW_H

#include "PersonPhotos.h"

#include <QWidget>

class GuestEditWindow;
class GuestTable;
class PersonLibraryPort;
class QPushButton;
class ZTurnPage;

// The black-list page: the black-list persons, paged like the guests.
class BlackGuestWindow : public QWidget
{
    Q_OBJECT
public:
    BlackGuestWindow(PersonLibraryPort *library, const PersonPhotos &photos, QWidget *parent = nullptr);

    void translateLanguage();
    // The editor deletes itself on closing, so the pointer holds only until then.
    GuestEditWindow *addBlack();
    GuestTable *table() const { return m_table; }
    ZTurnPage *pager() const { return m_pager; }
    QPushButton *addButton() const { return m_add; }

public slots:
    void initblack();

private:
    PersonLibraryPort *m_library;
    PersonPhotos m_photos;
    GuestTable *m_table;
    ZTurnPage *m_pager;
    QPushButton *m_add;
};

#endif

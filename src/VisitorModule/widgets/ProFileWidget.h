#ifndef PROFILEWIDGET_H
#define PROFILEWIDGET_H

#include "DetachableFrame.h"

#include <memory>

class BlackGuestWindow;
class GuestInfoWindow;
class PersonLibraryPort;
class QStackedWidget;
class ZTabTitle;

// The person-library window, "Profile": the guest page and the black-list
// page under a tab strip. Embedded in the main window or detached.
class ProFileWidget : public DetachableFrame
{
    Q_OBJECT
public:
    // library: the back end's person library (the program's own when null).
    explicit ProFileWidget(QWidget *parent = nullptr, PersonLibraryPort *library = nullptr);
    ~ProFileWidget() override;

    void setDetached(bool detached);
    void translateLanguage();

    GuestInfoWindow *guestPage() const { return m_guests; }
    BlackGuestWindow *blackPage() const { return m_black; }
    ZTabTitle *tabs() const { return m_tabs; }
    QStackedWidget *pages() const { return m_pages; }

private:
    std::unique_ptr<PersonLibraryPort> m_ownLibrary;
    ZTabTitle *m_tabs;
    QStackedWidget *m_pages;
    GuestInfoWindow *m_guests;
    BlackGuestWindow *m_black;
};

#endif

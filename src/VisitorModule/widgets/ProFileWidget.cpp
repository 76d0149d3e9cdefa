/*
 * Puts a guest page and a black-list page, both working on the same person library, into a
 * detachable frame. The tab strip's index goes straight to the page stack, so the two must keep
 * the same order.
 */
#include "ProFileWidget.h"

#include "BlackGuestWindow.h"
#include "CCommonPersonLibrary.h"
#include "GuestInfoWindow.h"
#include "ZTabTitle.h"

#include <QStackedWidget>
#include <QVBoxLayout>

ProFileWidget::ProFileWidget(QWidget *parent, PersonLibraryPort *library)
    : DetachableFrame(parent, QStringLiteral(":/toolWidget/yuan_profile"), 110)
{
    // A library passed in is only borrowed; without one the widget creates its own and keeps it in
    // m_ownLibrary.
    if (!library) {
        m_ownLibrary.reset(new CCommonPersonLibrary);
        library = m_ownLibrary.get();
    }
    const PersonPhotos photos;
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(5, 5, 5, 5);
    column->setSpacing(0);
    m_tabs = new ZTabTitle(content);
    m_tabs->setTabCount(2);
    m_pages = new QStackedWidget(content);
    m_guests = new GuestInfoWindow(library, photos, m_pages);
    m_black = new BlackGuestWindow(library, photos, m_pages);
    // Stack index 0 is the guest page and 1 the black list, matching the tab texts.
    m_pages->addWidget(m_guests);
    m_pages->addWidget(m_black);
    column->addWidget(m_tabs);
    column->addWidget(m_pages);
    setContent(content);
    // Its band is a blue of its own, not the theme colour.
    setPainting(Painting::framed().withBand(QColor(7, 130, 237)));
    // Needs the tabs and both pages to exist already.
    translateLanguage();
    connect(m_tabs, &ZTabTitle::signalCurrentTabChange, m_pages, &QStackedWidget::setCurrentIndex);
}

// Defined here because unique_ptr needs the complete library type, which the header only declares.
ProFileWidget::~ProFileWidget() = default;

void ProFileWidget::setDetached(bool detached)
{
    if (detached)
        detachFromMainWindow();
    else
        attachToMainWindow();
}

void ProFileWidget::translateLanguage()
{
    setTitleText(tr("Profile"));
    m_tabs->setTabText(0, tr("Guest"));
    m_tabs->setTabText(1, tr("Black"));
    m_guests->translateLanguage();
    m_black->translateLanguage();
}

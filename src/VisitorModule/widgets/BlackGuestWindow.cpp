/*
 * Shows the black-list persons in a table with a pager below and an Add button above. The pager's
 * signals drive the table directly, and Add opens an editor set to the black list, whose signals
 * bring the table up to date.
 */
#include "BlackGuestWindow.h"

#include "GuestEditWindow.h"
#include "GuestTable.h"
#include "ZTurnPage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

BlackGuestWindow::BlackGuestWindow(PersonLibraryPort *library, const PersonPhotos &photos, QWidget *parent)
    : QWidget(parent), m_library(library), m_photos(photos)
{
    setStyleSheet(QStringLiteral("QPushButton{border: 1px solid rgb(200,201,204);}QPushButton::hover{ "
                                 "background:#C0E7FF; }"));
    m_table = new GuestTable(this, photos);
    m_pager = new ZTurnPage(this);
    m_add = new QPushButton(this);
    m_add->setFixedWidth(50);
    auto *top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(m_add);
    auto *column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(m_table);
    column->addWidget(m_pager);
    translateLanguage();

    connect(m_add, &QPushButton::clicked, this, &BlackGuestWindow::addBlack);
    connect(m_pager, &ZTurnPage::signalNextPage, m_table, &GuestTable::nextPage);
    connect(m_pager, &ZTurnPage::signalPrePage, m_table, &GuestTable::prevPage);
    // The first load waits three seconds after construction; with this page as context, the timer
    // does nothing if the page is gone by then.
    QTimer::singleShot(3000, this, &BlackGuestWindow::initblack);
}

void BlackGuestWindow::translateLanguage()
{
    m_add->setText(tr("Add"));
    m_table->translateLanguage();
    m_pager->translateLanguage();
}

void BlackGuestWindow::initblack()
{
    m_table->showBlackList();
}

GuestEditWindow *BlackGuestWindow::addBlack()
{
    auto *editor = new GuestEditWindow(m_library, m_photos);
    // The list is shown again when the editor is destroyed, whether or not anything was saved.
    connect(editor, &QObject::destroyed, m_table, &GuestTable::showBlackList);
    // Covers persons stored while the editor stays open, as with "Save and Continue".
    connect(editor, &GuestEditWindow::personAdded, m_table, &GuestTable::refreshIfShowing);
    editor->setBlack(true);
    editor->show();
    return editor;
}

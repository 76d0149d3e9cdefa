/*
 * Shows guests in a paged table that is filled either by pressing an organisation in the tree or
 * by a search over name, gender and ID. Both ways end in a call on the table, and the pager drives
 * the table directly by signals. Add opens a separate editor, whose personAdded signal lets the
 * table refresh itself. The page also hears the answers of the shared VisitorAnswers object and
 * passes them on for the release of feature copies.
 */
#include "GuestInfoWindow.h"

#include "NoticeView.h"
#include "VisitorAnswers.h"
#include "FeatureCopies.h"
#include "GuestEditWindow.h"
#include "GuestTable.h"
#include "Label.h"
#include "OrgTree.h"
#include "ZTurnPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

GuestInfoWindow::GuestInfoWindow(PersonLibraryPort *library, const PersonPhotos &photos, QWidget *parent)
    : QWidget(parent), m_library(library), m_photos(photos)
{
    setMinimumSize(352, 288);
    setStyleSheet(QStringLiteral(
        "QLineEdit{border: 1px solid rgb(200,201,204);border-radius: 1px;}QPushButton{border: 1px solid "
        "rgb(200,201,204);border-radius: 3px;background-color: rgb(255, 255, 255);}QPushButton::hover{ "
        "background:#C0E7FF; }"));
    // The painted titles keep the text they are made with.
    m_orgTitle = new Label(tr("Organization"), this);
    m_searchTitle = new Label(tr("Advanced Search"), this);
    m_tree = new OrgTree(this);
    m_table = new GuestTable(this, photos);
    m_pager = new ZTurnPage(this);
    m_nameLabel = new QLabel(this);
    m_genderLabel = new QLabel(this);
    m_idLabel = new QLabel(this);
    m_nameSearch = new QLineEdit(this);
    m_genderSearch = new QLineEdit(this);
    m_idSearch = new QLineEdit(this);
    m_search = new QPushButton(this);
    m_search->setFixedSize(24, 24);
    m_search->setStyleSheet(QStringLiteral("image: url(:/common/search);"));
    m_add = new QPushButton(this);
    m_add->setFixedSize(72, 24);

    auto *left = new QVBoxLayout;
    left->addWidget(m_orgTitle, 0, Qt::AlignLeft);
    left->addWidget(m_tree);
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(50, 0, 100, 0);
    searchRow->addWidget(m_nameLabel);
    searchRow->addWidget(m_nameSearch);
    searchRow->addWidget(m_genderLabel);
    searchRow->addWidget(m_genderSearch);
    searchRow->addWidget(m_idLabel);
    searchRow->addWidget(m_idSearch);
    searchRow->addWidget(m_search);
    searchRow->addStretch();
    searchRow->addWidget(m_add, 0, Qt::AlignRight);
    auto *right = new QVBoxLayout;
    right->addWidget(m_searchTitle, 0, Qt::AlignLeft);
    right->addLayout(searchRow);
    right->addWidget(m_table);
    right->addWidget(m_pager);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(5, 5, 5, 5);
    row->addLayout(left);
    row->addLayout(right);
    // The captions and the Add button were made without texts and get them here, as do the table
    // and the pager, so all of them must exist by now.
    translateLanguage();

    connect(m_add, &QPushButton::clicked, this, &GuestInfoWindow::addGuest);
    connect(m_search, &QPushButton::clicked, this, &GuestInfoWindow::search);
    // Enter in any of the three fields searches just as the button does.
    for (QLineEdit *field : {m_nameSearch, m_genderSearch, m_idSearch})
        connect(field, &QLineEdit::returnPressed, this, &GuestInfoWindow::search);
    // The signal also carries the column, which the slot leaves out: a press anywhere in a row
    // counts for its organisation.
    connect(m_tree, &QTreeWidget::itemPressed, this, &GuestInfoWindow::onOrganisationPressed);
    connect(m_pager, &ZTurnPage::signalNextPage, m_table, &GuestTable::nextPage);
    connect(m_pager, &ZTurnPage::signalPrePage, m_table, &GuestTable::prevPage);
    // The sender is shared and not owned by this page; Qt drops the connection when the page is
    // destroyed.
    connect(VisitorAnswers::instance(), &VisitorAnswers::answered, this, &GuestInfoWindow::onDeviceNotice);
}

// Can be called again after a change of language. The two painted titles are left out, since they
// do not take a new text.
void GuestInfoWindow::translateLanguage()
{
    m_nameLabel->setText(tr("Name:"));
    m_genderLabel->setText(tr("Gender:"));
    m_idLabel->setText(tr("ID:"));
    m_add->setText(tr("Add"));
    m_table->translateLanguage();
    m_pager->translateLanguage();
}

// Each call makes a new editor without a parent, which deletes itself on closing, so the returned
// pointer holds only until then. It is not set to the black list, so it adds a guest.
GuestEditWindow *GuestInfoWindow::addGuest()
{
    auto *editor = new GuestEditWindow(m_library, m_photos);
    // The new guest shows at once when its organisation is on the table.
    connect(editor, &GuestEditWindow::personAdded, m_table, &GuestTable::refreshIfShowing);
    editor->show();
    return editor;
}

// The fields are passed on exactly as typed, empty ones included; what an empty field means is
// left to the table.
void GuestInfoWindow::search()
{
    GuestSearch wanted;
    wanted.name = m_nameSearch->text();
    wanted.gender = m_genderSearch->text();
    wanted.id = m_idSearch->text();
    m_table->showSearch(wanted);
}

void GuestInfoWindow::onOrganisationPressed(QTreeWidgetItem *item)
{
    // The organisation's id is read from the pressed item itself, so the page keeps no selection
    // of its own.
    m_table->showOrg(OrgTree::orgIdOf(item));
}

void GuestInfoWindow::onDeviceNotice(const NoticeView &view)
{
    // Every answer is passed on without a filter, and nothing shown on the page changes here.
    FeatureCopies::releaseAnswered(view);
}

/*
 * Joins the device table with its buttons, search field and the page for adding and modifying, and
 * passes requests between them. setDeviceType gives table and page the same type, on which the
 * table loads its devices. The add button opens the page without a device, the table's modify
 * signal opens it for one; deleting and searching are handed to the table.
 */
#include "HasManageDeviceWidget.h"

#include "AddDevicePage.h"
#include "Label.h"
#include "ManageDeviceTable.h"
#include "SearchButton.h"
#include "ZMessageBox.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

HasManageDeviceWidget::HasManageDeviceWidget(QWidget *parent) : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    resize(750, 210);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);

    auto *title = new Label(tr("Managed Devices"), this);
    title->setFixedSize(130, 22);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color:#373738;background-color:#c0e7ff;border-style:solid;"
                                        "border-left-width:2px;border-left-color:#0682ec;"));
    m_del = new QPushButton(tr("Del Device"), this);
    m_del->setFixedSize(75, 22);
    m_add = new QPushButton(tr("Add Device"), this);
    m_add->setFixedSize(75, 22);
    m_search = new QLineEdit(this);
    m_search->setFixedSize(100, 22);
    m_search->setPlaceholderText(tr("search"));
    m_search->setObjectName(QStringLiteral("search_edit"));
    m_searchButton = new SearchButton(m_search);

    m_table = new ManageDeviceTable(this);
    // One page is reused for adding and modifying. It has no parent, so the destructor deletes it.
    m_addPage = new AddDevicePage;
    m_addPage->hide();
    m_addPage->setHost(this);

    auto *top = new QHBoxLayout;
    top->addWidget(title);
    top->addStretch();
    top->addWidget(m_del);
    top->addWidget(m_add);
    top->addWidget(m_search);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(15);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(m_table);

    connect(m_add, &QPushButton::clicked, this, &HasManageDeviceWidget::addDeviceSlot);
    connect(m_del, &QPushButton::clicked, this, &HasManageDeviceWidget::deleteSelectDeviceSlot);
    connect(m_table, &ManageDeviceTable::modify, this, &HasManageDeviceWidget::modifyTableSlot);
    connect(m_searchButton, &SearchButton::searchButtonClicked, this, &HasManageDeviceWidget::search);
}

HasManageDeviceWidget::~HasManageDeviceWidget()
{
    delete m_addPage;
}

void HasManageDeviceWidget::setDeviceType(int type)
{
    m_type = type;
    // Page and table must agree on the type, since the table leaves out devices of another one.
    m_addPage->setDeviceType(type);
    m_table->setDeviceType(type);
}

void HasManageDeviceWidget::addDeviceSlot()
{
    // Mode 1 adds, and 0 stands for no device yet. The mode is set at each opening because the
    // page still holds that of its last use.
    m_addPage->setEditMode(1, 0);
    m_addPage->show();
}

void HasManageDeviceWidget::modifyTableSlot(int deviceId)
{
    m_addPage->setEditMode(2, deviceId);
    m_addPage->show();
}

void HasManageDeviceWidget::deleteSelectDeviceSlot()
{
    m_table->deleteSelected();
}

void HasManageDeviceWidget::search(bool)
{
    const QString key = m_search->text();
    // The two search words count as no key, as an empty field does. The comparison is exact:
    // Search is refused, but search or Search1 is looked up.
    if (key.isEmpty() || key == QLatin1String("Search") || key == QStringLiteral("搜索")) {
        ZMessageBox::showMessage(tr("The key can't be NULL!"), ZMessageBox::Ok);
        return;
    }
    // The result counts matching cells, so 0 means nothing was selected.
    if (m_table->selectMatches(key) == 0)
        ZMessageBox::showMessage(tr("No match record!"), ZMessageBox::Ok);
}

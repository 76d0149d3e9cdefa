/*
 * Shows the stored servers as a menu and hands the chosen one to the configuration pane. Each menu
 * item carries its whole server record, so a click needs no new query. Both manager signals lead
 * to a full reload, which empties menu and pane, reads the servers again and selects the first.
 * The constructor ends with the same reload, once both widgets exist.
 */
#include "CompareManageWidget.h"

#include "FaceCompareDataManager.h"
#include "Label.h"
#include "RightConfigWidget.h"
#include "SqlVerifyServDatabase.h"
#include "TabMenuWidget.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

CompareManageWidget::CompareManageWidget(QWidget *parent, FaceCompareDataManager *manager) : QWidget(parent)
{
    // A null manager falls back to the shared instance, so the pane and the connections below use
    // the same object.
    if (!manager)
        manager = FaceCompareDataManager::instance();
    const QString labelStyle = QStringLiteral(
        "QLabel {font-size:12px;background-color:#cce9f9;border:1px solid #f1f8fb;border-left-width:2px;"
        "border-left-color:#429be8;color:#333333;}");
    auto *services = new Label(tr("Select Services"), this);
    auto *channels = new Label(tr("Channels Manage"), this);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    for (Label *l : std::initializer_list<Label *>{services, channels}) {
        l->setFixedSize(130, 20);
        l->setStyleSheet(labelStyle);
    }
    header->addWidget(services);
    header->addSpacing(35);
    header->addWidget(channels);
    header->addStretch();

    auto *splitter = new QSplitter(this);
    splitter->setStyleSheet(QStringLiteral("QSplitter {background-color: #ecf5fc;border:1px solid #e5e5e5;}"
                                           "QSplitter::handle {background-color:#e5e5e5;}"));
    splitter->setHandleWidth(1);
    m_menu = new TabMenuWidget(splitter, TabMenuWidget::Column);
    m_menu->setFixedWidth(130);
    m_config = new RightConfigWidget(splitter, manager);
    splitter->addWidget(m_menu);
    splitter->addWidget(m_config);
    // Disabled handles take no mouse input, which keeps the operator from dragging the split.
    for (int i = 0; i < splitter->count(); ++i)
        splitter->handle(i)->setEnabled(false);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(28, 15, 28, 15);
    main->setSpacing(0);
    main->addLayout(header);
    main->addSpacing(20);
    main->addWidget(splitter);

    connect(manager, &FaceCompareDataManager::signalRefreshVerifyServer, this,
            &CompareManageWidget::onSlotRefreshServerList);
    connect(manager, &FaceCompareDataManager::signalLibraryOk, this, &CompareManageWidget::onSlotRefreshServerList);
    connect(m_menu, &TabMenuWidget::itemClicked, this, &CompareManageWidget::onSlotSelChangedVerifyServer);
    onSlotRefreshServerList();
}

void CompareManageWidget::onSlotRefreshServerList()
{
    // Both sides are emptied first, so with no stored servers the pane does not keep showing one
    // that is gone. The selection is not kept either: a reload while the third server is open
    // returns to the first.
    m_menu->clear();
    m_config->clearConfig();
    SqlVerifyServDatabase *store = SqlVerifyServDatabase::instance();
    VerifyServerInfo *servers = nullptr;
    int count = 0;
    store->queryVerifyServers(VerifyServerInfo(), &servers, &count);
    for (int i = 0; i < count; ++i)
        m_menu->addItem(servers[i].name, QSize(130, 36), QVariant::fromValue(servers[i]));
    // The array belongs to the store and goes back to it only after the loop, when each item holds
    // its own copy in a QVariant.
    store->freeVerifyServers(servers, count);
    if (count > 0) {
        m_menu->setCurrentIndex(0);
        // Called directly because the slot is connected to itemClicked, and the first server has
        // to load without a click.
        onSlotSelChangedVerifyServer(0);
    }
}

void CompareManageWidget::onSlotSelChangedVerifyServer(int index)
{
    // A negative index stands for no item and leaves the pane as it is.
    if (index < 0)
        return;
    m_config->setVerifyServer(m_menu->itemData(index).value<VerifyServerInfo>());
}

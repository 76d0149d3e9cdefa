/*
 * Places a title above the channel table of a group and passes each selected group id straight to
 * that table. It keeps no id itself, so what is shown depends on the table's last showGroup()
 * call.
 */
#include "ResourceInGroup.h"

#include "GroupManageTable.h"
#include "Label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ResourceInGroup::ResourceInGroup(QWidget *parent) : QWidget(parent)
{
    auto *title = new Label(tr("resource"), this);
    title->setFixedSize(160, 20);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table = new GroupManageTable(this);
    auto *top = new QHBoxLayout;
    top->addWidget(title);
    top->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(15);
    layout->addLayout(top);
    layout->addWidget(m_table);
}

void ResourceInGroup::slotSelectGroupId(int groupId)
{
    m_table->showGroup(groupId);
}

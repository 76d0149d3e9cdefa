/*
 * Places the group list beside the resource pane and forwards each group selection from the first
 * to the second.
 */
#include "GroupManage.h"

#include "GroupView.h"
#include "ResourceInGroup.h"

#include <QHBoxLayout>

GroupManage::GroupManage(QWidget *parent) : QWidget(parent)
{
    m_view = new GroupView(this);
    m_resources = new ResourceInGroup(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(15, 30, 20, 5);
    layout->setSpacing(0);
    layout->addWidget(m_view);
    layout->addWidget(m_resources);
    // A plain child widget does not paint its palette's window colour unless this is on.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(QStringLiteral("#edf0f7")));
    setPalette(pal);
    connect(m_view, &GroupView::signalSelectGroup, m_resources, &ResourceInGroup::slotSelectGroupId);
}

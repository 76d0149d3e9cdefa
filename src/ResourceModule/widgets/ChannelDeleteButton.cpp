/*
 * A click is turned into delBindData with the key given at construction, which never changes
 * afterwards.
 */
#include "ChannelDeleteButton.h"

ChannelDeleteButton::ChannelDeleteButton(int id, QWidget *parent) : QPushButton(parent), m_id(id)
{
    setIcon(QIcon(QStringLiteral(":/resourceManage/delete")));
    setToolTip(tr("Delete"));
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QPushButton::clicked, this, [this] { emit delBindData(m_id); });
}

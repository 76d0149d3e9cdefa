/*
 * Lets the operator choose the channels related to a sub-station: channels ticked in the tree on
 * the left go to the box on the right. Both sides are joined by the channel key, which packs
 * device, channel and kind into one int. Adding makes keys from the ticked channels, while removal
 * splits the keys again to clear their ticks. When an existing sub-station is edited, the
 * constructor fills both sides from its stored links.
 */
#include "SlaveChannel.h"

#include "ChannelKey.h"
#include "CSearchTree.h"
#include "GroupChannelRecord.h"
#include "SlaveManage.h"
#include "SlaveSetChannelTable.h"
#include "SlaveWizardStyle.h"
#include "ZMessageBox.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Groups with their channels, each with a check box.
const int kGroupsWithChannels = 3;
}

SlaveChannel::SlaveChannel(SlaveManage *manager, QWidget *parent) : QWidget(parent), m_manager(manager)
{
    setStyleSheet(SlaveWizardStyle::button());
    m_add = new QPushButton(QStringLiteral(">"), this);
    m_removeSelected = new QPushButton(QStringLiteral("<"), this);
    m_add->setFixedSize(24, 17);
    m_removeSelected->setFixedSize(24, 17);
    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_add);
    buttons->addWidget(m_removeSelected);
    buttons->addStretch();
    m_tree = new CSearchTree(this);
    m_tree->setFixedWidth(223);
    m_tree->setCheckOptions(true, false);
    m_tree->setTreeType(kGroupsWithChannels);
    m_box = new SlaveSetChannelTable(this);
    m_box->setFixedSize(223, 300);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(44, 0, 44, 0);
    row->addWidget(m_tree);
    row->addLayout(buttons);
    row->addWidget(m_box);

    connect(m_add, &QPushButton::clicked, this, &SlaveChannel::onAddChannels);
    connect(m_removeSelected, &QPushButton::clicked, m_box, &SlaveSetChannelTable::removeSelectedChannels);
    connect(m_box, &SlaveSetChannelTable::signalResetChannel, this, &SlaveChannel::onResetChannel);

    // Past this point there is only the preloading of stored links, so other modes start with
    // nothing ticked.
    if (m_manager->editMode() != SlaveManage::ModifyMode)
        return;
    QList<SlaveLinkDBInfo> links;
    m_manager->getEditChannels(links);
    QList<SlaveSetChannelTable::Entry> entries;
    for (const SlaveLinkDBInfo &l : links) {
        int device = 0, channel = 0, kind = 0;
        ChannelKey::SplitChannelKey(l.ChannelId, &device, &channel, &kind);
        m_tree->setChannelChecked(device, channel, kind, true);
        // The name comes from the manager and not from the tree, so the entry is listed whether or
        // not the tree holds that channel.
        entries.append({l.ChannelId, m_manager->channelName(l.ChannelId)});
    }
    m_box->setChannels(entries);
}

QList<SlaveSetChannelTable::Entry> SlaveChannel::entriesFor(const QList<GroupChannelRecord> &checked, int *leftOut)
{
    QList<SlaveSetChannelTable::Entry> entries;
    *leftOut = 0;
    for (const GroupChannelRecord &c : checked) {
        // A channel whose numbers do not fit a key is counted instead of added, so no wrong key is
        // made. The order of the others is kept.
        if (ChannelKey::canName(c.myDevice, c.waynum, c.style))
            entries.append({ChannelKey::MakeChannelKey(c.myDevice, c.waynum, c.style), c.name});
        else
            ++*leftOut;
    }
    return entries;
}

QString SlaveChannel::leftOutText(int count)
{
    if (count <= 0)
        return QString();
    return tr("%1 channels numbered 1000 or above were left out: a sub-station relates channels up to number 999.")
        .arg(count);
}

void SlaveChannel::onAddChannels()
{
    QList<GroupChannelRecord> checked;
    m_tree->getCheckedChannels(checked, true);
    int leftOut = 0;
    // The box receives the ticked channels as a whole, not just those ticked since the last click.
    // It is filled before the message opens, so the accepted channels are already in place.
    m_box->setChannels(entriesFor(checked, &leftOut));
    if (leftOut > 0)
        ZMessageBox::showMessage(leftOutText(leftOut), ZMessageBox::Ok);
}

void SlaveChannel::onResetChannel(const QList<int> &keys)
{
    // Without clearing these ticks, the next click on ">" would hand the removed channels to the
    // box again.
    for (int key : keys) {
        int device = 0, channel = 0, kind = 0;
        ChannelKey::SplitChannelKey(key, &device, &channel, &kind);
        m_tree->setChannelChecked(device, channel, kind, false);
    }
}

void SlaveChannel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QColor(QStringLiteral("#cdcdcd")));
    // The frame lies just outside the tree, which would paint over it otherwise: for a tree
    // covering x 44 to 266, the side lines fall on 43 and 267.
    p.drawRect(m_tree->geometry().adjusted(-1, -1, 0, 0));
}

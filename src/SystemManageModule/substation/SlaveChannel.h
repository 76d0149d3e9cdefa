#pragma once

#include "SlaveSetChannelTable.h"

#include <QList>
#include <QWidget>

struct GroupChannelRecord;
class CSearchTree;
class QPushButton;
class SlaveManage;

// The wizard's related-channel step: the device tree with check boxes, ">"
// moving the checked channels into the box, "<" taking selected rows out.
class SlaveChannel : public QWidget
{
    Q_OBJECT
public:
    SlaveChannel(SlaveManage *manager, QWidget *parent = nullptr);

    SlaveSetChannelTable *channelTable() const { return m_box; }
    CSearchTree *tree() const { return m_tree; }

    // The box's entries for the checked channels: a channel numbered 1000 or
    // more has no key of its own (its key would name another device's
    // channel) and is counted in leftOut instead.
    static QList<SlaveSetChannelTable::Entry> entriesFor(const QList<GroupChannelRecord> &checked, int *leftOut);
    // What ">" tells when count channels were left out (empty for 0).
    static QString leftOutText(int count);

public slots:
    void onAddChannels();
    // Unchecks the keys' channels in the tree.
    void onResetChannel(const QList<int> &keys);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SlaveManage *m_manager;
    CSearchTree *m_tree = nullptr;
    SlaveSetChannelTable *m_box = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_removeSelected = nullptr;
};

#pragma once

#include <QList>
#include <QWidget>

class CSearchTree;
class QPushButton;
class SlaveManage;
class SlaveSetChannelTable;

// The wizard's related-channel step: the device tree with check boxes, ">"
// moving the checked channels into the box, "<" taking selected rows out.
class SlaveChannel : public QWidget
{
    Q_OBJECT
public:
    SlaveChannel(SlaveManage *manager, QWidget *parent = nullptr);

    SlaveSetChannelTable *channelTable() const { return m_box; }
    CSearchTree *tree() const { return m_tree; }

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

#pragma once

#include "GroupChannelRecord.h"

#include <QList>
#include <QMap>
#include <QTableWidget>

class QMimeData;

// The channel table of the group edit dialog: filled by drops from the
// device tree, names editable and kept unique, rows deletable.
class ChannelTableManageWidget : public QTableWidget
{
    Q_OBJECT
public:
    explicit ChannelTableManageWidget(QWidget *parent = nullptr);

    void loadGroup(int groupId, const QMap<int, QList<GroupChannelRecord>> &channels);
    // False when the entry's number is beyond what a row's key can name.
    bool addChannel(const GroupChannelRecord &entry, bool skipDuplicate);
    void collectChannels(QMap<int, QList<GroupChannelRecord>> &out) const;
    void clearRows();
    int groupId() const { return m_groupId; }
    int rowOfKey(int key) const;
    int keyAt(int row) const;
    QString nameAt(int row) const;
    // Handles the data of a drop; false when it carries no "Drag-text".
    bool dropMime(const QMimeData *data);

public slots:
    void cellChangedSlot(int row, int column);
    void delChannelSlot(int nChannelID);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_groupId = 0;
    // Stored entries no row can show (numbers of 1000 or more): given back
    // whole on collect, so a save that did not touch them keeps them.
    QList<GroupChannelRecord> m_heldBack;
    static bool s_renaming;
};

#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class QPushButton;
class QTableWidget;

// The related-channel box of the wizard's channel step: a numbered table of
// channels (name, key as item data) and "Remove", which empties it.
class SlaveSetChannelTable : public QWidget
{
    Q_OBJECT
public:
    // A channel key and the name shown for it.
    using Entry = QPair<int, QString>;

    explicit SlaveSetChannelTable(QWidget *parent = nullptr);

    // Replaces every row, numbered from 1.
    void setChannels(const QList<Entry> &entries);
    // The keys of all rows, in row order.
    void channelKeys(QList<int> &out) const;
    QTableWidget *table() const { return m_table; }
    QPushButton *removeButton() const { return m_remove; }

signals:
    // Channel keys that left the table.
    void signalResetChannel(const QList<int> &keys);

public slots:
    // The page's "<": the selected rows leave; the others keep their numbers.
    void removeSelectedChannels();
    // "Remove": every row leaves.
    void onSlotRemoveChannel();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTableWidget *m_table = nullptr;
    QPushButton *m_remove = nullptr;
};

#ifndef HISTORYWIDGET_H
#define HISTORYWIDGET_H

#include <QTreeWidget>

struct SearchLogDBInfo;

// The search history of the event-processing window: one entry per stored
// search row (channel and conditions), to pick an earlier search again.
class HistoryWidget : public QTreeWidget
{
    Q_OBJECT
public:
    static constexpr int kEntryType = 1001;

    explicit HistoryWidget(QWidget *parent = nullptr);

    void fillHistory();
    void reloadHistory();
    // The current entry's stored row; false (record unchanged) without one.
    bool selectedHistory(SearchLogDBInfo &out);
    // Shows only the entries whose text or initials hold key (ignoring case);
    // an empty key shows every entry.
    void filterByKey(const QString &key);
    void deleteCurrentEntry();
    void deleteAllEntries();

signals:
    void currentSelectHistoryId(int id);

public slots:
    void itemPressedSlot(QTreeWidgetItem *item, int column);
    void onSlotDeleteDevice(int devId, int nState);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

#endif

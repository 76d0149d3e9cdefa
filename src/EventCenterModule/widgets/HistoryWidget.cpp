/*
 * Lists the stored searches as tree items that carry just a row id and a caption, while
 * SqlLogDatabase keeps the full rows. Pressing an entry emits its id, and selectedHistory reads
 * the whole row back from the store by that id. Deleting goes to the store first, and the list is
 * rebuilt through reloadHistory once the store has accepted it, so a refused deletion leaves the
 * entries in view. The device signal removes a deleted device's searches along the same path.
 */
#include "HistoryWidget.h"

#include "AlarmTypeCatalogue.h"
#include "CDevManager.h"
#include "InitialLetters.h"
#include "PlaybackDBInfo.h"
#include "SqlLogDatabase.h"
#include "ZMessageBox.h"

#include <QDebug>
#include <QMenu>
#include <QMouseEvent>

namespace {

// The nState value of signalDeviceChange that onSlotDeleteDevice acts on; other states leave the
// history alone.
constexpr int kDeviceDeleted = 2;

} // namespace

HistoryWidget::HistoryWidget(QWidget *parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    setColumnWidth(0, 80);
    setHeaderHidden(true);
    setFocusPolicy(Qt::NoFocus);
    setRootIsDecorated(true);
    setIndentation(5);
    resize(200, 600);
    setStyleSheet(QStringLiteral("QTreeWidget::item{ width:80px; }"
                                 "QTreeWidget::item:hover{ background:rgb(229,229,229); }"
                                 "QTreeWidget::item:selected{ background:rgb(225,255,225); }"));
    connect(this, &QTreeWidget::itemPressed, this, &HistoryWidget::itemPressedSlot);
    // Without a device manager there is nothing to connect to, and the list then works without
    // reacting to deleted devices.
    if (CDevManager *devices = CDevManager::existingInstance())
        connect(devices, &CDevManager::signalDeviceChange, this, &HistoryWidget::onSlotDeleteDevice);
    fillHistory();
}

// Appends to what the tree already holds, so a refill has to go through reloadHistory, which
// clears first; called twice in a row it would list each entry twice.
void HistoryWidget::fillHistory()
{
    SqlLogDatabase *store = SqlLogDatabase::instance();
    SearchLogDBInfo *rows = nullptr;
    int count = 0;
    store->querySearchLogs(SearchLogDBInfo(), &rows, &count);
    // Made apart and added at once: a history of thousands of entries added
    // one by one has the view take in each.
    QList<QTreeWidgetItem *> items;
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
        const SearchLogDBInfo &r = rows[i];
        // The own item type lets the press, select and delete handlers recognise an entry before
        // they trust the id in its UserRole data.
        auto *item = new QTreeWidgetItem(kEntryType);
        item->setText(0, AlarmTypeCatalogue::sourceName(int(r.devid), r.chanid, r.alarmtype));
        item->setData(0, Qt::UserRole, r.id);
        items << item;
    }
    // The rows belong to the store and go back to it only after the loop has taken caption and id
    // from each.
    store->freeBuffer(rows, count);
    addTopLevelItems(items);
}

void HistoryWidget::reloadHistory()
{
    clear();
    fillHistory();
}

bool HistoryWidget::selectedHistory(SearchLogDBInfo &out)
{
    QTreeWidgetItem *item = currentItem();
    if (!item || item->type() != kEntryType) {
        ZMessageBox::showMessage(tr("Select an item, please!"), ZMessageBox::Ok);
        return false;
    }
    SearchLogDBInfo filter;
    filter.id = item->data(0, Qt::UserRole).toInt();
    SqlLogDatabase *store = SqlLogDatabase::instance();
    SearchLogDBInfo *rows = nullptr;
    int count = 0;
    store->querySearchLogs(filter, &rows, &count);
    // The row may have gone since the list was filled; out is then left untouched and the result
    // is false. The copy has to be made before freeBuffer takes the rows back.
    const bool found = count >= 1 && rows;
    if (found)
        out = rows[0];
    store->freeBuffer(rows, count);
    return found;
}

void HistoryWidget::filterByKey(const QString &key)
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = topLevelItem(i);
        const QString initials = InitialLetters::ofText(item->text(0)).toLower();
        // Entries are hidden, not removed, so a shorter key can bring them back. A reload makes
        // new, visible items, and the filter has to be applied again after it.
        item->setHidden(!key.isEmpty() && !initials.contains(key, Qt::CaseInsensitive));
    }
}

void HistoryWidget::itemPressedSlot(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column);
    if (item && item->type() == kEntryType)
        emit currentSelectHistoryId(item->data(0, Qt::UserRole).toInt());
}

void HistoryWidget::deleteCurrentEntry()
{
    QTreeWidgetItem *item = currentItem();
    if (!item || item->type() != kEntryType) {
        ZMessageBox::showMessage(tr("Select an item, please!"), ZMessageBox::Ok);
        return;
    }
    if (ZMessageBox::showMessage(tr("Delete it, really?"), ZMessageBox::Yes | ZMessageBox::No) != ZMessageBox::Yes)
        return;
    SearchLogDBInfo filter;
    filter.id = item->data(0, Qt::UserRole).toInt();
    // Refused (the log store held past its wait), the entry is still stored:
    // the list stays as it is, where a reload might read nothing.
    if (!SqlLogDatabase::instance()->deleteSearchLog(filter)) {
        ZMessageBox::showMessage(tr("Failed to delete the item, retry later!"), ZMessageBox::Ok);
        return;
    }
    reloadHistory();
}

void HistoryWidget::deleteAllEntries()
{
    // Entries hidden by filterByKey count here too, and clearing the store removes them along with
    // the visible ones.
    if (topLevelItemCount() == 0) {
        ZMessageBox::showMessage(tr("no item, retry later!"), ZMessageBox::Ok);
        return;
    }
    if (ZMessageBox::showMessage(tr("Clear all histories, really?"), ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return;
    if (!SqlLogDatabase::instance()->clearSearchLogs()) {
        ZMessageBox::showMessage(tr("Failed to clear the histories, retry later!"), ZMessageBox::Ok);
        return;
    }
    reloadHistory();
}

void HistoryWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::RightButton)
        return;
    QMenu menu(this);
    menu.setStyleSheet(QStringLiteral("QMenu{ border:1px solid #cccccc;background-color:#ffffff; }"
                                      "QMenu::item{ color:#343434; }"
                                      "QMenu::item:selected{ background-color:#ccdddd; }"));
    QAction *one = menu.addAction(tr("delete item"));
    QAction *all = menu.addAction(tr("delete all items"));
    // exec returns null when the menu is closed without a choice, which matches neither action.
    // "delete item" works on the current entry, not on one looked up at the pointer.
    QAction *chosen = menu.exec(event->globalPos());
    if (chosen == one)
        deleteCurrentEntry();
    else if (chosen == all)
        deleteAllEntries();
}

void HistoryWidget::onSlotDeleteDevice(int devId, int nState)
{
    if (nState != kDeviceDeleted)
        return;
    SearchLogDBInfo filter;
    filter.devid = devId;
    // No user is waiting for an answer here, so a refusal goes to the debug log instead of a
    // message box, and the list keeps its entries.
    if (!SqlLogDatabase::instance()->deleteSearchLog(filter)) {
        qWarning() << "HistoryWidget: the search history of the deleted device" << devId << "was not deleted";
        return;
    }
    reloadHistory();
}

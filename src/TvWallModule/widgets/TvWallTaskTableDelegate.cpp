/*
 * Supplies the in-cell editors of the weekly task table: a combo box of plan views in view columns
 * and a time edit in the others. createEditor picks the kind by column, while setEditorData and
 * setModelData tell it from the editor's class. A view cell carries two values, the view's id
 * under Qt::UserRole and its name under Qt::EditRole, and both are written together.
 */
#include "TvWallTaskTableDelegate.h"

#include "PlanViewCache.h"
#include "TvWallBridge.h"
#include "TvWallTaskTableModel.h"

#include <QComboBox>
#include <QStandardItemModel>
#include <QTimeEdit>

namespace {

// Rows 0 and 1 of the list are the fixed "Select" and "Clear", so views begin at row 2.
enum { FirstViewItem = 2, ListedHidden = 1 };

} // namespace

QWidget *TvWallTaskTableDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                               const QModelIndex &index) const
{
    if (!TvWallTaskTableModel::isViewColumn(index.column()))
        return new QTimeEdit(parent);
    // The list is filled from the cache for each new editor, so it reflects the views held at that
    // moment.
    auto *list = new QComboBox(parent);
    list->addItem(tr("Select"));
    list->addItem(tr("Clear"));
    QList<PlanViewDBInfo> views;
    PlanViewCache::instance()->all(&views);
    for (const PlanViewDBInfo &v : qAsConst(views)) {
        list->addItem(v.name, v.planviewId);
        // A view hidden from the view tree is listed but cannot be chosen.
        if (v.switchFlag == ListedHidden) {
            if (auto *items = qobject_cast<QStandardItemModel *>(list->model()))
                items->item(list->count() - 1)->setEnabled(false);
        }
    }
    return list;
}

// Looks for the cell's view id among the view rows only. An id that is not listed falls back to
// "Select".
void TvWallTaskTableDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *list = qobject_cast<QComboBox *>(editor)) {
        const int view = index.data(Qt::UserRole).toInt();
        for (int i = FirstViewItem; i < list->count(); ++i) {
            if (list->itemData(i).toInt() == view) {
                list->setCurrentIndex(i);
                return;
            }
        }
        list->setCurrentIndex(0);
    } else if (auto *time = qobject_cast<QTimeEdit *>(editor)) {
        time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        const QTime t = index.data(Qt::EditRole).toTime();
        // A cell without a valid time leaves the editor at its own default.
        if (t.isValid())
            time->setTime(t);
    }
}

// "Select" and "Clear" act alike: both write id 0 and an empty name, so committing an untouched
// list on an empty cell keeps it empty.
void TvWallTaskTableDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *list = qobject_cast<QComboBox *>(editor)) {
        const bool chosen = list->currentIndex() >= FirstViewItem;
        model->setData(index, chosen ? list->currentData().toInt() : 0, Qt::UserRole);
        model->setData(index, chosen ? list->currentText() : QString(), Qt::EditRole);
    } else if (auto *time = qobject_cast<QTimeEdit *>(editor)) {
        model->setData(index, time->time(), Qt::EditRole);
    }
}

void TvWallTaskTableDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                   const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

QSize TvWallTaskTableDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(50, 30);
}

void TvWallTaskTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    // The option is const, so the alignment is set on a copy; a text alignment supplied by the
    // model would still take precedence.
    QStyleOptionViewItem centred(option);
    centred.displayAlignment = Qt::AlignCenter;
    QStyledItemDelegate::paint(painter, centred, index);
}

// One result tile of the search by picture: the library picture, the
// similarity on its band's colour, and the name and address (from the
// comparison-target store when the answer left the name empty).
#pragma once

#include <QStyledItemDelegate>

class VerifyResultItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

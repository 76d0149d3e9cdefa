#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

// Paints the delete, modify and operate actions of a device row (a caption
// and its 16 x 16 icon each, side by side in the middle of the cell) and
// answers a click on an icon; only the icons react, as the row widgets they
// replace did. The row's device id is read from the model's DeviceIdRole.
class DeviceOperationDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum Operation { Delete, Modify, Configure, OperationCount };

    explicit DeviceOperationDelegate(QObject *parent = nullptr);

    QRect iconRect(const QRect &cell, Operation operation) const;
    // The operation whose icon holds the point; -1 when none does.
    int operationAt(const QRect &cell, const QPoint &point) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

signals:
    void operationClicked(int deviceId, int operation);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    int groupWidth() const;

    QFont m_font;
    QString m_texts[OperationCount];
    int m_textWidths[OperationCount] = {};
    QPixmap m_icons[OperationCount];
};

/*
 * Draws three captioned icons into a table cell and turns mouse releases on them into
 * operationClicked, without creating a widget per row. Captions, their pixel widths and the scaled
 * icons are prepared once in the constructor. Painting and hit testing both take their positions
 * from iconRect, so what is drawn and what reacts stay in step. The Operation values index the
 * three arrays and are also the number sent with the signal, so their order matters throughout.
 */
#include "DeviceOperationDelegate.h"

#include "ManagedDeviceModel.h"
#include "VmsResources.h"
#include "WidgetStyles.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kIconSize = 16;
constexpr int kCaptionGap = 2;
constexpr int kSpacing = 6;
} // namespace

DeviceOperationDelegate::DeviceOperationDelegate(QObject *parent) : QStyledItemDelegate(parent)
{
    initResources();
    m_font = QFont(WidgetStyles::uiFontFamily());
    m_font.setPixelSize(12);
    // The words of the row buttons this replaces, with their translations.
    m_texts[Delete] = QCoreApplication::translate("OperatorGroupButton", "Delete");
    m_texts[Modify] = QCoreApplication::translate("OperatorGroupButton", "Modify");
    m_texts[Configure] = QCoreApplication::translate("OperatorGroupButton", "Operate");
    // The order must follow the Operation enum, since the loop below pairs pictures and captions
    // by index.
    const char *const pictures[OperationCount] = {":/resourceManage/delete", ":/resourceManage/modify",
                                                  ":/resourceManage/setting"};
    const QFontMetrics metrics(m_font);
    for (int op = 0; op < OperationCount; ++op) {
        // Measured with the same font that paint sets; a different font there would cut off
        // captions or shift them.
        m_textWidths[op] = metrics.horizontalAdvance(m_texts[op]);
        m_icons[op] = QPixmap(QString::fromLatin1(pictures[op]))
                          .scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
}

// Sums caption, gap and icon for each operation plus the spacing between them. With captions 40
// pixels wide this gives 2 * 6 + 3 * (40 + 2 + 16) = 186.
int DeviceOperationDelegate::groupWidth() const
{
    int width = kSpacing * (OperationCount - 1);
    for (int op = 0; op < OperationCount; ++op)
        width += m_textWidths[op] + kCaptionGap + kIconSize;
    return width;
}

// Centres the group in the cell, then steps over the operations before the wanted one. With
// 40-pixel captions in a cell 200 wide and 30 high, the group starts 7 pixels in, and the Modify
// icon sits at 7 + 64 + 42 = 113 from the left and 7 from the top. In a cell narrower than the
// group, qMax keeps the start at the left edge and the group runs over on the right.
QRect DeviceOperationDelegate::iconRect(const QRect &cell, Operation operation) const
{
    int x = cell.left() + qMax(0, (cell.width() - groupWidth()) / 2);
    for (int op = 0; op < operation; ++op)
        x += m_textWidths[op] + kCaptionGap + kIconSize + kSpacing;
    x += m_textWidths[operation] + kCaptionGap;
    return QRect(x, cell.top() + (cell.height() - kIconSize) / 2, kIconSize, kIconSize);
}

int DeviceOperationDelegate::operationAt(const QRect &cell, const QPoint &point) const
{
    for (int op = 0; op < OperationCount; ++op) {
        if (iconRect(cell, Operation(op)).contains(point))
            return op;
    }
    return -1;
}

void DeviceOperationDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    // The cell's background and selection as the other cells have them.
    QStyledItemDelegate::paint(painter, option, index);
    // The painter is shared with the other cells of the view, so font and pen have to be put back
    // afterwards.
    painter->save();
    painter->setFont(m_font);
    painter->setPen(option.palette.color(QPalette::Text));
    for (int op = 0; op < OperationCount; ++op) {
        const QRect icon = iconRect(option.rect, Operation(op));
        // The caption is placed backwards from its icon, which leaves iconRect as the only source
        // of positions.
        const QRect caption(icon.left() - kCaptionGap - m_textWidths[op], option.rect.top(), m_textWidths[op],
                            option.rect.height());
        painter->drawText(caption, Qt::AlignRight | Qt::AlignVCenter, m_texts[op]);
        painter->drawPixmap(icon.topLeft(), m_icons[op]);
    }
    painter->restore();
}

QSize DeviceOperationDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QSize base = QStyledItemDelegate::sizeHint(option, index);
    // Leaves 4 pixels to spare in each direction: a group of 186 asks for at least 190 by 20.
    return QSize(qMax(base.width(), groupWidth() + 4), qMax(base.height(), kIconSize + 4));
}

bool DeviceOperationDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                          const QModelIndex &index)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A press on an icon leaves the selection alone.
        return mouse->button() == Qt::LeftButton && operationAt(option.rect, mouse->pos()) >= 0;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Other buttons count as a miss, so only a left release on an icon emits the signal. A
        // release on a caption or between icons is reported as not handled.
        const int op = mouse->button() == Qt::LeftButton ? operationAt(option.rect, mouse->pos()) : -1;
        if (op < 0)
            return false;
        emit operationClicked(index.data(ManagedDeviceModel::DeviceIdRole).toInt(), op);
        return true;
    }
    default:
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
}

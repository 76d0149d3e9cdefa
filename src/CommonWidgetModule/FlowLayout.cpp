/*
 * Lays widgets out from left to right and starts a new line when the next one does not fit. The
 * layout owns its items in m_items, which is touched only under m_lock; longer work runs on a copy
 * from snapshot. setGeometry drives doLayout, which places the items and records the height they
 * took. Changes to the list call invalidate so that Qt computes the layout again. A slot also
 * keeps the selection among the cards down to a single one.
 */
#include "FlowLayout.h"

#include "SelectableCard.h"

#include <QMutexLocker>
#include <QStyle>
#include <QWidget>

FlowLayout::FlowLayout(QWidget *parent, int margin, int hSpacing, int vSpacing)
    : QLayout(parent)
    , m_hSpace(hSpacing)
    , m_vSpace(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::~FlowLayout()
{
    for (;;) {
        QLayoutItem *item = nullptr;
        {
            // The lock covers only the removal; invalidate and delete run after it is released, so
            // code they reach may call back into the layout.
            QMutexLocker locker(&m_lock);
            if (m_items.isEmpty())
                break;
            item = m_items.takeFirst();
        }
        invalidate();
        delete item;
    }
}

QList<QLayoutItem *> FlowLayout::snapshot() const
{
    QMutexLocker locker(&m_lock);
    // The copy lets callers walk the list without holding the lock, but the items in it still
    // belong to the layout.
    return m_items;
}

// Takes ownership of the item, also when it is refused.
void FlowLayout::addItem(QLayoutItem *item)
{
    if (!item)
        return;
    if (!item->widget()) {
        // Only widgets flow; a spacer would only be leaked.
        delete item;
        return;
    }
    {
        QMutexLocker locker(&m_lock);
        m_items.append(item);
    }
    invalidate();
}

int FlowLayout::count() const
{
    QMutexLocker locker(&m_lock);
    return m_items.size();
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    QMutexLocker locker(&m_lock);
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

// Ownership passes to the caller; null for an index out of range tells a draining loop to stop.
QLayoutItem *FlowLayout::takeAt(int index)
{
    QLayoutItem *item = nullptr;
    {
        QMutexLocker locker(&m_lock);
        if (index < 0 || index >= m_items.size())
            return nullptr;
        item = m_items.takeAt(index);
    }
    invalidate();
    return item;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

QSize FlowLayout::sizeHint() const
{
    return minimumSize();
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    // Takes the largest single item, not the wrapped lines: minimum sizes 80x60 and 100x40 with
    // margins of 5 give 110x70.
    for (QLayoutItem *item : snapshot())
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    size += QSize(m.left() + m.right(), m.top() + m.bottom());
    return size;
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect);
}

int FlowLayout::horizontalSpacing() const
{
    return m_hSpace >= 0 ? m_hSpace : smartSpacing(QStyle::PM_LayoutHorizontalSpacing);
}

int FlowLayout::verticalSpacing() const
{
    return m_vSpace >= 0 ? m_vSpace : smartSpacing(QStyle::PM_LayoutVerticalSpacing);
}

// A result of -1 means no fixed spacing is known, and doLayout then asks each widget's style. A
// parent that is not a widget can only be a layout, hence the cast.
int FlowLayout::smartSpacing(QStyle::PixelMetric pm) const
{
    QObject *p = parent();
    if (!p)
        return -1;
    if (p->isWidgetType()) {
        auto *pw = static_cast<QWidget *>(p);
        return pw->style()->pixelMetric(pm, nullptr, pw);
    }
    return static_cast<QLayout *>(p)->spacing();
}

int FlowLayout::doLayout(const QRect &rect)
{
    const QMargins m = contentsMargins();
    const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;

    for (QLayoutItem *item : snapshot()) {
        QWidget *wid = item->widget();
        int sx = horizontalSpacing();
        if (sx == -1 && wid)
            sx = wid->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Horizontal);
        int sy = verticalSpacing();
        if (sy == -1 && wid)
            sy = wid->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Vertical);
        const QSize hint = item->sizeHint();
        int nextX = x + hint.width() + sx;
        // A lineHeight of 0 marks the start of a line, where an item wider than the area is placed
        // anyway instead of leaving an empty line. With an area 300 wide, items of 90 and spacing
        // 10, three stand at 0, 100 and 200; the fourth would end at 390 and wraps.
        if (x + hint.width() > area.right() && lineHeight > 0) {
            x = area.x();
            y = y + lineHeight + sy;
            nextX = x + hint.width() + sx;
            lineHeight = 0;
        }
        item->setGeometry(QRect(QPoint(x, y), hint));
        x = nextX;
        lineHeight = qMax(lineHeight, hint.height());
    }
    // y already includes the top margin: with margins of 5, two lines of 40 and spacing 10, the
    // second line starts at 55 and the height is 55 + 40 + 5 = 100.
    m_contentHeight = y + lineHeight - rect.y() + m.bottom();
    return m_contentHeight;
}

void FlowLayout::unselectedOtrosItems()
{
    // sender() is set only while a signal is calling this slot, so a direct call changes nothing.
    QObject *from = sender();
    if (!from || !dynamic_cast<SelectableCard *>(from))
        return;
    for (QLayoutItem *item : snapshot()) {
        QWidget *w = item->widget();
        if (w && w != from)
            if (auto *card = dynamic_cast<SelectableCard *>(w))
                card->unselect();
    }
}

/*
 * Keeps two maps by logical section, one for which sections are checkable and one for their
 * states, and paints and toggles from them. A press goes through mousePressEvent, which stores the
 * new state, reports it and repaints the section. setCheckState changes the same map from code
 * without a signal, so an owner can mirror its rows in the header without starting a loop.
 */
#include "ZHeaderView.h"

#include "CheckStateRules.h"
#include "VmsResources.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

ZHeaderView::ZHeaderView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
    initResources();
    // The state travels through queued connections of the pages too.
    qRegisterMetaType<Qt::CheckState>("Qt::CheckState");
    setStyleSheet(QStringLiteral("font-size:12px;"));
}

void ZHeaderView::setCheckable(int section, bool checkable)
{
    m_checkable[section] = checkable;
}

bool ZHeaderView::sectionAccepted(int section) const
{
    // Section 0 passes even while count() is 0, so its state can be set before the header has a
    // model with columns.
    return section >= 0 && (section == 0 || section < count());
}

void ZHeaderView::setCheckState(Qt::CheckState state, int section)
{
    if (!sectionAccepted(section))
        return;
    m_states[section] = state;
    updateSection(section);
}

Qt::CheckState ZHeaderView::checkState(int section) const
{
    if (!sectionAccepted(section))
        return Qt::Unchecked;
    return m_states.value(section, Qt::Unchecked);
}

QString ZHeaderView::pictureFor(Qt::CheckState state)
{
    switch (state) {
    case Qt::Checked:
        return QStringLiteral(":/common/checkbox_checked");
    case Qt::PartiallyChecked:
        return QStringLiteral(":/common/checkbox_indeterm");
    default:
        return QStringLiteral(":/common/checkbox");
    }
}

void ZHeaderView::mousePressEvent(QMouseEvent *event)
{
    QHeaderView::mousePressEvent(event);
    const int section = logicalIndexAt(event->pos());
    if (section < 0)
        return;
    // Emitted at the press for whichever section was hit, checkable or not, and ahead of the check
    // box signal.
    emit sectionClicked(section);
    if (isCheckable(section)) {
        const Qt::CheckState next = CheckStateRules::toggled(m_states.value(section, Qt::Unchecked));
        // Stored before the signal goes out, so a slot that calls checkState already sees the new
        // state.
        m_states[section] = next;
        emit signalCheckBoxStateChange(next, section);
    }
    updateSection(section);
}

void ZHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // The base class may change the pen, font or clip; saving around it lets the picture be drawn
    // with the painter as it came in.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (!isCheckable(logicalIndex))
        return;
    const QString title = model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString()
                                  : QString();
    const QPixmap pixmap(pictureFor(m_states.value(logicalIndex, Qt::Unchecked)));
    const int titleWidth = fontMetrics().horizontalAdvance(title);
    // Moves left from the section's middle by half the picture and the whole title width. With
    // left 0, width 100, a 16-pixel picture and a 24-pixel title, x is 50 - 8 - 24 = 18, so the
    // picture ends at 34, and a centred title starts at 38.
    const int x = rect.left() + rect.width() / 2 - pixmap.width() / 2 - titleWidth;
    const int y = rect.top() + rect.height() / 2 - pixmap.height() / 2;
    painter->drawPixmap(x, y, pixmap);
}

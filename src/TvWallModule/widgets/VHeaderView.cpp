#include "VHeaderView.h"

#include <QPainter>
#include <QStyleOptionHeader>

VHeaderView::VHeaderView(QWidget *parent)
    : QHeaderView(Qt::Vertical, parent)
{
    setDefaultSectionSize(SectionHeight);
    setSectionResizeMode(QHeaderView::Fixed);
    setFixedWidth(Width);
}

QString VHeaderView::dayName(int row)
{
    switch (row) {
    case 0: return tr("Monday");
    case 1: return tr("Tuesday");
    case 2: return tr("Wednesday");
    case 3: return tr("Thursday");
    case 4: return tr("Friday");
    case 5: return tr("Saturday");
    case 6: return tr("Sunday");
    default: return QString();
    }
}

void VHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    option.text = dayName(logicalIndex);
    option.textAlignment = Qt::AlignCenter;
    painter->save();
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    style()->drawControl(QStyle::CE_HeaderLabel, &option, painter, this);
    painter->restore();
}

/*
 * Fixes row height, header width and centring once, so users cannot drag rows to another height.
 */
#include "VHeaderView.h"

VHeaderView::VHeaderView(QWidget *parent)
    : QHeaderView(Qt::Vertical, parent)
{
    setDefaultSectionSize(SectionHeight);
    setSectionResizeMode(QHeaderView::Fixed);
    setFixedWidth(Width);
    setDefaultAlignment(Qt::AlignCenter);
}

/*
 * Draws a header whose first section shows a count and whose other sections are grouped by three
 * under one task label. The labels are child widgets, placed each time their section is painted.
 */
#include "HHeaderView.h"

#include "MyHeadViewLabel.h"

HHeaderView::HHeaderView(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
    , m_count(new MyHeadViewLabel(MyHeadViewLabel::CountKind, this))
{
    setDefaultSectionSize(SectionWidth);
    setFixedHeight(Height);
    setSectionResizeMode(QHeaderView::Fixed);
    for (int t = 1; t <= 4; ++t) {
        auto *label = new MyHeadViewLabel(MyHeadViewLabel::TaskKind, this);
        label->setNumber(t);
        m_tasks.append(label);
    }
}

void HHeaderView::setTaskCount(int count)
{
    m_count->setNumber(count);
}

MyHeadViewLabel *HHeaderView::taskLabel(int task) const
{
    // Tasks count from 1; other numbers give null.
    return task >= 1 && task <= m_tasks.size() ? m_tasks.at(task - 1) : nullptr;
}

void HHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
    if (logicalIndex == 0) {
        m_count->setGeometry(rect);
        m_count->show();
    } else if (logicalIndex % 3 == 1 && logicalIndex / 3 < m_tasks.size()) {
        // Section 4 gives 4 / 3 = 1, the second task, whose label spans sections 4 to 6; this
        // relies on all sections being equally wide.
        MyHeadViewLabel *label = m_tasks.at(logicalIndex / 3);
        label->setGeometry(QRect(rect.left(), rect.top(), 3 * rect.width(), rect.height()));
        label->show();
    }
}

/*
 * Lays out a back button, one panel per further hit and a closing stretch, and matches panels to
 * hits by position.
 */
#include "MoreDetailWidget.h"

#include "SingleDetailWidget.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

MoreDetailWidget::MoreDetailWidget(QWidget *parent) : QWidget(parent)
{
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(10, 5, 10, 5);
    m_layout->setSpacing(10);
    m_back = new QPushButton(this);
    m_back->setFixedWidth(12);
    m_back->setStyleSheet(QStringLiteral("qproperty-icon:url(:/compare/backto);border:none;"));
    m_layout->addWidget(m_back);
    m_layout->addStretch();
    connect(m_back, &QPushButton::clicked, this, &MoreDetailWidget::signalReshowStatistic);
}

void MoreDetailWidget::setData(const VerifyAlarmInfo &record)
{
    // The panels of the record before are reused, the surplus ones dropped.
    QList<SingleDetailWidget *> have = singles();
    // The first hit gets no panel, and an empty record gives 0 rather than -1. Four hits want
    // three panels: of five present the last two go, while one present is kept and two are added.
    const int wanted = qMax(0, record.hits.size() - 1);
    while (have.size() > wanted)
        delete have.takeLast();
    for (int i = 1; i < record.hits.size(); ++i) {
        SingleDetailWidget *single = i - 1 < have.size() ? have.at(i - 1) : nullptr;
        if (!single) {
            single = new SingleDetailWidget(this);
            m_layout->insertWidget(m_layout->count() - 1, single);  // before the stretch
        }
        single->setData(record.hits[i]);
    }
}

QList<SingleDetailWidget *> MoreDetailWidget::singles() const
{
    // Children come in creation order, which is also their layout order; setData() relies on this
    // to pair panels with hits.
    return findChildren<SingleDetailWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

void MoreDetailWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(QStringLiteral("#cccccc")));
    // The outline is drawn one pixel beyond the rectangle's width and height, so without the
    // adjustment its right and bottom edges would be clipped.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void MoreDetailWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_back->setFixedHeight(height());
    for (int i = 0; i < m_layout->count(); ++i) {
        // The stretch is a layout item without a widget.
        if (QWidget *w = m_layout->itemAt(i)->widget())
            w->resize(size());
    }
}

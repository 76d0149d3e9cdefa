/*
 * Ties a mouse-edited cell bar to a label and a button, and keeps its own copy of the bar's cells.
 * setDay writes a new day into both the copy and the bar; the bar's signal copies the edited cells
 * back. During a drag the copy therefore lags behind what is drawn.
 */
#include "DisarmSetBar.h"

#include "DisarmSetBarBack.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

DisarmSetBar::DisarmSetBar(QWidget *parent)
    : QWidget(parent), m_label(new QLabel(this)), m_back(new DisarmSetBarBack(this)), m_setting(new QPushButton(this))
{
    resize(200, 25);
    m_cells = m_back->cells();
    m_label->setFixedWidth(40);
    m_label->setAlignment(Qt::AlignCenter);
    m_setting->setMaximumSize(16, 16);
    m_setting->setStyleSheet(QStringLiteral(
        "QPushButton{border-style:hidden;background-image:url(:/planConfig/setting)}"
        "QPushButton:hover{border-style:hidden;background-image:url(:/planConfig/setting_hover)}"));
    auto *row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->setContentsMargins(30, 0, 30, 0);
    row->addWidget(m_label);
    row->addWidget(m_back);
    row->addWidget(m_setting);
    connect(m_back, &DisarmSetBarBack::signalMouseRealse, this, [this] { m_cells = m_back->cells(); });
    // The weekday is read at click time, so setWeekday can be called after construction.
    connect(m_setting, &QPushButton::clicked, this, [this] { emit signalSetWeek(m_weekday); });
}

void DisarmSetBar::setText(const QString &text)
{
    m_text = text;
    m_label->setText(text);
}

void DisarmSetBar::setDay(const QByteArray &day)
{
    m_cells = DayPattern::cellsOfBytes(day);
    m_back->setCells(m_cells);
    update();
}

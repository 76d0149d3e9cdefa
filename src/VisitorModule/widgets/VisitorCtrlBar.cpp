/*
 * A bar of two tab buttons whose selected state exists only as style sheets set by select. A click
 * runs one of the two show slots, which marks its tab and then emits the signal for that page.
 * setCurrentPage marks a tab without emitting, for a page change that began elsewhere.
 */
#include "VisitorCtrlBar.h"

#include "WidgetStyles.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

VisitorCtrlBar::VisitorCtrlBar(QWidget *parent) : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedHeight(35);
    setStyleSheet(QStringLiteral("QWidget{ background-color:white;border:none; }"));
    QFont f(QStringLiteral("微软雅黑"));
    f.setPixelSize(12);
    m_register = new QPushButton(this);
    m_record = new QPushButton(this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    for (QPushButton *b : {m_register, m_record}) {
        b->setFixedSize(120, 35);
        b->setFont(f);
        row->addWidget(b);
    }
    row->addStretch();
    connect(m_register, &QPushButton::clicked, this, &VisitorCtrlBar::showRegisterInOutPage);
    connect(m_record, &QPushButton::clicked, this, &VisitorCtrlBar::showRecordInOutPage);
    select(m_register);
    translateLanguage();
}

void VisitorCtrlBar::translateLanguage()
{
    m_register->setText(tr("Access registration"));
    m_record->setText(tr("Access record"));
}

// Restyles both buttons on each call, so the tab marked before loses its mark.
void VisitorCtrlBar::select(QPushButton *selected)
{
    for (QPushButton *b : {m_register, m_record}) {
        b->setStyleSheet(b == selected
                             ? QStringLiteral("background-color:white;color:#32b431;border-top-style:solid;"
                                              "border-top-width:2px;border-top-color:#32b431;")
                                   + WidgetStyles::topLineOnly()
                             : QStringLiteral("background-color:#f1f8fb;color:#323535;border-style:hidden;"
                                              "border-bottom-style:solid;border-bottom-width:1px;;"
                                              "border-bottom-color:lightgray;"));
    }
}

void VisitorCtrlBar::setCurrentPage(int page)
{
    // Page 1 marks the record tab; every other value marks registration.
    select(page == 1 ? m_record : m_register);
}

void VisitorCtrlBar::showRegisterInOutPage()
{
    select(m_register);
    emit showRegisterInOutPageSignal();
}

void VisitorCtrlBar::showRecordInOutPage()
{
    select(m_record);
    emit showRecordInOutPageSignal();
}

// The buttons are as high as the bar and cover its bottom line, which therefore shows only beside
// them. The unselected button has a light grey bottom border of its own that carries the line on.
void VisitorCtrlBar::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(241, 248, 251));
    p.setPen(QColor(Qt::lightGray));
    p.drawLine(0, height() - 1, width(), height() - 1);
    QWidget::paintEvent(event);
}

/*
 * Lays out two buttons and passes their clicks on as signals; it keeps no page number, so the
 * receiver must check for the first and last page.
 */
#include "ZTurnPage.h"

#include <QHBoxLayout>
#include <QPushButton>

ZTurnPage::ZTurnPage(QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(90, 0, 90, 0);
    m_pre = new QPushButton(this);
    m_next = new QPushButton(this);
    for (QPushButton *b : {m_pre, m_next}) {
        b->setFixedWidth(100);
        row->addWidget(b);
    }
    // Sets the first captions, so both buttons must exist by now.
    translateLanguage();
    connect(m_next, &QPushButton::clicked, this, &ZTurnPage::signalNextPage);
    connect(m_pre, &QPushButton::clicked, this, &ZTurnPage::signalPrePage);
}

void ZTurnPage::translateLanguage()
{
    m_pre->setText(tr("Pre"));
    m_next->setText(tr("Next"));
}

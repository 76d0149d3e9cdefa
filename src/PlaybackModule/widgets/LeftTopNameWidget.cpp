/*
 * Fills a cell of fixed size with one label, whose word is set at construction and again whenever
 * the owner calls translateLanguage after a language change.
 */
#include "LeftTopNameWidget.h"

#include <QLabel>
#include <QVBoxLayout>

LeftTopNameWidget::LeftTopNameWidget(QWidget *parent) : QWidget(parent)
{
    setFixedSize(Width, Height);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_caption = new QLabel(this);
    m_caption->setStyleSheet(QStringLiteral("QLabel{padding-left:2px;color:#333333;font-size:12px;}"));
    layout->addWidget(m_caption);
    translateLanguage();
}

void LeftTopNameWidget::translateLanguage()
{
    m_caption->setText(tr("channel"));
}

/*
 * Fills a page with one centred notice naming the given feature, and keeps the finished text so
 * that text() can return it without asking the label.
 */
#include "FeaturePlaceholder.h"

#include <QLabel>
#include <QVBoxLayout>

FeaturePlaceholder::FeaturePlaceholder(const QString &feature, QWidget *parent) : QWidget(parent)
{
    m_text = tr("%1 is not available in this version yet.").arg(feature);
    auto *label = new QLabel(m_text, this);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color:#383838;"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
}

QString FeaturePlaceholder::text() const
{
    return m_text;
}

/*
 * Builds a small legend entry: a coloured disc above its caption, with both strings kept for the
 * getters.
 */
#include "EnableRatingLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

EnableRatingLabel::EnableRatingLabel(const QString &color, const QString &caption, QWidget *parent)
    : QWidget(parent), m_color(color), m_caption(caption)
{
    auto *badge = new QLabel(this);
    badge->setFixedSize(16, 16);
    // A radius of 8 is half the 16-pixel side, which turns the square label into a circle.
    badge->setStyleSheet(QStringLiteral("background-color:%1;border-radius:8px;border-style:hidden;").arg(color));
    auto *row = new QHBoxLayout;
    // The right margin shifts the badge: at a width of 60 it starts at about x = 14, not 22.
    row->setContentsMargins(0, 0, 15, 0);
    row->addStretch();
    row->addWidget(badge);
    row->addStretch();
    auto *text = new QLabel(caption, this);
    // At least 60 wide; a longer level name ("Notification") widens the legend.
    text->setFixedHeight(25);
    text->setMinimumWidth(60);
    text->setStyleSheet(QStringLiteral("background-color:transparent;"));
    auto *column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addWidget(text);
}

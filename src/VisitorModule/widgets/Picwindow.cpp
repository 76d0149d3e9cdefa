/*
 * Shows one photo in a small frameless window that blocks the rest of the program until its X is
 * pressed. setPicture starts the load, and each reported change repaints the window.
 */
#include "Picwindow.h"

#include "ShownPicture.h"

#include <QPainter>
#include <QPushButton>

Picwindow::Picwindow()
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowModality(Qt::ApplicationModal);
    // The window deletes itself on closing, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(160, 200);
    auto *close = new QPushButton(QStringLiteral("X"), this);
    close->setGeometry(140, 15, 15, 15);
    close->setStyleSheet(QStringLiteral("QPushButton::hover{ background:rgb(217,43,43); }"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    m_shown = new ShownPicture(this);
    connect(m_shown, &ShownPicture::changed, this, [this] { update(); });
}

void Picwindow::setPicture(const QString &path)
{
    m_shown->showFile(path, size(), Qt::IgnoreAspectRatio);
}

QPixmap Picwindow::picture() const
{
    return m_shown->pixmap();
}

void Picwindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A photo that does not load leaves the window empty inside its border.
    const QPixmap shown = m_shown->shownOr(QPixmap());
    if (!shown.isNull())
        p.drawPixmap(rect(), shown);
    p.setPen(QColor(7, 130, 237));
    // The outline is drawn one pixel beyond its rectangle, so 160 by 200 is reduced to 159 by 199.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

#include "Picwindow.h"

#include "PictureFile.h"

#include <QPainter>
#include <QPushButton>

Picwindow::Picwindow()
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(160, 200);
    auto *close = new QPushButton(QStringLiteral("X"), this);
    close->setGeometry(140, 15, 15, 15);
    close->setStyleSheet(QStringLiteral("QPushButton::hover{ background:rgb(217,43,43); }"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void Picwindow::setPicture(const QString &path)
{
    m_picture = QPixmap::fromImage(PictureFile::read(path, PictureFile::photos()));
    update();
}

void Picwindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_picture.isNull())
        p.drawPixmap(rect(), m_picture);
    p.setPen(QColor(7, 130, 237));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

#include "RegisterIcon.h"

#include "PictureFile.h"

#include <QLabel>
#include <QVBoxLayout>

RegisterIcon::RegisterIcon(const QString &timeText, const QString &picturePath, QWidget *parent) : QWidget(parent)
{
    setFixedSize(210, 185);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    setFont(f);
    m_caption = new QLabel(tr("Time:") + timeText, this);
    m_caption->setFixedSize(200, 20);
    m_picture = new QLabel(this);
    m_picture->setFixedSize(200, 150);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(5);
    column->setContentsMargins(5, 5, 5, 5);
    column->addWidget(m_caption);
    column->addWidget(m_picture);
    setPicture(QPixmap::fromImage(PictureFile::read(picturePath, PictureFile::photos(), m_picture->size(),
                                                    Qt::IgnoreAspectRatio)));
}

void RegisterIcon::setPicture(const QPixmap &picture)
{
    if (!picture.isNull())
        m_picture->setPixmap(picture.scaled(200, 150, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void RegisterIcon::setTimeText(const QString &text)
{
    m_caption->setText(tr("Time") + text);
}

QString RegisterIcon::caption() const
{
    return m_caption->text();
}

bool RegisterIcon::hasPicture() const
{
    return m_picture->pixmap() && !m_picture->pixmap()->isNull();
}

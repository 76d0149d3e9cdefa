#include "VisitorCaptureWidget.h"

#include "PictureFile.h"

#include <QLabel>
#include <QVBoxLayout>

VisitorCaptureWidget::VisitorCaptureWidget(QWidget *parent) : QWidget(parent)
{
    resize(400, 400);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(14);
    setFont(f);
    m_title = new QLabel(this);
    m_title->setFixedSize(100, 20);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pictureLabel = new QLabel(this);
    m_pictureLabel->setFixedSize(300, 225);
    m_pictureLabel->setStyleSheet(QStringLiteral("border-style:solid;border-width:1px;border-color:#dce4eb;"));
    m_picture = QPixmap(QStringLiteral(":/vistor/match")).scaled(300, 225);
    m_pictureLabel->setPixmap(m_picture);
    m_info = new QLabel(this);
    m_info->setFixedSize(250, 20);
    m_info->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_title, 0, Qt::AlignCenter);
    column->addWidget(m_pictureLabel, 0, Qt::AlignCenter);
    column->addWidget(m_info, 0, Qt::AlignCenter);
    translateLanguage();
}

void VisitorCaptureWidget::translateLanguage()
{
    m_title->setText(tr("Capture:"));
}

void VisitorCaptureWidget::show(const QPixmap &picture)
{
    if (picture.isNull())
        return;
    m_picture = picture.scaled(300, 225, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_pictureLabel->setPixmap(m_picture);
}

void VisitorCaptureWidget::setCaptureFile(const QString &picturePath)
{
    if (!picturePath.isEmpty())
        show(QPixmap::fromImage(PictureFile::read(picturePath, PictureFile::photos(), QSize(300, 225),
                                                  Qt::IgnoreAspectRatio)));
}

void VisitorCaptureWidget::setCaptureData(const char *jpeg, int bytes)
{
    if (jpeg && bytes > 0)
        show(QPixmap::fromImage(PictureFile::decode(QByteArray::fromRawData(jpeg, bytes), PictureFile::photos(),
                                                    QSize(300, 225), Qt::IgnoreAspectRatio)));
}

void VisitorCaptureWidget::setCaptureInfo(const QString &timeText, const QString &typeText)
{
    m_info->setText(tr("Time:") + timeText + tr(" Type:") + typeText);
}

QString VisitorCaptureWidget::infoText() const
{
    return m_info->text();
}

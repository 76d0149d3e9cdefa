/*
 * Shows the latest capture with a title above it and an info line below. A file path or JPEG bytes
 * go to ShownPicture, whose changed signal runs showPicture. The label holds what is on screen,
 * the placeholder included, while m_picture keeps the last picture that decoded. The info line is
 * set by a call of its own, so the caller has to keep it in step with the picture.
 */
#include "VisitorCaptureWidget.h"

#include "ShownPicture.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
const QSize kShown(300, 225);
} // namespace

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
    m_pictureLabel->setFixedSize(kShown);
    m_pictureLabel->setStyleSheet(QStringLiteral("border-style:solid;border-width:1px;border-color:#dce4eb;"));
    // Also what a failed load falls back to until a first capture has decoded.
    m_picture = QPixmap(QStringLiteral(":/vistor/match")).scaled(kShown);
    m_pictureLabel->setPixmap(m_picture);
    m_shown = new ShownPicture(this);
    connect(m_shown, &ShownPicture::changed, this, &VisitorCaptureWidget::showPicture);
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

// With capture A shown and B loading, the label has the placeholder and m_picture still has A. If
// B decodes it replaces A in both; if it fails, A goes back on the label.
void VisitorCaptureWidget::showPicture()
{
    switch (m_shown->state()) {
    case ShownPicture::State::Loading:
        m_pictureLabel->setPixmap(ShownPicture::placeholder(kShown));
        return;
    case ShownPicture::State::Shown:
        m_picture = m_shown->pixmap();
        break;
    case ShownPicture::State::Empty:
    case ShownPicture::State::Failed:
        break;  // the picture before stays
    }
    m_pictureLabel->setPixmap(m_picture);
}

void VisitorCaptureWidget::setCaptureFile(const QString &picturePath)
{
    // An empty path is ignored and the present picture stays.
    if (!picturePath.isEmpty())
        m_shown->showFile(picturePath, kShown, Qt::IgnoreAspectRatio);
}

void VisitorCaptureWidget::setCaptureData(const char *jpeg, int bytes)
{
    // A copy: the decode outlives the caller's buffer.
    if (jpeg && bytes > 0)
        m_shown->showBytes(QByteArray(jpeg, bytes), kShown, Qt::IgnoreAspectRatio);
}

void VisitorCaptureWidget::setCaptureInfo(const QString &timeText, const QString &typeText)
{
    m_info->setText(tr("Time:") + timeText + tr(" Type:") + typeText);
}

QString VisitorCaptureWidget::infoText() const
{
    return m_info->text();
}

QPixmap VisitorCaptureWidget::shownPicture() const
{
    return m_pictureLabel->pixmap(Qt::ReturnByValue);
}

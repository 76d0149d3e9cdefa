/*
 * Shows one capture as a caption above a picture of fixed size. A file or JPEG bytes go to
 * ShownPicture, whose changed signal brings the result back through showPicture; a ready pixmap
 * skips that path and is scaled at once. Empty input leaves the present picture alone.
 */
#include "RegisterIcon.h"

#include "ShownPicture.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
const QSize kShown(200, 150);
} // namespace

RegisterIcon::RegisterIcon(const QString &timeText, const QString &picturePath, QWidget *parent) : QWidget(parent)
{
    // Just holds the contents: 200 + 2 * 5 wide, and 20 + 5 + 150 + 2 * 5 = 185 high.
    setFixedSize(210, 185);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    setFont(f);
    m_caption = new QLabel(tr("Time:") + timeText, this);
    m_caption->setFixedSize(200, 20);
    m_picture = new QLabel(this);
    m_picture->setFixedSize(kShown);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(5);
    column->setContentsMargins(5, 5, 5, 5);
    column->addWidget(m_caption);
    column->addWidget(m_picture);
    m_shown = new ShownPicture(this);
    // Connected before the first load starts, so its changes are not missed.
    connect(m_shown, &ShownPicture::changed, this, &RegisterIcon::showPicture);
    if (!picturePath.isEmpty())
        m_shown->showFile(picturePath, kShown, Qt::IgnoreAspectRatio);
}

void RegisterIcon::showPicture()
{
    // A picture that does not load leaves the place empty.
    m_picture->setPixmap(m_shown->shownOr(QPixmap()));
}

void RegisterIcon::setPicture(const QPixmap &picture)
{
    if (picture.isNull())
        return;
    m_shown->clear();  // a decode under way is no longer wanted
    m_picture->setPixmap(picture.scaled(kShown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void RegisterIcon::setPictureData(const QByteArray &jpeg)
{
    if (!jpeg.isEmpty())
        m_shown->showBytes(jpeg, kShown, Qt::IgnoreAspectRatio);
}

void RegisterIcon::setTimeText(const QString &text)
{
    m_caption->setText(tr("Time") + text);
}

QString RegisterIcon::caption() const
{
    return m_caption->text();
}

// A decode under way counts as no picture, since the label may then hold only the placeholder.
bool RegisterIcon::hasPicture() const
{
    return !m_shown->isLoading() && !m_picture->pixmap(Qt::ReturnByValue).isNull();
}

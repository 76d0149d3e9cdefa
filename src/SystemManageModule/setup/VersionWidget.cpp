#include "VersionWidget.h"

#include "Theme.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const char kPicture[] = ":/common/ver_bg";

// The background's sheet names "./ver_bg.png", which the style reads from
// the working folder (the data folder, once the client started): the
// version picture is put there when the folder holds none, so the sheet
// finds what it names. A picture already there is kept.
void provideSheetPicture()
{
    const QString target = QDir::current().absoluteFilePath(QStringLiteral("ver_bg.png"));
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return;
    if (QFile::copy(QLatin1String(kPicture), target))
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

} // namespace

VersionWidget::VersionWidget(QWidget *parent)
    : DetachableFrame(parent, QStringLiteral(":/toolWidget/yuan-setup"), 110)
{
    provideSheetPicture();
    m_background = new QLabel(this);
    m_background->setStyleSheet(
        QStringLiteral("QLabel{ background-color:#ffffff; background:url(\"./ver_bg.png\"); }"));
    // The scaled picture follows the window's size and never sets it.
    m_background->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_version = new QLabel(m_background);
    m_version->setAlignment(Qt::AlignCenter);
    m_version->setStyleSheet(
        QStringLiteral("QLabel{ background:transparent;font-family:\"微软雅黑\";color:#707070;font-size:14px; }"));
    // The text sits at one third of the height.
    auto *column = new QVBoxLayout(m_background);
    column->addStretch(1);
    column->addWidget(m_version);
    column->addStretch(2);
    setContent(m_background);
    translateLanguage();
    scaleBackground();
}

void VersionWidget::translateLanguage()
{
    setTitleText(tr("Version Info"));
    m_version->setText(tr("Version:") + QLatin1Char(' ') + Theme::instance()->versionString());
}

void VersionWidget::resizeEvent(QResizeEvent *event)
{
    DetachableFrame::resizeEvent(event);
    scaleBackground();
}

void VersionWidget::scaleBackground()
{
    const QPixmap picture{QString::fromLatin1(kPicture)};
    if (!picture.isNull())
        m_background->setPixmap(
            picture.scaled(width() + 1, height() + 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

#include "VersionWidget.h"

#include "Theme.h"

#include <QLabel>
#include <QVBoxLayout>

VersionWidget::VersionWidget(QWidget *parent)
    : DetachableFrame(parent, QStringLiteral(":/toolWidget/yuan-setup"), 110)
{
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
    const QPixmap picture(QStringLiteral(":/common/ver_bg"));
    if (!picture.isNull())
        m_background->setPixmap(
            picture.scaled(width() + 1, height() + 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

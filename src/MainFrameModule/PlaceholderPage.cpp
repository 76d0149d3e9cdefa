/*
 * Lays out a bar with a caption and two buttons above a centred notice, and shows that bar only
 * while the page is detached. Button clicks become the page's own signals, which connectButtons
 * ties to the caller's callbacks, so the page neither moves nor closes a window itself.
 */
#include "PlaceholderPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(const QString &title, QWidget *parent) : QWidget(parent), m_title(title)
{
    m_bar = new QWidget(this);
    m_caption = new QLabel(m_bar);
    m_return = new QPushButton(m_bar);
    m_return->setObjectName(QStringLiteral("returnButton"));
    m_close = new QPushButton(m_bar);
    m_close->setObjectName(QStringLiteral("closeButton"));
    auto *barLayout = new QHBoxLayout(m_bar);
    barLayout->addWidget(m_caption);
    barLayout->addStretch();
    barLayout->addWidget(m_return);
    barLayout->addWidget(m_close);
    // Hidden to match m_detached, which starts false.
    m_bar->hide();

    m_notice = new QLabel(this);
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_bar);
    layout->addWidget(m_notice, 1);

    connect(m_return, &QPushButton::clicked, this, &PlaceholderPage::returnToWidget);
    connect(m_close, &QPushButton::clicked, this, &PlaceholderPage::closeWindow);
    translateLanguage();
}

void PlaceholderPage::attachToMainWindow()
{
    m_detached = false;
    m_bar->hide();
}

void PlaceholderPage::detachFromMainWindow()
{
    m_detached = true;
    m_bar->show();
}

QString PlaceholderPage::noticeText() const
{
    return m_notice->text();
}

// Sets each text anew, so it serves both the constructor and a later language change. m_title is
// used as it was passed in.
void PlaceholderPage::translateLanguage()
{
    m_caption->setText(m_title);
    m_notice->setText(tr("%1: this feature is not available in this version yet.").arg(m_title));
    m_return->setText(tr("Return"));
    m_close->setText(tr("Close"));
}

void PlaceholderPage::connectButtons(std::function<void()> onReturn, std::function<void()> onClose)
{
    // Each call adds connections and replaces none, so connecting twice would run the callbacks
    // twice per click.
    connect(this, &PlaceholderPage::returnToWidget, this, std::move(onReturn));
    connect(this, &PlaceholderPage::closeWindow, this, std::move(onClose));
}

/*
 * Builds a centred row of three initially hidden buttons whose clicks become argument-less
 * signals, so a receiver must already know which cell it connected to; the owner reveals the
 * buttons a row needs with showButton().
 */
#include "NVDOperatorWidget.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <cstring>

NVDOperatorWidget::NVDOperatorWidget(QWidget *parent)
    : QWidget(parent)
{
    // Clearing by bytes is valid only while the entry stays a plain record without Qt members;
    // m_node constructs itself.
    std::memset(&m_entry, 0, sizeof m_entry);
    const QString tips[] = {tr("modify"), tr("link"), tr("unlink")};
    const char *const pictures[] = {"modify", "link", "unlink"};
    auto *box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(10);
    box->addStretch();
    // The index doubles as the Button value, so both arrays must keep the order of that enum.
    for (int i = 0; i < 3; ++i) {
        m_buttons[i] = new QPushButton(this);
        m_buttons[i]->setFixedSize(25, 25);
        m_buttons[i]->setToolTip(tips[i]);
        m_buttons[i]->setStyleSheet(QStringLiteral("QPushButton{ border-image:url(:/sysButton/%1); }"
                                                   "QPushButton:hover{ border-image:url(:/sysButton/%1_hover); }")
                                        .arg(QLatin1String(pictures[i])));
        m_buttons[i]->hide();
        box->addWidget(m_buttons[i]);
    }
    box->addStretch();
    connect(m_buttons[Modify], &QPushButton::clicked, this, &NVDOperatorWidget::signalModify);
    connect(m_buttons[Link], &QPushButton::clicked, this, &NVDOperatorWidget::signalLink);
    connect(m_buttons[Unlink], &QPushButton::clicked, this, &NVDOperatorWidget::signalUnlink);
}

void NVDOperatorWidget::showButton(Button b)
{
    m_buttons[b]->show();
}

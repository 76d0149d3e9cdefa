/*
 * Offers two exclusive radio buttons and emits signalSrcType when a click changes the choice.
 * m_last holds the choice last set or reported: the constructor seeds it silently and the click
 * slot compares against it.
 */
#include "SourceInTypeButton.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

SourceInTypeButton::SourceInTypeButton(int source, QWidget *parent) : QWidget(parent)
{
    m_picture = new QRadioButton(tr("picture"), this);
    m_video = new QRadioButton(tr("video"), this);
    m_group = new QButtonGroup(this);
    m_group->addButton(m_picture, Picture);
    m_group->addButton(m_video, Video);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    layout->addStretch();
    layout->addWidget(m_picture);
    layout->addWidget(m_video);
    layout->addStretch();
    // For a source other than Picture or Video radio gives null, so neither button is checked and
    // m_last stays None.
    if (QRadioButton *chosen = radio(source)) {
        chosen->setChecked(true);
        m_last = source;
    }
    for (QRadioButton *r : {m_picture, m_video})
        connect(r, &QRadioButton::clicked, this, &SourceInTypeButton::onSlotClickedButtonFunc);
}

QRadioButton *SourceInTypeButton::radio(int source) const
{
    return source == Picture ? m_picture : source == Video ? m_video : nullptr;
}

void SourceInTypeButton::onSlotClickedButtonFunc()
{
    auto *clicked = qobject_cast<QRadioButton *>(sender());
    if (!clicked || !clicked->isChecked())
        return;
    const int source = m_group->id(clicked);
    // A click on the button already chosen also arrives here, still checked; m_last filters it
    // out.
    if (source == m_last)
        return;
    m_last = source;
    emit signalSrcType(source);
}

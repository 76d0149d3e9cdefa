/*
 * Keeps a label and a line edit in step: typing and setText both end in show(), which stores the
 * real text and refreshes what is displayed, while setEditing only swaps which of the two is
 * visible.
 */
#include "NVDEditWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
// The mask says nothing of the password's length.
const char Mask[] = "******";
}

NVDEditWidget::NVDEditWidget(QWidget *parent, bool masked)
    : QWidget(parent)
    , m_label(new QLabel(this))
    , m_edit(new QLineEdit(this))
    , m_masked(masked)
{
    auto *box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_label, 0, Qt::AlignCenter);
    box->addWidget(m_edit, 0, Qt::AlignCenter);
    m_label->setAlignment(Qt::AlignCenter);
    m_edit->hide();
    if (masked)
        m_edit->setEchoMode(QLineEdit::Password);
    connect(m_edit, &QLineEdit::textChanged, this, &NVDEditWidget::onSlotChangedEdit);
}

void NVDEditWidget::setText(const QString &text)
{
    m_edit->setText(text);
    // textChanged is not emitted when the text stays the same, so setting an empty text on a new
    // masked cell would leave the label blank instead of masked without this direct call.
    show(text);
}

QString NVDEditWidget::shownText() const
{
    return m_label->text();
}

void NVDEditWidget::setEditing(bool editing)
{
    m_editing = editing;
    m_label->setVisible(!editing);
    m_edit->setVisible(editing);
}

void NVDEditWidget::onSlotChangedEdit(const QString &text)
{
    show(text);
}

// This overload hides QWidget::show() for callers of this class.
void NVDEditWidget::show(const QString &text)
{
    m_text = text;
    const QString shown = m_masked ? QString::fromLatin1(Mask) : text;
    m_label->setText(shown);
    m_label->setToolTip(m_masked ? QString() : text);
    m_edit->setToolTip(m_masked ? QString() : text);
}

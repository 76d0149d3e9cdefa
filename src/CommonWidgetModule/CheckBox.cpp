/*
 * Centres a QCheckBox in its cell and reports clicks on it with a row number. The constructor's
 * text serves as both label and first row; afterwards setText changes the label alone and setRow
 * the row alone.
 */
#include "CheckBox.h"

#include "VmsResources.h"

#include <QCheckBox>
#include <QHBoxLayout>

CheckBox::CheckBox(const QString &text, QWidget *parent)
    : QWidget(parent)
{
    initResources();
    bool ok = false;
    // The text "7" gives row 7; a text that is not a whole number gives row 0.
    m_row = text.toInt(&ok);
    if (!ok)
        m_row = 0;

    m_checkBox = new QCheckBox(text, this);
    m_checkBox->setFixedSize(48, 16);
    m_checkBox->setStyleSheet(QStringLiteral(
        "QCheckBox{ background:transparent; }"
        "QCheckBox::indicator:unchecked{ background:transparent;image:url(:/common/checkbox); }"
        "QCheckBox::indicator:indeterminate{ image:url(:/common/checkbox_indeterm); }"
        "QCheckBox::indicator:checked{ background:transparent;image:url(:/common/checkbox_checked); }"));
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(5, 5, 5, 5);
    m_layout->addStretch(1);
    m_layout->addWidget(m_checkBox);
    m_layout->addStretch(1);
    setStyleSheet(QStringLiteral("QWidget{ background:transparent; }"));
    // QCheckBox does not emit clicked when setCheckState changes the box, so code that sets states
    // from a stateChanged handler does not call itself again.
    connect(m_checkBox, &QCheckBox::clicked, this, &CheckBox::stateChangedSlot);
}

Qt::CheckState CheckBox::checkState() const
{
    return m_checkBox->checkState();
}

void CheckBox::setCheckState(Qt::CheckState state)
{
    m_checkBox->setCheckState(state);
}

void CheckBox::setText(const QString &text)
{
    m_checkBox->setText(text);
}

void CheckBox::stateChangedSlot(bool checked)
{
    emit stateChanged(m_row, checked);
}

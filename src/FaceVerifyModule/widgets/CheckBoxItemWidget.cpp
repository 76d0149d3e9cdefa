/*
 * Builds the numbered check box of a row and keeps copies of the binding and record given at
 * construction.
 */
#include "CheckBoxItemWidget.h"

#include <QCheckBox>
#include <QHBoxLayout>

CheckBoxItemWidget::CheckBoxItemWidget(int number, const VerifyChannelInfo &binding,
                                       const FaceServerDevice &record, QWidget *parent)
    : QWidget(parent), m_binding(binding), m_record(record)
{
    m_box = new QCheckBox(QString::number(number), this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(25, 0, 0, 0);
    layout->addWidget(m_box);
    // Forwards stateChanged, so setChecked() from code also emits the signal, but only when it
    // really changes the state.
    connect(m_box, &QCheckBox::stateChanged, this, &CheckBoxItemWidget::signalHeaderCheckState);
}

void CheckBoxItemWidget::setNumber(int number)
{
    m_box->setText(QString::number(number));
}

bool CheckBoxItemWidget::isChecked() const
{
    return m_box->isChecked();
}

void CheckBoxItemWidget::setChecked(bool checked)
{
    m_box->setChecked(checked);
}

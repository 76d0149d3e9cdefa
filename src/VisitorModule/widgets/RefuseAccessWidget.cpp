/*
 * Takes a refusal reason as plain text and emits it when OK is pressed. The buttons come from
 * AccessDialog, and both end in cancelSlot, which hides the dialog and empties the field, so the
 * same object can be shown again with no old text in it.
 */
#include "RefuseAccessWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

RefuseAccessWidget::RefuseAccessWidget()
    : AccessDialog(QSize(300, 225), 180,
                   QStringLiteral("QPushButton{border-style:solid;border-width:1px;border-color:lightgray;}"
                                  "QPushButton:hover{border-style:solid;border-width:1px;border-color:lightgreen;}"
                                  "QPushButton:pressed{border-style:solid;border-width:1px;border-color:blue;}"))
{
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("m_refuseReason_label"));
    m_label->setGeometry(20, 50, 100, 22);
    m_reason = new QTextEdit(this);
    m_reason->setGeometry(20, 80, 260, 80);
    m_reason->setStyleSheet(
        QStringLiteral("border-style:solid;border-width:1px;border-color:lightgray;border-radius:1px;"));
    connect(cancelButton(), &QPushButton::clicked, this, &RefuseAccessWidget::cancelSlot);
    connect(okButton(), &QPushButton::clicked, this, &RefuseAccessWidget::okSlot);
    translateLanguage();
}

void RefuseAccessWidget::translateLanguage()
{
    setTitle(tr("Refuse Pass"));
    m_label->setText(tr("Refuse Reason:"));
    cancelButton()->setText(tr("Cancel"));
    okButton()->setText(tr("OK"));
}

void RefuseAccessWidget::okSlot()
{
    // Has to come before cancelSlot, which clears the text. An empty reason is sent like any
    // other.
    emit refuseSignal(m_reason->toPlainText());
    cancelSlot();
}

void RefuseAccessWidget::cancelSlot()
{
    hide();
    m_reason->clear();
}

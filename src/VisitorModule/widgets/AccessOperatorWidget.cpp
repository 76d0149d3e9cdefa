/*
 * Shows two buttons that open a pass or a refusal dialog and passes on what the dialog decides. A
 * click runs a slot that first announces the opening by signal and then shows the dialog over this
 * widget. The dialog's own decision signal is forwarded unchanged, so listeners connect to this
 * widget alone. Both dialogs are built once, with the widget, and used again for each opening.
 */
#include "AccessOperatorWidget.h"

#include "AccessRegisterWidget.h"
#include "RefuseAccessWidget.h"

#include <QHBoxLayout>
#include <QPushButton>

AccessOperatorWidget::AccessOperatorWidget(QWidget *parent) : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    m_release = new QPushButton(this);
    m_reject = new QPushButton(this);
    for (QPushButton *b : {m_release, m_reject}) {
        b->setFixedSize(140, 30);
        b->setStyleSheet(QStringLiteral(
            "QPushButton{border-style:solid;border-width:1px;border-color:#dce4eb}"
            "QPushButton:hover{border-style:solid;border-width:1px;border-color:lightgreen}"
            "QPushButton:pressed{border-style:solid;border-width:1px;border-color:lightblue}"));
    }
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    row->addWidget(m_release);
    row->addStretch();
    row->addWidget(m_reject);
    row->addStretch();
    // The dialogs get no parent, so Qt's ownership does not free them: the destructor has to.
    m_pass = new AccessRegisterWidget;
    m_refuse = new RefuseAccessWidget;
    connect(m_release, &QPushButton::clicked, this, &AccessOperatorWidget::accessManualSlot);
    connect(m_reject, &QPushButton::clicked, this, &AccessOperatorWidget::accessRejectSlot);
    connect(m_pass, &AccessRegisterWidget::passSignal, this, &AccessOperatorWidget::passSignal);
    connect(m_refuse, &RefuseAccessWidget::refuseSignal, this, &AccessOperatorWidget::refuseSignal);
    // Must come after both buttons and both dialogs exist, as it sets texts on all four.
    translateLanguage();
}

AccessOperatorWidget::~AccessOperatorWidget()
{
    delete m_pass;
    delete m_refuse;
}

void AccessOperatorWidget::translateLanguage()
{
    m_release->setText(tr("Manual release"));
    m_reject->setText(tr("Refuse to pass"));
    m_pass->translateLanguage();
    m_refuse->translateLanguage();
}

void AccessOperatorWidget::accessManualSlot()
{
    // Sent before the dialog appears, so a directly connected listener has finished by the time
    // the operator can decide.
    emit passOpenedSignal();
    m_pass->showOver(this);
}

void AccessOperatorWidget::accessRejectSlot()
{
    emit refuseOpenedSignal();
    m_refuse->showOver(this);
}

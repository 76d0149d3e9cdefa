/*
 * Puts name and description fields above the wizard and turns the wizard's end into a stored or
 * abandoned plan. The constructor fills the fields according to the manager's edit mode, so that
 * mode must be set before the editor is created. Finishing saves through a PlanEventSaver,
 * cancelling empties the edit state, and both then set the mode to EditSaved and pass the signal
 * on.
 */
#include "PlanEventWidget.h"

#include "EventPlanManage.h"
#include "LinkageSetWidget.h"
#include "PlanNavigationWidget.h"
#include "Utf8Text.h"
#include "ZMessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

PlanEventWidget::PlanEventWidget(EventPlanManage *plans, bool smartEnabled, QWidget *parent,
                                 PlanEventSaver::LogWriter log, PlanEventSaver::UserName user)
    : QWidget(parent), m_plans(plans), m_log(std::move(log)), m_user(std::move(user))
{
    m_title = new QLabel(tr("New Event Plan"), this);
    m_title->setStyleSheet(QStringLiteral("color:#373738;background-color:#c0e7ff;border-style:solid;"
                                          "border-left-width:2px;border-left-color:#0682ec;"));
    m_title->setFixedHeight(20);
    m_title->setMinimumWidth(100); // wider where the title needs it
    m_nameLabel = new QLabel(tr("*Plan Name:"), this);
    m_nameLabel->setFixedHeight(20);
    m_nameLabel->setMinimumWidth(80); // wider where the caption needs it
    m_nameLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_name = new QLineEdit(this);
    m_name->setFixedSize(151, 25);
    m_descriptionLabel = new QLabel(tr("Description:"), this);
    m_descriptionLabel->setFixedHeight(20);
    m_descriptionLabel->setMinimumWidth(80);
    m_descriptionLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_description = new QLineEdit(this);
    m_description->setFixedSize(316, 25);
    m_wizard = new PlanNavigationWidget(plans, smartEnabled, this);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 10, 0, 25);
    top->addWidget(m_title);
    top->addStretch();
    auto *second = new QHBoxLayout;
    second->setContentsMargins(0, 0, 0, 15);
    second->addWidget(m_nameLabel);
    second->addWidget(m_name);
    second->addWidget(m_descriptionLabel);
    second->addWidget(m_description);
    second->addStretch();
    auto *main = new QVBoxLayout(this);
    main->setSpacing(0);
    main->setContentsMargins(20, 10, 20, 10);
    main->addLayout(top);
    main->addLayout(second);
    main->addWidget(m_wizard, 1);

    // Stored texts go through Utf8Text for display. A new plan has no stored name, so one is made
    // from its id: id 7 gives "Null Name-7", with the prefix translated.
    if (m_plans->editMode() == EventPlanManage::EditModifying) {
        EventPlanRecord plan;
        m_plans->getEditPlan(plan);
        m_name->setText(Utf8Text::read(plan.Name));
        m_description->setText(Utf8Text::read(plan.Description));
    } else {
        m_name->setText(tr("Null Name-") + QString::number(m_plans->getEditPlanId()));
    }
    connect(m_wizard, &PlanNavigationWidget::cancelNavigation, this, &PlanEventWidget::cancelNavigationSlot);
    connect(m_wizard, &PlanNavigationWidget::finishNavigation, this, &PlanEventWidget::finishNavigationSlot);
}

PlanEventWidget::~PlanEventWidget() = default;

// A saver is built for each attempt from the kept log and user functions, which are not moved
// from, so the operator can try again after a refusal.
void PlanEventWidget::finishNavigationSlot()
{
    const PlanEventSaver::Result result =
        PlanEventSaver(m_plans, m_log, m_user).save(m_name->text(), m_description->text());
    // Leaving here skips the dialog closing, the mode change and the signal, so the edit continues
    // with the entered data.
    if (result != PlanEventSaver::Saved) {
        ZMessageBox::showMessage(PlanEventSaver::message(result), ZMessageBox::Ok);
        return;
    }
    // The push-target dialogs are closed before the signal, while the wizard page that knows them
    // is sure to exist.
    m_wizard->linkagePage()->closeDialogs();
    m_plans->setEditMode(EventPlanManage::EditSaved);
    emit finishNavigation();
}

// Asks nothing itself. The edit state is emptied before the signal, so receivers already find the
// manager out of modify mode.
void PlanEventWidget::cancelNavigationSlot()
{
    m_wizard->linkagePage()->closeDialogs();
    m_plans->resetEditState();
    m_plans->setEditMode(EventPlanManage::EditSaved);
    emit cancelNavigation();
}

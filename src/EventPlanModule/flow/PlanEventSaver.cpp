/*
 * Checks the texts of the plan being edited, puts them into the edit state and has EventPlanManage
 * store it as a new or changed plan. The checks come before the edit state is written, so a
 * refused text never reaches it. Log rows pass through writeLog to the injected writer, after the
 * store has reported success.
 */
#include "PlanEventSaver.h"

#include "EventPlanManage.h"
#include "LogDBInfo.h"
#include "SqlLogDatabase.h"
#include "Utf8Text.h"

#include <QDateTime>

PlanEventSaver::PlanEventSaver(EventPlanManage *plans, LogWriter log, UserName user)
    : m_plans(plans), m_log(std::move(log)), m_user(std::move(user))
{
    // Without a writer given, rows go to SqlLogDatabase; its instance is fetched at each call, so
    // constructing the saver does not touch it.
    if (!m_log)
        m_log = [](LogDBInfo &row) { SqlLogDatabase::instance()->addLog(row); };
    // Never the bridge's own lookup: starting it here would start the back end.
    if (!m_user)
        m_user = [] { return QString(); };
}

PlanEventSaver::Result PlanEventSaver::save(const QString &name, const QString &description)
{
    if (name.isEmpty())
        return EmptyName;
    // Refused rather than cut: a cut name could match another plan's.
    if (name.toUtf8().size() > MaxTextBytes)
        return NameTooLong;
    // Bytes count here, not characters: 85 characters of three UTF-8 bytes each make 255 and are
    // refused.
    if (description.toUtf8().size() > MaxTextBytes)
        return DescriptionTooLong;
    if (m_plans->isPlanNameUsed(name, m_plans->currentEditPlanId() == -1 ? 0 : m_plans->currentEditPlanId()))
        return RepeatName;
    EventPlanRecord plan;
    // Loading the edit plan first keeps its other fields; the zeroing leaves no remains of a
    // longer earlier text behind the new one.
    m_plans->getEditPlan(plan);
    std::memset(plan.Name, 0, sizeof(plan.Name));
    std::memset(plan.Description, 0, sizeof(plan.Description));
    Utf8Text::copy(plan.Name, name);
    Utf8Text::copy(plan.Description, description);
    m_plans->setEditPlan(plan);
    const bool modifying = m_plans->editMode() == EventPlanManage::EditModifying;
    if (!(modifying ? m_plans->modifyPlan() : m_plans->addPlan()))
        return StoreFailed;
    const QString user = m_user();
    // The two-argument arg fills both places in one pass, so a %1 or %2 inside a user or plan name
    // is not replaced in turn.
    writeLog(modifying ? tr("User %1 modify the eventplan config(%2)!").arg(user, name)
                       : tr("User %1 add new eventplanconfig(%2)!").arg(user, name));
    return Saved;
}

bool PlanEventSaver::deletePlan(int planId)
{
    EventPlanRecord plan;
    plan.ID = planId;
    // The name is read before the deletion because the log row needs it afterwards.
    m_plans->loadPlanFromDb(plan);
    const QString name = Utf8Text::read(plan.Name);
    if (m_plans->deletePlan(planId) != 0)
        return false;
    writeLog(tr("User %1 delete the eventplanconfig(%2)!").arg(m_user(), name));
    return true;
}

QString PlanEventSaver::message(Result result)
{
    switch (result) {
    case EmptyName: return tr("The Event Plan name is empty,\n please input again !");
    case NameTooLong: return tr("The Event Plan name is too long (at most 254 bytes), please shorten it!");
    case DescriptionTooLong: return tr("The description is too long (at most 254 bytes), please shorten it!");
    case RepeatName: return tr("Event Plan name already exists!");
    case StoreFailed: return tr("The Event Plan could not be stored, nothing was changed!");
    case Saved: break;
    }
    return QString();
}

void PlanEventSaver::writeLog(const QString &text)
{
    LogDBInfo row;
    row.type = LogTypePlanConfig;
    Utf8Text::copy(row.alarmtime, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    Utf8Text::copy(row.user, m_user());
    Utf8Text::copy(row.log, text);
    m_log(row);
}

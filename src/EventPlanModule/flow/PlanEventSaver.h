#ifndef PLANEVENTSAVER_H
#define PLANEVENTSAVER_H

#include <QCoreApplication>
#include <QString>

#include <functional>

class EventPlanManage;
struct LogDBInfo;

// Stores the plan of the edit state or deletes a stored one, and writes the
// operation-log row only once the store has taken the change.
class PlanEventSaver
{
    Q_DECLARE_TR_FUNCTIONS(PlanEventSaver)
public:
    enum Result { Saved, EmptyName, NameTooLong, DescriptionTooLong, RepeatName, StoreFailed };
    // The bytes a name or description holds (its field less the terminator).
    enum { MaxTextBytes = 254 };
    using LogWriter = std::function<void(LogDBInfo &)>;
    using UserName = std::function<QString()>;

    // log empty: the program's log store. user: who the log rows name; the
    // pages are given the logged-in user's (empty when none is given).
    explicit PlanEventSaver(EventPlanManage *plans, LogWriter log = {}, UserName user = {});

    Result save(const QString &name, const QString &description);
    // false when the store kept the plan.
    bool deletePlan(int planId);
    static QString message(Result result);

private:
    void writeLog(const QString &text);

    EventPlanManage *m_plans;
    LogWriter m_log;
    UserName m_user;
};

#endif

#ifndef EVENTPLANMANAGE_H
#define EVENTPLANMANAGE_H

#include "EventPlanLinks.h"
#include "EventPlanRecords.h"
#include "MessageDispatcher.h"
#include "StoreConnection.h"
#include "TvWallPushLinks.h"

#include <QList>
#include <QMutex>
#include <QObject>

#include <functional>
#include <memory>

class DecoderNoticeView;
class PlanAlarmPopup;
class TvWallPushLinkAlarmThread;

// The event plans ("db_eventplan.db", connection "EPDB"): which alarm source
// fires which plan, and what a fired plan sets off (pushes to sub-station
// decoders and TV walls, the pop-up of its linked channels).
//
// The whole store is held in memory in row order. Adding, modifying and
// deleting a plan are each one transaction; memory follows only after the
// commit and the result tells the caller whether it was saved.
//
// The wizard builds a plan in the edit state (current plan and four edit
// lists) and saves it with addPlan or modifyPlan.
//
// Threads: the GUI thread; the plan mutex guards the source list against the
// level lookup.
class EventPlanManage : public QObject, public MessageDispatcher, public TvWallPushLinks
{
    Q_OBJECT
public:
    enum EditMode { EditNone = 0, EditSaved = 1, EditModifying = 2 };

    // fileName empty: "db_eventplan.db" in the working directory. A store
    // made so has no alarm side (no alarm listener, no thread); instance()
    // adds it. Every store hears the decoders' answers through the plans'
    // port (EventPlanBridge).
    explicit EventPlanManage(const QString &fileName = QString(), EventPlanLinks links = EventPlanLinks::defaults());
    ~EventPlanManage() override;

    static EventPlanManage *instance();
    static EventPlanManage *existingInstance();
    // Deletes the instance (thread joined); the next instance() reloads the file.
    static void destroyInstance();
    // Installed before the first instance(); without one plans fire with no pop-up.
    static void setPopupFactory(std::function<PlanAlarmPopup *()> factory);
    // The pop-up made at construction; null without a factory.
    PlanAlarmPopup *popup() const { return m_popup.get(); }

    // 0 open; 1 cannot open; -1 ... -5 the first table that could not be made.
    int openDatabase();
    bool isOpen() const { return m_conn.isOpen(); }

    // ---- Plans (read) --------------------------------------------------------
    int getPlans(QList<EventPlanRecord> &out) const;
    int getPlan(EventPlanRecord &inOut) const;
    int loadPlanFromDb(EventPlanRecord &inOut);
    int getPlanChannels(int planId, QList<EPChannelRecord> &out);
    int getLinkChannels(int planId, QList<EPLinkChannelRecord> &out) const;
    int getPlanLevel(int planId) const;
    bool isPlanNameUsed(const QString &name, int planId) const;
    // excludedPlanId: a plan whose own sources do not count (the one modified).
    bool isSourceUsed(int channelKey, int alarmType, int excludedPlanId = 0) const;
    QList<EPLinkSlaveRecord> slavePushes() const { return m_slaves; }
    QList<EPLinkTvRecord> tvPushes() const { return m_tvs; }

    // ---- Plans (write); false when nothing was saved -------------------------
    bool addPlan();
    bool modifyPlan();
    int deletePlan(int planId);
    bool setPlanActive(int planId, bool active);
    bool removeDevice(int deviceId, int channelCount);

    // ---- Edit state ----------------------------------------------------------
    void resetEditState();
    void startModify(int planId);
    int editMode() const { return m_editMode; }
    void setEditMode(int mode) { m_editMode = mode; }
    int getEditPlanId();
    int currentEditPlanId() const { return m_edit.ID; }
    void getEditPlan(EventPlanRecord &out);
    void setEditPlan(const EventPlanRecord &plan) { m_edit = plan; }
    int getEditAlarmType() const { return m_edit.AlarmType; }
    void setEditAlarmType(int type) { m_edit.AlarmType = type; }
    int getEditLevel() const { return m_edit.Level; }
    void setEditLevel(int level) { m_edit.Level = level; }
    bool getEditActive() const { return m_edit.Active == 1; }
    void setEditActive(bool active) { m_edit.Active = active ? 1 : 0; }
    QByteArray getEditSchedule() const;
    void setEditSchedule(const QByteArray &table);
    void getEditSources(QList<EPChannelRecord> &out) const { out.append(m_editSources); }
    void setEditSources(const QList<EPChannelRecord> &sources) { m_editSources = sources; }
    void getEditLinkChannels(QList<EPLinkChannelRecord> &out) const { out.append(m_editLinks); }
    void setEditLinkChannels(const QList<EPLinkChannelRecord> &links) { m_editLinks = links; }
    void getEditSlaveList(QList<EPLinkSlaveRecord> &out) const { out = m_editSlaves; }
    void getEditTvList(QList<EPLinkTvRecord> &out) const { out = m_editTvs; }
    bool getEditSlave(int channelKey, EPLinkSlaveRecord &out) const;
    bool getEditTv(int channelKey, EPLinkTvRecord &out) const;
    void setEditSlaveTargets(int channelKey, const QList<int> &targets);
    void setEditTvTargets(int channelKey, const QList<int> &decoders, const QList<int> &dwellSeconds);
    void removeEditSlave(int channelKey);
    void removeEditTv(int channelKey);

    // ---- Alarms --------------------------------------------------------------
    void dispatchMessage(void *notice) override;
    // The alarm as the notice gives it: device id, channel from 1, type, time text.
    void handleAlarm(int deviceId, int channel, int alarmType, const QString &timeText);
    int findPlanForAlarm(int deviceId, int channel, int alarmType) const;
    bool isInSchedule(int planId, int minuteOfDay) const;
    void pushToSlaves(int planId);
    void pushToTvWalls(int planId, int level);
    // The level of the plan whose source matches (0 ... 3), -1 when none.
    int getAlarmLevel(int alarmType, int deviceId, int channel);

    // ---- TV-wall pages (TvWallPushLinks) -------------------------------------
    void notifyTvWallWindow(int decoderId, const QString &screenId, int windowId) override;
    void clearTvWallPushTasks() override;
    // The clock the TV-wall pushes' dwell times run on (seconds).
    void setTvWallPushClock(std::function<qint64()> nowSeconds);

    // IDs drawn for a new plan, source and linked channel.
    int newPlanId() const;
    int newSourceId() const;
    int newLinkChannelId() const;

public slots:
    // Answers of the back end: the decoders' answers to the polling this
    // store started make the TV-wall pages read their scenes again.
    void onSlotReceiveNoticeFunc(const DecoderNoticeView &view);

private:
    // Copies of the memory lists a write builds and adopts after its commit.
    struct StoreLists
    {
        QList<EventPlanRecord> plans;
        QList<EPChannelRecord> sources;
        QList<EPLinkChannelRecord> links;
        QList<EPLinkSlaveRecord> slaves;
        QList<EPLinkTvRecord> tvs;
    };

    void loadAll();
    // The edit lists as rows of planId: new ids, inserted, appended to lists.
    bool insertEditLists(int planId, bool deviceFromKey, StoreLists &lists);
    void adopt(StoreLists &lists);
    void startAlarmSide();
    bool insertPlanRow(const EventPlanRecord &plan);
    bool insertSourceRow(const EPChannelRecord &s);
    bool insertLinkRow(const EPLinkChannelRecord &l);
    bool insertSlaveRow(const EPLinkSlaveRecord &s);
    bool insertTvRow(const EPLinkTvRecord &t);
    bool deleteByPlan(int planId);
    void removePlanFromMemory(int planId);
    const EventPlanRecord *planById(int planId) const;
    void *buildPollingRecord(const QList<int> &channelKeys, int dwellSeconds, int linkageMark);

    EventPlanLinks m_links;
    StoreConnection m_conn;
    mutable QMutex m_planMutex;
    QList<EventPlanRecord> m_plans;
    QList<EPChannelRecord> m_sources;
    QList<EPLinkChannelRecord> m_linkChannels;
    QList<EPLinkSlaveRecord> m_slaves;
    QList<EPLinkTvRecord> m_tvs;

    EventPlanRecord m_edit;
    QList<EPChannelRecord> m_editSources;
    QList<EPLinkChannelRecord> m_editLinks;
    QList<EPLinkSlaveRecord> m_editSlaves;
    QList<EPLinkTvRecord> m_editTvs;
    int m_editMode = EditNone;

    std::unique_ptr<PlanAlarmPopup> m_popup;
    TvWallPushLinkAlarmThread *m_thread = nullptr;
};

#endif

#ifndef PLANVIEWDATABASE_H
#define PLANVIEWDATABASE_H

#include "ChannelBindDBInfo.h"
#include "PlanViewDBInfo.h"
#include "PlanViewScreenDBInfo.h"
#include "StoreConnection.h"

#include <QList>
#include <QObject>

// Views, their window bindings and their layouts on TV-wall screens
// ("db_viewplan.db"). A local object or member: construct, open, make the
// calls, close. Every object keeps a connection of its own for as long as it
// lives, so destroying one never disturbs another.
class PlanViewDatabase : public QObject
{
    Q_OBJECT
public:
    PlanViewDatabase();
    ~PlanViewDatabase() override;

    bool open();
    void close();
    bool createTables();

    bool addPlanView(const PlanViewDBInfo &info);
    bool modifyPlanView(int planviewId, const PlanViewDBInfo &info);
    bool delPlanView(int planviewId);
    // True and info filled from the first row of that view; info untouched otherwise.
    bool getPlanView(PlanViewDBInfo &info, int planviewId);
    // Appends the view's rows, or every view when planviewId <= 0.
    void getPlanViewList(int planviewId, QList<PlanViewDBInfo> &list);

    bool addChannelBind(const ChannelBindDBInfo &bind);
    bool delChannelBindByPlanViewId(int planviewId);
    bool delChannelBindByDeviceId(int deviceId);
    // Appends the bindings of the view (every view when <= 0) by ascending wndIndex.
    void getChannelBindList(int planviewId, QList<ChannelBindDBInfo> &list);

    // Writes a view and replaces all its bindings in one transaction: the
    // rows of oldPlanviewId are rewritten when they exist, else the view is
    // inserted. False (and nothing changed) when any statement fails.
    bool savePlanView(int oldPlanviewId, const PlanViewDBInfo &info, const QList<ChannelBindDBInfo> &binds);
    // Inserts a view saved from a TV wall's virtual screen with its layout on
    // that screen and its bindings, in one transaction. False (and nothing
    // stored) when any statement fails or the view id is taken.
    bool saveWallScreenView(const PlanViewDBInfo &info, const PlanViewScreenDBInfo &screen,
                            const QList<ChannelBindDBInfo> &binds);
    // Removes a view with its bindings and screen layouts in one transaction.
    bool removePlanView(int planviewId);
    // Writes a TV-wall view's row and replaces, in one transaction, only the
    // bindings and the layout row of one virtual screen (layout.vscreenId);
    // the other screens keep theirs. Binds are stamped with the view and the
    // screen. False (and nothing changed) when any statement fails.
    bool saveScreenOfView(const PlanViewDBInfo &info, const PlanViewScreenDBInfo &layout,
                          const QList<ChannelBindDBInfo> &binds);

    // Inserts the layout of (view, TV wall, virtual screen), or updates the
    // one row of exactly that key.
    bool addPlanViewTvScreen(PlanViewScreenDBInfo info);
    bool modifyPlanViewTvScreen(PlanViewScreenDBInfo filter, PlanViewScreenDBInfo values);
    bool deletePlanViewTvScreen(PlanViewScreenDBInfo filter);
    bool delPlanViewTvScreenByPlanviewId(int planviewId);
    // A new array (caller deletes with delete[] when count >= 1).
    void getPlanViewTvScreen(PlanViewScreenDBInfo filter, PlanViewScreenDBInfo **list, int *count);
    bool getPlanViewTvScreenByKey(PlanViewScreenDBInfo &info, int planviewId, int tvSN, int vscreenId);

private:
    bool insertBind(const ChannelBindDBInfo &bind);
    // Updates the layout row of exactly (view, wall, virtual screen) or inserts it.
    bool upsertScreen(const PlanViewScreenDBInfo &info);

    StoreConnection m_conn;
};

#endif

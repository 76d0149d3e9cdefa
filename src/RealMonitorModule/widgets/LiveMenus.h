// The grid's two right-click menus: the context menu of a live window and
// the bind menu of the view-plan editor, filled from a LiveMenuModel.
#pragma once

#include "LiveMenuModel.h"

class QAction;
class QMenu;
class QWidget;

class LiveMenus
{
public:
    explicit LiveMenus(QWidget *parent);

    QMenu *mainMenu() const { return m_main; }
    QMenu *bindMenu() const { return m_bindMenu; }
    QAction *action(LiveMenuModel::Entry e) const { return m_actions[e]; }
    QAction *bindAction(LiveMenuModel::BindEntry e) const { return m_bind[e]; }

    void applyMain(const LiveMenuModel &model);
    void applyBind(const LiveMenuModel &model);

private:
    QMenu *m_main = nullptr;
    QMenu *m_bindMenu = nullptr;
    QAction *m_actions[LiveMenuModel::EntryCount] = {};
    QAction *m_bind[LiveMenuModel::BindEntryCount] = {};
};

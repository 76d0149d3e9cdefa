#ifndef PLANCONFIGTABLE_H
#define PLANCONFIGTABLE_H

#include "EventPlanRecords.h"
#include "PlanEventSaver.h"

#include <QList>
#include <QTableWidget>

#include <memory>

class CheckBox;
class EventPlanManage;
class OperatorGroupButton;
class ZHeaderView;

// The stored event plans, one row each: row box, name, level, switch,
// delete and modify, description. Rebuilt from the store when shown and
// after each delete; a rebuild starts with every row unticked.
class PlanConfigTable : public QTableWidget
{
    Q_OBJECT
public:
    enum Column { AllColumn, NameColumn, LevelColumn, SwitchColumn, OperateColumn, DemoColumn, ColumnCount };

    // log: where the operation-log rows go (the program's log store when empty);
    // user: the name those rows carry.
    explicit PlanConfigTable(EventPlanManage *plans, QWidget *parent = nullptr, PlanEventSaver::LogWriter log = {},
                             PlanEventSaver::UserName user = {});
    ~PlanConfigTable() override;

    void loadPlans();
    void uncheckHeader();
    // The operator left the tab while a plan was being edited: the edit state
    // is emptied and the next wizard starts a new plan.
    void abandonEdit();
    void deleteCheckedPlans();
    ZHeaderView *header() const { return m_header; }
    CheckBox *rowBox(int row) const { return m_boxes.value(row); }
    OperatorGroupButton *rowButtons(int row) const { return m_buttons.value(row); }
    static QString levelText(int level);

signals:
    void signalModify(int planId);
    void signalAllUnchecked();
    void signalChecked();

public slots:
    void init();
    void deleteSelectRow(int epSN);
    void modifySelectRow(int planId);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onHeaderChecked(Qt::CheckState state, int section);
    void recount();
    void switchPlan(int row, bool on);

    EventPlanManage *m_plans;
    std::unique_ptr<PlanEventSaver> m_saver;
    QList<EventPlanRecord> m_list;
    QList<CheckBox *> m_boxes;
    QList<OperatorGroupButton *> m_buttons;
    ZHeaderView *m_header = nullptr;
};

#endif

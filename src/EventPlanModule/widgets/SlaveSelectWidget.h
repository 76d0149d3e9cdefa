#ifndef SLAVESELECTWIDGET_H
#define SLAVESELECTWIDGET_H

#include "PushTargetDialog.h"

class SlaveListTable;

// Chooses the sub-stations a source channel's video is pushed to when its
// plan fires.
class SlaveSelectWidget : public PushTargetDialog
{
    Q_OBJECT
public:
    explicit SlaveSelectWidget(EventPlanManage *plans, PushTargetSources sources = PushTargetSources::defaults(),
                               QWidget *parent = nullptr);

    SlaveListTable *table() const { return m_table; }

private:
    void addChoice() override;
    void showSaved() override;
    void save() override;

    SlaveListTable *m_table;
};

#endif

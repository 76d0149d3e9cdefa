#ifndef TVWALLSELECTWIDGET_H
#define TVWALLSELECTWIDGET_H

#include "PushTargetDialog.h"

class QLineEdit;
class TvWallListTable;

// Chooses the decoders (TV walls) a source channel is pushed to, each with a
// dwell time of 1 to 3,600 s.
class TvWallSelectWidget : public PushTargetDialog
{
    Q_OBJECT
public:
    explicit TvWallSelectWidget(EventPlanManage *plans, PushTargetSources sources = PushTargetSources::defaults(),
                                QWidget *parent = nullptr);

    QLineEdit *dwellEdit() const { return m_dwell; }
    TvWallListTable *table() const { return m_table; }

private:
    void addChoice() override;
    void showSaved() override;
    void save() override;

    QLineEdit *m_dwell;
    TvWallListTable *m_table;
};

#endif

#ifndef PUSHTARGETDIALOG_H
#define PUSHTARGETDIALOG_H

#include "PushTargetSources.h"
#include "ShadowPop.h"

class EventPlanManage;
class QComboBox;
class QPushButton;

// What the two push target dialogs share: the channel key they edit, the
// choices, Add / Save / Cancel (which asks first) and their look. Nothing
// reaches the edit state before Save; the dialog is deleted when it closes.
class PushTargetDialog : public ShadowPop
{
    Q_OBJECT
public:
    // The channel key the dialog edits; shows its saved targets that still exist.
    void setChannel(int channelKey);

    QComboBox *choices() const { return m_choices; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    PushTargetDialog(EventPlanManage *plans, PushTargetSources sources, QWidget *parent);

    // Adds the current choice (there is one) to the table.
    virtual void addChoice() = 0;
    virtual void showSaved() = 0;
    // Writes the table into the edit state.
    virtual void save() = 0;
    void fillChoices(const PushTargetSources::Choices &choices);

    EventPlanManage *m_plans;
    PushTargetSources m_sources;
    int m_channelKey = -1;
    QComboBox *m_choices;
    QPushButton *m_add;
    QPushButton *m_save;
    QPushButton *m_cancel;
};

#endif

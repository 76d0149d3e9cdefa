#pragma once

#include <QWidget>

class PlanEventNavigation;
class QCheckBox;
class QLineEdit;
class TvWallSteps;
class WallFinishPort;

// Builds a new TV wall or changes a stored one: header (name, Active, note),
// the step bar and the steps. The wall under edit lives in the store's edit
// state; Finish hands it to WallFinish.
class TvWallWizard : public QWidget
{
    Q_OBJECT
public:
    TvWallWizard(WallFinishPort &port, QWidget *parent = nullptr);

    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *noteEdit() const { return m_note; }
    QCheckBox *activeBox() const { return m_active; }
    TvWallSteps *steps() const { return m_steps; }
    PlanEventNavigation *stepBar() const { return m_bar; }

signals:
    void signalCancel();
    void signalFinish();

private:
    void prepareMatrix();
    void onStepButton(int index);
    void finish();

    WallFinishPort &m_port;
    QLineEdit *m_name;
    QLineEdit *m_note;
    QCheckBox *m_active;
    PlanEventNavigation *m_bar;
    TvWallSteps *m_steps;
};

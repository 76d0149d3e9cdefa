#pragma once

#include <QWidget>

class QPushButton;

// The step bar of the wizards: three captions down the left, one marked
// current. Built with the event-plan wizard's three captions, step 1 current;
// a wizard of fewer steps hides them all and sets its own.
class PlanEventNavigation : public QWidget
{
    Q_OBJECT
public:
    enum { StepCount = 3 };

    explicit PlanEventNavigation(QWidget *parent = nullptr);

    // Every caption hidden, in the normal style.
    void hideSteps();
    // index 0 to 2; shows the caption.
    void setStepText(int index, const QString &text);
    void setStep1Current() { setCurrent(0); }
    void setStep2Current() { setCurrent(1); }
    void setStep3Current() { setCurrent(2); }

    int currentStep() const { return m_current; }
    QPushButton *caption(int index) const { return m_steps[index]; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setCurrent(int index);

    QPushButton *m_steps[StepCount];
    int m_current = -1;
};

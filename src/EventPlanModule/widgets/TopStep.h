#ifndef TOPSTEP_H
#define TOPSTEP_H

#include "TopStepLayout.h"

#include <QWidget>

// The painted step header of the wizard's linkage page: a click on a step
// makes it current and reports it.
class TopStep : public QWidget
{
    Q_OBJECT
public:
    explicit TopStep(QWidget *parent = nullptr);

    void setSteps(const QStringList &names);
    const TopStepLayout &layoutOfSteps() const { return m_layout; }

signals:
    void click(int step);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    TopStepLayout m_layout;
};

#endif

#include "PlanEventNavigation.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Both read on a light background (contrast at least 4.5).
const char *const NormalStyle = "QPushButton{border:none;color:rgb(96,96,96);text-align:left;}";
const char *const CurrentStyle = "QPushButton{border:none;color:rgb(11,106,168);font-weight:bold;text-align:left;}";

} // namespace

PlanEventNavigation::PlanEventNavigation(QWidget *parent)
    : QWidget(parent)
{
    setFixedWidth(150);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(20, 30, 10, 30);
    box->setSpacing(20);
    for (QPushButton *&b : m_steps) {
        b = new QPushButton(this);
        b->setFixedHeight(30);
        b->setFocusPolicy(Qt::NoFocus);
        box->addWidget(b);
    }
    box->addStretch();
    hideSteps();
}

void PlanEventNavigation::hideSteps()
{
    for (QPushButton *b : m_steps) {
        b->setStyleSheet(QLatin1String(NormalStyle));
        b->hide();
    }
    m_current = -1;
}

void PlanEventNavigation::setStepText(int index, const QString &text)
{
    if (index < 0 || index >= StepCount)
        return;
    m_steps[index]->setText(text);
    m_steps[index]->show();
}

void PlanEventNavigation::setCurrent(int index)
{
    for (int i = 0; i < StepCount; ++i)
        m_steps[i]->setStyleSheet(QLatin1String(i == index ? CurrentStyle : NormalStyle));
    m_current = index;
}

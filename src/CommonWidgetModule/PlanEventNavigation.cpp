/*
 * Shows a wizard's position as a column of buttons whose style sheets carry the marking. The
 * constructor fills the captions and marks the first; hideSteps followed by setStepText replaces
 * them for another wizard, which then marks a step itself. The marking and m_current change
 * together in setCurrent.
 */
#include "PlanEventNavigation.h"

#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char *const CurrentStyle = "QPushButton{background-color:#ffffff;color:#429be8;border-style:hidden;"
                                 "border-left-style:solid;border-left-width:2px;border-left-color:#429be8;}";
const char *const NormalStyle = "QPushButton{background-color:#f1f8fb;color:#323535;border-style:hidden;"
                                "border-right-style:solid;border-right-width:1px;border-right-color:rgb(218,226,231);}";

} // namespace

PlanEventNavigation::PlanEventNavigation(QWidget *parent)
    : QWidget(parent)
{
    setFixedWidth(144);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    // Iterates by reference to a pointer, since the loop fills the array that the other methods
    // use without a null check.
    for (QPushButton *&b : m_steps) {
        b = new QPushButton(this);
        b->setFixedHeight(40);
        // The captions only show where the wizard stands.
        b->setFocusPolicy(Qt::NoFocus);
        box->addWidget(b);
    }
    box->addStretch();
    m_steps[0]->setText(tr("Alarm Sources"));
    m_steps[1]->setText(tr("Alarm Link"));
    // "&&" shows one ampersand; a single one would mark a shortcut.
    m_steps[2]->setText(tr("Schedule&&Ratings"));
    setStep1Current();
}

void PlanEventNavigation::hideSteps()
{
    for (QPushButton *b : m_steps) {
        b->setStyleSheet(QLatin1String(NormalStyle));
        b->hide();
    }
    // No step is current until one of the setStep calls follows.
    m_current = -1;
}

void PlanEventNavigation::setStepText(int index, const QString &text)
{
    // An index outside 0 to 2 is ignored. Text and visibility change, while the style stays as it
    // was.
    if (index < 0 || index >= StepCount)
        return;
    m_steps[index]->setText(text);
    m_steps[index]->show();
}

void PlanEventNavigation::setCurrent(int index)
{
    // Restyles the whole column, so the former current caption loses its mark.
    for (int i = 0; i < StepCount; ++i)
        m_steps[i]->setStyleSheet(QLatin1String(i == index ? CurrentStyle : NormalStyle));
    m_current = index;
}

void PlanEventNavigation::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(QStringLiteral("#f1f8fb")));
    p.setPen(QColor(218, 226, 231));
    // The captions are painted over this edge line. The current one has no right border, so the
    // line is interrupted beside it.
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
}

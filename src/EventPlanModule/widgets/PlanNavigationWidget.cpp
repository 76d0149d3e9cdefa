/*
 * Holds the three wizard pages in a stack beside a step bar and moves between them on the pages'
 * signals. Page changes go through turnTo, which keeps bar and stack in step. Cancel and finish
 * return to the first page and are then passed on to the owner, which does the saving or
 * discarding. The static helpers give the pages a shared look and a shared cancel question.
 */
#include "PlanNavigationWidget.h"

#include "EnableRatingWidget.h"
#include "LinkageSetWidget.h"
#include "PlanEventNavigation.h"
#include "PlanEventSelectWidget.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolTip>

PlanNavigationWidget::PlanNavigationWidget(EventPlanManage *plans, bool smartEnabled, QWidget *parent)
    : QWidget(parent)
{
    m_bar = new PlanEventNavigation(this);
    m_stack = new QStackedWidget(this);
    // The pages are created without a parent; addWidget below makes the stack their owner. The
    // order of adding fixes the page numbers 0, 1 and 2 that turnTo uses.
    m_sources = new PlanEventSelectWidget(plans, smartEnabled);
    m_linkage = new LinkageSetWidget(plans);
    m_rating = new EnableRatingWidget(plans);
    m_stack->addWidget(m_sources);
    m_stack->addWidget(m_linkage);
    m_stack->addWidget(m_rating);
    auto *box = new QHBoxLayout(this);
    box->setSpacing(0);
    // The one-pixel margin keeps the children off the frame drawn in paintEvent.
    box->setContentsMargins(1, 1, 1, 1);
    box->addWidget(m_bar);
    box->addWidget(m_stack, 1);

    connect(m_sources, &PlanEventSelectWidget::cancel, this, &PlanNavigationWidget::cancelNavigationSlot);
    connect(m_sources, &PlanEventSelectWidget::nextStep, this, &PlanNavigationWidget::turnLinkageSetPageSlot);
    connect(m_linkage, &LinkageSetWidget::cancel, this, &PlanNavigationWidget::cancelNavigationSlot);
    connect(m_linkage, &LinkageSetWidget::preStep, this, &PlanNavigationWidget::turnEventSelectPageSlot);
    connect(m_linkage, &LinkageSetWidget::nextStep, this, &PlanNavigationWidget::turnEnableRatingPageSlot);
    connect(m_rating, &EnableRatingWidget::cancel, this, &PlanNavigationWidget::cancelNavigationSlot);
    connect(m_rating, &EnableRatingWidget::preStep, this, &PlanNavigationWidget::turnLinkageSetPageSlot);
    connect(m_rating, &EnableRatingWidget::finish, this, &PlanNavigationWidget::finishNavigationSlot);
}

QString PlanNavigationWidget::comboStyle()
{
    return QStringLiteral("QComboBox{border-style:solid;border-width:1px;border-color:lightgray;background-color:white;}"
                          "QComboBox::down-arrow{image:url(:/common/down-arrow_hover);}"
                          "QComboBox::drop-down{border:0px;}");
}

QPushButton *PlanNavigationWidget::stepButton(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setFixedSize(65, 23);
    b->setStyleSheet(QStringLiteral("QPushButton{border-style:solid;border-width:1px;border-color:lightgray;}"
                                    "QPushButton:hover{border-style:solid;border-width:1px;border-color:lightgreen;}"
                                    "QPushButton:pressed{border-style:solid;border-width:1px;border-color:blue;}"));
    return b;
}

bool PlanNavigationWidget::askCancel()
{
    // A box closed without a button keeps the plan.
    return ZMessageBox::showMessage(tr("Are you sure to cancel?"), ZMessageBox::Yes | ZMessageBox::No)
           == ZMessageBox::Yes;
}

// The box is also the context of the connection, so the lambda that captures it is disconnected
// when the box is destroyed.
void PlanNavigationWidget::showHighlightTips(QComboBox *box)
{
    connect(box, &QComboBox::textHighlighted, box,
            [box](const QString &text) { QToolTip::showText(QCursor::pos(), text, box); });
}

// Values other than 0 and 1 mark the third step, while the stack takes the number as it is, so
// callers must pass 0 to 2.
void PlanNavigationWidget::turnTo(int page)
{
    if (page == 0)
        m_bar->setStep1Current();
    else if (page == 1)
        m_bar->setStep2Current();
    else
        m_bar->setStep3Current();
    m_stack->setCurrentIndex(page);
}

void PlanNavigationWidget::cancelNavigationSlot()
{
    turnTo(0);
    emit cancelNavigation();
}

void PlanNavigationWidget::turnEventSelectPageSlot()
{
    turnTo(0);
}

// Serves both directions: next from the first page and back from the third.
void PlanNavigationWidget::turnLinkageSetPageSlot()
{
    turnTo(1);
}

void PlanNavigationWidget::turnEnableRatingPageSlot()
{
    turnTo(2);
}

// The page is turned before the signal, so the save runs with the first page already showing; if
// it is refused, the editor stays open there.
void PlanNavigationWidget::finishNavigationSlot()
{
    turnTo(0);
    emit finishNavigation();
}

void PlanNavigationWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    p.setPen(QColor(QStringLiteral("#C7D3DF")));
    // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's size. At width
    // 100 the reduced rectangle puts the right edge at x = 99, the last visible column, instead of
    // 100.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

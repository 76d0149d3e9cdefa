/*
 * Drives the two wizard steps, binding outputs beside the decoder tree and then joining screens,
 * over one matrix that serves both. onNext and onPrevious move m_step between 1 and 2 and switch
 * the buttons, the tree and the matrix mode with it. Next and Previous are reported through
 * signalclicked only after the step has changed, while Finish and Cancel are just reported.
 */
#include "TvWallSteps.h"

#include "DecodingTree.h"
#include "TvWallManage.h"
#include "TvWallRichScreen.h"
#include "ZMessageBox.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TvWallSteps::TvWallSteps(QWidget *parent)
    : QWidget(parent)
    , m_matrix(new TvWallRichScreen(this))
    , m_tree(new DecodingTree(this))
{
    auto *work = new QHBoxLayout;
    work->setContentsMargins(0, 0, 0, 0);
    work->setSpacing(6);
    work->addWidget(m_matrix, 1);
    work->addWidget(m_tree);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    buttons->addStretch();
    // The texts must stay in the order of the Button enum, which indexes m_buttons: entry 2 is
    // Finish.
    const QString texts[] = {tr("Previous"), tr("Next"), tr("Finish"), tr("Cancel")};
    for (int i = 0; i < 4; ++i) {
        m_buttons[i] = new QPushButton(texts[i], this);
        m_buttons[i]->setFixedSize(72, 24);
        m_buttons[i]->setStyleSheet(QStringLiteral(
            "QPushButton{border-style:solid;border-width:1px;border-color:lightgray;}QPushButton:hover{border-style:"
            "solid;border-width:1px;border-color:lightgreen;}QPushButton:pressed{border-style:solid;border-width:"
            "1px;border-color:blue;}"));
        buttons->addWidget(m_buttons[i]);
    }
    // Matches the initial m_step of 1, where only Next and Cancel apply.
    m_buttons[Previous]->hide();
    m_buttons[Finish]->hide();
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(20, 20, 20, 20);
    box->setSpacing(20);
    box->addLayout(work, 1);
    box->addLayout(buttons);

    connect(m_tree, &DecodingTree::signalSelectScreen, m_matrix, &TvWallRichScreen::onSlotSelectScreen);
    connect(m_buttons[Next], &QPushButton::clicked, this, &TvWallSteps::onNext);
    connect(m_buttons[Previous], &QPushButton::clicked, this, &TvWallSteps::onPrevious);
    connect(m_buttons[Finish], &QPushButton::clicked, this, [this] { emit signalclicked(Finish); });
    connect(m_buttons[Cancel], &QPushButton::clicked, this, [this] { emit signalclicked(Cancel); });
}

QPushButton *TvWallSteps::button(Button b) const
{
    return m_buttons[b];
}

// Leaves step 1 only when the edit state holds at least one decoding; otherwise a message appears,
// the step stays and no signal is sent.
void TvWallSteps::onNext()
{
    if (m_step != 1)
        return;
    QList<DecodingRecord> decodings;
    if (TvWallManage::instance()->getEditDecodings(decodings) == 0) {
        ZMessageBox::showMessage(tr("no decode!"), ZMessageBox::Ok);
        return;
    }
    m_step = 2;
    m_buttons[Previous]->show();
    m_buttons[Finish]->show();
    m_buttons[Next]->hide();
    m_tree->hide();
    m_matrix->showCtrlBar(false);
    // While the matrix reports mode 1, its cells skip their decoder status check.
    m_matrix->setShowMode(1);
    // The combine step shows no positions.
    m_tree->onSlotPositionNodeFunc(false);
    emit signalclicked(Next);
}

// Goes back without any condition on the bindings, and clears none of them here.
void TvWallSteps::onPrevious()
{
    if (m_step != 2)
        return;
    m_step = 1;
    m_buttons[Previous]->hide();
    m_buttons[Finish]->hide();
    m_buttons[Next]->show();
    m_tree->show();
    m_matrix->showCtrlBar(true);
    m_matrix->setShowMode(0);
    emit signalclicked(Previous);
}

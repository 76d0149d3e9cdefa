/*
 * Builds the editor's side column and turns its input into signals; it neither saves nor plays
 * anything itself. Save leads to one of two signals, chosen by the save mode the owner has set,
 * and a double click on a channel becomes a play request. The memo stays in its text box until the
 * owner reads it. Play-state questions from the tree are passed on as they come.
 */
#include "PlanViewSetRight.h"

#include "CSearchTree.h"
#include "GlobalDataCenter.h"
#include "Label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
const int GroupsWithChannels = 3;
}

PlanViewSetRight::PlanViewSetRight(QWidget *parent)
    : QWidget(parent)
{
    setFixedWidth(180);
    m_title = new Label(tr("Org Tree"), this);
    m_tree = new CSearchTree(this);
    m_tree->setTreeType(GroupsWithChannels);
    m_tree->setDragEnabled(true);
    m_memoLabel = new QLabel(this);
    m_memo = new QTextEdit(this);
    m_memo->setFixedHeight(60);
    m_memo->setStyleSheet(QStringLiteral("QTextEdit{border:1px solid lightgray;}"));
    const QString buttonStyle = QStringLiteral(
        "QPushButton{border-style:solid;border-width:1px;border-color:lightgray}"
        "QPushButton:hover{border-style:solid;border-width:1px;border-color:lightgreen}"
        "QPushButton:pressed{border-style:solid;border-width:1px;border-color:lightblue}");
    m_save = new QPushButton(this);
    m_cancel = new QPushButton(this);
    for (QPushButton *b : {m_save, m_cancel}) {
        b->setFixedSize(80, 25);
        b->setStyleSheet(buttonStyle);
    }
    auto *top = new QHBoxLayout;
    top->addWidget(m_title);
    top->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(m_save);
    bottom->addStretch();
    bottom->addWidget(m_cancel);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 5, 0, 0);
    column->setSpacing(5);
    column->addLayout(top);
    column->addWidget(m_tree, 1);
    column->addWidget(m_memoLabel);
    column->addWidget(m_memo);
    column->addLayout(bottom);
    // The memo label and both buttons were created without text and get it here.
    translateLanguage();

    connect(m_save, &QPushButton::clicked, this, &PlanViewSetRight::saveSlot);
    connect(m_cancel, &QPushButton::clicked, this, &PlanViewSetRight::cancel);
    connect(m_tree, &CSearchTree::signalLeftDoubleClick, this, &PlanViewSetRight::treeDBClickSlot);
    // Connected signal to signal, so the tree's map reference travels on to whoever listens
    // outside this column.
    connect(m_tree, &CSearchTree::signalGetPlayState, this, &PlanViewSetRight::signalGetPlayState);
}

void PlanViewSetRight::translateLanguage()
{
    m_memoLabel->setText(tr("Memo"));
    m_save->setText(tr("Save"));
    m_cancel->setText(tr("Cancel"));
}

QString PlanViewSetRight::memo() const
{
    return m_memo->toPlainText();
}

void PlanViewSetRight::setMemo(const QString &memo)
{
    m_memo->setPlainText(memo);
}

void PlanViewSetRight::clearMemo()
{
    m_memo->clear();
}

void PlanViewSetRight::saveSlot()
{
    // Mode 0 stands for a new view and sends no id. In mode 1 with view id 12, the second signal
    // carries 12.
    if (m_saveMode == 0)
        emit ClickSavePlanviewSignal();
    else
        emit ClickSavePlanviewSignalEx(m_viewId);
}

void PlanViewSetRight::treeDBClickSlot(TreeNodeData data)
{
    if (data.nodeType != TreeNodeData::VideoChannel)
        return;
    PLAYDATA p;
    // The stream type comes from the current global profile, not from the tree node. No window
    // index is filled in here.
    p.streamType = GlobalDataCenter::instance()->getPlayProfile();
    p.channel = data.channel;
    p.deviceId = data.deviceId;
    p.groupId = data.groupId;
    emit play(p);
}

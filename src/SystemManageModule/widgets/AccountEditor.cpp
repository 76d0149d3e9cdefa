#include "AccountEditor.h"

#include "PermissionTree.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

AccountEditor::AccountEditor(QWidget *parent, int treeMode) : ShadowPop(parent, true)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(535, 412);
    setStyleSheet(QStringLiteral(
        "QDialog{background:white;} QLabel{color:#343434;font-size:12px;}"
        "QLineEdit,QComboBox{height:24px;border:1px solid #c9c8cd;color:#343434;}"
        "QComboBox::down-arrow{image:url(:/common/down-arrow_hover);}"
        "QComboBox::down-arrow:hover{image:url(:/common/down-arrow);}"
        "QPushButton{min-width:72px;min-height:24px;border:1px solid #c9c8cd;color:#343434;}"
        "QPushButton:hover,QPushButton:pressed{border-color:#32b332;}"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(20, 45, 20, 20);
    outer->setSpacing(10);
    m_grid = new QGridLayout;
    m_grid->setSpacing(10);
    m_grid->setContentsMargins(0, 10, 0, 10);
    outer->addLayout(m_grid);

    m_tree = new PermissionTree(this, treeMode);
    m_rightLabel = topLabel(this);
    m_markLabel = topLabel(this);
    m_markEdit = new QLineEdit(this);
    m_markEdit->setMaxLength(64);
    m_save = new QPushButton(this);
    m_cancel = new QPushButton(this);
    // Enter in a field must not close the dialog behind a refusal.
    for (QPushButton *b : {m_save, m_cancel})
        b->setAutoDefault(false);
}

QLabel *AccountEditor::topLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return label;
}

void AccountEditor::placeCommonRows(int treeRow)
{
    m_grid->addWidget(m_rightLabel, treeRow, 0, Qt::AlignTop);
    m_grid->addWidget(m_tree, treeRow, 1, 1, 2);
    m_grid->addWidget(m_markLabel, treeRow + 1, 0, Qt::AlignTop);
    m_grid->addWidget(m_markEdit, treeRow + 1, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    m_grid->addLayout(buttons, treeRow + 2, 0, 1, 3);
}

void AccountEditor::translateCommon()
{
    m_rightLabel->setText(tr("UserRight:"));
    m_markLabel->setText(tr("Mark:"));
    m_save->setText(tr("Save"));
    m_cancel->setText(tr("Cancel"));
}

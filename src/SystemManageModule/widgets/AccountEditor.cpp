/*
 * Builds and paints the shared part of an account dialog. The constructor makes the controls but
 * does not put them in the grid, give them texts or connect the buttons. A derived editor fills
 * its own rows, calls placeCommonRows() for the rest and translateCommon() for the shared texts,
 * the latter again after a language change.
 */
#include "AccountEditor.h"

#include "PermissionTree.h"
#include "ShadowFramePainter.h"
#include "WindowTranslucency.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

AccountEditor::AccountEditor(QWidget *parent, int treeMode)
    : ShadowPop(parent, true), m_shadow(QStringLiteral(":/background/shadow"))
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
    // The title stands on the painted band, within it.
    titleLabel()->setStyleSheet(QStringLiteral("background:transparent;"));
    titleLabel()->setFixedHeight(28);
    // The buttons' minimum size above would widen the close button from the
    // band into the frame.
    closeButton()->setStyleSheet(closeButton()->styleSheet()
                                 + QStringLiteral("QPushButton{min-width:20px;max-width:20px;"
                                                  "min-height:20px;max-height:20px;}"));
    auto *outer = new QHBoxLayout(this);
    // The top margin of 35 clears the painted title band and its line, whose last row is y = 33.
    outer->setContentsMargins(20, 35, 20, 20);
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

void AccountEditor::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int w = width();
    // The shadow picture is drawn only when no opaque frame was painted in its place.
    if (!WindowTranslucency::paintOpaqueFrame(p, this, Qt::white))
        ShadowFramePainter::drawShadow(p, m_shadow, w, height(), ShadowFramePainter::ThinTopBorders);
    // The body keeps out of the frame, whose pixels are the picture's own.
    p.fillRect(rect().marginsRemoved(ShadowFramePainter::ThinTopBorders), Qt::white);
    // The band covers rows 3 to 32 and the line row 33. Both start at x = 5 and are w - 10 wide,
    // which keeps them inside the frame's sides.
    p.fillRect(QRect(5, 3, w - 10, 30), QColor(0xeb, 0xf6, 0xfb));
    p.fillRect(QRect(5, 33, w - 10, 1), QColor(0xda, 0xe5, 0xea));
}

void AccountEditor::placeTitleBar()
{
    const int w = width();
    // At the fixed width of 535 the title is 475 wide and starts at 267 - 237 = 30, so it ends at
    // 505, where the close button begins. Its 28 pixels from y = 5 end just above the band's line.
    titleLabel()->setFixedWidth(qMax(0, w - 60));
    titleLabel()->move(w / 2 - titleLabel()->width() / 2, 5);
    closeButton()->setGeometry(w - 30, 3, 20, 20);
    // Raised so that no sibling covers the button and takes its clicks.
    closeButton()->raise();
}

QLabel *AccountEditor::topLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return label;
}

// Takes three grid rows and columns 0 to 2. With treeRow 2 the tree is in row 2, the mark in row 3
// and the buttons in row 4, so a derived editor's own rows belong above treeRow.
void AccountEditor::placeCommonRows(int treeRow)
{
    m_grid->addWidget(m_rightLabel, treeRow, 0, Qt::AlignTop);
    m_grid->addWidget(m_tree, treeRow, 1, 1, 2);
    m_grid->addWidget(m_markLabel, treeRow + 1, 0, Qt::AlignTop);
    m_grid->addWidget(m_markEdit, treeRow + 1, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    // The stretch takes the spare width and pushes both buttons to the right.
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

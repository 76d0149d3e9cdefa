/*
 * Draws one card and turns mouse input on it into signals, most of which carry its view id; it
 * stores no change itself. m_mode decides the behaviour. In mode 0 a double click or the modify
 * button asks to edit, and the other controls ask to delete or to enable. In mode 1, entered by a
 * window count of -1, the controls are hidden and a left press emits clicked().
 */
#include "PlanViewIcon.h"

#include "PlanViewIconWidget.h"
#include "ZMessageBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString buttonStyle(const QString &picture)
{
    // arg() replaces both %1 marks, so ":/planConfig/del" also yields ":/planConfig/del_hover" for
    // the hover picture. A button therefore needs both resources.
    return QStringLiteral("QPushButton{border:none;image:url(%1);}QPushButton:hover{image:url(%1_hover);}").arg(picture);
}

} // namespace

PlanViewIcon::PlanViewIcon(int viewId, const QString &name, QWidget *parent)
    : QWidget(parent), m_viewId(viewId)
{
    // close() deletes the card, so code that closes one must not use its pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    m_name = new QLabel(this);
    m_name->setFixedSize(180, 25);
    m_thumb = new PlanViewIconWidget(this);
    m_check = new QCheckBox(tr("Enabled"), this);
    m_check->setFont(font);
    m_check->setFixedSize(80, 14);
    m_check->setChecked(true);
    m_check->setStyleSheet(QStringLiteral("QCheckBox::indicator{width:14px;height:14px;}"
                                          "QCheckBox::indicator:unchecked{image:url(:/common/checkbox);}"
                                          "QCheckBox::indicator:checked{image:url(:/common/checkbox_checked);}"));
    m_modify = new QPushButton(this);
    m_modify->setFixedSize(21, 14);
    m_modify->setStyleSheet(buttonStyle(QStringLiteral(":/planConfig/modify")));
    m_delete = new QPushButton(this);
    m_delete->setFixedSize(21, 14);
    m_delete->setStyleSheet(buttonStyle(QStringLiteral(":/planConfig/del")));
    setViewName(name);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(10, 10, 10, 10);
    m_layout->setSpacing(5);
    auto *nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->addWidget(m_name);
    nameRow->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(2);
    buttons->addWidget(m_check);
    buttons->addStretch(0);
    buttons->addWidget(m_modify);
    buttons->addWidget(m_delete);
    m_layout->addLayout(nameRow);
    m_layout->addWidget(m_thumb, 1);
    m_layout->addLayout(buttons);

    connect(m_modify, &QPushButton::clicked, this, [this] { emit modifyPlanView(m_viewId); });
    connect(m_delete, &QPushButton::clicked, this, &PlanViewIcon::delSlot);
    // clicked() comes from the operator only, never from setEnableState.
    connect(m_check, &QCheckBox::clicked, this, [this] {
        // The value sent is a Qt::CheckState, 0 or 2 here. That is not the coding of the stored
        // switchFlag, where 0 means enabled.
        const int state = m_check->checkState();
        setCheckText(state);
        emit planviewCheckStateSignal(m_viewId, state);
    });
}

void PlanViewIcon::setWindowCount(int n)
{
    m_thumb->setWindowCount(n);
    // Only -1 changes the mode, and nothing sets it back: once an add card, the card stays one.
    if (n != -1)
        return;
    m_mode = 1;
    m_name->hide();
    m_check->hide();
    m_modify->hide();
    m_delete->hide();
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(10, 40, 10, 25);
}

void PlanViewIcon::setCustomSplit(int customSplitId)
{
    m_thumb->setCustomSplit(customSplitId);
}

void PlanViewIcon::setViewName(const QString &name)
{
    m_name->setText(name);
    m_name->setToolTip(name);
}

void PlanViewIcon::setEnableState(bool enabled)
{
    m_check->setChecked(enabled);
    // The text is set here too because setChecked() does not emit clicked(), so the handler in the
    // constructor does not run.
    setCheckText(enabled ? Qt::Checked : Qt::Unchecked);
}

void PlanViewIcon::setCheckText(int state)
{
    // A partially checked state would leave the old text in place.
    if (state == Qt::Unchecked)
        m_check->setText(tr("Disenable"));
    else if (state == Qt::Checked)
        m_check->setText(tr("Enable"));
}

void PlanViewIcon::delSlot()
{
    const int answer = ZMessageBox::showMessage(tr("Delete the planview?"), ZMessageBox::Yes | ZMessageBox::No,
                                                QString(), 0);
    // The card only asks; the receiver of delPlanView removes the view and the card.
    if (answer & ZMessageBox::Yes)
        emit delPlanView(m_viewId);
}

void PlanViewIcon::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_mode == 1)
        emit clicked();
    QWidget::mousePressEvent(event);
}

void PlanViewIcon::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_mode == 0)
        emit modifyPlanView(m_viewId);
    QWidget::mouseDoubleClickEvent(event);
}

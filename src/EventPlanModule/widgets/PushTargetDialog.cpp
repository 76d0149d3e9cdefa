/*
 * Runs the life of a modal target dialog and leaves its content to subclasses. setChannel() stores
 * the key and has the subclass show what is saved, Add hands over to addChoice(), and Save calls
 * save() and then closes, which also deletes the dialog.
 */
#include "PushTargetDialog.h"

#include "ZMessageBox.h"

#include <QComboBox>
#include <QPushButton>

PushTargetDialog::PushTargetDialog(EventPlanManage *plans, PushTargetSources sources, QWidget *parent)
    : ShadowPop(parent), m_plans(plans), m_sources(std::move(sources)), m_choices(new QComboBox(this)),
      m_add(new QPushButton(tr("Add"), this)), m_save(new QPushButton(tr("Save"), this)),
      m_cancel(new QPushButton(tr("Cancel"), this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    m_choices->setStyleSheet(QStringLiteral(
        "QComboBox{border-style:solid;border-width:1px;border-color:lightgray;background-color:white;}"
        "QComboBox::down-arrow{image:url(:/common/down-arrow_hover);}QComboBox::drop-down{border:0px;}"));
    for (QPushButton *b : {m_add, m_save, m_cancel}) {
        b->setFixedSize(66, 24);
        b->setStyleSheet(QStringLiteral(
            "QPushButton{border-style:solid;border-width:1px;border-color:lightgray;}"
            "QPushButton:hover{border-style:solid;border-width:1px;border-color:lightgreen;}"
            "QPushButton:pressed{border-style:solid;border-width:1px;border-color:blue;}"));
    }
    connect(m_add, &QPushButton::clicked, this, [this] {
        // Keeps the promise made to addChoice() that a current choice exists; with an empty box
        // Add does nothing.
        if (m_choices->count() > 0)
            addChoice();
    });
    connect(m_save, &QPushButton::clicked, this, [this] {
        // Without a plan manager there is nowhere to write, so Save only closes.
        if (m_plans)
            save();
        close();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (ZMessageBox::showMessage(tr("Cancel?"), ZMessageBox::Yes | ZMessageBox::No) == ZMessageBox::Yes)
            close();
    });
}

void PushTargetDialog::setChannel(int channelKey)
{
    // showSaved() takes no argument, so the key has to be in place first.
    m_channelKey = channelKey;
    showSaved();
}

void PushTargetDialog::fillChoices(const PushTargetSources::Choices &choices)
{
    // Each pair holds the item data first and the visible text second, the reverse of addItem()'s
    // order.
    for (const auto &c : choices)
        m_choices->addItem(c.second, c.first);
}

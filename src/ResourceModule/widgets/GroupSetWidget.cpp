/*
 * Edits a channel group in a dialog: a name field, a device tree to drag from and the channel
 * table to drop on. Call setGroup first; mode 2 loads an existing group, any other mode prepares a
 * new one. OK checks the name, gathers the rows into a record and stores it through CDevManager.
 * Nothing is stored before that, so Cancel only has to hide and clear the dialog. m_mode and
 * m_groupId decide between changing and adding when saving.
 */
#include "GroupSetWidget.h"

#include "CDevManager.h"
#include "CSearchTree.h"
#include "ChannelTableManageWidget.h"
#include "GroupChannelRules.h"
#include "ZMessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

GroupSetWidget::GroupSetWidget(QWidget *parent) : ShadowPop(parent)
{
    setTitleText(tr("Group Set"));
    setFixedSize(665, 500);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);

    auto *label = new QLabel(tr("Group name: "), this);
    label->setMinimumSize(35, 23);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_name = new QLineEdit(this);
    m_name->setFixedSize(160, 22);
    m_name->setAlignment(Qt::AlignLeft);
    m_tree = new CSearchTree(this);
    m_tree->setFixedWidth(170);
    m_tree->setStyleSheet(QStringLiteral("background:#EEF2F8;"));
    m_tree->setDragEnabled(true);
    m_tree->setTreeType(1);
    m_table = new ChannelTableManageWidget(this);
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setFixedSize(90, 23);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setFixedSize(90, 23);
    // Inside a QDialog, an auto-default button would be pressed by Enter while the name is being
    // typed.
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);

    auto *first = new QHBoxLayout;
    first->setContentsMargins(8, 0, 8, 0);
    first->addWidget(label);
    first->addWidget(m_name);
    first->addStretch();
    auto *second = new QHBoxLayout;
    second->setContentsMargins(8, 0, 8, 8);
    second->addWidget(m_tree);
    second->addWidget(m_table);
    auto *third = new QHBoxLayout;
    third->setContentsMargins(8, 0, 20, 12);
    third->addStretch();
    third->addWidget(m_ok);
    third->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 54, 5, 5);
    layout->addLayout(first);
    layout->addLayout(second);
    layout->addLayout(third);

    connect(m_ok, &QPushButton::clicked, this, &GroupSetWidget::okSlot);
    connect(m_cancel, &QPushButton::clicked, this, &GroupSetWidget::cancelSlot);
}

// Returns to the state of a new group. Clearing the rows also drops the table's held-back records,
// which would otherwise be saved into the next group.
void GroupSetWidget::reset()
{
    m_mode = 1;
    m_groupId = 0;
    m_table->clearRows();
    m_name->clear();
    m_tree->setTreeType(1);
}

void GroupSetWidget::setGroup(int mode, int groupId)
{
    // Has to come first: loadGroup only appends, and reset would overwrite the mode and id set
    // below.
    reset();
    m_mode = mode;
    m_groupId = groupId;
    if (mode == 2) {
        DeviceGroupRecord g;
        if (CDevManager::instance()->getGroup(groupId, &g)) {
            m_name->setText(g.name);
            m_table->loadGroup(groupId, g.channels);
        } else {
            // The group is not found, so the name stays empty; the empty load still gives the
            // table its group id.
            m_table->loadGroup(groupId, {});
        }
        return;
    }
    // A new group starts with a name proposed from the number of existing groups, which the user
    // can overwrite.
    m_name->setText(GroupChannelRules::proposedName(CDevManager::instance()->getAllGroups().size()));
    m_table->loadGroup(groupId, {});
}

void GroupSetWidget::okSlot()
{
    const QString name = m_name->text();
    QString title, text;
    // Mode and id are passed along with all groups, and the check supplies the title and text of
    // the message. On refusal the dialog stays open with its contents.
    if (!GroupChannelRules::checkName(name, m_mode, m_groupId, CDevManager::instance()->getAllGroups(),
                                      &title, &text)) {
        ZMessageBox::showMessage(text, ZMessageBox::Ok, title);
        return;
    }
    DeviceGroupRecord g;
    g.groupId = m_groupId;
    g.name = name;
    g.myGroup = 0;
    DeviceGroupRecord stored;
    // The record is built anew, so myGroup has to be fetched from the stored group; otherwise
    // saving would reset it to 0.
    if (m_mode == 2 && CDevManager::instance()->getGroup(m_groupId, &stored))
        g.myGroup = stored.myGroup;  // a device's own group stays its own
    // Includes the records the table could not show, so saving does not lose them.
    m_table->collectChannels(g.channels);
    bool saved;
    if (m_mode == 2)
        saved = CDevManager::instance()->modifyGroup(g);
    else
        saved = CDevManager::instance()->addGroup(g);
    if (!saved) {
        // The store refused it or the group went meanwhile: keep the dialog's contents.
        ZMessageBox::showMessage(tr("The group could not be saved!"), ZMessageBox::Ok);
        return;
    }
    // Reached only after a successful save, since reset throws away the name and the rows.
    hide();
    reset();
}

void GroupSetWidget::cancelSlot()
{
    hide();
    reset();
}

void GroupSetWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // Remembers where the dialog and the cursor were, so that each move is worked out from the
        // start of the drag and no error builds up.
        m_pressed = true;
        m_pressPos = pos();
        m_pressGlobal = event->globalPos();
    }
}

void GroupSetWidget::mouseMoveEvent(QMouseEvent *event)
{
    // New position is the old one plus the cursor's travel: a dialog at (100, 100), pressed at
    // (150, 120) and dragged to (170, 130), moves to (120, 110).
    if (m_pressed)
        move(m_pressPos + event->globalPos() - m_pressGlobal);
}

void GroupSetWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
}

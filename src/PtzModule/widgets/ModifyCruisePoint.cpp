/*
 * A frameless dialog that edits the time of one cruise point. The owner calls setPoint() before
 * showing it; Save hands the number, name and time to CruisePathEditor and emits saveData only if
 * that succeeds. Listeners then read point() and time() back from the dialog, so these must still
 * hold the saved values when the signal goes out. Cancel writes nothing to the editor.
 */
#include "ModifyCruisePoint.h"

#include "CruisePathEditor.h"
#include "WidgetTools.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

// Has no parent widget, so no parent will delete it: the creator must do so.
ModifyCruisePoint::ModifyCruisePoint(CruisePathEditor *editor)
    : QWidget(nullptr, Qt::FramelessWindowHint), m_editor(editor)
{
    setFixedSize(180, 140);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    setFont(f);
    // A plain QWidget subclass does not paint a style sheet background or border without this
    // attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("ModifyCruisePoint{background:#ffffff;border:1px solid #a9acaf;"
                                 "border-top:2px solid blue;}"));
    m_time = new QSpinBox(this);
    m_time->setFixedSize(90, 23);
    m_time->setRange(5, 99);
    m_nameLabel = new QLabel(tr("Name: "), this);
    m_timeLabel = new QLabel(tr("Time: "), this);
    for (QLabel *l : {m_nameLabel, m_timeLabel}) {
        l->setFixedSize(60, 23);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_name = new QLineEdit(this);
    m_name->setFixedSize(90, 23);
    // Shown for information only; the name cannot be edited, but it is passed back to the editor
    // along with the time.
    m_name->setEnabled(false);
    m_save = new QPushButton(tr("Save"), this);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_save->setFixedSize(75, 23);
    m_cancel->setFixedSize(75, 23);

    QVBoxLayout *outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    QHBoxLayout *nameRow = new QHBoxLayout;
    nameRow->addStretch();
    nameRow->addWidget(m_nameLabel);
    nameRow->addWidget(m_name);
    nameRow->addStretch();
    QHBoxLayout *timeRow = new QHBoxLayout;
    timeRow->addStretch();
    timeRow->addWidget(m_timeLabel);
    timeRow->addWidget(m_time);
    timeRow->addStretch();
    QHBoxLayout *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    outer->addLayout(nameRow);
    outer->addLayout(timeRow);
    outer->addLayout(buttons);

    connect(m_save, &QPushButton::clicked, this, &ModifyCruisePoint::saveSlot);
    connect(m_cancel, &QPushButton::clicked, this, &ModifyCruisePoint::cancelSlot);
}

// The time is clamped by the editor's own rule first, and the spin box then keeps it within its
// range of 5 to 99.
void ModifyCruisePoint::setPoint(int pointNumber, const QString &name, int seconds)
{
    m_point = pointNumber;
    m_name->setText(name);
    m_time->setValue(CruisePathEditor::clampTime(seconds));
}

int ModifyCruisePoint::time() const
{
    return m_time->value();
}

void ModifyCruisePoint::saveSlot()
{
    // On refusal the dialog stays open with the entered time, and no signal is sent.
    if (!m_editor->setPointTime(m_point, m_name->text(), m_time->value()))
        return;
    // Emitted while the point number and time are still in place, because PointPatroWidget reads
    // both from its slot.
    emit saveData();
    hide();
}

void ModifyCruisePoint::cancelSlot()
{
    hide();
    // 0 stands for no point, so the dialog no longer refers to the one that was cancelled.
    m_point = 0;
    m_name->clear();
    m_time->setValue(2);
}

// show() and hide() both end up here. The lambda calls the base version directly; calling
// setVisible() on the dialog would come back to this override without end.
void ModifyCruisePoint::setVisible(bool visible)
{
    // Made without a parent: over the window the operator asked from (the
    // active window may be none without a window manager), not in the
    // corner where the window manager may put it.
    WidgetTools::SetVisibleCentredOver(this, visible, m_host, [this](bool v) { QWidget::setVisible(v); });
}

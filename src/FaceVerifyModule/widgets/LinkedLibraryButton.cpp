/*
 * Keeps a row of check boxes in step with a list of libraries. Boxes and libraries share one
 * order, so checkedLibraries() pairs them by index, while the other lookups go by the id stored on
 * each box. Ticks set from code stay silent; only clicks are reported.
 */
#include "LinkedLibraryButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QVariant>

LinkedLibraryButton::LinkedLibraryButton(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    m_group = new QButtonGroup(this);
    // Without this the group would allow one ticked box at a time, but a row may link several
    // libraries.
    m_group->setExclusive(false);
}

void LinkedLibraryButton::setLibraries(const QList<FaceServer_Groups> &libraries)
{
    m_libraries = libraries;
    for (QCheckBox *box : qAsConst(m_boxes)) {
        m_group->removeButton(box);
        delete box;
    }
    m_boxes.clear();
    QLayout *layout = this->layout();
    // Deleting the boxes already took their items out of the layout; what is left are the
    // stretches, which would otherwise pile up with each call.
    while (QLayoutItem *item = layout->takeAt(0))
        delete item;
    auto *row = static_cast<QHBoxLayout *>(layout);
    row->addStretch();
    for (const FaceServer_Groups &library : libraries) {
        auto *box = new QCheckBox(library.nameText(), this);
        box->setToolTip(library.nameText());
        box->setProperty("bindData", library.idText());
        // Uses clicked rather than a state signal, so that checkLibrary() does not report its own
        // ticks.
        connect(box, &QCheckBox::clicked, this, &LinkedLibraryButton::onSlotClickedButtonFunc);
        m_group->addButton(box);
        m_boxes.append(box);
        row->addWidget(box);
    }
    row->addStretch();
}

// Adds to the ticks already set: after "a", a call with "b" leaves both ticked. An unknown id
// changes nothing.
void LinkedLibraryButton::checkLibrary(const QString &id)
{
    for (QCheckBox *box : qAsConst(m_boxes)) {
        if (id.isEmpty()) {
            box->setChecked(false);
        } else if (box->property("bindData").toString() == id) {
            box->setChecked(true);
            return;
        }
    }
}

QCheckBox *LinkedLibraryButton::boxOf(const QString &id) const
{
    for (QCheckBox *box : m_boxes) {
        if (box->property("bindData").toString() == id)
            return box;
    }
    return nullptr;
}

QList<FaceServer_Groups> LinkedLibraryButton::checkedLibraries() const
{
    QList<FaceServer_Groups> out;
    for (int i = 0; i < m_boxes.size() && i < m_libraries.size(); ++i) {
        if (m_boxes[i]->isChecked())
            out.append(m_libraries[i]);
    }
    return out;
}

void LinkedLibraryButton::onSlotClickedButtonFunc()
{
    // The sender is null when the slot is called directly rather than by a signal.
    auto *clicked = qobject_cast<QCheckBox *>(sender());
    if (!clicked)
        return;
    const QString id = clicked->property("bindData").toString();
    FaceServer_Groups library;
    for (const FaceServer_Groups &l : qAsConst(m_libraries)) {
        if (l.idText() == id) {
            library = l;
            break;
        }
    }
    // The box has already changed by now: with A ticked, a click on B reports B as added, then the
    // list A, B.
    emit signalLibraryConfiged(library, clicked->isChecked());
    emit signalLibrariesConfiged(checkedLibraries());
}

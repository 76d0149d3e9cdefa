/*
 * Builds radio buttons in a row and reports a click by button index together with the row id and
 * type set through setRowData(). Setting or clearing checks from code does not emit signalClick,
 * because only the buttons' clicked signal is connected.
 */
#include "RadioGroup.h"

#include <QHBoxLayout>
#include <QRadioButton>

RadioGroup::RadioGroup(QWidget *parent)
    : QWidget(parent), m_layout(new QHBoxLayout(this))
{
    m_layout->setSpacing(2);
    m_layout->setContentsMargins(1, 1, 1, 1);
    setStyleSheet(QStringLiteral("background-color:transparent;"));
}

void RadioGroup::setButtons(const QStringList &texts)
{
    for (const QString &text : texts) {
        auto *b = new QRadioButton(text, this);
        // The index is fixed per button, and a further call goes on counting after the existing
        // buttons. Row id and type are read at the click, so setRowData() may come later.
        const int index = m_buttons.size();
        connect(b, &QRadioButton::clicked, this, [this, index] { emit signalClick(index, m_rowId, m_type); });
        m_layout->addWidget(b);
        m_buttons.append(b);
    }
}

void RadioGroup::setRowData(int rowId, int type)
{
    m_rowId = rowId;
    m_type = type;
}

void RadioGroup::setCheckedIndex(int index)
{
    if (index >= 0 && index < m_buttons.size()) {
        m_buttons.at(index)->setChecked(true);
        return;
    }
    // Qt keeps the checked button of an auto-exclusive group checked, so exclusiveness is lifted
    // while unchecking and then put back as it was.
    const bool exclusive = !m_buttons.isEmpty() && m_buttons.first()->autoExclusive();
    setAutoExclusive(false);
    for (QRadioButton *b : qAsConst(m_buttons))
        b->setChecked(false);
    setAutoExclusive(exclusive);
}

int RadioGroup::checkedIndex() const
{
    for (int i = 0; i < m_buttons.size(); ++i)
        if (m_buttons.at(i)->isChecked())
            return i;
    return -1;
}

void RadioGroup::setAutoExclusive(bool on)
{
    for (QRadioButton *b : qAsConst(m_buttons))
        b->setAutoExclusive(on);
}

void RadioGroup::clearChecks()
{
    // Unlike setCheckedIndex(-1), this leaves exclusiveness off, so several buttons can be checked
    // afterwards.
    setAutoExclusive(false);
    for (QRadioButton *b : qAsConst(m_buttons))
        b->setChecked(false);
}

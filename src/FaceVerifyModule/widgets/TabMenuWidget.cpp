/*
 * Keeps a strip of buttons of which one is current, swapping style sheets between m_current and
 * m_previous. A click reaches onSelected, which emits itemClicked and, for another entry, moves
 * the selection through setCurrentIndex and emits currentChanged. Calling setCurrentIndex directly
 * moves the selection without a signal. Indexes are the positions addItem hands out, starting at 0
 * again after clear.
 */
#include "TabMenuWidget.h"

#include "TabMenuPushButton.h"
#include "WidgetStyles.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const char kHoverPressed[] = "QPushButton::hover {background-color:#efefef;}"
                             "QPushButton::pressed {background-color:#e1e9fe;}";
}

TabMenuWidget::TabMenuWidget(QWidget *parent, int style) : QWidget(parent), m_style(style)
{
    setStyleSheet(QStringLiteral("font-size:12px;"));
    if (style == Row) {
        m_layout = new QHBoxLayout(this);
        m_selectedStyle = QStringLiteral("QPushButton {background-color:#cce9f9;color:#32B334;"
                                         "border-top:2px solid #32B334; }")
                          + QStringLiteral("QPushButton {%1}").arg(WidgetStyles::topLineOnly());
        m_normalStyle = QStringLiteral("QPushButton {background-color:#ecf5fc;color:#333333;"
                                       "border-style:hidden;border-bottom:1px solid #DCE4EB; }");
    } else {
        m_layout = new QVBoxLayout(this);
        m_selectedStyle = QStringLiteral("QPushButton {background-color:#cce9f9;color:#444444;border-style:hidden; }");
        m_normalStyle = QStringLiteral("QPushButton {background-color:#ecf5fc;color:#333333;border-style:hidden; }");
    }
    m_selectedStyle += QLatin1String(kHoverPressed);
    m_normalStyle += QLatin1String(kHoverPressed);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

int TabMenuWidget::addItem(const QString &text, const QSize &size, const QVariant &data)
{
    const int index = m_buttons.size();
    auto *button = new TabMenuPushButton(this);
    button->setText(text);
    button->setToolTip(text);
    button->setIndex(index);
    button->setData(data);
    button->setFixedSize(size);
    button->setStyleSheet(m_normalStyle);
    m_buttons.append(button);
    // The stretch is added once, behind the first button, and keeps the buttons packed at the
    // start. Later buttons go in before it: the third is inserted at 2, which pushes the stretch
    // to 3.
    if (index == 0) {
        m_layout->addWidget(button);
        m_layout->addStretch();
    } else {
        m_layout->insertWidget(index, button);
    }
    // The first entry becomes current without currentChanged being emitted, also after clear.
    if (!m_current) {
        m_current = button;
        button->setStyleSheet(m_selectedStyle);
    }
    connect(button, &TabMenuPushButton::signalSelected, this, &TabMenuWidget::onSelected);
    return index;
}

void TabMenuWidget::onSelected(int index)
{
    // Emitted before the selection moves, so a directly connected slot that reads currentIndex
    // still gets the old entry.
    emit itemClicked(index);
    if (m_current && m_current->index() == index)
        return;
    setCurrentIndex(index);
    emit currentChanged(index);
}

void TabMenuWidget::setCurrentIndex(int index)
{
    if (m_current && m_current->index() == index)
        return;
    for (TabMenuPushButton *b : qAsConst(m_buttons)) {
        if (b->index() == index) {
            m_previous = m_current;
            m_current = b;
            break;
        }
    }
    applyStyles();
}

void TabMenuWidget::applyStyles()
{
    if (m_current)
        m_current->setStyleSheet(m_selectedStyle);
    if (m_previous && m_previous != m_current)
        m_previous->setStyleSheet(m_normalStyle);
    update();
}

int TabMenuWidget::currentIndex() const
{
    return m_current ? m_current->index() : -1;
}

QVariant TabMenuWidget::itemData(int index) const
{
    // Without a current entry the menu is empty, so the fallback 0 matches no button and an
    // invalid QVariant is returned.
    if (index < 0)
        index = m_current ? m_current->index() : 0;
    for (TabMenuPushButton *b : m_buttons) {
        if (b->index() == index)
            return b->data();
    }
    return QVariant();
}

void TabMenuWidget::clear()
{
    // The list and both pointers are dropped before the buttons they refer to are deleted. The
    // stretch item has no widget, and deleting null does nothing.
    m_buttons.clear();
    m_current = nullptr;
    m_previous = nullptr;
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

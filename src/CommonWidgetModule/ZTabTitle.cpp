/*
 * Builds a row of buttons placed by hand, without a layout, and turns a click into a tab index.
 * Each button carries its index as its object name, which makeTab writes and onTabClicked reads
 * back. The selection is not stored as a number: it shows only in which button wears the selected
 * style sheet.
 */
#include "ZTabTitle.h"

#include "WidgetStyles.h"

#include <QPainter>
#include <QPushButton>

ZTabTitle::ZTabTitle(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(40);
    m_selectedStyle = QStringLiteral("background-color:white;color:#32b431;border-top-style:solid;"
                                     "border-top-width:2px;border-top-color:#32b431;")
                      + WidgetStyles::topLineOnly();
    m_unselectedStyle = QStringLiteral("background-color:#f1f8fb;color:#323535;border-style:hidden;");
    // The first tab exists and looks selected from the start, and setTabCount never removes it
    // because it ignores counts below 1.
    m_firstTab = makeTab(0, m_selectedStyle);
    m_firstTab->setText(QStringLiteral("0"));
    m_tabs.append(m_firstTab);
}

QPushButton *ZTabTitle::makeTab(int index, const QString &style)
{
    auto *button = new QPushButton(this);
    button->setObjectName(QString::number(index));
    button->setStyleSheet(style);
    button->setFixedSize(100, 40);
    // Tabs stand side by side from the left, so index 2 starts at x 200.
    button->move(100 * index, 0);
    connect(button, &QPushButton::clicked, this, &ZTabTitle::onTabClicked);
    return button;
}

void ZTabTitle::setTabCount(int count)
{
    if (count <= 0)
        return;
    // Tabs are taken from the end, so the names and positions of the rest stay right. deleteLater
    // keeps a button alive if this runs from its own click signal.
    while (m_tabs.size() > count) {
        QPushButton *last = m_tabs.takeLast();
        last->hide();
        last->deleteLater();
    }
    while (m_tabs.size() < count) {
        QPushButton *button = makeTab(m_tabs.size(), m_unselectedStyle);
        // A child added to a parent that is already visible stays hidden until it is shown.
        button->show();
        m_tabs.append(button);
    }
}

int ZTabTitle::setTabText(int index, const QString &text)
{
    if (index < 0 || index >= m_tabs.size())
        return -1;
    m_tabs.at(index)->setText(text);
    return 0;
}

void ZTabTitle::onTabClicked()
{
    auto *clicked = qobject_cast<QPushButton *>(sender());
    if (!clicked)
        return;
    // Goes out before the restyling, so slots connected directly still see the old tab styles.
    emit signalCurrentTabChange(clicked->objectName().toInt());
    for (QPushButton *tab : qAsConst(m_tabs))
        tab->setStyleSheet(tab == clicked ? m_selectedStyle : m_unselectedStyle);
}

void ZTabTitle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor fill(241, 245, 251);
    painter.setPen(fill);
    painter.setBrush(fill);
    // The corner is inclusive and the outline adds a pixel: at width 300 the rectangle is 299 wide
    // and its painted area reaches column 299, the last one.
    painter.drawRect(QRect(QPoint(0, 0), QPoint(width() - 2, height() - 2)));
}

/*
 * Keeps a row of buttons and a stack of pages in step, linked by the stack index each button
 * stores. A click passes through onTabSelected, which switches by setCurrentIndex and then emits
 * currentChanged; calling setCurrentIndex from code switches without that signal. The frame, the
 * strip beside the tabs and the page background are painted by hand, so the margins and the
 * default tab height must agree with the pixel numbers in paintEvent.
 */
#include "TabWidget.h"

#include "ShadowFramePainter.h"
#include "TabPushButton.h"
#include "VmsResources.h"
#include "WidgetStyles.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TabWidget::TabWidget(QWidget *parent, bool framed)
    : QWidget(parent)
    , m_framed(framed)
{
    // Comes before the pixmap load below, which reads from a resource path.
    initResources();
    m_shadowPixmap.load(QStringLiteral(":/resourceManage/addpage"));
    m_importButton = new QPushButton(this);
    m_exportButton = new QPushButton(this);

    QFont f(WidgetStyles::uiFontFamily());
    f.setPixelSize(12);
    setFont(f);

    m_tabRow = new QHBoxLayout;
    m_tabRow->setSpacing(0);
    m_tabRow->setContentsMargins(0, 0, 0, 0);
    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setSpacing(0);
    // Leaves the edge free for what paintEvent draws there: shadow and outline when framed, a
    // single line otherwise.
    const int margin = m_framed ? 5 : 1;
    m_mainLayout->setContentsMargins(margin, margin, margin, margin);
    m_mainLayout->addLayout(m_tabRow);

    m_selectedStyle =
        QStringLiteral("background:#ffffff;color:#32B334;border-top:2px solid #32B334;") + WidgetStyles::topLineOnly();
    m_unselectedStyle = QStringLiteral("background:#ECF5Fb;color:#333333;border-style:hidden;border-bottom:1px solid #DCE4EB;");

    m_stack = new QStackedWidget(this);
    m_mainLayout->addWidget(m_stack);

    const QString buttonStyle = QStringLiteral(
        "QPushButton{ min-width:72px;min-height:24px;border:1px solid #c9c8cd;color:#343434; }"
        "QPushButton:hover{ border:1px solid #32b332; color:#333333; }"
        "QPushButton:pressed{ border:1px solid #c9c8cd; color:#343434; }");
    m_importButton->setText(tr("import"));
    m_exportButton->setText(tr("export"));
    m_importButton->setStyleSheet(buttonStyle);
    m_exportButton->setStyleSheet(buttonStyle);
    m_importButton->hide();
    m_exportButton->hide();
    connect(m_importButton, &QPushButton::clicked, this, &TabWidget::signalImportConfig);
    connect(m_exportButton, &QPushButton::clicked, this, &TabWidget::signalExportConfig);
}

TabWidget::~TabWidget() = default;

int TabWidget::addTab(QWidget *page, const QString &text)
{
    // The height of 30 matches the strip painted by paintEvent; a tab of another height no longer
    // lines up with the rule under the strip.
    return addTab(page, text, QSize(120, 30));
}

// Returns the page's stack index, which identifies the tab in the other methods, or -1 for a null
// page, in which case nothing is added.
int TabWidget::addTab(QWidget *page, const QString &text, const QSize &buttonSize)
{
    if (!page)
        return -1;
    const int index = m_stack->addWidget(page);
    auto *button = new TabPushButton(this);
    button->setText(text);
    button->setToolTip(text);
    button->setPageIndex(index);
    button->setFixedSize(buttonSize);
    button->setStyleSheet(m_unselectedStyle);
    m_tabs.append(button);
    if (m_tabs.size() == 1) {
        m_tabRow->addWidget(button);
        m_tabRow->addStretch();
    } else {
        // Just before the stretch keeps the tabs left-aligned in order.
        m_tabRow->insertWidget(m_tabs.size() - 1, button);
    }
    // The first tab becomes current without a signal. The stack needs no call, since
    // QStackedWidget makes the first page added to it current.
    if (!m_current) {
        m_current = button;
        button->setStyleSheet(m_selectedStyle);
    }
    connect(button, &TabPushButton::signalSelected, this, &TabWidget::onTabSelected);
    return index;
}

void TabWidget::onTabSelected(int index)
{
    // Clicking the current tab again emits nothing.
    if (m_current && m_current->pageIndex() == index)
        return;
    setCurrentIndex(index);
    emit currentChanged(index);
}

// Restyles the old and new tabs and raises the page. An index that matches no tab leaves the
// selection as it was.
void TabWidget::setCurrentIndex(int index)
{
    if (m_current && m_current->pageIndex() == index)
        return;
    for (TabPushButton *tab : qAsConst(m_tabs)) {
        if (tab->pageIndex() == index) {
            // The old tab must be remembered before m_current is overwritten, or its selected
            // style could not be taken off below.
            m_previous = m_current;
            m_current = tab;
            break;
        }
    }
    if (m_current) {
        m_current->setStyleSheet(m_selectedStyle);
        m_stack->setCurrentIndex(m_current->pageIndex());
    }
    if (m_previous && m_previous != m_current)
        m_previous->setStyleSheet(m_unselectedStyle);
    update();
}

void TabWidget::setTabText(int index, const QString &text)
{
    for (TabPushButton *tab : qAsConst(m_tabs)) {
        if (tab->pageIndex() == index) {
            tab->setText(text);
            tab->setToolTip(text);
        }
    }
}

QString TabWidget::tabText(int index) const
{
    for (TabPushButton *tab : m_tabs) {
        if (tab->pageIndex() == index)
            return tab->text();
    }
    return QString();
}

int TabWidget::currentIndex() const
{
    return m_current ? m_current->pageIndex() : -1;
}

QWidget *TabWidget::currentWidget() const
{
    return m_stack->currentWidget();
}

void TabWidget::showImportExportButtons(bool show)
{
    if (show) {
        // A button already in the row means the group is in place; adding it again would repeat
        // the spacing.
        if (m_tabRow->indexOf(m_importButton) < 0) {
            m_tabRow->addWidget(m_importButton);
            m_tabRow->addSpacing(10);
            m_tabRow->addWidget(m_exportButton);
            m_tabRow->addSpacing(10);
        }
    } else {
        // The buttons go, and the spacing that followed each of them.
        for (QPushButton *button : {m_importButton, m_exportButton}) {
            // The position is taken before removal because the spacer then slides into it. With
            // two tabs and the stretch at 2, import sits at 3 and its spacer at 4; once import is
            // out, the spacer is at 3.
            const int at = m_tabRow->indexOf(button);
            if (at < 0)
                continue;
            m_tabRow->removeWidget(button);
            // takeAt hands the layout item to the caller, so it is deleted here. The buttons
            // themselves stay children of this widget and can be added again.
            if (at < m_tabRow->count() && m_tabRow->itemAt(at)->spacerItem())
                delete m_tabRow->takeAt(at);
        }
    }
    m_importButton->setVisible(show);
    m_exportButton->setVisible(show);
}

// Paints from back to front: shadow, strip, page background, outline, then the rule under the
// strip. The outline and the rule come last so that the fills don't cover them.
void TabWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    // Without a tab the strip starts at the left edge.
    const int r = m_tabs.isEmpty() ? 0 : m_tabs.last()->geometry().right();
    if (m_framed)
        ShadowFramePainter::drawShadow(painter, m_shadowPixmap, w, h);

    const QColor strip(QStringLiteral("#ECF5Fb"));
    painter.setPen(strip);
    painter.setBrush(strip);
    // Starts at the last tab's right edge: two default tabs in a framed widget span 5 to 244, so r
    // is 244. The one-pixel pen adds a row, so the strip covers rows 4 to 34 when framed.
    painter.drawRect(QRect(r, m_framed ? 4 : 1, w - r, 30));

    painter.setPen(Qt::white);
    painter.setBrush(Qt::white);
    painter.drawRect(m_framed ? QRect(5, 35, w - 10, h - 40) : QRect(1, 31, w - 3, h - 33));

    painter.setPen(QColor(QStringLiteral("#C8C9CC")));
    painter.setBrush(Qt::NoBrush);
    if (m_framed)
        painter.drawRect(QRect(QPoint(4, 4), QPoint(w - 5, h - 5)));
    else
        painter.drawRect(QRect(QPoint(0, 0), QPoint(w - 2, h - 2)));

    painter.setPen(QColor(QStringLiteral("#DCE4EB")));
    if (m_framed)
        painter.drawLine(r, 34, w - 6, 34);
    else
        painter.drawLine(r, 30, w - 1, 30);
}

/*
 * Builds the resource page and switches it between two forms: embedded, where the tabs fill it,
 * and detached, where a hand-placed title bar appears above them. The detached flag drives the
 * layout margins, the visibility of the title controls, the painting and whether mouse moves reach
 * the base class. The full-screen flag is kept beside it and changes with the maximise button.
 * Close and return only reset that flag and emit a signal, leaving the actual closing or
 * re-embedding to the receiver.
 */
#include "ResourceManege.h"

#include "DeviceManage.h"
#include "FeaturePlaceholder.h"
#include "GroupManage.h"
#include "PageRegistry.h"
#include "PushButton.h"
#include "TabWidget.h"
#include "Theme.h"
#include "WidgetStyles.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

ResourceManege::ResourceManege(QWidget *parent, const Panels &panels) : DropShadowWidget(parent)
{
    setMinimumSize(352, 288);
    setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);

    m_icon = new QLabel(this);
    m_icon->setFixedSize(30, 30);
    const QPixmap icon(QStringLiteral(":/toolWidget/yuan-source"));
    if (!icon.isNull())
        m_icon->setPixmap(icon.scaled(30, 30));
    m_icon->move(5, 5);
    m_title = new QLabel(tr("Resource Management"), this);
    m_title->setFixedSize(150, 35);
    m_title->setStyleSheet(QStringLiteral("color:white;"));
    m_title->move(50, 5);
    m_close = new PushButton(this);
    m_close->setPicName(QStringLiteral(":/sysButton/close"));
    m_close->setToolTip(tr("Close"));
    m_max = new PushButton(this);
    m_max->setPicName(QStringLiteral(":/sysButton/max"));
    m_max->setToolTip(tr("Max"));
    m_return = new PushButton(this);
    m_return->setPicName(QStringLiteral(":/sysButton/returntowidget"));
    m_return->setToolTip(tr("Return"));
    // The page starts embedded. These controls are outside the layout, so they have to be hidden
    // and placed by hand.
    for (QWidget *w : std::initializer_list<QWidget *>{m_icon, m_title, m_close, m_max, m_return})
        w->hide();

    m_deviceManage = new DeviceManage(this, panels.verifyServerPage);
    m_groupManage = new GroupManage(this);
    m_tabs = new TabWidget(this);
    m_tabs->addTab(m_deviceManage, tr("Device Manage"));
    m_tabs->addTab(m_groupManage, tr("Group Manage"));
    // Later modules offer these tabs' pages; without them the tabs say so.
    QWidget *tvWallPage = panels.tvWallTab ? panels.tvWallTab(this) : nullptr;
    // Covers both an unset factory and one that returned null, so the tab is added either way and
    // later tabs keep their positions.
    if (!tvWallPage)
        tvWallPage = new FeaturePlaceholder(tr("TV wall configuration"), this);
    // This is the third tab added, and onSlotChangedTabWidget recognises it by index 2; a tab
    // inserted before it means changing that number too.
    m_tabs->addTab(tvWallPage, tr("TV Wall"));
    QWidget *compare = panels.compareTab ? panels.compareTab(this) : nullptr;
    if (!compare)
        compare = new FeaturePlaceholder(tr("Face comparison configuration"), this);
    m_tabs->addTab(compare, tr("Compare Manage"));

    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(5, 5, 5, 5);
    m_layout->addWidget(m_tabs);

    connect(m_close, &QPushButton::clicked, this, &ResourceManege::closeClicked);
    connect(m_max, &QPushButton::clicked, this, &ResourceManege::maxClicked);
    connect(m_return, &QPushButton::clicked, this, &ResourceManege::returnToParentSlot);
    connect(Theme::instance(), &Theme::changedToDefaultSkin, this, &ResourceManege::onSlotChangedSkin);
    connect(m_tabs, &TabWidget::currentChanged, this, &ResourceManege::onSlotChangedTabWidget);
}

void ResourceManege::hideTitleBar()
{
    m_detached = false;
    placeTitleBar();
}

void ResourceManege::showTitleBar()
{
    m_detached = true;
    placeTitleBar();
}

// Applies the current form and can be called repeatedly: the two switching methods use it after
// setting the flag, and each resize uses it to place the buttons again.
void ResourceManege::placeTitleBar()
{
    if (!m_detached) {
        m_layout->setContentsMargins(5, 5, 5, 5);
        for (QWidget *w : std::initializer_list<QWidget *>{m_icon, m_title, m_close, m_max, m_return})
            w->hide();
        return;
    }
    // The top margin of 45 leaves room for the 40 pixel title bar and the 5 pixel strip that
    // paintEvent draws below it.
    m_layout->setContentsMargins(5, 45, 5, 5);
    const int w = width();
    // The buttons are lined up from the right edge. With a width of 800 and buttons 30 wide, close
    // lands at 770, maximise at 740 and return at 710.
    m_close->move(w - m_close->width(), 0);
    m_max->move(w - m_close->width() - m_max->width(), 0);
    m_return->move(w - m_close->width() - m_max->width() - m_return->width(), 0);
    for (QWidget *x : std::initializer_list<QWidget *>{m_icon, m_title, m_close, m_max, m_return})
        x->show();
}

void ResourceManege::checkAllOnlineDevices(bool on)
{
    m_deviceManage->checkAllOnlineDevices(on);
}

// Resets the flag and the button's look without touching the window state; showNormal is not
// called here.
void ResourceManege::leaveFullScreen()
{
    m_fullScreen = false;
    m_max->setPicName(QStringLiteral(":/sysButton/max"));
    m_max->setToolTip(tr("Max"));
}

void ResourceManege::maxClicked()
{
    // The button shows what the next click will do, so entering full screen gives it the restore
    // picture and leaving gives it the max picture, each from the current skin's set.
    const bool defaultSkin = Theme::instance()->isDefaultSkin();
    if (m_fullScreen) {
        m_max->setPicName(defaultSkin ? QStringLiteral(":/sysButton/max") : QStringLiteral(":/skin_sysButton/max"));
        m_max->setToolTip(tr("Max"));
        showNormal();
        m_fullScreen = false;
    } else {
        m_max->setPicName(defaultSkin ? QStringLiteral(":/sysButton/restore")
                                      : QStringLiteral(":/skin_sysButton/restore"));
        m_max->setToolTip(tr("Restore"));
        showFullScreen();
        m_fullScreen = true;
    }
    m_max->update();
}

void ResourceManege::closeClicked()
{
    // Done before the signal, so a directly connected receiver already finds isFullScreenShown()
    // false. The same order holds in returnToParentSlot.
    leaveFullScreen();
    emit closeWindow();
}

void ResourceManege::returnToParentSlot()
{
    leaveFullScreen();
    emit returnToWidget();
}

void ResourceManege::onSlotChangedSkin(bool defaultSkin)
{
    if (defaultSkin) {
        m_return->setPicName(QStringLiteral(":/sysButton/returntowidget"));
        m_max->setPicName(QStringLiteral(":/sysButton/max"));
    } else {
        m_return->setPicName(QStringLiteral(":/skin_sysButton/dragreturn"));
        m_max->setPicName(QStringLiteral(":/skin_sysButton/max"));
    }
    // The title bar's ground also depends on the skin, so the whole page is repainted and not just
    // the buttons.
    update();
}

void ResourceManege::onSlotChangedTabWidget(int index)
{
    if (index == 2)
        emit tvWallTabSelected();
}

void ResourceManege::resizeEvent(QResizeEvent *event)
{
    DropShadowWidget::resizeEvent(event);
    // The title buttons depend on the width and no layout moves them; while embedded this just
    // hides them again.
    placeTitleBar();
}

void ResourceManege::mouseMoveEvent(QMouseEvent *event)
{
    // Embedded or full screen, the move is ignored instead, which lets Qt offer it to the parent
    // widget.
    if (m_detached && !m_fullScreen)
        DropShadowWidget::mouseMoveEvent(event);
    else
        event->ignore();
}

void ResourceManege::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(QStringLiteral("#dde0e0")));
    // The 5 pixels left grey on each side match the layout's side and bottom margins, so the frame
    // stays visible around the tabs.
    p.fillRect(rect().adjusted(5, 5, -5, -5), Qt::white);
    if (!m_detached)
        return;
    Theme *theme = Theme::instance();
    if (theme->isDefaultSkin()) {
        const QColor c = theme->themeColor();
        p.setPen(c);
        p.setBrush(c);
        p.drawRect(0, 0, width(), 40);
        // Painted after the bar on purpose: the outline of drawRect reaches one pixel row past its
        // height, onto row 40, and this strip covers it.
        p.fillRect(0, 40, width(), 5, QColor(QStringLiteral("#dde0e0")));
    } else {
        WidgetStyles::paintVeiledSkin(p, theme->skinPixmap(true), rect(), QRect(0, 0, width(), 40));
    }
}

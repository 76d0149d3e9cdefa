/*
 * Lays out and paints a page's frame and switches its look between embedded and detached.
 * m_detached decides in updateTitleBar whether the band's widgets show and how much room the
 * layout leaves above the content; m_maximised decides the Max button's picture and tool tip.
 * Attaching and detaching here change only that look, not the parent or the window flags. Close
 * and Return reset the maximised look and emit a signal, and the callbacks given to connectButtons
 * do the rest.
 */
#include "DetachableFrame.h"

#include "PushButton.h"
#include "Theme.h"
#include "WidgetStyles.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
const int TitleBandHeight = 40;
// The strip takes rows 40 to 44, under the band.
const int StripHeight = 5;
} // namespace

DetachableFrame::DetachableFrame(QWidget *parent, const QString &iconPath, int titleWidth)
    : DropShadowWidget(parent)
{
    setMinimumSize(352, 288);
    setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    m_outer = new QVBoxLayout(this);
    m_outer->setSpacing(0);
    m_outer->setContentsMargins(0, 0, 0, 0);

    // Icon, title and buttons are placed by hand and stay out of the layout, which holds the
    // content.
    m_icon = new QLabel(this);
    m_icon->setFixedSize(30, 30);
    m_icon->setPixmap(QPixmap(iconPath).scaled(30, 30));
    m_icon->move(5, 5);
    m_title = new QLabel(this);
    m_title->setStyleSheet(QStringLiteral("QLabel{color:white;}"));
    m_title->setFixedSize(titleWidth, 35);
    m_title->move(50, 5);
    m_close = new PushButton(this);
    m_close->setPicName(QStringLiteral(":/sysButton/close"));
    m_max = new PushButton(this);
    m_return = new PushButton(this);
    // The theme's signal tells of later changes, so the present skin is applied once by a direct
    // call.
    onSlotChangedSkin(Theme::instance()->isDefaultSkin());
    translateButtons();
    updateTitleBar();

    connect(m_close, &QPushButton::clicked, this, &DetachableFrame::closeClicked);
    connect(m_max, &QPushButton::clicked, this, &DetachableFrame::minAndMaxClicked);
    connect(m_return, &QPushButton::clicked, this, &DetachableFrame::returnToParentSlot);
    connect(Theme::instance(), &Theme::changedToDefaultSkin, this, &DetachableFrame::onSlotChangedSkin);
}

void DetachableFrame::setContent(QWidget *content)
{
    m_outer->addWidget(content);
}

void DetachableFrame::setPainting(const Painting &painting)
{
    m_painting = painting;
    update();
}

void DetachableFrame::setContentMargin(int margin)
{
    m_margin = margin;
    updateTitleBar();
}

void DetachableFrame::setTitleText(const QString &title)
{
    m_title->setText(title);
    // Fetches the tool tips through tr() again, so setting the title after a language change
    // renews them too.
    translateButtons();
}

void DetachableFrame::translateButtons()
{
    m_close->setToolTip(tr("Close"));
    m_max->setToolTip(m_maximised ? tr("Restore") : tr("Max"));
    m_return->setToolTip(tr("Return"));
}

void DetachableFrame::attachToMainWindow()
{
    m_detached = false;
    updateTitleBar();
}

void DetachableFrame::detachFromMainWindow()
{
    m_detached = true;
    updateTitleBar();
}

void DetachableFrame::connectButtons(std::function<void()> onReturn, std::function<void()> onClose)
{
    // Connections add up: after a second call the first callbacks still run as well. They end when
    // this frame is destroyed.
    connect(this, &DetachableFrame::returnToWidget, this, std::move(onReturn));
    connect(this, &DetachableFrame::closeWindow, this, std::move(onClose));
}

void DetachableFrame::updateTitleBar()
{
    const std::initializer_list<QWidget *> bar{m_return, m_max, m_close, m_icon, m_title};
    if (!m_detached) {
        m_outer->setContentsMargins(m_margin, m_margin, m_margin, m_margin);
        for (QWidget *w : bar)
            w->hide();
        return;
    }
    // With a margin of 5 the content starts at row 45, which leaves the strip's rows 40 to 44
    // uncovered.
    m_outer->setContentsMargins(m_margin, TitleBandHeight + m_margin, m_margin, m_margin);
    // Placed from the right edge inwards: in a 400-pixel frame with buttons 30 wide, Close goes to
    // 370, Max to 340 and Return to 310. raise() keeps them above the content.
    int x = width();
    for (PushButton *b : {m_close, m_max, m_return}) {
        x -= b->width();
        b->move(x, 0);
        b->raise();
    }
    for (QWidget *w : bar)
        w->show();
}

void DetachableFrame::leaveMaximised()
{
    // Resets the flag, picture and tool tip, not the window itself; minAndMaxClicked calls
    // showNormal for that. The flag goes first, since translateButtons reads it.
    m_maximised = false;
    m_max->setPicName(Theme::instance()->isDefaultSkin() ? QStringLiteral(":/sysButton/max")
                                                         : QStringLiteral(":/skin_sysButton/max"));
    translateButtons();
}

void DetachableFrame::closeClicked()
{
    // Done before the signal, so a listener already finds isMaximised() false.
    leaveMaximised();
    emit closeWindow();
}

void DetachableFrame::returnToParentSlot()
{
    leaveMaximised();
    emit returnToWidget();
}

void DetachableFrame::minAndMaxClicked()
{
    if (m_maximised) {
        leaveMaximised();
        showNormal();
        return;
    }
    m_maximised = true;
    m_max->setPicName(Theme::instance()->isDefaultSkin() ? QStringLiteral(":/sysButton/restore")
                                                         : QStringLiteral(":/skin_sysButton/restore"));
    translateButtons();
    // The resize this brings reaches updateTitleBar through resizeEvent, which moves the buttons
    // to the new right edge.
    showFullScreen();
}

void DetachableFrame::onSlotChangedSkin(bool defaultSkin)
{
    m_return->setPicName(defaultSkin ? QStringLiteral(":/sysButton/returntowidget")
                                     : QStringLiteral(":/skin_sysButton/dragreturn"));
    // While maximised the button offers Restore, and a Max picture would contradict that;
    // leaveMaximised later picks the Max picture of the skin then in use.
    if (!m_maximised)
        m_max->setPicName(defaultSkin ? QStringLiteral(":/sysButton/max") : QStringLiteral(":/skin_sysButton/max"));
    update();
}

void DetachableFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Painted from back to front: ground, inner area, then the band, which covers the top of both.
    if (m_painting.ground.isValid())
        p.fillRect(rect(), m_painting.ground);
    // With an inset of 5, a 400 by 300 window gets an inner area of 390 by 290 starting at (5, 5).
    const int inset = m_painting.inset;
    if (inset > 0 && m_painting.inner.isValid())
        p.fillRect(rect().adjusted(inset, inset, -inset, -inset), m_painting.inner);
    if (!m_detached && !m_painting.bandEmbedded)
        return;
    Theme *theme = Theme::instance();
    if (theme->isDefaultSkin()) {
        p.fillRect(0, 0, width(), TitleBandHeight,
                   m_painting.band.isValid() ? m_painting.band : theme->themeColor());
        if (m_painting.strip.isValid())
            p.fillRect(0, TitleBandHeight, width(), StripHeight, m_painting.strip);
    } else {
        WidgetStyles::paintVeiledSkin(p, theme->skinPixmap(false), rect(), QRect(0, 0, width(), TitleBandHeight));
    }
}

void DetachableFrame::resizeEvent(QResizeEvent *event)
{
    // The layout does not move the buttons, so each new width has to place them again.
    DropShadowWidget::resizeEvent(event);
    updateTitleBar();
}

void DetachableFrame::mouseMoveEvent(QMouseEvent *event)
{
    // Only a window of its own is dragged.
    if (m_detached && !m_maximised)
        DropShadowWidget::mouseMoveEvent(event);
    else
        event->ignore();
}

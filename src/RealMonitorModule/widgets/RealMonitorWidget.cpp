/*
 * Builds one live monitor page and switches it between embedded and detached looks. The detached
 * flag is the shared state: showing or hiding the title bar sets it, relayout() turns it into a
 * top margin and visible title widgets, and painting reads it to draw the strip. Requests about
 * video, views and splits are passed on to the body or its panel. The title buttons only update
 * the page's own state and emit signals, so moving the page back into the main window is up to the
 * listener.
 */
#include "RealMonitorWidget.h"

#include "MonitorWidget.h"
#include "PushButton.h"
#include "RealCtrlBar.h"
#include "RealTimeMonitor.h"
#include "Theme.h"
#include "WidgetStyles.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

// The icon, title and buttons are placed by hand and stay out of the layout, because they sit in
// the top margin that exists only while the page is detached.
RealMonitorWidget::RealMonitorWidget(QWidget *parent, const Parts &parts)
    : DropShadowWidget(parent)
{
    setMinimumSize(352, 288);
    setAcceptDrops(true);

    m_icon = new QLabel(this);
    m_icon->setGeometry(5, 5, 30, 30);
    m_icon->setPixmap(QPixmap(QStringLiteral(":/toolWidget/yuan-monitor"))
                          .scaled(30, 30, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    m_title = new QLabel(tr("Monitor"), this);
    m_title->setGeometry(50, 5, 80, 35);
    m_title->setStyleSheet(QStringLiteral("color:white;background:transparent;"));

    m_closeBt = new PushButton(this);
    m_closeBt->setPicName(QStringLiteral(":/sysButton/close"));
    m_closeBt->setToolTip(tr("Close"));
    m_maxBt = new PushButton(this);
    m_maxBt->setToolTip(tr("Max"));
    m_returnBt = new PushButton(this);
    m_returnBt->setToolTip(tr("Return"));

    auto *container = new QWidget(this);
    container->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *inner = new QVBoxLayout(container);
    inner->setContentsMargins(4, 4, 4, 4);
    inner->setSpacing(0);
    m_body = new MonitorWidget(container, parts.ptzTab);
    // The factory has to be set before setMonitorMode(1) runs. The panel builds its TV-wall page
    // once, and without a factory it settles for the plain page and does not ask again.
    m_body->panel()->setTvWallPageFactory(parts.tvWallPage);
    inner->addWidget(m_body);

    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the body the spare height, while the alarm bar is added without a stretch.
    m_layout->addWidget(container, 1);
    // Calling an empty std::function throws, hence the test before the call. The factory may also
    // return null, hence the second test before the layout.
    if (parts.alarmBar)
        m_alarmBar = parts.alarmBar(this);
    if (m_alarmBar)
        m_layout->addWidget(m_alarmBar);

    for (QWidget *w : std::initializer_list<QWidget *>{m_icon, m_title, m_closeBt, m_maxBt, m_returnBt})
        w->hide();

    connect(m_closeBt, &PushButton::clicked, this, &RealMonitorWidget::closeClicked);
    connect(m_maxBt, &PushButton::clicked, this, &RealMonitorWidget::minAndMaxClicked);
    connect(m_returnBt, &PushButton::clicked, this, &RealMonitorWidget::returnToParentSlot);

    // Full screen hides what holds the page: the main window's page stack,
    // or the page itself while it is a window of its own.
    m_body->panel()->setFullScreenHolderResolver([this]() -> QWidget * {
        // The parent is looked up at each call and not stored, so the answer stays right after the
        // page has been detached or put back.
        return parentWidget() ? parentWidget() : this;
    });
    connect(m_body, &MonitorWidget::planviewDoubleClicked, this, &RealMonitorWidget::planviewDoubleClicked);
    connect(m_body, &MonitorWidget::pollingSignal, this, &RealMonitorWidget::pollingSignal);
    connect(Theme::instance(), &Theme::changedToDefaultSkin, this, &RealMonitorWidget::onSlotChangedSkin);
    relayout();
}

void RealMonitorWidget::watchWindow(QWidget *window)
{
    m_body->panel()->ctrlBar()->watchWindow(window);
}

void RealMonitorWidget::setMonitorIndex(int n)
{
    m_index = n;
    m_body->setMonitorNumber(n);
}

void RealMonitorWidget::setMonitorMode(int mode)
{
    m_body->setMonitorMode(mode);
}

void RealMonitorWidget::setTitle(const QString &title)
{
    m_title->setText(title);
}

QString RealMonitorWidget::title() const
{
    return m_title->text();
}

void RealMonitorWidget::hideTitleBar()
{
    // Only the flag and the look change here; the page's parent is left alone.
    m_detached = false;
    relayout();
}

void RealMonitorWidget::showTitleBar()
{
    m_detached = true;
    relayout();
}

// Runs after each change of the detached flag and on each resize, so it must give the same result
// when repeated. Buttons are laid from the right edge inwards: on an 800-pixel page with buttons
// 30 wide, close lands at 770, maximise at 740 and return at 710.
void RealMonitorWidget::relayout()
{
    // The 40 pixels match the strip height used in paintEvent(); change them together or the body
    // will cover the strip or leave a gap.
    m_layout->setContentsMargins(0, m_detached ? 40 : 0, 0, 0);
    for (QWidget *w : std::initializer_list<QWidget *>{m_icon, m_title, m_closeBt, m_maxBt, m_returnBt})
        w->setVisible(m_detached);
    // Hidden buttons need no position, since showTitleBar() comes back through here before they
    // are seen.
    if (!m_detached)
        return;
    int x = width();
    for (PushButton *b : {m_closeBt, m_maxBt, m_returnBt}) {
        x -= b->width();
        b->move(x, 0);
        // The container was created after the buttons and so lies above them; raising keeps them
        // on top.
        b->raise();
    }
}

void RealMonitorWidget::resizeEvent(QResizeEvent *event)
{
    DropShadowWidget::resizeEvent(event);
    relayout();
}

void RealMonitorWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The white ground is painted in both looks; the strip goes over it only when detached.
    p.fillRect(rect(), Qt::white);
    if (!m_detached)
        return;
    Theme *t = Theme::instance();
    if (t->isDefaultSkin()) {
        p.setPen(t->themeColor());
        p.setBrush(t->themeColor());
        p.drawRect(0, 0, width(), 40);
    } else {
        // The picture at its own size, from the top left corner.
        const QPixmap skin = t->skinPixmap(false);
        WidgetStyles::paintVeiledSkin(p, skin, QRect(QPoint(0, 0), skin.size()), QRect(0, 0, width(), 40));
    }
}

// Sets only the picture and tip. Callers reset m_maximised themselves, and the two must agree.
void RealMonitorWidget::showMaxPicture()
{
    m_maxBt->setPicName(Theme::instance()->isDefaultSkin() ? QStringLiteral(":/sysButton/max")
                                                           : QStringLiteral(":/skin_sysButton/max"));
    m_maxBt->setToolTip(tr("Max"));
}

// The page's own flag decides the direction, not the window state, so other code that changes the
// window state leaves this button out of step unless the flag is changed too.
void RealMonitorWidget::minAndMaxClicked()
{
    if (m_maximised) {
        showMaxPicture();
        m_maximised = false;
        showNormal();
    } else {
        m_maximised = true;
        m_maxBt->setPicName(Theme::instance()->isDefaultSkin() ? QStringLiteral(":/sysButton/restore")
                                                               : QStringLiteral(":/skin_sysButton/restore"));
        m_maxBt->setToolTip(tr("Restore"));
        showFullScreen();
    }
}

void RealMonitorWidget::closeClicked()
{
    m_maximised = false;
    showMaxPicture();
    // The signal goes out before close(), so directly connected listeners run while the page is
    // still open.
    emit closeWindow();
    close();
}

// The maximised state is cleared first, so the page starts with the maximise picture when it is
// detached again.
void RealMonitorWidget::returnToParentSlot()
{
    m_maximised = false;
    showMaxPicture();
    emit returnToWidget();
}

void RealMonitorWidget::onSlotChangedSkin(bool isDefault)
{
    m_returnBt->setPicName(isDefault ? QStringLiteral(":/sysButton/returntowidget")
                                     : QStringLiteral(":/skin_sysButton/dragreturn"));
    m_maxBt->setPicName(isDefault ? QStringLiteral(":/sysButton/max") : QStringLiteral(":/skin_sysButton/max"));
}

void RealMonitorWidget::onSlotDoubleClickedRunPlanviewFunc(int viewId)
{
    m_body->onSlotDoubleClickedRunPlanviewFunc(viewId);
}

void RealMonitorWidget::closeAllVideo() { m_body->closeAllVideo(); }
// The position is in global coordinates; nothing is converted here.
void RealMonitorWidget::dropDragText(const QString &text, const QPoint &globalPos) { m_body->dropTextAt(text, globalPos); }
int RealMonitorWidget::windowCount() const { return m_body->windowCount(); }
int RealMonitorWidget::currentViewId() const { return m_body->currentViewId(); }
int RealMonitorWidget::selectedViewId() const { return m_body->selectedPlanViewId(); }
bool RealMonitorWidget::isViewRunning() const { return m_body->isViewRunning(); }
void RealMonitorWidget::setCurrentViewId(int id) { m_body->setCurrentViewId(id); }
void RealMonitorWidget::setViewRunning(bool running) { m_body->panel()->setViewRunning(running); }
void RealMonitorWidget::setPollingStatus(bool on) { m_body->setPollingStatus(on); }
void RealMonitorWidget::applyCustomSplit(int splitId) { m_body->applyCustomSplit(splitId); }
// This takes the panel's plain split and not the resetSplitWnd() that the bar's buttons use, so
// the earlier selection is not restored here.
void RealMonitorWidget::splitScreen(int count) { m_body->panel()->splitScreen(count); }
// A number above the current window count makes the panel raise the split first.
void RealMonitorWidget::setSelectedWnd(int n) { m_body->panel()->setSelectedWnd(n); }

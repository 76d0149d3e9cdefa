/*
 * Frames the playback page and switches it between two looks held in m_separateWindow. Attached,
 * it is a bare page; detached, updateTitleBar() reserves a 40 pixel band at the top, places the
 * buttons in it and puts the alarm bar under the page, while paintEvent() colours the band.
 * Attaching, detaching, resizing and a skin change all go through updateTitleBar(), so it has to
 * bear repeated calls. Closing and returning are only announced by signals; the receiver does the
 * actual move. Resets and translation are passed on to the page.
 */
#include "QueryRecordWidget.h"

#include "PushButton.h"
#include "Theme.h"
#include "WidgetStyles.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

QueryRecordWidget::QueryRecordWidget(QWidget *parent, PlaybackParts parts, const AlarmBarFactory &alarmBar)
    : DropShadowWidget(parent)
{
    setMinimumSize(352, 288);
    setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);

    m_content = new QWidget(this);
    m_content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *inner = new QVBoxLayout(m_content);
    inner->setSpacing(0);
    inner->setContentsMargins(4, 4, 4, 4);
    m_page = new PlaybackWidget(this, parts);
    inner->addWidget(m_page);
    m_outer = new QVBoxLayout(this);
    m_outer->setSpacing(0);
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->addWidget(m_content);

    // Outside every layout until the window is detached.
    if (alarmBar)
        m_alarmBar = alarmBar(this);
    // The factory may be absent or return null, so each later use of the alarm bar tests the
    // pointer.
    if (m_alarmBar)
        m_alarmBar->hide();

    m_close = new PushButton(this);
    m_close->setPicName(QStringLiteral(":/sysButton/close"));
    m_max = new PushButton(this);
    m_return = new PushButton(this);
    m_icon = new QLabel(this);
    m_icon->setFixedSize(30, 30);
    m_icon->setPixmap(QPixmap(QStringLiteral(":/toolWidget/yuan-playback")).scaled(30, 30));
    m_icon->move(5, 5);
    m_title = new QLabel(this);
    m_title->setStyleSheet(QStringLiteral("QLabel{color:white;}"));
    m_title->setFixedSize(110, 35);
    m_title->move(50, 5);
    for (QWidget *w : std::initializer_list<QWidget *>{m_icon, m_title, m_close, m_max, m_return})
        w->hide();
    // Has to come after the title, the buttons and the page are created, since it sets text on all
    // of them.
    translateLanguage();

    connect(m_close, &QPushButton::clicked, this, &QueryRecordWidget::closeClicked);
    connect(m_max, &QPushButton::clicked, this, &QueryRecordWidget::minAndMaxClicked);
    connect(m_return, &QPushButton::clicked, this, &QueryRecordWidget::returnToParentSlot);
    connect(Theme::instance(), &Theme::changedToDefaultSkin, this, &QueryRecordWidget::onSlotChangedSkin);
}

void QueryRecordWidget::watchWindow(QWidget *window)
{
    // The filter leaves the old window first, so at most one window is followed; passing null just
    // ends the watch.
    if (m_watched)
        m_watched->removeEventFilter(this);
    m_watched = window;
    if (m_watched)
        m_watched->installEventFilter(this);
}

bool QueryRecordWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The resize is only observed: the event still goes to the base class, whose result decides
    // whether the window receives it.
    if (watched == m_watched && event->type() == QEvent::Resize)
        m_page->onSlotUpdatePlayWidget();
    return DropShadowWidget::eventFilter(watched, event);
}

void QueryRecordWidget::translateLanguage()
{
    m_title->setText(tr("Playback"));
    m_close->setToolTip(tr("Close"));
    m_max->setToolTip(m_maximised ? tr("Restore") : tr("Max"));
    m_return->setToolTip(tr("Return"));
    m_page->translateLanguage();
}

void QueryRecordWidget::detachFromMainWindow()
{
    m_separateWindow = true;
    updateTitleBar();
    m_page->setSeparateWindow(true);
}

void QueryRecordWidget::attachToMainWindow()
{
    m_separateWindow = false;
    updateTitleBar();
    m_page->setSeparateWindow(false);
}

void QueryRecordWidget::updateTitleBar()
{
    // indexOf() gives -1 for a widget outside the layout. This tells whether the bar is already in
    // place, so the calls from each resize neither add it twice nor remove it when it is not
    // there.
    const bool holdsBar = m_alarmBar && m_outer->indexOf(m_alarmBar) >= 0;
    if (!m_separateWindow) {
        m_outer->setContentsMargins(0, 0, 0, 0);
        if (holdsBar) {
            m_outer->removeWidget(m_alarmBar);
            m_alarmBar->hide();
        }
        for (QWidget *w : std::initializer_list<QWidget *>{m_return, m_max, m_close, m_icon, m_title})
            w->hide();
        return;
    }
    // The margin of 40 keeps the page below the band that paintEvent() fills, rows 0 to 39; the
    // two heights must change together.
    m_outer->setContentsMargins(0, 40, 0, 0);
    if (m_alarmBar && !holdsBar) {
        m_outer->addWidget(m_alarmBar);
        m_alarmBar->show();
    }
    // Buttons are set from the right edge leftwards, close first. With a width of 800 and buttons
    // 40 wide they land at 760, 720 and 680. They lie outside the layout, so nothing else moves
    // them when the width changes, and raise() keeps them above the content.
    int x = width();
    for (PushButton *b : {m_close, m_max, m_return}) {
        x -= b->width();
        b->move(x, 0);
        b->raise();
    }
    for (QWidget *w : std::initializer_list<QWidget *>{m_return, m_max, m_close, m_icon, m_title})
        w->show();
}

void QueryRecordWidget::showMaxPicture()
{
    m_max->setPicName(Theme::instance()->isDefaultSkin() ? QStringLiteral(":/sysButton/max")
                                                         : QStringLiteral(":/skin_sysButton/max"));
    m_max->setToolTip(tr("Max"));
}

void QueryRecordWidget::closeClicked()
{
    // The flag, picture and tooltip go back to the unmaximised state before the signal, so a
    // receiver that asks isMaximised() already gets false.
    m_maximised = false;
    m_max->setPicName(QStringLiteral(":/sysButton/max"));
    m_max->setToolTip(tr("Max"));
    emit closeWindow();
}

void QueryRecordWidget::returnToParentSlot()
{
    m_maximised = false;
    m_max->setPicName(QStringLiteral(":/sysButton/max"));
    m_max->setToolTip(tr("Max"));
    emit returnToWidget();
}

void QueryRecordWidget::minAndMaxClicked()
{
    // m_maximised, not the window state, decides the direction. It is set before the show call, so
    // code run by the resulting resize sees the new state.
    if (m_maximised) {
        m_maximised = false;
        showMaxPicture();
        showNormal();
        return;
    }
    m_maximised = true;
    m_max->setPicName(Theme::instance()->isDefaultSkin() ? QStringLiteral(":/sysButton/restore")
                                                         : QStringLiteral(":/skin_sysButton/restore"));
    m_max->setToolTip(tr("Restore"));
    showFullScreen();
}

void QueryRecordWidget::onSlotChangedSkin(bool defaultSkin)
{
    m_return->setPicName(defaultSkin ? QStringLiteral(":/sysButton/returntowidget")
                                     : QStringLiteral(":/skin_sysButton/dragreturn"));
    m_max->setPicName(defaultSkin ? QStringLiteral(":/sysButton/max") : QStringLiteral(":/skin_sysButton/max"));
    // Places the buttons again by their current widths; update() then repaints the band in the new
    // skin.
    updateTitleBar();
    update();
}

void QueryRecordWidget::resetRealControlBar()
{
    m_page->resetPlayProgress();
}

void QueryRecordWidget::stopAndResetPlayback(bool stop)
{
    m_page->resetPage(stop);
}

void QueryRecordWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!m_separateWindow)
        return;
    Theme *t = Theme::instance();
    if (t->isDefaultSkin()) {
        p.setPen(t->themeColor());
        p.setBrush(t->themeColor());
        // The outline pen adds one pixel to the right and bottom, so a rectangle of width() - 1 by
        // 39 covers the full width and 40 rows.
        p.drawRect(0, 0, width() - 1, 39);
    } else {
        WidgetStyles::paintVeiledSkin(p, t->skinPixmap(false), rect(), QRect(0, 0, width(), 40));
    }
}

void QueryRecordWidget::resizeEvent(QResizeEvent *event)
{
    DropShadowWidget::resizeEvent(event);
    // The title buttons depend on the width and are placed by hand, so they have to follow each
    // resize.
    updateTitleBar();
}

// Dragging is left to the base class and works only while detached and not maximised. Otherwise
// the event is ignored, which lets Qt offer it to the parent widget.
void QueryRecordWidget::mouseMoveEvent(QMouseEvent *event)
{
    // The attached page cannot be dragged.
    if (m_separateWindow && !m_maximised)
        DropShadowWidget::mouseMoveEvent(event);
    else
        event->ignore();
}

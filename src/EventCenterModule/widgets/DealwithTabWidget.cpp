/*
 * Holds one alarm and shares it among a handling form and two video tabs. setEvent copies the
 * alarm and fills the form at once; the video tabs get it only when the user switches to them,
 * after the other video has been stopped. Leaving the pop-up stops both videos, goes back to the
 * form and hides the window, so the same object can be opened again for the next alarm.
 */
#include "DealwithTabWidget.h"

#include "EventDealwithWidget.h"
#include "EventRealvideoWidget.h"
#include "EventRecordvideoWidget.h"
#include "ShadowFramePainter.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const QString kFullScreen = QStringLiteral(":/singleScreen/fullscreen");
const QString kNormalize = QStringLiteral(":/singleScreen/normalize");

const char *const kTabStyle =
    "QTabWidget::tab-bar{ alignment:left; }"
    "QTabWidget::pane{ border-top:1px solid #dce4eb; }"
    "QTabBar::tab{ background:#f2f6fc; color:#4f5a5e; min-width:96px; min-height:30px; }"
    "QTabBar::tab:selected{ background:#ffffff; color:#32B334; border-top:2px solid #32B334; }"
    "QTabBar::tab:!selected{ background:#ecf5fb; border-bottom:1px solid #dce4eb; }";
const char *const kExitStyle =
    "QPushButton{ background:transparent; border:none; image:url(:/sysButton/exit); }"
    "QPushButton::hover{ image:url(:/sysButton/exit-pressed); }"
    "QPushButton::pressed{ image:url(:/sysButton/exit-pressed); }";
}  // namespace

DealwithTabWidget::DealwithTabWidget(QWidget *parent, AlarmVideoPort *port) : QWidget(parent)
{
    // The dialog flag makes this a window of its own even when it has a parent.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_TranslucentBackground, false);
    setMinimumSize(640, 480);

    auto *main = new QVBoxLayout(this);
    main->setSpacing(1);
    // The margin of 3 keeps the children off the shadow frame, which paintEvent leaves free by the
    // same 3 pixels.
    main->setContentsMargins(3, 3, 3, 3);
    auto *top = new QHBoxLayout;
    top->setSpacing(0);
    top->setContentsMargins(8, 8, 8, 8);
    m_fullScreen = new QPushButton(this);
    m_fullScreen->setFixedSize(20, 20);
    m_exit = new QPushButton(this);
    m_exit->setFixedSize(20, 20);
    m_exit->setStyleSheet(QLatin1String(kExitStyle));
    showFullScreenPicture(kFullScreen);
    top->addStretch();
    top->addWidget(m_fullScreen);
    top->addWidget(m_exit);

    m_tabs = new QTabWidget(this);
    m_tabs->setContentsMargins(0, 0, 0, 0);
    m_tabs->setStyleSheet(QLatin1String(kTabStyle));
    m_dealwith = new EventDealwithWidget(m_tabs);
    m_realvideo = new EventRealvideoWidget(m_tabs, port);
    m_recordvideo = new EventRecordvideoWidget(m_tabs, port);
    // The order of the tabs must match the Tab enum, which is used as index for the texts and in
    // the tab switch. The texts come from translateLanguage.
    m_tabs->addTab(m_dealwith, QString());
    m_tabs->addTab(m_realvideo, QString());
    m_tabs->addTab(m_recordvideo, QString());
    main->addLayout(top);
    main->addWidget(m_tabs, 1);

    // Connected after the tabs are in, because adding the first one already changes the current
    // index and would run the slot during construction.
    connect(m_tabs, &QTabWidget::currentChanged, this, &DealwithTabWidget::onSlotChangedTabIndex);
    connect(m_exit, &QPushButton::clicked, this, &DealwithTabWidget::onExitDealwith);
    connect(m_dealwith, &EventDealwithWidget::closeMe, this, &DealwithTabWidget::onExitDealwith);
    connect(m_fullScreen, &QPushButton::clicked, this, &DealwithTabWidget::onSlotMaxMinScreenFunc);
    translateLanguage();
    hide();
}

void DealwithTabWidget::translateLanguage()
{
    m_tabs->setTabText(HandleTab, tr("Handle"));
    m_tabs->setTabText(MonitorTab, tr("Monitor"));
    m_tabs->setTabText(RecordTab, tr("Record"));
    m_dealwith->translateLanguage();
}

void DealwithTabWidget::showFullScreenPicture(const QString &picture)
{
    // Kept beside the style sheet so that the picture can be asked for without parsing the style.
    m_fullScreenPicture = picture;
    m_fullScreen->setStyleSheet(
        QStringLiteral("QPushButton{ background:transparent; border:none; image:url(%1); }").arg(picture));
}

void DealwithTabWidget::setEvent(EventDBInfo *event)
{
    // A null event leaves the former alarm in place.
    if (!event)
        return;
    m_event = *event;
    // The form gets the address of the member, not of the caller's event, which may be gone after
    // this call.
    m_dealwith->setEvent(&m_event);
}

void DealwithTabWidget::onSlotChangedTabIndex(int index)
{
    switch (index) {
    case HandleTab:
        // The form was filled when the alarm was opened; coming back to it
        // keeps what the operator has typed meanwhile.
        m_realvideo->onClickedStop();
        m_recordvideo->onClickedStop();
        break;
    case MonitorTab:
        m_recordvideo->onClickedStop();
        m_realvideo->setEvent(&m_event);
        // The live view starts as soon as its tab is opened; the record tab is only given its
        // alarm.
        m_realvideo->onClickedPlay();
        break;
    case RecordTab:
        // The live video lets go before the recording is set up.
        m_realvideo->onClickedStop();
        m_recordvideo->setEvent(&m_event);
        break;
    default: break;
    }
}

void DealwithTabWidget::onExitDealwith()
{
    // Both are stopped here by hand, since setCurrentIndex signals nothing when the form's tab is
    // already the current one.
    m_realvideo->onClickedStop();
    m_recordvideo->onClickedStop();
    m_tabs->setCurrentIndex(HandleTab);
    // Leaves full screen before hiding, so that the next opening starts at normal size with the
    // matching picture.
    showNormal();
    hide();
    showFullScreenPicture(kFullScreen);
}

void DealwithTabWidget::onSlotMaxMinScreenFunc()
{
    // The window itself is asked, so no separate flag can fall out of step with it.
    if (isFullScreen()) {
        showNormal();
        showFullScreenPicture(kFullScreen);
    } else {
        showFullScreen();
        showFullScreenPicture(kNormalize);
    }
}

void DealwithTabWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPixmap shadow(QStringLiteral(":/background/shadow"));
    if (shadow.isNull())
        return;
    ShadowFramePainter::drawShadow(p, shadow, width(), height(), ShadowFramePainter::ThinTopBorders);
    // At a width of 640, w is 639 and the header band runs from x 3 to 636, the same right edge as
    // the white area. The line at y 36 lies just below the band, which ends at 35.
    const int w = width() - 1;
    p.fillRect(rect().adjusted(3, 3, -3, -3), Qt::white);
    p.fillRect(QRect(QPoint(3, 3), QPoint(w - 3, 35)), QColor(QStringLiteral("#ebf6fb")));
    p.setPen(QColor(QStringLiteral("#dae5ea")));
    p.drawLine(3, 36, w - 3, 36);
}

/*
 * Hosts three video pages in one modal window and makes sure a new video doesn't start right on
 * top of the last. Play requests become a stored function that start either runs at once or leaves
 * to a single-shot timer, depending on m_playedBefore. That flag is set by a start and cleared
 * when the local player reports its close or the window is closed. The live and alarm pages are
 * built in the constructor from factories shared by all instances.
 */
#include "VideoDisplayWidget.h"

#include "EmptySpotDrag.h"
#include "PlayFileVideoWidget.h"
#include "ShadowFramePainter.h"
#include "WidgetStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

VideoDisplayWidget::PaneFactory &liveFactory()
{
    static VideoDisplayWidget::PaneFactory f;
    return f;
}

VideoDisplayWidget::PaneFactory &alarmRecordFactory()
{
    static VideoDisplayWidget::PaneFactory f;
    return f;
}

// Builds a page from the factory, or a label with the given text when there is no factory or it
// returns no widget. Without a factory playChannel and stop remain empty, so callers test them
// before use.
VideoDisplayWidget::Pane makePane(const VideoDisplayWidget::PaneFactory &factory, QWidget *parent,
                                  const QString &missing)
{
    VideoDisplayWidget::Pane pane;
    // Calling an empty std::function would throw.
    if (factory)
        pane = factory(parent);
    if (!pane.widget) {
        auto *label = new QLabel(missing, parent);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        pane.widget = label;
    }
    return pane;
}

} // namespace

// Affects windows constructed afterwards; one that exists keeps the panes it was built with.
void VideoDisplayWidget::setPaneFactories(PaneFactory live, PaneFactory alarmRecord)
{
    liveFactory() = std::move(live);
    alarmRecordFactory() = std::move(alarmRecord);
}

VideoDisplayWidget::VideoDisplayWidget(QWidget *parent, LocalFilePort *port) : DropShadowWidget(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setResizeBorder(0);
    setAttribute(Qt::WA_TranslucentBackground, false);
    setWindowModality(Qt::ApplicationModal);
    resize(640, 480);
    EmptySpotDrag::install(this);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(5);
    outer->setContentsMargins(2, 5, 2, 2);
    auto *top = new QHBoxLayout;
    top->setSpacing(0);
    top->setContentsMargins(10, 0, 10, 0);
    m_close = new QPushButton(this);
    m_close->setFixedSize(20, 20);
    m_close->setStyleSheet(WidgetStyles::exitButton());
    top->addStretch();
    top->addWidget(m_close);
    m_pages = new QStackedWidget(this);
    m_live = makePane(liveFactory(), m_pages, tr("Live video of an alarm's channel is shown here once alarm handling is installed."));
    m_alarmRecord = makePane(alarmRecordFactory(), m_pages,
                             tr("An alarm's recording is shown here once alarm handling is installed."));
    m_localFile = new PlayFileVideoWidget(m_pages, port);
    // The order of these three calls must follow the Page enum, whose values are used directly as
    // stack indexes.
    m_pages->addWidget(m_live.widget);
    m_pages->addWidget(m_alarmRecord.widget);
    m_pages->addWidget(m_localFile);
    m_pages->setCurrentIndex(LivePage);
    outer->addLayout(top);
    outer->addWidget(m_pages, 1);
    m_delay = new QTimer(this);
    m_delay->setSingleShot(true);
    m_delay->setInterval(RestartDelayMs);
    connect(m_delay, &QTimer::timeout, this, &VideoDisplayWidget::runPendingStart);
    connect(m_close, &QPushButton::clicked, this, &VideoDisplayWidget::onSlotExitDialog);
    connect(m_localFile, &PlayFileVideoWidget::signalUpdateList, this, &VideoDisplayWidget::signalUpdateList);
    connect(m_localFile, &PlayFileVideoWidget::signalClosePlayingOk, this,
            &VideoDisplayWidget::onSlotUpdatePlayingStatus);
    translateLanguage();
}

void VideoDisplayWidget::translateLanguage()
{
    m_close->setToolTip(tr("close"));
}

QWidget *VideoDisplayWidget::page(int index) const
{
    return m_pages->widget(index);
}

void VideoDisplayWidget::setDisplayType(int type)
{
    m_pages->setCurrentIndex(type == AlarmRecordPage || type == LocalFilePage ? type : LivePage);
}

int VideoDisplayWidget::displayType() const
{
    return m_pages->currentIndex();
}

// Holds at most one request. A later one replaces it and restarts the timer: after a first video,
// requests at 40 ms and 90 ms lead to one start, of the second, at about 190 ms.
void VideoDisplayWidget::start(std::function<void()> play)
{
    // A video ran before: the back end gets 100 ms to let go of it.
    m_pending = std::move(play);
    if (m_playedBefore)
        m_delay->start();
    else
        runPendingStart();
    // Set after the branch, so the very first start runs without the delay.
    m_playedBefore = true;
}

bool VideoDisplayWidget::hasPendingStart() const
{
    return bool(m_pending);
}

// Runs the stored request now, from the timer or from a direct caller, and does nothing if there
// is none.
void VideoDisplayWidget::runPendingStart()
{
    // Without this a direct call would leave the timer running.
    m_delay->stop();
    // The request is moved out and the member cleared before the call, so play may queue a new
    // request without having it wiped on return. A moved-from std::function isn't guaranteed to be
    // empty, hence the explicit null.
    auto play = std::move(m_pending);
    m_pending = nullptr;
    if (play)
        play();
}

void VideoDisplayWidget::playChannel(int deviceId, int channel)
{
    start([this, deviceId, channel] {
        if (m_live.playChannel)
            m_live.playChannel(deviceId, channel);
    });
}

void VideoDisplayWidget::playLocalFile(const QString &path)
{
    // The path is captured by value because the function may run after this call has returned.
    start([this, path] {
        m_localFile->setFile(path);
        m_localFile->onClickedPlay();
    });
}

// Stops the page on show, then hides the window; the object is kept and can be shown again.
void VideoDisplayWidget::onSlotExitDialog()
{
    // Dropped first, or a delayed start could begin playing in the hidden window.
    m_delay->stop();
    m_pending = nullptr;
    switch (m_pages->currentIndex()) {
    case LocalFilePage: m_localFile->onClickedStop(); break;
    case AlarmRecordPage:
        if (m_alarmRecord.stop)
            m_alarmRecord.stop();
        break;
    default:
        if (m_live.stop)
            m_live.stop();
        break;
    }
    // The video has been told to stop, so the next start runs without the delay.
    onSlotUpdatePlayingStatus();
    m_pages->currentWidget()->update();
    hide();
}

void VideoDisplayWidget::onSlotUpdatePlayingStatus()
{
    m_playedBefore = false;
}

void VideoDisplayWidget::paintEvent(QPaintEvent *event)
{
    // Calls QWidget directly, so the painting of DropShadowWidget is bypassed.
    QWidget::paintEvent(event);
    QPainter painter(this);
    const int w = width(), h = height();
    painter.fillRect(rect().adjusted(5, 5, -5, -5), Qt::white);
    const QPixmap shadow(QStringLiteral(":/background/shadow"));
    // Without the shadow image the header band and its rule are left out too.
    if (shadow.isNull())
        return;
    ShadowFramePainter::drawShadow(painter, shadow, w, h, ShadowFramePainter::ThinTopBorders);
    // Both corner points belong to the rectangle, so the band ends at row 34 and the rule follows
    // at 35.
    painter.fillRect(QRect(QPoint(2, 2), QPoint(w - 3, 34)), QColor(QStringLiteral("#ebf6fb")));
    painter.fillRect(QRect(5, 35, w - 5, 1), QColor(QStringLiteral("#dae5ea")));
}

/*
 * Shows a still picture or a video surface in one label, with the control buttons laid over it.
 * Button presses change the local playing and saving flags and go out as signals; the owner does
 * the work and reports back through showIdle(), the recording mark and the capture flash. The
 * playing flag decides who has the label: while it is set, a decoded picture is not drawn. The
 * surface handle is registered on construction and released on destruction.
 */
#include "EventPlayWidget.h"

#include "IrRegularButton.h"
#include "ShownPicture.h"
#include "VideoSurfaceRegistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

EventPlayWidget::EventPlayWidget(QWidget *parent) : QWidget(parent)
{
    // Leaves a one-pixel margin round the 244 by 172 label placed at (1, 1). The label is
    // positioned by hand and stays out of the layout, so the buttons can overlap it.
    setFixedSize(246, 174);
    m_video = new QLabel(this);
    m_video->setStyleSheet(QStringLiteral("QLabel{ background-color:#000; color:#ffffff;}"));
    m_video->setMinimumSize(244, 172);
    m_video->setGeometry(1, 1, 244, 172);
    // The alarm's picture is decoded on a worker; playback started meanwhile keeps the pane.
    m_shownPicture = new ShownPicture(this);
    connect(m_shownPicture, &ShownPicture::changed, this, [this] {
        if (!m_playing)
            m_video->setPixmap(m_shownPicture->shownOr(QPixmap()));
    });
    // Registered once the label exists; the destructor gives the handle back, so the registry does
    // not keep a surface whose label is gone.
    m_handle = VideoSurfaceRegistry::instance().registerSurface(m_video);

    // Ordinary children over the video: no native windows.
    m_play = pictureButton(QStringLiteral(":/event/play"));
    m_close = pictureButton(QStringLiteral(":/singleScreen/close"));
    m_close->hide();
    m_rec = new QLabel(this);
    m_rec->setFixedSize(20, 20);
    m_rec->setStyleSheet(QStringLiteral("QLabel{ background:transparent; }"));
    m_rec->setPixmap(QPixmap(QStringLiteral(":/common/rec")));
    m_rec->move(2, 2);
    m_rec->hide();
    m_capture = pictureButton(QStringLiteral(":/common/capture"));
    m_save = pictureButton(QStringLiteral(":/common/save"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    bottom->setContentsMargins(6, 6, 6, 6);
    bottom->addStretch();
    bottom->addWidget(m_capture);
    bottom->addWidget(m_save);
    column->addLayout(bottom);
    m_flash = new IrRegularButton(this);
    const QString flash = QStringLiteral(":/singleScreen/captureflash");
    m_flash->setPictures(flash, flash, flash);
    m_flash->setFixedSize(55, 47);
    m_flash->hide();
    m_guardTimer = new QTimer(this);
    // The timer repeats by default; timeoutSlot() stops it after the first tick.
    m_guardTimer->setInterval(GuardMs);

    for (QPushButton *b : {m_play, m_close, m_capture, m_save})
        connect(b, &QPushButton::clicked, this, &EventPlayWidget::onSlotClickedButton);
    connect(m_guardTimer, &QTimer::timeout, this, &EventPlayWidget::timeoutSlot);
    translateLanguage();
}

EventPlayWidget::~EventPlayWidget()
{
    VideoSurfaceRegistry::instance().unregisterSurface(m_handle);
}

QPushButton *EventPlayWidget::pictureButton(const QString &picture)
{
    auto *b = new QPushButton(this);
    const QPixmap pixmap(picture);
    // A picture that fails to load still gives a 20 by 20 button, not one of zero size.
    b->setFixedSize(pixmap.isNull() ? QSize(20, 20) : pixmap.size());
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{ border:none; background:transparent; image:url(%1); }").arg(picture));
    return b;
}

void EventPlayWidget::translateLanguage()
{
    m_capture->setToolTip(tr("Capture"));
    m_save->setToolTip(tr("Download"));
}

void EventPlayWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // These three are outside the layout and must be placed again on a resize. The flash, 55 by 47
    // in a pane of 246 by 174, lands at (95, 63).
    m_play->move((width() - m_play->width()) / 2, (height() - m_play->height()) / 2);
    m_close->move(width() - m_close->width() - 3, 2);
    m_flash->move((width() - m_flash->width()) / 2, (height() - m_flash->height()) / 2);
}

void EventPlayWidget::onSlotClickedButton()
{
    QObject *from = sender();
    if (from == m_capture) {
        emit signalEventCapture();
    } else if (from == m_save) {
        // One button both starts and stops the download, so m_saving must match the real state;
        // showRecIndicator() and hideRecIndicator() set it from outside.
        m_saving = !m_saving;
        m_rec->setVisible(m_saving);
        if (m_saving)
            emit signalEventSave();
        else
            emit signalEventStopSave();
    } else if (from == m_play) {
        if (m_starting)
            return;  // one start a second at most
        m_starting = true;
        // Set before the signal goes out, so a picture finishing its decoding cannot cover the
        // video, and an owner that fails at once can call showIdle() without its reset being
        // overwritten here.
        m_playing = true;
        m_play->hide();
        m_guardTimer->start();
        emit signalStartPlayback();
    } else if (from == m_close) {
        // Clears the flag but does not reload the picture; that happens in showIdle() or
        // setPicture().
        m_playing = false;
        m_close->hide();
        emit signalStopPlayback();
    }
}

void EventPlayWidget::timeoutSlot()
{
    m_starting = false;
    m_guardTimer->stop();
}

void EventPlayWidget::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    if (!m_controlsEnabled)
        return;
    if (!m_playing)
        m_play->show();
    m_close->show();
}

void EventPlayWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (!m_controlsEnabled)
        return;
    // While idle, the play button stays visible after the pointer leaves; during playback it goes
    // away.
    if (m_playing)
        m_play->hide();
    m_close->hide();
}

void EventPlayWidget::showIdle(bool hideIndicator)
{
    // Must be cleared before setPicture(), because the picture's changed handler draws nothing
    // while playback is marked as running.
    m_playing = false;
    m_saving = false;
    setPicture(m_picturePath);
    if (hideIndicator)
        m_rec->hide();
    if (m_controlsEnabled) {
        m_play->show();
        m_close->show();
    }
}

void EventPlayWidget::setPicture(const QString &path)
{
    // Kept so that showIdle() can load the same picture again after playback.
    m_picturePath = path;
    // Fills the whole label, stretching a picture whose proportions differ.
    m_shownPicture->showFile(path, m_video->size(), Qt::IgnoreAspectRatio);
}

void EventPlayWidget::setControlsEnabled(bool on)
{
    m_controlsEnabled = on;
    m_capture->setVisible(on);
    m_save->setVisible(on);
    if (on) {
        m_play->show();
        m_close->show();
    } else {
        m_play->hide();
        m_close->hide();
    }
}

void EventPlayWidget::showCaptureFlash(bool show)
{
    m_flash->setVisible(show);
}

void EventPlayWidget::showRecIndicator()
{
    m_saving = true;
    m_rec->show();
}

void EventPlayWidget::hideRecIndicator()
{
    m_saving = false;
    m_rec->hide();
}

// Switching off takes effect at once, switching on after RedrawDelayMs. While nothing plays, just
// the wish is recorded and the label is left as it is.
void EventPlayWidget::onSlotDrawUpdateEnable(bool isOn)
{
    m_updatesOn = isOn;
    if (!m_playing)
        return;
    if (!isOn)
        m_video->setUpdatesEnabled(false);
    else
        QTimer::singleShot(RedrawDelayMs, this, &EventPlayWidget::onSlotTimerOut);
}

void EventPlayWidget::onSlotTimerOut()
{
    // Reads the latest wish, not the one that started the delay: on at 0 ms and off at 20 ms
    // leaves updates off when this runs at 50 ms.
    m_video->setUpdatesEnabled(m_updatesOn);
}

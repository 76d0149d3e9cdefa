/*
 * Plays a recorded file on a surface widget and joins three parties: the bar gives the commands,
 * the port carries them out, and the surface shows the video or a frozen picture. The port's state
 * for m_handle is read afresh in the handlers and decides what a click means. Pause and step are
 * delayed through a single pending step, which stop discards. While m_frozen holds a picture, the
 * event filter paints it in place of the surface's own content.
 */
#include "PlayFileVideoWidget.h"

#include "CCommonLocalFilePort.h"
#include "DownloadProgressDialog.h"
#include "LocalFileSaver.h"
#include "LocalMediaFile.h"
#include "PlayCtrlBar.h"
#include "RecordNoticeView.h"
#include "VideoSurfaceRegistry.h"
#include "ZMessageBox.h"

#include <QEvent>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

enum { SliderDelayMs = 50, NormalSpeed = 25 };
const QColor kGrey(QStringLiteral("#606060"));

} // namespace

PlayFileVideoWidget::PlayFileVideoWidget(QWidget *parent, LocalFilePort *port)
    : QWidget(parent), m_port(port ? port : new CCommonLocalFilePort)
{
    setAttribute(Qt::WA_TranslucentBackground, false);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_surface = new QWidget(this);
    m_surface->setStyleSheet(QStringLiteral("QWidget{ background-color:#575757; }"));
    m_surface->setAutoFillBackground(true);
    m_surface->installEventFilter(this);
    m_handle = VideoSurfaceRegistry::instance().registerSurface(m_surface);
    // Made a child of this widget, not of the surface, so the bar's floating volume slider has
    // this widget as parent and can lie over the video.
    m_bar = new PlayCtrlBar(this);
    m_bar->setBarType(PlayCtrlBar::LocalFileBar);
    layout->addWidget(m_surface, 1);
    layout->addWidget(m_bar);
    m_saveDialog = new DownloadProgressDialog(this);
    m_saveDialog->hide();
    m_delay = new QTimer(this);
    m_delay->setSingleShot(true);
    m_delay->setInterval(SliderDelayMs);
    connect(m_delay, &QTimer::timeout, this, &PlayFileVideoWidget::runPendingStep);

    connect(m_bar, &PlayCtrlBar::onSignalStart, this, &PlayFileVideoWidget::onClickedPlay);
    connect(m_bar, &PlayCtrlBar::onSignalPause, this, &PlayFileVideoWidget::onClickedPause);
    connect(m_bar, &PlayCtrlBar::onSignalStop, this, &PlayFileVideoWidget::onClickedStop);
    connect(m_bar, &PlayCtrlBar::onSignalPrev, this, &PlayFileVideoWidget::onClickedPrev);
    connect(m_bar, &PlayCtrlBar::onSignalBack, this, &PlayFileVideoWidget::onClickedBack);
    connect(m_bar, &PlayCtrlBar::onSignalSpeedAdd, this, &PlayFileVideoWidget::onClickedSpeedAdd);
    connect(m_bar, &PlayCtrlBar::onSignalSpeedSub, this, &PlayFileVideoWidget::onClickedSpeedSub);
    connect(m_bar, &PlayCtrlBar::onSignalSaveAs, this, &PlayFileVideoWidget::onClickedSaveAs);
    connect(m_bar, &PlayCtrlBar::onSignalZoom, this, &PlayFileVideoWidget::onClickedZoom);
    connect(m_bar, &PlayCtrlBar::volumeChanged, this, &PlayFileVideoWidget::onSliderValueChanged);
    connect(m_saveDialog, &DownloadProgressDialog::signalRefreshKeepFileList, this,
            &PlayFileVideoWidget::signalUpdateList);
    connect(m_port.get(), &LocalFilePort::recordAnswered, this, &PlayFileVideoWidget::onRecordAnswer);
}

// Runs before QWidget deletes its children, so the surface still exists when its handle is
// withdrawn.
PlayFileVideoWidget::~PlayFileVideoWidget()
{
    VideoSurfaceRegistry::instance().unregisterSurface(m_handle);
}

// An empty path clears the path alone. A new path does not touch a running playback: onClickedPlay
// opens a file only when none is open, so stop first to switch files.
void PlayFileVideoWidget::setFile(const QString &path)
{
    m_path = path;
    if (path.isEmpty())
        return;
    m_kind = LocalMediaFile::trailerValueOf(path, m_kind);
    int deviceId = 0, channel = 0;
    // The name without its last suffix carries device and channel; a name that does not parse
    // resets both to 0 instead of keeping those of the previous file.
    if (LocalMediaFile::fileChannel(QFileInfo(path).completeBaseName(), &deviceId, &channel)) {
        m_deviceId = deviceId;
        m_channel = channel;
    } else {
        m_deviceId = 0;
        m_channel = 0;
    }
}

bool PlayFileVideoWidget::fileReadable() const
{
    const QFileInfo info(m_path);
    return !m_path.isEmpty() && info.isFile() && info.isReadable();
}

void PlayFileVideoWidget::freezeGrey()
{
    // At least one pixel each way, because a null pixmap would mean "not frozen" to the event
    // filter.
    m_frozen = QPixmap(qMax(1, m_surface->width()), qMax(1, m_surface->height()));
    m_frozen.fill(kGrey);
}

void PlayFileVideoWidget::freezeSurface()
{
    // The surface's own picture, not a grab of the screen.
    m_frozen = QPixmap();
    m_frozen = m_surface->grab();
}

// Holds one step at a time: a newer one replaces the older and restarts the 50 ms. The wait lets
// the event loop repaint after the slider is hidden.
void PlayFileVideoWidget::later(std::function<void()> step)
{
    m_pending = std::move(step);
    m_delay->start();
}

bool PlayFileVideoWidget::hasPendingStep() const
{
    return bool(m_pending);
}

void PlayFileVideoWidget::runPendingStep()
{
    m_delay->stop();
    // Taken out before it runs, so a step that calls later() again does not have its successor
    // erased.
    auto step = std::move(m_pending);
    m_pending = nullptr;
    if (step)
        step();
}

void PlayFileVideoWidget::showSpeed()
{
    m_bar->onSlotSpeedValue(m_port->state(m_handle).speed);
}

void PlayFileVideoWidget::onClickedPlay()
{
    if (!fileReadable()) {
        m_bar->setPlayState(false);
        ZMessageBox::showMessage(tr("File is not exists!"), ZMessageBox::Ok);
        return;
    }
    const LocalFilePort::State s = m_port->state(m_handle);
    // The port's pause call works as a toggle here: on a paused playback it resumes. A stepping
    // one returns through normal, and open is called only when the state is none of these.
    if (s.isPaused()) {
        m_port->pause(m_handle);
    } else if (s.isStepping()) {
        m_port->normal(m_handle);
    } else if (!s.isOpen() && m_port->open(m_kind, m_path, m_handle) < 0) {
        m_bar->setPlayState(false);
        ZMessageBox::showMessage(tr("The file cannot be played."), ZMessageBox::Ok);
        return;
    }
    runPendingStep();
    m_bar->setPlayState(true);
    // Dropping the frozen picture lets the surface show the video again.
    m_frozen = QPixmap();
    m_surface->update();
    showSpeed();
}

void PlayFileVideoWidget::onClickedPause()
{
    const LocalFilePort::State s = m_port->state(m_handle);
    if (!s.isOpen() && !s.isPaused())
        return;
    m_bar->onSlotHideVolumeSlider();
    later([this] {
        m_port->pause(m_handle);
        freezeSurface();
    });
}

void PlayFileVideoWidget::step(bool backward)
{
    const LocalFilePort::State s = m_port->state(m_handle);
    if (s.isOpen() || s.isPaused() || s.isStepping()) {
        m_bar->onSlotHideVolumeSlider();
        later([this, backward] {
            m_port->step(m_handle, backward);
            freezeSurface();
        });
    }
    // 0 is not in the bar's speed table, so the label reads "0", even when there was nothing to
    // step.
    m_bar->onSlotSpeedValue(0);
}

// The bar's step button ends up here and moves forward, as false means not backward.
void PlayFileVideoWidget::onClickedPrev()
{
    step(false);
}

void PlayFileVideoWidget::onClickedBack()
{
    step(true);
}

void PlayFileVideoWidget::onClickedSpeedAdd()
{
    if (!m_port->state(m_handle).isOpen())
        return;
    m_port->faster(m_handle);
    // Read back from the port instead of computed, so the label shows the speed actually in force.
    showSpeed();
}

void PlayFileVideoWidget::onClickedSpeedSub()
{
    if (!m_port->state(m_handle).isOpen())
        return;
    m_port->slower(m_handle);
    showSpeed();
}

void PlayFileVideoWidget::onClickedStop()
{
    // A delayed pause or step must not reach the port after the stop.
    m_delay->stop();
    m_pending = nullptr;
    // Taken before the stop, so the sound check further down still sees how things stood while the
    // file played.
    const LocalFilePort::State s = m_port->state(m_handle);
    if (s.isOpen() || s.isPaused() || s.isStepping()) {
        m_port->stop(m_handle);
        m_bar->setPlayState(false);
        freezeGrey();
    }
    if (s.hasSound()) {
        m_port->closeSound();
        m_bar->setSoundMuteFlag(true);
    }
    // 25 is normal speed and shows as "0".
    m_bar->onSlotSpeedValue(NormalSpeed);
    m_surface->update();
    // Sent even when nothing was playing, so a listener can count on an answer to every stop
    // click.
    emit signalClosePlayingOk();
}

void PlayFileVideoWidget::onSliderValueChanged(int value)
{
    const LocalFilePort::State s = m_port->state(m_handle);
    if (!s.isOpen()) {
        // Resetting the bar moves the slider to 0, which calls this slot once more with 0. The
        // slider does not change that time, so the recursion ends.
        m_bar->setPlayState(false);
        return;
    }
    // By the playback's handle: the file's device need not be known or
    // logged in.
    if (!s.hasSound())
        m_port->openSound(m_handle);
    m_port->setVolume(m_handle, value);
}

void PlayFileVideoWidget::onClickedSaveAs()
{
    if (!fileReadable()) {
        ZMessageBox::showMessage(tr("File is not exists!"), ZMessageBox::Ok);
        return;
    }
    LocalFileSaver::saveAs(m_path, m_saveDialog, this);
}

void PlayFileVideoWidget::onClickedZoom()
{
    m_surface->showFullScreen();
}

void PlayFileVideoWidget::onRecordAnswer(const RecordNoticeView &view)
{
    if (view.code() == LogicCode::PlaybackEnded)
        onPlaybackEnded(view.playHandle());
}

void PlayFileVideoWidget::onPlaybackEnded(int handle)
{
    // The port's answers may concern another playback; handles of 0 or less are refused as well.
    if (handle != m_handle || handle <= 0)
        return;
    m_port->stop(m_handle);
    m_bar->setPlayState(false);
    m_surface->update();
}

bool PlayFileVideoWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_surface && event->type() == QEvent::Paint && !m_frozen.isNull()) {
        QPainter painter(m_surface);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Stretched to the present size, so the picture still fills the surface after a resize.
        painter.drawPixmap(m_surface->rect(), m_frozen);
        // Consumes the paint event; otherwise the surface would paint its own background over the
        // picture.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PlayFileVideoWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_bar->onSlotHideVolumeSlider();
}

void PlayFileVideoWidget::wheelEvent(QWheelEvent *event)
{
    QWidget::wheelEvent(event);
    // The bar uses just the sign of the wheel movement and ignores it while the slider is hidden.
    if (m_port->state(m_handle).isOpen())
        m_bar->onSlotChangeVolume(event->angleDelta().y());
}

/*
 * Lays out three groups of playback controls and reports clicks as signals. The owner answers by
 * calling back: setPlayState for the play or pause page, onSlotSpeedValue for the speed label,
 * setSoundMuteFlag for the sound. The volume slider is the one source of the volume: wheel steps,
 * muting and stopping all go through its value, and its valueChanged signal updates the picture
 * and tells the owner. The groups are placed by hand in resizeEvent, as the bar itself has no
 * layout.
 */
#include "PlayCtrlBar.h"

#include "PushButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QStackedWidget>

namespace {

const QString kVolume = QStringLiteral(":/playCtrlBar/volume");
const QString kMuted = QStringLiteral(":/playCtrlBar/sound-close");
const QString kGroupStyle =
    QStringLiteral("QLabel{ background:transparent;background-color:#323232;border-radius:15px; }");
enum { BarHeight = 45, CentreWidth = 120, SpeedWidth = 90, RightWidth = 70, GroupHeight = 30,
       RightMargin = 21, SpeedOffset = 139, SliderWidth = 20, SliderHeight = 80, VolumeStep = 5,
       MaxVolume = 100 };

// The layout is handed back through the last argument so that the constructor can add the buttons
// once they exist.
QWidget *group(QWidget *parent, int width, int spacing, QHBoxLayout **layout)
{
    auto *g = new QWidget(parent);
    g->setFixedSize(width, GroupHeight);
    g->setStyleSheet(kGroupStyle);
    *layout = new QHBoxLayout(g);
    (*layout)->setContentsMargins(10, 0, 10, 0);
    (*layout)->setSpacing(spacing);
    return g;
}

} // namespace

PlayCtrlBar::PlayCtrlBar(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(BarHeight);
    QHBoxLayout *centre = nullptr, *speed = nullptr, *right = nullptr;
    m_centre = group(this, CentreWidth, 20, &centre);
    m_speed = group(this, SpeedWidth, 0, &speed);
    m_right = group(this, RightWidth, 5, &right);

    m_playPause = new QStackedWidget(m_centre);
    m_playPause->setFixedSize(20, 16);
    m_playPause->setStyleSheet(QStringLiteral("QWidget{ background:transparent; }"));
    m_stopButton = makeButton(m_centre, QStringLiteral(":/playCtrlBar/stop"));
    m_playButton = makeButton(m_playPause, QStringLiteral(":/playCtrlBar/play"));
    m_pauseButton = makeButton(m_playPause, QStringLiteral(":/playCtrlBar/pause"));
    m_stepButton = makeButton(m_centre, QStringLiteral(":/playCtrlBar/prev"));
    m_backButton = makeButton(this, QStringLiteral(":/playCtrlBar/back"));
    // Belongs to none of the group layouts and stays hidden, though its click is connected like
    // the others.
    m_backButton->hide();
    m_speedDownButton = makeButton(m_speed, QStringLiteral(":/playCtrlBar/speed-sub"));
    m_speedUpButton = makeButton(m_speed, QStringLiteral(":/playCtrlBar/speed-add"));
    m_speedLabel = new QLabel(QStringLiteral("0"), m_speed);
    m_speedLabel->setAlignment(Qt::AlignCenter);
    m_speedLabel->setStyleSheet(QStringLiteral("QLabel{ color:#ffffff; }"));
    m_volumeButton = makeButton(m_right, kVolume);
    m_saveAsButton = makeButton(m_right, QStringLiteral(":/playCtrlBar/saveas"));
    // Replaces the picture given at creation, to agree with a slider that starts at 0.
    setVolumePicture(kMuted);
    for (PushButton *b : {m_speedDownButton, m_speedUpButton, m_saveAsButton})
        b->setUseMask(false);
    // The order fixes the page numbers used throughout: 0 is the play button, 1 the pause button.
    m_playPause->addWidget(m_playButton);
    m_playPause->addWidget(m_pauseButton);

    centre->addWidget(m_stopButton);
    centre->addWidget(m_playPause);
    centre->addWidget(m_stepButton);
    speed->addWidget(m_speedDownButton);
    speed->addWidget(m_speedLabel);
    speed->addWidget(m_speedUpButton);
    right->addWidget(m_volumeButton);
    right->addWidget(m_saveAsButton);

    // The slider floats over the video above the bar: a child of the bar's
    // parent, raised over its siblings while shown.
    m_volumeSlider = new QSlider(Qt::Vertical, parent ? parent : this);
    m_volumeSlider->setFixedSize(SliderWidth, SliderHeight);
    m_volumeSlider->setRange(0, MaxVolume);
    m_volumeSlider->setValue(0);
    m_volumeSlider->setStyleSheet(QStringLiteral("QSlider{ background:#606060; }"));
    m_volumeSlider->hide();

    for (PushButton *b : {m_stopButton, m_playButton, m_pauseButton, m_stepButton, m_backButton,
                          m_speedDownButton, m_speedUpButton})
        connect(b, &PushButton::clicked, this, &PlayCtrlBar::onSlotClickedButton);
    connect(m_saveAsButton, &PushButton::clicked, this, &PlayCtrlBar::onSignalSaveAs);
    connect(m_volumeButton, &PushButton::clicked, this, &PlayCtrlBar::onSlotShowVolumeSlider);
    connect(m_volumeSlider, &QSlider::valueChanged, this, &PlayCtrlBar::onSlotVolumeChanged);
    translateLanguage();
}

// The parent owns the button; the layouts in the constructor only place it.
PushButton *PlayCtrlBar::makeButton(QWidget *parent, const QString &picture)
{
    auto *b = new PushButton(parent);
    b->setPicName(picture);
    return b;
}

void PlayCtrlBar::translateLanguage()
{
    m_stopButton->setToolTip(tr("stop"));
    m_playButton->setToolTip(tr("play"));
    m_pauseButton->setToolTip(tr("pause"));
    m_stepButton->setToolTip(tr("stepnext"));
    m_speedDownButton->setToolTip(tr("speedsub"));
    m_speedUpButton->setToolTip(tr("speedadd"));
    m_volumeButton->setToolTip(tr("sound"));
    m_saveAsButton->setToolTip(tr("save"));
}

void PlayCtrlBar::setBarType(int type)
{
    m_type = type;
    m_speed->setVisible(type != AlarmRecordBar);
    m_right->setVisible(type != AlarmRecordBar);
}

// Starting changes just the page, so speed and sound survive a resume. Stopping also moves the
// slider to 0, which emits volumeChanged(0) if it stood elsewhere; an owner that calls back in
// here finds the slider at 0 already, and the exchange ends.
void PlayCtrlBar::setPlayState(bool playing)
{
    if (playing) {
        m_playPause->setCurrentIndex(1);
        return;
    }
    m_speedLabel->setText(QStringLiteral("0"));
    setVolumePicture(kMuted);
    m_volumeSlider->setValue(0);
    update();
    onSlotHideVolumeSlider();
    m_playPause->setCurrentIndex(0);
}

bool PlayCtrlBar::showsPause() const
{
    return m_playPause->currentIndex() == 1;
}

// The two tables run in parallel: 1 gives "-4", 12 gives "-1", 50 gives "1" and 125 gives "4". A
// value not listed, such as 25 or 0, gives "0".
QString PlayCtrlBar::speedText(int value)
{
    static const int values[] = {1, 3, 6, 12, 50, 75, 100, 125};
    static const int steps[] = {-4, -3, -2, -1, 1, 2, 3, 4};
    for (int i = 0; i < int(sizeof values / sizeof values[0]); ++i)
        if (values[i] == value)
            return QString::number(steps[i]);
    return QStringLiteral("0");
}

QString PlayCtrlBar::speedLabelText() const
{
    return m_speedLabel->text();
}

QString PlayCtrlBar::volumePicture() const
{
    return m_volumeButton->picName();
}

void PlayCtrlBar::setVolumePicture(const QString &picture)
{
    m_volumeButton->setPicName(picture);
}

void PlayCtrlBar::onSlotClickedButton()
{
    // The branches depend on the sender, so a direct call from outside a signal matches none and
    // does nothing.
    QObject *s = sender();
    if (s == m_playButton) {
        emit onSignalStart();
        m_playPause->setCurrentIndex(1);
    } else if (s == m_pauseButton) {
        emit onSignalPause();
        m_playPause->setCurrentIndex(0);
    } else if (s == m_stopButton) {
        emit onSignalStop();
        m_speedLabel->setText(QStringLiteral("0"));
        m_playPause->setCurrentIndex(0);
    } else if (s == m_stepButton) {
        emit onSignalPrev();
        // A step leaves the picture standing, so the play button is offered to carry on.
        m_playPause->setCurrentIndex(0);
    } else if (s == m_backButton) {
        emit onSignalBack();
        m_playPause->setCurrentIndex(0);
    } else if (s == m_speedDownButton) {
        // The label is not touched for the speed buttons: the owner knows the speed reached and
        // sends it to onSlotSpeedValue.
        emit onSignalSpeedSub();
    } else if (s == m_speedUpButton) {
        emit onSignalSpeedAdd();
    }
}

// Muting drops the slider to 0 and so also emits volumeChanged(0) unless it was there already.
// Unmuting changes the picture and leaves the slider's value alone.
void PlayCtrlBar::setSoundMuteFlag(bool isMute)
{
    setVolumePicture(isMute ? kMuted : kVolume);
    if (isMute)
        m_volumeSlider->setValue(0);
    update();
}

void PlayCtrlBar::onSlotShowVolumeSlider()
{
    // Over the bar when the bar lies at the bottom of the slider's parent.
    QWidget *host = m_volumeSlider->parentWidget();
    const int hostHeight = host && host != this ? host->height() : height();
    // In a parent 400 high, the 45-pixel bar and the 80-pixel slider give y = 275, so the slider
    // ends at 355, where the bar begins. The x value is the bar's own, which fits a bar starting
    // at the parent's left edge; the 10 is the group's left margin.
    m_volumeSlider->move(m_right->x() + 10, hostHeight - height() - m_volumeSlider->height());
    // A second click on the volume button closes the slider again.
    m_volumeSlider->setVisible(!m_volumeSlider->isVisible());
    m_volumeSlider->raise();
}

void PlayCtrlBar::onSlotVolumeChanged(int value)
{
    if (value > 0) {
        setVolumePicture(kVolume);
    } else {
        setVolumePicture(kMuted);
        // The slider is at 0 already when its own signal led here, so this does not start another
        // round.
        m_volumeSlider->setValue(0);
    }
    update();
    emit volumeChanged(value);
}

// Only the sign of delta counts, and only while the slider is showing. One call moves the volume
// by 5.
void PlayCtrlBar::onSlotChangeVolume(int delta)
{
    if (!m_volumeSlider->isVisible())
        return;
    int value = m_volumeSlider->value();
    if (delta > 0 && value < MaxVolume)
        value += VolumeStep;
    else if (delta < 0 && value > 0)
        value -= VolumeStep;
    // The slider's range does the clamping: 98 + 5 ends at 100 and 3 - 5 at 0. The change then
    // reaches the owner through valueChanged.
    m_volumeSlider->setValue(value);
}

void PlayCtrlBar::onSlotHideVolumeSlider()
{
    m_volumeSlider->hide();
    m_volumeSlider->lower();
}

void PlayCtrlBar::onSlotSpeedValue(int value)
{
    m_speedLabel->setText(speedText(value));
}

// At a width of 800 the centre group starts at 340 and ends at 460, the speed group starts at 479
// and the right group at 709, each 7 pixels from the top.
void PlayCtrlBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int y = (height() - GroupHeight) / 2;
    m_right->move(w - RightWidth - RightMargin, y);
    m_centre->move((w - CentreWidth) / 2, y);
    m_speed->move(m_centre->x() + SpeedOffset, y);
}

void PlayCtrlBar::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(QStringLiteral("#434343")));
}

/*
 * Builds a row of picture buttons and turns clicks into signals that carry the index last given to
 * setWindowIndex. The toggle handlers flip a stored flag before they emit but leave the picture as
 * it was; the setters take the state handed back and redraw the button through applyPicture. After
 * a click the flag and the picture can therefore differ until a setter or reset() runs. Sound
 * keeps separate flags for the click and for the picture, and replay clicks are rate-limited by a
 * timer.
 */
#include "SingleCtrlBar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
struct Pictures
{
    const char *tip;
    const char *normal;
    const char *hover;
    const char *on;
    const char *onHover;
};

// Rows are read by Button value, so their order must match the enum. A null "on" name means the
// button has no lit state.
const Pictures kPictures[SingleCtrlBar::ButtonCount] = {
    {QT_TRANSLATE_NOOP("SingleCtrlBar", "PTZ"), "cloud", "cloud_select", "cloud_on", "cloud_on_select"},
    {QT_TRANSLATE_NOOP("SingleCtrlBar", "Record"), "record", "record_select", "record_on", "record_on_select"},
    {QT_TRANSLATE_NOOP("SingleCtrlBar", "Capture"), "screenshort", "screenshort-select", nullptr, nullptr},
    {QT_TRANSLATE_NOOP("SingleCtrlBar", "Instant replay"), "playback", "playback_select", "playback_on",
     "playback_on_select"},
    {QT_TRANSLATE_NOOP("SingleCtrlBar", "RectZoom"), "zoom", "zoom-select", "zoom-on", "zoom-on-select"},
    {QT_TRANSLATE_NOOP("SingleCtrlBar", "Talk"), "talkback", "talkback_select", "talkback_on",
     "talkback_on_select"},
    {QT_TRANSLATE_NOOP("SingleCtrlBar", "Sound"), "volume_off1", "volume_off_hover1", "voice_on",
     "voice_on_hover"},
};

QString picture(const char *name)
{
    return QStringLiteral(":/singleCtrlBar/") + QLatin1String(name);
}
}

SingleCtrlBar::SingleCtrlBar(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *row = new QHBoxLayout;
    row->setSpacing(5);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    for (int i = 0; i < ButtonCount; ++i) {
        auto *b = new QPushButton(this);
        b->setFixedSize(22, 22);
        b->setToolTip(tr(kPictures[i].tip));
        b->setCursor(Qt::PointingHandCursor);
        m_buttons[i] = b;
        // The button must already be in m_buttons here, because applyPicture sets the style sheet
        // through that array.
        applyPicture(Button(i), false);
        row->addWidget(b);
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 10, 0);
    column->addLayout(row);

    m_debounce = new QTimer(this);
    m_debounce->setInterval(DebounceMs);
    connect(m_debounce, &QTimer::timeout, this, &SingleCtrlBar::timerSlot);

    connect(m_buttons[Ptz], &QPushButton::clicked, this, &SingleCtrlBar::slotPtz);
    connect(m_buttons[Record], &QPushButton::clicked, this, &SingleCtrlBar::record);
    connect(m_buttons[Capture], &QPushButton::clicked, this, &SingleCtrlBar::screenShortSlot);
    connect(m_buttons[Replay], &QPushButton::clicked, this, &SingleCtrlBar::playBack);
    connect(m_buttons[Zoom], &QPushButton::clicked, this, &SingleCtrlBar::videoLocalAmplify);
    connect(m_buttons[Talk], &QPushButton::clicked, this, &SingleCtrlBar::talkBack);
    connect(m_buttons[Sound], &QPushButton::clicked, this, &SingleCtrlBar::volumeCtrl);
}

// Asking for "on" falls back to the normal pair when the row has no "on" picture, so Capture looks
// the same either way and no null name reaches picture().
void SingleCtrlBar::applyPicture(Button b, bool on)
{
    const Pictures &p = kPictures[b];
    const bool useOn = on && p.on;
    const QString normal = picture(useOn ? p.on : p.normal);
    const QString hover = picture(useOn ? p.onHover : p.hover);
    QString sheet;
    if (b == Sound)
        sheet = QStringLiteral("QPushButton{ border-style:hidden;background:transparent;background-image:url(%1);"
                               "background-position:center;background-repeat:no-repeat; }"
                               "QPushButton:hover{ background-image:url(%2); }QToolTip{ color:black; }")
                    .arg(normal, hover);
    else
        sheet = QStringLiteral("QPushButton{ border-style:hidden;background:transparent;background-image:url(%1); }"
                               "QPushButton:hover,pressed{ background-image:url(%2); }QToolTip{ color:black; }")
                    .arg(normal, hover);
    m_buttons[b]->setStyleSheet(sheet);
}

// These setters overwrite the flag that the click handler flips. After setPtzOn(true), for
// example, the next click emits false.
void SingleCtrlBar::setPtzOn(bool on) { m_ptz = on; applyPicture(Ptz, on); }
void SingleCtrlBar::setRecordOn(bool on) { m_record = on; applyPicture(Record, on); }
void SingleCtrlBar::setReplayOn(bool on) { m_replay = on; applyPicture(Replay, on); }
void SingleCtrlBar::setZoomOn(bool on) { m_zoom = on; applyPicture(Zoom, on); }
void SingleCtrlBar::setTalkOn(bool on) { m_talk = on; applyPicture(Talk, on); }

void SingleCtrlBar::setSoundOn(bool on)
{
    // An unchanged state returns before the style sheet is rebuilt. The click flag m_soundToggle
    // is not touched here; setSoundToggle sets that one.
    if (on == m_soundPicture)
        return;
    m_soundPicture = on;
    applyPicture(Sound, on);
}

void SingleCtrlBar::slotPtz()
{
    m_ptz = !m_ptz;
    emit cloudTerraceSignal(m_ptz, m_index);
}

void SingleCtrlBar::record()
{
    m_record = !m_record;
    emit recordSignal(m_record, m_index);
}

void SingleCtrlBar::screenShortSlot()
{
    emit screenShort(m_index);
}

void SingleCtrlBar::playBack()
{
    // A click within about a second of a sent one flips the toggle but sends nothing.
    const bool fresh = !m_debounce->isActive();
    if (fresh) {
        m_ticks = 0;
        m_debounce->start();
    }
    m_replay = !m_replay;
    if (fresh)
        emit playbackSignal(m_replay, m_index);
}

// Ten ticks of 100 ms end the quiet period about one second after the click that was sent. Clicks
// inside the period do not reset m_ticks, so they cannot prolong it.
void SingleCtrlBar::timerSlot()
{
    if (++m_ticks >= DebounceTicks) {
        m_debounce->stop();
        m_ticks = 0;
    }
}

void SingleCtrlBar::videoLocalAmplify()
{
    m_zoom = !m_zoom;
    emit magnifySignal(m_zoom, m_index);
}

void SingleCtrlBar::talkBack()
{
    m_talk = !m_talk;
    emit talkBackSignal(m_talk, m_index);
}

void SingleCtrlBar::volumeCtrl()
{
    m_soundToggle = !m_soundToggle;
    emit volumeCtrlSignal(m_soundToggle, m_index);
}

// Passing false brings back the four live buttons but leaves Capture, Replay and Zoom as they
// were.
void SingleCtrlBar::setReplayLayout(bool replay)
{
    for (Button b : {Ptz, Record, Talk, Sound})
        m_buttons[b]->setVisible(!replay);
    if (replay)
        for (Button b : {Capture, Replay, Zoom})
            m_buttons[b]->setVisible(true);
}

// Sound stays visible in both cases, while Capture and Zoom follow the argument. Ptz, Record and
// Talk come back through setReplayLayout(false).
void SingleCtrlBar::setPlaybackLayout(bool on)
{
    for (Button b : {Ptz, Record, Replay, Talk})
        m_buttons[b]->setVisible(false);
    m_buttons[Capture]->setVisible(on);
    m_buttons[Zoom]->setVisible(on);
    m_buttons[Sound]->setVisible(true);
}

// Clears flags and pictures together, so the next click on a toggle reports true. The window
// index, the button visibility and a running replay quiet period are kept.
void SingleCtrlBar::reset()
{
    m_ptz = m_record = m_replay = m_zoom = m_talk = m_soundToggle = false;
    for (Button b : {Ptz, Record, Capture, Replay, Zoom, Talk})
        applyPicture(b, false);
    setSoundOn(false);
}

void SingleCtrlBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 0));
}

void SingleCtrlBar::leaveEvent(QEvent *event)
{
    // Once the pointer has left, the next sound click reports true unless setSoundToggle is called
    // first.
    m_soundToggle = false;
    hide();
    QWidget::leaveEvent(event);
}

// The small bar of seven picture buttons the grid lays over the bottom edge
// of the video window under the pointer. A click flips the button's toggle
// and reports it; the picture follows only when the grid sets the state.
#pragma once

#include <QWidget>

class QPushButton;
class QTimer;

class SingleCtrlBar : public QWidget
{
    Q_OBJECT
public:
    // The values index both m_buttons and the picture table, so a new button needs a row at the
    // same position, and ButtonCount must stay last.
    enum Button { Ptz, Record, Capture, Replay, Zoom, Talk, Sound, ButtonCount };
    // The product is the quiet period for replay clicks: 100 ms times 10 ticks is about one
    // second.
    enum { DebounceMs = 100, DebounceTicks = 10 };

    explicit SingleCtrlBar(QWidget *parent = nullptr);

    void setPtzOn(bool on);
    void setRecordOn(bool on);
    void setReplayOn(bool on);
    void setZoomOn(bool on);
    void setTalkOn(bool on);
    void setSoundOn(bool on);
    // Sets what the next click will flip, without changing the picture: after setSoundToggle(true)
    // a click emits false.
    void setSoundToggle(bool on) { m_soundToggle = on; }

    bool ptzOn() const { return m_ptz; }
    bool recordOn() const { return m_record; }
    bool replayOn() const { return m_replay; }
    bool zoomOn() const { return m_zoom; }
    bool talkOn() const { return m_talk; }
    bool soundToggle() const { return m_soundToggle; }
    bool soundPictureOn() const { return m_soundPicture; }

    int windowIndex() const { return m_index; }
    void setWindowIndex(int index) { m_index = index; }

    void setReplayLayout(bool replay);
    void setPlaybackLayout(bool on);
    void reset();

    // The argument is not range-checked, so it must be below ButtonCount.
    QPushButton *button(Button b) const { return m_buttons[b]; }

public slots:
    void slotPtz();
    void record();
    void screenShortSlot();
    void playBack();
    void videoLocalAmplify();
    void talkBack();
    void volumeCtrl();
    void timerSlot();

signals:
    void cloudTerraceSignal(bool on, int index);
    void recordSignal(bool on, int index);
    void screenShort(int index);
    void playbackSignal(bool on, int index);
    void magnifySignal(bool on, int index);
    void talkBackSignal(bool on, int index);
    void volumeCtrlSignal(bool on, int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void applyPicture(Button b, bool on);

    QPushButton *m_buttons[ButtonCount] = {};
    bool m_ptz = false;
    bool m_record = false;
    bool m_replay = false;
    bool m_zoom = false;
    bool m_talk = false;
    // Flipped by clicks and cleared when the pointer leaves the bar.
    bool m_soundToggle = false;
    // Last sound picture applied; setSoundOn compares against it to skip needless restyling.
    bool m_soundPicture = false;
    QTimer *m_debounce = nullptr;
    // Ticks counted since the last replay click that was sent.
    int m_ticks = 0;
    // Sent unchanged with the signals, so it must be set before the bar is used for another
    // window.
    int m_index = 0;
};

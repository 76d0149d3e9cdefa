// The actions an operator takes on one video window of the grid: the
// context and bind menus, stream switch, bit-rate text, snapshot, local
// recording, instant replay, digital zoom, PTZ direction buttons, talk-back
// and sound, and the hover bar that offers them. The grid's slots call in
// here; the flags of the windows follow the back end's answers.
#pragma once

#include "LiveMenuModel.h"
#include "PtzButtonPlacement.h"
#include "PtzPressTracker.h"
#include "TalkbackSession.h"

#include <QObject>
#include <QPointer>

#include <memory>

class IrRegularButton;
class LiveMenus;
class QLabel;
class QMenu;
class QTimer;
class RealTimeScreen;
class SingleCtrlBar;
class SingleScreen;
class VolumeSlider;

class WindowActionController : public QObject
{
    Q_OBJECT
public:
    enum { PtzShowDelayMs = 300, CaptureFlashMs = 300 };

    WindowActionController(RealTimeScreen *grid, QLabel *fluxLabel);
    ~WindowActionController() override;

    SingleCtrlBar *bar() const { return m_bar; }
    VolumeSlider *slider() const { return m_slider; }
    LiveMenus *menus() const { return m_menus.get(); }
    IrRegularButton *directionButton(int direction) const;
    bool isTalkbackOpen() const { return m_talk.isOpen(); }
    bool isSliderArmed() const { return m_sliderArmed; }

    // The menu a right click would open now, its actions prepared; null when none opens.
    QMenu *prepareContextMenu();

    void switchStream();
    void showFlux(int flag);
    void capture(int index);
    void recordFromMenu();
    void recordFromBar(bool on);
    void instantReplay();
    void digitalFromMenu();
    void magnify(bool on);
    void cloudFromMenu();
    void cloudFromBar();
    void showPtz();
    void ptzButtonSet();
    void direction(int direction, int value);
    void talkFromMenu();
    void talkFromBar(bool on);
    void volumeCtrl(int index);
    void sliderChanged(int value);
    void showBar(int index);
    void hideBar();

    // Hover tracking bound the bar to a window.
    void bindBar(int index);
    // A window was selected by the operator.
    void windowSelected(int index);
    // A window was maximised or restored.
    void afterMaximise(int index);
    // A window was closed.
    void windowClosed(int index);
    // Sends the releases still owed to a camera whose window closed.
    void releasePtzOf(int deviceId, int channel);
    // The pointer left the grid.
    void pointerLeft();
    // Notices 206, 207, 701, 702 and the 503 answer's effect on the bar.
    void onNotice(int code, int deviceId, int channel, int result);
    void onReplayStarted(int index);
    // The PTZ buttons are due to show when the delay runs out.
    bool isPtzShowPending() const;

public slots:
    void showPtzButtonsNow();

private:
    SingleScreen *windowOf(int index) const;
    SingleScreen *hovered() const;
    void placePtzButtons(SingleScreen *w);
    void showPtzButtonsLater(SingleScreen *w);
    void hidePtzButtons();
    void sendRelease(const PtzPressTracker::Target &t);
    void moveSliderToBar();
    void forChannel(int deviceId, int channel, const std::function<void(SingleScreen *)> &fn) const;
    bool isBarWindow(SingleScreen *w) const;

    RealTimeScreen *m_grid;
    QLabel *m_flux;
    SingleCtrlBar *m_bar = nullptr;
    VolumeSlider *m_slider = nullptr;
    bool m_sliderArmed = false;
    IrRegularButton *m_dirButtons[PtzButtonPlacement::Last + 1] = {};
    QTimer *m_ptzShow = nullptr;
    QPointer<SingleScreen> m_ptzWindow;
    // Its menus belong to the grid; the holder of their actions is ours.
    std::unique_ptr<LiveMenus> m_menus;
    LiveMenuModel m_model;
    TalkbackSession m_talk;
    PtzPressTracker m_ptz;
};

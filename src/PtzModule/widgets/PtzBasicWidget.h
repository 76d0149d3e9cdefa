// The direction pad of the PTZ tab: eight direction buttons, the 3D
// positioning centre, the aperture, focus and zoom rows and the step slider.
// Decisions live in PtzPadController.
#pragma once

#include "PtzPadController.h"

#include <QWidget>

class IrRegularButton;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class Slider;
class StepSliderWidget;

// A view around m_pad: the widgets are children released by Qt's parent chain, while the
// controller is a plain member.
class PtzBasicWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PtzBasicWidget(QWidget *parent = nullptr, PtzPort *port = nullptr);

    void setChannel(int device, int channel);
    void setMonitorMode(int monitor);
    // Points into this widget, so it must not be deleted or used after the widget is gone.
    PtzPadController *controller() { return &m_pad; }
    StepSliderWidget *stepSlider() const { return m_step; }
    // The index is not checked; pass a ButtonIndex value, 0 to 8.
    IrRegularButton *button(int index) const { return m_buttons[index]; }
    Slider *apertureSlider() const { return m_aperture; }
    Slider *zoomSlider() const { return m_zoom; }
    Slider *focusSlider() const { return m_focus; }

    // The order is fixed by the picture table in the source file, and Centre = 8 has to stay the
    // last slot of m_buttons[9].
    enum ButtonIndex { LeftUp, Up, RightUp, Left, Right, LeftDown, Down, RightDown, Centre };

signals:
    // Carries the controller's 3D positioning state as it stands after the centre button was
    // handled.
    void signalPtz3dSit(bool on);

public slots:
    void lefttopSlot(int on);
    void topSlot(int on);
    void righttopSlot(int on);
    void leftSlot(int on);
    void rightSlot(int on);
    void leftdownSlot(int on);
    void downSlot(int on);
    void rightdownSlot(int on);
    void sitSlot(int on);
    void aperturePlusSlot(int on);
    void apertureSubSlot(int on);
    void zoomPlusSlot(int on);
    void zoomSubSlot(int on);
    void focusPlusSlot(int on);
    void focusSubSlot(int on);
    // Runs when the step slider reports a change; the initial step does not come through here.
    void valueChangedSlot(int value);

private:
    void placeButtons();

    QVBoxLayout *m_layout;
    QHBoxLayout *m_stepRow;
    QWidget *m_surface;
    // Filled in ButtonIndex order by the constructor; the buttons are children of m_surface, so
    // their positions are relative to it.
    IrRegularButton *m_buttons[9];
    Slider *m_aperture;
    Slider *m_zoom;
    Slider *m_focus;
    QLabel *m_stepLabel;
    StepSliderWidget *m_step;
    PtzPadController m_pad;
};

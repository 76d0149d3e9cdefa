/*
 * Builds the direction pad, the three lens rows and the step slider, and turns their signals into
 * calls on m_pad. Each control has its own slot, which adds the direction or the lens and its sign
 * to the reported state and passes that state on uninterpreted. The centre button is the one
 * control whose result travels back out, as signalPtz3dSit. Channel and monitor mode go straight
 * to the controller, which must have them before presses can concern the right camera.
 */
#include "PtzBasicWidget.h"

#include "IrRegularButton.h"
#include "PtzPictures.h"
#include "PtzPort.h"
#include "Slider.h"
#include "StepSliderWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Indexed by ButtonIndex, so both lists must keep the same order: index 4 is Right and picks
// ":/ptz/ptz_right", index 8 is Centre and picks ":/ptz/ptz_sit".
const char *const kPictures[9] = {
    ":/ptz/ptz_leftup", ":/ptz/ptz_up", ":/ptz/ptz_rightup", ":/ptz/ptz_left", ":/ptz/ptz_right",
    ":/ptz/ptz_leftdown", ":/ptz/ptz_down", ":/ptz/ptz_rightdown", ":/ptz/ptz_sit"};

}  // namespace

// The port is handed to the controller and not kept here. Child widgets are made first, then
// arranged, and connected last.
PtzBasicWidget::PtzBasicWidget(QWidget *parent, PtzPort *port)
    : QWidget(parent), m_pad(port)
{
    PtzPictures::init();
    m_surface = new QWidget(this);
    m_surface->setFixedSize(156, 156);
    m_surface->setStyleSheet(QStringLiteral("QWidget{ border:none;border-image:url(:/ptz/ptz_bg); }"));
    for (int i = 0; i < 9; ++i) {
        m_buttons[i] = new IrRegularButton(m_surface);
        // No video lies under the pad: a native, translucent window would show
        // whatever the X server last had there instead of the pad.
        m_buttons[i]->setAttribute(Qt::WA_NativeWindow, false);
        // The other two states are found by suffix: ":/ptz/ptz_up" leads to ":/ptz/ptz_up_hover"
        // and ":/ptz/ptz_up_pressed". A new picture set has to follow this naming.
        const QString base = QString::fromLatin1(kPictures[i]);
        m_buttons[i]->setPictures(base, base + QStringLiteral("_hover"), base + QStringLiteral("_pressed"));
    }
    // Positions are computed from the buttons' own sizes, so this has to wait until the loop has
    // created all nine.
    placeButtons();

    m_aperture = new Slider(this);
    m_zoom = new Slider(this);
    m_focus = new Slider(this);
    // QT_TRANSLATE_NOOP only marks the tips for the translation tools; tr(r.tip) looks them up at
    // run time. The context string must stay equal to the class name, or the lookup finds no
    // translation.
    const struct { Slider *s; const char *tip; const char *pic; } rows[] = {
        {m_aperture, QT_TRANSLATE_NOOP("PtzBasicWidget", "Aperture"), ":/ptz/ptz_aperture"},
        {m_focus, QT_TRANSLATE_NOOP("PtzBasicWidget", "Focus"), ":/ptz/ptz_focus"},
        {m_zoom, QT_TRANSLATE_NOOP("PtzBasicWidget", "Zoom"), ":/ptz/ptz_zoom"}};
    for (const auto &r : rows) {
        r.s->setFixedWidth(180);
        r.s->setSliderToolTip(tr(r.tip));
        // The hover picture is the same as the normal one, so the handle does not change under the
        // mouse.
        r.s->setHandlePictures(QString::fromLatin1(r.pic), QString::fromLatin1(r.pic));
    }

    m_stepLabel = new QLabel(tr("Step: "), this);
    m_stepLabel->setFixedHeight(12);
    m_step = new StepSliderWidget(this);
    // The initial step is shown, not stored: the page's speed stays 4 until
    // the operator moves the slider.
    m_step->setValue(PtzPadController::InitialStep);
    m_pad.setStep(PtzPadController::InitialStep, false);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(3);
    m_layout->addWidget(m_surface, 0, Qt::AlignHCenter);
    m_layout->addWidget(m_aperture, 0, Qt::AlignHCenter);
    m_layout->addWidget(m_focus, 0, Qt::AlignHCenter);
    m_layout->addWidget(m_zoom, 0, Qt::AlignHCenter);
    m_stepRow = new QHBoxLayout;
    // Equal stretches on both sides keep the label and slider centred.
    m_stepRow->addStretch();
    m_stepRow->addWidget(m_stepLabel, 0, Qt::AlignBottom);
    m_stepRow->addWidget(m_step);
    m_stepRow->addStretch();
    m_layout->addLayout(m_stepRow);

    connect(m_buttons[LeftUp], &IrRegularButton::mouseClicked, this, &PtzBasicWidget::lefttopSlot);
    connect(m_buttons[Up], &IrRegularButton::mouseClicked, this, &PtzBasicWidget::topSlot);
    connect(m_buttons[RightUp], &IrRegularButton::mouseClicked, this, &PtzBasicWidget::righttopSlot);
    connect(m_buttons[Left], &IrRegularButton::mouseClicked, this, &PtzBasicWidget::leftSlot);
    connect(m_buttons[Right], &IrRegularButton::mouseClicked, this, &PtzBasicWidget::rightSlot);
    connect(m_buttons[LeftDown], &IrRegularButton::mouseClicked, this, &PtzBasicWidget::leftdownSlot);
    connect(m_buttons[Down], &IrRegularButton::mouseClicked, this, &PtzBasicWidget::downSlot);
    connect(m_buttons[RightDown], &IrRegularButton::mouseClicked, this, &PtzBasicWidget::rightdownSlot);
    connect(m_buttons[Centre], &IrRegularButton::mouseClicked, this, &PtzBasicWidget::sitSlot);
    connect(m_aperture, &Slider::plus, this, &PtzBasicWidget::aperturePlusSlot);
    connect(m_aperture, &Slider::sub, this, &PtzBasicWidget::apertureSubSlot);
    connect(m_zoom, &Slider::plus, this, &PtzBasicWidget::zoomPlusSlot);
    connect(m_zoom, &Slider::sub, this, &PtzBasicWidget::zoomSubSlot);
    connect(m_focus, &Slider::plus, this, &PtzBasicWidget::focusPlusSlot);
    connect(m_focus, &Slider::sub, this, &PtzBasicWidget::focusSubSlot);
    // Connected after the initial setValue() above, so a change signalled there cannot reach
    // valueChangedSlot(), which would call setStep() without the false argument.
    connect(m_step, &StepSliderWidget::valueChanged, this, &PtzBasicWidget::valueChangedSlot);
}

// Lays the buttons out as a chain, each placed from neighbours that have already been moved. The
// order of the lines therefore matters, and changing one offset shifts the buttons that follow
// from it. Negative offsets let the bounding rectangles overlap. If LeftUp were 40 by 40, Up would
// land at x = 13 + 40 - 12 = 41, y = 12 - 5 = 7.
void PtzBasicWidget::placeButtons()
{
    IrRegularButton *const *b = m_buttons;
    // Reads the geometry at the time of the call, so it sees the moves made by the lines before.
    auto g = [b](int i) { return b[i]->geometry(); };
    b[LeftUp]->move(13, 12);
    b[Up]->move(g(LeftUp).x() + g(LeftUp).width() - 12, g(LeftUp).y() - 5);
    b[RightUp]->move(g(Up).x() + g(Up).width() - 14, g(LeftUp).y());
    b[Left]->move(g(LeftUp).x() - 6, g(LeftUp).y() + g(LeftUp).height() - 13);
    // The middle row is staggered by a pixel: with LeftUp 40 high, Left lies at y = 12 + 40 - 13 =
    // 39, Centre at 40 and Right at 38.
    b[Centre]->move(g(Left).x() + g(Left).width() + 2, g(Left).y() + 1);
    b[Right]->move(g(Centre).x() + g(Centre).width() + 1, g(Left).y() - 1);
    b[LeftDown]->move(g(Left).x() + 5, g(Left).y() + g(Left).height() - 14);
    b[Down]->move(g(LeftDown).x() + g(LeftDown).width() - 13, g(LeftDown).y() + 18);
    b[RightDown]->move(g(Down).x() + g(Down).width() - 13, g(LeftDown).y());
}

void PtzBasicWidget::setChannel(int device, int channel)
{
    // The step slider is left where it is when the channel changes.
    m_pad.setChannel(device, channel);
}

void PtzBasicWidget::setMonitorMode(int monitor)
{
    m_pad.setMonitor(monitor);
}

// The direction names come from PtzPadController, not from this class's ButtonIndex. Unqualified
// names would pick the widget's own enum, which serves to index m_buttons.
void PtzBasicWidget::lefttopSlot(int on) { m_pad.directionButton(PtzPadController::LeftUp, on); }
void PtzBasicWidget::topSlot(int on) { m_pad.directionButton(PtzPadController::Up, on); }
void PtzBasicWidget::righttopSlot(int on) { m_pad.directionButton(PtzPadController::RightUp, on); }
void PtzBasicWidget::leftSlot(int on) { m_pad.directionButton(PtzPadController::Left, on); }
void PtzBasicWidget::rightSlot(int on) { m_pad.directionButton(PtzPadController::Right, on); }
void PtzBasicWidget::leftdownSlot(int on) { m_pad.directionButton(PtzPadController::LeftDown, on); }
void PtzBasicWidget::downSlot(int on) { m_pad.directionButton(PtzPadController::Down, on); }
void PtzBasicWidget::rightdownSlot(int on) { m_pad.directionButton(PtzPadController::RightDown, on); }

// The signal goes out only when sitButton() returns true. The mode is read after that call, so
// listeners get the state as the press left it. is3dPositioning() is called on the class, so its
// answer does not depend on this pad's m_pad.
void PtzBasicWidget::sitSlot(int on)
{
    if (m_pad.sitButton(on))
        emit signalPtz3dSit(PtzPadController::is3dPositioning());
}

// Plus and minus of a lens share lensButton() and differ only in the sign argument; the same holds
// for the zoom and focus slots below.
void PtzBasicWidget::aperturePlusSlot(int on)
{
    m_pad.lensButton(PtzPadController::Aperture, PtzPadController::Plus, on);
}

void PtzBasicWidget::apertureSubSlot(int on)
{
    m_pad.lensButton(PtzPadController::Aperture, PtzPadController::Minus, on);
}

void PtzBasicWidget::zoomPlusSlot(int on)
{
    m_pad.lensButton(PtzPadController::Zoom, PtzPadController::Plus, on);
}

void PtzBasicWidget::zoomSubSlot(int on)
{
    m_pad.lensButton(PtzPadController::Zoom, PtzPadController::Minus, on);
}

void PtzBasicWidget::focusPlusSlot(int on)
{
    m_pad.lensButton(PtzPadController::Focus, PtzPadController::Plus, on);
}

void PtzBasicWidget::focusSubSlot(int on)
{
    m_pad.lensButton(PtzPadController::Focus, PtzPadController::Minus, on);
}

void PtzBasicWidget::valueChangedSlot(int value)
{
    // The second argument is left at its default here, unlike the constructor's call, which passes
    // false to show the step without storing it.
    m_pad.setStep(value);
}

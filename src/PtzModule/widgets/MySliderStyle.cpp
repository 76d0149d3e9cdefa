/*
 * Draws sliders from pictures and makes a left click jump to the clicked value. One instance
 * serves all its sliders, so it keeps no state for any of them: each paint takes the pictures from
 * the MySlider being drawn, or from fixed resources for other widgets. Controls other than sliders
 * go to QCommonStyle.
 */
#include "MySliderStyle.h"

#include "MySlider.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionSlider>

MySliderStyle *MySliderStyle::shared()
{
    // The pointer turns null when the application object deletes the style, so a later call
    // creates a new one instead of returning a dead object.
    static QPointer<MySliderStyle> style;
    if (!style) {
        style = new MySliderStyle;
        // Owned by the application, never by one of the sliders that use it.
        if (QCoreApplication::instance())
            style->setParent(QCoreApplication::instance());
    }
    return style;
}

void MySliderStyle::polish(QWidget *widget)
{
    QCommonStyle::polish(widget);
    if (widget)
        widget->setAttribute(Qt::WA_Hover, true);
}

void MySliderStyle::unpolish(QWidget *widget)
{
    if (widget)
        widget->setAttribute(Qt::WA_Hover, false);
    QCommonStyle::unpolish(widget);
}

int MySliderStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                             QStyleHintReturn *returnData) const
{
    // Names the button that sets the slider to the clicked position, in place of moving it by a
    // page step.
    if (hint == SH_Slider_AbsoluteSetButtons)
        return Qt::LeftButton;
    return QCommonStyle::styleHint(hint, option, widget, returnData);
}

void MySliderStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                       QPainter *painter, const QWidget *widget) const
{
    const QStyleOptionSlider *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_Slider || !slider) {
        QCommonStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // With an empty range there is no position to show, so nothing is drawn, not even the groove.
    if (slider->maximum == slider->minimum)
        return;
    const QRect handle = subControlRect(CC_Slider, slider, SC_SliderHandle, widget);
    QPixmap groove, normal, pressed;
    if (const MySlider *s = qobject_cast<const MySlider *>(widget)) {
        groove = s->pixmap(0);
        normal = s->pixmap(1);
        pressed = s->pixmap(2);
    } else {
        groove = QPixmap(QStringLiteral(":/ptz/step_axis"));
        // There is only one handle picture here, so pressing changes nothing visible.
        normal = pressed = QPixmap(QStringLiteral(":/ptz/step_cursor"));
    }
    if ((slider->subControls & SC_SliderGroove) && !groove.isNull())
        painter->drawPixmap(slider->rect, groove);
    if (slider->subControls & SC_SliderHandle) {
        // Both are needed: the handle must be the active part and the slider must be held down.
        const bool down = (slider->activeSubControls & SC_SliderHandle)
                          && (slider->state & State_Sunken);
        const QPixmap &pic = down ? pressed : normal;
        if (!pic.isNull()) {
            // Centres the picture on the left edge of the handle rectangle, not on its middle.
            // With the handle at 40 and a picture 10 wide, x is 35, and 34 when the slider is at
            // its maximum.
            int x = handle.x() - pic.width() / 2;
            if (slider->sliderPosition == slider->maximum)
                x -= 1;
            painter->drawPixmap(x, handle.y(), pic);
        }
    }
    QCommonStyle::drawComplexControl(control, option, painter, widget);
}

// The style of the picture-drawn step sliders: a click moves the handle
// straight to the clicked place; groove and handle come from pictures.
#pragma once

#include <QCommonStyle>

class MySliderStyle : public QCommonStyle
{
    Q_OBJECT
public:
    // The one style shared by every MySlider; it lives as long as the
    // application object.
    static MySliderStyle *shared();

    void polish(QWidget *widget) override;
    void unpolish(QWidget *widget) override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr, QStyleHintReturn *returnData = nullptr) const override;

    using QCommonStyle::polish;
    using QCommonStyle::unpolish;
};

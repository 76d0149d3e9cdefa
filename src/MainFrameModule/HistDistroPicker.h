#pragma once

#if __has_include(<qwt_plot_picker.h>)
#define VMS_HAVE_QWT 1

#include <qwt_plot_picker.h>

// Names the bar under the pointer with its title and count.
class HistDistroPicker : public QwtPlotPicker
{
public:
    explicit HistDistroPicker(QWidget *canvas);

    QwtText trackerText(const QPoint &pos) const override;
};

#endif

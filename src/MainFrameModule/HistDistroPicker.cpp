/*
 * Shows a text beside the pointer for the bar under it. trackerText() looks up the chart item on
 * the plot, lets HistogramRules::barAt() turn the pixel position into a bar, and gives an empty
 * text when there is no chart or no bar.
 */
#include "HistDistroPicker.h"

#ifdef VMS_HAVE_QWT

#include "DistroChartItem.h"
#include "HistogramRules.h"

#include <QPen>
#include <qwt_plot.h>

HistDistroPicker::HistDistroPicker(QWidget *canvas)
    : QwtPlotPicker(QwtPlot::xBottom, QwtPlot::yLeft, QwtPicker::NoRubberBand, QwtPicker::AlwaysOn, canvas)
{
    setTrackerPen(QPen(Qt::black));
}

QwtText HistDistroPicker::trackerText(const QPoint &pos) const
{
    const QwtPlot *p = plot();
    if (!p || !canvas())
        return QwtText();
    const DistroChartItem *item = nullptr;
    // The first chart item of the expected class is used; other bar charts on the plot are passed
    // over.
    for (QwtPlotItem *i : p->itemList(QwtPlotItem::Rtti_PlotBarChart)) {
        if ((item = dynamic_cast<const DistroChartItem *>(i)))
            break;
    }
    if (!item)
        return QwtText();
    const int n = int(item->dataSize());
    const int bar = HistogramRules::barAt(pos.x(), canvas()->width(), n, item->spacing());
    if (bar < 0)
        return QwtText();
    // With unequal counts an index could name the wrong bar, so the title is left out and only the
    // value shown.
    QString text = item->titles().size() == n ? item->titles().at(bar) : QString();
    text += QLatin1Char(' ') + HistogramRules::valueText(item->sample(bar).y());
    return QwtText(text);
}

#endif

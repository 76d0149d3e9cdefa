#pragma once

#if __has_include(<qwt_plot.h>)
#define VMS_HAVE_QWT 1

#include "HistogramRules.h"

#include <QCoreApplication>
#include <QMap>
#include <QStringList>
#include <qwt_plot.h>

class DistroChartItem;
class HistDistroPicker;

// The home page's bar chart of stored alarms: one bar per alarm category with
// its count, a value axis scaled to the largest count and a tracker naming the
// bar under the pointer. With a picture skin the canvas shows the piece of the
// skin picture that lies behind it.
class BarChart : public QwtPlot
{
    Q_DECLARE_TR_FUNCTIONS(BarChart)
public:
    explicit BarChart(QWidget *parent = nullptr);

    // 0 upright bars with titles along the bottom; anything else lays them flat.
    void setOrientation(int orientation);
    // Counts by alarm-type key (2, 4, 3, 5, 300); other keys are ignored.
    void onSlotUpdateHistogram(const QMap<int, double> &info);
    void onSlotChangedSkins(bool defaultSkin);

    DistroChartItem *chartItem() const { return m_item; }
    HistDistroPicker *picker() const { return m_picker; }
    int valueAxis() const { return m_orientation == 0 ? QwtPlot::yLeft : QwtPlot::xBottom; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateCanvasBackground();

    DistroChartItem *m_item = nullptr;
    HistDistroPicker *m_picker = nullptr;
    QStringList m_titles;
    int m_orientation = 0;
    QString m_backgroundSig; // skin, window size and piece last cut
};

#endif

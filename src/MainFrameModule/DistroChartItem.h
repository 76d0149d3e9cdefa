/*
 * Declares a bar chart item that keeps its own titles, values and colours beside Qwt's samples,
 * and exists only where the Qwt header is found.
 */
#pragma once

#if __has_include(<qwt_plot_barchart.h>)
// The source files test this macro and compile to nothing without it.
#define VMS_HAVE_QWT 1

#include <QColor>
#include <QList>
#include <QStringList>
#include <qwt_plot_barchart.h>

// The bars of the alarm statistics chart: one colour, title and count per bar.
class DistroChartItem : public QwtPlotBarChart
{
public:
    DistroChartItem();

    void setBarData(const QStringList &titles, const QList<double> &values, const QList<QColor> &colours);
    void setBar(int index, double value, const QColor &colour);

    QStringList titles() const { return m_titles; }
    QList<double> values() const { return m_values; }
    QList<QColor> colours() const { return m_colours; }

    QwtColumnSymbol *specialSymbol(int sampleIndex, const QPointF &sample) const override;
    QwtText barTitle(int sampleIndex) const override;

private:
    // One index means the same bar in all three lists; their lengths may differ, so lookups check
    // the range.
    QList<QColor> m_colours;
    QStringList m_titles;
    QList<double> m_values;
};

#endif

/*
 * Gives each bar of a Qwt bar chart its own colour and title. setBarData() replaces the three
 * lists, setBar() changes one entry, and Qwt calls specialSymbol() and barTitle() back for drawing
 * and for the legend. The lists do not set the bar heights: those come from the chart's own
 * samples, which are set separately.
 */
#include "DistroChartItem.h"

#ifdef VMS_HAVE_QWT

#include "ColumnSymbol.h"
#include "HistogramRules.h"

#include <QPalette>

DistroChartItem::DistroChartItem() : QwtPlotBarChart(QString())
{
    setLegendMode(QwtPlotBarChart::LegendBarTitles);
    setLegendIconSize(QSize(10, 14));
    setLayoutPolicy(AutoAdjustSamples);
    setLayoutHint(4.0);
    setSpacing(HistogramRules::BarSpacing);
}

void DistroChartItem::setBarData(const QStringList &titles, const QList<double> &values,
                                 const QList<QColor> &colours)
{
    m_titles = titles;
    m_values = values;
    m_colours = colours;
    itemChanged();
}

void DistroChartItem::setBar(int index, double value, const QColor &colour)
{
    // The titles fix the number of bars, so this does nothing until setBarData() has supplied
    // them.
    if (index < 0 || index >= m_titles.size())
        return;
    // Fills the gap up to the index: with one value stored, index 3 appends three zeros before the
    // write.
    while (m_values.size() <= index)
        m_values.append(0.0);
    while (m_colours.size() <= index)
        m_colours.append(QColor(HistogramRules::initialColour()));
    m_values[index] = value;
    m_colours[index] = colour;
    itemChanged();
}

QwtColumnSymbol *DistroChartItem::specialSymbol(int index, const QPointF &) const
{
    const bool known = index >= 0 && index < m_colours.size();
    const QColor colour = known ? m_colours.at(index) : QColor(Qt::white);
    const double value = index >= 0 && index < m_values.size() ? m_values.at(index) : 0.0;
    // Qwt deletes the returned symbol after drawing the bar, so each call has to make a new one.
    auto *symbol = new ColumnSymbol(colour, value, boundingRect().height());
    symbol->setLineWidth(2);
    symbol->setFrameStyle(QwtColumnSymbol::NoFrame);
    symbol->setPalette(QPalette(colour));
    return symbol;
}

QwtText DistroChartItem::barTitle(int index) const
{
    return QwtText(index >= 0 && index < m_titles.size() ? m_titles.at(index) : QString());
}

#endif

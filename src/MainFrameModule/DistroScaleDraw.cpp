/*
 * Labels a chart axis with bar titles by using the scale value as an index into the title list,
 * with the axis line and ticks switched off.
 */
#include "DistroScaleDraw.h"

#ifdef VMS_HAVE_QWT

#include <QtMath>

DistroScaleDraw::DistroScaleDraw(Qt::Orientation, const QStringList &titles) : m_titles(titles)
{
    setTickLength(QwtScaleDiv::MinorTick, 0);
    setTickLength(QwtScaleDiv::MediumTick, 0);
    setTickLength(QwtScaleDiv::MajorTick, 5);
    enableComponent(QwtScaleDraw::Backbone, false);
    enableComponent(QwtScaleDraw::Ticks, false);
    enableComponent(QwtScaleDraw::Labels, true);
    setLabelAlignment(Qt::AlignHCenter | Qt::AlignBottom);
}

QwtText DistroScaleDraw::label(double value) const
{
    // Rounds to the nearest bar, so 1.6 gives title 2; values beyond the list get an empty label.
    const int index = qRound(value);
    return QwtText(index >= 0 && index < m_titles.size() ? m_titles.at(index) : QString());
}

#endif

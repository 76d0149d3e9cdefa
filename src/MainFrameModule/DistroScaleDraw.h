#pragma once

#if __has_include(<qwt_scale_draw.h>)
#define VMS_HAVE_QWT 1

#include <QStringList>
#include <qwt_scale_draw.h>

// The category axis of the alarm statistics chart: bar titles instead of numbers.
class DistroScaleDraw : public QwtScaleDraw
{
public:
    DistroScaleDraw(Qt::Orientation orientation, const QStringList &titles);

    QwtText label(double value) const override;

private:
    QStringList m_titles;
};

#endif

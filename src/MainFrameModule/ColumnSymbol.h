#pragma once

#if __has_include(<qwt_column_symbol.h>)
#define VMS_HAVE_QWT 1

#include <QColor>
#include <qwt_column_symbol.h>

// One bar of the alarm statistics chart: filled without outline, with its
// count written inside its top, or above it when the bar is short.
class ColumnSymbol : public QwtColumnSymbol
{
public:
    ColumnSymbol(const QColor &colour, double value, double maximum);

    void draw(QPainter *painter, const QwtColumnRect &rect) const override;

    double value() const { return m_value; }
    double maximum() const { return m_maximum; }
    QColor colour() const { return m_colour; }

private:
    double m_maximum;
    double m_value;
    QColor m_colour;
};

#endif

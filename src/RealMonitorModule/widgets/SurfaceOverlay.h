// The rubber band of a video surface: a transparent child drawn by Qt over
// the surface, so no top-level window is needed per surface.
#pragma once

#include <QColor>
#include <QWidget>

class SurfaceOverlay : public QWidget
{
    Q_OBJECT
public:
    explicit SurfaceOverlay(QWidget *surface);

    // Shows the band r (in the surface's pixels) with a pen of that colour
    // and width; an empty rectangle hides it.
    void showBand(const QRect &r, const QColor &colour, qreal penWidth);
    void hideBand();
    QRect band() const { return m_band; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect m_band;
    QColor m_colour;
    qreal m_penWidth = 1;
};

// Digital zoom gestures of a video surface, in the surface's own pixels:
// drag a rectangle, pan it, change its size with the wheel. Every change
// that reaches the device is returned as the rectangle to report.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class DigitalZoom
{
public:
    enum { MaxFactor = 12 };
    enum class Release { Nothing, Accepted, TooSmall };

    void setAreaSize(const QSize &size) { m_area = QRect(QPoint(0, 0), size); }
    QRect area() const { return m_area; }

    bool isOn() const { return m_on; }
    // Switching on or off resets the zoom.
    void setOn(bool on);
    void reset();

    bool isZoomed() const { return m_zoomed; }
    QRect zoomRect() const { return m_rect; }
    double factorX() const { return m_fx; }
    double factorY() const { return m_fy; }
    int wheelSteps() const { return m_steps; }

    // Gestures; the point is in surface pixels.
    void press(const QPoint &p);
    // The rubber band to show while not zoomed, or the panned rectangle to
    // report while zoomed (as 'report').
    struct MoveResult {
        std::optional<QRect> band;
        std::optional<QRect> report;
    };
    MoveResult move(const QPoint &p);
    Release release(const QPoint &p, bool videoOn);
    std::optional<QRect> wheel(int delta);

    // Moves r, keeping its size, so that it lies inside the area; stores it
    // as the zoom rectangle.
    QRect clampAndStore(QRect r);

    // The point kept inside the area as a drag is (edge pixels excluded).
    QPoint clampPoint(const QPoint &p) const;

private:
    QRect m_area;
    bool m_on = false;
    bool m_zoomed = false;
    QRect m_rect;  // null: (0, 0) to (-1, -1)
    int m_steps = 0;
    double m_fx = 1.0;
    double m_fy = 1.0;
    QPoint m_press;
};

/*
 * Keeps one zoom rectangle inside m_area and turns pointer and wheel input into changes to it.
 * press stores the anchor that move and release measure from, so it comes first in a drag. Before
 * zooming, move yields a band and release turns the drag into the rectangle; once zoomed, move
 * pans and release does nothing. wheel resizes around the rectangle's centre, using the factors
 * set by release plus m_steps.
 */
#include "DigitalZoom.h"

#include <algorithm>
#include <cstdlib>

void DigitalZoom::setOn(bool on)
{
    m_on = on;
    reset();
}

void DigitalZoom::reset()
{
    m_rect = QRect();
    m_zoomed = false;
    m_steps = 0;
    m_fx = 1.0;
    m_fy = 1.0;
}

QPoint DigitalZoom::clampPoint(const QPoint &p) const
{
    QPoint c = p;
    if (c.x() < m_area.left())
        c.setX(m_area.left() + 1);
    else if (c.x() > m_area.right())
        c.setX(m_area.right() - 1);
    if (c.y() < m_area.top())
        c.setY(m_area.top() + 1);
    else if (c.y() > m_area.bottom())
        c.setY(m_area.bottom() - 1);
    return c;
}

void DigitalZoom::press(const QPoint &p)
{
    m_press = p;
}

DigitalZoom::MoveResult DigitalZoom::move(const QPoint &raw)
{
    MoveResult out;
    if (!m_on || m_area.isEmpty())
        return out;
    const QPoint p = clampPoint(raw);
    if (!m_zoomed) {
        out.band = QRect(m_press, p).normalized();
        return out;
    }
    const int rw = m_rect.width();
    const int rh = m_rect.height();
    // One rectangle pixel spans sx surface pixels: with a 1200-wide area and a 300-wide rectangle,
    // a 40-pixel drag pans by 40 / 4 = 10, against the pointer's direction.
    const int sx = rw > 0 ? m_area.width() / rw : 0;
    const int sy = rh > 0 ? m_area.height() / rh : 0;
    if (sx == 0 || sy == 0) {
        // The rectangle no longer fits the surface (it shrank).
        reset();
        return out;
    }
    const int dx = (p.x() - m_press.x()) / sx;
    const int dy = (p.y() - m_press.y()) / sy;
    // The anchor stays until the scaled distance reaches 2 on one axis, so a slow drag adds up
    // instead of being rounded away.
    if (std::abs(dx) > 1 || std::abs(dy) > 1) {
        m_press = p;
        out.report = clampAndStore(m_rect.translated(-dx, -dy));
    }
    return out;
}

DigitalZoom::Release DigitalZoom::release(const QPoint &p, bool videoOn)
{
    if (!m_on || !videoOn || m_zoomed || m_area.isEmpty())
        return Release::Nothing;
    const QRect r = QRect(m_press, p).normalized();
    // This is 13 - 12 * width / area width: in a 1200-wide area, 300 gives 10, 100 gives 12, and
    // 99 exceeds 12 and is refused.
    const double fx = MaxFactor - (r.width() * double(MaxFactor) / m_area.width()) + 1;
    const double fy = MaxFactor - (r.height() * double(MaxFactor) / m_area.height()) + 1;
    if (fx > MaxFactor || fy > MaxFactor)
        return Release::TooSmall;
    m_fx = fx;
    m_fy = fy;
    m_zoomed = true;
    m_steps = 0;
    clampAndStore(r);
    return Release::Accepted;
}

std::optional<QRect> DigitalZoom::wheel(int delta)
{
    if (!m_on || m_area.isEmpty() || delta == 0)
        return std::nullopt;
    double cx = m_fx + m_steps;
    double cy = m_fy + m_steps;
    if (delta > 0) {
        if (cx >= MaxFactor || cy >= MaxFactor)
            return std::nullopt;
        m_zoomed = true;
        do {
            ++m_steps;
            cx += 1;
            cy += 1;
        } while (cx < 1 && cy < 1);
        cx = std::max(cx, 1.0);
        cy = std::max(cy, 1.0);
    } else {
        // The notch that brings both factors down to 1 still reports the full area; the next one
        // ends here and clears m_zoomed.
        if (cx <= 1 && cy <= 1) {
            m_zoomed = false;
            return std::nullopt;
        }
        --m_steps;
        cx = std::max(cx - 1, 1.0);
        cy = std::max(cy - 1, 1.0);
    }
    // Inverse of the formula in release: factor 10 on a 1200-wide area gives 1200 * 3 / 12 = 300.
    const int w = int(m_area.width() * (13 - cx) / 12);
    const int h = int(m_area.height() * (13 - cy) / 12);
    QRect r(0, 0, w, h);
    r.moveCenter(m_rect.center());
    return clampAndStore(r);
}

QRect DigitalZoom::clampAndStore(QRect r)
{
    if (r.left() < m_area.left())
        r.moveLeft(m_area.left());
    if (r.top() < m_area.top())
        r.moveTop(m_area.top());
    if (r.right() > m_area.right())
        r.moveRight(m_area.right());
    if (r.bottom() > m_area.bottom())
        r.moveBottom(m_area.bottom());
    m_rect = r;
    return r;
}

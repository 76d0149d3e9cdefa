/*
 * Divides the header into equal step rectangles and finds the one a click hits; setSteps and
 * resize both go through build, which replaces all rectangles.
 */
#include "TopStepLayout.h"

void TopStepLayout::setSteps(const QStringList &names, const QSize &size)
{
    if (names.isEmpty())
        return;
    m_names = names;
    build(size, true);
    m_current = 0;
}

void TopStepLayout::resize(const QSize &size)
{
    // Without steps there is nothing to divide the width by.
    if (m_names.isEmpty())
        return;
    build(size, false);
}

void TopStepLayout::build(const QSize &size, bool capped)
{
    // Width 510 and 4 steps give 400 / 4 = 100, or 35 when capped; the capped rectangles start at
    // 55, 90, 125 and 160.
    int cell = (size.width() - 2 * SideMargin) / m_names.size();
    if (capped)
        cell = qMin(cell, int(FirstCellMax));
    // A header narrower than its two margins would give a negative width.
    cell = qMax(0, cell);
    const int height = qMax(0, size.height() - TopMargin - BottomMargin);
    m_rects.clear();
    for (int i = 0; i < m_names.size(); ++i)
        m_rects.append(QRect(SideMargin + i * cell, TopMargin, cell, height));
}

int TopStepLayout::release(const QPoint &at)
{
    const bool samePlace = m_hasPress && at == m_pressed;
    // A press serves one release, even when that release misses.
    m_hasPress = false;
    if (!samePlace)
        return -1;
    for (int i = 0; i < m_rects.size(); ++i) {
        if (m_rects.at(i).contains(at)) {
            m_current = i;
            return i;
        }
    }
    return -1;
}

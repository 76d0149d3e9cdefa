/*
 * Keeps the order of the open tabs as a list of keys and works out, from pixel positions alone,
 * how many of them fit.
 */
#include "TitleTabLayout.h"

#include <algorithm>

TitleTabLayout::TitleTabLayout(int homeKey, int emapKey)
{
    m_tabs << homeKey << emapKey;
}

void TitleTabLayout::open(int key)
{
    const int at = m_tabs.indexOf(key);
    if (at >= 0 && at < FixedTabs)
        return;
    if (at >= 0)
        m_tabs.removeAt(at);
    m_tabs.insert(InsertPosition, key);
}

bool TitleTabLayout::remove(int key)
{
    const int at = m_tabs.indexOf(key);
    // A key that is not open gives -1, so this one test refuses it together with the fixed tabs.
    if (at < FixedTabs)
        return false;
    m_tabs.removeAt(at);
    return true;
}

void TitleTabLayout::moveIntoView(int index, int capacity)
{
    const int n = m_tabs.size();
    // Repeated swaps rotate the range: for H E A B C D with index 5 and capacity 6, H E A D C B
    // becomes H E A D B C.
    for (int i = IntoViewPosition; i < n && i < capacity; ++i) {
        if (i < index && index < n)
            m_tabs.swapItemsAt(i, index);
    }
}

int TitleTabLayout::availableWidth(int userButtonX, int logoX, int logoWidth)
{
    return userButtonX - logoX - logoWidth - 50;
}

bool TitleTabLayout::isOverflow(int availableWidth, int tabCount)
{
    return availableWidth < tabCount * TabWidth;
}

int TitleTabLayout::placedCount(int availableWidth, int tabCount, bool maximised)
{
    if (!isOverflow(availableWidth, tabCount))
        return tabCount;
    if (availableWidth < 0)
        return 0;
    // 500 pixels hold 4 of 6 tabs, or 2 when maximised.
    int count = availableWidth / TabWidth;
    if (maximised)
        count -= 2;
    return std::max(0, std::min(count, tabCount));
}

int TitleTabLayout::capacity(int userButtonX, int homeTabX)
{
    return (userButtonX - homeTabX - 30) / TabWidth;
}

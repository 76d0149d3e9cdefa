#ifndef TITLETABLAYOUT_H
#define TITLETABLAYOUT_H

#include <QList>

// The order of the title bar's open tabs and the arithmetic of the tab strip.
// Tabs are plain keys; the first two (Home and Emap) are fixed and never move.
class TitleTabLayout
{
public:
    enum { TabWidth = 110, TabHeight = 80, FixedTabs = 2, InsertPosition = 2, IntoViewPosition = 3 };

    TitleTabLayout(int homeKey, int emapKey);

    const QList<int> &tabs() const { return m_tabs; }
    int count() const { return m_tabs.size(); }
    int indexOf(int key) const { return m_tabs.indexOf(key); }
    bool contains(int key) const { return m_tabs.contains(key); }

    // An opened or returned page's tab goes to position 2, wherever it was.
    void open(int key);
    // False when the tab was not open or is one of the fixed ones.
    bool remove(int key);
    // Brings the tab at index to position 3, shifting the tabs between one
    // place right, as far as capacity tabs fit on the strip.
    void moveIntoView(int index, int capacity);

    // Width left for tabs between the logo and the system buttons.
    static int availableWidth(int userButtonX, int logoX, int logoWidth);
    static bool isOverflow(int availableWidth, int tabCount);
    // How many tabs are placed on the strip; the rest go to the add menu.
    static int placedCount(int availableWidth, int tabCount, bool maximised);
    // How many tab places the strip offers for moving a tab into view.
    static int capacity(int userButtonX, int homeTabX);

private:
    QList<int> m_tabs;
};

#endif

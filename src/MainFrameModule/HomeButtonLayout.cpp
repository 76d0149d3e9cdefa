/*
 * Describes button grids as data and picks button pictures, without creating any widgets.
 * forLayout() returns the cells and stretch factors for one layout number, and the Grid methods
 * answer questions about that result. icon() is independent of the grid and maps a button and a
 * skin to a resource path.
 */
#include "HomeButtonLayout.h"

// Compares plain item numbers, so it also finds Separator, which hasSeparator() relies on.
bool HomeButtonLayout::Grid::hasButton(int button) const
{
    for (const Cell &c : cells) {
        if (c.item == button)
            return true;
    }
    return false;
}

int HomeButtonLayout::Grid::buttonCount() const
{
    int n = 0;
    for (const Cell &c : cells) {
        if (c.item != Separator)
            ++n;
    }
    return n;
}

HomeButtonLayout::Grid HomeButtonLayout::forLayout(int sysLayout)
{
    Grid g;
    switch (sysLayout) {
    case 0:
        // Each cell reads item, row, column, row span, column span. Here a button spans two
        // columns: columns 1 and 2 have stretch 2 + 1, columns 3 and 4 the same, so each button
        // gets 3 of 7 shares.
        g.cells = {{Monitor, 0, 1, 1, 2},  {EventCenter, 0, 3, 1, 2}, {Playback, 1, 1, 1, 2},
                   {EventHandle, 1, 3, 1, 2}, {Plans, 2, 1, 1, 2},     {Resources, 2, 3, 1, 2}};
        g.columnStretch = {1, 2, 1, 2, 1};
        break;
    case 1:
        // Buttons start in the odd columns and the even ones act as gaps. Visitors spans columns 3
        // to 6, and the separator spans all 7.
        g.cells = {{Monitor, 0, 1, 1, 1},     {EventCenter, 0, 3, 1, 1}, {Playback, 0, 5, 1, 1},
                   {EventHandle, 1, 1, 1, 1}, {Visitors, 1, 3, 1, 4},    {Separator, 2, 0, 1, 7},
                   {Plans, 3, 1, 1, 1},       {Resources, 3, 3, 1, 1},   {Profiles, 3, 5, 1, 1}};
        g.rowStretch = {2, 2, 1, 2};
        g.columnStretch = {1, 5, 1, 5, 1, 5, 1};
        break;
    case 2:
        g.cells = {{Monitor, 0, 1, 1, 1},  {EventCenter, 0, 3, 1, 1}, {FaceMatch, 0, 5, 1, 1},
                   {Playback, 1, 1, 1, 1}, {EventHandle, 1, 3, 1, 1}, {FaceSearch, 1, 5, 1, 1},
                   {Separator, 2, 0, 1, 7}, {Plans, 3, 1, 1, 1},      {Resources, 3, 3, 1, 1}};
        g.rowStretch = {2, 2, 1, 2};
        g.columnStretch = {1, 12, 2, 12, 2, 12, 2};
        break;
    default:
        break;
    }
    return g;
}

QString HomeButtonLayout::icon(int button, bool defaultSkin)
{
    struct Icons
    {
        const char *plain;
        const char *skinned;
    };
    // Indexed by Button, so the rows must keep the order of that enum; Visitors and FaceMatch use
    // the same pictures.
    static const Icons icons[ButtonCount] = {
        {":/toolWidget/monitor", ":/skin_toolWidget/monitor"},
        {":/toolWidget/center", ":/skin_toolWidget/evtcenter"},
        {":/toolWidget/playback", ":/skin_toolWidget/playback"},
        {":/toolWidget/eventpro", ":/skin_toolWidget/evtdeal"},
        {":/toolWidget/ressetup", ":/skin_toolWidget/ressetup"},
        {":/toolWidget/resource", ":/skin_toolWidget/resource"},
        {":/toolWidget/visitor", ":/skin_toolWidget/visitor"},
        {":/toolWidget/profile", ":/skin_toolWidget/profile"},
        {":/toolWidget/visitor", ":/skin_toolWidget/visitor"},
        {":/toolWidget/verify", ":/skin_toolWidget/verify"},
    };
    if (button < 0 || button >= ButtonCount)
        return QString();
    return QString::fromLatin1(defaultSkin ? icons[button].plain : icons[button].skinned);
}

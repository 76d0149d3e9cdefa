#pragma once

#include <QList>
#include <QString>

// Where the home page's business buttons go for each installation layout
// (system/syslayout: 0 standard, 1 visitor desk, 2 face verification; any
// other value leaves the grid empty), and their pictures per skin.
class HomeButtonLayout
{
public:
    enum Button {
        Monitor,
        EventCenter,
        Playback,
        EventHandle,
        Plans,
        Resources,
        Visitors,
        Profiles,
        FaceMatch,
        FaceSearch,
        ButtonCount
    };
    enum { Separator = -1 };

    struct Cell
    {
        int item; // a Button, or Separator for the separator line
        int row;
        int column;
        int rowSpan;
        int columnSpan;
    };

    struct Grid
    {
        QList<Cell> cells;
        QList<int> rowStretch;    // per row from 0; empty: none set
        QList<int> columnStretch; // per column from 0
        bool hasButton(int button) const;
        bool hasSeparator() const { return hasButton(Separator); }
        int buttonCount() const;
    };

    static Grid forLayout(int sysLayout);
    static QString icon(int button, bool defaultSkin);
};

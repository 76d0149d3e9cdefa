#pragma once

#include <QString>

// Looks shared by the sub-station window and the pages of its wizard.
class SlaveWizardStyle
{
public:
    // The wizard's buttons: a thin grey frame, green on hover, blue pressed.
    static QString button();
    // The header of the sub-station tables.
    static QString tableHeader();
    // The program's list style: no border, alternate rows #edf0f7, selection
    // #228833, 12-pixel scroll bars with a #cdcdcd handle of radius 3 on white.
    static QString listTable();
    // The rights tree of the sub-station user editor: white, text #444444,
    // disabled items grey, the device tree's branch lines and check boxes.
    static QString rightsTree();
};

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
};

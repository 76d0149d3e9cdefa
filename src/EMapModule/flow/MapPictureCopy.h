#ifndef MAPPICTURECOPY_H
#define MAPPICTURECOPY_H

#include <QString>

// Copies a picture the operator chose into the map picture folder under a
// name of its own (the extension kept), so a copy never replaces another
// map's picture and a file picked from the folder itself stays where it is.
class MapPictureCopy
{
public:
    // The copy's path, or empty when the folder cannot be made or the copy
    // fails or the folder leads out of the data folder it stands in. The
    // folder is created owner-only when missing.
    static QString copyInto(const QString &folder, const QString &chosen);
    // Creates the folder readable by its owner only when it is missing.
    static bool makeFolder(const QString &folder);
};

#endif

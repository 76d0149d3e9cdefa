#pragma once

#include "LogicMdl.h"

#include <QString>

// Finds the back end and resolves its entry points. The library is loaded by
// absolute path from the program's folder only, so nothing on the search path
// can stand in for it. Tests put their own entry points in place with
// setOverride() before CCommon is created.
class LogicMdlLibrary
{
public:
    // File name of the back end inside the program's folder.
    static QString fileName();
    // Absolute path the client loads: VMS_LOGICMDL_DIR (when set, for tests
    // and tools run from elsewhere) or the program's folder, joined with fileName().
    static QString defaultPath();

    // Resolves the entry points: the override when one is set, else the library
    // at path (defaultPath() when empty). On failure returns false and says why.
    static bool resolve(LogicMdlEntryPoints *out, QString *error, const QString &path = QString());

    static void setOverride(const LogicMdlEntryPoints &entryPoints);
    static void clearOverride();
};

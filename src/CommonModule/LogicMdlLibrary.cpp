/*
 * Turns the back-end library's file into four callable entry points, or hands out the ones set by
 * setOverride(). resolve() tries the override first, then loads the library and looks up the names
 * defined in LogicMdl.h. The override lives in file-wide variables without a lock, so it must be
 * set before another thread may call resolve().
 */
#include "LogicMdlLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {
LogicMdlEntryPoints g_override;
bool g_hasOverride = false;
}

QString LogicMdlLibrary::fileName()
{
    return QStringLiteral("libSimLogicMdl.so");
}

QString LogicMdlLibrary::defaultPath()
{
    QString dir = qEnvironmentVariable("VMS_LOGICMDL_DIR");
    if (dir.isEmpty())
        dir = QCoreApplication::applicationDirPath();
    return QDir(dir).absoluteFilePath(fileName());
}

bool LogicMdlLibrary::resolve(LogicMdlEntryPoints *out, QString *error, const QString &path)
{
    // An override wins even when a path is given, and no library is loaded then.
    if (g_hasOverride) {
        *out = g_override;
        return out->isComplete();
    }
    const QString file = path.isEmpty() ? defaultPath() : path;
    // Given a bare file name, the system loader would look through its own library folders.
    if (!QFileInfo(file).isAbsolute()) {
        if (error)
            *error = QStringLiteral("back-end library path is not absolute: %1").arg(file);
        return false;
    }
    // The library stays loaded for the life of the process (answers may
    // still be in flight on its threads until stop() has returned): the
    // QLibrary object going out of scope does not unload it.
    QLibrary lib(file);
    if (!lib.load()) {
        if (error)
            *error = QStringLiteral("cannot load back-end library %1: %2").arg(file, lib.errorString());
        return false;
    }
    // Collected in a local record first, so a library that lacks one name leaves the caller's
    // record untouched.
    LogicMdlEntryPoints ep;
    ep.init = reinterpret_cast<InitLogicMdlFn>(lib.resolve(LOGICMDL_INIT_NAME));
    ep.create = reinterpret_cast<CreateLogicMdlFn>(lib.resolve(LOGICMDL_CREATE_NAME));
    ep.destroy = reinterpret_cast<DestroyLogicMdlFn>(lib.resolve(LOGICMDL_DESTROY_NAME));
    ep.uninit = reinterpret_cast<UninitLogicMdlFn>(lib.resolve(LOGICMDL_UNINIT_NAME));
    if (!ep.isComplete()) {
        if (error)
            *error = QStringLiteral("back-end library %1 lacks an entry point").arg(file);
        return false;
    }
    *out = ep;
    return true;
}

void LogicMdlLibrary::setOverride(const LogicMdlEntryPoints &entryPoints)
{
    g_override = entryPoints;
    g_hasOverride = true;
}

void LogicMdlLibrary::clearOverride()
{
    g_override = LogicMdlEntryPoints();
    g_hasOverride = false;
}

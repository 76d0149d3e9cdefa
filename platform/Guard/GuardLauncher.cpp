/*
 * Turns a bare file name into a checked absolute path, then holds the start back until the process
 * lock is free; both steps report failure through error and leave it untouched on success.
 */
#include "GuardLauncher.h"

#include "ProcessLock.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

QString GuardLauncher::resolveClient(const QString &guardDir, const QString &name, QString *error)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QChar(0))) {
        *error = QStringLiteral("not a bare file name: \"%1\"").arg(name);
        return QString();
    }
    const QFileInfo info(QDir(guardDir).filePath(name));
    // isFile() follows symbolic links, so a link has to be refused by its own test.
    if (info.isSymLink() || !info.isFile() || !info.isExecutable()) {
        *error = QStringLiteral("no program \"%1\" in %2").arg(name, guardDir);
        return QString();
    }
    return info.absoluteFilePath();
}

int GuardLauncher::run(const QString &clientPath, const QString &lockPath, const QString &workingDir,
                       int timeoutMs, QString *error)
{
    // 3 means the wait ran out and nothing was started, 4 that the start itself failed.
    if (!ProcessLock::waitUntilFree(lockPath, timeoutMs)) {
        *error = QStringLiteral("the old client still runs after %1 ms").arg(timeoutMs);
        return 3;
    }
    if (!QProcess::startDetached(clientPath, QStringList(), workingDir)) {
        *error = QStringLiteral("cannot start %1").arg(clientPath);
        return 4;
    }
    return 0;
}

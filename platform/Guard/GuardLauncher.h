#ifndef GUARDLAUNCHER_H
#define GUARDLAUNCHER_H

#include <QString>

// What the guard program does: find the client beside itself, wait until the
// old client has let go of its process lock, start the new one.
class GuardLauncher
{
public:
    // The client's path in guardDir for a bare file name; empty (and a reason
    // in error) for anything with a folder part, a dot name, or a file that is
    // not an executable regular file there.
    static QString resolveClient(const QString &guardDir, const QString &name, QString *error);

    // Waits for lockPath to be free (at most timeoutMs), then starts the client
    // detached in workingDir. Returns 0 on success, else a non-zero code with
    // the reason in error.
    static int run(const QString &clientPath, const QString &lockPath, const QString &workingDir,
                   int timeoutMs, QString *error);
};

#endif

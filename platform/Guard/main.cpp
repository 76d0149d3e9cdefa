// Starts the client again after it ended with its restart code. Takes the
// client's bare file name, finds it in this program's own folder, waits until
// the old client has ended and starts the new one in the same working folder.
#include "GuardLauncher.h"
#include "ProcessLock.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {
// The old client shuts its services down before it lets go of the lock; a
// minute covers a slow back end without leaving the guard around for ever.
const int kWaitForOldClientMs = 60000;
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: gd CLIENT-FILE-NAME\n");
        return 2;
    }
    QString error;
    const QString client = GuardLauncher::resolveClient(app.applicationDirPath(), args.at(1), &error);
    if (client.isEmpty()) {
        std::fprintf(stderr, "gd: %s\n", qPrintable(error));
        return 2;
    }
    const int rc = GuardLauncher::run(client, ProcessLock::defaultPath(), QDir::currentPath(),
                                      kWaitForOldClientMs, &error);
    if (rc != 0)
        std::fprintf(stderr, "gd: %s\n", qPrintable(error));
    return rc;
}

// Shows a folder or file in the desktop's own program. Tests and unattended
// runs replace the opener; nothing here builds a command from a path.
#pragma once

#include <QUrl>

#include <functional>

class DesktopOpener
{
public:
    using Hook = std::function<bool(const QUrl &)>;

    // QDesktopServices::openUrl, or the hook while one is set.
    static bool open(const QUrl &url);
    static void setHook(Hook hook);
};

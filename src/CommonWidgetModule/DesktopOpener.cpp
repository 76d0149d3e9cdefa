/*
 * Passes a URL to the hook or the desktop and returns the answer, true or false, unchanged.
 */
#include "DesktopOpener.h"

#include <QDesktopServices>

namespace {

DesktopOpener::Hook &hook()
{
    // Built on first use, so setHook works even while other files' statics are being initialised.
    static DesktopOpener::Hook h;
    return h;
}

} // namespace

bool DesktopOpener::open(const QUrl &url)
{
    if (hook())
        return hook()(url);
    return QDesktopServices::openUrl(url);
}

void DesktopOpener::setHook(Hook h)
{
    hook() = std::move(h);
}

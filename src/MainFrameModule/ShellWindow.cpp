#include "ShellWindow.h"

#include "MainWindow.h"
#include "Theme.h"

MainWindow *ShellWindow::find(QWidget *from)
{
    if (auto *registered = qobject_cast<MainWindow *>(Theme::instance()->mainWindow()))
        return registered;
    // The walk starts at the widget itself, and a null start skips the loop and gives null.
    for (QWidget *w = from; w; w = w->parentWidget()) {
        if (auto *window = qobject_cast<MainWindow *>(w))
            return window;
    }
    return nullptr;
}

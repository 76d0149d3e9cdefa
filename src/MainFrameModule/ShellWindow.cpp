#include "ShellWindow.h"

#include "MainWindow.h"

QWidget *ShellWindow::find(QWidget *from)
{
    if (g_mainWindow)
        return g_mainWindow;
    for (QWidget *w = from; w; w = w->parentWidget()) {
        if (qobject_cast<MainWindow *>(w))
            return w;
    }
    return nullptr;
}

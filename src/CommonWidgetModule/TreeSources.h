#pragma once

class QObject;

// Wires the shared device and view trees to the program's device directory,
// view cache and message box.
class TreeSources
{
public:
    // Installs adapters over the device directory and the bridge (creating
    // them when they do not exist yet) and routes the search tree's notices
    // to the message box. The adapters belong to owner, the application when
    // none is given. Call once at start-up, before the first tree is built:
    // a tree keeps the source it found when it was made.
    static void installDefaults(QObject *owner = nullptr);
};

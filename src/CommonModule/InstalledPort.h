// The one slot a module's port is installed in: the installed port while it
// lives, else the program's implementation over the bridge, made on first
// use and kept for the process (windows may ask before the program installs
// its port, or after it went). Tests install their fakes here.
#pragma once

#include <QPointer>

template <class Port, class BridgePort>
class InstalledPort
{
public:
    static Port *get()
    {
        if (slot())
            return slot().data();
        static Port *fallback = new BridgePort;
        return fallback;
    }
    // Does not take ownership; null puts the bridge's port back.
    static void set(Port *port) { slot() = port; }

private:
    static QPointer<Port> &slot()
    {
        static QPointer<Port> installed;
        return installed;
    }
};

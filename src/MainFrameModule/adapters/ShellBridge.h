#ifndef SHELLBRIDGE_H
#define SHELLBRIDGE_H

#include <QString>

class IAlarmSubscriptionFilter;

// The shell's one door onto the back-end bridge: starting and stopping it,
// the logged-in user, and the requests the shell passes on for its pages.
class ShellBridge
{
public:
    // The alarm filter the back end's callback asks (null: pass all); in
    // place before the bridge can deliver an alarm, removed after it stopped.
    static void setAlarmFilter(IAlarmSubscriptionFilter *filter);
    // Creates the bridge, which loads the back end; nothing happens when it
    // exists already.
    static void start();
    static bool hasBackEnd();
    // After login: the bridge starts routing the back end's answers.
    static void startNoticeTimer();
    // At shutdown, before the stores go: from here no answer arrives. Never
    // creates the bridge.
    static void stopBackEnd();
    // Last of all: unloads the back end and deletes the bridge.
    static void deleteBridge();

    // Name and password are bounded in bytes; false for an empty name or
    // one that is too long.
    static bool setCurrentUser(const QString &name, const QString &password, int right);
    static QString userName();
    static int userRight();

    // Every device of the directory takes the client's clock.
    static void synchroniseDeviceTimes();
};

#endif

// A plain local-file back end for the player's tests: one playback per
// handle with the state the back end reports, and a log of the calls.
#pragma once

#include "LocalFilePort.h"

#include <QMap>
#include <QStringList>

// The calls change the state as far as a player can observe it, and each one except state() is
// logged in order, so a test can check both what was asked for and what came of it.
class FakeLocalFilePort : public LocalFilePort
{
public:
    // An unknown handle gives a default State and adds no entry to the map.
    State state(int handle) override { return states.value(handle); }
    int open(int kind, const QString &path, int handle) override
    {
        calls << QStringLiteral("open %1 %2").arg(kind).arg(path);
        // The attempt is already in the log at this point, but a refused open stores no state.
        if (refuseOpen)
            return -1;
        State s;
        s.open = 1;
        s.speed = 25;
        states[handle] = s;
        return 0;
    }
    int stop(int handle) override
    {
        calls << QStringLiteral("stop");
        states.remove(handle);
        return 0;
    }
    int pause(int handle) override
    {
        calls << QStringLiteral("pause");
        State &s = states[handle];
        // Pausing is a toggle: a second call resumes playback.
        s.paused = s.paused ? 0 : 1;
        return 0;
    }
    int normal(int handle) override
    {
        calls << QStringLiteral("normal");
        State &s = states[handle];
        s.paused = s.stepping = 0;
        s.speed = 25;
        return 0;
    }
    int step(int handle, bool backward) override
    {
        calls << (backward ? QStringLiteral("step back") : QStringLiteral("step"));
        states[handle].stepping = 1;
        return 0;
    }
    int faster(int handle) override
    {
        calls << QStringLiteral("faster");
        // Sets a fixed value instead of doubling, so two calls in a row still give 50. normal()
        // returns to 25.
        states[handle].speed = 50;
        return 0;
    }
    int slower(int handle) override
    {
        calls << QStringLiteral("slower");
        states[handle].speed = 12;
        return 0;
    }
    int openSound(int handle) override
    {
        calls << QStringLiteral("sound %1").arg(handle);
        states[handle].sound = 1;
        return 0;
    }
    int closeSound() override
    {
        calls << QStringLiteral("close sound");
        // The call names no handle, so the sound is switched off for every playback.
        for (State &s : states)
            s.sound = 0;
        return 0;
    }
    int setVolume(int handle, int volume) override
    {
        calls << QStringLiteral("volume %1 %2").arg(handle).arg(volume);
        return 0;
    }

    QMap<int, State> states;
    QStringList calls;
    bool refuseOpen = false;
};

#pragma once

#include <QString>

// What the TV-wall pages tell the alarm linkage, which is built after them:
// a free window closed or a scene cleared (window 0) ends the alarm pushes
// shown there; a wall saved in the wizard drops every pending push. The
// alarm linkage implements it and the shell installs it at start-up; until
// then the installed links do nothing.
class TvWallPushLinks
{
public:
    virtual ~TvWallPushLinks() = default;

    // The installed links, or the do-nothing ones; never null.
    static TvWallPushLinks *instance();
    // nullptr puts the do-nothing links back. The links must outlive their use.
    static void install(TvWallPushLinks *links);

    virtual void notifyTvWallWindow(int decoderId, const QString &screenId, int windowId)
    {
        (void)decoderId;
        (void)screenId;
        (void)windowId;
    }
    virtual void clearTvWallPushTasks() {}
};

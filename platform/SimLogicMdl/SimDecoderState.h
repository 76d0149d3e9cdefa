// What a simulated decoder keeps of what its clients sent it: its split and
// window records (KQ_DCM_5514 family), a master's scene and weekly task plan
// per virtual screen (DCM2207 family).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

// One source of a task window, as the weekly block names it.
struct SimWallTaskSource
{
    QByteArray address;
    int port = 0;
    QByteArray user;
    QByteArray password;
    int channel = 0;  // counted from 0
    int dwellSeconds = 0;
};

// One task of a screen's weekly plan: seconds from Sunday 00:00:00, and the
// sources of each window of each scene, windows in the order of the block.
struct SimWallTask
{
    qint64 start = 0;
    qint64 stop = 0;
    QList<QList<QList<SimWallTaskSource>>> scenes;
};

struct SimDecoderState
{
    int splitCode = 1;                               // the split last set (1 one window)
    QList<QByteArray> windows;                       // window records (35,208 bytes each)
    QHash<QByteArray, QByteArray> scenes;            // by screen id (1,908,808 bytes each)
    QHash<QByteArray, QList<SimWallTask>> taskPlans; // by screen id
    bool polling = true;
    int fullScreen = -1;                             // the window shown alone, -1 none
    qint64 pollingSinceMs = 0;                       // when the polled sources last changed
};

// What the task plans of all decoders hold together, as a site's decoders
// keep them: a plan for each virtual screen of four walls of 64, and
// windows and sources together as in sixteen screens' weeks of the largest
// plan a client sends (28 tasks of 64-window views, 48 sources a window),
// some two hundred megabytes held. A master refuses a plan beyond them, and
// the state file is refused when its plans pass them.
namespace SimTaskPlanBounds {
constexpr qint64 kMostPlans = 4 * 64;
constexpr qint64 kMostEntries = 16 * 28 * 64 * (1 + 48);

// The windows and sources of a plan.
inline qint64 entriesOf(const QList<SimWallTask> &plan)
{
    qint64 n = 0;
    for (const SimWallTask &task : plan) {
        for (const auto &scene : task.scenes) {
            n += scene.size();
            for (const auto &window : scene)
                n += window.size();
        }
    }
    return n;
}
} // namespace SimTaskPlanBounds

#pragma once

#include "ChannelBindDBInfo.h"
#include "DeviceDBInfo.h"
#include "PlanViewDBInfo.h"
#include "PlanViewScreenDBInfo.h"
#include "TvWallRecords.h"
#include "TvWallSceneRules.h"
#include "TvWallWindowRecords.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <functional>

#pragma pack(push, 1)

// One entry of the weekly task block a wall's master decoder runs on its own
// (15,270,552 bytes): a task of the week with the scenes of its view on the
// screen, or the closing entry with the screen's scene as the decoder told it.
struct WallTaskEntry
{
    enum { Closing = 0, Task = 2, MaxScenes = 8 };

    int32_t type;
    int64_t start;  // seconds from Sunday 00:00:00
    int64_t stop;
    int32_t sceneCount;
    TvWallScene scenes[MaxScenes];
    char reserved[64];
};

#pragma pack(pop)

static_assert(sizeof(WallTaskEntry) == 15270552, "task entry");
static_assert(offsetof(WallTaskEntry, start) == 4, "task entry");
static_assert(offsetof(WallTaskEntry, stop) == 12, "task entry");
static_assert(offsetof(WallTaskEntry, sceneCount) == 20, "task entry");
static_assert(offsetof(WallTaskEntry, scenes) == 24, "task entry");
static_assert(offsetof(WallTaskEntry, reserved) == 15270488, "task entry");

// Turns the stored week of one virtual screen into the block for request
// 1016 operation 1. The block carries device logins because the decoder
// needs them to open the sources: it lives only until the answer and is
// wiped when released.
class TvWallTaskBlock
{
    Q_DECLARE_TR_FUNCTIONS(TvWallTaskBlock)
public:
    enum { DaySeconds = 86400, SceneFormat = 20, MaxTasks = 28 };

    // One task of the stored week that shows a view.
    struct Item
    {
        int week = 0;  // 1 Monday .. 7 Sunday
        int viewId = 0;
        QString start;  // "hh:mm:ss"
        QString stop;
    };

    // What the builder reads: the views as stored now, the wall's layouts of
    // a TV-wall view, the device directory and the chosen screen.
    struct Sources
    {
        std::function<PlanViewDBInfo(int viewId)> view;  // id -1 when no view has it
        std::function<QList<ChannelBindDBInfo>(int viewId)> bindings;
        std::function<QList<PlanViewScreenDBInfo>(const PlanViewDBInfo &view)> wallLayouts;
        std::function<DeviceDBInfo(int deviceId)> device;
        TvWallSceneRules::Screen screen;
    };

    // The block or why there is none (error names the view it refuses).
    struct Built
    {
        WallTaskEntry *block = nullptr;
        int entries = 0;
        QString error;
    };

    // The tasks of the rows that show a view, in row order and task order.
    static QList<Item> itemsOf(const QList<TaskPlanRecord> &rows);
    // day (Sunday 0) x 86,400 + seconds of the "hh:mm:ss" text (0 when
    // empty or unreadable); week 7 is Sunday.
    static qint64 weekSeconds(int week, const QString &time);

    // One entry per item and the closing entry carrying current.
    static Built build(const QList<Item> &items, const Sources &sources, const TvWallScene &current);
    // A week without a task: one entry without a scene, which clears the
    // decoder's plan.
    static Built clearing();
    // Wipes and frees a block of build or clearing.
    static void release(void *block, int entries);

    // The windows of a grid over the screen, row by row; with bigFirst the
    // first window covers every column but the last and every row but the
    // last.
    static QVector<TvWallWindowRect> gridRects(const TvWallSceneRules::Screen &screen, int rows, int columns,
                                               bool bigFirst);

private:
    static QString fillScene(TvWallScene &scene, const QVector<TvWallWindowRect> &rects, int windows,
                             const QList<ChannelBindDBInfo> &bindings, bool wallView, const Sources &sources,
                             const QString &viewName);
};

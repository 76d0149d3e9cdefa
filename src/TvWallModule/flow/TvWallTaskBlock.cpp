/*
 * Turns the stored tasks of a week into one contiguous block of fixed-size entries for a wall's
 * decoder. itemsOf first flattens the rows; build then looks up the view of each item, lays out
 * its windows and has fillScene write windows and sources straight into the block, with the
 * closing entry last. Nothing is kept between calls: the block and its entry count belong to the
 * caller, who must hand both to release. A refusal at any step ends the build with an error text
 * and no block.
 */
#include "TvWallTaskBlock.h"

#include "LogicBlock.h"
#include "TvWallWindowRules.h"

#include <QTime>

#include <cstring>

namespace {

enum { Sunday = 7 };

// A text fits its field when its UTF-8 bytes leave room for the terminator.
template <std::size_t N>
bool putText(char (&field)[N], const QString &text)
{
    // The limit counts UTF-8 bytes, not characters: a 16-byte field takes 15 bytes and refuses 16.
    // The copy writes no terminator, so the field must already be zeroed.
    const QByteArray utf8 = text.toUtf8();
    if (utf8.size() >= int(N))
        return false;
    std::memcpy(field, utf8.constData(), size_t(utf8.size()));
    return true;
}

QString viewLabel(const PlanViewDBInfo &view, int viewId)
{
    return view.name.isEmpty() ? TvWallTaskBlock::tr("view %1").arg(viewId) : view.name;
}

} // namespace

QList<TvWallTaskBlock::Item> TvWallTaskBlock::itemsOf(const QList<TaskPlanRecord> &rows)
{
    QList<Item> items;
    for (const TaskPlanRecord &row : rows) {
        for (const TaskPlanRecord::Task &t : row.task) {
            // A slot without a view makes no entry, so the list can be shorter than the number of
            // slots.
            if (t.view <= 0)
                continue;
            Item item;
            item.week = row.week;
            item.viewId = t.view;
            // The time fields are fixed arrays that may be filled to the last byte; strnlen stops
            // at their end, where strlen would read on.
            item.start = QString::fromUtf8(t.timestart, int(strnlen(t.timestart, sizeof t.timestart)));
            item.stop = QString::fromUtf8(t.timestop, int(strnlen(t.timestop, sizeof t.timestop)));
            items.append(item);
        }
    }
    return items;
}

qint64 TvWallTaskBlock::weekSeconds(int week, const QString &time)
{
    // Stored weeks give Sunday as 7, while the block counts days from Sunday. Tuesday (2) at
    // "08:30:00" becomes 2 x 86,400 + 30,600 = 203,400.
    const int day = week == Sunday ? 0 : week;
    const QTime t = QTime::fromString(time, QStringLiteral("hh:mm:ss"));
    return qint64(day) * DaySeconds + (t.isValid() ? QTime(0, 0).secsTo(t) : 0);
}

QVector<TvWallWindowRect> TvWallTaskBlock::gridRects(const TvWallSceneRules::Screen &screen, int rows, int columns,
                                                     bool bigFirst)
{
    QVector<TvWallWindowRect> rects;
    if (rows < 1 || columns < 1)
        return rects;
    // Integer division: a remainder stays uncovered at the right and bottom edge. A width of 1920
    // in 7 columns gives windows of 274, which end at 1918.
    const int w = (screen.right - screen.left) / columns;
    const int h = (screen.bottom - screen.top) / rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // The cells under the big window collapse into the one at row 0, column 0. On 1920 x
            // 1080 with 3 x 3 cells, four cells become one window of 1280 x 720, followed by the
            // five cells around it. With a single row or column no cell qualifies and the plain
            // grid remains.
            const bool inBig = bigFirst && r < rows - 1 && c < columns - 1;
            if (inBig && (r > 0 || c > 0))
                continue;
            if (inBig)
                rects.append({screen.left, screen.top, screen.left + (columns - 1) * w, screen.top + (rows - 1) * h});
            else
                rects.append({screen.left + c * w, screen.top + r * h, screen.left + (c + 1) * w,
                              screen.top + (r + 1) * h});
        }
    }
    return rects;
}

QString TvWallTaskBlock::fillScene(TvWallScene &scene, const QVector<TvWallWindowRect> &rects, int windows,
                                   const QList<ChannelBindDBInfo> &bindings, bool wallView, const Sources &sources,
                                   const QString &viewName)
{
    // Both numbers are checked because they index scene.windows separately: the rectangles in the
    // first loop, the window numbers in the second.
    if (rects.size() > TvWallScene::MaxWindows || windows > TvWallScene::MaxWindows)
        return tr("The view \"%1\" has more than %2 windows on a screen.").arg(viewName).arg(int(TvWallScene::MaxWindows));
    scene.format = SceneFormat;
    for (const TvWallWindowRect &r : rects) {
        // Counting goes on from the scene's own windowCount, so the scene must arrive zeroed. Ids
        // start at 1 and match the window numbers used by the bindings.
        TvWallSceneWindow &w = scene.windows[scene.windowCount];
        ++scene.windowCount;
        w.id = scene.windowCount;
        w.left = r.left;
        w.top = r.top;
        w.right = r.right;
        w.bottom = r.bottom;
    }
    // Walking window by window keeps the sources of a window in the order of the bindings. A
    // binding whose wndIndex lies outside 1 to windows is passed over.
    for (int number = 1; number <= windows; ++number) {
        TvWallSourceList &list = scene.windows[number - 1].sources;
        for (const ChannelBindDBInfo &b : bindings) {
            if (b.wndIndex != number)
                continue;
            if (list.count >= TvWallSourceList::MaxSources)
                return tr("A window of the view \"%1\" has more than %2 sources.").arg(viewName).arg(int(TvWallSourceList::MaxSources));
            // An unset lookup yields a default record, since calling an empty std::function would
            // throw.
            const DeviceDBInfo d = sources.device ? sources.device(b.deviceId) : DeviceDBInfo();
            TvWallSceneSource &s = list.sources[list.count];
            if (!putText(s.address, d.ip) || !putText(s.user, d.user) || !putText(s.password, d.passwd)) {
                // The address or user may already be in the slot when a later field fails, so the
                // slot is zeroed. list.count rises only after a slot is complete.
                std::memset(&s, 0, sizeof s);
                return tr("The address or login of device %1 in the view \"%2\" is too long for the decoder.")
                    .arg(d.name.isEmpty() ? QString::number(b.deviceId) : d.name, viewName);
            }
            s.protocol = TvWallWindowRules::protocolCode(d.manufactory, TvWallWindowRules::Dropped);
            s.port = d.port;
            // A TV-wall view keeps its channels counted from 0 already.
            s.channel = wallView ? b.waynum : b.waynum - 1;
            s.dwellSeconds = b.playTime;
            ++list.count;
        }
    }
    return QString();
}

TvWallTaskBlock::Built TvWallTaskBlock::build(const QList<Item> &items, const Sources &sources,
                                              const TvWallScene &current)
{
    Built built;
    const int entries = items.size() + 1;
    // Entries are large: 28 tasks and the closing entry take 29 x 15,270,552 = 442,846,008 bytes,
    // so a failed allocation is a real case. The product is formed in size_t because int would
    // overflow from 141 entries on.
    built.block = static_cast<WallTaskEntry *>(LogicBlock::AllocBlock(sizeof(WallTaskEntry) * size_t(entries)));
    if (!built.block) {
        built.error = tr("Not enough memory for the weekly task plan.");
        return built;
    }
    built.entries = entries;
    // Every refusal after the allocation must go through here, or the block would leak. The caller
    // gets a fresh Built, not the one whose pointer has just been freed.
    auto refuse = [&built](const QString &why) {
        release(built.block, built.entries);
        Built refused;
        refused.error = why;
        return refused;
    };
    for (int i = 0; i < items.size(); ++i) {
        const Item &item = items.at(i);
        WallTaskEntry &e = built.block[i];
        e.type = WallTaskEntry::Task;
        e.start = weekSeconds(item.week, item.start);
        e.stop = weekSeconds(item.week, item.stop);
        PlanViewDBInfo view = sources.view ? sources.view(item.viewId) : PlanViewDBInfo();
        const QList<ChannelBindDBInfo> bindings = sources.bindings ? sources.bindings(item.viewId)
                                                                   : QList<ChannelBindDBInfo>();
        const QString name = viewLabel(view, item.viewId);
        // A view without a wall number is split by its window count into one scene; a view of a
        // wall gets one scene per stored layout.
        if (view.tvSN <= 0) {
            e.sceneCount = 1;
            const QVector<TvWallWindowRect> rects = TvWallWindowRules::splitRects(
                {sources.screen.left, sources.screen.top, sources.screen.right, sources.screen.bottom}, view.wndNum);
            const QString why = fillScene(e.scenes[0], rects, view.wndNum, bindings, false, sources, name);
            if (!why.isEmpty())
                return refuse(why);
            continue;
        }
        const QList<PlanViewScreenDBInfo> layouts = sources.wallLayouts ? sources.wallLayouts(view)
                                                                        : QList<PlanViewScreenDBInfo>();
        if (layouts.size() > WallTaskEntry::MaxScenes)
            return refuse(tr("The view \"%1\" has more than %2 screen layouts.").arg(name).arg(int(WallTaskEntry::MaxScenes)));
        e.sceneCount = layouts.size();
        for (int s = 0; s < layouts.size(); ++s) {
            const PlanViewScreenDBInfo &l = layouts.at(s);
            // Checked before gridRects builds a rectangle per cell, and in 64 bits so that large
            // stored values cannot overflow the product.
            if (qint64(l.row) * l.col > TvWallScene::MaxWindows)
                return refuse(tr("The view \"%1\" has more than %2 windows on a screen.").arg(name).arg(int(TvWallScene::MaxWindows)));
            // These two counts come from grids with a big first window: 3 x 3 cells give 9 - 4 + 1
            // = 6 windows, 4 x 4 give 16 - 9 + 1 = 8.
            const bool big = l.wndNum == 6 || l.wndNum == 8;
            const QString why = fillScene(e.scenes[s], gridRects(sources.screen, l.row, l.col, big), l.wndNum,
                                          bindings, true, sources, name);
            if (!why.isEmpty())
                return refuse(why);
        }
    }
    // The closing entry sits behind the last task, so without items it is entry 0 and the whole
    // block.
    WallTaskEntry &closing = built.block[items.size()];
    closing.type = WallTaskEntry::Closing;
    closing.sceneCount = 1;
    std::memcpy(&closing.scenes[0], &current, sizeof current);
    return built;
}

TvWallTaskBlock::Built TvWallTaskBlock::clearing()
{
    Built built;
    // No field of the entry is set here, so its type and its scene count of 0 rest on AllocBlock
    // handing out zeroed memory.
    built.block = static_cast<WallTaskEntry *>(LogicBlock::AllocBlock(sizeof(WallTaskEntry)));
    if (built.block)
        built.entries = 1;
    else
        built.error = tr("Not enough memory for the weekly task plan.");
    return built;
}

void TvWallTaskBlock::release(void *block, int entries)
{
    if (!block)
        return;
    // The sources carry device passwords: nothing of them outlives the send.
    volatile unsigned char *bytes = static_cast<unsigned char *>(block);
    // entries must be the count the block was allocated with, as a larger one would write past its
    // end. Values below 1 count as one entry.
    const size_t size = sizeof(WallTaskEntry) * size_t(qMax(entries, 1));
    std::memset(const_cast<unsigned char *>(bytes), 0, size);
    LogicBlock::FreeBlock(block);
}

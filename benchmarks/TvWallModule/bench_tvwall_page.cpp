// An 8 x 8 wall with 32 virtual screens (two cells each): every screen's
// scene split 8 x 8 with its sources kept, the polling data of a 36-window
// view built for each, the memory the page holds for the scenes, and the
// virtual matrix (the 1010 block) of the wall.
#include "TvWallSceneRules.h"
#include "VirtualMatrixRecord.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstring>
#include <memory>
#include <vector>

namespace {

enum { Screens = 32, Side = 8 };

// Pairs with the raw ::operator new in zeroed(): the storage is handed back without running a
// destructor, so T must not own anything.
struct Freer
{
    void operator()(void *p) const { ::operator delete(p); }
};
// Gives a T made of zero bytes on the heap, without running a constructor. That only suits plain
// record types for which all zeroes is a valid empty state.
template <typename T>
std::unique_ptr<T, Freer> zeroed()
{
    void *p = ::operator new(sizeof(T));
    std::memset(p, 0, sizeof(T));
    return std::unique_ptr<T, Freer>(static_cast<T *>(p));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int units = VirtualMatrixRecord::Units;

    // The page keeps one scene per screen; the kept copy for polling only
    // while polling runs.
    std::vector<std::unique_ptr<TvWallScene, Freer>> scenes;
    for (int i = 0; i < Screens; ++i) {
        scenes.push_back(zeroed<TvWallScene>());
        TvWallScene &s = *scenes.back();
        s.windowCount = 4;
        // Four windows with 16 sources each give every split something to carry over.
        for (int w = 0; w < 4; ++w) {
            s.windows[w].id = w;
            s.windows[w].sources.count = 16;
        }
    }
    // One result scene serves all screens, so the timed loop allocates nothing here itself.
    auto split = zeroed<TvWallScene>();
    QElapsedTimer t;
    t.start();
    // Screens lie four to a row over eight rows, each a quarter of the wall wide and an eighth
    // high. Screen 5 is in column 1, row 1, so left is units / 4 and top is units / 8. The - 1
    // makes right and bottom inclusive, which keeps neighbours from sharing an edge.
    for (int i = 0; i < Screens; ++i) {
        const int left = (i % 4) * units / 4;
        const int top = (i / 4) * units / Side;
        TvWallSceneRules::splitScene(*scenes[i], {left, top, left + units / 4 - 1, top + units / Side - 1}, Side,
                                     Side, *split);
        // The result goes back as raw bytes, so TvWallScene must stay trivially copyable. This
        // copy counts in the split time.
        std::memcpy(scenes[i].get(), split.get(), sizeof(TvWallScene));
    }
    const qint64 splitNs = t.nsecsElapsed();

    QList<ChannelBindDBInfo> bindings;
    // Window numbers start at 1 here, while the scene's window ids above start at 0.
    for (int w = 1; w <= 64; ++w) {
        ChannelBindDBInfo b;
        b.wndIndex = w;
        b.deviceId = 1;
        b.waynum = 1;
        bindings << b;
    }
    auto polling = zeroed<DecodePollingData>();
    DeviceDBInfo device;
    device.ip = QStringLiteral("192.168.10.21");
    device.port = 8000;
    t.restart();
    for (int i = 0; i < Screens; ++i)
        TvWallSceneRules::viewPollingData(64, bindings, [&](int) { return device; }, *polling);
    const qint64 pollingNs = t.nsecsElapsed();

    auto matrix = zeroed<VirtualMatrixRecord>();
    int used = 0;
    for (int i = 0; i < Screens; ++i) {
        int x1, y1, x2, y2;
        // Screen 5 starts at row 1, column 2. The cell's right edge is then moved one cell width
        // further for the entry, so that it spans two cells.
        VirtualMatrixRecord::cellRect(i / 4, (i % 4) * 2, Side, Side, &x1, &y1, &x2, &y2);
        VirtualMatrixRecord::Entry *e =
            matrix->appendEntry(QByteArray::number(i * 2 + 1), QStringLiteral("virtualscreen_%1").arg(i), x1, y1,
                                x2 + units / Side, y2);
        // A screen counts as used only when both its entry and its slot were added; a null entry
        // is skipped.
        if (e && e->appendSlot("out-" + QByteArray::number(i), x1, y1, x2, y2))
            ++used;
    }

    out << "screens " << Screens << ", each split " << Side << " x " << Side << "\n";
    // Integer division drops fractions, so a split under one microsecond prints as 0.
    out << "split with sources kept: " << splitNs / 1000 / Screens << " us per screen\n";
    out << "polling data of a 64-window view (36 kept): " << pollingNs / 1000 / Screens << " us per screen\n";
    out << "scene memory held by the page: " << Screens * qint64(sizeof(TvWallScene)) / (1024 * 1024)
        << " MB (no kept copy until polling starts)\n";
    out << "virtual matrix: " << sizeof(VirtualMatrixRecord) << " bytes, " << matrix->usedEntries() << " entries, "
        << used << " output slots, " << (sizeof(VirtualMatrixRecord::Entry) - sizeof(VirtualMatrixRecord::OutputSlot))
        << " bytes of an entry used by a one-slot screen\n";
    return 0;
}

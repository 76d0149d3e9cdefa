/*
 * Builds the painting checks for detachable windows and tab bars. Two tables hold what differs
 * from widget to widget, and shared functions turn an entry into sampled pixels and expected
 * colours, giving back an empty string when all of them match. A window is checked twice in one
 * run, first attached to the main window and then detached, because its band, strip and margins
 * depend on that state. The window table serves two lists, one under the theme in force and one
 * under picture skins 2 to 4; the second sets the shared Theme back to its default skin when a
 * check ends.
 */
#include "DesignedLooks.h"

#include "../../EventCenterModule/FakeEventStore.h"
#include "../../PlanViewModule/FakePlanViewPort.h"
#include "../../VisitorModule/PersonTestSupport.h"
#include "EventCenterWidget.h"
#include "EventDealwithMainWidget.h"
#include "PageRegistry.h"
#include "PlanConfigCtrlBar.h"
#include "PlanConfigWidget.h"
#include "ProFileWidget.h"
#include "RealMonitorPages.h"
#include "SystemSetupTabWidget.h"
#include "TabMenuWidget.h"
#include "TabWidget.h"
#include "Theme.h"
#include "VerifyRealtimeWidget.h"
#include "VerifySystemWidget.h"
#include "VersionWidget.h"
#include "VisitorCtrlBar.h"
#include "VisitorSystemWidget.h"
#include "ZTabTitle.h"

#include <QAbstractButton>
#include <QLayout>
#include <QMargins>
#include <QPushButton>

using namespace DesignedLooks;

PlanConfigWidget *DesignedLooks::planConfiguration()
{
    // The view editor's video panel comes from the live view.
    static const bool registered = (RealMonitorPages::registerWith(PageRegistry::instance()), true);
    // The flag exists only for the comma expression's side effect. A function-local static is
    // initialised once, so the pages are registered on the first call, before the first widget is
    // made, and not again however many plan windows follow.
    Q_UNUSED(registered);
    return new PlanConfigWidget(nullptr, std::make_unique<FakePlanViewPort>());
}

namespace {

// Serves both as the outer ground of Framed windows and as the strip under the band of Framed and
// WhiteWithStrip ones, so a change here moves both expectations.
const QColor FrameGrey(0xdd, 0xe0, 0xe0);
// The title band of the person library and the visitor desk.
const QColor OwnBlue(7, 130, 237);

// What a detachable window paints behind its content, and where its content
// leaves that showing.
enum class Ground {
    Framed,          // grey, white from 5 pixels in, the grey strip under the band
    WhiteWithStrip,  // white, the grey strip under the band
    White,           // white
};

// One detachable window and the design it is held to. The check lambdas copy the row, because the
// vector it came from is gone by the time they run.
struct FrameRow
{
    const char *window;
    // Hands back a new window that the caller must own; sizedFrame puts it straight into a
    // unique_ptr.
    std::function<DetachableFrame *()> make;
    Ground ground;
    QMargins contentMargins;  // embedded; detached the band lies above them
    QColor band = QColor();     // the theme colour when invalid
    bool bandEmbedded = false;  // the band and strip (or skin picture) embedded too

    // Asks the theme when the check runs, not when the table is built, so an invalid band follows
    // the colour in force at that moment.
    QColor bandColour() const { return band.isValid() ? band : Theme::instance()->themeColor(); }
    // A detached window has its band whatever the row says; embedded, only a row with bandEmbedded
    // does.
    bool titled(bool detached) const { return detached || bandEmbedded; }
};

// Order and wording matter only for the row titles. Margins of zero, as the version window has,
// leave expectFrameShown nothing to sample, so that window is judged with its content hidden
// alone.
QVector<FrameRow> frameRows()
{
    const QMargins five(5, 5, 5, 5);
    return {
        {"plan configuration", planConfiguration, Ground::Framed, five},
        {"event processing", [] { return new EventDealwithMainWidget; }, Ground::Framed, QMargins(3, 3, 3, 3)},
        {"person library",
         [] {
             // Static because the widget receives only its address: the library has to outlive
             // each window made here, and those windows share it.
             static FakePersonLibrary library;
             return new ProFileWidget(nullptr, &library);
         },
         Ground::Framed, five, OwnBlue},
        {"visitor desk", [] { return new VisitorSystemWidget; }, Ground::Framed, five, OwnBlue},
        {"system set-up", [] { return new SystemSetupTabWidget({QStringLiteral("en")}); }, Ground::Framed, five},
        {"event centre",
         [] {
             // Static for the same reason as the person library: the parts carry a bare pointer to
             // it.
             static FakeEventStore store;
             EventCenterWidget::Parts parts;
             parts.store = &store;
             parts.level = [](int, int, int) { return -1; };
             parts.listen = false;
             return new EventCenterWidget(nullptr, parts);
         },
         Ground::WhiteWithStrip, QMargins(0, 5, 0, 0), QColor(), true},
        {"face match", [] { return new VerifyRealtimeWidget; }, Ground::White, five},
        {"face match search", [] { return new VerifySystemWidget; }, Ground::White, five},
        {"version", [] { return new VersionWidget; }, Ground::White, QMargins()},
    };
}

// The frame's own painting, the content hidden: the ground at the edges, the
// white inset 5 pixels in and, titled, the band in rows 0 to 39 and the strip
// in rows 40 to 44.
QString expectFramePainting(QWidget *w, const FrameRow &row, bool detached)
{
    const Ground ground = row.ground;
    const bool framed = ground == Ground::Framed;
    const QColor edge = framed ? FrameGrey : QColor(Qt::white);
    // With an inset of 0 the edge samples and the inset samples fall on the same pixels. Both
    // expect white there, so one list serves framed and unframed grounds.
    const int inset = framed ? 5 : 0;
    const int middle = w->height() / 2;
    const int centre = w->width() / 2;
    const int right = w->width() - 1;
    const int bottom = w->height() - 1;
    // In a framed window of 900 by 600 this expects grey at (0,300), (899,300) and (450,599), and
    // white at (5,300), (894,300) and (450,594).
    QStringList found{expectPainted(w, QPoint(0, middle), edge), expectPainted(w, QPoint(right, middle), edge),
                      expectPainted(w, QPoint(centre, bottom), edge),
                      expectPainted(w, QPoint(inset, middle), Qt::white),
                      expectPainted(w, QPoint(right - inset, middle), Qt::white),
                      expectPainted(w, QPoint(centre, bottom - inset), Qt::white)};
    // Without a band the top edge follows the same rule as the other three, and the band and strip
    // rows below do not apply.
    if (!row.titled(detached)) {
        found << expectPainted(w, QPoint(centre, 0), edge) << expectPainted(w, QPoint(centre, inset), Qt::white);
        return faults(found);
    }
    // The first, middle and last row of the band, so one that is too short or starts too low is
    // noticed.
    for (int y : {0, 20, 39})
        found << expectPainted(w, QPoint(centre, y), row.bandColour());
    // A White window has no strip. Its rows 40 to 44 are still sampled, which shows that no grey
    // appears there.
    const QColor strip = ground == Ground::White ? QColor(Qt::white) : FrameGrey;
    for (int y = 40; y <= 44; ++y)
        found << expectPainted(w, QPoint(centre, y), strip);
    // The first row under the strip: grey here means the strip is drawn too tall.
    found << expectPainted(w, QPoint(centre, 45), Qt::white);
    return faults(found);
}

// What shows of it round the content: the middle of each margin the content
// leaves, and the band's or the strip's rows above the content.
QString expectFrameShown(QWidget *w, const FrameRow &row, bool detached)
{
    const Ground ground = row.ground;
    const QMargins &margins = row.contentMargins;
    const QColor edge = ground == Ground::Framed ? FrameGrey : QColor(Qt::white);
    const int middle = w->height() / 2;
    const int centre = w->width() / 2;
    QStringList found;
    // The sample lies at index 1, the second pixel in from the edge, so a margin needs at least 2
    // pixels to show it; narrower ones are skipped.
    if (margins.left() > 1)
        found << expectPainted(w, QPoint(1, middle), edge);
    if (margins.right() > 1)
        found << expectPainted(w, QPoint(w->width() - 2, middle), edge);
    if (margins.bottom() > 1)
        found << expectPainted(w, QPoint(centre, w->height() - 2), edge);
    // Embedded, the band starts at row 0 and only the content's top margin leaves it visible: a
    // top margin of 5 gives rows 0 to 4.
    if (!detached && row.bandEmbedded) {
        for (int y = 0; y < margins.top(); ++y)
            found << expectPainted(w, QPoint(w->width() / 3, y), row.bandColour());
    } else if (!detached) {
        if (margins.top() > 1)
            found << expectPainted(w, QPoint(centre, 1), edge);
    } else if (ground != Ground::White) {
        // Detached, the top margin begins under the 40 rows of the band. A margin of 5 checks rows
        // 40 to 44 and one of 3 checks rows 40 to 42; the cap of 5 keeps a larger margin from
        // reaching past the strip.
        for (int y = 40; y < 40 + qMin(margins.top(), 5); ++y)
            found << expectPainted(w, QPoint(w->width() / 3, y), FrameGrey);
    } else if (margins.top() > 1) {
        found << expectPainted(w, QPoint(w->width() / 3, 41), Qt::white);
    }
    return faults(found);
}

// Both paintings of a window in one state.
QString expectFrame(DetachableFrame *w, const FrameRow &row, bool detached)
{
    // Lays the window out now instead of on a later event, so the content already has its place
    // for the state just switched to when the pixels are grabbed.
    w->layout()->activate();
    // The first layout item has to be a widget: it is hidden and shown below without a null check.
    QWidget *content = w->layout()->itemAt(0)->widget();
    // Taken before the content is hidden, since this pass is about what remains visible around it.
    const QString shown = expectFrameShown(w, row, detached);
    content->hide();
    const QString own = expectFramePainting(w, row, detached);
    // Shown again so that the check of the next state starts with the content in place.
    content->show();
    const QString state = detached ? QStringLiteral("detached: ") : QStringLiteral("embedded: ");
    // An empty string means success, so the state is put in front only of a real fault; a prefix
    // on its own would read as one.
    return faults({shown.isEmpty() ? QString() : state + shown,
                   own.isEmpty() ? QString() : state + QStringLiteral("(content hidden) ") + own});
}

// Empty when the widget paints there what the skin picture, stretched over
// the whole window, paints, darkened in the band's rows 0 to 39 as the main
// title bar is.
QString expectSkinPicture(QWidget *w, const QPoint &at)
{
    // The expected image is painted here at the window's own size and read at the same point.
    // White goes in first, so transparent parts of the picture come out white.
    QImage stretched(w->size(), QImage::Format_RGB32);
    stretched.fill(Qt::white);
    QPainter p(&stretched);
    // Reads the skin set at this moment, so setSkin has to come before the check.
    p.drawPixmap(stretched.rect(), Theme::instance()->skinPixmap(false));
    // Black at alpha 160 leaves 95/255 of each channel: white (255) becomes about 95 in the band,
    // while row 40 and below keep the picture's own colours.
    p.fillRect(0, 0, w->width(), 40, QColor(0, 0, 0, 160));
    p.end();
    return expectPainted(w, at, stretched.pixel(at));
}

// With a picture skin: titled, the picture instead of band and strip (and,
// content hidden, over the whole window), the title readable on it;
// untitled, the ground alone.
QString expectFrameInSkin(DetachableFrame *w, const FrameRow &row, bool detached)
{
    w->layout()->activate();
    QWidget *content = w->layout()->itemAt(0)->widget();
    const int third = w->width() / 3;
    QStringList found;
    if (detached) {
        // Each fourth row is enough for a picture. With a top margin of 5 the rows are 0, 4 and so
        // on to 44, so the samples cross from the darkened band into the undarkened part at row
        // 40.
        for (int y = 0; y < 40 + qMin(row.contentMargins.top(), 5); y += 4)
            found << expectSkinPicture(w, QPoint(third, y));
    } else if (row.bandEmbedded) {
        for (int y = 0; y < row.contentMargins.top(); ++y)
            found << expectSkinPicture(w, QPoint(third, y));
    }
    // A ratio below 4.5:1 counts as unreadable. It is measured only detached and before the
    // content is hidden.
    if (detached && typicalTextContrast(w->titleLabel()) < 4.5)
        found << QStringLiteral("title \"%1\" at %2:1")
                     .arg(w->titleLabel()->text())
                     .arg(typicalTextContrast(w->titleLabel()), 0, 'f', 2);
    content->hide();
    // One pixel in from the bottom left corner. Where the content leaves no margin it covers this
    // point, hence the sample after hiding it.
    const QPoint corner(1, w->height() - 2);
    // Row 20 lies in the darkened band and the corner in the plain picture, so both halves of the
    // expected image are tested.
    if (row.titled(detached))
        found << expectSkinPicture(w, QPoint(third, 20)) << expectSkinPicture(w, corner);
    else
        found << expectPainted(w, corner, row.ground == Ground::Framed ? FrameGrey : QColor(Qt::white));
    content->show();
    const QString state = detached ? QStringLiteral("detached: ") : QStringLiteral("embedded: ");
    const QString all = faults(found);
    return all.isEmpty() ? QString() : state + all;
}

// A tab bar whose selected tab is drawn with a top line only, on its ground.
struct TabRow
{
    const char *bar;
    std::function<QWidget *()> make;
    // Finds the selected tab inside the widget that make built, or gives null, which the check
    // reports as "no tab". Nothing in the check selects a tab, so the widget has to start with
    // this one selected.
    std::function<QWidget *(QWidget *)> selected;
    QColor ground;
    QColor line;
};

QVector<TabRow> tabRows()
{
    // The two greens differ by 1 in green and 3 in blue; each row names the one its own widget
    // draws.
    const QColor green(0x32, 0xb4, 0x31);
    const QColor otherGreen(0x32, 0xb3, 0x34);
    // value(0) gives null for an empty list, where indexing would be out of range.
    auto firstButton = [](QWidget *bar) { return bar->findChildren<QAbstractButton *>().value(0); };
    return {
        {"tab bar",
         [] {
             auto *tabs = new TabWidget(nullptr, false);
             tabs->addTab(new QWidget, QStringLiteral("Devices"));
             tabs->addTab(new QWidget, QStringLiteral("Groups"));
             tabs->resize(400, 200);
             return tabs;
         },
         [](QWidget *w) {
             // Matches by class name at run time and takes the first hit. The casts give both
             // returns the same type, which the lambda's deduced return type requires.
             for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
                 if (b->inherits("TabPushButton"))
                     return static_cast<QWidget *>(b);
             return static_cast<QWidget *>(nullptr);
         },
         Qt::white, otherGreen},
        {"tab title strip",
         [] {
             auto *strip = new ZTabTitle;
             strip->setTabCount(2);
             strip->setTabText(0, QStringLiteral("Guests"));
             strip->resize(300, 40);
             return strip;
         },
         [](QWidget *w) { return static_cast<QWidget *>(static_cast<ZTabTitle *>(w)->tab(0)); }, Qt::white, green},
        {"plan configuration tab bar", [] { return new PlanConfigCtrlBar; },
         [](QWidget *w) { return static_cast<QWidget *>(static_cast<PlanConfigCtrlBar *>(w)->planViewButton()); },
         Qt::white, green},
        {"visitor desk tab bar", [] { return new VisitorCtrlBar; },
         [](QWidget *w) { return static_cast<QWidget *>(static_cast<VisitorCtrlBar *>(w)->registerButton()); },
         Qt::white, green},
        {"face server menu in a row",
         [] {
             auto *menu = new TabMenuWidget(nullptr, TabMenuWidget::Row);
             menu->addItem(QStringLiteral("Face A"), QVariant());
             menu->addItem(QStringLiteral("Face B"), QVariant());
             return menu;
         },
         firstButton, QColor(0xcc, 0xe9, 0xf9), otherGreen},
    };
}

// The frame a row makes, at a size every window's parts fit.
std::function<std::unique_ptr<QWidget>()> sizedFrame(const std::function<DetachableFrame *()> &make)
{
    // Copies the factory into the closure: the reference passed in belongs to a table row that is
    // gone when the closure is called.
    return [make] {
        std::unique_ptr<QWidget> frame(make());
        frame->resize(900, 600);
        return frame;
    };
}

} // namespace

DesignedLookRows frameAndTabLooks()
{
    DesignedLookRows rows;
    for (const FrameRow &row : frameRows()) {
        rows.append({QStringLiteral("%1 window, embedded and detached: its frame").arg(QLatin1String(row.window)),
                     sizedFrame(row.make),
                     [row](QWidget *w) {
                         auto *frame = static_cast<DetachableFrame *>(w);
                         // Attaches explicitly, so the result does not depend on the state a new
                         // window starts in.
                         frame->attachToMainWindow();
                         // Kept in a variable because it has to be measured before the detach
                         // below changes the painting.
                         const QString embedded = expectFrame(frame, row, false);
                         frame->detachFromMainWindow();
                         return faults({embedded, expectFrame(frame, row, true)});
                     }});
    }
    // The skin's button frame stays off a selected tab: it would cut the tab
    // off from its page.
    for (const TabRow &row : tabRows()) {
        const auto make = row.make;
        rows.append({QStringLiteral("%1, the selected tab: its top line alone").arg(QLatin1String(row.bar)),
                     [make] { return std::unique_ptr<QWidget>(make()); },
                     [row](QWidget *w) {
                         QWidget *tab = row.selected(w);
                         if (!tab)
                             return QStringLiteral("no tab");
                         const int right = tab->width() - 1;
                         const int bottom = tab->height() - 1;
                         const int middle = tab->height() / 2;
                         // The line is two pixels thick, rows 0 and 1, and reaches both upper
                         // corners.
                         QStringList found{expectPainted(tab, QPoint(tab->width() / 2, 0), row.line),
                                           expectPainted(tab, QPoint(tab->width() / 2, 1), row.line),
                                           expectPainted(tab, QPoint(0, 0), row.line),
                                           expectPainted(tab, QPoint(right, 0), row.line)};
                         // Both sides, the bottom and the lower corners must show the plain
                         // ground, since a button frame would appear at exactly these pixels.
                         for (const QPoint &side : {QPoint(0, middle), QPoint(right, middle),
                                                    QPoint(tab->width() / 2, bottom), QPoint(0, bottom),
                                                    QPoint(right, bottom)})
                             found << expectPainted(tab, side, row.ground);
                         return faults(found);
                     }});
    }
    return rows;
}

DesignedLookRows frameInPictureSkinLooks()
{
    DesignedLookRows rows;
    for (const FrameRow &row : frameRows()) {
        rows.append({QStringLiteral("%1 window, embedded and detached: its frame under the picture skins")
                          .arg(QLatin1String(row.window)),
                     sizedFrame(row.make),
                     [row](QWidget *w) {
                         auto *frame = static_cast<DetachableFrame *>(w);
                         QStringList found;
                         // One window goes through all three skins, so a skin change on a living
                         // window is tested as well as the painting.
                         for (int skin = 2; skin <= 4; ++skin) {
                             Theme::instance()->setSkin(QStringLiteral(":/skin/skin_%1").arg(skin));
                             // From the second skin on, the previous turn has left the window
                             // detached.
                             frame->attachToMainWindow();
                             const QString embedded = expectFrameInSkin(frame, row, false);
                             frame->detachFromMainWindow();
                             const QString inSkin = faults({embedded, expectFrameInSkin(frame, row, true)});
                             if (!inSkin.isEmpty())
                                 found << QStringLiteral("skin %1: %2").arg(skin).arg(inSkin);
                         }
                         // The Theme instance is shared, so without this the checks that follow
                         // would run under skin 4. The loop has no early return, so a fault does
                         // not skip it.
                         Theme::instance()->setSkin(Theme::defaultSkinPath());
                         return faults(found);
                     }});
    }
    return rows;
}

#include "DesignedLooks.h"

#include "../../SystemManageModule/FakeSlavePorts.h"
#include "CustomSplitWidget.h"
#include "ExportConfigWidget.h"
#include "GuestEditWindow.h"
#include "HCalendarWidget.h"
#include "NVDConfigWidget.h"
#include "PlaybackBusyLabel.h"
#include "RotateWidget.h"
#include "SelectTimeWidget.h"
#include "SkinChooseWidget.h"
#include "SlaveManage.h"
#include "SlaveSetAddUserWidget.h"
#include "TvWallTaskCopyWidget.h"
#include "VerifySearchDetailWidget.h"
#include "VideoKeepToWidget.h"
#include "WindowSplitWidget.h"
#include "WindowTranslucency.h"
#include "lockscreen.h"

using namespace DesignedLooks;

namespace {

// The windows of their own with see-through parts (a shadow margin, gaps
// between buttons, the corners around a round picture): see-through where a
// compositing manager blends them, and opaque where none does (the window
// system would show them black), inside a one-pixel frame line.
struct ShadowedWindow
{
    const char *name;
    std::function<QWidget *()> make;
    QColor frame = QColor(170, 173, 176);
    // False for a window that paints its whole ground itself.
    bool seeThrough = true;
};

QVector<ShadowedWindow> shadowedWindows()
{
    return {
        {"custom split editor", [] { return new CustomSplitWidget(nullptr); }},
        {"person editor", [] { return new GuestEditWindow(nullptr); }},
        {"TV-wall task copy dialog", [] { return new TvWallTaskCopyWidget; }},
        {"decoder node dialog",
         [] {
             auto *w = new NVDConfigWidget;
             w->resize(700, 480);
             return w;
         }},
        {"configuration archive dialog",
         [] {
             auto *w = new ExportConfigWidget;
             w->resize(500, 400);
             return w;
         }},
        {"sub-station user editor",
         [] {
             auto *manager = new SlaveManage(new FakeSlaveStore, new FakeSlaveBackEnd);
             auto *w = new SlaveSetAddUserWidget(manager, SlaveUserDBInfo());
             manager->setParent(w);
             return w;
         }},
        {"face match details", [] { return new VerifySearchDetailWidget; }},
        {"plan time editor", [] { return new SelectTimeWidget; }},
        {"skin chooser", [] { return builtInScratchFolder([] { return new SkinChooseWidget; }); }},
        {"lock screen padlock", [] { return new lockscreen; }},
        {"lock screen form",
         [] {
             auto *w = new lockscreen;
             w->unfold();
             return w;
         }},
        {"video save dialog", [] { return new VideoKeepToWidget; }},
        {"map icon rotation", [] { return new RotateWidget; }, QColor(0x88, 0x88, 0x88)},
        // Its frame is the bar's ground its buttons stand on, to their edges.
        {"live view split pop-up", [] { return new WindowSplitWidget; }, QColor()},
        {"playback search wait", [] { return new PlaybackBusyLabel; }},
        {"date and time pop-up", [] { return new HCalendarWidget; }, QColor(0xc8, 0xc9, 0xcd), false},
    };
}

// The pixels of the window's outer three-pixel ring (no window draws its body there): corners and edge middles.
QVector<QPoint> marginPoints(const QSize &size)
{
    const int w = size.width(), h = size.height();
    QVector<QPoint> points;
    for (int d = 0; d < 3; ++d)
        points << QPoint(d, d) << QPoint(w - 1 - d, d) << QPoint(d, h - 1 - d) << QPoint(w - 1 - d, h - 1 - d)
               << QPoint(w / 2, d) << QPoint(w / 2, h - 1 - d) << QPoint(d, h / 2) << QPoint(w - 1 - d, h / 2);
    return points;
}

QString pixelText(const QPoint &at, QRgb c)
{
    return QStringLiteral("(%1,%2) is %3 alpha %4").arg(at.x()).arg(at.y()).arg(name(c)).arg(qAlpha(c));
}

// Two pixels of the window's outermost line on its left, top, right and
// bottom, near its ends (a round picture covers the middles of some).
QVector<QPoint> frameLinePoints(const QSize &size)
{
    const int w = size.width(), h = size.height();
    return {QPoint(0, 2),     QPoint(0, h - 3),     QPoint(2, 0),     QPoint(w - 3, 0),
            QPoint(w - 1, 2), QPoint(w - 1, h - 3), QPoint(2, h - 1), QPoint(w - 3, h - 1)};
}

// Empty when no margin pixel is see-through or black and the frame line is
// drawn in `frame` on all four sides, inside the window (no line to check
// where `frame` is invalid).
QString opaqueMargin(QWidget *w, const QColor &frame)
{
    if (w->testAttribute(Qt::WA_TranslucentBackground))
        return QStringLiteral("the window is see-through without a compositing manager");
    const QImage shot = w->grab().toImage();
    for (const QPoint &at : marginPoints(shot.size())) {
        const QRgb c = shot.pixel(at);
        if (qAlpha(c) < 255 || distance(c, qRgb(0, 0, 0)) < 60)
            return QStringLiteral("the margin at %1, not the opaque frame").arg(pixelText(at, c));
    }
    for (const QPoint &at : frame.isValid() ? frameLinePoints(shot.size()) : QVector<QPoint>()) {
        const QRgb c = shot.pixel(at);
        if (distance(c, frame.rgb()) > 6)
            return QStringLiteral("the frame line at %1, not %2").arg(pixelText(at, c), frame.name());
    }
    return QString();
}

// Empty when the margin shows the designed see-through shadow.
QString seeThroughMargin(QWidget *w)
{
    const QImage shot = w->grab().toImage();
    for (const QPoint &at : marginPoints(shot.size())) {
        if (qAlpha(shot.pixel(at)) < 255)
            return QString();
    }
    return QStringLiteral("the whole margin is opaque although translucent windows work");
}

std::unique_ptr<QWidget> madeWith(int translucency, const std::function<QWidget *()> &make)
{
    // The windows decide when they are made.
    WindowTranslucency::setOverride(translucency);
    std::unique_ptr<QWidget> w(make());
    WindowTranslucency::setOverride(-1);
    return w;
}

} // namespace

DesignedLookRows opaqueWindowLooks()
{
    DesignedLookRows rows;
    for (const ShadowedWindow &window : shadowedWindows()) {
        const auto make = window.make;
        const QColor frame = window.frame;
        rows.append({QStringLiteral("%1: opaque margin without a compositing manager").arg(window.name),
                     [make] { return madeWith(0, make); }, [frame](QWidget *w) { return opaqueMargin(w, frame); }});
        if (window.seeThrough)
            rows.append({QStringLiteral("%1: see-through shadow with a compositing manager").arg(window.name),
                         [make] { return madeWith(1, make); }, seeThroughMargin});
    }
    return rows;
}

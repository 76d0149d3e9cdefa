#include "DesignedLooks.h"

#include "../../PlaybackModule/FakePlaybackBackEnd.h"
#include "BottomWidget.h"
#include "PageRegistry.h"
#include "QueryRecordWidget.h"
#include "RealMonitorPages.h"
#include "RealMonitorWidget.h"
#include "ResourceManege.h"
#include "Theme.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLayout>

using namespace DesignedLooks;

namespace {

// The veil the main title bar lays over a picture skin, in the 40 rows of a
// detached window's title band.
const QColor Veil(0, 0, 0, 160);
const int BandHeight = 40;

// How a window lays the skin picture under its title band.
enum class Picture {
    Stretched,        // as loaded, stretched over the whole window
    ScaledStretched,  // scaled to the main window, stretched over the whole window
    OwnSize,          // as loaded, at its own size from the top left corner
};

struct VeiledWindow
{
    const char *window;
    std::function<QWidget *()> make;  // the page, not yet detached
    std::function<void(QWidget *)> detach;
    Picture picture;
};

QWidget *alarmBar(QWidget *parent)
{
    return new BottomWidget(parent);
}

QVector<VeiledWindow> veiledWindows()
{
    return {
        {"playback",
         [] {
             // The playback page's video panel comes from the live view.
             static const bool registered = (RealMonitorPages::registerWith(PageRegistry::instance()), true);
             Q_UNUSED(registered);
             PlaybackParts parts;
             parts.backEnd = new FakePlaybackBackEnd;
             return builtInScratchFolder([&parts] { return new QueryRecordWidget(nullptr, parts, alarmBar); });
         },
         [](QWidget *w) { static_cast<QueryRecordWidget *>(w)->detachFromMainWindow(); }, Picture::Stretched},
        {"monitor page",
         [] {
             RealMonitorWidget::Parts parts;
             parts.alarmBar = alarmBar;
             auto *page = new RealMonitorWidget(nullptr, parts);
             page->setTitle(QStringLiteral("Monitor 2"));
             return page;
         },
         [](QWidget *w) { static_cast<RealMonitorWidget *>(w)->showTitleBar(); }, Picture::OwnSize},
        {"resource management",
         [] { return builtInScratchFolder([] { return new ResourceManege; }); },
         [](QWidget *w) { static_cast<ResourceManege *>(w)->showTitleBar(); }, Picture::ScaledStretched},
    };
}

// What the window paints, its content hidden, on the picture skin in use:
// white, the picture as the window lays it, the veil over the band alone.
QImage veiledSkin(const QSize &size, Picture picture)
{
    const QPixmap skin = Theme::instance()->skinPixmap(picture == Picture::ScaledStretched);
    QImage painted(size, QImage::Format_RGB32);
    painted.fill(Qt::white);
    QPainter p(&painted);
    p.drawPixmap(picture == Picture::OwnSize ? QRect(QPoint(0, 0), skin.size()) : painted.rect(), skin);
    p.fillRect(0, 0, size.width(), BandHeight, Veil);
    return painted;
}

// The window's own painting down a column clear of the title and buttons:
// the veiled picture in the band, the bare picture under it.
QString expectVeiledBand(QWidget *w, Picture picture)
{
    QList<QWidget *> content;
    for (int i = 0; i < w->layout()->count(); ++i)
        if (QWidget *c = w->layout()->itemAt(i)->widget(); c && c->isVisible())
            content << c;
    for (QWidget *c : content)
        c->hide();
    const int third = w->width() / 3;
    const QImage designed = veiledSkin(w->size(), picture);
    QStringList found;
    for (int y : {0, 20, BandHeight - 1, BandHeight, 60, w->height() - 2})
        found << expectPainted(w, QPoint(third, y), designed.pixel(third, y));
    for (QWidget *c : content)
        c->show();
    return faults(found);
}

} // namespace

DesignedLookRows skinVeilLooks()
{
    DesignedLookRows rows;
    for (const VeiledWindow &row : veiledWindows()) {
        const auto make = row.make;
        const auto detach = row.detach;
        const Picture picture = row.picture;
        rows.append({QStringLiteral("%1 window, detached: its white title readable on the veiled band of the picture skins")
                         .arg(QLatin1String(row.window)),
                     [make, detach] {
                         // As the main window detaches a page: a frameless window of its own, 1024 x 768.
                         std::unique_ptr<QWidget> window(make());
                         detach(window.get());
                         window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
                         window->resize(1024, 768);
                         return window;
                     },
                     [picture](QWidget *w) {
                         QStringList found;
                         for (int skin = 2; skin <= 4; ++skin) {
                             Theme::instance()->setSkin(QStringLiteral(":/skin/skin_%1").arg(skin));
                             QCoreApplication::processEvents();
                             // The title label lies at (50, 5) in every one of them.
                             auto *title = qobject_cast<QLabel *>(w->childAt(60, 20));
                             const double contrast = title ? typicalTextContrast(title) : 0;
                             QStringList inSkin{expectVeiledBand(w, picture)};
                             if (contrast < 4.5)
                                 inSkin << QStringLiteral("title \"%1\" at %2:1")
                                               .arg(title ? title->text() : QString())
                                               .arg(contrast, 0, 'f', 2);
                             const QString all = faults(inSkin);
                             if (!all.isEmpty())
                                 found << QStringLiteral("skin %1: %2").arg(skin).arg(all);
                         }
                         Theme::instance()->setSkin(Theme::defaultSkinPath());
                         return faults(found);
                     }});
    }
    return rows;
}

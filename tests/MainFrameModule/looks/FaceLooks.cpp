#include "DesignedLooks.h"

#include "../../FaceVerifyModule/FakeFaceServerPort.h"
#include "FaceCompareDataManager.h"
#include "LogicMdlCodes.h"
#include "LoopWaitBox.h"
#include "NewRealtimeVerifyWidgetEx.h"
#include "NewVerifyDetailWidget.h"
#include "NewVerifyServerWidget.h"
#include "RightConfigWidget.h"
#include "SearchWaitBox.h"
#include "ShownPicture.h"
#include "TabMenuWidget.h"
#include "VerifyAlarmInfo.h"
#include "VerifyAlarmLabelWidget.h"
#include "VerifyHistorySearchWidget.h"
#include "VerifyPicCompareWidget.h"
#include "VerifyRealtimeDataCenter.h"
#include "VerifyRealtimeWidget.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMovie>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

using namespace DesignedLooks;

namespace {

// The compare configuration's child that shows this tool tip or text.
template <class T>
T *childNamed(QWidget *w, const QString &tipOrText)
{
    for (T *c : w->findChildren<T *>()) {
        if (c->toolTip() == tipOrText || c->property("text").toString() == tipOrText)
            return c;
    }
    return nullptr;
}

// How the button's icon stands out from what is drawn behind it: the
// strongest contrast of its pixels (its text taken away meanwhile, so that
// only the icon differs).
double iconContrast(QAbstractButton *b)
{
    const QString text = b->text();
    const QIcon icon = b->icon();
    b->setText(QString());
    const double r = RenderedContrast::measure(
        b, [b] { b->setIcon(QIcon()); }, [b, icon] { b->setIcon(icon); });
    b->setText(text);
    return r;
}

// Empty when the search button's icon reads (3:1) before, during and after
// a hover of the mouse.
QString searchIconShown(QPushButton *search)
{
    QStringList found;
    auto check = [&found, search](const QString &when) {
        const double r = iconContrast(search);
        if (r < 3.0)
            found << QStringLiteral("icon %1 %2:1").arg(when).arg(r, 0, 'f', 2);
    };
    check(QStringLiteral("before a hover"));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(search, &enter);
    check(QStringLiteral("hovered"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(search, &leave);
    check(QStringLiteral("after a hover"));
    return found.join(QStringLiteral("; "));
}

// Empty when the checked button's picture shows on the tag: at least a third
// of what the picture draws stands out (3:1) from the tag behind it.
QString pressedPictureShown(QAbstractButton *b, const QString &which)
{
    const QImage own = b->icon().pixmap(b->iconSize(), QIcon::Normal, QIcon::On).toImage();
    int drawn = 0;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x)
            drawn += qAlpha(own.pixel(x, y)) > 127 ? 1 : 0;
    QWidget *window = b->window();
    const QRect area(b->mapTo(window, QPoint(0, 0)), b->size());
    const QIcon icon = b->icon();
    const QImage with = window->grab(area).toImage();
    b->setIcon(QIcon());
    const QImage without = window->grab(area).toImage();
    b->setIcon(icon);
    int standing = 0;
    RenderedContrast::forEachChanged(with, without, [&standing](int, QRgb p, QRgb q) {
        standing += RenderedContrast::ratio(p, q) >= 3.0 ? 1 : 0;
    });
    if (drawn > 0 && standing * 3 >= drawn)
        return QString();
    return QStringLiteral("%1 picture: %2 of its %3 pixels show on the tag").arg(which).arg(standing).arg(drawn);
}

const QString kServerIp = QStringLiteral("10.0.1.9");
const int kServerPort = 8091;

// The server dialog at the size its page shows it with, over a face port
// that answers as told, its fields filled.
std::unique_ptr<QWidget> serverDialog()
{
    auto *port = new FakeFaceServerPort;
    auto *manager = new FaceCompareDataManager;
    auto dialog = std::make_unique<NewVerifyServerWidget>(nullptr, manager);
    port->setParent(dialog.get());
    manager->setParent(dialog.get());
    VerifyServerInfo server;
    server.name = QStringLiteral("face");
    server.ip = kServerIp;
    server.port = kServerPort;
    server.user = QStringLiteral("admin");
    dialog->setServerInfo(server);
    dialog->passwordEdit()->setText(QStringLiteral("pw"));
    dialog->resize(600, 450);
    return std::unique_ptr<QWidget>(std::move(dialog));
}

// The screen rectangle of a widget.
QRect onScreen(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Empty when the wait box shows whole: square, so that the loop stays
// round, and its painted loop as wide as high.
QString loopShownWhole(LoopWaitBox *box)
{
    if (!box->isVisible())
        return QStringLiteral("wait box not shown");
    if (box->width() != box->height())
        return QStringLiteral("wait box %1 x %2, the loop squashed").arg(box->width()).arg(box->height());
    box->movie()->jumpToFrame(0);
    const QImage painted = box->grab().toImage();
    QRect light;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            if (qGray(painted.pixel(x, y)) > 230)
                light |= QRect(x, y, 1, 1);
    if (light.isEmpty() || qAbs(light.width() - light.height()) > 2)
        return QStringLiteral("loop painted %1 x %2").arg(light.width()).arg(light.height());
    return QString();
}

// The face-match page as the main window places it in a window of that
// width, in a language (its translation kept while the page lives), with
// comparisons of one and of three persons listed in the open slot, their
// pictures read. Records are filed under the ten-minute slot of the records'
// clock and the time line lists the open slot of that clock: on the wall
// clock the slot turning between filing and listing (or a record filed on a
// ten-second mark of a minute ending in 0, which goes to the slot before)
// would leave the list empty. The page has a records' store of its own, on a
// clock stopped mid-slot.
std::unique_ptr<QWidget> faceMatchPage(int windowWidth, const QString &language)
{
    return builtInScratchFolder([windowWidth, language] {
        const QDateTime moment(QDate(2026, 12, 14), QTime(12, 34, 56));
        VerifyRealtimeDataCenter::destroyInstance();
        VerifyRealtimeDataCenter::instance()->setClock([moment] { return moment; });
        auto *translation = new QTranslator;
        const bool translated = translation->load(QStringLiteral("vmsclient_") + language,
                                                  QCoreApplication::applicationDirPath() + QStringLiteral("/language"));
        if (translated)
            QCoreApplication::installTranslator(translation);
        auto *page = new VerifyRealtimeWidget;
        auto holder = placedPage(page, QSize(windowWidth, 670));
        translation->setParent(holder.get());
        holder->setObjectName(translated ? QString() : QStringLiteral("untranslated"));
        QImage face(400, 460, QImage::Format_RGB32);
        face.fill(QColor(0x6a, 0x8c, 0xaf));
        const QString picture = QDir::current().absoluteFilePath(QStringLiteral("match-face.jpg"));
        face.save(picture);
        for (int persons : {1, 3, 3}) {
            VerifyAlarmInfo r;
            r.type = AlarmType::FaceCompare;
            r.deviceId = 1;
            r.channel = 1;
            r.time = moment;
            r.picturePath = picture;
            for (int p = 0; p < persons; ++p) {
                VerifyAlarmInfo::VerifyPersonInfo hit;
                hit.rate = 95 - 10 * p;
                hit.name = QStringLiteral("Person %1").arg(p + 1);
                hit.address = QStringLiteral("%1 Harbour Road").arg(p + 1);
                hit.picturePath = picture;
                r.hits << hit;
            }
            page->content()->takeRecord(r);
        }
        return holder;
    });
}

// The hit list of a face-match page once its cards are listed and their
// pictures read; null when they do not come.
QListWidget *listedHits(QWidget *holder)
{
    auto *page = holder->findChild<VerifyRealtimeWidget *>();
    QListWidget *hits = page->content()->hitList();
    auto ready = [hits] {
        const auto panels = hits->viewport()->findChildren<NewVerifyDetailWidget *>();
        if (hits->count() < 3)
            return false;
        for (NewVerifyDetailWidget *panel : panels) {
            if (panel->isVisible() && (panel->capturedLoad()->isLoading() || panel->libraryLoad()->isLoading()))
                return false;
        }
        return true;
    };
    if (!QTest::qWaitFor(ready, 60000))
        return nullptr;
    // What the last picture read asked for (its card's layout) is done too.
    QCoreApplication::processEvents();
    return hits;
}

// Empty when every hit card in view shows its two pictures the designed 5 px
// apart, neither narrower than a face's shape at its height, the "similar
// target" button clear of both, and the card's edges reachable by scrolling
// the list sideways.
QString hitCardsHaveTheirRoom(QWidget *holder)
{
    if (holder->objectName() == QLatin1String("untranslated"))
        return QStringLiteral("no translation");
    QListWidget *hits = listedHits(holder);
    if (!hits)
        return QStringLiteral("the hit cards were not listed");
    QStringList found;
    int withMore = 0;
    QList<NewVerifyDetailWidget *> cards;
    for (NewVerifyDetailWidget *card : hits->viewport()->findChildren<NewVerifyDetailWidget *>()) {
        if (!card->isVisible())
            continue;
        cards << card;
        const QRect captured = card->capturedPicture()->geometry();
        const QRect library = card->libraryPicture()->geometry();
        const int apart = library.left() - captured.right() - 1;
        if (apart < 5)
            found << QStringLiteral("card %1 wide: pictures %2 px apart").arg(card->width()).arg(apart);
        for (const QRect &picture : {captured, library}) {
            if (picture.width() < int(picture.height() * 79.0 / 91.0))
                found << QStringLiteral("a picture %1 x %2").arg(picture.width()).arg(picture.height());
        }
        QToolButton *more = card->moreButton();
        if (!more->isVisible())
            continue;
        ++withMore;
        if (more->geometry().intersects(captured | library))
            found << QStringLiteral("\"%1\" at x %2, the library picture ends at x %3")
                         .arg(more->text()).arg(more->x()).arg(library.right());
    }
    if (withMore == 0)
        found << QStringLiteral("no card with a \"similar target\" button");
    // Its left edge shows with the list at its start, its right edge at its end.
    QScrollBar *sideways = hits->horizontalScrollBar();
    for (bool atEnd : {false, true}) {
        sideways->setValue(atEnd ? sideways->maximum() : 0);
        QCoreApplication::processEvents();
        for (NewVerifyDetailWidget *card : cards) {
            const QRect shown(card->mapTo(hits->viewport(), QPoint()), card->size());
            if (atEnd ? shown.right() >= hits->viewport()->width() : shown.left() < 0)
                found << QStringLiteral("card at x %1 to %2 with the list at its %3, the list %4 wide")
                             .arg(shown.left()).arg(shown.right())
                             .arg(atEnd ? QStringLiteral("end") : QStringLiteral("start"))
                             .arg(hits->viewport()->width());
        }
    }
    found.removeDuplicates();
    return faults(found);
}

} // namespace

DesignedLookRows faceLooks()
{
    auto configuration = [] {
        auto page = std::make_unique<RightConfigWidget>();
        page->resize(900, 500);
        return std::unique_ptr<QWidget>(std::move(page));
    };
    // A server menu of two entries, the first one current.
    auto serverMenu = [] {
        auto menu = std::make_unique<TabMenuWidget>(nullptr, TabMenuWidget::Column);
        menu->addItem(QStringLiteral("Face A"), QVariant());
        menu->addItem(QStringLiteral("Face B"), QVariant());
        menu->resize(130, 200);
        return std::unique_ptr<QWidget>(std::move(menu));
    };
    auto entry = [](QWidget *menu, int i) { return menu->findChildren<QPushButton *>().value(i); };
    auto pictureTab = [] {
        auto tab = std::make_unique<VerifyPicCompareWidget>();
        tab->resize(900, 600);
        return std::unique_ptr<QWidget>(std::move(tab));
    };
    auto historyTab = [] {
        auto tab = std::make_unique<VerifyHistorySearchWidget>();
        tab->resize(900, 600);
        return std::unique_ptr<QWidget>(std::move(tab));
    };
    // The open slot's tag with both its buttons on, as the time line starts.
    auto currentTag = [] {
        auto tag = std::make_unique<VerifyAlarmLabelWidget>(nullptr, true);
        tag->setChecked(AlarmType::FaceCompare | AlarmType::FaceCapture, true);
        return std::unique_ptr<QWidget>(std::move(tag));
    };
    return {
        {QStringLiteral("face search, the picture tab's search button icon around a hover"), pictureTab,
         [](QWidget *w) { return searchIconShown(static_cast<VerifyPicCompareWidget *>(w)->searchButton()); }},
        {QStringLiteral("face search, the history tab's search button icon around a hover"), historyTab,
         [](QWidget *w) { return searchIconShown(static_cast<VerifyHistorySearchWidget *>(w)->searchButton()); }},
        {QStringLiteral("face-match time line, the open slot's pressed pictures on its tag"), currentTag,
         [](QWidget *w) {
             QPushButton *known = childNamed<QPushButton>(w, QStringLiteral("known"));
             QPushButton *unknown = childNamed<QPushButton>(w, QStringLiteral("unknown"));
             if (!known || !unknown || !known->isChecked() || !unknown->isChecked())
                 return QStringLiteral("buttons not on");
             return faults({expectPainted(w, QPoint(116, 3), QColor(0x13, 0x57, 0xa3)),
                            pressedPictureShown(known, QStringLiteral("known")),
                            pressedPictureShown(unknown, QStringLiteral("unknown"))});
         }},
        // 80 x 80, in the login row left of its button: no text of the form,
        // the button's and the result's included, goes under it.
        {QStringLiteral("face-server dialog, the login wait box whole beside the form"), serverDialog,
         [](QWidget *w) {
             auto *dialog = static_cast<NewVerifyServerWidget *>(w);
             dialog->onSlotLoginFunc();
             LoopWaitBox *box = dialog->waitBox()->indicator();
             if (!dialog->isWaiting() || !box->isVisible())
                 return QStringLiteral("no wait");
             QStringList found{loopShownWhole(box), box->size() == QSize(80, 80)
                                                        ? QString()
                                                        : QStringLiteral("wait box %1 x %2").arg(box->width()).arg(box->height())};
             for (QWidget *c : dialog->findChildren<QWidget *>()) {
                 const QString text = c->property("text").toString();
                 if (c->window() == dialog && c->isVisible() && (!text.isEmpty() || qobject_cast<QLineEdit *>(c))
                     && box->geometry().intersects(onScreen(c)))
                     found << QStringLiteral("wait box over \"%1\"").arg(text);
             }
             return faults(found);
         }},
        // The designed pure green reads 1.37:1 on the white form: a darker green.
        {QStringLiteral("face-server dialog, the \"Ok!\" of a login in a green that reads"), serverDialog,
         [](QWidget *w) {
             auto *dialog = static_cast<NewVerifyServerWidget *>(w);
             auto *port = dialog->findChild<FakeFaceServerPort *>();
             auto *manager = dialog->findChild<FaceCompareDataManager *>();
             dialog->onSlotLoginFunc();
             port->answer(LogicCode::LoginFaceServer, reinterpret_cast<intptr_t>(manager), [](DEVICENOTICE &n) {
                 n.deviceId = kServerIp;
                 n.channel = kServerPort;
                 n.text = QStringLiteral("6");
             });
             QCoreApplication::processEvents();
             QLabel *result = dialog->resultLabel();
             if (result->text() != QStringLiteral("Ok!"))
                 return QStringLiteral("result \"%1\"").arg(result->text());
             const QRgb ink = textInk(result);
             const double r = RenderedContrast::ratio(ink, qRgb(255, 255, 255));
             return faults({expectTextInk(result, QColor(0x00, 0xd4, 0x00)),
                            r >= 2.0 ? QString() : QStringLiteral("reads %1:1").arg(r, 0, 'f', 2)});
         }},
        {QStringLiteral("compare configuration, the libraries hint in red"), configuration,
         [](QWidget *w) {
             QLabel *hint = childNamed<QLabel>(w, QStringLiteral("(config the libraries,please!)"));
             if (!hint)
                 return QStringLiteral("no hint");
             return expectTextInk(hint, QColor(0xff, 0x00, 0x00));
         }},
        // The arrows' own pictures: an arrow in the accent blue on white,
        // Add's pointing right (at the bindings), Del's left. Above the
        // shaft only the head paints: right of the middle for Add, left for Del.
        {QStringLiteral("compare configuration, the Add and Del arrows"), configuration,
         [](QWidget *w) {
             QPushButton *add = childNamed<QPushButton>(w, QStringLiteral("Add"));
             QPushButton *del = childNamed<QPushButton>(w, QStringLiteral("Del"));
             if (!add || !del)
                 return QStringLiteral("no arrows");
             const QColor arrow(0x2f, 0x7f, 0xd0);
             return faults({add->size() == QSize(25, 20) ? QString() : QStringLiteral("Add not 25 x 20"),
                            expectPainted(add, QPoint(9, 10), arrow),
                            expectPainted(add, QPoint(9, 5), Qt::white),
                            expectPainted(del, QPoint(16, 10), arrow),
                            expectPainted(del, QPoint(16, 5), Qt::white),
                            expectPainted(add, QPoint(14, 7), arrow),
                            expectPainted(add, QPoint(10, 7), Qt::white),
                            expectPainted(del, QPoint(10, 7), arrow),
                            expectPainted(del, QPoint(14, 7), Qt::white)});
         }},
        {QStringLiteral("server menu, the current entry"), serverMenu,
         [entry](QWidget *w) {
             QPushButton *current = entry(w, 0);
             return faults({expectPainted(current, QPoint(3, 3), QColor(0xcc, 0xe9, 0xf9)),
                            expectTextInk(current, QColor(0x44, 0x44, 0x44))});
         }},
        {QStringLiteral("server menu, another entry"), serverMenu,
         [entry](QWidget *w) {
             QPushButton *other = entry(w, 1);
             return faults({expectPainted(other, QPoint(3, 3), QColor(0xec, 0xf5, 0xfc)),
                            expectTextInk(other, QColor(0x33, 0x33, 0x33))});
         }},
        // The search tabs' size; what the window manager gets is its opacity.
        {QStringLiteral("face search wait box"),
         [] {
             auto box = std::make_unique<LoopWaitBox>(nullptr, QSizePolicy::Ignored);
             box->resize(200, 200);
             return std::unique_ptr<QWidget>(std::move(box));
         },
         [](QWidget *w) {
             auto *box = static_cast<LoopWaitBox *>(w);
             return faults({qFuzzyCompare(box->windowOpacity(), 0.8) ? QString() : QStringLiteral("opacity not 0.8"),
                            expectPainted(box, QPoint(2, 2), QColor(55, 135, 215)),
                            expectPainted(box, QPoint(197, 197), QColor(55, 135, 215)),
                            box->label()->geometry() == box->rect() ? QString() : QStringLiteral("label not the whole box")});
         }},
    };
}

// A hit of the face match in the hit column a 1024 x 768 window leaves
// (about 340 wide): the channel and "Device:" keep a gap between them.
DesignedLookRows faceMatchNarrowWindowLooks()
{
    DesignedLookRows rows;
    for (int width : {1024, 1220}) {
        for (const char *language : {"en", "zh_CN"}) {
            const QString lang = QLatin1String(language);
            rows.append({QStringLiteral("face match in a %1 x 768 window (%2), each hit card's pictures apart and "
                                        "\"similar target\" clear of them")
                             .arg(width).arg(lang),
                         [width, lang] { return faceMatchPage(width, lang); }, &hitCardsHaveTheirRoom});
        }
    }
    // The cards are the list's width and its spacing more: a bar to scroll sideways.
    rows.append({QStringLiteral("face match, the hit list's horizontal scroll bar 2 px on #dce4eb, #f1f1f1 pages, "
                                "a #49c200 handle"),
                 [] { return faceMatchPage(1220, QStringLiteral("en")); },
                 [](QWidget *holder) {
                     QListWidget *hits = listedHits(holder);
                     if (!hits)
                         return QStringLiteral("the hit cards were not listed");
                     QScrollBar *bar = hits->horizontalScrollBar();
                     if (!bar->isVisible())
                         return QStringLiteral("no horizontal scroll bar");
                     QStringList found;
                     if (bar->height() != 2)
                         found << QStringLiteral("%1 px high").arg(bar->height());
                     // The arrows are green behind the glyphs the style draws on them.
                     QStyleOptionSlider option;
                     option.initFrom(bar);
                     option.orientation = bar->orientation();
                     option.state |= QStyle::State_Horizontal;
                     option.minimum = bar->minimum();
                     option.maximum = bar->maximum();
                     option.sliderPosition = bar->sliderPosition();
                     option.sliderValue = bar->value();
                     option.singleStep = bar->singleStep();
                     option.pageStep = bar->pageStep();
                     const QRect arrows[] = {
                         bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine, bar)
                             & bar->rect(),
                         bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, bar)
                             & bar->rect()};
                     const QColor green(0x49, 0xc2, 0x00);
                     for (const QRect &arrow : arrows)
                         found << expectPainted(bar, arrow.topLeft(), green) << expectPainted(bar, arrow.bottomRight(), green);
                     const QImage painted = bar->grab().toImage();
                     const QVector<QRgb> designed{qRgb(0xdc, 0xe4, 0xeb), qRgb(0xf1, 0xf1, 0xf1), green.rgb()};
                     QVector<int> seen(designed.size());
                     for (int y = 0; y < painted.height(); ++y) {
                         for (int x = 0; x < painted.width(); ++x) {
                             if (arrows[0].contains(x, y) || arrows[1].contains(x, y))
                                 continue;
                             const QRgb c = painted.pixel(x, y);
                             int nearest = 0;
                             for (int d = 1; d < designed.size(); ++d)
                                 nearest = distance(c, designed[d]) < distance(c, designed[nearest]) ? d : nearest;
                             if (distance(c, designed[nearest]) > 6 && !found.join(QString()).contains(QLatin1String(" at x ")))
                                 found << QStringLiteral("painted %1 at x %2").arg(name(c)).arg(x);
                             else
                                 ++seen[nearest];
                         }
                     }
                     if (seen[2] == 0)
                         found << QStringLiteral("no #49c200 handle");
                     if (seen[1] == 0)
                         found << QStringLiteral("no #f1f1f1 page");
                     found.removeDuplicates();
                     return faults(found);
                 }});
    rows += {
        {QStringLiteral("face match hit 340 wide, a gap between the channel and \"Device:\""),
         [] {
             auto hit = std::make_unique<NewVerifyDetailWidget>(nullptr);
             VerifyAlarmInfo record;
             record.type = AlarmType::FaceCompare;
             record.time = QDateTime(QDate(2026, 12, 17), QTime(14, 46, 1));
             hit->setData(record);
             hit->channelValue()->setText(QStringLiteral("gate-2"));
             hit->deviceValue()->setText(QStringLiteral("gate"));
             hit->setFixedSize(340, 172);
             return std::unique_ptr<QWidget>(std::move(hit));
         },
         [](QWidget *w) {
             auto *hit = static_cast<NewVerifyDetailWidget *>(w);
             QLabel *channel = hit->channelValue();
             QLabel *caption = nullptr;
             for (QLabel *l : hit->findChildren<QLabel *>()) {
                 if (l->text() == NewVerifyDetailWidget::tr("Device:"))
                     caption = l;
             }
             if (!caption)
                 return QStringLiteral("no \"Device:\" caption");
             const int channelEnds = channel->x() + channel->fontMetrics().horizontalAdvance(channel->text());
             const int captionStarts = caption->x() + caption->contentsRect().left();
             return captionStarts - channelEnds >= 4 ? QString()
                                                     : QStringLiteral("channel ends at %1, \"Device:\" starts at %2")
                                                           .arg(channelEnds).arg(captionStarts);
         }},
    };
    return rows;
}

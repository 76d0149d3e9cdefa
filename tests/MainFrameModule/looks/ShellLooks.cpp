/*
 * Builds tables of look checks for the title bar, tab strips, login window, home page and device
 * search. Each row holds a title, a factory that hands over a new widget, and a check that
 * measures painted pixels or fonts and returns an empty text for a pass or a description of the
 * faults. Checks that isolate ink grab the same area twice, with and without the text or mark, and
 * compare the two pictures. Some of them change state shared by the whole program, the theme's
 * skin and the installed translator, and put it back before they end.
 */
#include "DesignedLooks.h"

#include "CSearchTree.h"
#include "ContentWidget.h"
#include "HomeButtonLayout.h"
#include "HomeWidget.h"
#include "LoginWindow.h"
#include "SkinButtonWidget.h"
#include "SkinToolButton.h"
#include "TabWidget.h"
#include "Theme.h"
#include "TitleTabButton.h"
#include "TitleWidget.h"
#include "ZTabTitle.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTranslator>

using namespace DesignedLooks;

namespace {

// A 2 px line of the colour across the top of the widget, in its middle.
QString expectTopLine(QWidget *w, const QColor &colour)
{
    const int x = w->width() / 2;
    // Rows 0 and 1 are both sampled, so a line one pixel thick is a fault. A thicker line passes
    // here; the callers limit it with a white sample at (3, 5). An empty text in the list counts
    // as a pass, so faults() gives an empty result when both samples match.
    return faults({expectPainted(w, QPoint(x, 0), colour), expectPainted(w, QPoint(x, 1), colour)});
}

// The font the title bar gives its placed tabs.
QFont placedTabFont()
{
    QFont font(QString::fromUtf8("微软雅黑"));
    // A size in pixels does not depend on the screen's resolution, unlike a point size.
    font.setPixelSize(14);
    font.setWeight(QFont::Bold);
    return font;
}

// Empty when a title-bar tab's text is painted in `expected` over the bar
// behind it (the tab itself is see-through).
QString expectInkOnBar(TitleTabButton *tab, const QColor &expected)
{
    // The grab goes through the window because the bar behind the text is painted by another
    // widget. Both the tab's position and its size are therefore turned into an area in window
    // coordinates.
    QWidget *bar = tab->window();
    const QRect area(tab->mapTo(bar, QPoint(0, 0)), tab->size());
    const QString text = tab->text();
    const QImage with = bar->grab(area).toImage();
    // Emptying the text leaves the background as the one thing the two pictures share, so whatever
    // differs is ink. The tab must keep its size meanwhile, or the two pictures would not line up;
    // tabOnBar fixes it at 110 x 80.
    tab->setText(QString());
    const QImage without = bar->grab(area).toImage();
    // The text has to come back, since one check calls this several times on the same tab.
    tab->setText(text);
    const QRgb ink = inkOfChange(with, without);
    // A distance of 12 still passes. The two designed colours, white and 230 grey, lie 25 apart in
    // each channel, so one cannot pass for the other.
    if (distance(ink, expected.rgb()) <= 12)
        return QString();
    return QStringLiteral("text painted %1, designed %2").arg(name(ink), expected.name());
}

LoginWindow *login(QWidget *w)
{
    // The cast is unchecked: pass only a widget that makeLogin built.
    auto *dialog = static_cast<LoginWindow *>(w);
    // No blinking cursor in the edits while their texts are read.
    dialog->setFocus();
    dialog->userEdit()->clearFocus();
    dialog->passwordEdit()->clearFocus();
    return dialog;
}

} // namespace

// The rows outlive this call, so their lambdas capture the local helpers and colours by value; a
// capture by reference would dangle once the table is returned.
DesignedLookRows shellLooks()
{
    // A tab bar of two tabs, the first one selected.
    auto twoTabs = [] {
        auto tabs = std::make_unique<TabWidget>(nullptr, false);
        tabs->addTab(new QWidget, QStringLiteral("Devices"));
        tabs->addTab(new QWidget, QStringLiteral("Groups"));
        tabs->resize(400, 200);
        return std::unique_ptr<QWidget>(std::move(tabs));
    };
    auto tab = [](QWidget *w, int i) {
        // Buttons are picked by class name through the meta-object, so their header is not needed
        // here. The index counts them in the order of the object tree, which has to match the
        // order of the tabs. An index out of range gives a null pointer.
        QList<QWidget *> tabs;
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            if (b->inherits("TabPushButton"))
                tabs << b;
        return tabs.value(i);
    };
    // A tab title strip of two tabs, the first one selected.
    auto twoTitles = [] {
        auto strip = std::make_unique<ZTabTitle>();
        strip->setTabCount(2);
        strip->setTabText(0, QStringLiteral("Guests"));
        strip->setTabText(1, QStringLiteral("Black list"));
        strip->resize(300, 40);
        return std::unique_ptr<QWidget>(std::move(strip));
    };
    auto makeLogin = [] { return std::unique_ptr<QWidget>(new LoginWindow); };
    // The title bar with Monitor 1 open beside Home and Emap.
    auto titleBar = [] {
        auto bar = std::make_unique<TitleWidget>();
        // Only the width is set; the bar keeps the height it chose for itself.
        bar->resize(1280, bar->height());
        bar->openTab(PageId::Real1);
        return std::unique_ptr<QWidget>(std::move(bar));
    };
    // A closable tab of the title bar as the bar holds it, on the built-in
    // skin's #2170C4.
    auto tabOnBar = [] {
        // The bar is made without a parent, so it is the window that expectInkOnBar and the close
        // cross check grab from. It owns the tab.
        auto bar = std::make_unique<QWidget>();
        QPalette ground = bar->palette();
        ground.setColor(QPalette::Window, QColor(0x21, 0x70, 0xc4));
        bar->setPalette(ground);
        bar->setAutoFillBackground(true);
        auto *tab = new TitleTabButton(QStringLiteral(":/toolWidget/yuan-monitor"), bar.get());
        tab->setText(QStringLiteral("Monitor1"));
        // The fixed size also keeps the tab from shrinking when a check empties its text.
        tab->setFixedSize(110, 80);
        bar->resize(110, 80);
        return bar;
    };
    auto businessButton = [] {
        auto button = std::make_unique<SkinButtonWidget>();
        button->setPicName(QStringLiteral(":/toolWidget/monitor"));
        button->setTexts(QStringLiteral("Realtime Video"), QStringLiteral("Real-time monitoring"));
        return std::unique_ptr<QWidget>(std::move(button));
    };
    // The labels' and boxes' style sheets say "gray"; the edits' palette
    // holds Qt's own grey.
    const QColor grey(0x80, 0x80, 0x80);
    // The two greys differ: a style sheet's "gray" is #808080, while Qt::gray is #a0a0a4. Swapping
    // them would fail the login rows.
    const QColor paletteGrey(Qt::gray);
    return {
        {QStringLiteral("tab bar, a tab not selected"), twoTabs,
         [tab](QWidget *w) {
             QWidget *other = tab(w, 1);
             return faults({expectTextInk(other, QColor(0x33, 0x33, 0x33)),
                            expectPainted(other, QPoint(3, 3), QColor(0xec, 0xf5, 0xfb))});
         }},
        {QStringLiteral("tab bar, the selected tab: green text and top line on white"), twoTabs,
         [tab](QWidget *w) {
             QWidget *current = tab(w, 0);
             // The sample at (3, 5) lies below the line's rows 0 and 1, so green that reaches down
             // that far is a fault.
             return faults({expectTextInk(current, QColor(0x32, 0xb3, 0x34)),
                            expectTopLine(current, QColor(0x32, 0xb3, 0x34)),
                            expectPainted(current, QPoint(3, 5), Qt::white)});
         }},
        {QStringLiteral("tab title strip, the selected and an unselected tab"), twoTitles,
         [](QWidget *w) {
             auto *strip = static_cast<ZTabTitle *>(w);
             QWidget *current = strip->tab(0);
             QWidget *other = strip->tab(1);
             // This strip's green is #32b431, not the tab bar's #32b334, so the two rows cannot
             // share one constant.
             return faults({expectTextInk(current, QColor(0x32, 0xb4, 0x31)),
                            expectTopLine(current, QColor(0x32, 0xb4, 0x31)),
                            expectPainted(current, QPoint(3, 5), Qt::white),
                            expectTextInk(other, QColor(0x32, 0x35, 0x35)),
                            expectPainted(other, QPoint(3, 5), QColor(0xf1, 0xf8, 0xfb))});
         }},
        {QStringLiteral("login window, labels and boxes in grey"), makeLogin,
         [grey](QWidget *w) {
             LoginWindow *dialog = login(w);
             QStringList found;
             // The search takes in labels at any depth, so a label added to the window later must
             // be grey as well.
             for (QLabel *label : dialog->findChildren<QLabel *>())
                 found << expectTextInk(label, grey);
             found << expectTextInk(dialog->keepPasswordBox(), grey) << expectTextInk(dialog->autoLoginBox(), grey);
             return faults(found);
         }},
        {QStringLiteral("login window, typed text in grey, the hints dimmer"), makeLogin,
         [paletteGrey](QWidget *w) {
             LoginWindow *dialog = login(w);
             QLineEdit *user = dialog->userEdit();
             // The hints are measured first, while both edits are still empty, because a
             // placeholder shows only in an empty edit.
             const QString hints = faults({expectDimmerHint(user), expectDimmerHint(dialog->passwordEdit())});
             // With its hint removed the user edit shows nothing when empty, so hint ink cannot
             // mix with the typed text's ink.
             user->setPlaceholderText(QString());
             user->setText(QStringLiteral("admin"));
             return faults({hints, expectTextInk(user, paletteGrey)});
         }},
        {QStringLiteral("login window, the labels in the sub-title font at 16 px"), makeLogin,
         [](QWidget *w) {
             // This is a copy, so setting 16 px leaves the theme's own font alone.
             QFont designed = Theme::instance()->subTitleFont();
             designed.setPixelSize(16);
             QStringList found;
             for (QLabel *label : login(w)->findChildren<QLabel *>())
                 found << expectTextFont(label, designed);
             return faults(found);
         }},
        {QStringLiteral("home page toolkit button, its label"),
         [] {
             auto button = std::make_unique<SkinToolButton>();
             button->setText(QStringLiteral("User Config"));
             return std::unique_ptr<QWidget>(std::move(button));
         },
         [](QWidget *w) { return expectTextInk(static_cast<SkinToolButton *>(w)->textLabel(), QColor(0x6a, 0x72, 0x72)); }},
        {QStringLiteral("title bar tab, its text: light grey, white where selected on the built-in skin"), tabOnBar,
         [](QWidget *w) {
             auto *tab = w->findChild<TitleTabButton *>();
             // One tab goes through four states in turn: not selected, selected, selected on a
             // picture skin, and selected after the return to the built-in skin. The order matters
             // because the selection stays on from the second state onwards.
             const QString other = expectInkOnBar(tab, QColor(230, 230, 230));
             tab->setSelected(true);
             const QString selected = expectInkOnBar(tab, Qt::white);
             // A picture skin's veiled bar keeps the grey readable.
             Theme::instance()->setSkin(QStringLiteral(":/skin/skin_2"));
             const QString onPicture = expectInkOnBar(tab, QColor(230, 230, 230));
             // The theme is one object for the whole program, so the skin must go back before the
             // check returns, or later rows would be measured on skin_2. The last measurement then
             // shows that the tab follows the switch back.
             Theme::instance()->setSkin(Theme::defaultSkinPath());
             return faults({other, selected, onPicture, expectInkOnBar(tab, Qt::white)});
         }},
        {QStringLiteral("title bar, the selected tab's text readable on the built-in skin's bar"), tabOnBar,
         [](QWidget *w) {
             auto *tab = w->findChild<TitleTabButton *>();
             // This tab was not placed by a title bar, so it lacks the placed font. Setting it
             // here makes the contrast that of 14 px bold strokes.
             tab->setFont(placedTabFont());
             tab->setSelected(true);
             const double r = typicalTextContrast(tab);
             // The limit compares the unrounded ratio: 1.996 fails although the message prints it
             // as 2.00:1.
             return r >= 2.0 ? QString() : QStringLiteral("text reads %1:1").arg(r, 0, 'f', 2);
         }},
        {QStringLiteral("title bar, the placed tabs' text at 14 px bold"), titleBar,
         [](QWidget *w) {
             auto *bar = static_cast<TitleWidget *>(w);
             // The Real1 button exists because titleBar opened that page.
             return faults({expectTextFont(bar->tabButton(PageId::Home), placedTabFont()),
                            expectTextFont(bar->tabButton(PageId::Real1), placedTabFont())});
         }},
        // Over the bar's #2170C4; the cross shows while it is pressed (or the
        // pointer is on it).
        {QStringLiteral("title bar tab, its close cross at picture width + 42 and readable on the bar"), tabOnBar,
         [](QWidget *w) {
             auto *tab = w->findChild<TitleTabButton *>();
             tab->showCloseButton();
             QPushButton *cross = tab->closeButton();
             // The expected place follows the picture: one 24 px wide puts the cross at x = 66. A
             // picture that fails to load has width 0, which would move the expected place to 42.
             const int pictureWidth = QPixmap(QStringLiteral(":/toolWidget/yuan-monitor")).width();
             const QRect designed(pictureWidth + 42, 0, 18, 18);
             const QRect area(cross->mapTo(w, QPoint(0, 0)), cross->size());
             // This picture must be taken before setDown(true), so that the cross is the
             // difference between the two. setDown changes the look without emitting pressed or
             // clicked, so the tab is not closed.
             const QImage without = w->grab(area).toImage();
             cross->setDown(true);
             const QImage with = w->grab(area).toImage();
             cross->setDown(false);
             const double shown = RenderedContrast::strongest(with, without);
             // Place and contrast are judged separately, so one run can report both. The place is
             // compared in the coordinates of the cross's parent, whereas the grabbed area is in
             // those of the bar.
             return faults({cross->geometry() == designed
                                ? QString()
                                : QStringLiteral("cross at (%1,%2) %3 x %4, designed at (%5,0) 18 x 18")
                                      .arg(cross->x()).arg(cross->y()).arg(cross->width()).arg(cross->height())
                                      .arg(designed.x()),
                            shown >= 3.0 ? QString()
                                         : QStringLiteral("cross reads %1:1 on the bar").arg(shown, 0, 'f', 2)});
         }},
        {QStringLiteral("home page business button, its caption at 15 px bold"), businessButton,
         [](QWidget *w) {
             QFont designed(QString::fromUtf8("微软雅黑"));
             // One pixel larger than the title bar's tabs, so placedTabFont() does not fit here.
             designed.setPixelSize(15);
             designed.setWeight(QFont::Bold);
             return expectTextFont(static_cast<SkinButtonWidget *>(w)->captionLabel(), designed);
         }},
        {QStringLiteral("home page business button, its caption readable on its #c8c9cc ground"), businessButton,
         [](QWidget *w) {
             QLabel *caption = static_cast<SkinButtonWidget *>(w)->captionLabel();
             const double r = RenderedContrast::textContrast(caption);
             // Two samples show that the ground reaches across the caption: near the top left
             // corner and near the right edge at half height. For a caption of 120 x 24 the second
             // is (118, 12).
             return faults({expectPainted(caption, QPoint(1, 1), QColor(0xc8, 0xc9, 0xcc)),
                            expectPainted(caption, QPoint(caption->width() - 2, caption->height() / 2),
                                          QColor(0xc8, 0xc9, 0xcc)),
                            r >= 2.0 ? QString() : QStringLiteral("caption reads %1:1").arg(r, 0, 'f', 2)});
         }},
        {QStringLiteral("device tree search, its hint dimmer than typed text"),
         [] {
             auto tree = std::make_unique<CSearchTree>();
             tree->resize(250, 400);
             return std::unique_ptr<QWidget>(std::move(tree));
         },
         [](QWidget *w) { return expectDimmerHint(static_cast<CSearchTree *>(w)->searchLine()); }},
    };
}

namespace {

// Empty when the label's text shows whole where its window shows it: the ink
// painted in its place is as wide as the text drawn in the label's font.
QString expectWholeText(QLabel *label)
{
    // Grabbing through the window counts what parents clip or neighbours cover; a grab of the
    // label alone would miss both.
    QWidget *window = label->window();
    const QRect area(label->mapTo(window, QPoint(0, 0)), label->size());
    const QString text = label->text();
    // setFixedSize overwrites both limits, so they are kept here to be restored.
    const QSize min = label->minimumSize();
    const QSize max = label->maximumSize();
    const QImage with = window->grab(area).toImage();
    // Holding the size stops the layout from moving the label or its neighbours once the text is
    // gone. Otherwise the second picture would show a shifted page, and the shift would count as
    // ink.
    label->setFixedSize(label->size());
    label->setText(QString());
    const QImage without = window->grab(area).toImage();
    // The text returns before the limits are released, so the layout never works with an empty
    // caption.
    label->setText(text);
    label->setMinimumSize(min);
    label->setMaximumSize(max);
    const int painted = inkBox(with, without).width();
    const int wanted = inkBoxOf(text, label->font()).width();
    // Two pixels of difference are allowed: for a text 100 px wide, 98 painted passes and 97 is
    // reported as cut off.
    if (painted >= wanted - 2)
        return QString();
    return QStringLiteral("\"%1\" painted %2 px wide, its text %3 px").arg(text).arg(painted).arg(wanted);
}

} // namespace

// The home page as the main window places it at its default 1220 x 768: every
// business caption shows whole, in the visitor-desk and face-verification
// layouts, in English and in Chinese.
DesignedLookRows homeCaptionLooks()
{
    DesignedLookRows rows;
    // Two layouts times two languages give four rows, each with its own page.
    for (int layout : {1, 2}) {
        for (const char *language : {"en", "zh_CN"}) {
            const QString lang = QLatin1String(language);
            rows.append({QStringLiteral("home page, layout %1, %2: every business caption whole at 1220 x 670")
                             .arg(layout).arg(lang),
                         [layout, lang] {
                             // The translator lives only while the page is built, which is when
                             // the captions must take their texts. It is removed before it goes
                             // out of scope; captions already set keep their strings.
                             QTranslator translator;
                             const bool loaded = translator.load(QStringLiteral("vmsclient_") + lang,
                                                                 QCoreApplication::applicationDirPath()
                                                                     + QStringLiteral("/language"));
                             if (loaded)
                                 QCoreApplication::installTranslator(&translator);
                             auto holder = placedPage(new HomeWidget(nullptr, layout));
                             QCoreApplication::removeTranslator(&translator);
                             // A factory can return nothing but the widget, so a failed load
                             // travels to the check in the object name. Without it the source
                             // texts would be measured as if they were the translation.
                             holder->setObjectName(loaded ? QString() : QStringLiteral("untranslated"));
                             return holder;
                         },
                         [](QWidget *w) {
                             if (w->objectName() == QLatin1String("untranslated"))
                                 return QStringLiteral("no translation");
                             QStringList found;
                             int shown = 0;
                             ContentWidget *content = w->findChild<HomeWidget *>()->contentWidget();
                             for (int b = 0; b < HomeButtonLayout::ButtonCount; ++b) {
                                 SkinButtonWidget *button = content->businessButton(b);
                                 // isVisible() is true only when all the parents are shown too, so
                                 // the page must be on show before this check runs. Buttons that
                                 // the layout leaves out are skipped.
                                 if (!button->isVisible())
                                     continue;
                                 ++shown;
                                 found << expectWholeText(button->captionLabel());
                             }
                             // The count guards the loop: with no button visible nothing would be
                             // measured, and the row would pass with an empty list.
                             if (shown != 8)
                                 found << QStringLiteral("%1 business buttons shown").arg(shown);
                             return faults(found);
                         }});
        }
    }
    return rows;
}

/*
 * Lists painting checks for single controls and small dialogs, each made of a title, a factory and
 * a check. The check brings the widget into the wanted state through its methods, button flags or
 * synthetic mouse events, then compares pixels, text ink or style sheets with the design and
 * returns the faults as text. Fixed sample points depend on the size set in the factory, so the
 * two have to change together. Small helpers cover what several checks need, such as dotted lines,
 * the states of text buttons and finding a button by its caption.
 */
#include "DesignedLooks.h"

#include "AddCruisePointWidget.h"
#include "CruiseRouteTable.h"
#include "CustomSplitDrawWidget.h"
#include "CustomSplitWidget.h"
#include "DownloadDetailWidget.h"
#include "DownloadListTable.h"
#include "DeviceManageLeftWidget.h"
#include "ModifyCruisePoint.h"
#include "PTZStatusButton.h"
#include "PointPatroWidget.h"
#include "PresetPointWidget.h"
#include "SampleDownload.h"
#include "Slider.h"
#include "ToolButton.h"
#include "VideoDownloadWidget.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

using namespace DesignedLooks;

namespace {

// Empty when some pixel from `from` to `to` (a row or a column) is painted in
// `expected`: dotted lines leave gaps, so a single point would be luck.
QString expectPaintedAlong(QWidget *w, const QPoint &from, const QPoint &to, const QColor &expected)
{
    // Both end points belong to the rectangle, and normalized() accepts them in either order. From
    // (20,150) to (380,150) the grab is 361 pixels wide and 1 high.
    const QRect span = QRect(from, to).normalized();
    const QImage image = w->grab(span).toImage();
    // One pixel within a distance of 6 is enough. This proves that the line is there, not that it
    // runs unbroken from end to end.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (distance(image.pixel(x, y), expected.rgb()) <= 6)
                return QString();
    return QStringLiteral("nothing from (%1,%2) to (%3,%4) painted %5")
        .arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y()).arg(expected.name());
}

// Sends the event straight to the widget and returns once it is handled, so the calls of a drag
// take effect in the order written and need no event loop.
void mouse(QWidget *w, QEvent::Type type, const QPoint &at)
{
    // The held buttons describe the state after the event: a release leaves none down, while a
    // move with the left button held counts as a drag.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

// A text button's border on its left edge, half way down.
QString expectBorder(QPushButton *b, const QColor &expected)
{
    return expectPainted(b, QPoint(0, b->height() / 2), expected);
}

// The light grey border, blue while pressed (a grab shows no hover).
QString expectTextButtonStates(QPushButton *b)
{
    // buttonWithText gives null when no caption matches, and this turns that into a fault instead
    // of a crash.
    if (!b)
        return QStringLiteral("button missing");
    QStringList found;
    found << expectBorder(b, QColor("lightgray"));
    // Sets the pressed look directly, without a click, so whatever the button is connected to does
    // not run.
    b->setDown(true);
    // The skin's pressed text is white: on the white face it would be lost.
    found << expectBorder(b, QColor("blue")) << expectTextInk(b, QColor("#343434"), 40);
    // Released again, so later samples of the same window see the button at rest.
    b->setDown(false);
    return faults(found);
}

// The caption has to match exactly, case included, and the first match wins. The checks therefore
// rely on the English captions they pass in.
QPushButton *buttonWithText(QWidget *w, const QString &text)
{
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// The percentage's ink over a full bar: of the pixels that change when the
// text is hidden, the one farthest from what lies behind it.
QPair<QRgb, QRgb> percentageInk(QProgressBar *bar)
{
    // Two grabs that differ only in the text: the pixels that change are the text, whatever its
    // font or position.
    const QImage with = bar->grab().toImage();
    bar->setTextVisible(false);
    const QImage without = bar->grab().toImage();
    // Restored so that the bar is left as it was found.
    bar->setTextVisible(true);
    // If no pixel changes this stays 0, which is 105 away from #696969 in each channel, so the
    // caller reports a missing percentage as the wrong colour.
    QPair<QRgb, QRgb> ink{0, 0};
    // Starts below any distance, so the first changed pixel is taken even when it barely differs.
    int farthest = -1;
    // Smoothed glyph edges are mixtures of ink and chunk. The pixel farthest from what lies behind
    // it is the nearest to pure ink.
    RenderedContrast::forEachChanged(with, without, [&](int, QRgb drawn, QRgb behind) {
        if (distance(drawn, behind) > farthest) {
            farthest = distance(drawn, behind);
            ink = {drawn, behind};
        }
    });
    return ink;
}

} // namespace

// A check casts the widget to the type its own factory made. static_cast does not verify this, so
// changing one half of an entry means changing the other.
DesignedLookRows resourceLooks()
{
    return {
        {QStringLiteral("device menu: the chosen button in the accent blue, the others plain"),
         [] {
             auto menu = std::make_unique<DeviceManageLeftWidget>();
             menu->resize(130, 400);
             return std::unique_ptr<QWidget>(std::move(menu));
         },
         [](QWidget *w) {
             auto *menu = static_cast<DeviceManageLeftWidget *>(w);
             QStringList found;
             // Step 0 expects the encoder button chosen, as the menu opens; step 1 expects the
             // roles swapped after decoderslot.
             for (int step = 0; step < 2; ++step) {
                 QPushButton *chosen = step == 0 ? menu->encoderButton() : menu->decoderButton();
                 QPushButton *plain = step == 0 ? menu->decoderButton() : menu->encoderButton();
                 // The chosen button is told by three things: accent text, an accent mark at its
                 // left edge and a white ground. The plain one has dark text on the menu's own
                 // ground.
                 found << expectTextInk(chosen, QColor("#429be8"))
                       << expectPainted(chosen, QPoint(1, chosen->height() / 2), QColor("#429be8"))
                       << expectPainted(chosen, QPoint(60, 4), Qt::white)
                       << expectTextInk(plain, QColor("#383838"))
                       << expectPainted(plain, QPoint(60, 4), QColor("#f1f8fb"));
                 // Makes the decoder button the chosen one for step 1. The second call, at the end
                 // of step 1, finds it chosen already.
                 menu->decoderslot();
             }
             found << expectPainted(w, QPoint(60, 300), QColor("#f1f8fb"));
             return faults(found);
         }},
        {QStringLiteral("custom split area: blue dotted grid lines, a green selection"),
         [] {
             auto area = std::make_unique<CustomSplitDrawWidget>();
             area->resize(400, 300);
             return std::unique_ptr<QWidget>(std::move(area));
         },
         [](QWidget *w) {
             auto *area = static_cast<CustomSplitDrawWidget *>(w);
             // Two by two in an area of 400 by 300 gives cells of 200 by 150, so the inner grid
             // lines lie at x = 200 and y = 150.
             area->onSlotSplitNumberWindow(2, 2);
             // One block over the four cells: the grid lines cross it.
             mouse(w, QEvent::MouseButtonPress, QPoint(10, 10));
             // The drag ends 10 pixels short of the opposite corner and so touches all four cells.
             mouse(w, QEvent::MouseMove, QPoint(390, 290));
             mouse(w, QEvent::MouseButtonRelease, QPoint(390, 290));
             // Works on the selection the drag has made, so it has to follow the release.
             area->joinSelection();
             // A short drag within the former top left cell selects the joined block, which the
             // green samples below need.
             mouse(w, QEvent::MouseButtonPress, QPoint(10, 10));
             mouse(w, QEvent::MouseMove, QPoint(20, 20));
             mouse(w, QEvent::MouseButtonRelease, QPoint(20, 20));
             // The two line checks run through the middle of the joined block, so they also show
             // that joining does not remove the grid lines. The point (100,75) is the centre of
             // the first cell, clear of the lines and the selection edge.
             return faults({expectPaintedAlong(w, QPoint(20, 150), QPoint(380, 150), QColor("blue")),
                            expectPaintedAlong(w, QPoint(200, 20), QPoint(200, 280), QColor("blue")),
                            expectPainted(w, QPoint(100, 2), QColor("#00ff00")),
                            expectPainted(w, QPoint(100, 75), QColor("#383e4a")),
                            expectPainted(w, QPoint(0, 100), QColor("#a4c746"))});
         }},
        {QStringLiteral("custom split templates: the selected one in #343434, the others #585858"),
         [] {
             auto editor = std::make_unique<CustomSplitWidget>(nullptr);
             editor->resize(640, 460);
             return std::unique_ptr<QWidget>(std::move(editor));
         },
         [](QWidget *w) {
             // Nothing here selects a template, so the editor has to open with the first one
             // current.
             QListWidget *list = static_cast<CustomSplitWidget *>(w)->templateList();
             const QRect chosen = list->visualItemRect(list->item(0));
             const QRect other = list->visualItemRect(list->item(1));
             // visualItemRect answers in viewport coordinates, so the samples are taken from the
             // viewport and not from the list around it.
             QWidget *items = list->viewport();
             // Above the icon and the count, the item's own ground.
             return faults({list->currentRow() == 0 ? QString() : QStringLiteral("template 0 not selected"),
                            expectPainted(items, QPoint(chosen.center().x(), chosen.top() + 2), QColor("#343434")),
                            expectPainted(items, QPoint(other.center().x(), other.top() + 2), QColor("#585858"))});
         }},
        {QStringLiteral("downloading list: a 20-pixel bar in its row, the percentage in grey over the chunk"),
         [] {
             auto downloads = std::make_unique<VideoDownloadWidget>();
             downloads->addDownloadTask(sampleDownload());
             return std::unique_ptr<QWidget>(std::move(downloads));
         },
         [](QWidget *w) {
             DownloadDetailWidget *list = static_cast<VideoDownloadWidget *>(w)->detailPage();
             // Without a bar nothing further can be measured, hence the early return with its own
             // message.
             QProgressBar *bar = list->bar(0);
             if (!bar)
                 return QStringLiteral("no bar in the first row");
             // A full bar puts the chunk behind the whole percentage, so its ink is compared
             // against a single colour.
             bar->setValue(100);
             // Lets pending layout and update events run before heights and cell positions are
             // read.
             QCoreApplication::processEvents();
             QStringList found;
             if (bar->height() != 20)
                 found << QStringLiteral("bar %1 high, designed 20").arg(bar->height());
             // The row shows above the bar; the chunk fills the bar.
             QWidget *rows = list->table()->viewport();
             // The bar sits in column 2 of the first row. The point 8 right and 2 down from the
             // cell's corner lies above a 20-pixel bar centred in a taller row, so chunk green
             // there means that the bar has been stretched over the cell.
             const QRect cell = list->table()->visualRect(list->table()->model()->index(0, 2));
             const QRgb chunk = QColor("#31b412").rgb();
             if (distance(paintedAt(rows, QPoint(cell.left() + 8, cell.top() + 2)), chunk) <= 30)
                 found << QStringLiteral("the chunk fills the row's cell");
             found << expectPainted(bar, QPoint(6, bar->height() / 2), QColor(chunk));
             const QPair<QRgb, QRgb> ink = percentageInk(bar);
             // Allows a distance of 12, since even the strongest pixel of smoothed text may fall a
             // little short of the pure grey.
             if (distance(ink.first, QColor("#696969").rgb()) > 12)
                 found << QStringLiteral("percentage painted %1, designed grey #696969").arg(name(ink.first));
             // By the usual relative luminance formula #696969 on #31b412 comes to about 2.0:1.
             // The limit sits right at the design, so a slightly lighter grey fails.
             if (RenderedContrast::ratio(ink.first, chunk) < 2.0)
                 found << QStringLiteral("percentage stands %1:1 over the chunk")
                              .arg(RenderedContrast::ratio(ink.first, chunk), 0, 'f', 2);
             return faults(found);
         }},
        {QStringLiteral("monitor tab button: transparent, hovered and pressed alike"),
         [] {
             auto page = std::make_unique<QWidget>();
             page->resize(120, 120);
             // The page fills itself with a dark colour of its own, so a button face painted by
             // the skin would stand out against it.
             QPalette pal = page->palette();
             pal.setColor(QPalette::Window, QColor("#383e4a"));
             page->setPalette(pal);
             page->setAutoFillBackground(true);
             (new ToolButton(QStringLiteral(":/ptz/ptz_sit"), page.get()))->move(10, 10);
             // The page is the button's parent and deletes it, so returning the page alone is
             // enough.
             return page;
         },
         [](QWidget *w) {
             auto *button = w->findChild<ToolButton *>();
             // Sampled in the page: the button itself draws nothing there.
             const QPoint corner = button->mapTo(w, QPoint(2, 2));
             QStringList found{expectPainted(w, corner, QColor("#383e4a"))};
             // Sets the flag that styles read as hover, because no real pointer is over the
             // widget. It stays set, so the last sample is both hovered and pressed.
             button->setAttribute(Qt::WA_UnderMouse, true);
             found << expectPainted(w, corner, QColor("#383e4a"));
             button->setDown(true);
             found << expectPainted(w, corner, QColor("#383e4a"));
             return faults(found);
         }},
        {QStringLiteral("PTZ lens row: the designed sheet, the lens picture whole over a dotted line"),
         [] {
             // The fixed width keeps the slider's length, and with it the place of the handle, the
             // same on each run.
             auto row = std::make_unique<Slider>();
             row->setFixedWidth(180);
             return std::unique_ptr<QWidget>(std::move(row));
         },
         [](QWidget *w) {
             auto *row = static_cast<Slider *>(w);
             QSlider *indicator = row->indicator();
             // Has to be kept in step with the sheet the widget sets: a changed rule there needs
             // the same change here.
             const QString designed = QStringLiteral(
                 "QSlider{ border:none;height:26px; }QSlider::groove:horizontal{ border:none;height:26px; }"
                 "QSlider::sub-page:horizontal{ border:none; }QSlider::add-page:horizontal{ border:none; }"
                 "QSlider::handle:horizontal{ background:url(:/ptz/ptz_aperture);width:26px;height:26px; }"
                 "QSlider::handle:horizontal:hover{ background:url(:/ptz/ptz_aperture); }"
                 "QSlider::handle:horizontal:disabled{ border:none; }");
             // Value 6 of 1 to 11 puts the handle in the middle.
             const QPoint centre = indicator->mapTo(w, QPoint(indicator->width() / 2, 13));
             // Near both ends and above the line at row 13, where a transparent groove lets the
             // row's background through.
             const QPoint left = indicator->mapTo(w, QPoint(4, 4));
             const QPoint right = indicator->mapTo(w, QPoint(indicator->width() - 4, 4));
             // Behind the row: the gap between the minus button and the slider.
             const QColor behind = paintedAt(w, QPoint(row->minusButton()->width() + 1, 4));
             // Row 13 is the middle of the 26-pixel handle, which reaches 13 pixels to either
             // side. Points 8 away are still inside the picture, so a clipped or shifted one
             // fails. The dotted line is sought in columns 0 to 8, at the slider's left end.
             return faults({expectStyle(indicator, designed),
                            expectPainted(w, centre, QColor("#2f7fd0"), 40),
                            expectPainted(w, centre + QPoint(8, 0), Qt::white, 20),
                            expectPainted(w, centre - QPoint(8, 0), Qt::white, 20),
                            expectPainted(w, left, behind),
                            expectPainted(w, right, behind),
                            expectPaintedAlong(w, indicator->mapTo(w, QPoint(0, 13)),
                                               indicator->mapTo(w, QPoint(8, 13)), Qt::black)});
         }},
        {QStringLiteral("preset buttons: light grey border, blue pressed"),
         [] {
             auto box = std::make_unique<PresetPointWidget>();
             box->resize(200, 60);
             return std::unique_ptr<QWidget>(std::move(box));
         },
         [](QWidget *w) {
             // One button comes from an accessor, the other is found by its caption; a changed
             // caption shows up as "button missing".
             auto *box = static_cast<PresetPointWidget *>(w);
             return faults({expectTextButtonStates(box->settingButton()),
                            expectTextButtonStates(buttonWithText(w, QStringLiteral("position to")))});
         }},
        {QStringLiteral("cruise box: the start button's designed sheet and picture"),
         [] {
             auto box = std::make_unique<PointPatroWidget>();
             box->resize(200, 200);
             return std::unique_ptr<QWidget>(std::move(box));
         },
         [](QWidget *w) {
             QPushButton *start = static_cast<PointPatroWidget *>(w)->startButton();
             // The sheet's text can be right while its picture does not load, which Qt style
             // sheets pass over without an error the check would see; the pixel shows that the
             // picture is really drawn.
             return faults({expectStyle(start, QStringLiteral(
                                "QPushButton{background:transparent;border:none;"
                                "background-image:url(:/pointPatro/start);}"
                                "QPushButton:hover,pressed{background:transparent;border:none;"
                                "background-image:url(:/pointPatro/start_hover);}")),
                            expectPainted(start, QPoint(3, 8), QColor("#2f7fd0"), 20)});
         }},
        {QStringLiteral("route table: no frame, a white header with a blue-grey rule"),
         [] {
             auto table = std::make_unique<CruiseRouteTable>(nullptr);
             table->resize(200, 150);
             return std::unique_ptr<QWidget>(std::move(table));
         },
         [](QWidget *w) {
             // The rule is the header's last row of pixels, so its position is taken from the
             // header's height and not from a fixed number.
             QHeaderView *header = static_cast<CruiseRouteTable *>(w)->horizontalHeader();
             // No frame: the left edge paints what the empty table paints.
             return faults({expectPainted(header, QPoint(5, 3), Qt::white),
                            expectPainted(header, QPoint(5, header->height() - 1), QColor("#c7d3df")),
                            expectPainted(w, QPoint(0, 100), paintedAt(w, QPoint(100, 100)))});
         }},
        {QStringLiteral("add-point dialog: blue top line, grey frame, its buttons' designed states"),
         [] { return std::unique_ptr<QWidget>(new AddCruisePointWidget(nullptr)); },
         [](QWidget *w) {
             // The blue line covers rows 0 and 1. The dialog keeps the size it gives itself, so
             // the bottom edge is read from its height, while the other points assume it is wider
             // than 140 and taller than 100.
             return faults({expectPainted(w, QPoint(140, 0), QColor("blue")),
                            expectPainted(w, QPoint(140, 1), QColor("blue")),
                            expectPainted(w, QPoint(0, 100), QColor(169, 172, 175)),
                            expectPainted(w, QPoint(140, w->height() - 1), QColor(169, 172, 175)),
                            expectTextButtonStates(buttonWithText(w, QStringLiteral("Save"))),
                            expectTextButtonStates(buttonWithText(w, QStringLiteral("Cancel")))});
         }},
        {QStringLiteral("point dialog: the add-point dialog's blue top line"),
         [] { return std::unique_ptr<QWidget>(new ModifyCruisePoint(nullptr)); },
         [](QWidget *w) {
             // The same colours as in the add-point dialog, at points that fit a window more than
             // 90 wide and 70 high.
             return faults({expectPainted(w, QPoint(90, 0), QColor("blue")),
                            expectPainted(w, QPoint(90, 1), QColor("blue")),
                            expectPainted(w, QPoint(0, 70), QColor(169, 172, 175))});
         }},
    };
}

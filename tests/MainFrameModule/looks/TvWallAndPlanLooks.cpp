/*
 * Builds the TV-wall, decoder-node and plan widgets one at a time and compares the pixels they
 * paint with the designed colours, sizes and pictures. Two functions return tables of rows, and a
 * row joins a caption, a builder that hands over a new widget, and a check that returns its faults
 * as text, empty when the look holds. The helpers in the unnamed namespaces either build such
 * widgets or probe a single point, cell or button, so a check is mostly a list of probes passed to
 * faults(). Checks may change the widget they get by selecting, hovering or toggling it, which is
 * why the probes of the resting look run before those steps.
 */
#include "DesignedLooks.h"

#include "EnableRatingLabel.h"
#include "EnableRatingWidget.h"
#include "EventPlanManage.h"
#include "LogicBlock.h"
#include "NVDOperatorWidget.h"
#include "PlanConfigCtrlBar.h"
#include "PoorCtrBar.h"
#include "TvWallRichScreen.h"
#include "TvWallSmallScreen.h"
#include "TvWallSourceBindTable.h"
#include "TvWallTaskPlanWidget.h"
#include "TvWallTaskTable.h"
#include "VirtualScreen.h"
#include "WindowBindSwitch.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>

using namespace DesignedLooks;

namespace {

// A bound-source table showing two sources of window 3.
std::unique_ptr<QWidget> bindTable()
{
    auto table = std::make_unique<TvWallSourceBindTable>();
    // The record comes from LogicBlock's allocator and must go back through FreeBlock, not delete
    // or free. It is released before the table is drawn, so the order rests on setBindInfo having
    // finished with it on return.
    auto *record = static_cast<TvWallWindowInfo *>(LogicBlock::AllocBlock(sizeof(TvWallWindowInfo)));
    record->window = 3;
    record->sourceCount = 2;
    for (int i = 0; i < 2; ++i) {
        std::strcpy(record->sources[i].address, "10.0.0.3");
        // Both sources share address and dwell time; channel and stream type are 0 in the first
        // row and 1 in the second.
        record->sources[i].channel = i;
        record->sources[i].dwellSeconds = 20;
        record->sources[i].streamType = i;
    }
    table->setBindInfo(record);
    LogicBlock::FreeBlock(record);
    // The scroll-bar row expects both bars to be visible at this size, so a larger table can make
    // that check fail.
    table->resize(600, 122);
    return std::unique_ptr<QWidget>(std::move(table));
}

// Empty when a cell's text is painted in `expected`: of the pixels that
// change when the text is taken away, the one farthest from what lies behind.
QString expectCellInk(QTableWidget *table, int row, int column, const QColor &expected)
{
    QTableWidgetItem *item = table->item(row, column);
    if (!item)
        return QStringLiteral("no item at %1,%2").arg(row).arg(column);
    // visualItemRect answers in viewport coordinates, so the viewport is grabbed below and not the
    // table, whose header would shift the cell.
    const QRect cell = table->visualItemRect(item);
    const QString text = item->text();
    const QImage with = table->viewport()->grab(cell).toImage();
    // Blanking the item and grabbing the same rectangle again yields the bare ground, selection
    // colour included. The text is put back right after, so later checks find the table as it was.
    item->setText(QString());
    const QImage without = table->viewport()->grab(cell).toImage();
    item->setText(text);
    QVector<QPair<QRgb, QRgb>> changed; // drawn, behind
    RenderedContrast::forEachChanged(with, without,
                                     [&](int, QRgb drawn, QRgb behind) { changed.append({drawn, behind}); });
    // Smoothed glyph edges are blends of ink and ground. The pixel farthest from its own ground is
    // therefore the closest to pure ink, and it alone is compared with the design.
    const auto strongest = std::max_element(changed.cbegin(), changed.cend(), [](const auto &a, const auto &b) {
        return distance(a.first, a.second) < distance(b.first, b.second);
    });
    // A cell that paints no text leaves the list empty and max_element returns cend(), so that
    // test has to come before the dereference. Otherwise a colour distance of up to 12 still
    // counts as the designed ink.
    if (strongest != changed.cend() && distance(strongest->first, expected.rgb()) <= 12)
        return QString();
    return QStringLiteral("cell %1,%2 text painted %3, designed %4")
        .arg(row).arg(column)
        .arg(strongest == changed.cend() ? QStringLiteral("nothing") : name(strongest->first), expected.name());
}

// Faults of a row of the table: its one-pixel top line, its ground beside
// the centred text and the ink of the name column.
QString rowLooks(QTableWidget *table, int row, const QColor &ground)
{
    const QRect cell = table->visualItemRect(table->item(row, TvWallSourceBindTable::IndexColumn));
    QWidget *rows = table->viewport();
    // Checks that hold contribute empty strings to this list. The two ground probes sit 2 pixels
    // inside the cell's left edge, clear of the centred text: one on the cell's top pixel row, one
    // at mid-height.
    return faults({expectPainted(rows, QPoint(cell.left() + 2, cell.top()), QColor(0x5a, 0x58, 0x59)),
                   expectPainted(rows, QPoint(cell.left() + 2, cell.center().y()), ground),
                   expectCellInk(table, row, TvWallSourceBindTable::NameColumn, QColor(0xb5, 0xb6, 0xb8))});
}


// The decoder windows of a screen split 2 x 2, the fourth selected.
std::unique_ptr<QWidget> splitScreen()
{
    auto screen = std::make_unique<VirtualScreen>();
    // Odd sizes leave one pixel over when halved: 301 is 150 + 1 + 150 and 201 is 100 + 1 + 100,
    // which gives the dividing line its pixel.
    screen->resize(301, 201);
    screen->setWindowCount(4);
    return std::unique_ptr<QWidget>(std::move(screen));
}

// The window cells of a screen, in window order.
QList<QLabel *> windowCells(QWidget *screen)
{
    // The search runs through all levels and skips labels that sit directly on the screen. The
    // result follows the object tree, not the geometry, so callers that index it rely on the cells
    // standing there in window order.
    QList<QLabel *> cells;
    for (QLabel *l : screen->findChildren<QLabel *>())
        if (l->parentWidget() != screen)
            cells << l;
    return cells;
}

// Puts the pointer over a button or takes it away: a push button shows its
// hover look once the pointer moved over it.
void setHovered(QPushButton *b, bool over)
{
    // The attribute must be set before the move is sent, because the button consults it while
    // handling the event. The same centre point is sent in both cases, so the attribute alone
    // tells "over" from "away".
    b->setAttribute(Qt::WA_UnderMouse, over);
    const QPoint centre = b->rect().center();
    // No button is held in this event, so it cannot press anything. sendEvent delivers it before
    // returning, which allows an event on the stack and lets the caller grab the new look at once.
    QMouseEvent move(QEvent::MouseMove, centre, b->mapToGlobal(centre), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(b, &move);
}

// A command button drawn at rest, hovered, and pressed under the pointer.
struct ButtonStates
{
    QImage normal, hover, pressed;
};

// The pressed picture is taken while the hover is still on, as it would be under a real pointer.
// setDown changes the look without emitting pressed or clicked, so the button's command does not
// run. The button ends up released and no longer hovered, ready for further checks.
ButtonStates statesOf(QPushButton *b)
{
    ButtonStates s;
    s.normal = b->grab().toImage();
    setHovered(b, true);
    s.hover = b->grab().toImage();
    b->setDown(true);
    s.pressed = b->grab().toImage();
    b->setDown(false);
    setHovered(b, false);
    return s;
}

// The bar's button with that tooltip (in the source language).
QPushButton *barButton(QWidget *bar, const QString &tip)
{
    // The tooltip must match exactly, and the first match wins. A button whose tooltip changes
    // with its state has to be looked up again after each change.
    for (QPushButton *b : bar->findChildren<QPushButton *>())
        if (b->toolTip() == tip)
            return b;
    return nullptr;
}

// True as soon as one pixel lies within distance 12 of the colour. This proves that the colour
// occurs, not how much of the image it covers.
bool paintsColour(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (distance(image.pixel(x, y), colour.rgb()) <= 12)
                return true;
    return false;
}

// The three node buttons on a ground of the dialog's rows.
std::unique_ptr<QWidget> nodeButtons(const QColor &ground)
{
    auto row = std::make_unique<QWidget>();
    row->resize(150, 35);
    QPalette pal = row->palette();
    // The palette colour shows because the row fills its own background with the Window role; the
    // pictures are then drawn over this ground.
    pal.setColor(QPalette::Window, ground);
    row->setPalette(pal);
    row->setAutoFillBackground(true);
    // The row owns the cell through the parent link, so the returned pointer keeps both alive.
    auto *cell = new NVDOperatorWidget(row.get());
    cell->setGeometry(row->rect());
    for (NVDOperatorWidget::Button b : {NVDOperatorWidget::Modify, NVDOperatorWidget::Link, NVDOperatorWidget::Unlink})
        cell->showButton(b);
    return row;
}

// Empty when the button paints the picture whole over its ground (the
// colour in its corner, which the picture leaves clear).
QString expectPicture(QPushButton *b, const QImage &drawn, const QString &picture)
{
    const QImage source(picture);
    if (source.isNull())
        return QStringLiteral("no picture %1").arg(picture);
    QImage expected(drawn.size(), QImage::Format_ARGB32_Premultiplied);
    // The corner pixel stands for the whole ground, so this works only for pictures that are clear
    // at the top left and for grounds of a single colour.
    expected.fill(drawn.pixel(0, 0));
    {
        QPainter p(&expected);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The picture is stretched to the button's full size with smoothing, so a button that
        // crops, shifts or shrinks it differs over many pixels.
        p.drawImage(QRect(QPoint(0, 0), b->size()), source);
    }
    int off = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (distance(drawn.pixel(x, y), expected.pixel(x, y)) > 24)
                ++off;
    // Up to a twentieth of the pixels may differ, which leaves room for scaling differences along
    // edges. A 24 x 24 button has 576 pixels: 576 / 20 gives 28, so 28 pixels off pass and 29 are
    // a fault.
    if (off > drawn.width() * drawn.height() / 20)
        return QStringLiteral("%1 pixels apart from %2").arg(off).arg(picture);
    return QString();
}

// Faults of the node buttons: each paints its picture, and its hover form
// while hovered, and the picture stands out 3:1 from the row's ground.
QString nodePictureFaults(QWidget *row)
{
    auto *cell = row->findChild<NVDOperatorWidget *>();
    QStringList found;
    const char *const names[] = {"modify", "link", "unlink"};
    for (NVDOperatorWidget::Button b : {NVDOperatorWidget::Modify, NVDOperatorWidget::Link, NVDOperatorWidget::Unlink}) {
        QPushButton *button = cell->button(b);
        // The enum value indexes the names, so Modify, Link and Unlink must stay 0, 1 and 2 in the
        // order of that array.
        const QString picture = QStringLiteral(":/sysButton/%1").arg(QLatin1String(names[b]));
        const ButtonStates s = statesOf(button);
        found << expectPicture(button, s.normal, picture)
              << expectPicture(button, s.hover, picture + QStringLiteral("_hover"));
        // Needed besides the two picture comparisons: their tolerance could let one drawing pass
        // for both forms if the pictures differ little.
        if (s.normal == s.hover)
            found << QStringLiteral("%1 hovered looks as it does at rest").arg(QLatin1String(names[b]));
        // Measured after statesOf has put the button back to rest, so the figure belongs to the
        // normal picture on the row's ground.
        const double r = RenderedContrast::pictureContrast(button);
        if (r < 3.0)
            found << QStringLiteral("%1 stands %2:1 on its row").arg(QLatin1String(names[b])).arg(r, 0, 'f', 2);
    }
    return faults(found);
}

} // namespace

// The functions are only stored here and run later. A check casts its widget with static_cast to
// the type that its row's builder made, so builder and check have to be changed together. None of
// them captures anything, so a row does not depend on another one having run.
DesignedLookRows tvWallAndPlanLooks()
{
    return {
        {QStringLiteral("TV-wall bound sources, header and rows"), bindTable,
         [](QWidget *w) {
             auto *table = static_cast<QTableWidget *>(w);
             QHeaderView *header = table->horizontalHeader();
             // The header probe lies 2 pixels from the left edge, away from the caption.
             // inherits() compares class names from the meta-object, so the header's class needs
             // its Q_OBJECT macro to be recognised.
             return faults({expectPainted(header, QPoint(2, header->height() / 2), QColor(0x33, 0x33, 0x33)),
                            header->inherits("ZHeaderView") ? QString() : QStringLiteral("header is no ZHeaderView"),
                            rowLooks(table, 0, QColor(0x6e, 0x6c, 0x6d)),
                            rowLooks(table, 1, QColor(0x6e, 0x6c, 0x6d))});
         }},
        {QStringLiteral("TV-wall bound sources, a selected row"), bindTable,
         [](QWidget *w) {
             auto *table = static_cast<QTableWidget *>(w);
             table->selectRow(1);
             // Pending repaints and updates are handled before the probes. Row 0 is examined as
             // well, to show that the selection colours row 1 and leaves its neighbour alone.
             QCoreApplication::processEvents();
             return faults({rowLooks(table, 1, QColor(0x63, 0x63, 0x63)),
                            rowLooks(table, 0, QColor(0x6e, 0x6c, 0x6d))});
         }},
        {QStringLiteral("TV-wall bound sources, scroll bars"), bindTable,
         [](QWidget *w) {
             auto *table = static_cast<QTableWidget *>(w);
             QScrollBar *across = table->horizontalScrollBar();
             QScrollBar *down = table->verticalScrollBar();
             QStringList found;
             // isVisible() is true only while the table itself is on show, so the widget must be
             // shown before this check runs.
             if (!across->isVisible() || !down->isVisible())
                 found << QStringLiteral("a scroll bar is hidden");
             if (down->width() != 10)
                 found << QStringLiteral("vertical bar %1 wide, designed 10").arg(down->width());
             if (across->height() != 15)
                 found << QStringLiteral("horizontal bar %1 high, designed 15").arg(across->height());
             found << expectPainted(across, QPoint(across->width() / 2, across->height() / 2),
                                    QColor(0xcb, 0xcb, 0xcb));
             return faults(found);
         }},
        {QStringLiteral("TV-wall window grid, 2 x 2: lighter lines between the windows, the selected one framed"),
         splitScreen,
         [](QWidget *w) {
             auto *screen = static_cast<VirtualScreen *>(w);
             const QList<QLabel *> cells = windowCells(w);
             // The indexing below needs four cells, so any other number ends the check here.
             if (cells.size() != 4)
                 return QStringLiteral("%1 window cells, split 2 x 2").arg(cells.size());
             // The lines run between the cells and are painted by their parent, so all probes go
             // to the parent, in whose coordinates the cell geometries are given. QRect::right()
             // is the last pixel inside: a cell 150 wide at x 0 has right() 149, and the line is
             // probed at 150.
             QWidget *grid = cells.first()->parentWidget();
             const QRect first = cells.at(0)->geometry();
             const QRect last = cells.at(3)->geometry();
             const QColor line(107, 107, 107), window(88, 88, 88), frame(38, 196, 234);
             QStringList found{expectPainted(grid, first.center(), window),
                               expectPainted(grid, last.center(), window),
                               expectPainted(grid, QPoint(first.right() + 1, first.center().y()), line),
                               expectPainted(grid, QPoint(first.center().x(), first.bottom() + 1), line)};
             // Windows count from 1 and the list from 0, so window 4 is cells.at(3). The plain
             // lines were probed before this point, because the selection recolours those around
             // window 4. The line between windows 1 and 2 must keep its colour, which the last
             // probe below confirms.
             screen->selectWindow(4);
             screen->setSelectionVisible(true);
             QCoreApplication::processEvents();
             // The frame lies on the lines around the window, not over it.
             found << expectPainted(grid, QPoint(last.left() - 1, last.center().y()), frame)
                   << expectPainted(grid, QPoint(last.center().x(), last.top() - 1), frame)
                   << expectPainted(grid, QPoint(last.left(), last.center().y()), window)
                   << expectPainted(grid, QPoint(first.right() + 1, first.center().y()), line);
             return faults(found);
         }},
        {QStringLiteral("TV-wall wizard, an unbound screen's text in rgb(180,178,179) on its rgb(88,88,88) cell"),
         [] {
             auto matrix = std::make_unique<TvWallRichScreen>();
             matrix->resize(400, 300);
             return std::unique_ptr<QWidget>(std::move(matrix));
         },
         [](QWidget *w) {
             // A missing cell and a cell without a label both end in the same message. The ground
             // is then probed at (3, 3), near the corner and away from the text.
             TvWallSmallScreen *cell = static_cast<TvWallRichScreen *>(w)->cell(1);
             auto *label = cell ? cell->findChild<QLabel *>() : nullptr;
             if (!label)
                 return QStringLiteral("no screen label");
             return faults({expectPainted(cell, QPoint(3, 3), QColor(88, 88, 88)),
                            expectTextInk(label, QColor(180, 178, 179))});
         }},
        {QStringLiteral("decoder-node dialog, modify, link and unlink pictures on a row"),
         [] { return nodeButtons(Qt::white); }, nodePictureFaults},
        {QStringLiteral("decoder-node dialog, modify, link and unlink pictures on a selected row"),
         [] { return nodeButtons(QColor(0x22, 0x88, 0x33)); }, nodePictureFaults},
        {QStringLiteral("TV-wall bar, pressed pictures and the 100-pixel wall chooser"),
         [] {
             auto bar = std::make_unique<PoorCtrBar>();
             // With a long entry in the list, a chooser that sized itself by its contents would
             // miss the fixed width of 100 checked below.
             bar->wallChoice()->addItem(QStringLiteral("Sub-station:Control room north"));
             bar->resize(1400, 44);
             return std::unique_ptr<QWidget>(std::move(bar));
         },
         [](QWidget *w) {
             auto *bar = static_cast<PoorCtrBar *>(w);
             QStringList found;
             if (bar->wallChoice()->width() != 100)
                 found << QStringLiteral("wall chooser %1 wide, designed 100").arg(bar->wallChoice()->width());
             // Back and the two clear buttons show their own picture again when pressed.
             for (const char *tip : {"back to Live", "Clear Scenes", "Clear Scene"}) {
                 // These tooltips are the lookup keys, so rewording one in the bar makes the row
                 // report a missing button.
                 QPushButton *button = barButton(bar, QLatin1String(tip));
                 if (!button)
                     return QStringLiteral("no button \"%1\"").arg(QLatin1String(tip));
                 const ButtonStates s = statesOf(button);
                 if (s.hover == s.normal)
                     found << QStringLiteral("%1 hovered looks as it does at rest").arg(QLatin1String(tip));
                 // The images are compared exactly, without tolerance. Since the pressed image is
                 // taken under the pointer, equality with the normal one also shows that the hover
                 // picture gives way on pressing.
                 if (s.pressed != s.normal)
                     found << QStringLiteral("%1 pressed is not its own picture").arg(QLatin1String(tip));
             }
             // Polling, on and off once toggled: a pressed picture of its own, in the pressed green.
             for (bool on : {true, false}) {
                 // The state is set first because the tooltip follows it: "Stop Polling" while on,
                 // "Open Polling" while off. The lookup is therefore repeated in each pass.
                 bar->setPollingButtonState(on);
                 QCoreApplication::processEvents();
                 QPushButton *polling = barButton(bar, on ? QStringLiteral("Stop Polling") : QStringLiteral("Open Polling"));
                 if (!polling)
                     return QStringLiteral("no polling button");
                 const ButtonStates s = statesOf(polling);
                 // Differing from the other two images is not enough, as any change would do that;
                 // the pressed green must also occur somewhere in the image.
                 if (s.pressed == s.hover || s.pressed == s.normal || !paintsColour(s.pressed, QColor("#23862a")))
                     found << QStringLiteral("polling %1 pressed shows no pressed picture").arg(on ? "on" : "off");
             }
             return faults(found);
         }},
        // Left to right "Alarm", "Important", "Normal", "Notification", each
        // round swatch in its level's colour.
        {QStringLiteral("event plan level step, the legend's four swatches"),
         [] {
             // Static, so the folder lasts until the program ends. A local one would be deleted
             // when the builder returns, while the plans still use their database path in it.
             static QTemporaryDir folder;
             auto holder = std::make_unique<QWidget>();
             auto *plans = new EventPlanManage(folder.filePath(QStringLiteral("looks_plans.db")));
             // The holder becomes the owner of the plans as well as of the page, so both live
             // exactly as long as the widget under check.
             plans->setParent(holder.get());
             auto *page = new EnableRatingWidget(plans, holder.get());
             page->resize(900, 500);
             holder->resize(900, 500);
             return holder;
         },
         [](QWidget *w) {
             QList<EnableRatingLabel *> legends = w->findChildren<EnableRatingLabel *>();
             // findChildren gives object-tree order, while the captions and colours are listed
             // from left to right. Mapping to the window makes x comparable even between legends
             // with different parents.
             std::sort(legends.begin(), legends.end(),
                       [](QWidget *a, QWidget *b) { return a->mapTo(a->window(), QPoint()).x() < b->mapTo(b->window(), QPoint()).x(); });
             const QStringList captions{QStringLiteral("Alarm"), QStringLiteral("Important"), QStringLiteral("Normal"),
                                        QStringLiteral("Notification")};
             const QList<QColor> colours{QColor(0xfc, 0x2b, 0x00), QColor(0xfc, 0x77, 0x01), QColor(0xfc, 0xc0, 0x03),
                                         QColor(0x63, 0xc3, 0x24)};
             if (legends.size() != 4)
                 return QStringLiteral("%1 legends").arg(legends.size());
             QStringList found;
             for (int i = 0; i < 4; ++i) {
                 QLabel *swatch = nullptr;
                 QLabel *caption = nullptr;
                 // The label without text is taken for the swatch and the one with text for the
                 // caption. A legend without one of the two leaves its pointer null, which is
                 // reported and skipped below.
                 for (QLabel *l : legends.at(i)->findChildren<QLabel *>())
                     (l->text().isEmpty() ? swatch : caption) = l;
                 if (!swatch || !caption) {
                     found << QStringLiteral("legend %1 lacks its swatch or caption").arg(i);
                     continue;
                 }
                 if (caption->text() != captions.at(i))
                     found << QStringLiteral("legend %1 reads \"%2\", designed \"%3\"").arg(i).arg(caption->text(), captions.at(i));
                 // The centre is mapped to the whole widget and probed there, so anything covering
                 // the swatch would show as a fault. In a 16 x 16 label that is pixel (7, 7), well
                 // inside the round shape, whose corners show the ground.
                 const QPoint centre = swatch->mapTo(w, swatch->rect().center());
                 const QString fault = expectPainted(w, centre, colours.at(i));
                 if (!fault.isEmpty())
                     found << QStringLiteral("%1 swatch: %2").arg(captions.at(i), fault);
                 if (swatch->size() != QSize(16, 16))
                     found << QStringLiteral("%1 swatch %2 x %3, designed 16 x 16")
                                  .arg(captions.at(i)).arg(swatch->width()).arg(swatch->height());
             }
             return faults(found);
         }},
        {QStringLiteral("plan configuration tab bar, selected and unselected tabs"),
         [] {
             // No tab is picked here, so the check counts on a new bar starting with the plan view
             // tab selected.
             auto bar = std::make_unique<PlanConfigCtrlBar>();
             bar->resize(700, 30);
             return std::unique_ptr<QWidget>(std::move(bar));
         },
         [](QWidget *w) {
             auto *bar = static_cast<PlanConfigCtrlBar *>(w);
             QPushButton *selected = bar->planViewButton();
             QPushButton *other = bar->planEventButton();
             // The selected tab has the same green in its text and on its top pixel row. The
             // grounds are probed 4 pixels from the left edge at mid-height, beside the text.
             return faults({expectTextInk(selected, QColor(0x32, 0xb4, 0x31)),
                            expectPainted(selected, QPoint(selected->width() / 2, 0), QColor(0x32, 0xb4, 0x31)),
                            expectPainted(selected, QPoint(4, selected->height() / 2), Qt::white),
                            expectTextInk(other, QColor(0x33, 0x33, 0x33)),
                            expectPainted(other, QPoint(4, other->height() / 2), QColor(0xec, 0xf5, 0xfb))});
         }},
    };
}

namespace {

// The TV-wall task page as the main window places it.
std::unique_ptr<QWidget> placedTaskPage(const QSize &size)
{
    // The page keeps its working file in the working folder.
    return placedPage(builtInScratchFolder([] { return new TvWallTaskPlanWidget; }), size);
}

} // namespace

// In a 1024 x 768 window: the task table keeps its designed minimum width
// (1146) and its last column is reachable, not cut off by the page; the
// bar's "Bind Details" keeps off the split buttons. In the default 1220 x 768
// window the table fits and no scroll bar shows.
DesignedLookRows taskTableNarrowWindowLooks()
{
    return {
        {QStringLiteral("TV-wall task page at 1220 x 670, the task table in sight without a scroll bar"),
         [] { return placedTaskPage(QSize(1220, 670)); },
         [](QWidget *w) { return expectNoPageScrollBar(w); }},
        {QStringLiteral("TV-wall task page at 1024 x 670, the task table's last column reachable"),
         [] { return placedTaskPage(QSize(1024, 670)); },
         [](QWidget *w) {
             // The widget passed in holds the page, so the page is searched for first and then
             // asked for its table.
             TvWallTaskTable *table = w->findChild<TvWallTaskPlanWidget *>()->table();
             // The width is read from the header, so the check follows whatever width the last
             // column currently has.
             const int column = table->horizontalHeader()->sectionSize(table->model()->columnCount() - 1);
             // The rectangle is in the table's own coordinates and flush with its right edge: in a
             // table 1146 wide with a last column of 100, it starts at x 1046. The width test
             // below catches a table that was squeezed to fit instead of staying scrollable.
             return faults({expectReachable(table, QRect(table->width() - column, 0, column, table->height())),
                            table->width() < 1146 ? QStringLiteral("table %1 wide").arg(table->width()) : QString()});
         }},
        // The TV-wall page's bar is about 800 wide in a 1024 x 768 window.
        {QStringLiteral("TV-wall bar 800 wide, \"Bind Details\" beside the split buttons, not on them"),
         [] {
             auto bar = std::make_unique<PoorCtrBar>();
             bar->resize(800, 44);
             return std::unique_ptr<QWidget>(std::move(bar));
         },
         [](QWidget *w) {
             auto *bar = static_cast<PoorCtrBar *>(w);
             // geometry() is relative to the parent, so the two rectangles can be compared only
             // while the switch and the split buttons share one parent.
             const QRect lastSplit = bar->splitButtons().last()->geometry();
             const QRect shown = bar->bindSwitch()->geometry();
             // Adjacent rectangles do not intersect: a split button ending at x 529 and a switch
             // starting at x 530 pass, while a start at 529 would be a fault if their heights
             // overlap too.
             return shown.intersects(lastSplit) ? QStringLiteral("switch at x %1 to %2 over the split button at x %3 to %4")
                                                      .arg(shown.left()).arg(shown.right())
                                                      .arg(lastSplit.left()).arg(lastSplit.right())
                                                : QString();
         }},
    };
}

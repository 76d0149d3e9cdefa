#include "DesignedLooks.h"

#include "EnableRatingLabel.h"
#include "EnableRatingWidget.h"
#include "EventPlanManage.h"
#include "LogicBlock.h"
#include "PlanConfigCtrlBar.h"
#include "TvWallSourceBindTable.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QLabel>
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
    auto *record = static_cast<TvWallWindowInfo *>(LogicBlock::AllocBlock(sizeof(TvWallWindowInfo)));
    record->window = 3;
    record->sourceCount = 2;
    for (int i = 0; i < 2; ++i) {
        std::strcpy(record->sources[i].address, "10.0.0.3");
        record->sources[i].channel = i;
        record->sources[i].dwellSeconds = 20;
        record->sources[i].streamType = i;
    }
    table->setBindInfo(record);
    LogicBlock::FreeBlock(record);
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
    const QRect cell = table->visualItemRect(item);
    const QString text = item->text();
    const QImage with = table->viewport()->grab(cell).toImage();
    item->setText(QString());
    const QImage without = table->viewport()->grab(cell).toImage();
    item->setText(text);
    QVector<QPair<QRgb, QRgb>> changed; // drawn, behind
    RenderedContrast::forEachChanged(with, without,
                                     [&](int, QRgb drawn, QRgb behind) { changed.append({drawn, behind}); });
    const auto strongest = std::max_element(changed.cbegin(), changed.cend(), [](const auto &a, const auto &b) {
        return distance(a.first, a.second) < distance(b.first, b.second);
    });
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
    return faults({expectPainted(rows, QPoint(cell.left() + 2, cell.top()), QColor(0x5a, 0x58, 0x59)),
                   expectPainted(rows, QPoint(cell.left() + 2, cell.center().y()), ground),
                   expectCellInk(table, row, TvWallSourceBindTable::NameColumn, QColor(0xb5, 0xb6, 0xb8))});
}

} // namespace

DesignedLookRows tvWallAndPlanLooks()
{
    return {
        {QStringLiteral("TV-wall bound sources, header and rows"), bindTable,
         [](QWidget *w) {
             auto *table = static_cast<QTableWidget *>(w);
             QHeaderView *header = table->horizontalHeader();
             return faults({expectPainted(header, QPoint(2, header->height() / 2), QColor(0x33, 0x33, 0x33)),
                            header->inherits("ZHeaderView") ? QString() : QStringLiteral("header is no ZHeaderView"),
                            rowLooks(table, 0, QColor(0x6e, 0x6c, 0x6d)),
                            rowLooks(table, 1, QColor(0x6e, 0x6c, 0x6d))});
         }},
        {QStringLiteral("TV-wall bound sources, a selected row"), bindTable,
         [](QWidget *w) {
             auto *table = static_cast<QTableWidget *>(w);
             table->selectRow(1);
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
        // Left to right "Alarm", "Important", "Normal", "Notification", each
        // round swatch in its level's colour.
        {QStringLiteral("event plan level step, the legend's four swatches"),
         [] {
             static QTemporaryDir folder;
             auto holder = std::make_unique<QWidget>();
             auto *plans = new EventPlanManage(folder.filePath(QStringLiteral("looks_plans.db")));
             plans->setParent(holder.get());
             auto *page = new EnableRatingWidget(plans, holder.get());
             page->resize(900, 500);
             holder->resize(900, 500);
             return holder;
         },
         [](QWidget *w) {
             QList<EnableRatingLabel *> legends = w->findChildren<EnableRatingLabel *>();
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
                 for (QLabel *l : legends.at(i)->findChildren<QLabel *>())
                     (l->text().isEmpty() ? swatch : caption) = l;
                 if (!swatch || !caption) {
                     found << QStringLiteral("legend %1 lacks its swatch or caption").arg(i);
                     continue;
                 }
                 if (caption->text() != captions.at(i))
                     found << QStringLiteral("legend %1 reads \"%2\", designed \"%3\"").arg(i).arg(caption->text(), captions.at(i));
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
             auto bar = std::make_unique<PlanConfigCtrlBar>();
             bar->resize(700, 30);
             return std::unique_ptr<QWidget>(std::move(bar));
         },
         [](QWidget *w) {
             auto *bar = static_cast<PlanConfigCtrlBar *>(w);
             QPushButton *selected = bar->planViewButton();
             QPushButton *other = bar->planEventButton();
             return faults({expectTextInk(selected, QColor(0x32, 0xb4, 0x31)),
                            expectPainted(selected, QPoint(selected->width() / 2, 0), QColor(0x32, 0xb4, 0x31)),
                            expectPainted(selected, QPoint(4, selected->height() / 2), Qt::white),
                            expectTextInk(other, QColor(0x33, 0x33, 0x33)),
                            expectPainted(other, QPoint(4, other->height() / 2), QColor(0xec, 0xf5, 0xfb))});
         }},
    };
}

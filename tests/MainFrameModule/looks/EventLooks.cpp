/*
 * Supplies rows that check how event widgets are painted. Each row joins a description, a function
 * that builds a widget and a function that inspects it and returns the faults as text, empty when
 * there are none. The inspecting function gets a plain QWidget and casts it unchecked to the type
 * its own row built, so the two must be changed together.
 */
#include "DesignedLooks.h"

#include "../../EventCenterModule/GradeTextInk.h"
#include "EventDetailWidget.h"
#include "EventPlayWidget.h"
#include "LeftEventListWidget.h"

#include <QTableWidget>

using namespace DesignedLooks;

namespace {

// The stored-alarm list with two handed-over alarms of a level, the first
// row selected.
std::unique_ptr<QWidget> selectedRowOfLevel(int level)
{
    auto list = std::make_unique<LeftEventListWidget>();
    list->resize(900, 300);
    for (int id : {1, 2}) {
        EventDBInfo e;
        e.id = id;
        e.alarmLevel = level;
        list->appendHandedOver(e);
    }
    // Both alarms carry the same level, so the first row shows that level whichever of them is
    // listed there.
    list->selectRow(0);
    return list;
}

// Empty when the selected row's grade text is painted in `ink`.
QString expectGradeInk(QWidget *w, const QColor &ink)
{
    auto *list = static_cast<LeftEventListWidget *>(w);
    auto *cell = qobject_cast<EventGradeWidget *>(list->table()->cellWidget(0, 0));
    const GradeTextInk painted = GradeTextInk::of(cell);
    QStringList found;
    // The background is checked too, because the ink expected here is the one for a selected row.
    // Both faults can be reported at once.
    if (distance(painted.behind, QColor(QStringLiteral("#228833")).rgb()) > 6)
        found << QStringLiteral("behind the text %1, designed #228833").arg(name(painted.behind));
    // Small antialiased glyphs reach their ink only nearly.
    if (distance(painted.ink, ink.rgb()) > 24)
        found << QStringLiteral("text painted %1, designed %2").arg(name(painted.ink), ink.name());
    return faults(found);
}

} // namespace

DesignedLookRows eventLooks()
{
    return {
        {QStringLiteral("stored-alarm list, selected row: a normal level in its own #FAAC0C"),
         [] { return selectedRowOfLevel(2); },
         [](QWidget *w) { return expectGradeInk(w, QColor(QStringLiteral("#FAAC0C"))); }},
        // #FE0000 reads 1.12:1 on the selection's green: the row's white.
        {QStringLiteral("stored-alarm list, selected row: an alarm level in the row's white"),
         [] { return selectedRowOfLevel(4); },
         [](QWidget *w) { return expectGradeInk(w, QColor(Qt::white)); }},
        {QStringLiteral("event detail pane, the play area's 1 px border"),
         [] {
             auto detail = std::make_unique<EventDetailWidget>();
             detail->resize(300, 700);
             return std::unique_ptr<QWidget>(std::move(detail));
         },
         [](QWidget *w) {
             EventPlayWidget *play = static_cast<EventDetailWidget *>(w)->playWidget();
             // A border given no colour: drawn black round the pane.
             const QColor border(Qt::black);
             // The middle of each side keeps a probe on one border line, away from the corners. A
             // pane of 200 x 150 would be probed at (0, 75), (100, 0), (199, 75) and (100, 149),
             // the last column and row being one less than the size.
             const int midX = play->width() / 2;
             const int midY = play->height() / 2;
             return faults({expectStyle(play, QStringLiteral("QWidget{ border:1px solid; }")),
                            expectPainted(play, QPoint(0, midY), border),
                            expectPainted(play, QPoint(midX, 0), border),
                            expectPainted(play, QPoint(play->width() - 1, midY), border),
                            expectPainted(play, QPoint(midX, play->height() - 1), border)});
         }},
    };
}

#include "DesignedLooks.h"

#include "AddCruisePointWidget.h"
#include "CustomSplitWidget.h"
#include "DateTimeField.h"
#include "HCalendarWidget.h"
#include "ModifyCruisePoint.h"
#include "PlanConfigWidget.h"
#include "PlanViewCardWidget.h"
#include "PlanViewSaveRules.h"
#include "PlanViewSetLeft.h"
#include "PlanViewSetWidget.h"
#include "PlanViewTable.h"
#include "RightEventTypeWidget.h"
#include "SelectTimeWidget.h"
#include "SpinBox.h"
#include "VerifyPicCompareWidget.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHash>
#include <QListWidget>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTimeEdit>

#include <limits>

using namespace DesignedLooks;

namespace {

// How a button's arrow is drawn: in full where the box can step that way,
// dimmed at a limit and in a disabled box.
enum class Arrow { Full, Dimmed };

// A spin box's up or down button as its style lays it out.
QRect spinButton(QAbstractSpinBox *box, QStyle::SubControl button)
{
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp
                         | QStyle::SC_SpinBoxDown;
    option.frame = box->hasFrame();
    option.buttonSymbols = box->buttonSymbols();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return box->style()->subControlRect(QStyle::CC_SpinBox, &option, button, box);
}

QString boxName(QAbstractSpinBox *box)
{
    return QStringLiteral("%1 %2 x %3").arg(QLatin1String(box->metaObject()->className())).arg(box->width()).arg(box->height());
}

// A button's arrow as painted: its strongest contrast with the button's own
// ground, and, row by row from the top, the pixels of its ink (those with at
// least `share` of that contrast), rows without ink left out.
struct ArrowInk
{
    double strongest = 1;
    QVector<int> rows;

    int total() const
    {
        int n = 0;
        for (int r : rows)
            n += r;
        return n;
    }
};

// A part of a box as painted, and its commonest colour: the ground its ink
// stands on.
QImage shownIn(QAbstractSpinBox *box, const QRect &area, QRgb *ground)
{
    const QImage shown = box->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> seen;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ++seen[shown.pixel(x, y)];
    *ground = 0;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        if (it.value() > seen.value(*ground))
            *ground = it.key();
    return shown;
}

ArrowInk arrowInk(QAbstractSpinBox *box, const QRect &area, double share = 0.5)
{
    QRgb ground = 0;
    const QImage shown = shownIn(box, area, &ground);
    ArrowInk ink;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ink.strongest = qMax(ink.strongest, RenderedContrast::ratio(shown.pixel(x, y), ground));
    const double inkRatio = 1 + (ink.strongest - 1) * share;
    for (int y = 0; y < shown.height(); ++y) {
        int n = 0;
        for (int x = 0; x < shown.width(); ++x)
            n += RenderedContrast::ratio(shown.pixel(x, y), ground) >= inkRatio ? 1 : 0;
        if (n > 0)
            ink.rows << n;
    }
    return ink;
}

// Empty when the button paints its arrow as `drawn`: pixels that stand out
// from the button's own ground, their rows widening downwards for the up
// arrow and narrowing for the down arrow; at 2.5:1 or more in full, between
// 1.3:1 and 2.5:1 dimmed.
QString expectArrow(QAbstractSpinBox *box, QStyle::SubControl button, Arrow drawn = Arrow::Full)
{
    const QString which = button == QStyle::SC_SpinBoxUp ? QStringLiteral("up") : QStringLiteral("down");
    const QRect area = spinButton(box, button).adjusted(1, 1, -1, -1);
    if (area.width() < 4 || area.height() < 4)
        return QStringLiteral("%1: no %2 button").arg(boxName(box), which);
    const ArrowInk ink = arrowInk(box, area);
    const QVector<int> &rowInk = ink.rows;
    const double strongest = ink.strongest;
    const int total = ink.total();
    const bool pointsUp = rowInk.size() > 1 && rowInk.first() < rowInk.last();
    const bool pointsDown = rowInk.size() > 1 && rowInk.first() > rowInk.last();
    if (strongest < 1.3 || total < 6 || !(button == QStyle::SC_SpinBoxUp ? pointsUp : pointsDown))
        return QStringLiteral("%1: no %2 arrow in its button (%3 px of ink)").arg(boxName(box), which).arg(total);
    if (drawn == Arrow::Full && strongest < 2.5)
        return QStringLiteral("%1: %2 arrow dimmed (%3:1) where it can step").arg(boxName(box), which).arg(strongest, 0, 'f', 2);
    if (drawn == Arrow::Dimmed && strongest >= 2.5)
        return QStringLiteral("%1: %2 arrow in full (%3:1) where it cannot step").arg(boxName(box), which).arg(strongest, 0, 'f', 2);
    return QString();
}

// Of `pictures`, the one a button shows, and how far what is painted
// departs from it (the largest difference in one pixel): each picture is
// laid over the button's ground at every place it fits, and the closest
// place of the closest picture wins.
QString pictureShown(QAbstractSpinBox *box, QStyle::SubControl button, const QStringList &pictures, int *apart)
{
    QRgb ground = 0;
    const QImage shown = shownIn(box, spinButton(box, button), &ground);
    QString closest;
    qint64 closestSum = std::numeric_limits<qint64>::max();
    *apart = 255 * 3;
    for (const QString &picture : pictures) {
        const QImage source(picture);
        if (source.isNull())
            continue;
        QImage laid(source.size(), QImage::Format_RGB32);
        laid.fill(ground);
        QPainter(&laid).drawImage(0, 0, source);
        for (int dy = 0; dy + laid.height() <= shown.height(); ++dy) {
            for (int dx = 0; dx + laid.width() <= shown.width(); ++dx) {
                qint64 sum = 0;
                int largest = 0;
                for (int y = 0; y < laid.height(); ++y) {
                    for (int x = 0; x < laid.width(); ++x) {
                        const int d = distance(shown.pixel(dx + x, dy + y), laid.pixel(x, y));
                        sum += d;
                        largest = qMax(largest, d);
                    }
                }
                if (sum < closestSum) {
                    closestSum = sum;
                    closest = picture;
                    *apart = largest;
                }
            }
        }
    }
    return closest;
}

// Empty when each button of the view-plan interval box shows its own arrow
// picture: the dimmed form (`_disabled`) where the box cannot step that way.
QString expectIntervalPictures(QAbstractSpinBox *box, Arrow up, Arrow down)
{
    const QStringList pictures{QStringLiteral(":/planConfig/interval_up"),
                               QStringLiteral(":/planConfig/interval_up_disabled"),
                               QStringLiteral(":/planConfig/interval_down"),
                               QStringLiteral(":/planConfig/interval_down_disabled")};
    QStringList found;
    for (const auto &button : {qMakePair(QStyle::SC_SpinBoxUp, up), qMakePair(QStyle::SC_SpinBoxDown, down)}) {
        const bool isUp = button.first == QStyle::SC_SpinBoxUp;
        const QString designed = pictures.at((isUp ? 0 : 2) + (button.second == Arrow::Dimmed ? 1 : 0));
        int apart = 0;
        const QString shown = pictureShown(box, button.first, pictures, &apart);
        if (shown.isEmpty())
            found << QStringLiteral("no arrow pictures in the bundle");
        else if (shown != designed)
            found << QStringLiteral("%1: %2 arrow shows %3, designed %4")
                         .arg(boxName(box), QLatin1String(isUp ? "up" : "down"), shown, designed);
        else if (apart > 6)
            found << QStringLiteral("%1: %2 arrow departs from %3 by up to %4 in a pixel")
                         .arg(boxName(box), QLatin1String(isUp ? "up" : "down"), designed)
                         .arg(apart);
    }
    return faults(found);
}

// Empty when both of the box's arrows are drawn large enough to see and
// their buttons to hit: at least `inkRows` rows of full ink (two thirds of
// the strongest contrast or more), in buttons at least `side` pixels high
// and wide.
QString expectArrowsToSeeAndHit(QAbstractSpinBox *box, int inkRows, int side)
{
    QStringList found;
    for (QStyle::SubControl button : {QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown}) {
        const QString which = button == QStyle::SC_SpinBoxUp ? QStringLiteral("up") : QStringLiteral("down");
        const QRect area = spinButton(box, button);
        const int rows = arrowInk(box, area.adjusted(1, 1, -1, -1), 2.0 / 3).rows.size();
        if (rows < inkRows)
            found << QStringLiteral("%1: %2 arrow %3 px high, at least %4 to be seen").arg(boxName(box), which).arg(rows).arg(inkRows);
        if (area.height() < side || area.width() < side)
            found << QStringLiteral("%1: %2 button %3 x %4, at least %5 x %5 to be hit")
                         .arg(boxName(box), which).arg(area.width()).arg(area.height()).arg(side);
    }
    return faults(found);
}

// Empty when both buttons lie inside the box's 1 px frame and the frame runs
// round them: its right edge beside each button, its top line above the up
// button and its bottom line under the down button painted as its left edge.
QString expectButtonsInFrame(QAbstractSpinBox *box)
{
    const QRect inner = box->rect().adjusted(1, 1, -1, -1);
    const QRect up = spinButton(box, QStyle::SC_SpinBoxUp);
    const QRect down = spinButton(box, QStyle::SC_SpinBoxDown);
    QStringList found;
    for (const QRect &button : {up, down})
        if (!inner.contains(button))
            found << QStringLiteral("%1: button at (%2,%3) %4 x %5 outside its frame")
                         .arg(boxName(box)).arg(button.x()).arg(button.y()).arg(button.width()).arg(button.height());
    const QColor frame(paintedAt(box, QPoint(0, box->height() / 2)));
    for (const QPoint &at : {QPoint(box->width() - 1, up.center().y()), QPoint(box->width() - 1, down.center().y()),
                             QPoint(up.center().x(), 0), QPoint(down.center().x(), box->height() - 1)}) {
        const QString fault = expectPainted(box, at, frame);
        if (!fault.isEmpty())
            found << QStringLiteral("%1: frame %2").arg(boxName(box), fault);
    }
    return faults(found);
}

// What a box shows: both buttons inside its frame, each arrow as expected.
struct Shown
{
    QAbstractSpinBox *box;
    Arrow up;
    Arrow down;
};

QString expectShown(const QVector<Shown> &boxes)
{
    QStringList found;
    for (const Shown &s : boxes) {
        if (!s.box)
            return QStringLiteral("a box is missing");
        found << expectButtonsInFrame(s.box) << expectArrow(s.box, QStyle::SC_SpinBoxUp, s.up)
              << expectArrow(s.box, QStyle::SC_SpinBoxDown, s.down);
    }
    return faults(found);
}

// The custom split editor with the template of a row chosen.
std::unique_ptr<QWidget> splitEditorAt(int templateRow)
{
    auto editor = std::make_unique<CustomSplitWidget>(nullptr);
    editor->resize(640, 460);
    editor->onSlotSelectTempletFunc(editor->templateList()->model()->index(templateRow, 0));
    return editor;
}

QString expectSplitBoxes(QWidget *w, Arrow up, Arrow down)
{
    auto *editor = static_cast<CustomSplitWidget *>(w);
    return expectShown({{editor->rowSpin(), up, down}, {editor->colSpin(), up, down}});
}

// The plan configuration window placed as the main window shows it, with a
// new view whose first interval box holds `seconds`.
std::unique_ptr<QWidget> planEditorWithInterval(int seconds)
{
    PlanConfigWidget *window = planConfiguration();
    auto placed = placedPage(window, QSize(1220, 670));
    emit window->cardPage()->addNewPlanView();
    if (SpinBox *interval = window->editor()->left()->table()->spinBoxAt(1))
        interval->setValue(seconds);
    return placed;
}

// The editor's first interval box, when it is shown.
SpinBox *shownInterval(QWidget *w)
{
    SpinBox *interval = w->findChild<PlanConfigWidget *>()->editor()->left()->table()->spinBoxAt(1);
    return interval && interval->isVisible() ? interval : nullptr;
}

// Empty when the editor's first interval box is shown with both buttons in
// its frame, each arrow in its own picture, dimmed as given.
QString expectInterval(QWidget *w, Arrow up, Arrow down)
{
    SpinBox *interval = shownInterval(w);
    if (!interval)
        return QStringLiteral("no interval box shown in the first row");
    return faults({expectShown({{interval->box(), up, down}}), expectIntervalPictures(interval->box(), up, down)});
}

} // namespace

DesignedLookRows spinBoxLooks()
{
    using A = Arrow;
    return {
        {QStringLiteral("skin sheet, spin boxes and date and time edits show up and down arrows"),
         [] {
             auto holder = std::make_unique<QWidget>();
             auto *row = new QHBoxLayout(holder.get());
             auto *spin = new QSpinBox;
             spin->setRange(0, 10);
             spin->setValue(5);
             auto *real = new QDoubleSpinBox;
             real->setRange(0, 10);
             real->setValue(5);
             auto *field = new DateTimeField;
             field->setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
             field->setDateTime(QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
             auto *date = new QDateEdit(QDate(2026, 6, 15));
             auto *time = new QTimeEdit(QTime(12, 0));
             for (QAbstractSpinBox *box : std::initializer_list<QAbstractSpinBox *>{spin, real, field, date, time}) {
                 box->setFixedHeight(26);
                 row->addWidget(box);
             }
             holder->resize(760, 40);
             return holder;
         },
         [](QWidget *w) {
             QVector<Shown> boxes;
             for (QAbstractSpinBox *box : w->findChildren<QAbstractSpinBox *>())
                 boxes.append({box, A::Full, A::Full});
             return expectShown(boxes);
         }},
        {QStringLiteral("custom split editor, Rows and Columns at their minimum 1: arrows inside, down dimmed"),
         [] { return splitEditorAt(0); },
         [](QWidget *w) { return expectSplitBoxes(w, A::Full, A::Dimmed); }},
        {QStringLiteral("custom split editor, Rows and Columns between their limits (2 x 2): both arrows"),
         [] { return splitEditorAt(1); },
         [](QWidget *w) { return expectSplitBoxes(w, A::Full, A::Full); }},
        {QStringLiteral("custom split editor, Rows and Columns at their maximum 8: arrows inside, up dimmed"),
         [] { return splitEditorAt(8); },
         [](QWidget *w) { return expectSplitBoxes(w, A::Dimmed, A::Full); }},
        {QStringLiteral("view plan interval box, 60 x 16 at its minimum 5: down dimmed"),
         [] {
             auto box = std::make_unique<SpinBox>(1);
             box->setValue(5);
             box->resize(200, 30);
             return std::unique_ptr<QWidget>(std::move(box));
         },
         [](QWidget *w) { return expectShown({{static_cast<SpinBox *>(w)->box(), A::Full, A::Dimmed}}); }},
        // The view-plan editor's table as the plan configuration window shows
        // it: its 60 x 16 boxes are too low for the usual stacked buttons.
        {QStringLiteral("view plan table in the editor at 1220 x 670, the interval arrows 5 px high or more in buttons of 12 px or more"),
         [] { return planEditorWithInterval(PlanViewSaveRules::DefaultInterval); },
         [](QWidget *w) {
             SpinBox *interval = shownInterval(w);
             return faults({expectInterval(w, A::Full, A::Full),
                            interval ? expectArrowsToSeeAndHit(interval->box(), 5, 12) : QString()});
         }},
        {QStringLiteral("view plan table in the editor, the interval box at its maximum 99: the dimmed up picture, the normal down one"),
         [] { return planEditorWithInterval(PlanViewSaveRules::MaxInterval); },
         [](QWidget *w) { return expectInterval(w, A::Dimmed, A::Full); }},
        {QStringLiteral("view plan table in the editor, the interval box at its minimum 5: the normal up picture, the dimmed down one"),
         [] { return planEditorWithInterval(PlanViewSaveRules::MinInterval); },
         [](QWidget *w) { return expectInterval(w, A::Full, A::Dimmed); }},
        {QStringLiteral("cruise point boxes: time at its minimum 5 (100 x 20 and 90 x 23), speed at 30"),
         [] {
             auto holder = std::make_unique<QWidget>();
             auto *row = new QHBoxLayout(holder.get());
             row->addWidget(new AddCruisePointWidget(nullptr));
             row->addWidget(new ModifyCruisePoint(nullptr));
             return holder;
         },
         [](QWidget *w) {
             auto *add = w->findChild<AddCruisePointWidget *>();
             auto *modify = w->findChild<ModifyCruisePoint *>();
             return expectShown({{add->timeBox(), A::Full, A::Dimmed},
                                 {add->speedBox(), A::Full, A::Full},
                                 {modify->timeBox(), A::Full, A::Dimmed}});
         }},
        {QStringLiteral("face search threshold, 100 x 24 at its maximum 99: up dimmed"),
         [] {
             auto tab = std::make_unique<VerifyPicCompareWidget>();
             tab->resize(1000, 700);
             tab->thresholdBox()->setValue(99);
             return std::unique_ptr<QWidget>(std::move(tab));
         },
         [](QWidget *w) { return expectShown({{static_cast<VerifyPicCompareWidget *>(w)->thresholdBox(), A::Dimmed, A::Full}}); }},
        {QStringLiteral("event plan periods: the disabled all-day times dimmed both ways, a period at 00:00 down dimmed"),
         [] { return std::make_unique<SelectTimeWidget>(); },
         [](QWidget *w) {
             auto *times = static_cast<SelectTimeWidget *>(w);
             QVector<Shown> boxes{{times->startEdit(0), A::Full, A::Dimmed}};
             for (QTimeEdit *edit : times->findChildren<QTimeEdit *>())
                 if (!edit->isEnabled())
                     boxes.append({edit, A::Dimmed, A::Dimmed});
             if (boxes.size() != 3)
                 return QStringLiteral("%1 disabled all-day times, designed 2").arg(boxes.size() - 1);
             return expectShown(boxes);
         }},
        // Their own sheet holds a declaration Qt cannot read ("up-arrow:width:7px
        // height:7px"), so Qt drops its rule and the skin sheet draws them.
        {QStringLiteral("event search date boxes: arrows inside the frame"),
         [] {
             auto panel = std::make_unique<RightEventTypeWidget>(nullptr, [] { return QDate(2026, 6, 15); });
             panel->resize(300, 700);
             return std::unique_ptr<QWidget>(std::move(panel));
         },
         [](QWidget *w) {
             auto *panel = static_cast<RightEventTypeWidget *>(w);
             return expectShown({{panel->beginEdit(), A::Full, A::Full}, {panel->endEdit(), A::Full, A::Full}});
         }},
        {QStringLiteral("calendar pop-up's time edit at 12:00:00: both arrows"),
         [] { return std::make_unique<HCalendarWidget>(); },
         [](QWidget *w) { return expectShown({{static_cast<HCalendarWidget *>(w)->timeEdit(), A::Full, A::Full}}); }},
    };
}

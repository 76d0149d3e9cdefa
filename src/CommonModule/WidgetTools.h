// Small placement and text helpers the pop-ups and detail panes share.
#pragma once

#include <QPoint>
#include <QString>

#include <functional>

class QComboBox;
class QFont;
class QLabel;
class QRect;
class QSize;
class QWidget;

class WidgetTools
{
public:
    // Centres the widget's frame on the available area (without the
    // desktop's panels) of the screen under the mouse (the primary screen
    // when none is); a null widget is ignored.
    static void MoveToScreenCentre(QWidget *widget);
    // Centres a window over the host's window, or without a host over the
    // active window (the screen when there is none), as far as it stays
    // wholly on that window's screen (see MoveOnScreen). A minimised window
    // keeps the place it goes back to, and the window opens over that. A
    // pop-up made without a parent gets no place from Qt, and the window
    // manager may put it in a corner of the screen. One not yet shown is
    // sized first, as show() would.
    static void CentreOver(QWidget *widget, const QWidget *host = nullptr);
    // A window's setVisible (setVisible is its base class's): a window
    // shown is centred over the host's window as CentreOver does, unless it
    // is open already or was moved where it stands. A window manager that
    // places a window without saying where leaves Qt taking it for being at
    // the screen's corner, and a drop-down list of it opens there; so the
    // client places the window before the window system has it, or right
    // after showing when it was made before, and then no longer takes it
    // for moved. Placed so, it skips Qt's own placing, and CentreOver's
    // bound is what keeps it on its screen.
    static void SetVisibleCentredOver(QWidget *window, bool visible, const QWidget *host,
                                      const std::function<void(bool)> &setVisible);
    // Moves a window with its frame's top-left corner at `at`, or as near
    // there as keeps it wholly on the available area of the host's screen
    // (without a host, of the screen under the window's middle): a window
    // placed over one dragged past the screen's edge would take its buttons
    // off the screen with it. The client's placings all keep to this bound
    // (CentreOver too); what the operator drags is never held back. One not
    // yet shown is sized first, as show() would.
    static void MoveOnScreen(QWidget *window, const QPoint &at, const QWidget *host = nullptr);
    // Moves a window opened at the cursor (or at a click) beside it, as
    // BesideCursor places its frame on the available area of the cursor's
    // screen (else the host's, else its own): moved in just far enough to
    // fit, as MoveOnScreen moves it, one near the right or bottom edge would
    // stand under the pointer. One not yet shown is sized first, as show()
    // would.
    static void MoveBesideCursor(QWidget *window, const QPoint &cursor, const QPoint &gap,
                                 const QWidget *host = nullptr);
    // Where a frame of that size stands beside the cursor on the area. On
    // each axis it keeps the gap's distance from the cursor's point: a gap
    // of 0 or more puts its left (top) edge that far right of (below) the
    // point, a negative one its right (bottom) edge, the line just past its
    // last pixel, that far left of (above) it; then it is moved in as
    // KeptWithin moves it. Where that puts it over the point, each axis
    // without room on its side takes the point's other side, as far from
    // it, before it is moved in. Left of or above the point it leaves the
    // cursor's pixel clear on that axis; right of or below it, with a gap of
    // 1 or more.
    static QPoint BesideCursor(const QSize &frame, const QPoint &cursor, const QPoint &gap, const QRect &area);
    // The gap of a window opened at a click: its corner a pixel right of and
    // below the point clicked, which it leaves uncovered.
    static constexpr QPoint ClickGap{1, 1};
    // Where a frame stands after moving the least to lie wholly within the
    // area. One larger than the area keeps its top-left corner in it: the
    // title, then as much of the rest as fits.
    static QPoint KeptWithin(const QRect &frame, const QRect &area);
    // Fixes the widget's size at width x height, or wider where its caption
    // needs more room (a longer word in another language).
    static void FixSizeAtLeast(QWidget *widget, int width, int height);
    // Keeps a caption's whole text a space clear of what stands on either
    // side of it: at least width wide, wider where its text needs, its text
    // held a space in from both edges, whatever its alignment. Called again
    // after the text changes.
    static void KeepCaptionClear(QLabel *caption, int width);
    // Keeps a list at least width wide and wide enough that its longest
    // entry shows whole: a list sized to its entries by its style sheet is
    // a few pixels short of them, and a minimum at the designed width is all
    // a layout asks of it.
    static void WidenToEntries(QComboBox *list, int width);
    // Gives a widget its style sheet so that the parts it has already
    // polished take it too: a table made under a window with a sheet has its
    // header and scroll bars polished at once, and a sheet set on the table
    // before the table itself is polished would never reach them.
    static void SetStyleSheet(QWidget *widget, const QString &sheet);
    // The text cut with "…" at the right when it is wider than width.
    static QString ElideText(const QFont &font, const QString &text, int width);
};

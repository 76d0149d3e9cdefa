// Small placement and text helpers the pop-ups and detail panes share.
#pragma once

#include <QString>

#include <functional>

class QComboBox;
class QFont;
class QLabel;
class QWidget;

class WidgetTools
{
public:
    // Centres the widget's frame on the screen under the mouse (the primary
    // screen when none is); a null widget is ignored.
    static void MoveToScreenCentre(QWidget *widget);
    // Centres a window over the host's window, or without a host over the
    // active window (the screen when there is none). A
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
    // for moved.
    static void SetVisibleCentredOver(QWidget *window, bool visible, const QWidget *host,
                                      const std::function<void(bool)> &setVisible);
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

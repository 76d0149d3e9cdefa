// The one rule for a window the client shows without a place of its own: it
// opens centred over the window it was asked from, wholly on that window's
// screen.
#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

// Installed once, application-wide, by the shell at start-up (install()).
// It watches the Show of every top-level window: one about to show that
// nobody placed (or that still stands where this rule put it last time)
// is centred over its opener, as WidgetTools::CentreOver places it, before
// the window system has it: Qt sends a widget's Show before it maps the
// window. A window Qt does not place (a frameless dialog made without a
// parent, a plain window) otherwise opens at the screen's corner without a
// window manager, and where the window manager likes with one.
//
// What it leaves alone: every window placed by the client before showing
// (at a click or the cursor, centred on the screen, the main window), one the
// operator moved, one already shown, one shown maximised, full screen or
// minimised, and all that are not a window or a dialog (pop-up menus, drop-down
// lists, tool tips, the splash screen).
class OpenerPlacement : public QObject
{
public:
    // What the rule reads of a window about to show.
    struct Showing
    {
        bool windowOrDialog = true; // its type: a plain window or a dialog
        bool plainState = true;     // neither maximised, full screen nor minimised
        bool moved = false;         // moved by anyone since it was made (Qt's WA_Moved)
        bool shownBefore = false;   // shown before (and hidden since)
        bool wherePlaced = false;   // it stands where this rule put it, at its last showing
    };
    // Whether the rule places it.
    static bool places(const Showing &showing);
    // The window a window opens over: the window of its parent, else of the
    // host handed over for it, else the client's window under the pointer,
    // else the active one; never the window itself or one of its own, nor a
    // pop-up or tool tip, nor one hidden or minimised. Null when there is
    // none (the window is then centred on the screen under the pointer).
    static const QWidget *opener(const QWidget *window, const QWidget *parent, const QWidget *handed,
                                 const QWidget *underPointer, const QWidget *active);

    // Installs the rule on the application; once, a second call does nothing.
    static void install();
    // Hands over the widget a window made without a parent is asked from:
    // it opens over that widget's window. Kept while both live.
    static void setHost(QWidget *window, QWidget *host);
    // The host handed over for the window; null when none (or it is gone).
    static QWidget *host(const QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit OpenerPlacement(QObject *parent) : QObject(parent) {}
    static Showing showing(const QWidget *window);
};

#pragma once

class MainWindow;
class QWidget;

// The main window a page belongs to, for the application-wide signals it
// carries (retranslation): the registered main window, else the first main
// window among the widget's parents, else none.
class ShellWindow
{
public:
    static MainWindow *find(QWidget *from);
};

// Colours and sizes of the foldable task panel, in the program's palette.
#pragma once

#include <QColor>

struct TaskPanelScheme
{
    QColor panelBackground = QColor(0xf4, 0xf6, 0xf8);
    QColor headerBackground = QColor(0xff, 0xff, 0xff);
    QColor headerHover = QColor(0xec, 0xf5, 0xfb);
    QColor headerText = QColor(0x3a, 0x68, 0x88);
    QColor accent = QColor(0x2f, 0x7f, 0xd0);
    QColor border = QColor(0xc7, 0xd3, 0xdf);
    QColor bodyBackground = QColor(0xff, 0xff, 0xff);
    int headerHeight = 24;
    int spacing = 4;

    static const TaskPanelScheme *defaultScheme();
};

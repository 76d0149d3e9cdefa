#pragma once

#include <QFont>

// The look every window of the program starts from: the base font (Microsoft
// YaHei, 12 px) as the application's font, so that a widget's own font
// (setFont) is shown at its size and weight, and the skin style sheet
// (":/qss/oda740") with the hints of the line edits drawn dimmer than typed
// text (PlaceholderInk). The program applies it once, after initResources();
// tests of looks apply it as the program does.
class ApplicationLook
{
public:
    static QFont baseFont();
    // False, with the font still set, when the style sheet cannot be read.
    static bool apply();
};

#ifndef LOGINTITLELAYOUT_H
#define LOGINTITLELAYOUT_H

#include <QPoint>
#include <QRect>

// Where the login dialog draws the theme's two title lines. A theme places
// them freely; the dialog keeps them readable: beside the logo rather than
// under it, and inside the coloured band they are drawn in white on.
class LoginTitleLayout
{
public:
    enum { LogoGap = 16 };

    // The shift to apply to both title lines, given the rectangle their text
    // covers at the theme's positions, the logo's rectangle (empty when no
    // logo is drawn) and the band's height. A theme whose titles already fit
    // keeps its positions.
    static QPoint shift(const QRect &titles, const QRect &logo, int bandHeight);
};

#endif

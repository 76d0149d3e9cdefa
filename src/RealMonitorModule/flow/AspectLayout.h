// Size of a video surface inside its window for a picture ratio.
#pragma once

#include <QSizeF>

class AspectLayout
{
public:
    // (1, 1) fills the window less its 1-pixel border; other pairs keep the
    // ratio. A pair with a zero or negative side (an unknown picture size)
    // fills the window too.
    static QSizeF surfaceSize(int windowWidth, int windowHeight, int ratioWidth, int ratioHeight);
};

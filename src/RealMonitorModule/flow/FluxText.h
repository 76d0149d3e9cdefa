// The bit-rate text shown over a hovered live window.
#pragma once

#include <QString>

class FluxText
{
public:
    // "Main: 4096Kb/s ( 1920*1080 )"; whole kilobits when hovering, decimals after
    // a stream switch; empty for an unknown stream type.
    static QString make(int streamType, int bytesPerSecond, int width, int height, bool decimals);
};

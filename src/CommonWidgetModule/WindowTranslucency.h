#pragma once

// Whether a translucent top-level window will look right. On X11 without a
// compositing manager the transparent pixels come out black, so shadowed
// frames must fall back to a flat, opaque look there.
class WindowTranslucency
{
public:
    static bool available();
    // Tests (and odd set-ups) can force the answer; -1 goes back to probing.
    static void setOverride(int available);

private:
    static bool probeX11();
};

// Registers the PTZ tab's own pictures (":/ptz/...", ":/pointPatro/...").
// The module is a static library, so nothing registers them by itself;
// every PTZ widget calls init(), which does its work once.
#pragma once

class PtzPictures
{
public:
    static void init();
    // True when the pictures were built into the program.
    static bool available();
};

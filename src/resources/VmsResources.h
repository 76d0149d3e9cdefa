#pragma once

// Registers the pictures, skins and style sheet compiled into the program
// and maps the Windows CJK font family the widgets ask for onto the CJK
// fonts Debian installs. The resources live in a static library, so nothing
// registers them by itself: every program calls this once, after the
// application object exists. Calling it again does no harm.
void initResources();

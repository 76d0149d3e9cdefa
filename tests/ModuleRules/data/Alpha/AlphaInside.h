#pragma once
#include "Hidden.h"
// The bridge may be called before the page modules.
inline void alphaStarts() { CCommon::instance(); }

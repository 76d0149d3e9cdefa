/*
 * Defines one empty function, so nothing here calls CCommon.
 */
#include "Alpha.h"
void other() {}

/*
 * Calls CCommon::instance() and reports through an int whether it returned non-null.
 */
#include "Alpha.h"
int port() { return CCommon::instance() != nullptr; }

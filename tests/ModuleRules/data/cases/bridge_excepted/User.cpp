/*
 * Calls CCommon::instance() once and discards the pointer it returns.
 */
#include "Alpha.h"
void user() { CCommon::instance(); }

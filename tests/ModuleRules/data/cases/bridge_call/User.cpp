#include "Alpha.h"
// A comment may name CCommon::instance() without calling it.
void user() { CCommon::existingInstance()->StartNoticeTimer(); }

#include "Alpha.h"
#include "flow/Hidden.h"

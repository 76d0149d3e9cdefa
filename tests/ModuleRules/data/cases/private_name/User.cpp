#include "Alpha.h"
#include "Hidden.h"

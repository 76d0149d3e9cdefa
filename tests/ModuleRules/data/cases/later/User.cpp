#include "Alpha.h"
#include "Omega.h"

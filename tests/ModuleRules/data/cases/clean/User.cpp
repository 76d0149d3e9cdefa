#include "Alpha.h"
#include <QString>
#include "NoModuleHas.h"

#include "AppLifecycle.h"

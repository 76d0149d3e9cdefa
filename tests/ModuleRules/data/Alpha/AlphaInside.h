#pragma once
#include "Hidden.h"

#pragma once

#include "ChannelBindDBInfo.h"

#include <QList>
#include <QMap>

// A view's bindings by window index (from 1), each window's in rotation order.
using ViewWindowBindings = QMap<int, QList<ChannelBindRecord>>;

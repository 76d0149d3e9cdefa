/*
 * Builds and destroys the signal-only object; it holds no state itself.
 */
#include "ViewChanges.h"

ViewChanges::ViewChanges(QObject *parent) : QObject(parent) {}

ViewChanges::~ViewChanges() = default;

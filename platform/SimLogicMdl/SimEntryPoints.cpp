// Placeholder entry points until the simulated site lands.
#include "LogicMdl.h"

LOGICMDL_EXPORT void InitLogicMdl() {}
LOGICMDL_EXPORT ILogicMdl *CreateLogicMdl() { return nullptr; }
LOGICMDL_EXPORT void DestroyLogicMdl(ILogicMdl *) {}
LOGICMDL_EXPORT void UninitLogicMdl() {}

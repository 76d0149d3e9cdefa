// The four entry points the client resolves by name, declared for programs
// that link the simulated back end instead of loading it.
#pragma once

#include "LogicMdl.h"

LOGICMDL_EXPORT void InitLogicMdl();
LOGICMDL_EXPORT ILogicMdl *CreateLogicMdl();
LOGICMDL_EXPORT void DestroyLogicMdl(ILogicMdl *backEnd);
LOGICMDL_EXPORT void UninitLogicMdl();

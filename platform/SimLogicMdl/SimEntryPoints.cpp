// The four entry points the client resolves by name.
#include "LogicMdl.h"
#include "SimControl.h"
#include "SimLogicMdl.h"
#include "SimSiteSource.h"

#include <cstdio>

LOGICMDL_EXPORT void InitLogicMdl() {}

LOGICMDL_EXPORT ILogicMdl *CreateLogicMdl()
{
    SimSiteSpec site;
    QString error;
    if (!SimSiteSource::load(&site, &error)) {
        SimControl::setLastCreateError(error);
        std::fprintf(stderr, "SimLogicMdl: %s\n", error.toLocal8Bit().constData());
        return nullptr;
    }
    SimControl::setLastCreateError(QString());
    return new SimLogicMdl(site);
}

LOGICMDL_EXPORT void DestroyLogicMdl(ILogicMdl *backEnd)
{
    delete dynamic_cast<SimLogicMdl *>(backEnd);
}

LOGICMDL_EXPORT void UninitLogicMdl() {}

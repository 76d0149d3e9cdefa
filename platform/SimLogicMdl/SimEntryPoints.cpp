#include "SimEntryPoints.h"

#include "SimControl.h"
#include "SimLiveFamily.h"
#include "SimLogicMdl.h"
#include "SimLocalPlayback.h"
#include "SimDownloads.h"
#include "SimReplayFamily.h"
#include "SimAlarmRecordFamily.h"
#include "SimTalkFamily.h"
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
    // Pictures and recordings live on the GUI thread, where the client
    // destroys the back end; they go before the library can be unloaded.
    SimReplayFamily::shutdown();
    SimAlarmRecordFamily::reset();
    SimDownloads::shutdown();
    SimLocalPlayback::shutdown();
    SimTalkFamily::shutdown();
    SimLiveFamily::shutdown();
}

LOGICMDL_EXPORT void UninitLogicMdl() {}

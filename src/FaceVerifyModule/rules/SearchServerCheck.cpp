#include "SearchServerCheck.h"

#include "FaceCompareDataManager.h"
#include "VerifyServerInfo.h"

#include <QCoreApplication>

SearchServerCheck::Outcome SearchServerCheck::check(const VerifyServerInfo &server,
                                                    const FaceCompareDataManager &manager, int *serverId)
{
    if (server.ip.isEmpty() || server.port <= 0)
        return Incomplete;
    FaceServerStatusInfo status;
    manager.getServerStaus(server.ip, server.port, status);
    // A server the manager does not list has no id of its own: asking
    // under id 0 would ask some other server.
    if (!status.online || status.serverId < 0)
        return NotLoggedIn;
    if (serverId)
        *serverId = status.serverId;
    return Send;
}

QString SearchServerCheck::notLoggedInText()
{
    return QCoreApplication::translate("SearchServerCheck", "the server is not logged in!");
}

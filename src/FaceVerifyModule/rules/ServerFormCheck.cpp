/*
 * Validates the typed server fields and copies them into the server record, all or none.
 */
#include "ServerFormCheck.h"

bool ServerFormCheck::apply(const ServerFormInput &input, bool editingStored, VerifyServerInfo &server)
{
    bool portOk = false;
    const int port = input.port.toInt(&portOk, 10);
    // An empty password passes only if a stored one exists to keep.
    const bool passwordOk = !input.password.isEmpty() || (editingStored && !server.password.isEmpty());
    if (input.name.isEmpty() || input.ip.isEmpty() || input.user.isEmpty() || !passwordOk || !portOk
        || port < PortMin || port > PortMax)
        return false;
    // Written after every check, so a refused form changes nothing.
    server.name = input.name;
    server.ip = input.ip;
    server.port = port;
    server.user = input.user;
    if (!input.password.isEmpty())
        server.password = input.password;
    server.mark = input.mark;
    return true;
}

#pragma once

#include "VerifyServerInfo.h"

#include <QString>

// What the operator typed into the face-server dialog.
struct ServerFormInput
{
    QString name;
    QString ip;
    QString port;
    QString user;
    QString password;
    QString mark;
};

// The dialog's field check: name, address and user are required, the port
// is 1 to 65535, and the password is required for a new server; editing a
// stored server, an empty password keeps the stored one.
class ServerFormCheck
{
public:
    enum { PortMin = 1, PortMax = 65535 };

    // Writes the fields into server and returns true when they pass; server
    // stays as it was otherwise.
    static bool apply(const ServerFormInput &input, bool editingStored, VerifyServerInfo &server);
};

#ifndef CONFIGSTORES_H
#define CONFIGSTORES_H

#include <QtGlobal>

// The running program's side of an import: the store holding a kind's file
// lets go of it before the file is replaced, and what follows an import
// (groups dropped, users' records cleared, remembered logins revoked) is
// done on the new files.
class ConfigStores
{
public:
    static void release(int kind);
    static void afterImport(quint32 chosen);
};

#endif

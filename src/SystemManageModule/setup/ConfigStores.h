#ifndef CONFIGSTORES_H
#define CONFIGSTORES_H

#include "StoreThreadGate.h"

#include <QtGlobal>

#include <vector>

// The running program's side of an import: the store holding a kind's file
// lets go of it before the file is replaced, and what follows an import
// (groups dropped, users' records cleared, remembered logins revoked) is
// done on the new files.
//
// A store that other threads write to (the alarm store, written by the event
// centre's writer) is released once their writing under way has ended, and
// their later writing waits until this object goes: by then the import has
// put the new file in place or the old one back, and the waiting batches go
// there. Keep the object for the whole replacement.
class ConfigStores
{
public:
    void release(int kind);
    static void afterImport(quint32 chosen);

private:
    std::vector<StoreThreadGate::Closed> m_held;
};

#endif

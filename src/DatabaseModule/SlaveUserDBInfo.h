#ifndef SLAVEUSERDBINFO_H
#define SLAVEUSERDBINFO_H

#include "SubStationUserRights.h"

#include <QMetaType>
#include <QtGlobal>

#include <cstring>

// One user account the client creates on a sub-station. Texts are
// zero-terminated UTF-8; the password is plain in memory (it is pushed to the
// sub-station) and sealed at rest.
struct SlaveUserDBInfo
{
    enum { TextBytes = 255 };

    SlaveUserDBInfo() { clear(); }
    void clear()
    {
        ID = -1;
        PID = -1;
        std::memset(Name, 0, sizeof Name);
        std::memset(PassWd, 0, sizeof PassWd);
        std::memset(Remark, 0, sizeof Remark);
        std::memset(Right, 0, sizeof Right);
    }

    qint32 ID;
    qint32 PID;
    char Name[TextBytes];
    char PassWd[TextBytes];
    char Remark[TextBytes];
    char Right[SubStationUserRights::Bytes];
};

Q_DECLARE_METATYPE(SlaveUserDBInfo)

#endif

#ifndef SLAVEDBINFO_H
#define SLAVEDBINFO_H

#include <QMetaType>
#include <QtGlobal>

#include <cstring>

// One sub-station: another server of this kind that the client logs in to
// and hands channels and user accounts. A plain fixed-size record copied by
// value; texts are zero-terminated UTF-8. State is kept in memory only.
struct SlaveDBInfo
{
    enum {
        TextBytes = 255,
        FreshId = 10000,   // stored sub-stations are numbered from 10001
        NotLoggedIn = -1
    };

    SlaveDBInfo() { clear(); }
    void clear()
    {
        ID = FreshId;
        std::memset(Name, 0, sizeof Name);
        std::memset(IP, 0, sizeof IP);
        Port = -1;
        std::memset(UserName, 0, sizeof UserName);
        std::memset(PassWd, 0, sizeof PassWd);
        std::memset(Remark, 0, sizeof Remark);
        State = NotLoggedIn;
    }

    qint32 ID;
    char Name[TextBytes];
    char IP[TextBytes];
    qint32 Port;
    char UserName[TextBytes];
    char PassWd[TextBytes];   // plain in memory (it goes into every login); sealed at rest
    char Remark[TextBytes];
    qint32 State;             // -1 not logged in, 1 online, else the last login result
};

Q_DECLARE_METATYPE(SlaveDBInfo)

#endif

#ifndef VERIFYSERVERINFO_H
#define VERIFYSERVERINFO_H

#include <QList>
#include <QMetaType>
#include <QString>

// One face library a channel binding is compared against; stored byte for
// byte in the libraryid column, 132 bytes each.
struct VerifyLibraryInfo
{
    char name[64];
    char id[64];
    int value;

    VerifyLibraryInfo() : name(), id(), value(0) {}
};
static_assert(sizeof(VerifyLibraryInfo) == 132, "VerifyLibraryInfo is stored as 132 bytes");

// One camera channel bound to a face-verification server (row of table_channel).
struct VerifyChannelInfo
{
    int reserved;
    int id;
    QString name;
    QString device;  // managed device id in decimal
    int channel;     // counted from 1
    int srctype;     // 1 picture, 2 video, 0 none
    int serverid;
    QString mark;
    QList<VerifyLibraryInfo> libraries;

    VerifyChannelInfo() : reserved(0), id(0), channel(0), srctype(0), serverid(0) {}
};

// One face-verification server (row of table_device).
struct VerifyServerInfo
{
    int id;
    int handle;    // back-end handle while logged in; never stored
    int reserved;
    QString name;
    QString ip;
    int port;
    QString user;
    QString password;  // plain in memory; kept sealed in the store
    QString mark;
    QList<VerifyChannelInfo> channels;  // never filled by the store

    VerifyServerInfo() : id(0), handle(0), reserved(0), port(0) {}
};

Q_DECLARE_METATYPE(VerifyServerInfo)

#endif

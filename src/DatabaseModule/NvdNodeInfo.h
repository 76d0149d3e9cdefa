#ifndef NVDNODEINFO_H
#define NVDNODEINFO_H

#include <QString>

// One decoder node (an NvdNodeTable row).
struct NvdNodeInfo
{
    int id = 0;
    QString name;
    QString ip;
    int port = 0;
    int webport = 0;
    int master = 0; // device id of the master decoder
    int parent = 0;
    QString nodeid;
    QString devtype;
    QString mac;
    QString user;
    QString pass; // the plain password; the store keeps it sealed at rest
    QString mark;
};

#endif

// The node side of the simulated master decoders (family 10): the nodes a
// master has linked (1006), the decoders answering on its network (1004),
// linking and unlinking them (1005) and the outputs showing their position
// on screen (1007). SimDecoderFamily hands these requests over once it has
// decided the answer's result and delay; everything here runs with the back
// end's lock held.
#pragma once

#include "LogicMdl.h"
#include "SimDeviceSpec.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class SimContext;

struct SimDecoderNode
{
    QByteArray id;      // "<key>-node<n>"
    int linkState = 0;  // 0 online, 2 time-out, 3 refused, 4 no decoder, 5 exists, 6 other master
    QByteArray address;
    int port = 0;
    int webPort = 80;
};

class SimDecoderNodes
{
public:
    // Client result codes of a failed link (the answer's value1 is one less).
    enum { LinkFailed = -9998, NetworkTimeout = -9996, NodeExists = -9991 };

    static bool handles(int code);

    // fixedResult: the control's value1 for this decoder and code, when set.
    void handle(const LogicMessage &request, const QString &key, const SimDeviceSpec &decoder, bool isDecoder,
                const int *fixedResult, qint64 latencyMs, SimContext &context);

    // A master's nodes as its 1006 answer lists them (from the site's node
    // count until linked, unlinked or set).
    QList<SimDecoderNode> nodes(const QString &key, const SimDeviceSpec &decoder);
    void setNodes(const QString &key, const SimDeviceSpec &decoder, const QList<SimDecoderNode> &nodes);
    bool setLinkState(const QString &key, const SimDeviceSpec &decoder, const QByteArray &nodeId, int state);
    // The output identifiers showing their position, sorted.
    QStringList positionsShown(const QString &key) const;

private:
    struct Master
    {
        bool seeded = false;
        int nextNode = 1;
        QList<SimDecoderNode> nodes;
        QSet<QByteArray> shown;
    };
    struct Offered
    {
        QByteArray mac;
        QByteArray address;
        int port = 0;
        int webPort = 80;
        QByteArray type;
    };

    Master &master(const QString &key, const SimDeviceSpec &decoder);
    // The decoders a search on the master's network finds: its nodes, three
    // free DCM2207-family decoders and one of another type.
    static QList<Offered> network(const SimDeviceSpec &decoder, const QList<SimDecoderNode> &nodes);
    // value1 of the link answer, and the node identifier on success.
    int link(Master &m, const QString &key, const SimDeviceSpec &decoder, const void *record, QByteArray *nodeId);

    QHash<QString, Master> m_masters;
};
